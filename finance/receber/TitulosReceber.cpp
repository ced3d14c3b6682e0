#include "finance/receber/TitulosReceber.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QRegularExpression>

namespace {

void LeLinha(db::Query &q, TituloReceber *t)
{
    auto texto = [&](const char *n) { return q.FieldByName(QLatin1String(n)).AsString(); };
    auto inteiro = [&](const char *n) { return q.FieldByName(QLatin1String(n)).AsInteger(); };
    auto real = [&](const char *n) { return q.FieldByName(QLatin1String(n)).AsFloat(); };
    auto data = [&](const char *n) {
        const db::Field &f = q.FieldByName(QLatin1String(n));
        return f.IsNull() ? QDate() : f.AsDateTime().date();
    };
    *t = TituloReceber();
    t->id = inteiro("ID");
    t->duplicata = texto("DUPLICATA");
    t->codigo = inteiro("CODIGO");
    t->nome = texto("NOME");
    t->emissao = data("EMISSAO");
    t->vencimento = data("VENCIMENTO");
    t->baixa = data("BAIXA");
    t->valor = real("VALOR");
    t->juros = real("JUROS");
    t->valor1 = real("VALOR1");
    t->valor3 = real("VALOR3");
    t->tipo = inteiro("TIPO");
    t->banco = texto("BANCO");
    t->nfiscal = inteiro("NFISCAL");
    t->vendedor = inteiro("VENDEDOR");
    t->caixa = inteiro("CAIXA");
    t->caixaBaixa = inteiro("CAIXABAIXA");
    t->terminal = inteiro("TERMINAL");
    t->fpagto = inteiro("FPAGTO");
    t->hora = texto("HORA");
}

bool Le(db::Connection &c, const QString &sql, const QVariant &chave, TituloReceber *t, bool *achou,
        QString *erro)
{
    db::Query q(&c);
    *achou = false;
    if (!q.Abre(sql, {chave}, erro))
        return false;
    if (q.IsEmpty())
        return true;
    LeLinha(q, t);
    *achou = true;
    return true;
}

} // namespace

bool LeTituloReceber(db::Connection &c, const QString &numero, TituloReceber *titulo, bool *achou,
                     QString *erro)
{
    return Le(c, QStringLiteral("select first 1 * from RECARQ where DUPLICATA = ? order by ID"), numero, titulo,
              achou, erro);
}

bool LeTituloReceberPorId(db::Connection &c, int id, TituloReceber *titulo, bool *achou, QString *erro)
{
    return Le(c, QStringLiteral("select * from RECARQ where ID = ?"), id, titulo, achou, erro);
}

Quitacao QuitaTitulo(db::Connection &c, int id, const QDate &baixa, const QVariantMap &colunas, QString *erro)
{
    static const QRegularExpression nomeColuna(QStringLiteral("^[A-Z][A-Z0-9]*$"));
    QString sql = QStringLiteral("update RECARQ set BAIXA = ?");
    QVariantList valores{baixa};
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
        const QString nome = it.key().toUpper();
        if (!nomeColuna.match(nome).hasMatch() || nome == QLatin1String("ID")) {
            if (erro)
                *erro = QStringLiteral("Coluna inválida: %1").arg(it.key());
            return Quitacao::Falhou;
        }
        sql += QStringLiteral(", %1 = ?").arg(nome);
        valores << it.value();
    }
    sql += QStringLiteral(" where ID = ? and BAIXA is null");
    valores << id;
    int linhas = 0;
    if (!c.Execute(sql, valores, &linhas)) {
        if (erro)
            *erro = c.LastError();
        return Quitacao::Falhou;
    }
    if (linhas == 0) {
        if (erro)
            *erro = kMsgTituloJaBaixado;
        return Quitacao::JaBaixado;
    }
    return Quitacao::Feita;
}
