/*
 * Loads one product's ESTFIC rows for a period into a memory table, then updates or deletes the
 * row that table stands on. Carrega keeps the code and dates, and Recarrega and Exclui use them to
 * run the same selection again through le(). Altera and Exclui find their target through
 * IdAtual(), so the screen must have the table on the intended row before calling them. Altera
 * refreshes just that row instead of reading the period again.
 */
#include "products/estoque/CorrecaoLancamentos.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/Produto.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TextoColuna.h"
#include "platform/regional/CampoDigitado.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"

namespace {

// These names serve both the query and the memory table, so a column added here must also be in
// the constructor's fields and in the select of le().
const char *const kColunas[] = {"ID", "CODIGO", "DATA", "HISTORICO", "ENTRADA", "SAIDA", "CCUSTO"};

QString dataInvalida(const QString &texto)
{
    return QStringLiteral("'%1' não é uma data válida").arg(texto);
}

} // namespace

// The table is opened empty with its fields, so before the first load IdAtual() gives 0 and
// corrections answer SemLinha.
CorrecaoLancamentos::CorrecaoLancamentos(db::Connection &c) : m_c(c)
{
    m_lista.addField(QStringLiteral("ID"), QMetaType::Int);
    m_lista.addField(QStringLiteral("CODIGO"), QMetaType::QString);
    m_lista.addField(QStringLiteral("DATA"), QMetaType::QDate);
    m_lista.addField(QStringLiteral("HISTORICO"), QMetaType::QString);
    m_lista.addField(QStringLiteral("ENTRADA"), QMetaType::Double);
    m_lista.addField(QStringLiteral("SAIDA"), QMetaType::Double);
    m_lista.addField(QStringLiteral("CCUSTO"), QMetaType::Int);
    m_lista.Open();
}

// False means the reading failed; an unknown code returns true with *achado false and an empty
// name. Here erro may be null, while Carrega, Altera and Exclui write their messages through it
// unchecked.
bool CorrecaoLancamentos::NomeProduto(const QString &codigo, bool *achado, QString *nome, QString *erro) const
{
    *achado = false;
    nome->clear();
    QString e;
    const std::optional<ProdutoLido> p = ProdutoPorCodigo(m_c, NormalizaCodigo(codigo), &e);
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return false;
    }
    if (!p)
        return true;
    *achado = true;
    *nome = p->nome;
    return true;
}

bool CorrecaoLancamentos::Carrega(const QString &codigo, const QString &de, const QString &ate, QString *erro)
{
    bool ok = false;
    const QDate inicio = regional::toDate(de, &ok);
    if (!ok) {
        *erro = dataInvalida(de);
        return false;
    }
    const QDate fim = regional::toDate(ate, &ok);
    if (!ok) {
        *erro = dataInvalida(ate);
        return false;
    }
    // Stored only once both dates are valid, so a refused date leaves the previous period for
    // Recarrega.
    m_codigo = NormalizaCodigo(codigo);
    m_de = inicio;
    m_ate = fim;
    m_carregada = true;
    return le(false, erro);
}

bool CorrecaoLancamentos::Recarrega(QString *erro)
{
    // Nothing to repeat before a first load with valid dates: that counts as success.
    if (!m_carregada)
        return true;
    return le(true, erro);
}

bool CorrecaoLancamentos::le(bool mantemLinha, QString *erro)
{
    const int linha = mantemLinha && !m_lista.IsEmpty() ? m_lista.currentIndex() : 0;
    db::Query q(&m_c);
    if (!q.Abre(QStringLiteral("select ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, CCUSTO from ESTFIC "
                               "where CODIGO = ? and DATA between ? and ? order by ID"),
                {m_codigo, m_de, m_ate}, erro))
        return false;
    // Emptied only after the query has opened, so a failed reading keeps the rows shown.
    m_lista.EmptyTable();
    for (q.First(); !q.Eof(); q.Next()) {
        m_lista.Append();
        for (const char *coluna : kColunas) {
            const QString nome = QLatin1String(coluna);
            m_lista.FieldByName(nome).setValue(q.FieldByName(nome).Value());
        }
        m_lista.Post();
    }
    // Keeps the position, not the ID. With five rows and index 4 deleted, four remain: min(4, 3) +
    // 1 is record 4, the new last. Deleting index 2 gives record 3, the row that followed it. A
    // fresh load starts from 0, so record 1.
    if (!m_lista.IsEmpty())
        m_lista.setRecNo(qMin(linha, m_lista.RecordCount() - 1) + 1);
    return true;
}

