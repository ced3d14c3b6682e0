/*
 * Reads, edits and stores suppliers, and also serves the picker and the printed listing.
 * CadastroFornecedor keeps two queries in step: m_lista with all suppliers and m_atual with the
 * whole row of one, which also holds the unsaved edits. Moves end in mostra, which rereads the row
 * and puts the list on it, after salvaPendente has stored pending edits. Writes that assign a code
 * go through EmTransacao and take the lock in travaCodigos before looking at the codes in use.
 */
#include "products/fornecedores/Fornecedores.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/OrdemNomes.h"
#include "platform/db/Connection.h"
#include "platform/db/TextoColuna.h"
#include "platform/db/Transacao.h"

#include <limits>

namespace {

const QString kLista = QStringLiteral("select id, codigo, nome, fone, contato from fornecedor order by id");
const QString kUm = QStringLiteral("select * from fornecedor where id = ?");

// Makes the writers of supplier codes take turns: the one GERAID row updated
// in place holds back another terminal's code write until this transaction
// ends, and then turns that one's wait into an update conflict, so it runs
// again and sees what this one stored. Readers of the table (every
// generator value is drawn through it) are never held.
bool travaCodigos(db::Connection &c, QString *erro)
{
    if (c.ExecuteDirect(QStringLiteral("update geraid set id = id")))
        return true;
    *erro = c.LastError();
    return false;
}

// Whether another supplier than `id` holds the code.
bool codigoEmUso(db::Connection &c, const QVariant &codigo, int id, bool *emUso, QString *erro)
{
    db::Query q(&c);
    // The supplier's own row is left out, so its own code never counts as taken.
    if (!q.Abre(QStringLiteral("select first 1 id from fornecedor where codigo = ? and id <> ?"), {codigo, id}, erro))
        return false;
    *emUso = !q.IsEmpty();
    return true;
}

// The supplier the code names (of the rows sharing it, the lowest ID): its
// ID, 0 when none; false with the database's text when the read failed.
bool idDoFornecedor(db::Connection &c, int codigo, int *id, QString *erro)
{
    QString e;
    const std::optional<FornecedorLido> f = FornecedorPorCodigo(c, QString::number(codigo), &e);
    // An empty result alone means no such supplier; a failed read shows only in the error text, so
    // that is tested first.
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return false;
    }
    *id = f ? f->id : 0;
    return true;
}

// Null matches only null, so a missing code differs from 0. The rest is compared as whole numbers,
// whatever integer type each side holds.
bool mesmoCodigo(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toLongLong() == b.toLongLong();
}

} // namespace

std::optional<int> CodigoFornecedor(const QString &texto)
{
    const QString t = texto.trimmed();
    // Ten characters at most keep the conversion below from overflowing. Leading zeros count too:
    // 00000000042 is refused although 42 would fit.
    if (t.isEmpty() || t.size() > 10)
        return std::nullopt;
    // The explicit range refuses signs and also digits of other scripts, which QChar::isDigit
    // would accept.
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
    const qint64 n = t.toLongLong();
    // Ten digits can still be too many for an int: 2147483647 passes and 2147483648 does not.
    if (n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(n);
}

QString CodigoFornecedorNaTela(int codigo)
{
    return QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0'));
}

bool LeNomeFornecedor(db::Connection &c, int codigo, bool *achou, QString *nome, QString *erro)
{
    *achou = false;
    // Cleared before the read, so neither a failure nor an unknown code leaves an earlier name on
    // the screen.
    nome->clear();
    QString e;
    const std::optional<FornecedorLido> f = FornecedorPorCodigo(c, QString::number(codigo), &e);
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return false;
    }
    if (!f)
        return true;
    *achou = true;
    *nome = f->nome;
    return true;
}

