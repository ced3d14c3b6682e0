#pragma once
// Goods receipt: the invoice's lines and instalments, processed into payables, ledger rows and costs.
#include "products/grade/GradeProduto.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace db {
class Connection;
}

inline const QString kMsgProdutoNaoLocalizadoNF = QStringLiteral("        Produto Nao Localizado          ");
inline const QString kMsgFornecedorNaoLocalizadoNF = QStringLiteral("        Fornecedor não Localizado          ");
inline const QString kMsgTituloCadastrado =
    QStringLiteral("|         Titulo com esse numero ja Cadastrado....        |");
inline const QString kMsgExcluiRegistroNF = QStringLiteral("Deseja Excluir Este Registro ?");
// A grid product's line whose cells were left empty.
inline const QString kMsgGradeNF = QStringLiteral("|   Informe as quantidades da grade...   |");
// An order imported on this screen that another terminal received meanwhile.
inline const QString kMsgPedidoProcessado = QStringLiteral("Pedido ja processado em outro terminal");

// The fields' names as the screen labels them, which a refusal names.
inline const QString kCampoQuantidadeNF = QStringLiteral("Quantidade");
inline const QString kCampoCustoNF = QStringLiteral("Custo");
inline const QString kCampoVendaNF = QStringLiteral("Venda");
inline const QString kCampoValorParcelaNF = QStringLiteral("Valor");
inline const QString kCampoFornecedorNF = QStringLiteral("Fornecedor");
inline const QString kCampoPedidoNF = QStringLiteral("Pedido Numero");
inline const QString kCampoProdutoNF = QStringLiteral("Produto");
inline const QString kCampoNotaNF = QStringLiteral("Nota Fiscal N.");
inline const QString kCampoObsNF = QStringLiteral("Pedido/Obs");
inline const QString kCampoDataNF = QStringLiteral("Data");
inline const QString kCampoTituloNF = QStringLiteral("Titulo");
inline const QString kCampoVencimentoNF = QStringLiteral("Vencimento");
// A field left empty that a line or an instalment needs: "Quantidade:
// informe a quantidade".
inline const QString kMsgInformeProdutoNF = QStringLiteral("Produto: informe o código do produto");
inline const QString kMsgInformeQuantidadeNF = QStringLiteral("Quantidade: informe a quantidade");
inline const QString kMsgInformeValorNF = QStringLiteral("Valor: informe o valor");
inline const QString kMsgInformeCustoNF = QStringLiteral("Custo: informe o custo");

// Sizes of what the receipt writes: the title as the instalments screen
// takes it (the rule takes what PAGARQ's and PAGFIC's DUPLICATA hold), the
// payable's supplier name, a typed line's product name and an imported
// line's.
inline constexpr int kTamanhoTitulo = 12;
inline constexpr int kTamanhoNomePagar = 30;
inline constexpr int kTamanhoNomeLinha = 40;
inline constexpr int kTamanhoNomeImportado = 30;

// One received product line.
struct LinhaEntrada {
    QString codigo;
    QString nome;
    double quantidade = 0; // a grid product's: its cells added up
    double custo = 0;      // unit cost paid
    double valor = 0;      // sale price (table A): the one typed, else the product's as read
    // Whether the line sets the product's price: only a price typed does.
    bool precoDigitado = false;
    double valorLido = 0; // the product's price when the line was made
    // A grid product's quantities per size/colour cell.
    QVector<CelulasGrade::Quantidade> celulas;
    int pedido = 0; // the purchase order it was imported from (0: typed)
    double total() const { return quantidade * valor; }
};

// What the receipt asks at its screen: the cells of a grid product's line
// (the grid entry the stock movement uses).
class PerguntasRecebimento {
public:
    virtual ~PerguntasRecebimento() = default;
    // The quantities received per cell of the grid product `codigo`; empty
    // when no cell was filled.
    virtual QVector<CelulasGrade::Quantidade> CelulasRecebidas(const QString &codigo) = 0;
};

