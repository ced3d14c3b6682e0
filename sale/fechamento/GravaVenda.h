#pragma once
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "sale/modelo/Venda.h"

#include "platform/db/Lote.h"

namespace db {
class Connection;
class DataSet;
class Query;
} // namespace db

// The records a sale leaves in the main database (FATURA, RECARQ, ESTFIC,
// DESPLOJA, CLIENTES) and the pieces that write them. Nothing here knows a
// widget: the payment screen, the term-sale screen, a benchmark or a test
// thread call them with a connection of their own. Every statement's text is
// fixed; a sale's values are bound to its marks, each as the text a literal
// of it would hold (amounts by NumeroSQL, whole numbers as digits), so the
// database converts them as it converts literals; a date as the day its
// "dd/mm/yy" text names.

// --- Sale number ---------------------------------------------------------------------

// The session with "#00" followed by the counter with "#0000": session 3 and
// counter 45 give "030045", stored as the number 30045. Numbers repeat across
// sessions and terminals, so rows are found by number and session together.
struct NumeroVenda {
    qint64 contador = 0;
    int caixa = 0;
    QString nota; // "030045"
    qint64 nf = 0; // 30045
    // "Cx:03 Num:" + the counter through the mask ("#00000" on the cash-sale
    // receipt: Cx:03 Num:00045).
    QString Referencia(const QString &mascaraContador) const;
};
NumeroVenda MontaNumeroVenda(int caixa, qint64 contador);
// Draws the counter from generator TIPBAIXA (the shop-wide sale counter) and
// sets the generator back to 0 when the value drawn is above 100000 (that
// sale still uses it). Generators are outside any transaction, so this runs
// once per confirmation and a retried commit keeps the number.
bool SorteiaNumeroVenda(db::Connection &c, int caixa, NumeroVenda &numero, QString *erro);

// --- Payment types ---------------------------------------------------------------------

// A payment line's type as its box shows it: the code with two digits, the
// BX flag and the name ("01S - DINHEIRO").
QString TextoTipoPagamento(int cd, const QString &bx, const QString &nome);
// The code in the first two characters of that text; false when there is none.
bool CodigoDoTipo(const QString &texto, int *cd);

struct PagamentoVenda {
    QString tipo; // the type text, trimmed
    double valor = 0;
};

// A line of a delivery order as F7 read it (DELIITEM).
struct LinhaEntregaVenda {
    int id = 0; // DELIITEM.ID
    QString codigo;
    double quantidade = 0;
    double valor = 0;
};
// A delivery order billed as this sale (the delivery screen's F7): the
// header keeps its courier and fee, and the order goes with the sale. What
// F7 read of the order (its courier and district keys and its lines) is
// what the sale charges; the order must still be just that when the sale
// is written.
struct EntregaVenda {
    int entregador = 0; // DELICAD.ID, 0 without a courier
    double taxa = 0;    // the district's fee
    int pedido = 0;     // DELIVERE.ID
    std::optional<int> motoboy; // DELIVERE.MOTOBOY as read
    std::optional<int> local;   // DELIVERE.ENTREGA as read
    QList<LinhaEntregaVenda> linhas;
};
// The refusal of a delivery order that another terminal billed first.
inline const QString kMsgPedidoEntregaFaturado = QStringLiteral("Pedido já faturado em outro terminal");
// The refusal of a delivery order changed since F7 (a line, the courier,
// the district or its fee): the cashier bills it again.
inline const QString kMsgPedidoEntregaAlterado =
    QStringLiteral("Pedido alterado em outro terminal depois do F7. Fature novamente.");

// --- Statements ------------------------------------------------------------------------

// A title's number and ID, drawn together (GravadorVenda::Duplicatas).
struct NumeroTitulo {
    QString duplicata; // "01.000012345"
    qint64 id = 0;     // 12346: the generator's value after the number's
};

