/*
 * Keeps the registry of payment types: it judges the typed code, stores, changes and deletes rows
 * of FormaPaga, and serves a short search list for picking one. The registry class holds the whole
 * table open in m_lista; field lookups and the choice between update and insert are made against
 * that list, which is why it is read again after a write. ProximoCodigo leaves its number in
 * m_proposto, and Confirma uses it to tell a proposed code from one typed by hand when another
 * terminal has taken it. The picker has a query of its own and shares no state with the registry.
 */
#include "finance/cadastros/FormasPagamento.h"

#include "core/nucleo/OrdemNomes.h"
#include "finance/cadastros/NovosCodigos.h"
#include "platform/db/Connection.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/db/TextoColuna.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"

namespace {

// The ID as second key gives rows that share a code a fixed order.
const QString kLista = QStringLiteral("select * from FormaPaga order by CD, ID");

// A null code becomes an empty text, not "00"; code 3 becomes "03".
QString doisDigitos(db::Field &cd)
{
    return cd.IsNull() ? QString() : regional::formatFloat(u"00", cd.AsInteger());
}

// Judges the form only, whatever the length: one optional sign, then at least one digit from 0 to
// 9. "-12" passes; "+", "1a" and an empty text do not.
bool soDigitos(const QString &texto)
{
    QString t = texto;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    if (t.isEmpty())
        return false;
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

// The last note reuses kMsgCodigoDoisDigitos, so the note and the refusal keep the same wording.
const QStringList &NotasFormasPagamento()
{
    static const QStringList notas = {
        QStringLiteral("Considerações:"),
        QStringLiteral("- Nunca mude o codigo 01 - Dinheiro, 02-Cheques Pre pois o sistema reservou esses codigos "
                       "para essas forma de pagamentos"),
        QStringLiteral("- BX - Marcar S para os tipos como cartão e outras formas de pagamenos, assim o sistema lanca "
                       "um debito e um credito ao mesmo tempo na conta do cliente"),
        QStringLiteral("- BX - Marcar N para os casos como conta corrente, assim o valor fica em aberto na conta do "
                       "cliente"),
        QStringLiteral("- Cuidado ao excluir forma de pagamento, pois se ja houver pagamentos realizados com esse "
                       "codigo, isso poderá trazer erro nos relatorios"),
        QStringLiteral("- ") + kMsgCodigoDoisDigitos,
    };
    return notas;
}

// "7" is Valido, "0" is Nenhum, "100" and "-3" are ForaDaFaixa. The number is handed out even when
// it is out of range, and is 0 when the text could not be read, so callers must go by the returned
// case and not by the number.
CodigoForma AvaliaCodigoForma(const QString &texto, int *codigo)
{
    const QString t = texto.trimmed();
    bool ok = false;
    const int n = regional::toInt(t, &ok);
    if (codigo)
        *codigo = ok ? n : 0;
    if (!ok)
        // Digits beyond what 32 bits hold are still a number, and too long.
        return soDigitos(t) ? CodigoForma::ForaDaFaixa : CodigoForma::Nenhum;
    if (n == 0)
        return CodigoForma::Nenhum;
    return n >= 1 && n <= 99 ? CodigoForma::Valido : CodigoForma::ForaDaFaixa;
}

QString BaixaParaGravar(const QString &bx)
{
    return bx.trimmed().toUpper() == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("S");
}

QString DavParaGravar(const QString &dav)
{
    return dav.trimmed().toUpper() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
}

QString NomeFormaParaGravar(const QString &nome)
{
    return nome.trimmed();
}

CadastroFormasPagamento::CadastroFormasPagamento(db::Connection &c) : m_c(c), m_lista(&c)
{
}

// Reopening loses the current row, so a caller that needs a position must locate it again
// afterwards. The Active() tests in the other methods cover a list that did not open.
bool CadastroFormasPagamento::Recarrega(QString *erro)
{
    m_lista.Close();
    m_lista.SQL().Clear();
    m_lista.SQL().Add(kLista);
    if (m_lista.Open())
        return true;
    if (erro)
        *erro = m_lista.LastError();
    return false;
}

CadastroFormasPagamento::Campos CadastroFormasPagamento::CamposAtuais()
{
    if (!m_lista.Active() || m_lista.IsEmpty())
        return {};
    return {
        doisDigitos(m_lista.FieldByName(QStringLiteral("CD"))), m_lista.FieldByName(QStringLiteral("NOME")).AsString(),
        m_lista.FieldByName(QStringLiteral("BX")).AsString(), m_lista.FieldByName(QStringLiteral("DAV")).AsString()};
}

CadastroFormasPagamento::Campos CadastroFormasPagamento::SaiDoCodigo(const QString &codigo)
{
    bool ok = false;
    const int n = regional::toInt(codigo.trimmed(), &ok);
    if (!ok)
        return {codigo, {}, {}, {}};
    const QString texto = regional::formatFloat(u"00", n);
    // Locate moves the list to the type found, and CamposAtuais below reads from that position, so
    // the two must stay in this order.
    if (!m_lista.Active() || !m_lista.Locate(QStringLiteral("CD"), n))
        return {texto, {}, {}, {}};
    Campos c = CamposAtuais();
    c.codigo = texto;
    return c;
}

bool CadastroFormasPagamento::ProximoCodigo(QString *codigo, QString *erro)
{
    qint64 maior = 0;
    if (!MaiorCodigo(m_c, QStringLiteral("FORMAPAGA"), QStringLiteral("CD"), &maior, erro))
        return false;
    *codigo = QString::number(maior + 1);
    // With 12 as the highest code, the text is "13" and m_proposto is 13. The cap at the largest
    // int keeps the narrowing from wrapping. No row is stored here: the number remains a proposal
    // until Confirma.
    m_proposto = int(qMin<qint64>(maior + 1, 2147483647));
    return true;
}

// Works in a fixed order: judge the code, normalise the other fields, check the name against its
// column, then update or insert, and finally reload. The fields are normalised in campos before
// the write, so they can come back changed even when the result is a refusal or a failure.
CadastroFormasPagamento::Resultado CadastroFormasPagamento::Confirma(Campos *campos, QString *erro)
{
    int cd = 0;
    const CodigoForma avaliado = AvaliaCodigoForma(campos->codigo, &cd);
    // Letters or a sign are no code: refused naming the field, never "0".
    int lido = 0;
    // LeCodigo sorts the Nenhum cases: a text it refuses ends here with the reason in erro, and
    // one it accepts goes on to the switch, which writes "0" back and reloads the list.
    if (avaliado == CodigoForma::Nenhum && !quantia::LeCodigo(kCampoCodigoForma, campos->codigo, &lido, erro))
        return Resultado::Recusado;
    switch (avaliado) {
    case CodigoForma::Nenhum:
        campos->codigo = QStringLiteral("0");
        return Recarrega(erro) ? Resultado::Nada : Resultado::Falhou;
    case CodigoForma::ForaDaFaixa:
        return Resultado::ForaDaFaixa;
    case CodigoForma::Valido:
        break;
    }
    campos->bx = BaixaParaGravar(campos->bx);
    campos->dav = DavParaGravar(campos->dav);
    campos->nome = NomeFormaParaGravar(campos->nome);
    if (!db::TextoCabe(m_c, kCampoNomeForma, campos->nome, QStringLiteral("FORMAPAGA"), QStringLiteral("NOME"), erro))
        return Resultado::Recusado;
    const QString cdTexto = QString::number(cd);

    Resultado r = Resultado::Falhou;
    // The list as last read decides between update and insert, not the table. A type stored
    // elsewhere since then is missing from it and takes the insert path, where the code is checked
    // again in the transaction.
    const QVariant id = m_lista.Active() ? m_lista.Lookup(QStringLiteral("CD"), cd, QStringLiteral("ID")) : QVariant();
    if (id.isValid() && !id.isNull()) {
        int linhas = 0;
        // The update goes by ID, so only the row found in the list changes, even if others carry
        // the same code.
        if (!m_c.Execute(QStringLiteral("update FormaPaga set cd = ?,\nnOME = ?,bx = ?,DAV = ? where id = ?"),
                         {cdTexto, campos->nome, campos->bx, campos->dav, id}, &linhas)) {
            if (erro)
                *erro = m_c.LastError();
            return Resultado::Falhou;
        }
        if (linhas == 0) {
            // Gone meanwhile: the list shows what there is now.
            if (erro)
                *erro = QStringLiteral("A forma de pagamento %1 foi excluída em outro terminal.").arg(cdTexto);
            Recarrega(nullptr);
            return Resultado::Falhou;
        }
        r = Resultado::Alterado;
    } else {
        // Not in the list: a new type. Stored only under a code no row holds
        // at the moment of the insert.
        Resultado motivo = Resultado::Falhou;
        const bool feito = db::EmTransacao(
            m_c,
            [&](QString *e) {
                // Both motivo and cd live outside the lambda. Setting them afresh here makes a
                // repeated run start from the typed code, not from a number chosen by an earlier
                // run.
                motivo = Resultado::Falhou;
                cd = regional::toInt(cdTexto);
                bool emUso = false;
                // The reservation comes before the check and shares its transaction with the
                // insert; checking first would leave an answer older than the reservation.
                if (!ReservaNovoCodigo(m_c, e)
                    || !CodigoEmUso(m_c, QStringLiteral("FORMAPAGA"), QStringLiteral("CD"), cd, &emUso, e))
                    return false;
                if (emUso) {
                    // Say 13 is now taken. Typed by hand, it is refused as JaCadastrado; proposed
                    // by ProximoCodigo, it gives way to the highest code plus one, so 14 is
                    // stored. If the highest is already 99, the next would be 100 and the result
                    // is ForaDaFaixa.
                    if (cd != m_proposto) {
                        motivo = Resultado::JaCadastrado;
                        *e = MensagemCodigoJaCadastrado(cd);
                        return false;
                    }
                    // "Novo"'s number went to another terminal: the next one.
                    qint64 maior = 0;
                    if (!MaiorCodigo(m_c, QStringLiteral("FORMAPAGA"), QStringLiteral("CD"), &maior, e))
                        return false;
                    if (maior + 1 > 99) {
                        motivo = Resultado::ForaDaFaixa;
                        *e = kMsgCodigoDoisDigitos;
                        return false;
                    }
                    cd = int(maior + 1);
                }
                if (!m_c.Execute(QStringLiteral("insert into FormaPaga (id,CD,Nome,DAV,BX) Values "
                                                "(GEN_ID(FORMAPAGA,1),?,?,?,?)"),
                                 {cd, campos->nome, campos->dav, campos->bx})) {
                    *e = m_c.LastError();
                    return false;
                }
                return true;
            },
            erro);
        if (!feito) {
            if (motivo == Resultado::JaCadastrado) {
                // The list shows the other terminal's type; a second
                // "Confirme" changes it knowingly.
                Recarrega(nullptr);
                m_lista.Locate(QStringLiteral("CD"), cd);
            }
            return motivo;
        }
        r = Resultado::Inserido;
    }
    // The proposal is used up. If it were kept, the same code typed by hand later would pass for a
    // proposal and could be moved to another number. The failure returns above leave it set, so a
    // second try still counts as proposed.
    m_proposto = 0;
    // The stored code can differ from the typed one when a proposal had to move on, so it is cd
    // that goes back to the field.
    campos->codigo = regional::formatFloat(u"00", cd);
    if (!Recarrega(erro))
        return Resultado::Falhou;
    m_lista.Locate(QStringLiteral("CD"), cd);
    return r;
}

bool CadastroFormasPagamento::EmUso(const QString &codigo, bool *emUso, QString *erro)
{
    *emUso = false;
    bool ok = false;
    const int cd = regional::toInt(codigo.trimmed(), &ok);
    // A text that is no number names no type, so it counts as not in use, and this is no error.
    if (!ok)
        return true;
    // The separator belongs to the prefix: code 3 looks for "03." and "03-", so a title starting
    // with "030" does not match.
    const QString prefixo = regional::formatFloat(u"00", cd);
    db::Query q(&m_c);
    q.SQL().Add(QStringLiteral("select first 1 ID from RECARQ where DUPLICATA starting with ? "
                               "or DUPLICATA starting with ?"));
    q.SQL().Valores({prefixo + QLatin1Char('.'), prefixo + QLatin1Char('-')});
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return false;
    }
    if (!q.IsEmpty()) {
        *emUso = true;
        return true;
    }
    // Account payments are asked only when no title matched; they carry the code in a column of
    // its own, compared as a number.
    return CodigoEmUso(m_c, QStringLiteral("RECARQ"), QStringLiteral("FPAGTO"), cd, emUso, erro);
}

// EmUso is not consulted here, so a caller that wants to ask before deleting a type in use must do
// so first. An empty code deletes nothing but still reloads the list.
bool CadastroFormasPagamento::Exclui(const QString &codigo, QString *erro)
{
    int cd = 0;
    bool vazio = false;
    if (!quantia::LeCodigo(kCampoCodigoForma, codigo, &cd, erro, quantia::kMaiorCodigo, &vazio))
        return false;
    if (!vazio && !m_c.Execute(QStringLiteral("delete from FormaPaga where cd = ?"), {cd})) {
        if (erro)
            *erro = m_c.LastError();
        return false;
    }
    if (!Recarrega(erro))
        return false;
    m_lista.First();
    return true;
}

// --- The picker ------------------------------------------------------------------

BuscaFormaPagamento::BuscaFormaPagamento(db::Connection &c) : m_lista(&c)
{
}

// Both searches pass through here. The values are handed over on each call, even an empty list,
// because the same query object serves statements with and without parameters.
bool BuscaFormaPagamento::abre(const QString &sql, const QVariantList &valores, QString *erro)
{
    m_lista.Close();
    m_lista.SQL().Clear();
    m_lista.SQL().Add(sql);
    m_lista.SQL().Valores(valores);
    if (m_lista.Open())
        return true;
    if (erro)
        *erro = m_lista.LastError();
    return false;
}

bool BuscaFormaPagamento::Abre(QString *erro)
{
    return abre(QStringLiteral("select first 30 * from formapaga order by cd"), {}, erro);
}

bool BuscaFormaPagamento::Procura(const QString &texto, QString *erro)
{
    // FORMAPAGA.NOME holds 20 characters.
    const TextoBuscado busca = ContemTexto(QStringLiteral("NOME"), 20, texto.toUpper());
    // The condition and its values must come from the same ContemTexto call, since the values fill
    // the placeholders of that condition.
    return abre(QStringLiteral("SELECT first 30 * FROM formapaga WHERE ") + busca.condicao + QStringLiteral(" order by nome "),
                busca.valores, erro);
}

QString BuscaFormaPagamento::CodigoAtual()
{
    if (!m_lista.Active() || m_lista.IsEmpty())
        return QString();
    // This is the field's own text, without the two-digit format that the registry's CamposAtuais
    // applies.
    return m_lista.FieldByName(QStringLiteral("CD")).AsString();
}