// One instalment of the invoice: a payable title once processed.
struct ParcelaEntrada {
    QString titulo;
    QDate vencimento;
    double valor = 0;
};

// What the receipt reads of a product, by its code.
struct ProdutoDaNota {
    int id = 0;
    QString codigo, nome;
    double custo = 0, valor = 0, medio = 0;
    int fornecedor = 0;
    bool grade = false; // GRADE "S"
};
// The first product stored with that code; *achou false when none is.
bool LeProdutoDaNota(db::Connection &c, const QString &codigo, ProdutoDaNota *p, bool *achou, QString *erro);

// The header typed on the receipt screen, as typed.
struct CabecalhoEntrada {
    QString notaFiscal; // "Nota Fiscal N."
    QString data;       // "Data", dd/mm/yy; blank: today
    QString obs;        // "Pedido/Obs"
    QString fornecedor; // supplier code; blank: none (0); anything but digits, or digits past the column: refused
    QString pedido;     // order received; blank: none (0); anything but digits, or digits past the column: refused
};

// The invoice number as the ledger's and the payables' NFISCAL holds it: the
// text typed, trimmed, when it is a whole number of digits from 1 to
// 2147483647; nothing for any other text (letters, blank), which only the
// ledger text keeps.
std::optional<int> NumeroNotaFiscal(const QString &notaFiscal);
// The ledger text of the receipt's lines: "OBS:" + the order/observation
// text, cut to the column's 50 characters. An invoice number NFISCAL holds
// is not repeated in it ("OBS:PEDIDO N.17"; the stock card prints
// "NF:1234 OBS:PEDIDO N.17"); any other goes before it, "NF:" + the number
// typed + " " ("NF:12-A OBS:PEDIDO N.17").
QString HistoricoEntrada(const QString &notaFiscal, const QString &obs);
// The cost of an order's item as received: its cost plus its IPI rate.
double CustoComIpi(double custo, int ipi);

// One invoice being received on one screen: its product lines and its
// instalments, kept here in memory (another terminal's receipt never sees or
// touches them), until processing writes them in one transaction: the
// received purchase orders deleted, a payable title (PAGARQ) and its issue
// row (PAGFIC) per instalment, ledger entries per line (one per cell of a
// grid product) with the product's average cost, cost and the price typed.
// Processing that fails writes nothing and keeps the lines and instalments;
// processing that lands empties both.
class EntradaNota {
public:
    // `perguntas` asks for a grid product's cells; without it such a line
    // is refused.
    explicit EntradaNota(db::Connection &c, PerguntasRecebimento *perguntas = nullptr)
        : m_c(c), m_perguntas(perguntas)
    {
    }

    enum class Resultado {
        Feito,
        Nada,     // nothing to do (a blank title, an order not found)
        Recusado, // bad input or a rule: *erro holds the screen's message
        Falhou    // the database refused: *erro holds its text
    };

    const QVector<LinhaEntrada> &Linhas() const { return m_linhas; }
    const QVector<ParcelaEntrada> &Parcelas() const { return m_parcelas; }

    // "&Confirme": a line for the product with that code. A price typed is
    // taken to the cent (halves away from zero); an empty one sets none (the
    // product keeps its own, shown on the line). Refused, each with the
    // message naming its field: a blank code (kMsgInformeProdutoNF); a
    // quantity, cost or price that is not a number, a quantity over 999.999,
    // a cost or price over 9.999.999,99 (typed with its thousands or not), or
    // any of them below 0 (quantia::LeTipo); no cost (kMsgInformeCustoNF);
    // no quantity, or 0, for a product without a grid
    // (kMsgInformeQuantidadeNF, quantia::MsgAcimaDeZero). A code naming no
    // product is refused with kMsgProdutoNaoLocalizadoNF. A grid product's
    // quantity is its cells', asked for here (the quantity typed is not
    // read): a cell below 0 is refused naming "Quantidade", none filled (or
    // all 0) with kMsgGradeNF.
    Resultado AdicionaLinha(const QString &codigo, const QString &quantidade, const QString &custo,
                            const QString &venda, QString *erro);
    void ExcluiLinha(int i);
    // "Total Custo": the lines' cost times quantity, "#0.00".
    double TotalCusto() const;
    QString TextoTotalCusto() const;