// A receivables row (RECARQ). Without a settlement date the row stays open.
struct Recebimento {
    std::optional<qint64> id; // none: the insert draws it from generator RECARQ
    QString duplicata; // "01.000012345"
    QString hora;      // date and time as one text
    QString cliente;
    QString nome;
    QDate emissao;
    QDate vencimento;
    QString vendedor;
    std::optional<QDate> baixa;
    double valor = 0;
    int terminal = 0;
    int caixa = 0;
    qint64 nf = 0;
};

// A stock-ledger row (ESTFIC). Columns left empty are not written.
struct LinhaEstoque {
    QDate data;
    std::optional<int> gcol;
    std::optional<int> grow;
    QString historico;
    QString codigo;
    double saida = 0;
    std::optional<double> entrada;
    double valor = 0;
    std::optional<double> custo;
    QString vendedor;
    QString cliente;
    int caixa = 0;
    int terminal = 0;
    std::optional<int> tabela;
    qint64 nf = 0;
    std::optional<int> pedido; // the quote the sale billed (ORCAPED.ID)
};

// How a commit labels and fills its stock rows.
struct EstiloEstoque {
    // Starts every history (the term sale's discount note "DSC:0.100  ").
    QString prefixo;
    // Product lines: "Cli:" + customer code (cash sale), or "KIT: " + the
    // line's name (term sale).
    bool historicoKit = false;
    // Grid cell and price table on product and return rows.
    bool gradeETabela = true;
};

// Values every stock row of one sale carries.
struct ContextoEstoque {
    QDate data;
    QString vendedor;
    QString cliente;
    int caixa = 0;
    int terminal = 0;
    int tabela = 0;
    qint64 nf = 0;
    int pedido = 0; // the quote the sale billed, on every row; 0 none
    EstiloEstoque estilo;
};

// The points a sale earns its customer, as AtualizaCliente works them out.
struct PontosVenda {
    std::optional<double> saldo; // the customer's balance after the sale; none when it earns none
    double creditados = 0;       // what the sale adds to it
};

// The statements of a sale, run on one connection (normally inside
// db::EmTransacao). Each returns false with the database's text in Erro().
//
// A commit reads what it needs first (the numbers of its titles, the types'
// settlement, the costs, the customer's points) and lets its writes go
// together: between JuntaEscritas and EnviaEscritas the writing methods keep
// their statements and values, and EnviaEscritas runs them in order through
// db::EnviaEmLote: in the commit's transaction on the client library, one
// EXECUTE BLOCK prepared once per connection for the sale's shape (a few for
// a very long sale). A refusal of any of them then comes from EnviaEscritas,
// and the transaction undoes them all.
class GravadorVenda {
public:
    explicit GravadorVenda(db::Connection &c);

    const QString &Erro() const { return m_erro; }

    // From here on the writes are kept for EnviaEscritas.
    void JuntaEscritas();
    // Runs the writes kept since JuntaEscritas, in their order; false with
    // the database's text when one is refused. The writes go one by one
    // again afterwards.
    bool EnviaEscritas();

