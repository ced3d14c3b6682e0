/*
 * Reads, numbers, saves and totals quotes held in ORCAPED, with their lines in orcaitem. Typed
 * header texts are validated first, then turned into a ComandoCabecalho, whose texts are measured
 * against their columns before the update runs. The edits made here to an existing quote's header
 * or lines first take its row with TravaOrcamentoAberto inside a transaction, then write, then
 * recompute VALOR from the lines as they stand. The totals take the percentage off line by line in
 * whole cents, and the instalment plan splits a total so that its parts add up to it exactly.
 */
#include "customers/orcamento/Orcamentos.h"

#include "core/nucleo/Empresa.h"
#include "core/nucleo/Entidades.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TextoColuna.h"
#include "platform/db/Transacao.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"
#include "platform/regional/CampoDigitado.h"
#include "sale/entrada/FaturaPedido.h"
#include "sale/modelo/CadastrosVenda.h"
#include "sale/modelo/Venda.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace {

// Reads trimmed text as a whole number. On failure *n becomes 0, so a caller has to test the
// result to tell a typed 0 from text that is no number.
bool inteiro(const QString &texto, int *n = nullptr)
{
    bool ok = false;
    const int v = regional::toInt(texto.trimmed(), &ok);
    if (n)
        *n = ok ? v : 0;
    return ok;
}

// The percentage billing the quote takes off (PercentualPedido); *existe
// false when there is no such quote.
bool percentualGuardado(db::Connection &c, int numero, double *percentual, bool *existe, QString *erro)
{
    db::Query q(&c);
    // All three columns are fetched because PercentualPedido works the percentage out from the
    // discount together with the code and the id, not from DESCONTO alone.
    if (!q.Abre(QStringLiteral("select ID, CODIGO, DESCONTO from ORCAPED where ID = ?"), {numero}, erro))
        return false;
    *existe = !q.IsEmpty();
    *percentual = *existe ? PercentualPedido(q.FieldByName(QStringLiteral("DESCONTO")).Value(),
                                             q.FieldByName(QStringLiteral("CODIGO")).Value(),
                                             q.FieldByName(QStringLiteral("ID")).Value())
                          : 0;
    return true;
}

} // namespace

// --- Lists ---------------------------------------------------------------------------

QString ItemFormaPagamento(int cd, const QString &nome)
{
    // The code is padded to at least two digits: 7 gives "07-" and the name, while 123 keeps its
    // three digits.
    return regional::formatFloat(u"00", cd) + QLatin1Char('-') + nome;
}

// CodigoDoVendedor reads the code back out of this text, so the "-" straight after the number has
// to stay.
QString ItemVendedor(int codigo, const QString &nome)
{
    return regional::formatFloat(u"00", codigo) + QLatin1Char('-') + nome;
}

// The key is cut into three consecutive labels of 13 characters, at 0, 13 and 26. A key shorter
// than that leaves the later entries with only their letter and a blank, but there are still three
// entries.
QStringList ItensTabelas(const QString &chave)
{
    return {QStringLiteral("A ") + chave.mid(0, 13), QStringLiteral("B ") + chave.mid(13, 13),
            QStringLiteral("C ") + chave.mid(26, 13)};
}

// The reverse of ItemVendedor: "07-ANA" is cut at the first "-" to "07" and comes back as "7",
// without the padding. Later dashes belong to the name and do no harm. Text without a dash is read
// whole, and anything that is no number gives "0".
QString CodigoDoVendedor(const QString &item)
{
    // The whole code before the "-": a seller numbered 123 is 123, not the
    // first two characters of "123-ANA".
    const int traco = item.indexOf(QLatin1Char('-'));
    const QString codigo = (traco < 0 ? item : item.left(traco)).trimmed();
    int n = 0;
    return inteiro(codigo, &n) ? QString::number(n) : QStringLiteral("0");
}

// "AV" comes first, then "01" to "12". CalculaPlano compares with "AV" literally and reads the
// others as a number, so a new kind of entry here needs a case there.
QStringList ItensParcelas()
{
    QStringList l{QStringLiteral("AV")};
    for (int i = 1; i <= 12; ++i)
        l << regional::formatFloat(u"00", i);
    return l;
}

