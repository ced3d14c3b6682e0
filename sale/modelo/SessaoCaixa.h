#pragma once
#include <QString>

class Sessao;
namespace db {
class Connection;
}

// The terminal's cash session, kept in its own local database: CONTCAIXA
// holds one row (the open session, 0 = none, and the last number issued,
// NUMEDADOR), CONTDATA one row per session opened here. Sessions are counted
// per terminal, so a row of the main database names its session by CAIXA
// and TERMINAL together.
//
// Every screen that needs the state reads it here:
//   int caixa = LeCaixaDaSessao(sessao);   // 0: closed; the session follows
// and every screen that lets the user choose a session uses the picker
// (sale/caixa/EscolheCaixa.h).

struct EstadoCaixa {
    bool lido = false;  // the CONTCAIXA row was there and could be read
    int caixa = 0;      // open session; 0 = none
    int numedador = 0;  // last session number issued on this terminal
    QString erro;       // why it could not be read (a database error)
};

// The CONTCAIXA row, read on the terminal's local database `local`. A
// missing row or a database error reads as closed, with lido false.
EstadoCaixa LeEstadoCaixa(db::Connection &local);

// The CONTCAIXA row read on the session's local database, its open session
// (0 when none) kept as the session's (Sessao::Caixa): the one place the
// program's session learns of a cash session opened or closed.
EstadoCaixa LeEstadoDaSessao(const Sessao &sessao);
// The same, the open session alone.
int LeCaixaDaSessao(const Sessao &sessao);

// A session number as the cash screens show it: seven digits.
QString NumeroCaixa7(int caixa);
// A session (or terminal) number typed in the field `campo`: a whole
// number, required. Anything else, or nothing, is refused with the message
// naming the field (quantia::LeCodigo's), never looked for as 0.
bool LeNumeroCaixa(const QString &campo, const QString &texto, int *caixa, QString *erro);
// The same for a range of sessions: "Caixa inicial" and "Caixa final".
bool LeFaixaCaixas(const QString &de, const QString &ate, int *inicial, int *ultimo, QString *erro);

// Opening, closing and reopening. Each takes the state the screen read and
// changes nothing when that state forbids the step; the writes of a step run
// in one transaction of the terminal's local database `local`
// (db::EmTransacao), so a failure leaves nothing. Inside it the CONTCAIXA
// row is read again and the step
// decided on that: a session opened or closed meanwhile by another copy of
// the program on this PC is refused as the screen would have refused it
// (closing refuses when the open session is no longer the one the screen
// showed), and a new session takes the counter as it stands then.
enum class ResultadoSessao {
    Feito,
    JaAberto,    // a session is open (opening, reopening)
    JaFechado,   // no session is open (closing)
    SemRegistro, // CONTCAIXA has no row: the state cannot be kept
    Erro,        // the database refused; erro says why
};
struct RespostaSessao {
    ResultadoSessao resultado = ResultadoSessao::Erro;
    int caixa = 0; // the session opened or reopened
    QString erro;
};

// The cash screen's fields, as a refusal names them.
inline const QString kCampoAbertura = QStringLiteral("Valor abertura do caixa");
inline const QString kCampoOperadorCaixa = QStringLiteral("Operador");
inline const QString kCampoMensagemFechamento = QStringLiteral("Mensagem Fechamento do caixa");
inline const QString kCampoReabreCaixa = QStringLiteral("Reabrir Caixa de numero");

// n = NUMEDADOR + 1 becomes the open session and gets its CONTDATA row
// (today's date, the opening amount, the operator). An amount that is no
// number or past 9.999.999,99 either way, or an operator its column cannot
// hold, is refused (Erro, the message naming the field), nothing written.
RespostaSessao AbreNovoCaixa(db::Connection &local, const EstadoCaixa &lido, double abertura, const QString &operador);
// Stores the two closing lines in the session's CONTDATA row and closes it;
// a line its column cannot hold whole is refused (Erro) naming the field.
RespostaSessao FechaCaixa(db::Connection &local, const EstadoCaixa &lido, const QString &mensagem1,
                          const QString &mensagem2);
// Makes the typed number the open session again ("0" or blank leaves the
// terminal closed); a text that is no session number is refused (Erro)
// naming the field, nothing written.
RespostaSessao ReabreCaixa(db::Connection &local, const EstadoCaixa &lido, const QString &numero);

// The messages of the cash screens for a refused step (empty for Feito and
// Erro, whose text is the database's).
QString MensagemSessao(ResultadoSessao resultado);

// Said instead of a report of zeros when session `caixa` of `terminal` left
// nothing at all: no sale, payment, expense, withdrawal or settled title,
// and no opening of its own on this terminal (a session never opened, or a
// number typed wrong).
QString MsgCaixaSemMovimento(int caixa, int terminal);

// The session picker's hand-back: the first five characters of the caption
// of its hidden Label9, "0" when they are not a number (nothing chosen).
QString CaixaDevolvido(const QString &legenda);

// The texts of the cash screens' messages.
namespace MsgCaixa {
inline const QString JaAberto = QStringLiteral("|         Caixa ja aberto...          |");
inline const QString JaFechado = QStringLiteral("|         Caixa ja Fechado...          |");
inline const QString Aberto = QStringLiteral("|             Foi Aberto Novo Caixa             |");
inline const QString Fechado = QStringLiteral("|             O Caixa foi Fechado             |");
inline const QString PreenchaDataValor = QStringLiteral("|        Preencha os Campos Data e Valor       |");
inline const QString SemRegistro =
    QStringLiteral("|   Controle do caixa (CONTCAIXA) sem registro neste terminal...   |");
inline const QString FechadoAbrirPrimeiro = QStringLiteral("     Caixa Fechado... abrir caixa primeiro      ");
} // namespace MsgCaixa