    // One title per payment type given, in that order: its number, the
    // type's code with two digits, "." and a value of generator RECARQ with
    // nine digits ("01.000012345"), and its ID, the generator's next value.
    // All drawn in one go.
    bool Duplicatas(const QList<int> &codigosTipo, QList<NumeroTitulo> *numeros);
    bool InsereRecebimento(const Recebimento &r);
    // BX of a payment type ("" when the code is not a payment type).
    bool LeTipo(int cd, QString *bx, QString *dav = nullptr);
    // BX of each of these types, read at once.
    bool LeTipos(const QList<int> &cds, QHash<int, QString> *bx);
    // The customer's row: the last purchase becomes `dia`, and when
    // EMPRESA.PONTOS (amount per point) is above 0 and the customer is not
    // the anonymous "1", the points grow by the whole part of basePontos /
    // amount per point (read and written in this transaction). A row that
    // already holds `dia` and earns no points is not written at all.
    bool AtualizaCliente(const QString &cliente, const QDate &dia, double basePontos);
    // The same in two steps, so the header can keep the points credited:
    // PontosDaVenda reads them (in this transaction), AtualizaCliente writes.
    bool PontosDaVenda(const QString &cliente, double basePontos, PontosVenda *pontos);
    bool AtualizaCliente(const QString &cliente, const QDate &dia, const PontosVenda &pontos);
    // The sale's discount booked as an expense of the session.
    bool InsereDespesa(const QDate &data, int caixa, int terminal, const QString &historico, double valor);
    // A sale's header (FATURA), filled by CabecalhoDaVenda.
    struct Fatura {
        QString nota;
        QDate data;
        QString hora;
        QString cliente; // the customer's name
        double valor = 0;
        QString vendedor;
        int terminal = 0;
        double frete = 0;
        int caixa = 0;
        // The cash sale's own columns.
        int tabela = 0;
        double descontos = 0;
        double acrescimo = 0;
        // A delivery sale's courier and fee; empty on any other sale.
        std::optional<int> delyEntrega;
        std::optional<double> delyTaxa;
        // The points the sale credited its customer (PontosVenda::creditados),
        // for a cancellation to take back.
        double pontos = 0;
    };
    // The cash sale's header.
    bool InsereFatura(const Fatura &f);
    // The term sale's header: no ID in the statement (the table's trigger
    // draws it from generator FATURA), no price table, discount or
    // surcharge columns; the fee goes to FRETE and the name is cut to 30.
    bool InsereFaturaPrazo(const Fatura &f);
    bool InsereMovimento(const LinhaEstoque &m);
    // The costs of these products, read in one statement, by code (trailing
    // blanks dropped, as the database compares them); 0 for a code that is
    // not a product.
    bool CustosProdutos(const QStringList &codigos, QHash<QString, double> *custos);
    // The stock rows of the item list: an exit per product line (at the unit
    // price charged, ItemVenda::PrecoEfetivo), an entry per return line, and
    // for a service-order line an exit per part, one "SERVICO" row per
    // service with a quantity, then the line itself.
    bool GravaEstoque(const QList<ItemVenda> &itens, const ContextoEstoque &ctx);
    // Deletes the delivery order billed by this sale with exactly the lines
    // billed, at once (never kept for EnviaEscritas): an order already
    // gone, billed by another terminal, is refused with
    // kMsgPedidoEntregaFaturado; one whose lines, courier, district or
    // district fee differ from what was billed, with
    // kMsgPedidoEntregaAlterado (the sale's transaction then undoes it all).
    bool ExcluiPedidoEntrega(const EntregaVenda &entrega);
    // The service orders the lines bill, each taken for this transaction
    // (its row locked, nothing changed: billing leaves the order's status as
    // it is) and looked up again: an order that a sale other than the one
    // the cashier agreed to bill over (ItemVenda::ordemFaturadaEm) billed
    // since is refused with MensagemOrdemJaFaturada, and an order two lines
    // bill with MensagemOrdemRepetida. Of two terminals
    // billing one order at once, the second waits on the lock and, once the
    // first has committed, runs again and finds the first sale.
    bool ConfereOrdens(const QList<ItemVenda> &itens);

private:
    bool executa(const QString &sql, const QVariantList &valores);
    bool le(db::Query &q, const QString &sql, const QVariantList &valores);
    db::Connection &m_c;
    QString m_erro;
    bool m_juntando = false;
    QList<db::Escrita> m_juntos;
};

// A sale is written in one transaction through db::EmTransacao
// (platform/db/Transacao.h), retried whole on an update conflict.

// --- What every record of a sale carries ----------------------------------------------

// What the closing screen adds to every record of the sale: the moment it is
// written, the cash session and the terminal.
struct FechamentoVenda {
    QDateTime momento; // the sale's date and time
    int caixa = 0;
    int terminal = 0;

