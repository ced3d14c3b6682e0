#include "sale/modelo/SessaoCaixa.h"

#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/regional/Regional.h"

EstadoCaixa LeEstadoCaixa()
{
    EstadoCaixa e;
    if (!Logon)
        return e;
    if (!ExecutaSQL(QStringLiteral("contCaixa"), QStringLiteral("select * from Contcaixa"), QStringLiteral("open"))) {
        e.erro = Logon->ContCaixa.LastError();
        return e;
    }
    db::Query &q = Logon->ContCaixa;
    if (q.IsEmpty())
        return e;
    e.lido = true;
    e.caixa = q.FieldByName(QStringLiteral("CAIXA")).AsInteger();
    e.numedador = q.FieldByName(QStringLiteral("NUMEDADOR")).AsInteger();
    return e;
}

int AtualizaCaixaAtual()
{
    CaixaAtual = LeEstadoCaixa().caixa;
    return CaixaAtual;
}

QString NumeroCaixa7(int caixa)
{
    return regional::formatFloat(u"0000000", caixa);
}

namespace {

// Runs the statements in one transaction of the local database. Statement
// number contcaixa writes the CONTCAIXA row; when it touches none the row is
// missing and nothing is kept.
RespostaSessao executaNoLocal(const QStringList &comandos, int contcaixa, int caixa)
{
    RespostaSessao r;
    db::Connection &local = Logon->ConLocal;
    if (!local.StartTransaction()) {
        r.erro = local.LastError();
        return r;
    }
    for (int i = 0; i < comandos.size(); ++i) {
        int linhas = 0;
        if (!local.ExecuteDirect(comandos.at(i), &linhas)) {
            r.erro = local.LastError();
            local.Rollback();
            return r;
        }
        if (i == contcaixa && linhas == 0) {
            local.Rollback();
            r.resultado = ResultadoSessao::SemRegistro;
            return r;
        }
    }
    if (!local.Commit()) {
        r.erro = local.LastError();
        local.Rollback();
        return r;
    }
    r.resultado = ResultadoSessao::Feito;
    r.caixa = caixa;
    return r;
}

RespostaSessao recusa(ResultadoSessao motivo, const QString &erro = QString())
{
    RespostaSessao r;
    r.resultado = motivo;
    r.erro = erro;
    return r;
}

} // namespace

RespostaSessao AbreNovoCaixa(const EstadoCaixa &lido, double abertura, const QString &operador)
{
    if (lido.caixa != 0)
        return recusa(ResultadoSessao::JaAberto);
    if (!lido.lido)
        return lido.erro.isEmpty() ? recusa(ResultadoSessao::SemRegistro) : recusa(ResultadoSessao::Erro, lido.erro);
    const int n = lido.numedador + 1;
    const QString numero = QString::number(n);
    const QString hoje = regional::dateToStr(regional::Clock::today());
    return executaNoLocal(
        {QStringLiteral("update ContCaixa set Numedador = ") + QuotedStr(numero) + QStringLiteral(", Caixa =  ") +
             QuotedStr(numero),
         QStringLiteral("insert into ContData (id,caixa,data,abertura,operador) values (Gen_ID(CONTDATA,1),") +
             QuotedStr(numero) + u',' + DataSQL(hoje) + u',' + QuotedStr(NumeroSQL(abertura)) + u',' +
             QuotedStr(operador) + u')'},
        0, n);
}

RespostaSessao FechaCaixa(const EstadoCaixa &lido, const QString &mensagem1, const QString &mensagem2)
{
    if (lido.caixa == 0)
        return recusa(ResultadoSessao::JaFechado);
    return executaNoLocal({QStringLiteral("update CONTDATA set mensagem1 = ") + QuotedStr(mensagem1) +
                               QStringLiteral(",mensagem2 = ") + QuotedStr(mensagem2) +
                               QStringLiteral(" where caixa = ") + QuotedStr(NumeroCaixa7(lido.caixa)),
                           QStringLiteral("update CONTCAIXA set CAIXA = ") + QuotedStr(QStringLiteral("0"))},
                          1, 0);
}

RespostaSessao ReabreCaixa(const EstadoCaixa &lido, const QString &numero)
{
    bool ok = false;
    const int n = regional::toInt(numero, &ok);
    // Session numbers count from 1; anything else leaves the terminal closed.
    const QString texto = ok && n >= 0 ? numero : QStringLiteral("0");
    if (lido.caixa != 0)
        return recusa(ResultadoSessao::JaAberto);
    return executaNoLocal({QStringLiteral("update ContCaixa set  Caixa =  ") + QuotedStr(texto)}, 0,
                          ok && n >= 0 ? n : 0);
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

QString CaixaDevolvido(const QString &legenda)
{
    const QString cinco = legenda.left(5);
    bool ok = false;
    regional::toInt(cinco, &ok);
    return ok ? cinco : QStringLiteral("0");
}