// Fills payment forms, then price table labels, then sellers, stopping at the first failed read.
// The lists are emptied at the start, so after a false they may hold only the earlier parts.
bool LeListasOrcamento(db::Connection &c, ListasOrcamento *listas, QString *erro)
{
    *listas = ListasOrcamento();
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select CD, NOME from formapaga order by cd"), {}, erro))
        return false;
    for (q.First(); !q.Eof(); q.Next())
        listas->formas << ItemFormaPagamento(q.FieldByName(QStringLiteral("CD")).AsInteger(),
                                             q.FieldByName(QStringLiteral("NOME")).AsString());
    DadosEmpresa empresa;
    if (!LeEmpresa(c, &empresa, erro))
        return false;
    listas->tabelas = ItensTabelas(empresa.chave);
    if (!q.Abre(QStringLiteral("select CODIGO, NOME from vendedor order by codigo, id"), {}, erro))
        return false;
    for (q.First(); !q.Eof(); q.Next())
        listas->vendedores << ItemVendedor(q.FieldByName(QStringLiteral("CODIGO")).AsInteger(),
                                           q.FieldByName(QStringLiteral("NOME")).AsString());
    return true;
}

// --- Numbering ---------------------------------------------------------------------------

bool NumeraOrcamento(db::Connection &c, int *numero, QString *erro)
{
    // The number is drawn before the transaction starts, and a negative value means the draw
    // failed. If the insert then fails, the number has been drawn without a quote to go with it.
    const qint64 n = c.GeneratorValue(QStringLiteral("ORCAPED"));
    if (n < 0) {
        if (erro)
            *erro = c.LastError();
        return false;
    }
    const QString texto = QString::number(n);
    // The row is born with kCodigoProvisorio and at once given its own number as code. Both
    // statements share one transaction so that the provisional code is not committed by itself.
    // *numero is set only on success.
    const bool ok = db::EmTransacao(
        c,
        [&](QString *e) {
            if (!c.Execute(QStringLiteral("insert into OrcaPed (id,codigo) values (?, ?)"), {n, kCodigoProvisorio})) {
                *e = c.LastError();
                return false;
            }
            if (!c.Execute(QStringLiteral("update OrcaPed set codigo = ? where id = ?"), {texto, n})) {
                *e = c.LastError();
                return false;
            }
            return true;
        },
        erro);
    if (ok)
        *numero = int(n);
    return ok;
}

// --- Header saves ---------------------------------------------------------------------

QString MsgInformeCodigo(const QString &campo)
{
    return QStringLiteral("%1: informe o código").arg(campo);
}

// Column and value are appended together, so the same index in both lists belongs to one
// assignment. Sql and ValoresDoComando depend on that order.
void ComandoCabecalho::Define(const QString &coluna, const QVariant &valor)
{
    m_colunas << coluna;
    m_valores << valor;
}

// Besides the assignment, the text is remembered with its field name and column, so TextosCabem
// can measure it and name the field in its message. Text set through plain Define skips that
// check.
void ComandoCabecalho::DefineTexto(const QString &campo, const QString &coluna, const QString &texto)
{
    Define(coluna, texto);
    m_textos.append({campo, coluna, texto});
}

// The separator carries the " = ?" of each column but the last, which gets its own from the tail:
// A and B give "set A = ?, B = ? where ID = ?". At least one column is required; GravaCabecalho
// leaves before this for an empty command.
QString ComandoCabecalho::Sql() const
{
    return QStringLiteral("update ORCAPED set ") + m_colunas.join(QStringLiteral(" = ?, ")) +
           QStringLiteral(" = ? where ID = ?");
}

QVariantList ComandoCabecalho::ValoresDoComando() const
{
    // The quote number goes last because its placeholder, in the where clause, is the last one in
    // the statement.
    return m_valores + QVariantList{m_numero};
}

// The same text goes to PRAZO and FORMA, and every header save that sets the sale type does it
// through here, which keeps the two columns equal.
void DefineTipoVenda(ComandoCabecalho *c, const QString &prazo)
{
    c->DefineTexto(kCampoTipoVendaOrcamento, QStringLiteral("PRAZO"), prazo);
    c->DefineTexto(kCampoTipoVendaOrcamento, QStringLiteral("FORMA"), prazo);
}

