/*
 * Keeps the product groups of the table tipos and turns them into the choice items that other
 * screens show. One query object holds the list on display; Recarrega fills it, and Confirma and
 * Exclui refill it after they write. ProximoCodigo leaves its proposal in m_proposto, and Confirma
 * reads it to tell a proposed code from one typed by hand. ItensGrupos writes items as code,
 * separator and name, and GrupoDaEscolha gets the code back out of such an item when the separator
 * is " - ".
 */
#include "products/grupos/Grupos.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/TextoColuna.h"
#include "platform/regional/CampoDigitado.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"

namespace {

const QString kOrdemCodigo = QStringLiteral("select * from tipos order by codigo");

} // namespace

// The connection is kept by reference and the list query points to it, so it must outlive this
// object.
CadastroGrupos::CadastroGrupos(db::Connection &c) : m_c(c), m_lista(&c)
{
}

bool CadastroGrupos::Recarrega(QString *erro)
{
    m_lista.Close();
    // The SQL text is emptied before the statement is added, since the same query object is opened
    // again on each reload.
    m_lista.SQL().Clear();
    m_lista.SQL().Add(kOrdemCodigo);
    if (m_lista.Open())
        return true;
    if (erro)
        *erro = m_lista.LastError();
    return false;
}

// Takes the first row in descending code order, so a highest code of 7 gives "8". On a failed
// query neither *codigo nor the remembered proposal changes.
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
    // The sum is made in 64 bits and capped at the largest int, so a highest code of 2147483647
    // does not wrap to a negative proposal.
    m_proposto = int(qMin<qint64>(maior + 1, 2147483647));
    return true;
}

namespace {

// The first row holding the code: its ID, 0 when none.
bool idDoCodigo(db::Connection &c, int codigo, int *id, QString *erro)
{
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("Select First 1 id from tipos where codigo = ?"), {codigo}, erro))
        return false;
    *id = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("ID")).AsInteger();
    return true;
}

// Returns false in every case, so a transaction step can copy the connection's message and give up
// in one statement. The pointer is written without a test and must not be null.
bool falhou(db::Connection &c, QString *erro)
{
    *erro = c.LastError();
    return false;
}

} // namespace

