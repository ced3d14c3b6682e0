#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <functional>

namespace db {
class Connection;
}

// Cost centres (CENTROCUSTO) and the daily expenses of a cash session
// (DESPLOJA), with the expense receipt and the expense report's query.

// --- Cost centres -------------------------------------------------------------

inline constexpr int kTamanhoNomeCentro = 30; // CENTROCUSTO.NOME

struct CentroCusto {
    int id = 0, codigo = 0;
    QString nome;
};
// Every cost centre, by code (a shop keeps a handful).
bool ListaCentrosCusto(db::Connection &c, QVector<CentroCusto> *centros, QString *erro);
// "Novo": the highest code + 1 (1 when there is none).
bool ProximoCentroCusto(db::Connection &c, int *codigo, QString *erro);
// The fields as the screens label them, which a refusal names.
inline const QString kCampoCodigoCentro = QStringLiteral("Codigo");
inline const QString kCampoNomeCentro = QStringLiteral("Nome do Centro de Custo");
inline const QString kCampoHistoricoDespesa = QStringLiteral("Historico");
// "Confirme": a blank code or 0 writes nothing (*gravou false); one that is
// not digits, or a name its column cannot hold whole, is refused naming the
// field; a code in use renames that centre, else a new one; the name
// trimmed. One transaction.
bool ConfirmaCentroCusto(db::Connection &c, const QString &codigo, const QString &nome, bool *gravou, QString *erro);
// "Excluir": the centres with that code (blank: none; not digits: refused
// naming "Codigo"); expenses keep it.
bool ExcluiCentroCusto(db::Connection &c, const QString &codigo, QString *erro);
// The expense screen's list items: the code in three digits, two blanks, the name.
QStringList ItensCentrosCusto(const QVector<CentroCusto> &centros);
// The code an item of that list names (its first three characters); 0 for
// none chosen.
int CentroDoItem(const QString &item);

// --- Daily expenses ---------------------------------------------------------------

namespace MsgDespesa {
inline const QString CaixaFechado = QStringLiteral(" caixa fechado... abra primeiro um caixa");
inline const QString ImprimirRecibo = QStringLiteral("Deseja Imprimir Recibo do pagamento?");
inline const QString CaixaFechadoMenu = QStringLiteral("Caixa Fechado, Abrir primeiro o caixa");
// A change or deletion of an expense that is not the open session's: one of
// a session of this terminal closed since (%1: its session, %2: the open
// one), or of another terminal (%1: that terminal).
inline const QString DeOutroCaixa = QStringLiteral("Esta despesa é do caixa %1, já fechado: só as despesas do "
                                                   "caixa aberto (%2) podem ser alteradas ou excluídas");
inline const QString DeOutroTerminal = QStringLiteral("Esta despesa é do terminal %1: só as despesas do caixa "
                                                      "aberto deste terminal podem ser alteradas ou excluídas");
inline const QString NaoEncontrada = QStringLiteral("Esta despesa não está mais no arquivo");
} // namespace MsgDespesa

// The rows of session `caixa` at `terminal`, in the order they were entered.
QString SqlDespesasDoCaixa();

// What "&Confirmar" takes from the screen, as typed.
struct CamposDespesa {
    QString historico, valor, centro; // centro: the list's text
    int id = 0;                       // the row being changed (0: a new expense)
};
// The label of the amount field, which the amount's messages name.
inline const QString kCampoValorDespesa = QStringLiteral("Valor");
// The amount field as typed: empty is 0; otherwise a number (quantia::Le).
// False with the message naming the field (letters or a "." get the hint to
// type the cents after a comma).
bool ValorDaDespesa(const QString &texto, double *valor, QString *erro);

enum class ConfirmacaoDespesa {
    Gravada,      // inserted or changed
    CaixaFechado, // no session open now: MsgDespesa::CaixaFechado, nothing written
    OutroCaixa,   // a change of an expense of another session (closed) or terminal, or gone:
                  // MsgDespesa::DeOutroCaixa, DeOutroTerminal, NaoEncontrada; nothing written
    Recusada,     // an amount that is no number, none, or below 0,01: erro names the field; nothing written
    Falhou,       // the database refused: erro holds its text
};
struct ResultadoDespesa {
    ConfirmacaoDespesa resultado = ConfirmacaoDespesa::Falhou;
    QString erro;
    int caixa = 0; // the session the row carries
};
// "&Confirmar": the amount (ValorDaDespesa) must be at least 0,01, else
// nothing is written and erro names the field; it is stored to the cent,
// halves away from zero. The description as the field
// holds it (typed in capitals; a sale's "Desconto Cupom" row keeps its own),
// "*" when empty, refused naming "Historico" when its column cannot hold it
// whole; the cost centre 0 when none. `leCaixa` reads
// the terminal's open session at the moment of writing (0: closed). A new
// row takes today, the session and the terminal; a changed row keeps them,
// and only a row of that open session and terminal is changed: a closed
// session's figures stay as they were closed.
using LeCaixaDespesa = std::function<int()>;
ResultadoDespesa ConfirmaDespesa(db::Connection &c, const CamposDespesa &campos, int terminal, const QDate &hoje,
                                 const LeCaixaDespesa &leCaixa);
// "&Excluir": the expense `id`, only when it belongs to the session open on
// `terminal` at that moment (as a change). False with the message
// (MsgDespesa::CaixaFechado, DeOutroCaixa, DeOutroTerminal, NaoEncontrada) or the database's
// text; nothing deleted then.
bool ExcluiDespesa(db::Connection &c, int id, int terminal, const LeCaixaDespesa &leCaixa, QString *erro);
// "&Retornar": the rows of amount 0, of any session.
bool LimpaDespesasZeradas(db::Connection &c, QString *erro);

// The expense receipt, one text per line (the amount as typed; empty: 0;
// the screen prints no receipt for an amount that is not one).
struct DadosReciboDespesa {
    QString empresa, cidade, descricao, valor;
    QDate hoje;
    int pontos = 5; // Cupom.INI line 15: the "." lines at the end
};
QStringList ReciboDespesa(const DadosReciboDespesa &d);

// --- Expense report -----------------------------------------------------------

struct ConsultaDespesas {
    QString sql;
    QVariantList valores;
    QString periodo; // "Caixas de N. 1 a 3"
};
// The expenses of this terminal's sessions `de` to `ate` (texts that are no
// whole number count as 0), each with its cost centre's name (empty when
// the centre is gone), by session, cost centre, date, ID.
ConsultaDespesas ConsultaRelatorioDespesas(const QString &de, const QString &ate, int terminal);
