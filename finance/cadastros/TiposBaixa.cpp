/*
 * Keeps the settlement types as a list in memory and writes changes to TIPBAIXA. Confirma renames
 * when the list holds the code and otherwise inserts inside a transaction, where the number
 * remembered by ProximoCodigo in m_proposto decides whether a taken code may be replaced by the
 * next one. After a successful write the list is read again, so what CamposAtuais returns comes
 * from the table.
 */
#include "finance/cadastros/TiposBaixa.h"

#include "finance/cadastros/NovosCodigos.h"
#include "platform/db/Connection.h"
#include "platform/db/TextoColuna.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"

CadastroTiposBaixa::CadastroTiposBaixa(db::Connection &c) : m_c(c), m_lista(&c)
{
}

bool CadastroTiposBaixa::Recarrega(QString *erro)
{
    m_lista.Close();
    m_lista.SQL().Clear();
    // ID breaks ties, so rows with an equal CODIGO keep a steady order between reloads.
    m_lista.SQL().Add(QStringLiteral("select ID, CODIGO, NOME from TIPBAIXA order by CODIGO, ID"));
    if (m_lista.Open())
        return true;
    if (erro)
        *erro = m_lista.LastError();
    return false;
}

CadastroTiposBaixa::Campos CadastroTiposBaixa::CamposAtuais()
{
    if (!m_lista.Active() || m_lista.IsEmpty())
        return {};
    return {m_lista.FieldByName(QStringLiteral("CODIGO")).AsString(),
            m_lista.FieldByName(QStringLiteral("NOME")).AsString()};
}

CadastroTiposBaixa::Campos CadastroTiposBaixa::SaiDoCodigo(const QString &codigo)
{
    bool ok = false;
    // A text that is no number goes back as typed; a number is rewritten from its value, which
    // drops spaces around it.
    const int n = regional::toInt(codigo.trimmed(), &ok);
    if (!ok)
        return {codigo, {}};
    if (!m_lista.Active() || !m_lista.Locate(QStringLiteral("CODIGO"), n))
        return {QString::number(n), {}};
    // Locate has moved the list's current row to the type found, so this reads that type.
    return CamposAtuais();
}

bool CadastroTiposBaixa::ProximoCodigo(QString *codigo, QString *erro)
{
    qint64 maior = 0;
    if (!MaiorCodigo(m_c, QStringLiteral("TIPBAIXA"), QStringLiteral("CODIGO"), &maior, erro))
        return false;
    *codigo = QString::number(maior + 1);
    // With 41 as the highest code, the text is "42" and 42 is remembered. The sum is done in 64
    // bits, so it can't overflow, and the remembered number is held to the int range.
    m_proposto = int(qMin<qint64>(maior + 1, 2147483647));
    return true;
}