// Checks in a fixed order and stops at the first refusal, so the user is told one problem at a
// time. `erro` must not be null: it is written without a test. The numbers read are thrown away
// here; figuras reads them again to keep them.
bool ValidaCabecalho(const CabecalhoOrcamento &h, QString *erro)
{
    // A code is digits within its column: letters or a sign are refused,
    // never written as 0.
    int codigo = 0;
    if (!quantia::LeCodigo(kCampoClienteOrcamento, h.cliente, &codigo, erro)
        || !quantia::LeCodigo(kCampoVendedorOrcamento, h.vendedor, &codigo, erro))
        return false;
    // A blank discount passes; only typed text has to be a percentage that PercentualDesconto
    // takes.
    int percentual = 0;
    if (!h.desconto.trimmed().isEmpty() && !PercentualDesconto(h.desconto, &percentual)) {
        *erro = kMsgDescontoInvalido;
        return false;
    }
    if (h.observacao.size() > kTamanhoObservacao) {
        *erro = kMsgObservacaoLonga;
        return false;
    }
    if (h.intervalo.size() > kTamanhoIntervalo) {
        *erro = kMsgIntervaloLongo;
        return false;
    }
    // Days between instalments: a whole number, never letters stored.
    int dias = 0;
    // The count only proves that the text is a number. What the saves store in INTERVALO is the
    // text as typed.
    return quantia::LeContagem(kCampoIntervaloOrcamento, h.intervalo, &dias, erro);
}

namespace {

// The header's figures once ValidaCabecalho has taken them.
struct FigurasCabecalho {
    // Members not filled keep 0, which is how a blank discount becomes 0 in SqlCabecalhoItem.
    int cliente = 0;
    int vendedor = 0;
    int desconto = 0;
};

// Validation comes first, so the second reading works on texts already accepted; that is why its
// results are not tested and the code readers get no error pointer.
bool figuras(const CabecalhoOrcamento &h, FigurasCabecalho *f, QString *erro)
{
    if (!ValidaCabecalho(h, erro))
        return false;
    quantia::LeCodigo(kCampoClienteOrcamento, h.cliente, &f->cliente, nullptr);
    quantia::LeCodigo(kCampoVendedorOrcamento, h.vendedor, &f->vendedor, nullptr);
    if (!h.desconto.trimmed().isEmpty())
        PercentualDesconto(h.desconto, &f->desconto);
    return true;
}

// The quote's date as typed: false with the message naming it.
bool dataDoCabecalho(const QString &texto, QDate *data, QString *erro)
{
    // *data is overwritten even when the text is refused, so callers use it only after a true.
    bool ok = false;
    *data = regional::toDate(texto.trimmed(), &ok);
    if (ok && data->isValid())
        return true;
    *erro = quantia::MsgNaoData(kCampoDataOrcamento, texto);
    return false;
}

} // namespace

// The save that goes with a new line writes every one of its columns, blank or not: an emptied
// observation clears the stored one and a blank discount stores 0. The print and closing saves
// skip blank fields instead. *cmd is replaced only after all checks pass.
bool SqlCabecalhoItem(int numero, const CabecalhoOrcamento &h, ComandoCabecalho *cmd, QString *erro)
{
    FigurasCabecalho f;
    QDate data;
    if (!figuras(h, &f, erro) || !dataDoCabecalho(h.data, &data, erro))
        return false;
    *cmd = ComandoCabecalho(numero);
    DefineTipoVenda(cmd, h.prazo);
    cmd->Define(QStringLiteral("CODCLIENTE"), f.cliente);
    cmd->Define(QStringLiteral("DATA"), data);
    cmd->Define(QStringLiteral("VENDEDOR"), f.vendedor);
    cmd->DefineTexto(kCampoObservacaoOrcamento, QStringLiteral("OBSERVACAO"), h.observacao);
    cmd->Define(QStringLiteral("DESCONTO"), f.desconto);
    cmd->DefineTexto(kCampoIntervaloOrcamento, QStringLiteral("INTERVALO"), h.intervalo);
    return true;
}

