#pragma once
#include "core/nucleo/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

namespace db {
class Connection;
}

// A quote or pre-sale order: its header (ORCAPED) and its lines (ORCAITEM)
// as the entry screen writes them, its numbering, its totals in cents and
// its instalment plan. The header is written in parts, each one UPDATE by
// the quote's ID composed by the functions below from the screen's texts,
// every value bound to the statement, none written into its text.

// --- Texts --------------------------------------------------------------------------

inline const QString kMsgSomenteInteiro = QStringLiteral("  Somente numero inteiro..   ");
// The header's fields that refuse what they cannot hold, each by its name.
inline const QString kMsgDescontoInvalido = QStringLiteral("|   Desconto deve ser um número inteiro de 0 a 100   |");
inline const QString kMsgObservacaoLonga = QStringLiteral("|   Observações deve ter no máximo 80 caracteres   |");
inline const QString kMsgIntervaloLongo = QStringLiteral("|   Intervalo deve ter no máximo 3 caracteres   |");
inline const QString kMsgExcluirItem = QStringLiteral("       Excluir Item?       ");
inline const QString kConsumidor = QStringLiteral("Consumidor");
// Placeholder order number of a quote row in the moment it is born.
inline const QString kCodigoProvisorio = QStringLiteral("98989898");
// The print option file: line 0 "S" or "N".
inline const QString kArquivoVisuOrca = QStringLiteral("C:\\kestrum\\tamsa\\visuorca.INI");

// --- The lists of the header -----------------------------------------------------

// "Tipo de Venda": the payment type's code as "00", "-" and its name.
QString ItemFormaPagamento(int cd, const QString &nome);
// "Vendedor": the seller's code as "00", "-" and the name.
QString ItemVendedor(int codigo, const QString &nome);
// "Usar Tabela": "A ", "B ", "C " and characters 1-13, 14-26, 27-39 of
// EMPRESA.CHAVE.
QStringList ItensTabelas(const QString &chave);
// The seller code of a "Vendedor" item: the text before the first "-"
// ("123-ANA" -> "123"); "0" when that is not a whole number.
QString CodigoDoVendedor(const QString &item);
// "Parcelas": "AV", "01" .. "12".
QStringList ItensParcelas();

struct ListasOrcamento {
    QStringList formas;     // "Tipo de Venda"
    QStringList tabelas;    // "Usar Tabela"
    QStringList vendedores; // "Vendedor"
};
// Payment types by CD, the shop's table titles, sellers by code (small
// registries, read whole). False with the database's text.
bool LeListasOrcamento(db::Connection &c, ListasOrcamento *listas, QString *erro);

// --- Numbering ---------------------------------------------------------------------

// Draws the next number from the generator ORCAPED and creates the quote's
// row with CODIGO = ID, in one transaction. False with the database's text;
// no row then.
bool NumeraOrcamento(db::Connection &c, int *numero, QString *erro);

// --- Header saves ------------------------------------------------------------------

// The widths of the typed texts: OBSERVACAO and INTERVALO, and the discount
// field ("100").
inline constexpr int kTamanhoObservacao = 80;
inline constexpr int kTamanhoIntervalo = 3;
inline constexpr int kTamanhoDesconto = 3;

// The header fields as the screen holds them (texts as typed).
struct CabecalhoOrcamento {
    QString prazo;      // "Tipo de Venda" text (PRAZO and FORMA)
    QString cliente;    // customer code
    QString data;       // dd/mm/yy
    QString vendedor;   // seller code
    QString observacao;
    QString desconto;   // percentage, whole number
    QString intervalo;  // days between instalments
    QString tabela;     // "Usar Tabela" text
    QString nparcela;   // "AV", "01".."12"
};

// The code fields' names as the screen labels them, which a refusal names.
inline const QString kCampoClienteOrcamento = QStringLiteral("Cliente");
inline const QString kCampoVendedorOrcamento = QStringLiteral("Vendedor");
inline const QString kCampoValorOrcamento = QStringLiteral("Valor");
inline const QString kCampoProdutoOrcamento = QStringLiteral("Produto");
inline const QString kCampoQuantidadeOrcamento = QStringLiteral("Quantidade");
inline const QString kCampoDataOrcamento = QStringLiteral("Data");
inline const QString kCampoObservacaoOrcamento = QStringLiteral("Observações");
inline const QString kCampoIntervaloOrcamento = QStringLiteral("Intervalo");
inline const QString kCampoTipoVendaOrcamento = QStringLiteral("Tipo de Venda");
inline const QString kCampoTabelaOrcamento = QStringLiteral("Usar Tabela");
inline const QString kCampoParcelasOrcamento = QStringLiteral("Parcelas");
// "Cliente: informe o código": a code a save needs, left blank.
QString MsgInformeCodigo(const QString &campo);

