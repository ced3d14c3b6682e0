/*
 * Keeps delivery couriers, districts with their fees, phone customers and open orders in the
 * database, and builds slips, billing lines and sales reports from them. A phone number doubles as
 * the customer code: ClienteDoTelefone finds or creates the customer, AbrePedidoEntrega finds or
 * opens the order under the same number, and IncluiItem adds its lines. LinhasFaturadas turns the
 * items into billed lines, and TotalCentavos adds those up for the order's value and the delivery
 * slip. Amounts travel as doubles but are rounded and added in whole cents. Steps that must not
 * create a second code, customer or order touch GERAID first, inside a transaction.
 */
#include "customers/delivery/Delivery.h"

#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/Entidades.h"
#include "core/nucleo/OrdemNomes.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TextoColuna.h"
#include "platform/db/Transacao.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/CampoDigitado.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"

#include <cmath>

namespace {

// Runs one statement with its values bound to the question marks in order. A statement that
// matches no row still counts as success, so a caller that must know whether a row was there
// passes linhas and tests it for zero. On failure linhas is left as it was; erro may be null.
bool executa(db::Connection &c, const QString &sql, const QVariantList &valores, QString *erro, int *linhas = nullptr)
{
    db::Query q(&c);
    q.SQL().Add(sql);
    q.SQL().Valores(valores);
    if (!q.ExecSQL()) {
        if (erro)
            *erro = q.LastError();
        return false;
    }
    if (linhas)
        *linhas = q.RowsAffected();
    return true;
}

// Rounds to the nearest cent, halves away from zero: 12.8999996 * 100 is 1289.99996, which gives
// 1290. The value must be finite and fit 64 bits once multiplied, so typed input is range-checked
// in ConfereLocal before it gets here.
qint64 centavos(double v)
{
    return qint64(std::llround(v * 100));
}

// Takes whole cents back to a double for storing or printing. Sums are kept in cents and converted
// once at the end, so no binary error builds up from line to line.
double reais(qint64 c)
{
    return double(c) / 100;
}

// Rows stored while the columns were single precision keep its tail: 12.9
// comes back as 12.8999996.
double dinheiro(double v)
{
    return reais(centavos(v));
}

// Quantities keep three decimals, so 0.1 + 0.2 becomes exactly the double nearest to 0.3 again.
// Used on what is read from DELIITEM and on the sums of joined lines.
double quantidade(double v)
{
    return double(std::llround(v * 1000)) / 1000;
}

// Keeps a null column apart from a stored 0: null gives an empty optional, while 0 comes back as a
// value.
std::optional<int> inteiroOpcional(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toInt();
}

// Writes GERAID back unchanged just to hold its lock until the surrounding transaction ends.
// Another terminal running the same statement cannot get past it meanwhile, so a count or a max
// read after this call stays true until the insert that depends on it. It has to come first in the
// steps and only works inside a transaction.
bool reservaGeraId(db::Connection &c, QString *erro)
{
    return executa(c, QStringLiteral("update GERAID set ID = ID"), {}, erro);
}

QString duas(double v)
{
    return regional::formatFloat(u"0.00", v);
}

} // namespace

// --- Couriers ----------------------------------------------------------------------------

bool ListaEntregadores(db::Connection &c, bool porNome, QList<Entregador> *lista, QString *erro)
{
    // Emptied before the query, so a failed read leaves an empty list and not the previous
    // couriers.
    lista->clear();
    db::Query q(&c);
    // By name, equal names fall back to CODIGO and then ID, which keeps the order the same from
    // one call to the next.
    if (!q.Abre(QStringLiteral("select ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, FONE from DELICAD order by ")
                    + (porNome ? NomeEmOrdem(QStringLiteral("NOME")) + QStringLiteral(", CODIGO, ID") : QStringLiteral("CODIGO, ID")),
                {}, erro))
        return false;
    for (q.First(); !q.Eof(); q.Next()) {
        Entregador e;
        e.id = q.FieldByName(QStringLiteral("ID")).AsInteger();
        e.codigo = q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
        e.nome = q.FieldByName(QStringLiteral("NOME")).AsString();
        e.endereco = q.FieldByName(QStringLiteral("ENDERECO")).AsString();
        e.cidade = q.FieldByName(QStringLiteral("CIDADE")).AsString();
        e.estado = q.FieldByName(QStringLiteral("ESTADO")).AsString();
        e.fone = q.FieldByName(QStringLiteral("FONE")).AsString();
        lista->append(e);
    }
    return true;
}

// Proposes one above the highest code in the list, padded to six digits: codes 3 and 12 give
// 000013, an empty list gives 000001. Gaps are not filled. It is only a proposal from a list
// already read, so GravaEntregador checks the code again when it stores it.
QString ProximoCodigoEntregador(const QList<Entregador> &lista)
{
    // Held in 64 bits so that adding 1 to the largest int code does not overflow.
    qint64 maior = 0;
    for (const Entregador &e : lista)
        maior = qMax<qint64>(maior, e.codigo);
    return regional::formatFloat(u"000000", double(maior + 1));
}