ComandoCabecalho SqlValorOrcamento(int numero, double valor)
{
    ComandoCabecalho c(numero);
    c.Define(QStringLiteral("VALOR"), valor);
    return c;
}

// Builds the plan's columns without validating the header. TABELA, PARCELA and NPARCELA are still
// measured by TextosCabem when the command goes through GravaCabecalho.
ComandoCabecalho SqlPlanoOrcamento(int numero, const CabecalhoOrcamento &h, const QString &textoParcelas)
{
    ComandoCabecalho c(numero);
    c.DefineTexto(kCampoTabelaOrcamento, QStringLiteral("TABELA"), h.tabela);
    c.DefineTexto(kCampoParcelasOrcamento, QStringLiteral("PARCELA"), textoParcelas);
    c.DefineTexto(kCampoParcelasOrcamento, QStringLiteral("NPARCELA"), h.nparcela);
    DefineTipoVenda(&c, h.prazo);
    return c;
}

// Printing needs a customer and a seller, so blank codes are refused before the common checks,
// each with a message asking for that code.
bool SqlCabecalhoImpressao(int numero, const CabecalhoOrcamento &h, ComandoCabecalho *cmd, QString *erro)
{
    if (h.cliente.trimmed().isEmpty()) {
        *erro = MsgInformeCodigo(kCampoClienteOrcamento);
        return false;
    }
    if (h.vendedor.trimmed().isEmpty()) {
        *erro = MsgInformeCodigo(kCampoVendedorOrcamento);
        return false;
    }
    FigurasCabecalho f;
    QDate data;
    if (!figuras(h, &f, erro) || !dataDoCabecalho(h.data, &data, erro))
        return false;
    *cmd = ComandoCabecalho(numero);
    DefineTipoVenda(cmd, h.prazo);
    cmd->Define(QStringLiteral("CODCLIENTE"), f.cliente);
    cmd->Define(QStringLiteral("DATA"), data);
    cmd->Define(QStringLiteral("VENDEDOR"), f.vendedor);
    // A blank observation or discount leaves the stored value alone. A typed "0" is not blank and
    // does replace the stored discount.
    if (!h.observacao.trimmed().isEmpty())
        cmd->DefineTexto(kCampoObservacaoOrcamento, QStringLiteral("OBSERVACAO"), h.observacao);
    if (!h.desconto.trimmed().isEmpty())
        cmd->Define(QStringLiteral("DESCONTO"), f.desconto);
    return true;
}

// Closing needs no date and does not touch DATA. Apart from TABELA, which is set even when blank,
// only filled fields are written, so an empty one keeps what the quote already has. That one fixed
// column also means the command always has something to set.
bool SqlFechamentoOrcamento(int numero, const CabecalhoOrcamento &h, ComandoCabecalho *cmd, QString *erro)
{
    FigurasCabecalho f;
    if (!figuras(h, &f, erro))
        return false;
    *cmd = ComandoCabecalho(numero);
    cmd->DefineTexto(kCampoTabelaOrcamento, QStringLiteral("TABELA"), h.tabela);
    if (!h.vendedor.trimmed().isEmpty())
        cmd->Define(QStringLiteral("VENDEDOR"), f.vendedor);
    if (!h.cliente.trimmed().isEmpty())
        cmd->Define(QStringLiteral("CODCLIENTE"), f.cliente);
    if (!h.nparcela.trimmed().isEmpty())
        cmd->DefineTexto(kCampoParcelasOrcamento, QStringLiteral("NPARCELA"), h.nparcela);
    if (!h.prazo.trimmed().isEmpty())
        DefineTipoVenda(cmd, h.prazo);
    if (!h.observacao.trimmed().isEmpty())
        cmd->DefineTexto(kCampoObservacaoOrcamento, QStringLiteral("OBSERVACAO"), h.observacao);
    if (!h.intervalo.trimmed().isEmpty())
        cmd->DefineTexto(kCampoIntervaloOrcamento, QStringLiteral("INTERVALO"), h.intervalo);
    if (!h.desconto.trimmed().isEmpty())
        cmd->Define(QStringLiteral("DESCONTO"), f.desconto);
    return true;
}

