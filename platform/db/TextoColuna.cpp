#include "platform/db/TextoColuna.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/files/Cp1252.h"
#include "platform/regional/ValorDigitado.h"

#include <QHash>
#include <QMutex>

namespace db {

namespace {

// Firebird's codes: field types and character sets.
constexpr int kChar = 14;
constexpr int kVarchar = 37;
constexpr int kBlob = 261;
constexpr int kTextoBlob = 1;
constexpr int kWin1252 = 53;

using Colunas = QHash<QString, ColunaTexto>;

// The text columns read, per database (where the connection points) and table.
QMutex g_trava;
QHash<QString, Colunas> g_tabelas;

QString chave(const Connection &c, const QString &tabela)
{
    const Target t = Connection::resolve(c.database());
    return t.host + QLatin1Char('/') + QString::number(t.port) + QLatin1Char(':') + t.filePath + QLatin1Char('|')
           + tabela;
}

bool leTabela(Connection &c, const QString &tabela, Colunas *colunas, QString *erro)
{
    Query q(&c);
    if (!q.Abre(QStringLiteral("select trim(rf.RDB$FIELD_NAME) as NOME, f.RDB$FIELD_TYPE as TIPO, "
                               "f.RDB$FIELD_SUB_TYPE as SUBTIPO, f.RDB$CHARACTER_LENGTH as TAMANHO, "
                               "f.RDB$CHARACTER_SET_ID as CONJUNTO "
                               "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                               "where rf.RDB$RELATION_NAME = ?"),
                {tabela}, erro))
        return false;
    colunas->clear();
    for (q.First(); !q.Eof(); q.Next()) {
        const int tipo = q.FieldByName(QStringLiteral("TIPO")).AsInteger();
        const bool blob = tipo == kBlob;
        if (tipo != kChar && tipo != kVarchar && !(blob && q.FieldByName(QStringLiteral("SUBTIPO")).AsInteger() == kTextoBlob))
            continue;
        ColunaTexto col;
        col.existe = true;
        col.tamanho = blob ? 0 : q.FieldByName(QStringLiteral("TAMANHO")).AsInteger();
        col.win1252 = q.FieldByName(QStringLiteral("CONJUNTO")).AsInteger() == kWin1252;
        colunas->insert(q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(), col);
    }
    return true;
}

} // namespace

bool LeColunaTexto(Connection &c, const QString &tabela, const QString &coluna, ColunaTexto *col, QString *erro)
{
    const QString t = tabela.trimmed().toUpper();
    const QString n = coluna.trimmed().toUpper();
    const QString k = chave(c, t);
    *col = ColunaTexto();
    {
        QMutexLocker trava(&g_trava);
        const auto i = g_tabelas.constFind(k);
        if (i != g_tabelas.cend() && i->contains(n)) {
            *col = i->value(n);
            return true;
        }
    }
    Colunas lidas;
    if (!leTabela(c, t, &lidas, erro))
        return false;
    *col = lidas.value(n);
    QMutexLocker trava(&g_trava);
    g_tabelas.insert(k, lidas);
    return true;
}

bool TextoCabe(const ColunaTexto &coluna, const QString &campo, const QString &texto, QString *erro)
{
    if (!coluna.existe)
        return true;
    QString motivo;
    QString fora;
    if (coluna.win1252 && !files::cabeEmCp1252(texto, &fora))
        motivo = quantia::MsgCaractereRecusado(campo, fora);
    else if (coluna.tamanho > 0 && texto.size() > coluna.tamanho)
        motivo = quantia::MsgTextoLongo(campo, texto, coluna.tamanho);
    if (motivo.isEmpty())
        return true;
    if (erro)
        *erro = motivo;
    return false;
}

bool TextoCabe(Connection &c, const QString &campo, const QString &texto, const QString &tabela,
               const QString &coluna, QString *erro)
{
    ColunaTexto col;
    if (!LeColunaTexto(c, tabela, coluna, &col, erro))
        return false;
    return TextoCabe(col, campo, texto, erro);
}

} // namespace db
