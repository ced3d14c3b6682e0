#pragma once
// The text of a Qt SQL error as the layer reports it: the engine's own text
// when there is one, else Qt's. And what the user reads of it: the engine's
// refusals put in the shop's words, its own text kept as their detail.
#include <QSqlError>
#include <QString>

namespace db {

inline QString TextoDoErro(const QSqlError &e)
{
    const QString t = e.databaseText().trimmed();
    return t.isEmpty() ? e.text().trimmed() : t;
}

// A message as the user reads it. `texto`: the caller's own words that came
// before the engine's text, then the refusal in Portuguese; `detalhe`: the
// engine's text itself (empty, and `texto` the message unchanged, when it
// holds none of the refusals known here: conflicts, lock waits, characters
// outside the database's set, the link to the server lost, values too long,
// duplicate keys, rows tied to others, an operation cancelled).
struct MensagemDeErro {
    QString texto;
    QString detalhe;
};
MensagemDeErro TraduzErro(const QString &mensagem);

// What a message box shows for `mensagem`: TraduzErro's text, the engine's
// detail written to the log.
QString TextoParaUsuario(const QString &mensagem);

} // namespace db