// Stops at the first text that does not fit, leaving TextoCabe's message in *erro. Checking before
// the update lets the message name the screen's field.
bool TextosCabem(db::Connection &c, const ComandoCabecalho &cmd, QString *erro)
{
    for (const ComandoCabecalho::Texto &t : cmd.Textos())
        if (!db::TextoCabe(c, t.campo, t.texto, QStringLiteral("ORCAPED"), t.coluna, erro))
            return false;
    return true;
}

// A command with no columns counts as saved. No transaction is opened here, so a caller with
// several writes has to wrap them itself, as GravaCabecalhoOrcamento does.
bool GravaCabecalho(db::Connection &c, const ComandoCabecalho &cmd, QString *erro)
{
    if (cmd.Vazio())
        return true;
    if (!TextosCabem(c, cmd, erro))
        return false;
    if (c.Execute(cmd.Sql(), cmd.ValoresDoComando()))
        return true;
    if (erro)
        *erro = c.LastError();
    return false;
}

// --- Writing a quote that is still open ------------------------------------------------

bool TravaOrcamentoAberto(db::Connection &c, int numero, QString *erro)
{
    // Updating the row takes it for this transaction: a terminal billing the
    // quote now waits for our commit, and one that billed it first (even
    // while we waited) leaves no open row to take.
    int linhas = 0;
    // Setting FATURADO to itself changes no data; the point is the row lock and the affected
    // count. "is distinct from" also matches a null FATURADO, which a plain <> would leave out.
    // Call it inside the transaction that does the writing, since the lock ends with that
    // transaction.
    if (!c.Execute(QStringLiteral("update ORCAPED set FATURADO = FATURADO where ID = ? and FATURADO is distinct from 'X'"),
                   {numero}, &linhas)) {
        *erro = c.LastError();
        return false;
    }
    if (linhas > 0)
        return true;
    // No row was taken, so a second look tells the two reasons apart: the quote exists but is
    // billed, or there is no such quote.
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select count(*) from ORCAPED where ID = ?"), {numero}, erro))
        return false;
    *erro = q.Fields(0).AsInteger() > 0 ? kMsgPedidoJaFaturado : kMsgPedidoNaoLocalizado;
    return false;
}

// A missing quote and a failed read both answer false, so false alone does not prove the quote
// open. The writing functions go through TravaOrcamentoAberto, which also holds the row.
bool OrcamentoFaturado(db::Connection &c, int numero)
{
    db::Query q(&c);
    return q.Abre(QStringLiteral("select FATURADO from ORCAPED where ID = ?"), {numero}) && !q.IsEmpty() &&
           q.Fields(0).AsString() == QLatin1String("X");
}

bool GravaCabecalhoOrcamento(db::Connection &c, int numero, const ComandoCabecalho &cmd, QString *erro)
{
    // Order matters: the row is taken first, the header is written next, and only then is the
    // percentage read back, so VALOR is worked out with the discount just saved. A failure at any
    // step makes the whole function answer false.
    return db::EmTransacao(
        c,
        [&](QString *e) {
            if (!TravaOrcamentoAberto(c, numero, e))
                return false;
            if (!GravaCabecalho(c, cmd, e))
                return false;
            // The discount may have changed: the amount follows it. A quote
            // without lines keeps its amount (none on a quote just born).
            QList<LinhaOrcamento> linhas;
            double percentual = 0;
            bool existe = false;
            if (!LeLinhasOrcamento(c, numero, &linhas, e) || !percentualGuardado(c, numero, &percentual, &existe, e))
                return false;
            if (linhas.isEmpty() || !existe)
                return true;
            return GravaCabecalho(c, SqlValorOrcamento(numero, TotaisDoPercentual(linhas, percentual).total.Reais()), e);
        },
        erro);
}

// --- Lines and totals -------------------------------------------------------------------