CadastroGrupos::Resultado CadastroGrupos::Confirma(QString *codigo, const QString &nome, QString *erro)
{
    // A group is a code from 1 up and a name its column holds whole.
    int numero = 0;
    if (!quantia::LeCodigo(kCampoCodigoGrupo, *codigo, &numero, erro))
        return Resultado::Recusado;
    if (numero == 0) {
        if (erro)
            *erro = quantia::MsgAcimaDeZero(kCampoCodigoGrupo);
        return Resultado::Recusado;
    }
    const QString gravado = NomeGrupoParaGravar(nome);
    if (!db::TextoCabe(m_c, kCampoNomeGrupo, gravado, QStringLiteral("TIPOS"), QStringLiteral("NOME"), erro))
        return Resultado::Recusado;
    // The typed number is kept apart because the transaction body may replace numero with a later
    // code. The body can run more than once, and each run must start from what was typed.
    const QString aparado = QString::number(numero);
    Resultado r = Resultado::Nada;
    {
        // The group the list shows under that code, if any.
        const QVariant idLista =
            m_lista.Active() ? m_lista.Lookup(QStringLiteral("CODIGO"), numero, QStringLiteral("ID")) : QVariant();
        Resultado motivo = Resultado::Falhou;
        QString falha;
        const bool feito = db::EmTransacao(
            m_c,
            [&](QString *e) {
                // Both values are set back here so that nothing decided in a run that was rolled
                // back reaches the next one.
                motivo = Resultado::Falhou;
                numero = regional::toInt(aparado);
                if (idLista.isValid() && !idLista.isNull()) {
                    int linhas = 0;
                    if (!m_c.Execute(QStringLiteral("update Tipos set codigo = ?,\nnOME = ? where id = ?"),
                                     {numero, gravado, idLista.toInt()}, &linhas))
                        return falhou(m_c, e);
                    // The row count tells a rename from a group that is gone. With no row updated,
                    // control falls through to the insert below, under the same code and name.
                    if (linhas > 0) {
                        motivo = Resultado::Renomeado;
                        return true;
                    }
                    // Deleted meanwhile: stored again as a new group.
                }
                // The lock comes before the look-up of the code. The other way round, two
                // terminals could both find code 8 free and both insert it.
                if (!m_c.ExecuteDirect(QStringLiteral("update GERAID set ID = ID")))
                    return falhou(m_c, e);
                int outro = 0;
                if (!idDoCodigo(m_c, numero, &outro, e))
                    return false;
                if (outro != 0) {
                    // With 8 proposed and 8 now stored by another terminal, the highest code is 8
                    // and this group gets 9. A typed 8 that was not the proposal stops here
                    // instead.
                    if (numero != m_proposto) {
                        motivo = Resultado::JaCadastrado;
                        *e = MensagemGrupoJaCadastrado(numero);
                        return false;
                    }
                    // "Novo"'s code went to another terminal: the next one.
                    db::Query q(&m_c);
                    if (!q.Abre(QStringLiteral("select max(codigo) as MAIOR from tipos"), {}, e))
                        return false;
                    const qint64 maior = q.FieldByName(QStringLiteral("MAIOR")).AsInteger();
                    // One more than this would not fit the int code, so the group is refused
                    // rather than given a wrapped number.
                    if (maior >= 2147483647) {
                        *e = MensagemGrupoJaCadastrado(numero);
                        return false;
                    }
                    numero = int(maior + 1);
                }
                if (!m_c.Execute(QStringLiteral("insert into Tipos (id,Codigo,Nome) Values (GEN_ID(TIPOS,1),?,\n?)"),
                                 {numero, gravado}))
                    return falhou(m_c, e);
                motivo = Resultado::Inserido;
                return true;
            },
            &falha);
        if (!feito) {
            if (erro)
                *erro = falha;
            // The message is already in *erro, so the reload passes null to keep its own error
            // from replacing it.
            if (motivo == Resultado::JaCadastrado) {
                // The list shows the other terminal's group; the fields keep
                // what was typed.
                if (Recarrega(nullptr))
                    m_lista.Locate(QStringLiteral("CODIGO"), numero);
                return motivo;
            }
            return Resultado::Falhou;
        }
        r = motivo;
        // The proposal is used up once something is stored; left in place, the same number typed
        // later would count as proposed.
        m_proposto = 0;
        *codigo = QString::number(numero);
    }
    if (!Recarrega(erro))
        return Resultado::Falhou;
    if (!m_lista.Locate(QStringLiteral("CODIGO"), codigo->trimmed().toInt()))
        m_lista.First();
    return r;
}

QString MensagemGrupoJaCadastrado(int codigo)
{
    return QStringLiteral("O codigo %1 acabou de ser cadastrado em outro terminal.\r\n"
                          "Confira a lista antes de gravar de novo.")
        .arg(codigo);
}

// Works from the code passed in, not from the list's current row. The row count is not asked for,
// so a code without a group still ends in a reload and true.
bool CadastroGrupos::Exclui(const QString &codigo, QString *erro)
{
    int numero = 0;
    if (!quantia::LeCodigo(kCampoCodigoGrupo, codigo, &numero, erro))
        return false;
    if (!m_c.Execute(QStringLiteral("delete from tipos where codigo = ?"), {numero})) {
        if (erro)
            *erro = m_c.LastError();
        return false;
    }
    return Recarrega(erro);
}

QString NomeGrupoParaGravar(const QString &nome)
{
    return nome.trimmed();
}

bool ItensEscolhaGrupo(db::Connection &c, QStringList *itens, QString *erro)
{
    return ItensGrupos(c, QStringLiteral("0000"), QStringLiteral(" - "), kGrupoTodos, itens, erro);
}

bool ItensGrupos(db::Connection &c, const QString &mascara, const QString &separador, const QString &todos,
                 QStringList *itens, QString *erro)
{
    // The first item goes in before the query opens, so a failed query still leaves the caller a
    // usable entry.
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
    // The first " - " ends the code, so a name with its own dash does no harm: "0012 - A - B"
    // gives 12. A bare "12" is read whole, and "abc" gives nothing.
    const int fim = item.indexOf(QStringLiteral(" - "));
    bool ok = false;
    const int codigo = regional::toInt(item.left(fim < 0 ? item.size() : fim).trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return codigo;
}
