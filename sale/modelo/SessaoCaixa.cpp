#include "sale/modelo/SessaoCaixa.h"

#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Comando.h"
#include "platform/db/Query.h"
#include "platform/db/TextoColuna.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"

#include <functional>

namespace {

// The CONTCAIXA row as a query holding "select * from Contcaixa" read it.
EstadoCaixa estadoLido(db::Query &q)
{
    EstadoCaixa e;
    if (q.IsEmpty())
        return e;
    e.lido = true;
    e.caixa = q.FieldByName(QStringLiteral("CAIXA")).AsInteger();
    e.numedador = q.FieldByName(QStringLiteral("NUMEDADOR")).AsInteger();
    return e;
}

} // namespace

EstadoCaixa LeEstadoCaixa(db::Connection &local)
{
    EstadoCaixa e;
    db::Query q(&local);
    q.SQL().Add(QStringLiteral("select * from Contcaixa"));
    if (!q.Open()) {
        e.erro = q.LastError();
        return e;
    }
    return estadoLido(q);
}

EstadoCaixa LeEstadoDaSessao(const Sessao &sessao)
{
    const EstadoCaixa e = LeEstadoCaixa(sessao.Local());
    sessao.DefineCaixa(e.caixa);
    return e;
}

int LeCaixaDaSessao(const Sessao &sessao)
{
    return LeEstadoDaSessao(sessao).caixa;
}

QString NumeroCaixa7(int caixa)
{
    return regional::formatFloat(u"0000000", caixa);
}

bool LeNumeroCaixa(const QString &campo, const QString &texto, int *caixa, QString *erro)
{
    bool vazio = false;
    if (!quantia::LeCodigo(campo, texto, caixa, erro, quantia::kMaiorCodigo, &vazio))
        return false;
    if (vazio && erro)
        *erro = quantia::MsgNaoCodigo(campo, texto);
    return !vazio;
}

bool LeFaixaCaixas(const QString &de, const QString &ate, int *inicial, int *ultimo, QString *erro)
{
    return LeNumeroCaixa(QStringLiteral("Caixa inicial"), de, inicial, erro)
           && LeNumeroCaixa(QStringLiteral("Caixa final"), ate, ultimo, erro);
}

namespace {

// What a step does from a given state: refuse, or run these statements.
// Statement number contcaixa writes the CONTCAIXA row; when it touches none
// the row is missing and nothing is kept.
struct Escrita {
    ResultadoSessao recusa = ResultadoSessao::Feito;
    QVector<db::Comando> comandos;
    int contcaixa = 0;
    int caixa = 0; // the session open once it is written
};

// Runs a step in one transaction of the local database. The state is read
// again inside that transaction and the step decided on it: the screen's
// reading may be old by now (another copy of the program on this PC opened
// or closed the session meanwhile), and a run repeated after a concurrent
// update must not write a session number taken from before it.
RespostaSessao executaNoLocal(db::Connection &local, const std::function<Escrita(const EstadoCaixa &)> &decide)
{
    RespostaSessao r;
    QString erro;
    const bool ok = db::EmTransacao(local, [&](QString *falha) {
        r.resultado = ResultadoSessao::Erro;
        db::Query q(&local);
        q.SQL().Add(QStringLiteral("select * from Contcaixa"));
        if (!q.Open()) {
            *falha = q.LastError();
            return false;
        }
        const Escrita e = decide(estadoLido(q));
        if (e.recusa != ResultadoSessao::Feito) {
            r.resultado = e.recusa;
            return false;
        }
        for (int i = 0; i < e.comandos.size(); ++i) {
            int linhas = 0;
            if (!local.Execute(e.comandos.at(i).sql, e.comandos.at(i).valores, &linhas)) {
                *falha = local.LastError();
                return false;
            }
            if (i == e.contcaixa && linhas == 0) {
                r.resultado = ResultadoSessao::SemRegistro;
                return false;
            }
        }
        r.caixa = e.caixa;
        return true;
    }, &erro);
    if (ok) {
        r.resultado = ResultadoSessao::Feito;
        return r;
    }
    r.caixa = 0;
    if (r.resultado == ResultadoSessao::Erro)
        r.erro = erro;
    return r;
}

Escrita recusada(ResultadoSessao motivo)
{
    Escrita e;
    e.recusa = motivo;
    return e;
}

RespostaSessao recusa(ResultadoSessao motivo, const QString &erro = QString())
{
    RespostaSessao r;
    r.resultado = motivo;
    r.erro = erro;
    return r;
}

} // namespace