// One header save: "update ORCAPED set COLUNA = ?, ... where ID = ?", the
// values bound to its marks in the columns' order and the quote's number
// last. The typed texts it writes are checked against their columns when it
// runs (GravaCabecalho), each naming its field. Empty (no column) when there
// is nothing to write.
class ComandoCabecalho {
public:
    explicit ComandoCabecalho(int numero = 0) : m_numero(numero) {}
    // COLUNA = valor.
    void Define(const QString &coluna, const QVariant &valor);
    // COLUNA = texto, checked as the field `campo` before it is written.
    void DefineTexto(const QString &campo, const QString &coluna, const QString &texto);

    bool Vazio() const { return m_colunas.isEmpty(); }
    int Numero() const { return m_numero; }
    const QStringList &Colunas() const { return m_colunas; }
    // The values in the columns' order, without the number.
    const QVariantList &Valores() const { return m_valores; }
    QString Sql() const;
    QVariantList ValoresDoComando() const; // Valores() and the number

    struct Texto {
        QString campo, coluna, texto;
    };
    const QVector<Texto> &Textos() const { return m_textos; }

private:
    int m_numero = 0;
    QStringList m_colunas;
    QVariantList m_valores;
    QVector<Texto> m_textos;
};

// The "Tipo de Venda" as the header keeps it: PRAZO, which billing reads,
// and FORMA, which the term closing shows, hold the same text, so every
// header save that writes one writes both. A payment type chosen after the
// lines is not lost.
void DefineTipoVenda(ComandoCabecalho *c, const QString &prazo);

// What a save may write of the typed texts: customer and seller codes that
// are whole numbers of digits within their columns (quantia::LeCodigo:
// letters, a sign or a fraction are refused, never taken as 0; blank reads
// as 0), the discount a whole percentage from 0 to 100 (blank counts as 0),
// the observation within its column, the interval a whole number of days
// within its column (letters refused, never stored). False with the
// message naming the first field refused.
bool ValidaCabecalho(const CabecalhoOrcamento &h, QString *erro);

// Each header save checks what it writes (ValidaCabecalho, and the date),
// answering false with the message naming the field, and composes nothing
// then.
// Before each line is added: PRAZO and FORMA, CODCLIENTE, DATA, VENDEDOR,
// OBSERVACAO, DESCONTO, INTERVALO. A blank customer, seller or discount is 0;
// the date must be one.
bool SqlCabecalhoItem(int numero, const CabecalhoOrcamento &h, ComandoCabecalho *cmd, QString *erro);
// The amount: VALOR.
ComandoCabecalho SqlValorOrcamento(int numero, double valor);
// The instalment step: TABELA, PARCELA, NPARCELA, PRAZO and FORMA.
ComandoCabecalho SqlPlanoOrcamento(int numero, const CabecalhoOrcamento &h, const QString &textoParcelas);
// Before printing: as before a line, but the observation and the discount
// only when not blank and no interval. Customer and seller must be given
// (MsgInformeCodigo otherwise), and the date.
bool SqlCabecalhoImpressao(int numero, const CabecalhoOrcamento &h, ComandoCabecalho *cmd, QString *erro);
// On closing: TABELA, then each only when not blank: VENDEDOR, CODCLIENTE,
// NPARCELA, PRAZO and FORMA, OBSERVACAO, INTERVALO, DESCONTO.
bool SqlFechamentoOrcamento(int numero, const CabecalhoOrcamento &h, ComandoCabecalho *cmd, QString *erro);

// Whether ORCAPED's columns hold the save's texts whole: one longer than its
// column, or with a character outside the shop's set, is refused naming its
// field. False with that message, or with the database's text when the
// columns could not be read.
bool TextosCabem(db::Connection &c, const ComandoCabecalho &cmd, QString *erro);
// Runs one header save: its texts checked (TextosCabem; nothing written when
// one is refused), then the statement. False with the message or the
// database's text. An empty save writes nothing.
bool GravaCabecalho(db::Connection &c, const ComandoCabecalho &cmd, QString *erro);

// --- Writing a quote that is still open ----------------------------------------------

// Inside a writing transaction, before anything is written: takes the
// quote's row for this transaction unless the quote is billed, so no
// terminal bills it before the commit (and a billing that got there first
// is seen). False with "  Pedido ja Faturado   " (or "  Pedido não
// Localizado...   " when the quote is gone, or the database's text).
bool TravaOrcamentoAberto(db::Connection &c, int numero, QString *erro);
// Whether the quote is billed now (a failed read answers no).
bool OrcamentoFaturado(db::Connection &c, int numero);
// A header save of an open quote and its amount written again from the
// discount as stored (a quote without lines keeps its amount), in one
// transaction; an empty save writes the amount alone. A billed quote is
// refused as TravaOrcamentoAberto says.
bool GravaCabecalhoOrcamento(db::Connection &c, int numero, const ComandoCabecalho &cmd, QString *erro);

// --- Lines and totals ----------------------------------------------------------------