bool LeLinhasOrcamento(db::Connection &c, int numero, QList<LinhaOrcamento> *linhas, QString *erro)
{
    // Emptied before the query, so a failed open leaves no lines of an earlier quote behind.
    // Ordering by id gives a stable sequence for display and totals.
    linhas->clear();
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select ID, CODIGO, NOME, QUANTIDADE, VALOR, GRADE from orcaitem where orca = ? "
                               "order by id"),
                {numero}, erro))
        return false;
    for (q.First(); !q.Eof(); q.Next()) {
        LinhaOrcamento l;
        l.id = q.FieldByName(QStringLiteral("ID")).Value().toLongLong();
        l.codigo = q.FieldByName(QStringLiteral("CODIGO")).AsString();
        l.nome = q.FieldByName(QStringLiteral("NOME")).AsString();
        l.quantidade = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        l.valor = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
        l.grade = q.FieldByName(QStringLiteral("GRADE")).AsString();
        linhas->append(l);
    }
    return true;
}

// Totals without any promotion. The VALOR stored by this code comes from here, so promotion
// discounts are not part of it.
TotaisOrcamento TotaisDoPercentual(const QList<LinhaOrcamento> &linhas, double percentual)
{
    return TotaisComPromocao(linhas, percentual, Centavos());
}

TotaisOrcamento TotaisComPromocao(const QList<LinhaOrcamento> &linhas, double percentual, Centavos promocao)
{
    // The percentage taken off each line's price as the sale takes it, so
    // the quote shows and stores the cents a sale of it charges.
    TotaisOrcamento t;
    // Sums the lines after the percentage. Two units at 10.00 with PrecoPedido giving 9.00 make a
    // subtotal of 20.00 and 18.00 here; with a promotion of 1.00 the discount is 20.00 - 18.00 +
    // 1.00 = 3.00 and the total 17.00.
    Centavos comDesconto;
    for (const LinhaOrcamento &l : linhas) {
        t.subTotal += l.Total();
        comDesconto += Centavos::DaLinha(l.quantidade, PrecoPedido(l.valor, percentual));
    }
    // The discount is the difference between two sums of cents, not a percentage of the subtotal,
    // so rounding on each line is already inside it and subtotal less discount equals the total.
    t.desconto = t.subTotal - comDesconto + promocao;
    t.total = t.subTotal - t.desconto;
    return t;
}

// Takes whole numbers from 0 to 100, both ends included; 101 or -1 is refused. *percentual is 0
// after a refusal, so the result has to be tested. The header code skips this call for blank text.
bool PercentualDesconto(const QString &texto, int *percentual)
{
    int p = 0;
    const bool ok = inteiro(texto, &p) && p >= 0 && p <= 100;
    *percentual = ok ? p : 0;
    return ok;
}

Centavos PromocaoOrcamento::Desconto() const
{
    // The sale's one promotion rule, over the product's units in the quote
    // and its table-A price.
    ItemVenda item;
    // The flag is set without a test because MontaPromocoes keeps only products whose promotion is
    // active.
    item.ativaProm = QStringLiteral("S");
    item.quantidade = quant;
    item.valor = valor;
    item.promocao = desconto;
    item.limite = limite;
    return Centavos::De(item.DescontoPromocao());
}

// Gathers one row per promoted product, adding up its lines: lines of 2, 1 and 3 units give one
// row of 6, so the promotion rule sees the whole quantity. Rows keep the order in which the
// products first appear. After a false the list may be partly filled.
bool MontaPromocoes(db::Connection &c, const QList<LinhaOrcamento> &linhas, QList<PromocaoOrcamento> *promocoes,
                    QString *erro)
{
    promocoes->clear();
    // A position is stored, not a pointer, because appending to the list may move its elements.
    QHash<QString, int> indice;   // code -> row of a promoted product
    QSet<QString> semPromocao;    // codes read and not promoted
    for (const LinhaOrcamento &l : linhas) {
        const QString codigo = l.codigo.trimmed();
        if (semPromocao.contains(codigo))
            continue;
        auto it = indice.constFind(codigo);
        if (it != indice.constEnd()) {
            (*promocoes)[*it].quant += l.quantidade;
            continue;
        }
        // The error text separates a failed read, which stops everything, from a code no product
        // has, which simply counts as not promoted.
        QString e;
        const std::optional<ProdutoLido> produto = ProdutoPorCodigo(c, codigo, &e);
        if (!e.isEmpty()) {
            if (erro)
                *erro = e;
            return false;
        }
        if (!produto || produto->ativaprom.trimmed() != QLatin1String("S")) {
            // Remembering these codes saves reading the same product again for each further line.
            semPromocao.insert(codigo);
            continue;
        }
        PromocaoOrcamento p;
        p.codigo = codigo;
        p.nome = produto->nome;
        // Figures not registered count as 0. The limit loses any fraction in the conversion to
        // int.
        p.valor = produto->valor.value_or(0);
        p.desconto = produto->vlrprom.value_or(0);
        p.limite = int(produto->quantprom.value_or(0));
        p.quant = l.quantidade;
        indice.insert(codigo, int(promocoes->size()));
        promocoes->append(p);
    }
    return true;
}

