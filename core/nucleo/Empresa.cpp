/*
 * Reads the shop's single row into a DadosEmpresa and writes back two parts of it: the on/off
 * figure SCL1 and the price tables' titles packed in CHAVE. ChaveDosTitulos packs three titles
 * into slots and TitulosTabelas cuts them out again by position, so the two must keep the same
 * slot width. The functions that use the database return false when it fails, with its text in
 * *erro if the caller gave one.
 */
#include "core/nucleo/Empresa.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/TextoColuna.h"
#include "platform/db/Query.h"

bool LeEmpresa(db::Connection &c, DadosEmpresa *e, QString *erro)
{
    *e = DadosEmpresa();
    db::Query q(&c);
    q.SQL().Add(QStringLiteral("select first 1 * from empresa"));
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return false;
    }
    if (q.IsEmpty())
        return true;
    const auto texto = [&](const char *coluna) { return q.FieldByName(QString::fromLatin1(coluna)).AsString(); };
    e->lida = true;
    e->nome = texto("EMPRESA");
    e->endereco = texto("ENDERECO");
    e->cidade = texto("CIDADE");
    e->estado = texto("ESTADO");
    e->cnpj = texto("CNPJ");
    e->inscricao = texto("IESTADUAL");
    e->telefone = texto("TELEFONE");
    e->chave = texto("CHAVE");
    e->pontos = q.FieldByName(QStringLiteral("PONTOS")).AsFloat();
    e->sangria = q.FieldByName(QStringLiteral("SANGRIA")).AsFloat();
    e->usarBalanca = q.FieldByName(QStringLiteral("USARBALANCA")).Value();
    e->configBalanca = q.FieldByName(QStringLiteral("CONFIGBALANCA")).Value();
    e->scl1 = q.FieldByName(QStringLiteral("SCL1")).AsInteger();
    return true;
}

QString CampoTituloTabela(int i)
{
    return QStringLiteral("Titulo da %1 Tabela").arg(i + 1);
}

bool GravaTecladoEmpresa(db::Connection &c, bool ligado, QString *erro)
{
    if (c.ExecuteDirect(ligado ? QStringLiteral("update empresa set scl1 = '1' ") : QStringLiteral("update empresa set scl1 = '0' ")))
        return true;
    if (erro)
        *erro = c.LastError();
    return false;
}

QStringList TitulosTabelas(const QString &chave)
{
    // mid past the end gives what is there: a CHAVE of 20 characters yields titles of 13, 7 and 0.
    return {chave.mid(0, 13), chave.mid(13, 13), chave.mid(26, 13)};
}

QString TituloTabelaOuPadrao(const QString &chave, int i)
{
    static const QString padroes[] = {QStringLiteral("Varejo"), QStringLiteral("Atacado"), QStringLiteral("Promocao")};
    if (i < 0 || i > 2)
        return QString();
    const QString titulo = TitulosTabelas(chave).at(i);
    // Only the test trims; a title found is returned with its slot's padding.
    return titulo.trimmed().isEmpty() ? padroes[i] : titulo;
}

QString ChaveDosTitulos(const QStringList &titulos)
{
    QString chave;
    // value(i) gives an empty title where the list is short, so the result still has its three
    // slots.
    for (int i = 0; i < 3; ++i)
        chave += AjustaTexto(titulos.value(i), 13);
    return chave;
}

bool GravaTitulosTabelas(db::Connection &c, const QStringList &titulos, QString *erro)
{
    // Each title whole in its 13-character slot, in the shop's set: one
    // cut would show another name at the counter.
    db::ColunaTexto slot;
    slot.existe = true;
    slot.tamanho = kTamanhoTituloTabela;
    slot.win1252 = true;
    // All three are checked before the update, so a bad third title leaves the first two unstored
    // as well.
    for (int i = 0; i < 3; ++i)
        if (!db::TextoCabe(slot, CampoTituloTabela(i), titulos.value(i), erro))
            return false;
    if (c.Execute(QStringLiteral("update EMPRESA set chave = ?"), {ChaveDosTitulos(titulos)}))
        return true;
    if (erro)
        *erro = c.LastError();
    return false;
}