    // "Importar Pedido": the items of order `numero` appended as lines (cost
    // with its IPI, the product's name and current price, which they do not
    // set); *fornecedor gets the order's supplier. A grid product's cells are
    // asked for. Nada when there is no such order; Recusado, adding nothing,
    // when an item names a product no longer stored
    // (kMsgProdutoNaoLocalizadoNF), holds a quantity or cost past its kind's
    // range (an older row: the product and the field named) or a grid
    // product's cells were left empty (kMsgGradeNF). The lines name their order: processing them deletes
    // it, or is refused when it is gone.
    Resultado ImportaPedido(int numero, int *fornecedor, QString *erro);

    // "Confirmar" of the instalments: the title trimmed (blank: Nada); a
    // title the payables cannot hold whole (longer than DUPLICATA, a
    // character outside the shop's set) is refused naming "Titulo"; a title
    // already on the list or in PAGARQ with kMsgTituloCadastrado; a due date
    // missing or that does not exist naming "Vencimento"
    // (quantia::MsgNaoData), no amount (kMsgInformeValorNF), an amount that
    // is not a number, below 0,01, with a fraction of a cent or over
    // 9.999.999,99 naming "Valor" (quantia::LeAcimaDeZero).
    Resultado AdicionaParcela(const QString &titulo, const QString &vencimento, const QString &valor,
                              QString *erro);
    void ExcluiParcela(int i);
    // No lines, no instalments: as after a processing (one found written
    // when pressed again after an unknown outcome).
    void Esvazia();
    double TotalParcelas() const;
    // "Total" of the instalments screen: "0.00" in 12 columns.
    QString TextoTotalParcelas() const;

    // What a processing wrote, for the screen and the tests.
    struct Processado {
        QDate data;
        int fornecedor = 0;
        QString nomeFornecedor;
        QString historico;
        int pedido = 0;
        // The products whose price, typed here, was not written: another
        // terminal changed it since the line was made, and it stays as that
        // one stored it.
        QStringList precosMantidos;
    };
    // "&Processar entrada". The orders the lines were imported from and the
    // one named in the header are deleted first, in the same transaction.
    // Recusado (nothing written) for: a receipt date typed that does not
    // exist (quantia::MsgNaoData naming "Data"); a supplier or order code
    // that is not digits or passes the column (quantia::LeCodigo naming
    // "Fornecedor" or "Pedido Numero"), a supplier that, when there are
    // instalments, names nobody
    // (kMsgFornecedorNaoLocalizadoNF); an invoice number or observation the
    // ledger's text cannot hold whole ("NF:" + number + " OBS:" +
    // observation, within ESTFIC.HISTORICO, in the shop's set), naming its
    // field; an order of the
    // lines already gone (another terminal received it:
    // kMsgPedidoProcessado); a title stored meanwhile (kMsgTituloCadastrado)
    // or a line whose product is gone (kMsgProdutoNaoLocalizadoNF). Falhou
    // with the database's text. A price
    // typed is written to the cent (halves away from zero) unless another
    // terminal changed the product's price since the line was made: that
    // price stays, and the product is named in precosMantidos.
    Resultado Processa(const CabecalhoEntrada &cab, QString *erro, Processado *feito = nullptr);

private:
    bool tituloGravado(const QString &titulo, bool *existe, QString *erro);
    // A grid product's cells, asked for; false with the message when one is
    // below 0 or none was filled.
    bool celulas(const QString &codigo, LinhaEntrada *l, QString *erro);

    db::Connection &m_c;
    PerguntasRecebimento *m_perguntas = nullptr;
    QVector<LinhaEntrada> m_linhas;
    QVector<ParcelaEntrada> m_parcelas;
};

// The message of a processing that kept another terminal's prices.
QString TextoPrecosMantidos(const QStringList &codigos);
