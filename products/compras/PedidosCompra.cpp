/*
 * Keeps one purchase order current, its header in m_atual and its items in the open dataset
 * m_itens, and does the reading, checking, storing, deleting and print preparation around it.
 * Moving to an order goes through leAtual, which replaces the header and then reads the items by
 * the order's number. Typed texts are parsed before anything is written, and a refusal returns
 * false with a message and the field or kind of failure. Abre or another move has to come first:
 * with no current order, SalvaCabecalho, GravaItem and ExcluiPedido return true without writing.
 */
#include "products/compras/PedidosCompra.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/Empresa.h"
#include "core/nucleo/Produto.h"
#include "products/fornecedores/Fornecedores.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/TextoColuna.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"
#include "platform/regional/CampoDigitado.h"

#include <cmath>
#include <limits>

namespace compras {

namespace {

constexpr int kTamanhoNomeFornecedor = 30; // the name beside the order's supplier code

// Reads at most one header. Callers append a where clause, an ordering or both, and the ordering
// decides which order comes first.
const QString kPrimeiro = QStringLiteral("select first 1 id, codigo, forne, data, entrega, prazo, obs from compras");
// Equal numbers (rows stored before numbers were drawn in one transaction)
// in ID order.
const QString kOrdem = QStringLiteral(" order by codigo, id");

// The items of one order, as the grid lists them.
const QString kItens = QStringLiteral(
    "select i.id, i.codigo, substring((select first 1 p.nome from produtos p where p.codigo = i.codigo "
    "order by p.id) from 1 for 30) as nome, "
    "i.quant, i.custo, i.ipi, i.icm from compped i where i.codped = ? order by i.codigo, i.id");

// An invalid QDate is how an empty date is held here; it is stored as NULL.
QVariant dataOuNulo(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// The result is false in every case, so a caller can set the message and leave in one return. A
// null erro drops the text.
bool falha(QString *erro, const QString &texto)
{
    if (erro)
        *erro = texto;
    return false;
}

// Reads the row the dataset stands on and moves nothing, so it serves both the loops over kItens
// and the calculated TOTAL column.
ItemPedido itemDaLinha(db::DataSet &q)
{
    ItemPedido i;
    i.codigo = q.FieldByName(QStringLiteral("CODIGO")).AsString();
    i.quant = q.FieldByName(QStringLiteral("QUANT")).AsFloat();
    i.custo = q.FieldByName(QStringLiteral("CUSTO")).AsFloat();
    i.ipi = q.FieldByName(QStringLiteral("IPI")).AsInteger();
    i.icm = q.FieldByName(QStringLiteral("ICM")).AsInteger();
    return i;
}

// The header's texts as stored: in capitals, whole (SalvaCabecalho refuses
// one its column cannot hold).
QString textoPrazo(const QString &t)
{
    return t.trimmed().toUpper();
}

QString textoObs(const QString &t)
{
    return t.trimmed().toUpper();
}

} // namespace

// --- Items of an order -------------------------------------------------------

QVector<ItemPedido> LeItensPedido(db::Connection &db, int numero)
{
    QVector<ItemPedido> itens;
    db::Query q(&db);
    // A failed read and an order without items both give an empty list; the caller gets no message
    // to tell them apart.
    if (!q.Abre(kItens, {numero}))
        return itens;
    for (q.First(); !q.Eof(); q.Next())
        itens << itemDaLinha(q);
    return itens;
}

// --- Totals --------------------------------------------------------------------

double TotalItem(const ItemPedido &item)
{
    // Uses the same line rounding as CalculaTotais, so the TOTAL column adds up to the order's
    // total before IPI.
    return Centavos::DaLinha(item.quant, item.custo).Reais();
}

// Each line and each tax amount is turned into cents before it is added, so the sums match the
// amounts shown line by line. IPI is added to the total, while ICMS is only reported. Two units at
// 50.00 with IPI 10 and ICMS 18 give pedido 100.00, ipi 10.00, icms 18.00 and total 110.00.
TotaisPedido CalculaTotais(const QVector<ItemPedido> &itens)
{
    Centavos pedido, ipi, icms;
    for (const ItemPedido &i : itens) {
        const Centavos linha = Centavos::DaLinha(i.quant, i.custo);
        pedido += linha;
        if (i.ipi != 0)
            ipi += Centavos::De(i.ipi / 100.0 * linha.Reais());
        // Dividing by 100.0 keeps the fraction; with an integer 100, a rate of 18 would become 0.
        icms += Centavos::De(i.icm / 100.0 * linha.Reais());
    }
    TotaisPedido t;
    t.pedido = pedido.Reais();
    t.ipi = ipi.Reais();
    t.total = (pedido + ipi).Reais();
    t.icms = icms.Reais();
    return t;
}

QString TextoTotal(double valor)
{
    return FormataValor(QStringLiteral("#0.00"), 12, valor);
}

// --- Header fields ---------------------------------------------------------------

bool DataDigitada(const QString &texto, QDate *data, QString *erro)
{
    *data = QDate();
    // The slashes are dropped first so that an empty date mask, "  /  /  ", counts as no date.
    // That returns true with *data invalid; false is left for text that is no date.
    QString resto = texto;
    resto.remove(QLatin1Char('/'));
    if (resto.trimmed().isEmpty())
        return true;
    bool ok = false;
    const QDate d = regional::toDate(texto.trimmed(), &ok);
    if (!ok || !d.isValid())
        return falha(erro, QStringLiteral("'%1' não é uma data válida").arg(texto));
    *data = d;
    return true;
}

std::optional<int> CodigoFornecedorDigitado(const QString &texto, bool *valido)
{
    const QString t = texto.trimmed();
    *valido = true;
    if (t.isEmpty())
        return std::nullopt;
    // The limit of ten digits keeps toLongLong from overflowing, and the comparison with the int
    // maximum settles the rest: "2147483647" passes, "2147483648" is not valid. Signs, points and
    // letters are refused, while leading zeros are accepted, so "0012" gives 12.
    bool ok = t.size() <= 10;
    for (const QChar ch : t)
        ok = ok && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    const qint64 n = ok ? t.toLongLong() : 0;
    if (!ok || n > std::numeric_limits<int>::max()) {
        *valido = false;
        // An empty result has two meanings: nothing typed, with *valido true, or a bad code, with
        // *valido false. Callers have to look at both.
        return std::nullopt;
    }
    return int(n);
}

bool NomeFornecedorPedido(db::Connection &c, int codigo, bool *achou, QString *nome, QString *erro)
{
    if (!LeNomeFornecedor(c, codigo, achou, nome, erro))
        return false;
    *nome = nome->left(kTamanhoNomeFornecedor);
    return true;
}

// --- Products --------------------------------------------------------------------

bool LeProduto(db::Connection &c, const QString &codigoDigitado, ProdutoPedido *p, QString *erro)
{
    *p = ProdutoPedido();
    // The normalised code is returned even when no product is found, so the screen can show what
    // was looked for. Success with achado false means an empty or unknown code; false is kept for
    // a failed read.
    const QString codigo = NormalizaCodigo(codigoDigitado);
    p->codigo = codigo;
    if (codigo.isEmpty())
        return true;
    QString e;
    const std::optional<ProdutoLido> lido = ProdutoPorCodigo(c, codigo, &e);
    // The lookup's result is empty both on failure and for an unknown code; the error text tells
    // the two apart, so it is tested first.
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return false;
    }
    if (!lido)
        return true;
    p->achado = true;
    p->codigo = lido->codigo;
    p->nome = lido->nome;
    // A product without a stored cost is offered at 0.
    p->custo = lido->custo.value_or(0);
    return true;
}

// --- Items as typed --------------------------------------------------------------

bool ValidaItem(db::Connection &c, const ItemDigitado &d, ItemPedido *item, FalhaItem *falhaItem, QString *erro)
{
    *falhaItem = FalhaItem::Nenhuma;
    ProdutoPedido p;
    if (!LeProduto(c, d.codigo, &p, erro)) {
        *falhaItem = FalhaItem::Banco;
        return false;
    }
    // LeProduto succeeds for an unknown code, so achado needs its own test; the separate failure
    // kind lets the dialog clear the product's name.
    if (!p.achado) {
        *falhaItem = FalhaItem::Produto;
        return falha(erro, kMsgProdutoNaoLocalizado);
    }
    // Filled as a local and copied to *item only after every check, so a refusal leaves the
    // caller's item untouched. The checks stop at the first refusal, in the order quantity, cost,
    // ICMS, IPI, and erro names that one.
    ItemPedido i;
    i.codigo = p.codigo;
    // A line of nothing (or of letters) is not an order line; the rates are
    // whole percentages, as their columns keep them.
    if (!quantia::LeAcimaDeZero(quantia::Tipo::Quantidade, kRotuloQuantidade, d.quant, &i.quant, erro)
        || !quantia::LeTipo(quantia::Tipo::Dinheiro, kRotuloCusto, d.custo, &i.custo, erro, false, nullptr, 3)
        || !quantia::LeContagem(kRotuloIcms, d.icms, &i.icm, erro, 0, 100)
        || !quantia::LeContagem(kRotuloIpi, d.ipi, &i.ipi, erro, 0, 100)) {
        *falhaItem = FalhaItem::Numero;
        return false;
    }
    *item = i;
    return true;
}

// --- The order screen's data -----------------------------------------------------

PedidosCompra::PedidosCompra(db::Connection &c) : m_c(c), m_itens(&c)
{
    // TOTAL is not in the kItens select; it is worked out for each row from the quantity and cost.
    // The field and its handler are set here, before the list is first opened.
    m_itens.addCalcField(QStringLiteral("TOTAL"), QMetaType::Double);
    m_itens.setOnCalcFields([](db::DataSet &ds) {
        ds.FieldByName(QStringLiteral("TOTAL")).setAsFloat(TotalItem(itemDaLinha(ds)));
    });
}

// Walks the same dataset the screen shows, so the cursor moves during the loop and is put back
// afterwards. With the list not open the result is empty.
QVector<ItemPedido> PedidosCompra::ItensAtuais() const
{
    QVector<ItemPedido> itens;
    if (!m_itens.Active())
        return itens;
    auto &q = const_cast<db::Query &>(m_itens);
    const int atual = q.RecNo();
    for (q.First(); !q.Eof(); q.Next())
        itens << itemDaLinha(q);
    // A record number of 0 or less means there was no row to return to.
    if (atual > 0)
        q.setRecNo(atual);
    return itens;
}

// Returns 0 when there is no item to act on.
int PedidosCompra::IdItemAtual() const
{
    if (!m_itens.Active() || m_itens.IsEmpty())
        return 0;
    return const_cast<db::Query &>(m_itens).FieldByName(QStringLiteral("ID")).AsInteger();
}

// Makes the first row of the select the current order. The old header is dropped only once the
// query has opened, so a failed header read changes nothing; a select without rows leaves no
// current order and an empty item list.
bool PedidosCompra::leAtual(const QString &select, const QVariantList &valores, QString *erro)
{
    db::Query q(&m_c);
    if (!q.Abre(select, valores, erro))
        return false;
    m_atual = CabecalhoPedido();
    if (!q.IsEmpty()) {
        m_atual.id = q.FieldByName(QStringLiteral("ID")).AsInteger();
        m_atual.numero = q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
        const db::Field &forne = q.FieldByName(QStringLiteral("FORNE"));
        // NULL is kept apart from supplier 0, because SalvaCabecalho compares against this value
        // to decide whether the column changed.
        m_atual.fornecedor = forne.IsNull() ? QVariant() : QVariant(forne.AsInteger());
        const db::Field &data = q.FieldByName(QStringLiteral("DATA"));
        m_atual.data = data.IsNull() ? QDate() : data.AsDate();
        const db::Field &entrega = q.FieldByName(QStringLiteral("ENTREGA"));
        m_atual.entrega = entrega.IsNull() ? QDate() : entrega.AsDate();
        m_atual.prazo = q.FieldByName(QStringLiteral("PRAZO")).AsString();
        m_atual.obs = q.FieldByName(QStringLiteral("OBS")).AsString();
    }
    return leItens(erro);
}

bool PedidosCompra::leItens(QString *erro)
{
    // No order: an empty list, with the list's columns.
    return m_itens.Abre(kItens, {TemAtual() ? m_atual.numero : -1}, erro);
}

bool PedidosCompra::Abre(QString *erro)
{
    return leAtual(kPrimeiro + kOrdem, {}, erro);
}

bool PedidosCompra::VaiPara(int id, QString *erro)
{
    if (!leAtual(kPrimeiro + QStringLiteral(" where id = ?"),
                 {id}, erro))
        return false;
    // When the order no longer exists, the first order becomes current instead. A true result
    // therefore doesn't promise that the order asked for is the one on screen.
    return TemAtual() ? true : Abre(erro);
}

bool PedidosCompra::Recarrega(QString *erro)
{
    // Reads by ID, so the order stays current even where several share a number.
    return TemAtual() ? VaiPara(m_atual.id, erro) : Abre(erro);
}

bool PedidosCompra::Novo(QString *erro)
{
    // Generators stand outside transactions: a run again keeps the ID.
    const qint64 id = m_c.GeneratorValue(QStringLiteral("COMPRAS"));
    if (id < 0)
        return falha(erro, m_c.LastError());
    // The counter and the new header are written in one transaction, so a failed insert also takes
    // the counter back and its number is not lost.
    const bool ok = db::EmTransacao(
        m_c,
        [&](QString *e) {
            int linhas = 0;
            // The update comes before the read: it locks the company row until the transaction
            // ends, so two terminals can't draw the same number. A NULL counter gives 1, and 41
            // gives 42.
            if (!m_c.Execute(QStringLiteral("update empresa set scl5 = coalesce(scl5, 0) + 1"), {}, &linhas)) {
                *e = m_c.LastError();
                return false;
            }
            // Without a company row the update succeeds but changes nothing, and there would be no
            // number to read.
            if (linhas == 0) {
                *e = QStringLiteral("A tabela EMPRESA não tem registro.");
                return false;
            }
            db::Query contador(&m_c);
            if (!contador.Abre(QStringLiteral("select first 1 scl5 from empresa"), {}, e))
                return false;
            const int numero = contador.FieldByName(QStringLiteral("SCL5")).AsInteger();
            if (!m_c.Execute(QStringLiteral("insert into compras (id, codigo) values (?, ?)"), {id, numero})) {
                *e = m_c.LastError();
                return false;
            }
            return true;
        },
        erro);
    if (!ok)
        return false;
    // Reading the new order back makes it current, with an empty item list.
    return VaiPara(int(id), erro);
}

// Compares the typed header in the form it would be stored in, so "30 dias " against a stored "30
// DIAS" is no change.
bool PedidosCompra::CabecalhoMudou(const CabecalhoDigitado &d) const
{
    if (!TemAtual())
        return false;
    QDate data, entrega;
    bool valido = true;
    const std::optional<int> forne = CodigoFornecedorDigitado(d.fornecedor, &valido);
    // A date or supplier that can't be read counts as a change, so it is not passed over as if the
    // header were untouched.
    if (!DataDigitada(d.data, &data, nullptr) || !DataDigitada(d.entrega, &entrega, nullptr) || !valido)
        return true;
    const QVariant forneTexto = forne ? QVariant(*forne) : QVariant();
    return data != m_atual.data || entrega != m_atual.entrega || textoPrazo(d.prazo) != m_atual.prazo.trimmed()
           || textoObs(d.obs) != m_atual.obs.trimmed() || forneTexto.isNull() != m_atual.fornecedor.isNull()
           || (!forneTexto.isNull() && forneTexto.toInt() != m_atual.fornecedor.toInt());
}

bool PedidosCompra::SalvaCabecalho(const CabecalhoDigitado &d, CampoCabecalho *campo, QString *erro)
{
    *campo = CampoCabecalho::Nenhum;
    if (!TemAtual())
        return true;
    // All fields are checked before the update is built, and *campo names the first one refused.
    // Nothing has been written up to that point.
    QDate data, entrega;
    bool vazio = false;
    if (!quantia::LeData(kRotuloData, d.data, &data, erro, &vazio)) {
        *campo = CampoCabecalho::Data;
        return false;
    }
    if (!quantia::LeData(kRotuloEntrega, d.entrega, &entrega, erro, &vazio)) {
        *campo = CampoCabecalho::Entrega;
        return false;
    }
    bool valido = true;
    const std::optional<int> forne = CodigoFornecedorDigitado(d.fornecedor, &valido);
    // A code with letters, or one too large, gets the same message as a supplier that doesn't
    // exist.
    if (!valido) {
        *campo = CampoCabecalho::Fornecedor;
        return falha(erro, kMsgFornecedorNaoLocalizado);
    }
    const QString prazo = textoPrazo(d.prazo);
    const QString obs = textoObs(d.obs);
    if (!db::TextoCabe(m_c, kRotuloPrazo, prazo, QStringLiteral("COMPRAS"), QStringLiteral("PRAZO"), erro)) {
        *campo = CampoCabecalho::Prazo;
        return false;
    }
    if (!db::TextoCabe(m_c, kRotuloObs, obs, QStringLiteral("COMPRAS"), QStringLiteral("OBS"), erro)) {
        *campo = CampoCabecalho::Obs;
        return false;
    }

    // Only what changed goes back: what another terminal changed meanwhile in
    // the other columns stays.
    QStringList colunas;
    // Grows in step with colunas, since the placeholders are matched by position. The order's ID
    // is added last, for the where clause.
    QVariantList valores;
    if (data != m_atual.data) {
        colunas << QStringLiteral("data = ?");
        valores << dataOuNulo(data);
    }
    if (entrega != m_atual.entrega) {
        colunas << QStringLiteral("entrega = ?");
        valores << dataOuNulo(entrega);
    }
    if (prazo != m_atual.prazo.trimmed()) {
        colunas << QStringLiteral("prazo = ?");
        valores << (prazo.isEmpty() ? QVariant() : QVariant(prazo));
    }
    if (obs != m_atual.obs.trimmed()) {
        colunas << QStringLiteral("obs = ?");
        valores << (obs.isEmpty() ? QVariant() : QVariant(obs));
    }
    // The first part catches a supplier added or removed, the second a different one. Stored NULL
    // and typed 7 differ in presence; stored 5 and typed 7 are both present but differ in value;
    // NULL and an empty box are equal.
    const bool mudouForne = forne.has_value() != !m_atual.fornecedor.isNull()
                            || (forne && *forne != m_atual.fornecedor.toInt());
    if (mudouForne) {
        colunas << QStringLiteral("forne = ?");
        valores << (forne ? QVariant(*forne) : QVariant());
    }
    // With no column to set, the update would be invalid SQL, so an unchanged header ends here.
    if (colunas.isEmpty())
        return true;
    valores << m_atual.id;
    const QString update =
        QStringLiteral("update compras set ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" where id = ?");
    bool semFornecedor = false;
    const bool ok = db::EmTransacao(
        m_c,
        [&](QString *e) {
            // Reset on entry so that a repeated run doesn't keep the answer of the one before.
            semFornecedor = false;
            // The supplier is looked up again as it is stored.
            if (mudouForne && forne) {
                bool achou = false;
                QString nome;
                if (!::LeNomeFornecedor(m_c, *forne, &achou, &nome, e))
                    return false;
                if (!achou) {
                    semFornecedor = true;
                    *e = kMsgFornecedorNaoLocalizado;
                    return false;
                }
            }
            int linhas = 0;
            if (!m_c.Execute(update, valores, &linhas)) {
                *e = m_c.LastError();
                return false;
            }
            // No row matched the ID: the order was deleted after it was read here. Returning false
            // rolls the transaction back.
            if (linhas == 0) {
                *e = kMsgPedidoExcluido;
                return false;
            }
            return true;
        },
        erro);
    if (!ok) {
        if (semFornecedor)
            *campo = CampoCabecalho::Fornecedor;
        return false;
    }
    // The reread also brings in columns another terminal changed, and m_atual becomes the base for
    // the next comparison.
    return VaiPara(m_atual.id, erro);
}

bool PedidosCompra::ExcluiPedido(QString *erro)
{
    if (!TemAtual())
        return true;
    // A copy is needed because leAtual overwrites m_atual, while the old number and ID are still
    // used to find the neighbour.
    const CabecalhoPedido pedido = m_atual;
    const bool ok = db::EmTransacao(
        m_c,
        [&](QString *e) {
            // Items hang on the order's number and the header on its ID. Both deletes share the
            // transaction, so an order can't lose its items and remain.
            if (!m_c.Execute(QStringLiteral("delete from compped where codped = ?"), {pedido.numero})
                || !m_c.Execute(QStringLiteral("delete from compras where id = ?"), {pedido.id})) {
                *e = m_c.LastError();
                return false;
            }
            return true;
        },
        erro);
    if (!ok)
        return false;
    // The next order by number, or the last one when it was the last.
    if (!leAtual(kPrimeiro + QStringLiteral(" where codigo > ? or (codigo = ? and id > ?)") + kOrdem,
                 {pedido.numero, pedido.numero, pedido.id}, erro))
        return false;
    if (TemAtual())
        return true;
    // With orders 5, 6 and 9, deleting 6 moves to 9, and deleting 9 comes here and moves to 6.
    // When no order is left, this read finds none and the list is empty.
    return leAtual(kPrimeiro + QStringLiteral(" order by codigo desc, id desc"), {}, erro);
}

bool PedidosCompra::GravaItem(std::optional<int> idItem, const ItemDigitado &d, FalhaItem *falhaItem, QString *erro)
{
    *falhaItem = FalhaItem::Nenhuma;
    if (!TemAtual())
        return true;
    ItemPedido item;
    if (!ValidaItem(m_c, d, &item, falhaItem, erro))
        return false;
    *falhaItem = FalhaItem::Banco;
    // From here until the row is stored, each early return reports a database failure, which was
    // set in advance.
    if (idItem) {
        int linhas = 0;
        if (!m_c.Execute(QStringLiteral("update compped set codigo = ?, quant = ?, custo = ?, icm = ?, ipi = ? "
                                        "where id = ?"),
                         {item.codigo, item.quant, item.custo, item.icm, item.ipi, *idItem}, &linhas))
            return falha(erro, m_c.LastError());
        // The item was deleted after the list was read, so there was no row to change.
        if (linhas == 0)
            return falha(erro, kMsgPedidoExcluido);
    } else {
        // The new item is tied to the order by codped, which takes the order's number and not its
        // ID, as kItens expects.
        const qint64 id = m_c.GeneratorValue(QStringLiteral("PEDCOMP"));
        if (id < 0)
            return falha(erro, m_c.LastError());
        if (!m_c.Execute(QStringLiteral("insert into compped (id, codped, codigo, quant, custo, icm, ipi) "
                                        "values (?, ?, ?, ?, ?, ?, ?)"),
                         {id, m_atual.numero, item.codigo, item.quant, item.custo, item.icm, item.ipi}))
            return falha(erro, m_c.LastError());
    }
    *falhaItem = FalhaItem::Nenhuma;
    // The list is sorted by product code, so a changed code can move the item; it is found again
    // by ID. A new item has 0 here and no row is sought.
    const int atual = idItem ? *idItem : 0;
    if (!leItens(erro))
        return true; // stored; the list is read again at the next action
    if (atual)
        m_itens.Locate(QStringLiteral("ID"), atual);
    return true;
}

bool PedidosCompra::ExcluiItem(int idItem, QString *erro)
{
    // The position is taken before the reread, which would lose it.
    const int linha = m_itens.Active() ? m_itens.currentIndex() : 0;
    if (!m_c.Execute(QStringLiteral("delete from compped where id = ?"), {idItem}))
        return falha(erro, m_c.LastError());
    if (!leItens(erro))
        return false;
    // The cursor stays at the same place, on the item that followed. With five items, position 2
    // gives record 3; position 4 would give 5 and is held to 4, the new last one. An empty list is
    // skipped because the bounds 1 and 0 would be invalid.
    if (!m_itens.IsEmpty())
        m_itens.setRecNo(qBound(1, linha + 1, m_itens.RecordCount()));
    return true;
}

// Fills everything the printed order needs as plain values and text. The header comes from m_atual
// as last read or saved, so header changes still being typed are not printed. With no current
// order, p is blank and the result is true.
bool PedidosCompra::Impressao(PedidoImpresso *p, QString *erro) const
{
    *p = PedidoImpresso();
    if (!TemAtual())
        return true;
    p->numero = m_atual.numero;
    DadosEmpresa empresa;
    if (!LeEmpresa(m_c, &empresa, erro))
        return false;
    p->empresa = empresa.nome;
    p->enderecoEmpresa = empresa.endereco;
    p->cidadeEmpresa = empresa.cidade;
    p->estadoEmpresa = empresa.estado;
    p->cnpjEmpresa = empresa.cnpj;
    p->inscricaoEmpresa = empresa.inscricao;
    if (!m_atual.fornecedor.isNull()) {
        QString e;
        const std::optional<FornecedorLido> f =
            FornecedorPorCodigo(m_c, QString::number(m_atual.fornecedor.toInt()), &e);
        // A supplier that no longer exists leaves its lines blank and the order still prints; only
        // a failed read stops it.
        if (!e.isEmpty()) {
            if (erro)
                *erro = e;
            return false;
        }
        if (f) {
            p->fornecedor = f->nome;
            p->enderecoFornecedor = f->endereco;
            p->cidadeFornecedor = f->cidade;
            p->estadoFornecedor = f->estado;
            p->cnpjFornecedor = f->cnpj;
            p->inscricaoFornecedor = f->estadual;
        }
    }
    p->data = m_atual.data.isValid() ? regional::dateToStr(m_atual.data) : QString();
    p->entrega = m_atual.entrega.isValid() ? regional::dateToStr(m_atual.entrega) : QString();
    p->prazo = m_atual.prazo;
    p->obs = m_atual.obs;

    // A query of its own reads the items afresh and leaves the cursor of the screen's list alone.
    db::Query q(&m_c);
    if (!q.Abre(kItens, {m_atual.numero}, erro))
        return false;
    QVector<ItemPedido> itens;
    for (q.First(); !q.Eof(); q.Next()) {
        const ItemPedido i = itemDaLinha(q);
        itens << i;
        LinhaImpressa l;
        l.codigo = i.codigo.left(14);
        l.nome = q.FieldByName(QStringLiteral("NOME")).AsString();
        l.quant = i.quant;
        l.custo = i.custo;
        l.icm = i.icm;
        l.ipi = i.ipi;
        p->linhas << l;
    }
    // Worked out from the full items by the shared totals routine, not from the printed lines,
    // whose codes are cut to 14 characters.
    const TotaisPedido t = CalculaTotais(itens);
    const QString mascara = QStringLiteral("0.00");
    p->subtotal = regional::formatFloat(mascara, t.pedido);
    p->ipi = regional::formatFloat(mascara, t.ipi);
    p->icms = regional::formatFloat(mascara, t.icms);
    p->total = regional::formatFloat(mascara, t.total);
    return true;
}

bool AbreListaPedidos(db::Query &q, QString *erro)
{
    // The supplier's name comes from a subselect limited to one row, so an order appears once even
    // if several suppliers share a code, and still appears when it has none. The caller owns q and
    // reads the rows from it.
    if (!q.Abre(QStringLiteral("select c.id, c.codigo, c.data, substring((select first 1 f.nome from fornecedor f "
                               "where f.codigo = c.forne order by f.id) from 1 for 30) as nomeforne, c.obs "
                               "from compras c order by c.codigo, c.id"),
                {}, erro))
        return false;
    return true;
}

} // namespace compras
