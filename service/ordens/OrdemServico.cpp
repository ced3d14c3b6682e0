/*
 * Keeps one service order in memory, and stores orders, their service and part lines, and the
 * service catalogue. The order is held twice, m_lido as last read or stored and m_atual as edited,
 * and Salva writes the difference. Moving to another order or creating one saves first, then le
 * reads the new row and reloads lines and totals. Lines are tied to the order's number written as
 * text, not to its id, and those added by the free functions show up only after RecarregaLinhas.
 * New numbers and codes are given out inside transactions that begin with travaCodigos.
 */
#include "service/ordens/OrdemServico.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/TextoColuna.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "service/ordens/OrdensServico.h"

#include <limits>

namespace servico {

namespace {

const QString kUmaOrdem = QStringLiteral("select * from ordservico where id = ?");
// A line without quantity or value totals 0 rather than null; LinhasDoServico produces such lines
// for the extra text of a service.
const QString kServicos =
    QStringLiteral("select id, codigo, nome, quant, valor, coalesce(quant * valor, 0) as total from ordarqserv "
                   "where codigo = ? order by id");
// The part's name from the product registry (the product the code names),
// 30 characters as the grid shows it.
const QString kPecas = QStringLiteral(
    "select p.id, p.codigo, p.codprod, "
    "(select first 1 substring(r.nome from 1 for 30) from produtos r where r.codigo = p.codprod and %1) as nome, "
    "p.quant, p.valor, coalesce(p.quant * p.valor, 0) as total from ordarqprod p where p.codigo = ? order by p.id")
    .arg(CodigoUnicoSql(QStringLiteral("PRODUTOS"), QStringLiteral("r")));

// Makes the writers of order numbers and catalogue codes take turns: the one
// GERAID row updated in place holds back another terminal's write until this
// transaction ends, and its wait then becomes an update conflict, so it runs
// again and sees what this one stored.
bool travaCodigos(db::Connection &c, QString *erro)
{
    if (c.ExecuteDirect(QStringLiteral("update geraid set id = id")))
        return true;
    *erro = c.LastError();
    return false;
}

// Null equals only null, so going from null to a value, or back, counts as a change whatever the
// value is.
bool igual(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

// Goes through the stored rows rather than First and Next, so the cursor of the list stays put.
// Each line is turned into Centavos before it is added, and lines lacking quantity or value are
// skipped, which agrees with the 0 the queries give them.
Centavos somaLinhas(db::Query &q)
{
    Centavos total;
    for (const db::DataSet::Row &r : q.rows()) {
        const QVariant quant = r.value(q.FieldByName(QStringLiteral("QUANT")).Index());
        const QVariant valor = r.value(q.FieldByName(QStringLiteral("VALOR")).Index());
        if (quant.isNull() || valor.isNull())
            continue;
        total += Centavos::DaLinha(quant.toDouble(), valor.toDouble());
    }
    return total;
}

} // namespace

// Altera uses this list to decide which columns are kept in capitals, so adding a column here also
// changes how it is stored.
const QVector<CampoOrdem> &CamposDescritivos()
{
    static const QVector<CampoOrdem> campos = {
        {QStringLiteral("EQUIPAMENTO"), 20}, {QStringLiteral("ANO"), 4},     {QStringLiteral("MARCA"), 15},
        {QStringLiteral("KM"), 15},          {QStringLiteral("MODELO"), 15}, {QStringLiteral("DEFEITO1"), 80},
    };
    return campos;
}

// --- The order ------------------------------------------------------------------

OrdemServico::OrdemServico(db::Connection &c) : m_c(c), m_servicos(&c), m_pecas(&c)
{
}

int OrdemServico::NumeroAtual() const
{
    return TemAtual() ? m_atual.value(QStringLiteral("CODIGO")).toInt() : 0;
}

// The maps are keyed in capitals, so any spelling of the column works. An unknown column, or
// having no order, gives a null value.
QVariant OrdemServico::Valor(const QString &coluna) const
{
    return m_atual.value(coluna.toUpper());
}

QString OrdemServico::Texto(const QString &coluna) const
{
    return m_atual.value(coluna.toUpper()).toString();
}

QDate OrdemServico::Data(const QString &coluna) const
{
    return m_atual.value(coluna.toUpper()).toDate();
}

QString OrdemServico::TextoTotal(Centavos c)
{
    return FormataValor(QStringLiteral("#0.00"), 12, c.Reais()).trimmed();
}

// The stored text becomes a number and then text again before the lookup, so "7 " still finds code
// 7. No order, a text that is no number and an unknown code all end in the same fallback name.
QString OrdemServico::NomeTecnico() const
{
    bool ok = false;
    const int codigo = regional::toInt(Texto(QStringLiteral("TECNICO")).trimmed(), &ok);
    if (!TemAtual() || !ok)
        return kTecnicoNaoInformado;
    const std::optional<VendedorLido> tecnico = VendedorPorCodigo(m_c, QString::number(codigo));
    if (!tecnico)
        return kTecnicoNaoInformado;
    return tecnico->nome;
}

bool OrdemServico::ListaTecnicos(QStringList *itens, QString *erro) const
{
    itens->clear();
    db::Query q(&m_c);
    if (!q.Abre(QStringLiteral("select codigo, nome from vendedor order by codigo, id"), {}, erro))
        return false;
    for (q.First(); !q.Eof(); q.Next())
        *itens << ItemTecnico(q.FieldByName(QStringLiteral("CODIGO")).AsInteger(),
                              q.FieldByName(QStringLiteral("NOME")).AsString());
    return true;
}

bool OrdemServico::le(qint64 id, QString *erro)
{
    db::Query q(&m_c);
    // A failed query returns before the maps are touched, so the order held so far and its edits
    // remain.
    if (!q.Abre(kUmaOrdem, {id}, erro))
        return false;
    // A row that no longer exists leaves no current order, yet the method goes on and can return
    // true; callers learn of it through TemAtual.
    m_lido.clear();
    m_id = 0;
    if (!q.IsEmpty()) {
        for (const QString &n : q.FieldNames())
            m_lido.insert(n.toUpper(), q.FieldByName(n).Value());
        m_id = id;
    }
    // Both copies start equal, so Alterado is false straight after a read.
    m_atual = m_lido;
    return RecarregaLinhas(erro);
}

bool OrdemServico::RecarregaLinhas(QString *erro)
{
    const QString numero = TextoNumeroOrdem(NumeroAtual());
    // Cleared before the queries, so a failed read cannot leave the previous order's totals beside
    // the new one. With no current order the lines are searched under number 0.
    m_totalServicos = Centavos();
    m_totalPecas = Centavos();
    if (!m_servicos.Abre(kServicos, {numero}, erro) || !m_pecas.Abre(kPecas, {numero}, erro))
        return false;
    m_totalServicos = somaLinhas(m_servicos);
    m_totalPecas = somaLinhas(m_pecas);
    return true;
}

// Finds the neighbour in the order number then id, without moving to it. An id of 0 with a true
// result means there is none on that side.
bool OrdemServico::vizinho(Movimento m, qint64 *id, QString *erro)
{
    *id = 0;
    db::Query q(&m_c);
    bool ok = false;
    const QVariant codigo = m_atual.value(QStringLiteral("CODIGO"));
    // A null in the comparisons below would match no row. The lowest int takes its place, so from
    // an order without a number Proximo reaches the first numbered one.
    const qint64 n = codigo.isNull() ? std::numeric_limits<int>::min() : codigo.toLongLong();
    switch (m) {
    case Movimento::Primeiro:
        ok = q.Abre(QStringLiteral("select first 1 id from ordservico order by codigo, id"), {}, erro);
        break;
    case Movimento::Ultimo:
        ok = q.Abre(QStringLiteral("select first 1 id from ordservico order by codigo desc, id desc"), {}, erro);
        break;
    // The id settles equal numbers: from number 12 with id 40, another 12 with id 41 comes before
    // number 13. Comparing the number alone would skip it. Anterior is the mirror image.
    case Movimento::Proximo:
        ok = q.Abre(QStringLiteral("select first 1 id from ordservico where codigo > ? or (codigo = ? and id > ?) "
                                   "order by codigo, id"),
                    {n, n, m_id}, erro);
        break;
    case Movimento::Anterior:
        ok = q.Abre(QStringLiteral("select first 1 id from ordservico where codigo < ? or (codigo = ? and id < ?) "
                                   "order by codigo desc, id desc"),
                    {n, n, m_id}, erro);
        break;
    }
    if (!ok)
        return false;
    if (!q.IsEmpty())
        *id = q.FieldByName(QStringLiteral("ID")).Value().toLongLong();
    return true;
}

bool OrdemServico::Abre(QString *erro)
{
    // Starts afresh: pending edits are dropped here, not saved.
    m_id = 0;
    m_lido.clear();
    m_atual.clear();
    qint64 id = 0;
    if (!vizinho(Movimento::Primeiro, &id, erro))
        return false;
    // An empty table is no error; the line lists are still opened.
    if (id == 0)
        return RecarregaLinhas(erro);
    return le(id, erro);
}

bool OrdemServico::Alterado() const
{
    if (!TemAtual())
        return false;
    // Compares contents, so a value changed and then put back does not count. A column missing
    // from m_lido reads as null.
    for (auto i = m_atual.cbegin(); i != m_atual.cend(); ++i)
        if (!igual(i.value(), m_lido.value(i.key())))
            return true;
    return false;
}

// Changes only the copy in memory; the database sees it at the next Salva.
void OrdemServico::Altera(const QString &coluna, const QVariant &valor)
{
    if (!TemAtual())
        return;
    const QString nome = coluna.toUpper();
    QVariant v = valor;
    for (const CampoOrdem &c : CamposDescritivos())
        if (c.coluna == nome) {
            // Clearing a field that was null keeps it null, so passing through an empty box is no
            // change. Clearing one that held "ABC" gives an empty text, which is stored.
            const QString t = valor.toString().toUpper();
            v = t.isEmpty() && m_lido.value(nome).isNull() ? QVariant() : QVariant(t);
        }
    // An invalid date is how an emptied date field arrives; it is stored as null.
    if (v.typeId() == QMetaType::QDate && !v.toDate().isValid())
        v = QVariant();
    m_atual.insert(nome, v);
}

void OrdemServico::Descarta()
{
    m_atual = m_lido;
}

// Gives the column name shown when a text does not fit. Columns outside the table keep their name
// with one capital: "DATAENTRADA" becomes "Dataentrada".
QString RotuloColunaOrdem(const QString &coluna)
{
    static const QHash<QString, QString> rotulos{
        {QStringLiteral("EQUIPAMENTO"), QStringLiteral("Equipamento")}, {QStringLiteral("ANO"), QStringLiteral("Ano")},
        {QStringLiteral("MARCA"), QStringLiteral("Marca")},             {QStringLiteral("KM"), QStringLiteral("KM")},
        {QStringLiteral("MODELO"), QStringLiteral("Modelo")},           {QStringLiteral("DEFEITO1"), QStringLiteral("Defeito")},
        {QStringLiteral("CLIENTE"), QStringLiteral("Cliente")}};
    const QString c = coluna.toUpper();
    return rotulos.value(c, c.left(1) + c.mid(1).toLower());
}

bool OrdemServico::Salva(QString *erro)
{
    // Also covers having no current order, as Alterado is then false.
    if (!Alterado())
        return true;
    QStringList colunas;
    QVariantList valores;
    // Only changed columns are written, so what another terminal stored in the others is kept. The
    // map runs in key order: a change to MARCA and KM gives "set km = ?, marca = ?", with the
    // values collected in the same order.
    for (auto i = m_atual.cbegin(); i != m_atual.cend(); ++i) {
        if (i.key() == QLatin1String("ID") || igual(i.value(), m_lido.value(i.key())))
            continue;
        // A text changed goes whole into its column or not at all.
        if (i.value().typeId() == QMetaType::QString
            && !db::TextoCabe(m_c, RotuloColunaOrdem(i.key()), i.value().toString(), QStringLiteral("ORDSERVICO"), i.key(),
                              erro))
            return false;
        colunas << i.key().toLower() + QStringLiteral(" = ?");
        valores << i.value();
    }
    // Last, to match the question mark of the where clause.
    valores << m_id;
    int linhas = 0;
    if (!m_c.Execute(QStringLiteral("update ordservico set ") + colunas.join(QStringLiteral(", "))
                         + QStringLiteral(" where id = ?"),
                     valores, &linhas)) {
        *erro = m_c.LastError();
        return false;
    }
    // The update ran but matched no row, so the order has been deleted meanwhile.
    if (linhas == 0) {
        *erro = kMsgOrdemExcluida;
        return false;
    }
    // Only after a successful update: on any failure above, the edits stay pending and can be
    // saved again.
    m_lido = m_atual;
    return true;
}

bool OrdemServico::Navega(Movimento m, QString *erro)
{
    // A save that fails stops the move, because le would overwrite the pending edits.
    if (!Salva(erro))
        return false;
    qint64 id = 0;
    if (!vizinho(m, &id, erro))
        return false;
    if (id == 0)
        return true; // already at that end
    return le(id, erro);
}

bool OrdemServico::VaiPara(qint64 id, QString *erro)
{
    if (!Salva(erro))
        return false;
    return le(id, erro);
}

bool OrdemServico::Localiza(int numero, bool *achou, QString *erro)
{
    *achou = false;
    db::Query q(&m_c);
    if (!q.Abre(QStringLiteral("select first 1 id from ordservico where codigo = ? order by id"), {numero}, erro))
        return false;
    // Not found is a success with achou false, and the current order is left alone. When it is
    // found, achou is already true even if VaiPara then fails to save or read.
    if (q.IsEmpty())
        return true;
    *achou = true;
    return VaiPara(q.FieldByName(QStringLiteral("ID")).Value().toLongLong(), erro);
}

// Serves both Novo, which passes no number and takes the next one, and Cria, which asks for a
// given number. If that number exists, the stored order is opened instead and jaExistia tells so.
bool OrdemServico::insere(std::optional<int> numero, bool *jaExistia, QString *erro)
{
    if (jaExistia)
        *jaExistia = false;
    // Refused before the current order is saved, so nothing has been written yet.
    if (numero && *numero > kMaiorNumeroDigitado) {
        *erro = quantia::MsgCodigoAcima(kCampoNumeroOrdem, QString::number(*numero), kMaiorNumeroDigitado);
        return false;
    }
    if (!Salva(erro))
        return false;
    // Generators stand outside transactions: a run again keeps the ID.
    const qint64 id = m_c.GeneratorValue(QStringLiteral("ORDSERVICO"));
    if (id < 0) {
        *erro = m_c.LastError();
        return false;
    }
    qint64 existente = 0;
    const QDate hoje = regional::Clock::today();
    const bool ok = db::EmTransacao(
        m_c,
        [&](QString *e) {
            // The body may run more than once; an id left by an earlier run would be taken for
            // this run's result.
            existente = 0;
            // Must come before the reads. Otherwise two terminals could both see 57 as the highest
            // number and both store 58.
            if (!travaCodigos(m_c, e))
                return false;
            qint64 novo = 0;
            db::Query q(&m_c);
            if (numero) {
                if (!q.Abre(QStringLiteral("select first 1 id from ordservico where codigo = ? order by id"),
                            {*numero}, e))
                    return false;
                if (!q.IsEmpty()) {
                    existente = q.FieldByName(QStringLiteral("ID")).Value().toLongLong();
                    return true; // stored meanwhile: nothing to write
                }
                novo = *numero;
            } else {
                // An order stored at the column's limit (typed before typed
                // numbers were bounded) is passed over: the numbering goes on
                // after the others.
                const int limite = std::numeric_limits<int>::max();
                if (!q.Abre(QStringLiteral("select max(codigo) as maior from ordservico where codigo < ?"), {limite},
                            e))
                    return false;
                const db::Field &f = q.FieldByName(QStringLiteral("MAIOR"));
                // The highest number plus one: 57 gives 58, and a table with no numbers gives 1.
                novo = f.IsNull() ? 1 : f.Value().toLongLong() + 1;
                // The maximum leaves out the limit itself. If the highest number below it is limit
                // minus one, the new number is the limit, which may already be taken.
                db::Query ocupado(&m_c);
                if (!ocupado.Abre(QStringLiteral("select first 1 id from ordservico where codigo = ?"), {novo}, e))
                    return false;
                if (novo > limite || !ocupado.IsEmpty()) {
                    *e = QStringLiteral("Não há mais números de ordem de serviço livres.");
                    return false;
                }
            }
            if (!m_c.Execute(QStringLiteral("insert into ordservico (id, codigo, dataentrada) values (?, ?, ?)"),
                             {id, novo, hoje})) {
                *e = m_c.LastError();
                return false;
            }
            return true;
        },
        erro);
    if (!ok)
        return false;
    // Nonzero only when the number was found stored. The generated id then goes unused, which
    // leaves a gap and does no harm.
    if (existente) {
        if (jaExistia)
            *jaExistia = true;
        return le(existente, erro);
    }
    return le(id, erro);
}

bool OrdemServico::Novo(QString *erro)
{
    return insere(std::nullopt, nullptr, erro);
}

bool OrdemServico::Cria(int numero, bool *jaExistia, QString *erro)
{
    return insere(numero, jaExistia, erro);
}

bool OrdemServico::AtribuiCliente(int codigo, bool *achou, QString *erro)
{
    *achou = false;
    if (!TemAtual())
        return true;
    QString e;
    // An unknown customer and a failed lookup both return nothing; the separate text tells them
    // apart, and works even when erro is null.
    const std::optional<ClienteLido> cliente = ClientePorCodigo(m_c, QString::number(codigo), &e);
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return false;
    }
    if (!cliente)
        return true;
    *achou = true;
    // Kept to undo the customer if the save fails. Edits that were pending before this call are
    // part of the copy, so they survive.
    const QVariantMap antes = m_atual;
    m_atual.insert(QStringLiteral("CODCLIENTE"), codigo);
    m_atual.insert(QStringLiteral("CLIENTE"), cliente->nome.left(40));
    // The entry date is the day the order was opened: a change of customer
    // keeps it.
    if (!m_atual.value(QStringLiteral("DATAENTRADA")).toDate().isValid())
        m_atual.insert(QStringLiteral("DATAENTRADA"), regional::Clock::today());
    if (!Salva(erro)) {
        m_atual = antes;
        return false;
    }
    return RecarregaLinhas(erro);
}

void OrdemServico::AtribuiTecnico(const QString &item)
{
    if (!TemAtual())
        return;
    // The first four characters of the list entry carry the code; NomeTecnico trims them when it
    // reads them back. Stays in memory until a save.
    m_atual.insert(QStringLiteral("TECNICO"), item.left(4));
}

bool OrdemServico::AtribuiStatus(int posicao, QString *erro)
{
    // Positions run from 1 to kQuantidadeStatus. Anything else is ignored and still returns true.
    if (!TemAtual() || posicao < 1 || posicao > kQuantidadeStatus)
        return true;
    m_atual.insert(QStringLiteral("STATUS"), QString::number(posicao));
    // Writes every pending edit of the order, not just the status.
    return Salva(erro);
}

bool OrdemServico::ExcluiServico(qint64 id, QString *erro)
{
    const bool ok = m_c.Execute(QStringLiteral("delete from ordarqserv where id = ?"), {id});
    if (!ok)
        *erro = m_c.LastError();
    // The lines are read again whether or not the delete worked. A reload error goes to its own
    // text, so erro and the result speak only of the delete.
    QString e2;
    RecarregaLinhas(&e2);
    return ok;
}

bool OrdemServico::ExcluiPeca(qint64 id, QString *erro)
{
    const bool ok = m_c.Execute(QStringLiteral("delete from ordarqprod where id = ?"), {id});
    if (!ok)
        *erro = m_c.LastError();
    // As in ExcluiServico, a reload error does not replace the delete's message.
    QString e2;
    RecarregaLinhas(&e2);
    return ok;
}

bool OrdemServico::ExcluiOrdem(QString *erro)
{
    if (!TemAtual())
        return true;
    // The order that takes its place: the next by number, else the previous.
    qint64 seguinte = 0;
    // Looked up before the delete, because vizinho starts from the current number and id.
    if (!vizinho(Movimento::Proximo, &seguinte, erro))
        return false;
    if (seguinte == 0 && !vizinho(Movimento::Anterior, &seguinte, erro))
        return false;
    const qint64 id = m_id;
    const QString numero = TextoNumeroOrdem(NumeroAtual());
    // The order and its lines go together or not at all: a failure in any of the three deletes
    // undoes the others.
    const bool ok = db::EmTransacao(
        m_c,
        [&](QString *e) {
            if (!m_c.Execute(QStringLiteral("delete from ordservico where id = ?"), {id})
                || !m_c.Execute(QStringLiteral("delete from ordarqserv where codigo = ?"), {numero})
                || !m_c.Execute(QStringLiteral("delete from ordarqprod where codigo = ?"), {numero})) {
                *e = m_c.LastError();
                return false;
            }
            return true;
        },
        erro);
    if (!ok)
        return false;
    // Forgets the deleted order before reading the next, so if that read fails no later save can
    // aim at a row that is gone.
    m_id = 0;
    m_lido.clear();
    m_atual.clear();
    if (seguinte == 0)
        return RecarregaLinhas(erro);
    return le(seguinte, erro);
}

// --- Line entry ------------------------------------------------------------------

QVector<LinhaServico> LinhasDoServico(const QString &descricao, const QStringList &outras, double quant,
                                      double valor)
{
    QVector<LinhaServico> linhas;
    linhas.append({descricao, {}, {}});
    for (const QString &o : outras)
        if (!o.isEmpty())
            linhas.append({o, {}, {}});
    // Only the last line carries the amounts, so a description spread over three lines is charged
    // once: the first two have null quantity and value and add nothing. The list is never empty
    // here, since the description is added even when blank.
    linhas.last().quant = quant;
    linhas.last().valor = valor;
    return linhas;
}

bool GravaServico(db::Connection &c, int numeroOrdem, const QVector<LinhaServico> &linhas, QString *erro)
{
    // The column's limits are read once and used for each line.
    db::ColunaTexto nome;
    if (!db::LeColunaTexto(c, QStringLiteral("ORDARQSERV"), QStringLiteral("NOME"), &nome, erro))
        return false;
    // Every line is checked before the first insert. Null quantity and value pass, as they belong
    // to lines of text only.
    for (const LinhaServico &l : linhas) {
        if (!db::TextoCabe(nome, kCampoServico, l.nome, erro))
            return false;
        if ((!l.quant.isNull() && !quantia::ConfereTipo(quantia::Tipo::Quantidade, kCampoQuantidade, l.quant.toDouble(), erro))
            || (!l.valor.isNull() && !quantia::ConfereTipo(quantia::Tipo::Dinheiro, kCampoValor, l.valor.toDouble(), erro)))
            return false;
    }
    const QString numero = TextoNumeroOrdem(numeroOrdem);
    return db::EmTransacao(
        c,
        [&](QString *e) {
            // Written in list order, each with the next generated id. kServicos sorts by id, so
            // the description reads back in the order it was entered.
            for (const LinhaServico &l : linhas) {
                if (!c.Execute(QStringLiteral("insert into ordarqserv (id, codigo, nome, quant, valor) "
                                              "values (gen_id(ordarqserv, 1), ?, ?, ?, ?)"),
                               {numero, l.nome, l.quant,
                                l.valor.isNull() ? l.valor : QVariant(ArredondaCentavos(l.valor.toDouble()))})) {
                    *e = c.LastError();
                    return false;
                }
            }
            return true;
        },
        erro);
}

std::optional<Oferta> ServicoDoCatalogo(db::Connection &c, const QString &codigo, QString *erro)
{
    const QString t = codigo.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    db::Query q(&c);
    // A failed read and an unknown code both return nothing; the caller has to look at erro to
    // tell them apart.
    if (!q.Abre(QStringLiteral("select first 1 nome, valor from servico where codigo = ? order by id"), {t}, erro)
        || q.IsEmpty())
        return std::nullopt;
    return Oferta{q.FieldByName(QStringLiteral("NOME")).AsString(), q.FieldByName(QStringLiteral("VALOR")).AsFloat()};
}

std::optional<Oferta> ProdutoDaPeca(db::Connection &c, const QString &codigo, QString *erro)
{
    // The same CodigoPeca as in GravaPeca, so the product offered is the one whose code is stored.
    const QString t = CodigoPeca(codigo);
    if (t.isEmpty())
        return std::nullopt;
    const std::optional<ProdutoLido> p = ProdutoPorCodigo(c, t, erro);
    if (!p)
        return std::nullopt;
    // A product without a price is offered at 0.
    return Oferta{p->nome, p->valor.value_or(0)};
}

bool GravaPeca(db::Connection &c, int numeroOrdem, const QString &codigo, double quant, double valor,
               bool *gravada, QString *erro)
{
    *gravada = false;
    const QString t = CodigoPeca(codigo);
    // An empty code returns true with gravada false: nothing was wrong and nothing was stored, so
    // callers need to look at both.
    if (t.isEmpty())
        return true;
    // The code whole or not at all: cut, it would name another product, or none.
    if (!db::TextoCabe(c, kCampoProduto, t, QStringLiteral("ORDARQPROD"), QStringLiteral("CODPROD"), erro)
        || !quantia::ConfereTipo(quantia::Tipo::Quantidade, kCampoQuantidade, quant, erro)
        || !quantia::ConfereTipo(quantia::Tipo::Dinheiro, kCampoValor, valor, erro))
        return false;
    if (!c.Execute(QStringLiteral("insert into ordarqprod (id, codigo, codprod, quant, valor) "
                                  "values (gen_id(ordarqprod, 1), ?, ?, ?, ?)"),
                   {TextoNumeroOrdem(numeroOrdem), t, quant, ArredondaCentavos(valor)})) {
        *erro = c.LastError();
        return false;
    }
    *gravada = true;
    return true;
}

// --- Catalogue ------------------------------------------------------------------

CatalogoServicos::CatalogoServicos(db::Connection &c) : m_c(c), m_lista(&c)
{
}

qint64 CatalogoServicos::IdAtual() const
{
    // The cast is there because this method is const while FieldByName is not; the field is only
    // read.
    return TemAtual() ? const_cast<db::Query &>(m_lista).FieldByName(QStringLiteral("ID")).Value().toLongLong() : 0;
}

QString CatalogoServicos::CodigoAtual() const
{
    return TemAtual() ? const_cast<db::Query &>(m_lista).FieldByName(QStringLiteral("CODIGO")).AsString() : QString();
}

QString CatalogoServicos::NomeAtual() const
{
    return TemAtual() ? const_cast<db::Query &>(m_lista).FieldByName(QStringLiteral("NOME")).AsString() : QString();
}

double CatalogoServicos::ValorAtual() const
{
    return TemAtual() ? const_cast<db::Query &>(m_lista).FieldByName(QStringLiteral("VALOR")).AsFloat() : 0.0;
}

bool CatalogoServicos::recarrega(qint64 id, QString *erro)
{
    if (!m_lista.Abre(QStringLiteral("select id, codigo, nome, valor from servico order by codigo, id"), {}, erro))
        return false;
    // Found by id, not by position, since rows may have been added or removed since the last read.
    // An id of 0 asks for no particular row.
    if (id)
        m_lista.Locate(QStringLiteral("ID"), id);
    return true;
}

bool CatalogoServicos::Abre(QString *erro)
{
    return recarrega(0, erro);
}

void CatalogoServicos::VaiParaLinha(int linha)
{
    // Rows count from 0 here and from 1 in the list: row 0 is record 1. Rows out of range are
    // ignored.
    if (m_lista.Active() && linha >= 0 && linha < m_lista.RecordCount())
        m_lista.setRecNo(linha + 1);
}

void CatalogoServicos::Navega(Movimento m)
{
    if (!m_lista.Active() || m_lista.IsEmpty())
        return;
    switch (m) {
    case Movimento::Primeiro:
        m_lista.First();
        break;
    case Movimento::Anterior:
        m_lista.Prior();
        break;
    case Movimento::Proximo:
        // Next is not called on the last record, so the cursor stays on an entry.
        if (m_lista.RecNo() < m_lista.RecordCount())
            m_lista.Next();
        break;
    case Movimento::Ultimo:
        m_lista.Last();
        break;
    }
}

bool CatalogoServicos::Localiza(const QString &codigo, bool *achou, QString *erro)
{
    *achou = false;
    const QString t = codigo.trimmed().toUpper();
    db::Query q(&m_c);
    // Asks the database rather than the loaded list, so a service added on another terminal is
    // found too.
    if (!q.Abre(QStringLiteral("select first 1 id from servico where codigo = ? order by id"), {t}, erro))
        return false;
    if (q.IsEmpty())
        return true;
    *achou = true;
    const qint64 id = q.FieldByName(QStringLiteral("ID")).Value().toLongLong();
    // The list may be closed or older than the row just found; reading it again brings the row in.
    if (!m_lista.Active() || !m_lista.Locate(QStringLiteral("ID"), id))
        return recarrega(id, erro);
    return true;
}

bool CatalogoServicos::Cadastra(const QString &codigo, QString *erro)
{
    // Trimmed and in capitals, the same form Localiza searches for.
    const QString t = codigo.trimmed().toUpper();
    if (!db::TextoCabe(m_c, QStringLiteral("Codigo"), t, QStringLiteral("SERVICO"), QStringLiteral("CODIGO"), erro))
        return false;
    const qint64 id = m_c.GeneratorValue(QStringLiteral("SERVICO"));
    if (id < 0) {
        *erro = m_c.LastError();
        return false;
    }
    qint64 existente = 0;
    const bool ok = db::EmTransacao(
        m_c,
        [&](QString *e) {
            existente = 0;
            // Taken before the search, so two terminals cannot both find the code free and store
            // it twice.
            if (!travaCodigos(m_c, e))
                return false;
            db::Query q(&m_c);
            if (!q.Abre(QStringLiteral("select first 1 id from servico where codigo = ? order by id"), {t}, e))
                return false;
            if (!q.IsEmpty()) {
                // A code already stored is not an error: nothing is inserted and the list moves to
                // that entry.
                existente = q.FieldByName(QStringLiteral("ID")).Value().toLongLong();
                return true;
            }
            // Only the code is stored now; name and value are filled in by Salva.
            if (!m_c.Execute(QStringLiteral("insert into servico (id, codigo) values (?, ?)"), {id, t})) {
                *e = m_c.LastError();
                return false;
            }
            return true;
        },
        erro);
    if (!ok)
        return false;
    return recarrega(existente ? existente : id, erro);
}

bool CatalogoServicos::Salva(const QString &nome, double valor, QString *erro)
{
    if (!TemAtual())
        return true;
    // The name whole in its column, the value money.
    const QString gravado = nome.toUpper();
    if (!db::TextoCabe(m_c, QStringLiteral("Nome"), gravado, QStringLiteral("SERVICO"), QStringLiteral("NOME"), erro)
        || !quantia::ConfereTipo(quantia::Tipo::Dinheiro, kCampoValor, valor, erro))
        return false;
    // Taken before the reload, which would lose the position; the id then leads back to the same
    // entry.
    const qint64 id = IdAtual();
    if (!m_c.Execute(QStringLiteral("update servico set nome = ?, valor = ? where id = ?"),
                     {gravado, ArredondaCentavos(valor), id})) {
        *erro = m_c.LastError();
        return false;
    }
    return recarrega(id, erro);
}

bool CatalogoServicos::Exclui(QString *erro)
{
    if (!TemAtual())
        return true;
    // Noted before the delete, as the reload moves the cursor.
    const int linha = m_lista.currentIndex();
    if (!m_c.Execute(QStringLiteral("delete from servico where id = ?"), {IdAtual()})) {
        *erro = m_c.LastError();
        return false;
    }
    if (!recarrega(0, erro))
        return false;
    // Stays at the same position, or on the new last row. Deleting index 1 of five gives min(1, 3)
    // + 1 = 2, the entry that followed; deleting index 4 gives min(4, 3) + 1 = 4, the last one
    // left.
    if (!m_lista.IsEmpty())
        m_lista.setRecNo(qMin(linha, m_lista.RecordCount() - 1) + 1);
    return true;
}

} // namespace servico