int CorrecaoLancamentos::IdAtual() const
{
    if (!m_lista.Active() || m_lista.IsEmpty())
        return 0;
    // The cast is there just to call FieldByName from a const method; the field is only read.
    return const_cast<db::MemTable &>(m_lista).FieldByName(QStringLiteral("ID")).AsInteger();
}

// Every field is checked before the update, in the order date, history, entry, exit, and the first
// refusal ends the call with nothing written.
CorrecaoLancamentos::Resultado CorrecaoLancamentos::Altera(const QString &data, const QString &historico,
                                                           const QString &entrada, const QString &saida,
                                                           QString *erro)
{
    const int id = IdAtual();
    if (id == 0) {
        *erro = kMsgErroSolicitacao;
        return Resultado::SemLinha;
    }
    QDate dia;
    if (!quantia::LeData(kCampoCorrecaoData, data, &dia, erro))
        return Resultado::DataInvalida;
    // The history whole, in capitals, or refused: never cut.
    const QString texto = historico.toUpper();
    QString recusa;
    if (!db::TextoCabe(m_c, kCampoCorrecaoHistorico, texto, QStringLiteral("ESTFIC"), QStringLiteral("HISTORICO"),
                       &recusa)) {
        *erro = recusa;
        return Resultado::TextoInvalido;
    }
    // Entry and exit are quantities, a blank one 0: never below 0, never
    // beyond a quantity's range (the ledger's columns would wrap).
    double quantidades[2] = {0, 0};
    // The three arrays go by the same index, 0 for entry and 1 for exit; a blank entry with an
    // exit of 5 gives 0 and 5.
    const QString *textos[2] = {&entrada, &saida};
    const QString rotulos[2] = {kCampoCorrecaoEntrada, kCampoCorrecaoSaida};
    for (int i = 0; i < 2; ++i)
        if (!quantia::LeTipo(quantia::Tipo::Quantidade, rotulos[i], *textos[i], &quantidades[i], erro))
            return Resultado::QuantidadeInvalida;
    const double ent = quantidades[0];
    const double sai = quantidades[1];
    if (!m_c.Execute(QStringLiteral("update ESTFIC set DATA = ?, HISTORICO = ?, ENTRADA = ?, SAIDA = ? where ID = ?"),
                     {dia, texto, ent, sai, id})) {
        *erro = m_c.LastError();
        return Resultado::Falhou;
    }
    // The list keeps its rows; this one shows what was stored.
    db::Query q(&m_c);
    // Read back because the columns may store a value differently from how it was sent. The update
    // has already succeeded, so the result is Feito whatever this reading gives. A row whose new
    // date falls outside the period stays listed until the period is read again.
    if (q.Abre(QStringLiteral("select DATA, HISTORICO, ENTRADA, SAIDA from ESTFIC where ID = ?"), {id}) && !q.IsEmpty()) {
        m_lista.Edit();
        for (const char *coluna : {"DATA", "HISTORICO", "ENTRADA", "SAIDA"}) {
            const QString nome = QLatin1String(coluna);
            m_lista.FieldByName(nome).setValue(q.FieldByName(nome).Value());
        }
        m_lista.Post();
    }
    return Resultado::Feito;
}

CorrecaoLancamentos::Resultado CorrecaoLancamentos::Exclui(QString *erro)
{
    const int id = IdAtual();
    if (id == 0) {
        *erro = kMsgErroSolicitacao;
        return Resultado::SemLinha;
    }
    if (!m_c.Execute(QStringLiteral("delete from ESTFIC where ID = ?"), {id})) {
        *erro = m_c.LastError();
        return Resultado::Falhou;
    }
    // Falhou here means the row was deleted but the period could not be read again.
    return le(true, erro) ? Resultado::Feito : Resultado::Falhou;
}