// Checks the code, then the name, then writes. campos changes only after the write has succeeded,
// so a refused or failed one leaves the caller's texts as typed.
CadastroTiposBaixa::Resultado CadastroTiposBaixa::Confirma(Campos *campos, QString *erro)
{
    bool ok = false;
    int codigo = regional::toInt(campos->codigo.trimmed(), &ok);
    if (!ok || codigo < 1) {
        if (erro)
            *erro = kMsgCodigoTipoInvalido;
        return Resultado::CodigoInvalido;
    }
    // The name whole in its column, never cut.
    const QString nome = campos->nome.trimmed();
    // A name too long shares the result of a bad code; erro tells the two apart.
    if (!db::TextoCabe(m_c, QStringLiteral("Nome"), nome, QStringLiteral("TIPBAIXA"), QStringLiteral("NOME"), erro))
        return Resultado::CodigoInvalido;
    Resultado r;
    // The list in memory decides, not the table. A code stored by another terminal since the last
    // reload therefore takes the insert path and is caught by CodigoEmUso there.
    if (m_lista.Active() && m_lista.Lookup(QStringLiteral("CODIGO"), codigo, QStringLiteral("ID")).isValid()) {
        if (!m_c.Execute(QStringLiteral("update TIPBAIXA set NOME = ? where CODIGO = ?"), {nome, codigo})) {
            if (erro)
                *erro = m_c.LastError();
            return Resultado::Falhou;
        }
        r = Resultado::Alterado;
    } else {
        const int digitado = codigo;
        bool jaCadastrado = false;
        const bool feito = db::EmTransacao(
            m_c,
            [&](QString *e) {
                // These steps can run more than once, after an update conflict, so each run starts
                // again from the typed code and a cleared flag.
                jaCadastrado = false;
                codigo = digitado;
                bool emUso = false;
                // The reservation comes first: a check made before it could miss a code that
                // another terminal is about to commit.
                if (!ReservaNovoCodigo(m_c, e)
                    || !CodigoEmUso(m_c, QStringLiteral("TIPBAIXA"), QStringLiteral("CODIGO"), codigo, &emUso, e))
                    return false;
                if (emUso) {
                    // Say 8 was proposed and is now taken: with 8 the highest, 9 is stored
                    // instead. A code typed by hand, say 5, is refused rather than swapped for one
                    // the person didn't choose. With no proposal m_proposto is 0, which no valid
                    // code equals.
                    if (codigo != m_proposto) {
                        jaCadastrado = true;
                        *e = MensagemCodigoJaCadastrado(codigo);
                        return false;
                    }
                    qint64 maior = 0;
                    if (!MaiorCodigo(m_c, QStringLiteral("TIPBAIXA"), QStringLiteral("CODIGO"), &maior, e))
                        return false;
                    codigo = int(qMin<qint64>(maior + 1, 2147483647));
                }
                // The ID is drawn here, once per type stored, from the sale counter.
                if (!m_c.Execute(
                        QStringLiteral("insert into TIPBAIXA (ID, CODIGO, NOME) values (GEN_ID(TIPBAIXA,1), ?, ?)"),
                        {codigo, nome})) {
                    *e = m_c.LastError();
                    return false;
                }
                return true;
            },
            erro);
        if (!feito) {
            if (jaCadastrado) {
                // No erro is passed, so a failed reload can't overwrite the message already there.
                // The list then moves to the other terminal's row, if found.
                Recarrega(nullptr);
                m_lista.Locate(QStringLiteral("CODIGO"), codigo);
                return Resultado::JaCadastrado;
            }
            return Resultado::Falhou;
        }
        // The proposal is used up; a later clash on the same number counts as typed by hand.
        m_proposto = 0;
        r = Resultado::Inserido;
    }
    campos->codigo = QString::number(codigo);
    campos->nome = nome;
    if (!Recarrega(erro))
        return Resultado::Falhou;
    m_lista.Locate(QStringLiteral("CODIGO"), codigo);
    return r;
}

bool CadastroTiposBaixa::Exclui(QString *erro)
{
    if (!m_lista.Active() || m_lista.IsEmpty())
        return Recarrega(erro);
    // Nulls are passed on as nulls, not as 0 or an empty text: "is not distinct from" matches null
    // with null, where "=" would match no row.
    db::Field &codigo = m_lista.FieldByName(QStringLiteral("CODIGO"));
    db::Field &nome = m_lista.FieldByName(QStringLiteral("NOME"));
    // IDs repeat once the sale counter is set back: the row is the one with
    // this ID and these values, and one row only.
    if (!m_c.Execute(QStringLiteral("delete from TIPBAIXA where ID = ? and CODIGO is not distinct from ? "
                                    "and NOME is not distinct from ? rows 1"),
                     {m_lista.FieldByName(QStringLiteral("ID")).AsInteger(),
                      codigo.IsNull() ? QVariant() : QVariant(codigo.AsInteger()),
                      nome.IsNull() ? QVariant() : QVariant(nome.AsString())})) {
        if (erro)
            *erro = m_c.LastError();
        return false;
    }
    return Recarrega(erro);
}