// Checks the code and the texts first, then updates or inserts in one transaction. With novo set,
// a code already taken is replaced by the next free one; without it, a taken code means that
// courier is updated, and a code not found is inserted. The code really stored comes back in
// codigo and may differ from the typed one.
GravacaoEntregador GravaEntregador(db::Connection &c, const QString &codigoDigitado, const Entregador &dados, bool novo,
                                   int *codigo, QString *erro)
{
    // A code from 1 up, each text whole in its column: refused naming the
    // field, nothing written.
    int digitado = 0;
    if (!quantia::LeCodigo(kCampoCodigoEntregador, codigoDigitado, &digitado, erro))
        return GravacaoEntregador::Erro;
    // LeCodigo lets 0 through as a readable number, so zero needs its own refusal here.
    if (digitado == 0) {
        if (erro)
            *erro = quantia::MsgAcimaDeZero(kCampoCodigoEntregador);
        return GravacaoEntregador::Erro;
    }
    const struct {
        const char *campo, *coluna;
        QString texto;
    } campos[] = {{"Entregador", "NOME", dados.nome.trimmed()},
                  {"Endereço", "ENDERECO", dados.endereco.trimmed()},
                  {"Cidade", "CIDADE", dados.cidade.trimmed()},
                  {"Estado", "ESTADO", dados.estado.trimmed()},
                  {"Fone", "FONE", dados.fone.trimmed()}};
    // Filled in the order of campos, which must stay the order of the columns in both the update
    // and the insert below, because the values are bound by position.
    QVariantList textos;
    for (const auto &t : campos) {
        if (!db::TextoCabe(c, QString::fromUtf8(t.campo), t.texto, QStringLiteral("DELICAD"), QLatin1String(t.coluna), erro))
            return GravacaoEntregador::Erro;
        textos << t.texto;
    }
    int gravado = digitado;
    const auto passos = [&](QString *motivo) {
        // Set again at the start of the steps, so a number picked by an earlier run of them could
        // not leak into a repeated one.
        gravado = digitado;
        // Only a new courier may need a number chosen here, so an edit does not queue behind other
        // terminals.
        if (novo && !reservaGeraId(c, motivo))
            return false;
        db::Query q(&c);
        if (!q.Abre(QStringLiteral("select count(*) from DELICAD where CODIGO = ?"), {digitado}, motivo))
            return false;
        bool existe = q.Fields(0).AsInteger() > 0;
        if (existe && novo) {
            // Another terminal stored the proposed code meanwhile: the next one.
            if (!q.Abre(QStringLiteral("select coalesce(max(CODIGO), 0) + 1 from DELICAD"), {}, motivo))
                return false;
            // If 7 was proposed but another terminal stored 7 first, the highest code is now 7 and
            // this courier gets 8. GERAID is held, so no other terminal saving through these steps
            // can pick the same 8. Clearing existe then sends the flow to the insert and leaves
            // the other courier's row alone.
            gravado = q.Fields(0).AsInteger();
            existe = false;
        }
        // In the update the code is the last question mark, so it follows the texts; in the insert
        // CODIGO comes before them, so it goes in front.
        if (existe)
            return executa(c,
                           QStringLiteral("update DELICAD set NOME = ?, ENDERECO = ?, CIDADE = ?, ESTADO = ?, FONE = ? "
                                          "where CODIGO = ?"),
                           textos + QVariantList{gravado}, motivo);
        return executa(c,
                       QStringLiteral("insert into DELICAD (ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, FONE) "
                                      "values (GEN_ID(DELICAD,1), ?, ?, ?, ?, ?, ?)"),
                       QVariantList{gravado} + textos, motivo);
    };
    if (!db::EmTransacao(c, passos, erro))
        return GravacaoEntregador::Erro;
    // Handed over only after the transaction succeeded; on an error the caller's variable keeps
    // its old value.
    if (codigo)
        *codigo = gravado;
    return GravacaoEntregador::Gravado;
}

bool ExcluiEntregador(db::Connection &c, int id, QString *erro)
{
    return executa(c, QStringLiteral("delete from DELICAD where ID = ?"), {id}, erro);
}

// --- Districts ---------------------------------------------------------------------------

bool ListaLocais(db::Connection &c, QList<LocalEntrega> *lista, QString *erro)
{
    lista->clear();
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select ID, BAIRRO, TAXA from ENTREGA order by BAIRRO, ID"), {}, erro))
        return false;
    for (q.First(); !q.Eof(); q.Next())
        lista->append({q.FieldByName(QStringLiteral("ID")).AsInteger(), q.FieldByName(QStringLiteral("BAIRRO")).AsString(),
                       dinheiro(q.FieldByName(QStringLiteral("TAXA")).AsFloat())});
    return true;
}

namespace {

double taxaLida(const QString &texto, bool *ok)
{
    return quantia::Numero(texto, ok);
}

} // namespace

// Reads the fee for use as a number, with 0 for text that cannot be read. It checks no range and
// reports nothing; ConfereLocal is the one that refuses bad input.
double TaxaDigitada(const QString &texto)
{
    bool ok = false;
    const double v = taxaLida(texto, &ok);
    return ok ? v : 0;
}

// Returns the first field at fault so the caller can tell which one to correct, or Nenhum when
// both are good. The name is tested before the fee. The rounded fee is written to valor only on
// success, the message only on refusal.
CampoLocal ConfereLocal(const QString &bairro, const QString &taxa, double *valor, QString *mensagem)
{
    const QString nome = bairro.trimmed();
    if (nome.isEmpty()) {
        *mensagem = kMsgBairroObrigatorio;
        return CampoLocal::Bairro;
    }
    if (nome.size() > 20) {
        *mensagem = kMsgBairroLongo;
        return CampoLocal::Bairro;
    }
    // A character the district's column cannot keep, named as its field.
    db::ColunaTexto bairroCol;
    // The column is described by hand because there is no connection here to ask. Only the
    // character set is set; the length was already tested against 20 above.
    bairroCol.existe = bairroCol.win1252 = true;
    if (!db::TextoCabe(bairroCol, QStringLiteral("Bairro"), nome, mensagem))
        return CampoLocal::Bairro;
    bool ok = true;
    // A blank fee means free delivery and counts as 0. taxaLida is not called for it, which is why
    // ok has to start as true.
    const double v = taxa.trimmed().isEmpty() ? 0 : taxaLida(taxa, &ok);
    // In cents (9999,994 is the 9999,99 it is stored as), once the value is
    // known to fit them.
    if (!ok || !std::isfinite(v) || v < 0 || v > kTaxaEntregaMaxima + 1 || centavos(v) > centavos(kTaxaEntregaMaxima)) {
        *mensagem = kMsgTaxaEntregaInvalida;
        return CampoLocal::Taxa;
    }
    *valor = dinheiro(v);
    return CampoLocal::Nenhum;
}