const QVector<CampoFornecedor> &CamposFornecedor()
{
    // Salva walks this table to find changed texts. A text column missing from it could be edited
    // through Altera but would not be written.
    static const QVector<CampoFornecedor> campos = {
        {QStringLiteral("NOME"), 40, false, QStringLiteral("Fornecedor")},
        {QStringLiteral("ENDERECO"), 40, false, QStringLiteral("Endereço")},
        {QStringLiteral("CIDADE"), 20, false, QStringLiteral("Cidade")},
        {QStringLiteral("ESTADO"), 2, false, QStringLiteral("Estado")},
        {QStringLiteral("CEP"), 9, false, QStringLiteral("CEP")},
        {QStringLiteral("CNPJ"), 20, false, QStringLiteral("CNPJ/CPF")},
        {QStringLiteral("ESTADUAL"), 18, false, QStringLiteral("I Estadual/Identidade")},
        {QStringLiteral("FONE"), 18, false, QStringLiteral("Telefone")},
        {QStringLiteral("FAX"), 18, false, QStringLiteral("Fax")},
        {QStringLiteral("EMAIL"), 40, true, QStringLiteral("Email")},
        {QStringLiteral("PAGINA"), 40, true, QStringLiteral("homepage")},
        {QStringLiteral("CONTATO"), 40, false, QStringLiteral("Contato")},
    };
    return campos;
}

QString TextoFornecedor(const QString &coluna, const QString &texto)
{
    for (const CampoFornecedor &c : CamposFornecedor())
        if (c.coluna.compare(coluna, Qt::CaseInsensitive) == 0)
            return c.minusculas ? texto.toLower() : texto.toUpper();
    // A column outside the table keeps its text as typed.
    return texto;
}

// --- Registry ----------------------------------------------------------------

CadastroFornecedor::CadastroFornecedor(db::Connection &c) : m_c(c), m_lista(&c), m_atual(&c)
{
}

int CadastroFornecedor::IdAtual() const
{
    return TemAtual() ? const_cast<db::Query &>(m_atual).FieldByName(QStringLiteral("ID")).AsInteger() : 0;
}

int CadastroFornecedor::IdDaLinha(int linha) const
{
    if (!m_lista.Active() || linha < 0 || linha >= m_lista.RecordCount())
        return 0;
    db::Field *id = const_cast<db::Query &>(m_lista).FindField(QStringLiteral("ID"));
    // Taken straight from the row buffer, so asking for an ID does not move the list's current
    // row.
    return id ? m_lista.rows().at(linha).value(id->Index()).toInt() : 0;
}

std::optional<int> CadastroFornecedor::CodigoAtual() const
{
    if (!TemAtual())
        return std::nullopt;
    const db::Field &f = const_cast<db::Query &>(m_atual).FieldByName(QStringLiteral("CODIGO"));
    if (f.IsNull())
        return std::nullopt;
    return f.AsInteger();
}

bool CadastroFornecedor::recarregaLista(QString *erro)
{
    return m_lista.Abre(kLista, {}, erro);
}

bool CadastroFornecedor::leAtual(int id, QString *erro)
{
    return m_atual.Abre(kUm, {id}, erro);
}

bool CadastroFornecedor::Abre(QString *erro)
{
    // Closed first, so that a failed load or an empty table leaves no current supplier.
    m_atual.Close();
    if (!recarregaLista(erro))
        return false;
    if (m_lista.IsEmpty())
        return true;
    return mostra(IdDaLinha(0), erro);
}

bool CadastroFornecedor::mostra(int id, QString *erro)
{
    if (!leAtual(id, erro))
        return false;
    // A true result does not promise that id is the one shown: after a deletion elsewhere it is
    // the list's first supplier, or none.
    if (m_atual.IsEmpty()) {
        // Gone meanwhile (another terminal deleted it): the list as it now is.
        if (!recarregaLista(erro))
            return false;
        if (m_lista.IsEmpty())
            return true;
        m_lista.First();
        return leAtual(IdDaLinha(0), erro);
    }
    // A supplier stored after the list was loaded is not in it yet, so one reload brings it in.
    // Navega counts from the list's current row, which therefore has to follow the supplier shown.
    if (!m_lista.Active() || !m_lista.Locate(QStringLiteral("ID"), id)) {
        if (!recarregaLista(erro))
            return false;
        m_lista.Locate(QStringLiteral("ID"), id);
    }
    return true;
}

bool CadastroFornecedor::Alterado() const
{
    // The first Altera is enough to make this true, even if the text ends up as it was; Salva
    // sorts that case out.
    return m_atual.State() == db::DataSetState::Edit;
}

void CadastroFornecedor::Altera(const QString &coluna, const QString &texto)
{
    if (!TemAtual() || !m_atual.Edit())
        return;
    m_atual.FieldByName(coluna).setAsString(TextoFornecedor(coluna, texto));
}

