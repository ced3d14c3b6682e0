#pragma once
#include <QString>

#include <functional>

class QWidget;
namespace db {
class Connection;
class Gravacao;
} // namespace db

// The write a screen's button (or key) sends, written at most once however
// often it is pressed again after the link to the server went down with its
// commit ("não foi possível saber se foi gravado"):
//
//   ResultadoDespesa r;
//   if (!GravaUmaVez(this, m_con, [&] { r = ConfirmaDespesa(m_con, ...); },
//                    [&] { r.resultado = ConfirmacaoDespesa::Gravada; }))
//       return;
//
// Which write it is comes from where it is sent (the screen, and the line of
// its handler that calls this) and from what the screen's fields hold then
// (every line edit, list, check box, date and number box, enabled or not),
// with `qual` for what no field shows (the rows chosen on a grid, the record
// the screen holds). The same write sent again first has its earlier try,
// whose outcome was unknown, looked up (db::ApuraTentativaAnterior), before
// `escreve` runs, so the rule's own checks (a title already settled, a number
// already taken) never answer for it:
//  - it landed: kMsgJaGravado is told and `jaGravada` runs instead of
//    `escreve`, setting what the screen goes on with as after its commit;
//  - it did not land: `escreve` runs, once, its writes tries of that write
//    (db::EscopoGravacao);
//  - still unknown: that is told again and nothing runs (false).
// Another button, other figures or another `qual` make another write: the
// earlier one's mark, told as unknown, is let go. The tries are kept on the
// screen's object while it lives. A database that marks no writes (a local
// file) never leaves a try unknown: `escreve` just runs.
bool GravaUmaVez(QWidget *tela, db::Connection &c, const std::function<void()> &escreve,
                 const std::function<void()> &jaGravada, const QString &qual = QString(),
                 const char *arquivo = __builtin_FILE(), int linha = __builtin_LINE());

// The look-up GravaUmaVez makes first, for a screen that keeps its write's
// tries itself (`gravacao`): true when the write may be sent (no earlier try
// whose outcome was unknown, or it did not land); false when not, having told
// kMsgJaGravado (*jaGravada set: the write is done) or the unknown outcome
// again.
bool PodeGravar(db::Connection &c, db::Gravacao &gravacao, bool *jaGravada);

// What the screen's fields hold, as GravaUmaVez tells one write from another.
QString ConteudoDosCampos(const QWidget *tela);

// A write's refusal after the screen's heading ("Erro no preenchimento...",
// then `separador`), except the unknown outcome of a lost link, which is no
// fault of what was typed nor known unwritten, and is told alone.
QString MensagemDaGravacao(const QString &cabecalho, const QString &erro, const QString &separador = QStringLiteral("\n"));