// The trimmed district name acts as the key: saving a name that is already stored changes its fee,
// and a new name adds a row. The input is checked here again, so callers need not have called
// ConfereLocal first.
bool GravaLocal(db::Connection &c, const QString &bairro, const QString &taxa, QString *erro)
{
    const QString nome = bairro.trimmed();
    double valor = 0;
    // ConfereLocal writes its message without testing the pointer, while erro may be null here, so
    // the text goes through a local string.
    QString recusa;
    if (ConfereLocal(bairro, taxa, &valor, &recusa) != CampoLocal::Nenhum) {
        if (erro)
            *erro = recusa;
        return false;
    }
    const auto passos = [&](QString *motivo) {
        int linhas = 0;
        if (!executa(c, QStringLiteral("update ENTREGA set TAXA = ? where BAIRRO = ?"), {valor, nome}, motivo, &linhas))
            return false;
        // The row count of the update tells whether the district exists, which saves a separate
        // select. Zero rows leads to the insert.
        if (linhas > 0)
            return true;
        return executa(c, QStringLiteral("insert into ENTREGA (ID, BAIRRO, TAXA) values (GEN_ID(ENTREGA,1), ?, ?)"),
                       {nome, valor}, motivo);
    };
    return db::EmTransacao(c, passos, erro);
}

bool ExcluiLocal(db::Connection &c, int id, QString *erro)
{
    return executa(c, QStringLiteral("delete from ENTREGA where ID = ?"), {id}, erro);
}

// --- Customers -----------------------------------------------------------------------------

bool TelefoneValido(const QString &texto, int *fone)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() > 10)
        return false;
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    // At most ten digits get this far, so the 64-bit conversion cannot overflow and the range can
    // be tested afterwards.
    const qint64 v = t.toLongLong();
    if (v < 1 || v > 2147483647)
        return false;
    *fone = int(v);
    return true;
}

// A customer that does not exist is not an error: the result is true, achado is false and cliente
// is blank except for its code. Callers must look at both.
bool LeClienteEntrega(db::Connection &c, int codigo, ClienteEntrega *cliente, bool *achado, QString *erro)
{
    QString e;
    const std::optional<ClienteLido> lido = ClientePorCodigo(c, QString::number(codigo), &e);
    // An empty optional alone cannot tell a failed read from a missing customer, so the message
    // decides.
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return false;
    }
    *achado = lido.has_value();
    *cliente = ClienteEntrega{};
    cliente->codigo = codigo;
    if (lido) {
        cliente->nome = lido->nome;
        cliente->endereco = lido->endereco;
        cliente->bairro = lido->bairro;
        cliente->cidade = lido->cidade;
        cliente->estado = lido->estado;
        cliente->ref = lido->ref;
        cliente->fax = lido->fax;
    }
    return true;
}

// Returns the customer whose code is this phone, creating a row with nothing but ID and CODIGO if
// there is none. The first read takes no lock, so a known customer costs one lookup; the
// transaction is entered only when the row seems to be missing.
bool ClienteDoTelefone(db::Connection &c, int fone, ClienteEntrega *cliente, QString *erro)
{
    bool achado = false;
    if (!LeClienteEntrega(c, fone, cliente, &achado, erro))
        return false;
    if (achado)
        return true;
    const auto passos = [&](QString *motivo) {
        if (!reservaGeraId(c, motivo))
            return false;
        db::Query q(&c);
        if (!q.Abre(QStringLiteral("select count(*) from CLIENTES where CODIGO = ?"), {fone}, motivo))
            return false;
        // Looked up again under the lock, because another terminal may have added the same phone
        // since the first read. Without this the customer could be stored twice.
        if (q.Fields(0).AsInteger() > 0)
            return true;
        return executa(c, QStringLiteral("insert into CLIENTES (ID, CODIGO) values (GEN_ID(CLIENTES,1), ?)"), {fone},
                       motivo);
    };
    if (!db::EmTransacao(c, passos, erro))
        return false;
    // Read back and not filled in by hand, so that a row another terminal created is returned with
    // whatever details it already holds.
    return LeClienteEntrega(c, fone, cliente, &achado, erro);
}

// Updates the row found by its code and never creates one; ClienteDoTelefone must have run before.
// The fax in the structure is not saved.
bool GravaClienteEntrega(db::Connection &c, const ClienteEntrega &d, QString *erro)
{
    // Each text whole in its column, never cut.
    const struct {
        const char *campo, *coluna;
        // References into d, which outlives this table, so the texts are not copied.
        const QString &texto;
    } campos[] = {{"Nome", "NOME", d.nome},     {"Endereco", "ENDERECO", d.endereco}, {"Bairro", "BAIRRO", d.bairro},
                  {"Cidade", "CIDADE", d.cidade}, {"Referência", "REF", d.ref},       {"Estado", "ESTADO", d.estado}};
    for (const auto &t : campos)
        if (!db::TextoCabe(c, QString::fromUtf8(t.campo), t.texto, QStringLiteral("CLIENTES"), QLatin1String(t.coluna), erro))
            return false;
    return executa(c,
                   QStringLiteral("update CLIENTES set NOME = ?, ENDERECO = ?, BAIRRO = ?, CIDADE = ?, REF = ?, ESTADO = ? "
                                  "where CODIGO = ?"),
                   {d.nome, d.endereco, d.bairro, d.cidade, d.ref, d.estado, d.codigo},
                   erro);
}

// --- Orders ---------------------------------------------------------------------------------