// Adds each product's discount in cents. The result has the form TotaisComPromocao takes as its
// `promocao` argument.
Centavos DescontoPromocoes(const QList<PromocaoOrcamento> &promocoes)
{
    Centavos d;
    for (const PromocaoOrcamento &p : promocoes)
        d += p.Desconto();
    return d;
}

// Uses the percentage the caller gives, not the stored one. Unlike GravaCabecalhoOrcamento it also
// writes the amount of a quote without lines, so removing the last line does not leave the old
// VALOR standing.
bool RegravaValor(db::Connection &c, int numero, double percentual, QString *erro)
{
    QList<LinhaOrcamento> linhas;
    if (!LeLinhasOrcamento(c, numero, &linhas, erro))
        return false;
    const TotaisOrcamento t = TotaisDoPercentual(linhas, percentual);
    return GravaCabecalho(c, SqlValorOrcamento(numero, t.total.Reais()), erro);
}

// Takes the percentage from the stored quote. A quote that does not exist is no error: nothing is
// written and the answer is true.
bool RegravaValorDoOrcamento(db::Connection &c, int numero, QString *erro)
{
    double percentual = 0;
    bool existe = false;
    if (!percentualGuardado(c, numero, &percentual, &existe, erro))
        return false;
    return !existe || RegravaValor(c, numero, percentual, erro);
}

// Deletes and recomputes under one lock. The delete goes by line id alone, while `numero` decides
// which quote is locked and recomputed, so the caller has to pass a line of that same quote.
bool ExcluiLinhaOrcamento(db::Connection &c, int numero, qint64 idLinha, QString *erro)
{
    return db::EmTransacao(
        c,
        [&](QString *e) {
            if (!TravaOrcamentoAberto(c, numero, e))
                return false;
            if (!c.Execute(QStringLiteral("delete from orcaitem where id = ?"), {idLinha})) {
                *e = c.LastError();
                return false;
            }
            return RegravaValorDoOrcamento(c, numero, e);
        },
        erro);
}

bool AlteraLinhaOrcamento(db::Connection &c, int numero, qint64 idLinha, const QString &nome, double quantidade,
                          double valor, QString *erro)
{
    // Name, quantity and price are checked before the transaction, so a refused value does not
    // take the quote's row or keep a billing terminal waiting.
    if (!db::TextoCabe(c, kCampoProdutoOrcamento, nome, QStringLiteral("ORCAITEM"), QStringLiteral("NOME"), erro)
        || !quantia::ConfereTipo(quantia::Tipo::Quantidade, kCampoQuantidadeOrcamento, quantidade, erro)
        || !quantia::ConfereTipo(quantia::Tipo::Dinheiro, kCampoValorOrcamento, valor, erro))
        return false;
    return db::EmTransacao(
        c,
        [&](QString *e) {
            if (!TravaOrcamentoAberto(c, numero, e))
                return false;
            if (!c.Execute(QStringLiteral("update orcaitem set NOME = ?, QUANTIDADE = ?, VALOR = ? where id = ?"),
                           {nome, quantidade, valor, idLinha})) {
                *e = c.LastError();
                return false;
            }
            // The stored amount follows the lines as they now stand.
            return RegravaValorDoOrcamento(c, numero, e);
        },
        erro);
}

// --- The plan --------------------------------------------------------------------------------

