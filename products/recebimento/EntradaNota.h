#pragma once
// Goods receipt: the invoice's lines and instalments, processed into payables, ledger rows and costs.
#include <QDate>
#include <QString>
#include <QVector>

namespace db {
class Connection;
}

inline const QString kMsgProdutoNaoLocalizadoNF = QStringLiteral("        Produto Nao Localizado          ");
inline const QString kMsgFornecedorNaoLocalizadoNF = QStringLiteral("        Fornecedor não Localizado          ");
inline const QString kMsgErroLinhaNF = QStringLiteral("|      Erro no preenchimento...      |");
inline const QString kMsgTituloCadastrado =
    QStringLiteral("|         Titulo com esse numero ja Cadastrado....        |");
inline const QString kMsgErroParcelaNF = QStringLiteral("|      Erro no Preenchimento...       |");
inline const QString kMsgExcluiRegistroNF = QStringLiteral("Deseja Excluir Este Registro ?");

// Sizes of what the receipt writes: the title (as the instalment list kept
// it), the payable's supplier name, a typed line's product name and an
// imported line's.
inline constexpr int kTamanhoTitulo = 12;
inline constexpr int kTamanhoNomePagar = 30;
inline constexpr int kTamanhoNomeLinha = 40;
inline constexpr int kTamanhoNomeImportado = 30;

// One received product line.
struct LinhaEntrada {
    QString codigo;
    QString nome;
    double quantidade = 0;
    double custo = 0; // unit cost paid
    double valor = 0; // sale price (table A) the product takes
    double total() const { return quantidade * valor; }
};

// One instalment of the invoice: a payable title once processed.
struct ParcelaEntrada {
    QString titulo;
    QDate vencimento;
    double valor = 0;
};

// What the receipt reads of a product, by its code.
struct ProdutoEntrada {
    int id = 0;
    QString codigo, nome;
    double custo = 0, valor = 0, medio = 0;
    int fornecedor = 0;
};
// The first product stored with that code; *achou false when none is.
bool LeProdutoEntrada(db::Connection &c, const QString &codigo, ProdutoEntrada *p, bool *achou, QString *erro);

// The header typed on the receipt screen, as typed.
struct CabecalhoEntrada {
    QString notaFiscal; // "Nota Fiscal N."
    QString data;       // "Data", dd/mm/yy; blank: today
    QString obs;        // "Pedido/Obs"
    QString fornecedor; // supplier code; not a whole number: 0
    QString pedido;     // order received; not a whole number: 0 (none)
};

// The ledger text of the receipt's lines: "NF:" + invoice number + " OBS:" +
// the order/observation text, cut to the column's 50 characters.
QString HistoricoEntrada(const QString &notaFiscal, const QString &obs);
// The cost of an order's item as received: its cost plus its IPI rate.
double CustoComIpi(double custo, int ipi);

// One invoice being received on one screen: its product lines and its
// instalments, kept here in memory (another terminal's receipt never sees or
// touches them), until processing writes them in one transaction: a payable
// title (PAGARQ) and its issue row (PAGFIC) per instalment, a ledger entry
// per line with the product's average cost, cost and price, the received
// purchase order deleted. Processing that fails writes nothing and keeps the
// lines and instalments; processing that lands empties both.
class EntradaNota {
public:
    explicit EntradaNota(db::Connection &c) : m_c(c) {}

    enum class Resultado {
        Feito,
        Nada,     // nothing to do (a blank title, an order not found)
        Recusado, // bad input or a rule: *erro holds the screen's message
        Falhou    // the database refused: *erro holds its text
    };

    const QVector<LinhaEntrada> &Linhas() const { return m_linhas; }
    const QVector<ParcelaEntrada> &Parcelas() const { return m_parcelas; }

    // "&Confirme": a line for the product with that code. An empty cost or
    // price is 0; a blank code, a quantity that is not a number or a cost or
    // price that is not one are refused with kMsgErroLinhaNF; a code naming
    // no product with kMsgProdutoNaoLocalizadoNF.
    Resultado AdicionaLinha(const QString &codigo, const QString &quantidade, const QString &custo,
                            const QString &venda, QString *erro);
    void ExcluiLinha(int i);
    // "Total Custo": the lines' cost times quantity, "#0.00".
    double TotalCusto() const;
    QString TextoTotalCusto() const;

    // "Importar Pedido": the items of order `numero` appended as lines (cost
    // with its IPI, the product's name and current price); *fornecedor gets
    // the order's supplier. Nada when there is no such order; Recusado with
    // kMsgProdutoNaoLocalizadoNF, adding nothing, when an item names a product
    // no longer stored.
    Resultado ImportaPedido(int numero, int *fornecedor, QString *erro);

    // "Confirmar" of the instalments: the title trimmed (blank: Nada); a
    // title already on the list or in PAGARQ is refused with
    // kMsgTituloCadastrado; a due date that does not exist or an amount that
    // is not a number with kMsgErroParcelaNF.
    Resultado AdicionaParcela(const QString &titulo, const QString &vencimento, const QString &valor,
                              QString *erro);
    void ExcluiParcela(int i);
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
    };
    // "&Processar entrada". Recusado (nothing written) for a receipt date
    // typed that does not exist (kMsgErroLinhaNF), a title stored meanwhile
    // (kMsgTituloCadastrado) or a line whose product is gone
    // (kMsgProdutoNaoLocalizadoNF); Falhou with the database's text.
    Resultado Processa(const CabecalhoEntrada &cab, QString *erro, Processado *feito = nullptr);

private:
    bool tituloGravado(const QString &titulo, bool *existe, QString *erro);

    db::Connection &m_c;
    QVector<LinhaEntrada> m_linhas;
    QVector<ParcelaEntrada> m_parcelas;
};