bool AbrePedidoEntrega(db::Connection &c, int fone, const QString &nomeCliente, int *pedido, QString *erro)
{
    if (!db::TextoCabe(c, QStringLiteral("Nome"), nomeCliente, QStringLiteral("DELIVERE"), QStringLiteral("CLIENTE"), erro))
        return false;
    // Taken once, so DATA and HORA belong to the same instant even around midnight.
    const QDateTime agora = regional::Clock::now();
    const auto passos = [&](QString *motivo) {
        if (!reservaGeraId(c, motivo))
            return false;
        db::Query q(&c);
        if (!q.Abre(QStringLiteral("select first 1 ID from DELIVERE where CODIGO = ? order by ID"), {fone}, motivo))
            return false;
        if (q.IsEmpty()) {
            if (!executa(c,
                         QStringLiteral("insert into DELIVERE (ID, CODIGO, DATA, HORA, CLIENTE, FONE) "
                                        "values (GEN_ID(DELIVERE,1), ?, ?, ?, ?, ?)"),
                         {fone, agora.date(), regional::timeToStr(agora.time()).trimmed(), nomeCliente,
                          QString::number(fone)},
                         motivo))
                return false;
            // The ID comes from the generator inside the insert, so the row is selected again to
            // learn it. The field read below then serves both the found and the new order.
            if (!q.Abre(QStringLiteral("select first 1 ID from DELIVERE where CODIGO = ? order by ID"), {fone}, motivo))
                return false;
        }
        *pedido = q.Fields(0).AsInteger();
        return true;
    };
    return db::EmTransacao(c, passos, erro);
}

namespace {

// Left joins, so an order with no courier or district yet still appears. pedidoDaLinha reads the
// columns by bare name: ENTREGA is the district's ID held by the order, and NOME is the courier's
// name. Adding another ID or NOME column without an alias would make those reads ambiguous.
const QString kSelectPedidos = QStringLiteral(
    "select DELI.ID, DELI.CODIGO, DELI.DATA, DELI.HORA, DELI.STATUS, DELI.VALOR, DELI.MOTOBOY, DELI.ENTREGA, "
    "DELI.CLIENTE, DELI.FONE, ENTR.BAIRRO, ENTR.TAXA, MBOY.NOME from DELIVERE DELI "
    "left join ENTREGA ENTR on DELI.ENTREGA = ENTR.ID left join DELICAD MBOY on DELI.MOTOBOY = MBOY.ID");

PedidoEntrega pedidoDaLinha(db::Query &q)
{
    PedidoEntrega p;
    p.id = q.FieldByName(QStringLiteral("ID")).AsInteger();
    p.codigo = q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    p.data = q.FieldByName(QStringLiteral("DATA")).AsDate();
    p.hora = q.FieldByName(QStringLiteral("HORA")).AsString();
    p.status = q.FieldByName(QStringLiteral("STATUS")).AsString();
    p.valor = dinheiro(q.FieldByName(QStringLiteral("VALOR")).AsFloat());
    p.motoboy = inteiroOpcional(q.FieldByName(QStringLiteral("MOTOBOY")).Value());
    p.entrega = inteiroOpcional(q.FieldByName(QStringLiteral("ENTREGA")).Value());
    p.cliente = q.FieldByName(QStringLiteral("CLIENTE")).AsString();
    p.fone = q.FieldByName(QStringLiteral("FONE")).AsString();
    p.bairro = q.FieldByName(QStringLiteral("BAIRRO")).AsString();
    // Without a district the fee is 0 whatever the join returned. Keep this after the order's own
    // columns have been put in p, since TemLocal answers from that object.
    p.taxa = p.TemLocal() ? dinheiro(q.FieldByName(QStringLiteral("TAXA")).AsFloat()) : 0;
    p.nomeEntregador = q.FieldByName(QStringLiteral("NOME")).AsString();
    return p;
}

} // namespace

bool ListaPedidos(db::Connection &c, QList<PedidoEntrega> *lista, QString *erro)
{
    lista->clear();
    db::Query q(&c);
    if (!q.Abre(kSelectPedidos + QStringLiteral(" order by DELI.HORA, DELI.ID"), {}, erro))
        return false;
    for (q.First(); !q.Eof(); q.Next())
        lista->append(pedidoDaLinha(q));
    return true;
}

// An ID that is gone, for instance an order billed on another terminal, gives true with achado
// false and a blank order; false is kept for a failed query.
bool LePedido(db::Connection &c, int id, PedidoEntrega *pedido, bool *achado, QString *erro)
{
    db::Query q(&c);
    if (!q.Abre(kSelectPedidos + QStringLiteral(" where DELI.ID = ?"), {id}, erro))
        return false;
    *achado = !q.IsEmpty();
    *pedido = *achado ? pedidoDaLinha(q) : PedidoEntrega{};
    return true;
}

bool ItensPedido(db::Connection &c, int pedido, QList<ItemEntrega> *itens, QString *erro)
{
    itens->clear();
    db::Query q(&c);
    // The extra product condition belongs to the join and not to the where. An item whose product
    // finds no match therefore stays in the list, with an empty name, and still counts in the
    // total.
    if (!q.Abre(QStringLiteral("select DITEM.ID, DITEM.CODIGO, DITEM.OBS, DITEM.QUANT, DITEM.VALOR, PROD.NOME as NOMEPROD "
                               "from DELIITEM DITEM left join PRODUTOS PROD on DITEM.CODIGO = PROD.CODIGO and ")
                    + CodigoUnicoSql(QStringLiteral("PRODUTOS"), QStringLiteral("PROD"))
                    + QStringLiteral(" where DITEM.PEDIDO = ? order by DITEM.ID"),
                {QString::number(pedido)}, erro))
        return false;
    for (q.First(); !q.Eof(); q.Next()) {
        ItemEntrega i;
        i.id = q.FieldByName(QStringLiteral("ID")).AsInteger();
        i.codigo = q.FieldByName(QStringLiteral("CODIGO")).AsString();
        i.obs = q.FieldByName(QStringLiteral("OBS")).AsString();
        i.quant = quantidade(q.FieldByName(QStringLiteral("QUANT")).AsFloat());
        i.valor = dinheiro(q.FieldByName(QStringLiteral("VALOR")).AsFloat());
        i.nomeProduto = q.FieldByName(QStringLiteral("NOMEPROD")).AsString();
        itens->append(i);
    }
    return true;
}