PlanoOrcamento CalculaPlano(Centavos total, const QString &nparcela, const QString &intervalo, const QDate &hoje)
{
    PlanoOrcamento plano;
    // "AV" is a single payment of the whole total today. `texto` stays empty in this case.
    if (nparcela.trimmed() == QLatin1String("AV")) {
        plano.parcelas.append({hoje, total});
        return plano;
    }
    int n = 0, dias = 0;
    // Anything that is no number, or a count of 0 or less, gives a plan without instalments. The
    // test also guards the division by n below.
    if (!inteiro(nparcela, &n) || !inteiro(intervalo, &dias) || n <= 0)
        return plano;
    // Each instalment the total / n rounded to cents (halves away from
    // zero); the first takes what that leaves.
    const qint64 centavos = total.valor();
    // 100.00 in 3 is 10000 / 3, rounded to 3333 cents; the first takes 10000 - 2 * 3333 = 3334,
    // giving 33.34, 33.33 and 33.33. When the rounding goes up, as with 200.00 in 3, the first is
    // the smaller one: 66.66, then 66.67 twice.
    const qint64 parte = qint64(std::llround(double(centavos) / n));
    const Centavos a = Centavos::De(double(parte) / 100.0);
    const Centavos primeira = Centavos::De(double(centavos - (n - 1) * parte) / 100.0);
    for (int k = 1; k <= n; ++k) {
        // k starts at 1, so the first instalment falls one interval after today, not today: with
        // 30 days they are due after 30, 60 and 90.
        Parcela p{hoje.addDays(qint64(k) * dias), k == 1 ? primeira : a};
        plano.parcelas.append(p);
        plano.texto += TextoParcela(p);
    }
    return plano;
}

QString TextoParcela(const Parcela &p)
{
    // The trailing blanks fill the entry out before it is cut to kTamanhoParcela. CalculaPlano
    // joins the entries with no separator, so their length is what tells one from the next.
    return (regional::formatDate(p.vencimento, u"dd/mm/yy") + FormataValor(QStringLiteral("0.00"), 10, p.valor.Reais()) +
            QString(30, QLatin1Char(' ')))
        .left(kTamanhoParcela);
}

QVector<LinhaParcelas> LinhasDoPlano(const PlanoOrcamento &plano)
{
    QVector<LinhaParcelas> linhas;
    // Two instalments share a row, so 5 of them make 3 rows. With an odd count the right half of
    // the last row keeps its default values.
    for (int i = 0; i < plano.parcelas.size(); i += 2) {
        LinhaParcelas l;
        l.data = plano.parcelas.at(i).vencimento;
        l.valor = plano.parcelas.at(i).valor;
        if (i + 1 < plano.parcelas.size()) {
            l.data1 = plano.parcelas.at(i + 1).vencimento;
            l.valor1 = plano.parcelas.at(i + 1).valor;
        }
        linhas.append(l);
    }
    return linhas;
}

// --- Customer and print option ------------------------------------------------------------

bool NomeDoCliente(db::Connection &c, const QString &codigo, QString *nome, QString *codigoLido)
{
    // No error text is asked for, so a failed search and an unknown code both answer false, with
    // *nome left as it was. `codigoLido` receives the code held in the customer record, which need
    // not be written as the typed one.
    Cadastro cliente;
    if (BuscaCliente(c, codigo, &cliente, nullptr) != ResultadoBusca::Achou)
        return false;
    *nome = cliente.nome;
    if (codigoLido)
        *codigoLido = cliente.codigo;
    return true;
}

bool GravaVisuOrca(bool visualizar, QString *erro)
{
    files::LinesFile f = files::LinesFile::open(kArquivoVisuOrca);
    // The option is the file's entire content, a single "S" or "N" line; whatever lines it held
    // are replaced.
    f.setLines({visualizar ? QStringLiteral("S") : QStringLiteral("N")});
    return f.save(erro);
}

namespace {
// One string for the whole program, created on first use and empty until the setter runs. Getter
// and setter both go through this reference, so they see the same value.
QString &formato()
{
    static QString f;
    return f;
}
} // namespace

QString FormatoImpressaoOrcamento()
{
    return formato();
}

void setFormatoImpressaoOrcamento(const QString &f)
{
    // Kept in memory only, so it lasts until the program ends, unlike the option GravaVisuOrca
    // saves to a file.
    formato() = f;
}