struct LinhaOrcamento {
    qint64 id = 0;
    QString codigo;
    QString nome;
    double quantidade = 0;
    double valor = 0;
    QString grade;
    // quantity x price, in cents
    Centavos Total() const { return Centavos::DaLinha(quantidade, valor); }
};
// The quote's lines in the order they were added.
bool LeLinhasOrcamento(db::Connection &c, int numero, QList<LinhaOrcamento> *linhas, QString *erro);

struct TotaisOrcamento {
    Centavos subTotal;
    Centavos desconto; // percentage (and, when shown after a line, promotions)
    Centavos total;
};
// Sub-Total: the lines at their prices. Total: what billing the quote
// charges, each line's quantity x its price less the percentage rounded to
// the cent (PrecoPedido, as the sale takes it). Desconto: the difference.
TotaisOrcamento TotaisDoPercentual(const QList<LinhaOrcamento> &linhas, double percentual);
// The same with a promotion discount added to Desconto (shown, never stored).
TotaisOrcamento TotaisComPromocao(const QList<LinhaOrcamento> &linhas, double percentual, Centavos promocao);
// The discount field as a whole percentage from 0 to 100; false (0) when it
// is not one.
bool PercentualDesconto(const QString &texto, int *percentual);

// One row of the promotion table: a promoted product of the quote.
struct PromocaoOrcamento {
    QString codigo;
    QString nome;
    double valor = 0;    // table-A price
    double desconto = 0; // promotion price
    int limite = 0;      // minimum quantity
    double quant = 0;    // its quantity over all lines
    // quant x (valor - desconto) once quant reaches limite, in cents.
    Centavos Desconto() const;
};
// The promoted products of the lines (one row per code, in first-line
// order), their prices read from PRODUTOS.
bool MontaPromocoes(db::Connection &c, const QList<LinhaOrcamento> &linhas, QList<PromocaoOrcamento> *promocoes,
                    QString *erro);
Centavos DescontoPromocoes(const QList<PromocaoOrcamento> &promocoes);

// Writes VALOR from the lines as they stand, in the caller's transaction (or
// alone): the Total of TotaisDoPercentual.
bool RegravaValor(db::Connection &c, int numero, double percentual, QString *erro);
// The same with the percentage the quote has stored (DESCONTO, or CODIGO of
// older rows: PercentualPedido), so that VALOR is what billing it charges.
bool RegravaValorDoOrcamento(db::Connection &c, int numero, QString *erro);

// Deletes a line and rewrites VALOR, in one transaction; refused for a
// billed quote (TravaOrcamentoAberto).
bool ExcluiLinhaOrcamento(db::Connection &c, int numero, qint64 idLinha, QString *erro);
// Changes a line's name, quantity and price and rewrites VALOR, in one
// transaction; refused for a billed quote, and, naming the field, for a name
// ORCAITEM.NOME cannot hold whole or in the shop's set ("Produto"), a
// quantity outside 0 to 999.999 ("Quantidade") or a price outside 0 to
// 9.999.999,99 ("Valor"): nothing written.
bool AlteraLinhaOrcamento(db::Connection &c, int numero, qint64 idLinha, const QString &nome, double quantidade,
                          double valor, QString *erro);

// --- The instalment plan -----------------------------------------------------------

// Characters of one instalment in PARCELA.
inline constexpr int kTamanhoParcela = 22;

struct Parcela {
    QDate vencimento;
    Centavos valor;
};
struct PlanoOrcamento {
    QVector<Parcela> parcelas;
    QString texto; // PARCELA: kTamanhoParcela characters per instalment; empty for "AV"
};
// "AV": one instalment today for the whole total, no text. "01".."12": N
// instalments of the total / N in cents, the first taking what rounding
// leaves, instalment k due today + k x interval days. A count or interval
// that is not a whole number ends the plan with the instalments made.
PlanoOrcamento CalculaPlano(Centavos total, const QString &nparcela, const QString &intervalo, const QDate &hoje);
// One instalment's piece of PARCELA: date dd/mm/yy, amount "0.00" in 10,
// blanks, 22 characters.
QString TextoParcela(const Parcela &p);

// The instalment table: two instalments per row, side by side.
struct LinhaParcelas {
    QDate data;
    Centavos valor;
    QDate data1; // null when the row holds one instalment
    Centavos valor1;
};
QVector<LinhaParcelas> LinhasDoPlano(const PlanoOrcamento &plano);

// --- Customer and print option --------------------------------------------------------

// The customer's name by code; false when the code names nobody (or is no
// whole number). The read's failure counts as not found.
bool NomeDoCliente(db::Connection &c, const QString &codigo, QString *nome, QString *codigoLido = nullptr);

// Writes visuorca.INI: "S" or "N" on line 0.
bool GravaVisuOrca(bool visualizar, QString *erro);

// The print format chosen last in this run: "1" receipt text, "2" A4 page,
// empty at first (the receipt text).
QString FormatoImpressaoOrcamento();
void setFormatoImpressaoOrcamento(const QString &formato);