QString LegendaEntregador(const PedidoEntrega &p)
{
    return p.TemEntregador() ? p.nomeEntregador.trimmed() : kSelecioneEntregador;
}

// A district Centro with a fee of 5 reads as Centro, R$ and 5.00 in the regional format. The outer
// trim removes the leading blank left when the district's name is empty.
QString LegendaLocal(const PedidoEntrega &p)
{
    return p.TemLocal() ? (p.bairro.trimmed() + QStringLiteral(" R$ ") + duas(p.taxa)).trimmed() : kSelecioneLocal;
}

// Adds the lines as they will be billed, delivery fee included when the order has a district.
// Cents are taken per line after joining, so juntar must have the same value here as at billing or
// the two totals may differ by a cent.
qint64 TotalCentavos(const QList<ItemEntrega> &itens, const PedidoEntrega &p, bool juntar)
{
    Centavos total;
    for (const LinhaFaturada &l : LinhasFaturadas(itens, p, juntar))
        total += Centavos::DaLinha(l.quantidade, l.valor);
    return total.valor();
}

// Writes VALOR only when the amount differs at two decimals, which avoids a needless update each
// time an order is shown. mudou is set before the update runs, so it is true even if that update
// then fails.
bool AtualizaValorPedido(db::Connection &c, const PedidoEntrega &p, qint64 totalCentavos, bool *mudou, QString *erro)
{
    *mudou = duas(p.valor) != duas(reais(totalCentavos));
    if (!*mudou)
        return true;
    return executa(c, QStringLiteral("update DELIVERE set VALOR = ? where ID = ?"), {reais(totalCentavos), p.id}, erro);
}

bool AtribuiEntregador(db::Connection &c, int pedido, int entregador, QString *erro)
{
    return executa(c, QStringLiteral("update DELIVERE set MOTOBOY = ? where ID = ?"), {entregador, pedido}, erro);
}

bool AtribuiLocal(db::Connection &c, int pedido, int local, QString *erro)
{
    return executa(c, QStringLiteral("update DELIVERE set ENTREGA = ? where ID = ?"), {local, pedido}, erro);
}

bool MarcaStatus(db::Connection &c, int pedido, const QString &status, QString *erro)
{
    return executa(c, QStringLiteral("update DELIVERE set STATUS = ? where ID = ?"), {status, pedido}, erro);
}

// The order's row goes before its lines because it is the row IncluiItem touches before inserting.
// Both then meet on the same row first, and a line being added is not left behind without an
// order. A failure in either delete undoes both.
bool ExcluiPedidoEntrega(db::Connection &c, int pedido, QString *erro)
{
    const auto passos = [&](QString *motivo) {
        return executa(c, QStringLiteral("delete from DELIVERE where ID = ?"), {pedido}, motivo)
               && executa(c, QStringLiteral("delete from DELIITEM where PEDIDO = ?"), {QString::number(pedido)}, motivo);
    };
    return db::EmTransacao(c, passos, erro);
}

// Leaves the order's VALOR as it is; the total has to be worked out again and passed to
// AtualizaValorPedido.
bool ExcluiItem(db::Connection &c, int item, QString *erro)
{
    return executa(c, QStringLiteral("delete from DELIITEM where ID = ?"), {item}, erro);
}

// An unknown product returns true with achado false, and nome and valor keep what the caller had
// in them. A product with no price counts as 0.
bool LeProdutoEntrega(db::Connection &c, const QString &codigo, QString *nome, double *valor, bool *achado,
                      QString *erro)
{
    QString e;
    const std::optional<ProdutoLido> p = ProdutoPorCodigo(c, NormalizaCodigo(codigo), &e);
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return false;
    }
    *achado = p.has_value();
    if (p) {
        *nome = p->nome;
        *valor = dinheiro(p->valor.value_or(0));
    }
    return true;
}

// Tests the end code first, then quantity, observation and product, and opens a transaction only
// when they all pass. The result tells the caller what to do next. erro carries the text for a
// refused quantity, a missing product or a failure, but stays untouched for Fim and
// PedidoFaturado.
InclusaoItem IncluiItem(db::Connection &c, int pedido, const QString &codigo, const QString &quant, const QString &obs,
                        QString *erro)
{
    const QString cod = NormalizaCodigo(codigo);
    // Code zero ends the entry of items. It is compared after normalising and before the quantity
    // is looked at, so ending does not require a quantity.
    if (cod == QLatin1String("000000"))
        return InclusaoItem::Fim;
    // A quantity above 0 within a quantity's range; the observation whole.
    double q = 0;
    if (!quantia::LeAcimaDeZero(quantia::Tipo::Quantidade, kCampoQuantidadeEntrega, quant, &q, erro))
        return InclusaoItem::SemQuantidade;
    // Fitted to the column after upper-casing, because that is the text stored and upper-casing
    // can lengthen it: ß becomes SS.
    const QString observacao = obs.trimmed().toUpper();
    if (!db::TextoCabe(c, kCampoObsEntrega, observacao, QStringLiteral("DELIITEM"), QStringLiteral("OBS"), erro))
        return InclusaoItem::Erro;
    QString nome;
    double valor = 0;
    bool achado = false;
    if (!LeProdutoEntrega(c, cod, &nome, &valor, &achado, erro))
        return InclusaoItem::Erro;
    if (!achado) {
        if (erro)
            *erro = kMsgProdutoNaoLocalizadoDelivery;
        return InclusaoItem::ProdutoNaoLocalizado;
    }
    bool faturado = false;
    const auto passos = [&](QString *motivo) {
        // The order's row with its line: a sale billing the order waits for
        // this one and sees the line, or deleted the order first.
        int linhas = 0;
        if (!executa(c, QStringLiteral("update DELIVERE set ID = ID where ID = ?"), {pedido}, motivo, &linhas))
            return false;
        // The update changes nothing, so its row count only says whether the order still exists.
        // Zero means it was billed or deleted meanwhile, and a line inserted now would belong to
        // no order.
        faturado = linhas == 0;
        // Returning false undoes the transaction although no statement failed. The flag outside
        // the steps is what later separates this case from a database error.
        if (faturado) {
            *motivo = QString();
            return false;
        }
        // The product's price at this moment is stored with the line, and ItensPedido reads it
        // from there, so a later price change does not alter the order.
        return executa(c,
                       QStringLiteral("insert into DELIITEM (ID, PEDIDO, CODIGO, QUANT, OBS, VALOR) "
                                      "values (GEN_ID(DELIITEM,1), ?, ?, ?, ?, ?)"),
                       {QString::number(pedido), cod, q, observacao, valor}, motivo);
    };
    QString motivo;
    if (!db::EmTransacao(c, passos, &motivo)) {
        if (faturado)
            return InclusaoItem::PedidoFaturado;
        if (erro)
            *erro = motivo;
        return InclusaoItem::Erro;
    }
    return InclusaoItem::Incluido;
}