    QDate Data() const { return momento.date(); }
    // Date and time as one text: "dd/mm/yy hh:nn:ss".
    QString Hora() const;
};

// The sale as its records carry it, the cash and the term sale alike: who
// buys and sells, and at which price table, from the sale; when and where,
// from its closing. Made by DadosDaVenda only.
struct DadosVenda : FechamentoVenda {
    QString cliente;     // customer code
    QString nomeCliente; // the customer's plain name
    QString vendedor;    // seller code
    int tabela = 0;      // price table 0, 1, 2
    int orcamento = 0;   // the quote the sale bills (Venda::prevenda); 0 none
};
// The one reading of a sale for its records:
//  - the customer code trimmed, or "0" when it is not a number;
//  - the customer's name;
//  - the seller code trimmed, or "1" when it is not a whole number;
//  - the price table, never below 0;
//  - the quote billed, its whole number (0 when none).
// The closing screens write a copy of the sale with the customer they
// confirmed (code and name) and, the term sale, its seller; the sale screen
// keeps its own.
DadosVenda DadosDaVenda(const Venda &venda, const FechamentoVenda &fechamento);

// The one filler of a sale's rows: a receivable, the header, the values of
// its stock rows.
Recebimento RecebimentoDaVenda(const DadosVenda &v, const NumeroVenda &n, const NumeroTitulo &numero,
                               const QDate &vencimento, std::optional<QDate> baixa, double valor);
GravadorVenda::Fatura CabecalhoDaVenda(const DadosVenda &v, const NumeroVenda &n, double valor, double frete);
ContextoEstoque EstoqueDaVenda(const DadosVenda &v, const NumeroVenda &n);

// --- The cash sale -------------------------------------------------------------------

// What the payment screen adds to the sale.
struct FechamentoVista : FechamentoVenda {
    double valor = 0;    // amount of the sale, before discount and fee
    double desconto = 0;
    double taxa = 0;
    QList<PagamentoVenda> pagamentos; // the four lines; the first net of the change
    std::optional<EntregaVenda> entrega; // a delivery order billed

    QDate Emissao() const { return Data(); }
    QDate Vencimento() const { return Data().addDays(30); }
};

// The figures of a sale as its writers take them, named as the screens name
// them: each line's quantity and prices (either sign: returns), the amounts
// of the closing (payments, discount and fee not below 0), none past its
// kind's range (quantia::ConfereTipo). False with the message, nothing
// written: a figure past sense would wrap in the ledger's columns.
inline const QString kCampoQuantidadeVenda = QStringLiteral("Quantidade");
inline const QString kCampoPrecoVenda = QStringLiteral("Valor Unitário");
inline const QString kCampoTotalVenda = QStringLiteral("Total");
inline const QString kCampoDescontoVenda = QStringLiteral("Desconto");
inline const QString kCampoTaxaVenda = QStringLiteral("Taxa");
inline const QString kCampoPagamentoVenda = QStringLiteral("Pagamento");
bool ConfereLinhasVenda(const QList<ItemVenda> &itens, QString *erro);
// The lines, then the closing's total, discount and fee, that both closings write.
bool ConfereTotaisVenda(const Venda &venda, double total, double desconto, double taxa, QString *erro);
bool ConfereFechamentoVista(const Venda &venda, const FechamentoVista &f, QString *erro);

// Every record of a cash sale in one transaction (run again on update
// conflicts): the service orders billed taken and looked up again
// (ConfereOrdens); for a delivery order billed, the order and its lines
// deleted first (refused when it is gone or changed since it was billed); one
// receivables row per payment line above 0 (settled when its type's BX is
// "S"), the discount expense, the header (with the points the sale
// credits), the stock rows (the sale's lines, with the quote billed), and
// last the customer's last purchase and points.
bool GravaVendaVista(db::Connection &c, const Venda &venda, const FechamentoVista &fechamento,
                     const NumeroVenda &numero, QString *erro, int *tentativas = nullptr);
