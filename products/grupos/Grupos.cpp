#include "products/grupos/Grupos.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/regional/Regional.h"

namespace {

const QString kOrdemCodigo = QStringLiteral("select * from tipos order by codigo");

} // namespace

CadastroGrupos::CadastroGrupos(db::Connection &c) : m_c(c), m_lista(&c)
{
}

bool CadastroGrupos::Recarrega(QString *erro)
{
    m_lista.Close();
    m_lista.SQL().Clear();
    m_lista.SQL().Add(kOrdemCodigo);
    if (m_lista.Open())
        return true;
    if (erro)
        *erro = m_lista.LastError();
    return false;
}

bool CadastroGrupos::ProximoCodigo(QString *codigo, QString *erro)
{
    db::Query q(&m_c);
    q.SQL().Add(QStringLiteral("Select First 1 codigo from tipos order by codigo desc"));
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return false;
    }
    const qint64 maior = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    *codigo = QString::number(maior + 1);
    return true;
}

CadastroGrupos::Resultado CadastroGrupos::Confirma(QString *codigo, const QString &nome, QString *erro)
{
    bool ok = false;
    regional::toInt(*codigo, &ok);
    if (!ok)
        *codigo = QStringLiteral("0");
    const QString aparado = codigo->trimmed();
    Resultado r = Resultado::Nada;
    if (aparado != QLatin1String("0")) {
        db::Query achado(&m_c);
        achado.SQL().Add(QStringLiteral("Select First 1 * from tipos where codigo = ?"));
        achado.SQL().Valores({aparado});
        if (!achado.Open()) {
            if (erro)
                *erro = achado.LastError();
            return Resultado::Falhou;
        }
        const QString gravado = NomeGrupoParaGravar(nome);
        bool feito;
        if (achado.IsEmpty()) {
            feito = m_c.Execute(QStringLiteral("insert into Tipos (id,Codigo,Nome) Values (GEN_ID(TIPOS,1),?,\n?)"),
                                {aparado, gravado});
            r = Resultado::Inserido;
        } else {
            feito = m_c.Execute(QStringLiteral("update Tipos set codigo = ?,\nnOME = ? where id = ?"),
                                {aparado, gravado, achado.FieldByName(QStringLiteral("ID")).AsInteger()});
            r = Resultado::Renomeado;
        }
        if (!feito) {
            if (erro)
                *erro = m_c.LastError();
            return Resultado::Falhou;
        }
    }
    if (!Recarrega(erro))
        return Resultado::Falhou;
    if (!m_lista.Locate(QStringLiteral("CODIGO"), aparado.toInt()))
        m_lista.First();
    return r;
}

bool CadastroGrupos::Exclui(const QString &codigo, QString *erro)
{
    if (!m_c.Execute(QStringLiteral("delete from tipos where codigo = ?"), {codigo.trimmed()})) {
        if (erro)
            *erro = m_c.LastError();
        return false;
    }
    return Recarrega(erro);
}

QString NomeGrupoParaGravar(const QString &nome)
{
    return nome.left(20).trimmed();
}

bool ItensEscolhaGrupo(db::Connection &c, QStringList *itens, QString *erro)
{
    return ItensGrupos(c, QStringLiteral("0000"), QStringLiteral(" - "), kGrupoTodos, itens, erro);
}

bool ItensGrupos(db::Connection &c, const QString &mascara, const QString &separador, const QString &todos,
                 QStringList *itens, QString *erro)
{
    itens->clear();
    *itens << todos;
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select codigo, nome from tipos order by codigo, id"), {}, erro))
        return false;
    for (q.First(); !q.Eof(); q.Next())
        *itens << FormataValor(mascara, int(mascara.size()), q.FieldByName(QStringLiteral("CODIGO")).AsInteger())
                      + separador + q.FieldByName(QStringLiteral("NOME")).AsString();
    return true;
}

std::optional<int> GrupoDaEscolha(const QString &item)
{
    const int fim = item.indexOf(QStringLiteral(" - "));
    bool ok = false;
    const int codigo = regional::toInt(item.left(fim < 0 ? item.size() : fim).trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return codigo;
}