// --- Slips ------------------------------------------------------------------------------------

int LinhasAvancoProducao(const QString &linha)
{
    bool ok = false;
    const int n = regional::toInt(linha.trimmed(), &ok);
    return ok ? n : 5;
}

QString QuantidadeSlip(double q)
{
    return q == std::trunc(q) ? regional::formatFloat(u"0", q) : regional::formatFloat(u"0.###", q);
}

// Slip for the kitchen, with products, observations and quantities but no prices. Long names and
// addresses are cut to fit the 37-column rule lines. The phone printed is the customer's code, as
// the two are the same number.
QStringList TextoProducao(const DadosSlip &d)
{
    const QString traco = Replica(QStringLiteral("-"), 37);
    const QString igual = Replica(QStringLiteral("="), 37);
    QStringList t{QStringLiteral("*******  Controle Producao  ********"),
                  d.empresa,
                  traco,
                  QStringLiteral("PEDIDO   N.:") + QString::number(d.pedido),
                  QStringLiteral("Cliente :") + d.cliente.nome.left(33),
                  QStringLiteral("Telefone:") + QString::number(d.cliente.codigo),
                  d.cliente.endereco.left(33),
                  d.cliente.bairro.left(33),
                  d.cliente.cidade.left(20) + QStringLiteral("  ") + d.cliente.estado.left(20),
                  regional::dateToStr(d.momento.date()) + QStringLiteral("  -  ") + regional::timeToStr(d.momento.time()),
                  QString(20, QLatin1Char(' ')) + QStringLiteral("D E L I V E R Y"),
                  igual,
                  QStringLiteral("PRODUTO"),
                  igual};
    double soma = 0;
    for (const ItemEntrega &i : d.itens) {
        t << i.nomeProduto.left(37);
        if (!i.obs.trimmed().isEmpty())
            t << i.obs.left(37);
        const QString q = QuantidadeSlip(i.quant);
        // The code's width shrinks as the quantity grows, so quantities end in the same column: 23
        // + 6 + 1 is 30 for a quantity of 2, and 21 + 6 + 3 is also 30 for 1.5.
        t << AjustaTexto(QStringLiteral("Codigo: ") + i.codigo, 24 - int(q.size())) + QStringLiteral(" Qtd: ") + q;
        t << QStringLiteral("-");
        soma += i.quant;
    }
    t << igual;
    t << QStringLiteral("Qtd Total          ") + FormataValor(QStringLiteral("0"), 11, soma);
    for (int n = 0; n < d.avanco; ++n)
        t << QStringLiteral(".");
    return t;
}

namespace {

// Keeps the amount's right edge fixed at column 36: 12.50 takes 5 characters, the label gets 29,
// and two blanks stand between them.
QString linhaValor(const QString &rotulo, double valor)
{
    const QString v = FormataValor(QStringLiteral("#0.00"), 0, valor).trimmed();
    return AjustaTexto(rotulo, 34 - int(v.size())) + QStringLiteral("  ") + v;
}

} // namespace

QStringList TextoEntrega(const DadosSlip &d)
{
    const QString traco = Replica(QStringLiteral("-"), 37);
    const QString igual = Replica(QStringLiteral("="), 37);
    QStringList t{QStringLiteral("          NOTA DE ENTREGA "),
                  d.empresa,
                  d.endereco,
                  d.cidade + QLatin1Char(' ') + d.estado,
                  traco,
                  QStringLiteral("Pedido..:") + QString::number(d.pedido),
                  QStringLiteral("Data/Hora :") + regional::dateToStr(d.momento.date()) + QLatin1Char(' ')
                      + regional::timeToStr(d.momento.time()),
                  QStringLiteral("Cliente.:") + d.cliente.nome,
                  QStringLiteral("Telefone:") + QString::number(d.cliente.codigo),
                  QStringLiteral(":") + d.cliente.endereco,
                  QStringLiteral(":") + d.cliente.bairro,
                  QStringLiteral(":") + d.cliente.cidade + QStringLiteral(" - ") + d.cliente.estado,
                  QStringLiteral(":") + d.cliente.fax,
                  QStringLiteral("Referenc:") + d.cliente.ref,
                  igual,
                  QStringLiteral("PRODUTO"),
                  QStringLiteral("CODIGO            QTD  VALOR  TOTAL"),
                  igual};
    for (const ItemEntrega &i : d.itens) {
        t << i.nomeProduto.left(37);
        if (!i.obs.trimmed().isEmpty())
            t << i.obs.left(37);
        const QString q = QuantidadeSlip(i.quant);
        const QString p = FormataValor(QStringLiteral("0.00"), 7, i.valor);
        const QString tot = FormataValor(QStringLiteral("0.00"), 8, i.Total());
        // The code takes what the three numbers leave over. With a quantity of 2, a price of 7
        // characters and a total of 8, it gets 34 - 16 = 18, and 18 + 2 + 16 fills 36 columns.
        t << AjustaTexto(i.codigo.trimmed(), 34 - int(q.size() + p.size() + tot.size())) + QStringLiteral("  ") + q + p
                 + tot;
    }
    // What the courier collects is what the sale will charge.
    const qint64 soma = TotalCentavos(d.itens, PedidoEntrega{}, d.juntar);
    t << igual;
    t << linhaValor(QStringLiteral("Total"), reais(soma));
    // Goods of 30.00 with a fee of 5.00 print Total 30.00, the fee 5.00 and Total 35.00. With no
    // fee the first Total stands alone.
    if (d.taxa > 0) {
        t << linhaValor(QStringLiteral("Taxa Entrega"), d.taxa);
        t << linhaValor(QStringLiteral("Total"), reais(soma + centavos(d.taxa)));
    }
    t << QStringLiteral("Entrega:") + d.entregador;
    t << QStringLiteral("Obs:") << QString() << traco << QString() << traco << QString();
    return t;
}