void CadastroFornecedor::Descarta()
{
    m_atual.Cancel();
}

CadastroFornecedor::Resultado CadastroFornecedor::Salva(QString *erro)
{
    if (!Alterado())
        return Resultado::Feito;
    const int id = IdAtual();
    // Only the columns changed go back, as the row was read: what another
    // terminal changed meanwhile in the others stays.
    const db::DataSet::Row &lido = m_atual.rows().at(m_atual.currentIndex());
    QStringList colunas;
    QVariantList valores;
    // Adds a column and its value together, so the placeholders and valores keep the same order.
    // Going from null to a value or back counts as a change. The text is put in its column's case
    // before comparing, so a CIDADE stored as "Sul" is written as "SUL" with the next save.
    auto confere = [&](const QString &coluna, bool texto) {
        db::Field &f = m_atual.FieldByName(coluna);
        QVariant v = f.Value();
        if (texto && !v.isNull())
            v = TextoFornecedor(coluna, v.toString());
        const QVariant antes = lido.value(f.Index());
        if (v.isNull() == antes.isNull() && (v.isNull() || v == antes))
            return false;
        colunas << coluna.toLower() + QStringLiteral(" = ?");
        valores << v;
        return true;
    };
    const bool mudouCodigo = confere(QStringLiteral("CODIGO"), false);
    const QVariant codigo = m_atual.FieldByName(QStringLiteral("CODIGO")).Value();
    for (const CampoFornecedor &c : CamposFornecedor())
        // A text changed goes whole into its column or not at all.
        if (confere(c.coluna, true)
            && !db::TextoCabe(m_c, c.rotulo, valores.constLast().toString(), QStringLiteral("FORNECEDOR"), c.coluna, erro))
            return Resultado::Recusado;
    // Edited, but back to the values read: the edit ends without touching the database.
    if (colunas.isEmpty()) {
        m_atual.Cancel();
        return Resultado::Feito;
    }
    // The ID comes last to match the where clause. With CODIGO and NOME changed, the statement
    // sets codigo = ?, nome = ? where id = ?, and valores holds code, name, ID.
    valores << id;
    const QString update =
        QStringLiteral("update fornecedor set ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" where id = ?");
    bool emUso = false;
    const bool ok = db::EmTransacao(
        m_c,
        [&](QString *e) {
            // The body can run again after a conflict. A true left from the first run would make a
            // different failure look like a code in use.
            emUso = false;
            db::Query guardado(&m_c);
            if (!guardado.Abre(QStringLiteral("select codigo from fornecedor where id = ?"), {id}, e))
                return false;
            // Without this test the update would match no row and could pass for a save.
            if (guardado.IsEmpty()) {
                *e = kMsgFornecedorExcluido;
                return false;
            }
            // Compared with the code stored now, not the one read earlier. Saving texts alone, or
            // clearing the code, does not take the lock and so does not wait for other terminals'
            // code writes.
            if (mudouCodigo && !codigo.isNull()
                && !mesmoCodigo(guardado.FieldByName(QStringLiteral("CODIGO")).Value(), codigo)) {
                // The lock has to come before the lookup, or two terminals could both find the
                // code free and both store it.
                if (!travaCodigos(m_c, e) || !codigoEmUso(m_c, codigo, id, &emUso, e))
                    return false;
                if (emUso) {
                    *e = kMsgCodigoFornecedorEmUso;
                    return false;
                }
            }
            if (!m_c.Execute(update, valores)) {
                *e = m_c.LastError();
                return false;
            }
            return true;
        },
        erro);
    if (!ok)
        return emUso ? Resultado::CodigoEmUso : Resultado::Falhou;
    // The update is already stored at this point, so a Falhou from the lines below concerns only
    // the rereading; nothing stays pending.
    m_atual.Cancel();
    if (!recarregaLista(erro) || !mostra(id, erro))
        return Resultado::Falhou;
    return Resultado::Feito;
}

CadastroFornecedor::Resultado CadastroFornecedor::salvaPendente(QString *erro)
{
    return Alterado() ? Salva(erro) : Resultado::Feito;
}

CadastroFornecedor::Resultado CadastroFornecedor::VaiPara(int id, QString *erro)
{
    // Saved before the move because mostra reopens m_atual, where the edits live. Any result but
    // Feito stops the move.
    const Resultado r = salvaPendente(erro);
    if (r != Resultado::Feito)
        return r;
    return mostra(id, erro) ? Resultado::Feito : Resultado::Falhou;
}

CadastroFornecedor::Resultado CadastroFornecedor::Navega(Movimento m, QString *erro)
{
    const Resultado r = salvaPendente(erro);
    if (r != Resultado::Feito)
        return r;
    if (!m_lista.Active() || m_lista.IsEmpty())
        return Resultado::Feito;
    const int ultima = m_lista.RecordCount() - 1;
    // Read after the save, which reloads the list and positions it again.
    int linha = m_lista.currentIndex();
    switch (m) {
    case Movimento::Primeiro:
        linha = 0;
        break;
    case Movimento::Anterior:
        linha = qMax(0, linha - 1);
        break;
    case Movimento::Proximo:
        // The limits hold at both ends: with three suppliers ultima is 2, and Proximo from row 2
        // gives 3, cut back to 2, so the same supplier is read again.
        linha = qMin(ultima, linha + 1);
        break;
    case Movimento::Ultimo:
        linha = ultima;
        break;
    }
    return mostra(IdDaLinha(linha), erro) ? Resultado::Feito : Resultado::Falhou;
}

CadastroFornecedor::Resultado CadastroFornecedor::insere(std::optional<int> codigo, QString *erro)
{
    const Resultado r = salvaPendente(erro);
    if (r != Resultado::Feito)
        return r;
    // Generators stand outside transactions: a run again keeps the ID.
    const qint64 id = m_c.GeneratorValue(QStringLiteral("FORNECEDOR"));
    if (id < 0) {
        if (erro)
            *erro = m_c.LastError();
        return Resultado::Falhou;
    }
    bool emUso = false;
    const bool ok = db::EmTransacao(
        m_c,
        [&](QString *e) {
            emUso = false;
            // Taken before the greatest code is read; otherwise two terminals could both read 41
            // and both store 42.
            if (!travaCodigos(m_c, e))
                return false;
            QVariant novo;
            if (codigo) {
                if (!codigoEmUso(m_c, *codigo, int(id), &emUso, e))
                    return false;
                if (emUso) {
                    *e = kMsgCodigoFornecedorEmUso;
                    return false;
                }
                novo = *codigo;
            } else {
                db::Query maior(&m_c);
                if (!maior.Abre(QStringLiteral("select max(codigo) as maior from fornecedor"), {}, e))
                    return false;
                const db::Field &f = maior.FieldByName(QStringLiteral("MAIOR"));
                // The maximum is null when no row has a code, and numbering then starts at 1. Gaps
                // are not refilled: codes 1, 2 and 9 give 10.
                novo = f.IsNull() ? qint64(1) : qint64(f.Value().toLongLong()) + 1;
            }
            if (!m_c.Execute(QStringLiteral("insert into fornecedor (id, codigo) values (?, ?)"), {id, novo})) {
                *e = m_c.LastError();
                return false;
            }
            return true;
        },
        erro);
    if (!ok)
        return emUso ? Resultado::CodigoEmUso : Resultado::Falhou;
    if (!recarregaLista(erro) || !mostra(int(id), erro))
        return Resultado::Falhou;
    return Resultado::Feito;
}

CadastroFornecedor::Resultado CadastroFornecedor::Novo(QString *erro)
{
    return insere(std::nullopt, erro);
}

CadastroFornecedor::Resultado CadastroFornecedor::Cadastra(int codigo, QString *erro)
{
    return insere(codigo, erro);
}

CadastroFornecedor::SaidaCodigo CadastroFornecedor::SaiDoCodigo(int codigo, QString *erro)
{
    // CodigoAtual sees the edited row, so leaving the box again with a new code already taken over
    // changes nothing. A supplier without a code never matches.
    if (CodigoAtual() == codigo)
        return SaidaCodigo::Igual;
    // Dropped before the lookup, so edits in the other fields are gone whatever the outcome below,
    // NovoCodigo included.
    Descarta();
    int id = 0;
    if (!idDoFornecedor(m_c, codigo, &id, erro))
        return SaidaCodigo::Falhou;
    if (id != 0)
        return mostra(id, erro) ? SaidaCodigo::Mostrado : SaidaCodigo::Falhou;
    if (!TemAtual())
        return SaidaCodigo::NaoLocalizado;
    // The code is only pending here. Salva looks it up again under the lock, since another
    // terminal may store it in the meantime.
    m_atual.Edit();
    m_atual.FieldByName(QStringLiteral("CODIGO")).setValue(codigo);
    return SaidaCodigo::NovoCodigo;
}

CadastroFornecedor::Resultado CadastroFornecedor::Localiza(int codigo, bool *achou, QString *erro)
{
    *achou = false;
    int id = 0;
    if (!idDoFornecedor(m_c, codigo, &id, erro))
        return Resultado::Falhou;
    if (id == 0)
        return Resultado::Feito;
    *achou = true;
    // achou is already true if saving the pending changes then stops the move, so the caller needs
    // the result as well.
    return VaiPara(id, erro);
}

CadastroFornecedor::Resultado CadastroFornecedor::Exclui(QString *erro)
{
    if (!TemAtual())
        return Resultado::Feito;
    const int id = IdAtual();
    // Noted before the delete, because the reload below loses the position.
    const int linha = m_lista.currentIndex();
    // A refused delete returns before Descarta, so pending edits survive it.
    if (!m_c.Execute(QStringLiteral("delete from fornecedor where id = ?"), {id})) {
        if (erro)
            *erro = m_c.LastError();
        return Resultado::Falhou;
    }
    Descarta();
    // With the row closed, an empty list or a failed reload leaves no current supplier instead of
    // the deleted one.
    m_atual.Close();
    if (!recarregaLista(erro))
        return Resultado::Falhou;
    if (m_lista.IsEmpty())
        return Resultado::Feito;
    // The next supplier slides into the freed row. Deleting the last of five, row 4, leaves four,
    // so the bound gives row 3.
    return mostra(IdDaLinha(qBound(0, linha, m_lista.RecordCount() - 1)), erro) ? Resultado::Feito
                                                                                : Resultado::Falhou;
}

// --- Picker ------------------------------------------------------------------

BuscaFornecedores::BuscaFornecedores(db::Connection &c) : m_c(c), m_lista(&c)
{
}

namespace {
// FORNECEDOR.NOME's size.
constexpr int kLarguraNome = 40;
} // namespace

bool BuscaFornecedores::Procura(const QString &texto, QString *erro)
{
    // Names in Portuguese order, equal names in code order.
    const QString ordem =
        QStringLiteral(" order by ") + NomeEmOrdem(QStringLiteral("nome")) + QStringLiteral(", codigo, id");
    if (texto.isEmpty())
        return m_lista.Abre(QStringLiteral("select first 30 codigo, nome, cnpj from fornecedor") + ordem, {}, erro);
    // The text is raised to capitals because NOME is kept that way. The condition and its values
    // come as a pair and must go to the query together.
    const TextoBuscado busca = ContemTexto(QStringLiteral("nome"), kLarguraNome, texto.toUpper());
    return m_lista.Abre(QStringLiteral("select first 30 codigo, nome, cnpj from fornecedor where ") + busca.condicao
                            + ordem,
                        busca.valores, erro);
}

QString BuscaFornecedores::CodigoAtual() const
{
    if (!m_lista.Active() || m_lista.IsEmpty())
        return QString();
    return const_cast<db::Query &>(m_lista).FieldByName(QStringLiteral("CODIGO")).AsString();
}

// --- Listing -----------------------------------------------------------------

bool AbreListagemFornecedores(db::Query &q, OrdemFornecedores ordem, QString *erro)
{
    const QString colunas =
        QStringLiteral("select codigo, nome, endereco, cidade, estado, cep, cnpj, estadual, fone, fax from fornecedor");
    // The ID closes both orders, so suppliers sharing a code are listed in the same sequence every
    // time.
    return q.Abre(colunas
                    + (ordem == OrdemFornecedores::Alfabetica
                           ? QStringLiteral(" order by ") + NomeEmOrdem(QStringLiteral("nome"))
                                 + QStringLiteral(", codigo, id")
                                                              : QStringLiteral(" order by codigo, id")),
                {}, erro);
}
