#pragma once
#include <QString>
#include <QStringList>

#include "platform/db/Comando.h"

#include <functional>

namespace db {
class Connection;
}

// A finished sale as its commit left it in the main database: the header
// (FATURA), the ledger rows (ESTFIC), the payment rows (RECARQ) and the
// discount booked as an expense (DESPLOJA). Sale numbers repeat across
// sessions and terminals, so a sale is always named by number, session and
// terminal together.
//
// Here live the rules the reprint, the cancellation and the session
// deletion share: which payment rows belong to a sale or a session, the
// histories of a sale's discount, and the one-transaction runner with its
// retry on another terminal's concurrent update.

// --- Lists of sale headers ----------------------------------------------------

// The reprint and cancellation screens' lists: the 50 latest or all, newest
// first.
db::Comando SqlFaturas(bool todas);
// The headers of a date typed dd/mm/yy, or of a value typed with ",";
// an empty statement when the text does not convert.
db::Comando SqlFaturasDaData(const QString &data);
db::Comando SqlFaturasDoValor(const QString &valor);

// --- Payment rows -----------------------------------------------------------

// The condition (on RECARQ under the alias `r`) that takes the payment rows
// of session `caixa` of `terminal`, or of its sale `nota` when nota > 0.
// A settled title carries the settling terminal in TERMINAL, so a row
// belongs to the terminal whose header (same number and session) it has;
// a row with no header at all goes by its own TERMINAL.
db::Comando CondicaoPagamentos(int caixa, int terminal, int nota = 0);

// The payment rows of one sale, in the order they were written.
db::Comando SqlPagamentosDaVenda(int nota, int caixa, int terminal);

// --- Discount expense ---------------------------------------------------------

// The sale number's text as the commits build it: the session "#00"
// followed by the counter "#0000" (030045 for session 3, counter 45).
// Empty when the stored number does not start with the session.
QString TextoNota(int nota, int caixa);

// The histories under which a sale's discount is booked: the cash sale's
// "Desconto Cupom" + the sale number, and the term sale's "Desconto Cupom"
// + "Cx:03 Num:0045".
QStringList HistoricosDesconto(int nota, int caixa);

// Multi-statement writes go through db::EmTransacao (platform/db/Transacao.h).

// --- Service orders billed ------------------------------------------------------------

// The sale that billed service order `numero`: the sale number on the ledger
// row of its "\" line (the latest sale, should several hold it), whatever
// zeros the number was typed with; 0 when no sale holds it (a cancelled
// sale's rows are gone). False with the database's words.
bool VendaDaOrdem(db::Connection &c, int numero, qint64 *venda, QString *erro);
// "Ordem ja faturada na venda N": the sale that holds the order.
QString MensagemOrdemJaFaturada(qint64 venda);
// "Ordem N ja lancada nesta venda": a sale bills a service order once.
QString MensagemOrdemRepetida(int numero);

// --- Cancelling a sale -----------------------------------------------------------

// What the cancellation screen's fields hold, as typed.
struct PedidoCancelamento {
    QString caixa;
    QString cupom;    // the sale number
    QString terminal;
    QString data;     // "Data da Venda", dd/mm/yy
    QString usuario;  // who authorised it
};

enum class ResultadoCancelamento {
    Cancelada,
    SemNumero,      // the sale number is 0 or not a number: nothing to do
    DataInvalida,   // the date does not convert
    NaoLocalizada,  // no such sale in that session of that terminal
    ParcelaRecebida, // a payment of the sale was received after it: nothing written
    Erro,           // the database refused; nothing of it stayed
};

struct RespostaCancelamento {
    ResultadoCancelamento resultado = ResultadoCancelamento::Erro;
    QString erro;
};

// Logs the sale in EXCLUIDOS and deletes its payment, ledger and header
// rows and its discount expense, all in one transaction of the main
// database. The sale is the one with that number in that session of that
// terminal; the log row takes its value from that sale's header. In the
// same transaction what the sale set in motion is undone: the loyalty
// points it credited go from its customer (only as many as the customer
// still holds: points redeemed since stay redeemed, the balance never goes
// below 0), and the quote it billed is open again. A service order it
// billed is free with its ledger rows (VendaDaOrdem no longer finds it).
// A sale with a payment row received after it (settled on the finance
// screens: CAIXABAIXA filled, in any session) is not cancelled:
// ParcelaRecebida with MensagemParcelaRecebida in `erro`, nothing written.
// The customer's payment stays where the session that took it counts it;
// the receipt is reversed first. That look-up runs inside the writing
// transaction: a settlement another terminal commits meanwhile makes the
// deletes conflict, and the run again sees it.
RespostaCancelamento CancelaVenda(db::Connection &c, const PedidoCancelamento &pedido);

// "Venda com parcela já recebida no caixa N: estorne o recebimento antes de
// cancelar", N the session that received it; with the sale's number when
// nota > 0 ("Venda 30047 com parcela ...").
QString MensagemParcelaRecebida(int caixaBaixa, qint64 nota = 0);

// The screens' texts.
namespace MsgCancelamento {
inline const QString Confirma = QStringLiteral("Deseja Excluir Este Registro ?");
inline const QString Extornada = QStringLiteral("       venda Extornada          ");
inline const QString Erro = QStringLiteral("       Erro no Processo         ");
inline const QString NaoLocalizada = QStringLiteral("        Venda Não Localizada         ");
} // namespace MsgCancelamento

// --- Deleting a session -----------------------------------------------------------

enum class ResultadoExclusaoCaixa {
    Excluido,
    SemCaixa,     // session 0: no session to delete
    CaixaAberto,  // the session open on this terminal now
    ParcelaRecebida, // a sale of it has a payment received after it: nothing written
    Erro,
};

struct RespostaExclusaoCaixa {
    ResultadoExclusaoCaixa resultado = ResultadoExclusaoCaixa::Erro;
    QString erro;
};

// Deletes what session `caixa` of `terminal` recorded in the main database
// (ledger rows, sale headers, payment rows, withdrawals and top-ups,
// expenses), in one transaction of `c`, then the session's own row in this
// terminal's local database `local` when `terminal` is this one,
// `esteTerminal` (whose open session, read on `local`, is refused). Each
// sale of the session is undone as CancelaVenda undoes it (its points, its
// quote, its service orders, stock and receivables; no EXCLUIDOS row), and
// a sale with a payment received after it stops the whole deletion:
// ParcelaRecebida with MensagemParcelaRecebida naming the sale, nothing
// written.
RespostaExclusaoCaixa ExcluiMovimentoCaixa(db::Connection &c, db::Connection &local, int esteTerminal, int caixa,
                                           int terminal);

namespace MsgExclusaoCaixa {
inline const QString SemCaixa = QStringLiteral("     Informe o numero do caixa...      ");
inline const QString CaixaAberto =
    QStringLiteral("  Este caixa esta aberto neste terminal... feche o caixa antes de excluir  ");
} // namespace MsgExclusaoCaixa