// --- Billing ------------------------------------------------------------------------------------

QList<LinhaFaturada> LinhasFaturadas(const QList<ItemEntrega> &itens, const PedidoEntrega &p, bool juntar)
{
    QList<LinhaFaturada> l;
    int contador = 1;
    for (const ItemEntrega &i : itens) {
        bool junto = false;
        if (juntar) {
            for (LinhaFaturada &f : l) {
                // Prices are compared in cents, because two doubles for the same price may differ
                // in their last digits.
                if (f.codigo == i.codigo && centavos(f.valor) == centavos(i.valor)) {
                    f.quantidade = quantidade(f.quantidade + i.quant);
                    junto = true;
                    break;
                }
            }
        }
        if (!junto)
            l.append({contador, i.codigo, i.nomeProduto, i.quant, i.valor});
        // Counts items and not lines, so joining leaves gaps: items A, A and B give lines numbered
        // 1 and 3, and the fee is then 4.
        ++contador;
    }
    // The fee line uses the courier's ID as its product code, or 0 when nobody was assigned, with
    // a quantity of 1.
    if (p.TemLocal())
        l.append({contador, QString::number(p.TemEntregador() ? p.motoboy.value_or(0) : 0), kNomeTaxaEntrega, 1, p.taxa});
    return l;
}

// Joining is the default: a missing row, a null or anything but N means yes. A failed read also
// returns true, with the reason in erro, so the result says nothing about success.
bool JuntaProdutos(db::Connection &c, QString *erro)
{
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select first 1 JUNTAR from EMPRESA"), {}, erro))
        return true;
    return q.IsEmpty() || q.Fields(0).AsString().trimmed() != QLatin1String("N");
}

// --- Reports --------------------------------------------------------------------------------------

bool UltimasSessoes(db::Connection &local, QList<SessaoEntrega> *lista, QString *erro)
{
    lista->clear();
    db::Query q(&local);
    if (!q.Abre(QStringLiteral("select first 100 CAIXA, DATA from CONTDATA order by CAIXA desc"), {}, erro))
        return false;
    for (q.First(); !q.Eof(); q.Next())
        lista->append({q.Fields(0).AsInteger(), q.Fields(1).AsDate()});
    return true;
}

// Returns an empty text for a failed query, an unknown session and a null date alike, so the
// caller can print it without further tests.
QString DataDaSessao(db::Connection &local, int caixa)
{
    db::Query q(&local);
    if (!q.Abre(QStringLiteral("select first 1 DATA from CONTDATA where CAIXA = ?"), {caixa}) || q.IsEmpty()
        || q.Fields(0).Value().isNull())
        return QString();
    return regional::dateToStr(q.Fields(0).AsDate());
}

namespace {

// Shared by the two sales queries below, which must both select the column names read here. It
// adds to the list without emptying it; the callers do that first.
bool leVendas(db::Query &q, QList<VendaEntrega> *vendas)
{
    for (q.First(); !q.Eof(); q.Next()) {
        VendaEntrega v;
        // Read as a floating value and then cast, so note numbers beyond the int range still fit;
        // a double holds whole numbers exactly up to 2 to the 53rd.
        v.nota = qint64(q.FieldByName(QStringLiteral("NOTA")).AsFloat());
        v.data = q.FieldByName(QStringLiteral("DATA")).AsDate();
        v.caixa = q.FieldByName(QStringLiteral("CAIXA")).AsInteger();
        v.cliente = q.FieldByName(QStringLiteral("CLIENTE")).AsString();
        v.valor = dinheiro(q.FieldByName(QStringLiteral("VALOR")).AsFloat());
        v.entregador = q.FieldByName(QStringLiteral("DELYENTREGA")).AsInteger();
        v.taxa = dinheiro(q.FieldByName(QStringLiteral("DELYTAXA")).AsFloat());
        v.nomeEntregador = q.FieldByName(QStringLiteral("NOME")).AsString();
        vendas->append(v);
    }
    return true;
}

} // namespace

// Sessions are limited by between, which includes both ends and finds nothing if the first is
// above the last. The left join keeps sales whose courier has since been deleted, with an empty
// name.
bool VendasDoEntregador(db::Connection &c, int entregador, int caixaInicial, int caixaFinal, int terminal,
                        QList<VendaEntrega> *vendas, QString *erro)
{
    vendas->clear();
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select F.NOTA, F.DATA, F.CAIXA, F.CLIENTE, F.VALOR, F.DELYENTREGA, F.DELYTAXA, D.NOME "
                               "from FATURA F left join DELICAD D on D.ID = F.DELYENTREGA "
                               "where F.DELYENTREGA = ? and F.CAIXA between ? and ? and F.TERMINAL = ? "
                               "order by F.NOTA, F.ID"),
                {entregador, caixaInicial, caixaFinal, terminal}, erro))
        return false;
    return leVendas(q, vendas);
}