RespostaSessao AbreNovoCaixa(db::Connection &local, const EstadoCaixa &lido, double abertura, const QString &operador)
{
    // The opening amount as money (kept as typed, of either sign), the
    // operator whole in its column.
    QString recusado;
    if (!quantia::ConfereTipo(quantia::Tipo::Dinheiro, kCampoAbertura, abertura, &recusado, true)
        || !db::TextoCabe(local, kCampoOperadorCaixa, operador, QStringLiteral("CONTDATA"), QStringLiteral("OPERADOR"),
                          &recusado))
        return recusa(ResultadoSessao::Erro, recusado);
    if (lido.caixa != 0)
        return recusa(ResultadoSessao::JaAberto);
    if (!lido.lido)
        return lido.erro.isEmpty() ? recusa(ResultadoSessao::SemRegistro) : recusa(ResultadoSessao::Erro, lido.erro);
    const QDate hoje = regional::Clock::today();
    return executaNoLocal(local, [&](const EstadoCaixa &agora) {
        if (agora.caixa != 0)
            return recusada(ResultadoSessao::JaAberto);
        if (!agora.lido)
            return recusada(ResultadoSessao::SemRegistro);
        Escrita e;
        e.caixa = agora.numedador + 1;
        e.comandos = {{QStringLiteral("update ContCaixa set Numedador = ?, Caixa = ?"), {e.caixa, e.caixa}},
                      {QStringLiteral("insert into ContData (id,caixa,data,abertura,operador) values "
                                      "(Gen_ID(CONTDATA,1),?,?,?,?)"),
                       {e.caixa, hoje, NumeroSQL(abertura), db::Texto(operador)}}};
        return e;
    });
}

RespostaSessao FechaCaixa(db::Connection &local, const EstadoCaixa &lido, const QString &mensagem1,
                          const QString &mensagem2)
{
    if (lido.caixa == 0)
        return recusa(ResultadoSessao::JaFechado);
    // The closing lines whole in their columns, never cut.
    QString recusado;
    if (!db::TextoCabe(local, kCampoMensagemFechamento, mensagem1, QStringLiteral("CONTDATA"), QStringLiteral("MENSAGEM1"),
                       &recusado)
        || !db::TextoCabe(local, kCampoMensagemFechamento, mensagem2, QStringLiteral("CONTDATA"),
                          QStringLiteral("MENSAGEM2"), &recusado))
        return recusa(ResultadoSessao::Erro, recusado);
    return executaNoLocal(local, [&](const EstadoCaixa &agora) {
        // The session the screen showed is the one closed; closed already,
        // or another one open by now, it is not there to close.
        if (agora.caixa != lido.caixa)
            return recusada(agora.lido ? ResultadoSessao::JaFechado : ResultadoSessao::SemRegistro);
        Escrita e;
        e.comandos = {{QStringLiteral("update CONTDATA set mensagem1 = ?, mensagem2 = ? where caixa = ?"),
                       {db::Texto(mensagem1), db::Texto(mensagem2), NumeroCaixa7(agora.caixa)}},
                      {QStringLiteral("update CONTCAIXA set CAIXA = 0"), {}}};
        e.contcaixa = 1;
        return e;
    });
}

RespostaSessao ReabreCaixa(db::Connection &local, const EstadoCaixa &lido, const QString &numero)
{
    // Session numbers count from 1; "0" (or blank) leaves the terminal
    // closed. Letters, signs or a number past a session's are refused, never
    // read as 0.
    int n = 0;
    QString recusado;
    if (!quantia::LeCodigo(kCampoReabreCaixa, numero, &n, &recusado))
        return recusa(ResultadoSessao::Erro, recusado);
    const QString texto = QString::number(n);
    if (lido.caixa != 0)
        return recusa(ResultadoSessao::JaAberto);
    return executaNoLocal(local, [&](const EstadoCaixa &agora) {
        if (agora.caixa != 0)
            return recusada(ResultadoSessao::JaAberto);
        Escrita e;
        e.comandos = {{QStringLiteral("update ContCaixa set Caixa = ?"), {texto}}};
        e.caixa = n;
        return e;
    });
}

QString MensagemSessao(ResultadoSessao resultado)
{
    switch (resultado) {
    case ResultadoSessao::JaAberto:
        return MsgCaixa::JaAberto;
    case ResultadoSessao::JaFechado:
        return MsgCaixa::JaFechado;
    case ResultadoSessao::SemRegistro:
        return MsgCaixa::SemRegistro;
    case ResultadoSessao::Feito:
    case ResultadoSessao::Erro:
        break;
    }
    return QString();
}

QString MsgCaixaSemMovimento(int caixa, int terminal)
{
    return QStringLiteral("O caixa %1 do terminal %2 não tem movimento:\n"
                          "nenhuma venda, despesa, sangria ou recebimento, e não foi aberto neste terminal.")
        .arg(caixa)
        .arg(terminal);
}

QString CaixaDevolvido(const QString &legenda)
{
    const QString cinco = legenda.left(5);
    bool ok = false;
    regional::toInt(cinco, &ok);
    return ok ? cinco : QStringLiteral("0");
}