// A sale counts as a delivery when DELYENTREGA is not null, so a stored 0 is included too.
bool VendasDelivery(db::Connection &c, int caixa, int terminal, QList<VendaEntrega> *vendas, QString *erro)
{
    vendas->clear();
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select F.NOTA, F.DATA, F.CAIXA, F.CLIENTE, F.VALOR, F.DELYENTREGA, F.DELYTAXA, D.NOME "
                               "from FATURA F left join DELICAD D on D.ID = F.DELYENTREGA "
                               "where F.DELYENTREGA is not null and F.CAIXA = ? and F.TERMINAL = ? order by F.NOTA, F.ID"),
                {caixa, terminal}, erro))
        return false;
    return leVendas(q, vendas);
}

// Centres on 36 columns by putting half the text's length before column 18: 11 characters give 6,
// so 12 blanks go in front. From 35 characters on, no blanks are added and the text is returned
// whole.
QString CentralizaCabecalho(const QString &texto)
{
    const int metade = int((texto.trimmed().size() + 1) / 2);
    const int brancos = 18 - metade;
    return (brancos > 0 ? QString(brancos, QLatin1Char(' ')) : QString()) + texto;
}

namespace {

QStringList cabecalhoLoja(const CabecalhoLoja &l)
{
    return {CentralizaCabecalho(l.empresa), CentralizaCabecalho(l.endereco),
            CentralizaCabecalho(l.cidade + QLatin1Char(' ') + l.estado)};
}

} // namespace

// Lists the delivery fee of each sale given and adds them up; the amount of the sale itself does
// not appear. The caller has already chosen the courier and the sessions through
// VendasDoEntregador.
QStringList TextoComissao(const CabecalhoLoja &loja, const QString &entregador, const QList<VendaEntrega> &vendas)
{
    const QString igual = Replica(QStringLiteral("="), 37);
    QStringList t{QStringLiteral("  Relatorio de Comissão de Entrega"), QStringLiteral("           Delivery")};
    t << cabecalhoLoja(loja);
    t << QStringLiteral("Entregador:") + entregador;
    t << igual << QStringLiteral("DATA      NOTA      CAIXA     VALOR") << igual;
    qint64 soma = 0;
    for (const VendaEntrega &v : vendas) {
        t << AjustaTexto(regional::dateToStr(v.data), 10) + QLatin1Char(' ') + AjustaTexto(QString::number(v.nota), 8)
                 + QStringLiteral("   ") + AjustaTexto(QString::number(v.caixa), 8) + QStringLiteral("  ")
                 + AjustaTexto(duas(v.taxa), 8);
        // Added in cents from the same rounded fees that are printed, so the total matches the
        // column above it.
        soma += centavos(v.taxa);
    }
    t << igual;
    t << LinhaDuasColunas(QStringLiteral("Total"), FormataValor(QStringLiteral("######0.00"), 12, reais(soma)));
    for (int i = 0; i < 8; ++i)
        t << QString();
    return t;
}

// Splits each sale into goods and delivery fee. A sale of 35.00 with a fee of 5.00 shows 30.00 on
// its line and adds 5.00 to the deliveries, so the final total comes back to what was billed.
QStringList TextoVendasDelivery(const CabecalhoLoja &loja, int caixa, const QString &dataCaixa,
                                const QList<VendaEntrega> &vendas)
{
    const QString igual = Replica(QStringLiteral("="), 37);
    QStringList t{QStringLiteral("  RELATÓRIO DE VENDA  - DELIVERY")};
    t << cabecalhoLoja(loja);
    t << QStringLiteral("Caixa n.") + QString::number(caixa) + QStringLiteral("  ") + dataCaixa;
    t << igual << QStringLiteral("NOTA   CLIENTES              VALOR") << igual;
    const auto valor = [](double v) { return AjustaTexto(FormataValor(QStringLiteral("0.00"), 8, v), 8); };
    qint64 mercadorias = 0, taxas = 0;
    for (const VendaEntrega &v : vendas) {
        // The header holds the amount billed, fee included: the goods are the rest.
        const qint64 m = centavos(v.valor) - centavos(v.taxa);
        // Note and customer share 27 columns, then a blank and 8 for the amount; the total lines
        // below use the same widths to stay aligned.
        t << AjustaTexto(FormataValor(QStringLiteral("0"), 6, double(v.nota)) + QLatin1Char(' ') + v.cliente.trimmed(), 27)
                 + QLatin1Char(' ') + valor(reais(m));
        mercadorias += m;
        taxas += centavos(v.taxa);
    }
    t << igual;
    t << AjustaTexto(QStringLiteral("SUB-TOTAL"), 27) + QLatin1Char(' ') + valor(reais(mercadorias));
    t << AjustaTexto(QStringLiteral("VALOR ENTREGAS"), 27) + QLatin1Char(' ') + valor(reais(taxas));
    t << AjustaTexto(QStringLiteral("TOTAL"), 27) + QLatin1Char(' ') + valor(reais(mercadorias + taxas));
    for (int i = 0; i < 8; ++i)
        t << QString();
    return t;
}

// Takes the size from the file's first line and falls back to 7 when it is blank, not a number,
// zero or negative.
int FonteLumbo()
{
    bool ok = false;
    const int n = regional::toInt(files::LinesFile::readLine(kLumboFonteDelivery, 0).trimmed(), &ok);
    return ok && n > 0 ? n : 7;
}

SaidaListagem LeSaidaListagem()
{
    SaidaListagem s;
    s.destino = files::LinesFile::readLine(kLumboSetupDelivery, 12);
    s.porta = files::LinesFile::readLine(kLumboPortas, 0).trimmed();
    // A blank port falls back to the first parallel port, so the listing has a port name to go to.
    if (s.porta.isEmpty())
        s.porta = QStringLiteral("LPT1");
    s.fonte = FonteLumbo();
    return s;
}
