#include "products/recebimento/EntradaNota.h"

#include "core/nucleo/Produto.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"
#include "products/fornecedores/Fornecedores.h"
#include "products/compras/PedidosCompra.h"

#include <cmath>

namespace {

// A typed amount: empty is 0 when `vazioEhZero`, anything else must be a number.
bool numero(const QString &texto, bool vazioEhZero, double *valor)
{
    const QString t = texto.trimmed();
    *valor = 0;
    if (t.isEmpty())
        return vazioEhZero;
    bool ok = false;
    *valor = regional::toDouble(t, &ok);
    return ok;
}

// A date typed in a "dd/mm/yy" field: *vazio when nothing was typed.
bool data(const QString &texto, QDate *d, bool *vazio)
{
    QString t = texto;
    t.remove(QLatin1Char('/'));
    *vazio = t.trimmed().isEmpty();
    if (*vazio)
        return true;
    bool ok = false;
    *d = regional::toDate(texto.trimmed(), &ok);
    return ok && d->isValid();
}

double tresCasas(double v)
{
    return regional::toDoubleDef(regional::formatFloat(u"###0.000", v), 0);
}

} // namespace

bool LeProdutoEntrada(db::Connection &c, const QString &codigo, ProdutoEntrada *p, bool *achou, QString *erro)
{
    *achou = false;
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select first 1 ID, CODIGO, NOME, CUSTO, VALOR, MEDIO, FORNECEDOR from PRODUTOS "
                               "where CODIGO = ? order by ID"),
                {codigo}, erro))
        return false;
    if (q.IsEmpty())
        return true;
    *achou = true;
    p->id = q.FieldByName(QStringLiteral("ID")).AsInteger();
    p->codigo = q.FieldByName(QStringLiteral("CODIGO")).AsString();
    p->nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    p->custo = q.FieldByName(QStringLiteral("CUSTO")).AsFloat();
    p->valor = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
    p->medio = q.FieldByName(QStringLiteral("MEDIO")).AsFloat();
    p->fornecedor = q.FieldByName(QStringLiteral("FORNECEDOR")).AsInteger();
    return true;
}

QString HistoricoEntrada(const QString &notaFiscal, const QString &obs)
{
    return (QStringLiteral("NF:") + notaFiscal.trimmed() + QStringLiteral(" OBS:") + obs).left(kTamanhoHistorico);
}

double CustoComIpi(double custo, int ipi)
{
    return ipi != 0 ? custo * (1 + ipi / 100.0) : custo;
}

// --- Lines ---------------------------------------------------------------------------

EntradaNota::Resultado EntradaNota::AdicionaLinha(const QString &codigo, const QString &quantidade,
                                                  const QString &custo, const QString &venda, QString *erro)
{
    const QString cod = NormalizaCodigo(codigo);
    double q = 0, c = 0, v = 0;
    if (cod.isEmpty() || !numero(quantidade, false, &q) || !numero(custo, true, &c) || !numero(venda, true, &v)) {
        *erro = kMsgErroLinhaNF;
        return Resultado::Recusado;
    }
    ProdutoEntrada p;
    bool achou = false;
    if (!LeProdutoEntrada(m_c, cod, &p, &achou, erro))
        return Resultado::Falhou;
    if (!achou) {
        *erro = kMsgProdutoNaoLocalizadoNF;
        return Resultado::Recusado;
    }
    LinhaEntrada l;
    l.codigo = cod;
    l.nome = p.nome.left(kTamanhoNomeLinha);
    l.quantidade = q;
    l.custo = c;
    l.valor = v;
    m_linhas << l;
    return Resultado::Feito;
}

void EntradaNota::ExcluiLinha(int i)
{
    if (i >= 0 && i < m_linhas.size())
        m_linhas.remove(i);
}

double EntradaNota::TotalCusto() const
{
    double t = 0;
    for (const LinhaEntrada &l : m_linhas)
        t += l.custo * l.quantidade;
    return t;
}

QString EntradaNota::TextoTotalCusto() const
{
    return regional::formatFloat(u"#0.00", TotalCusto());
}

EntradaNota::Resultado EntradaNota::ImportaPedido(int numero, int *fornecedor, QString *erro)
{
    db::Query q(&m_c);
    if (!q.Abre(QStringLiteral("select first 1 FORNE from COMPRAS where CODIGO = ? order by ID"), {numero}, erro))
        return Resultado::Falhou;
    if (q.IsEmpty())
        return Resultado::Nada;
    *fornecedor = q.FieldByName(QStringLiteral("FORNE")).AsInteger();
    QVector<LinhaEntrada> novas;
    for (const compras::ItemPedido &item : compras::LeItensPedido(m_c, numero)) {
        ProdutoEntrada p;
        bool achou = false;
        if (!LeProdutoEntrada(m_c, item.codigo, &p, &achou, erro))
            return Resultado::Falhou;
        if (!achou) {
            *erro = kMsgProdutoNaoLocalizadoNF;
            return Resultado::Recusado;
        }
        LinhaEntrada l;
        l.codigo = item.codigo;
        l.nome = p.nome.left(kTamanhoNomeImportado);
        l.quantidade = item.quant;
        l.custo = CustoComIpi(item.custo, item.ipi);
        l.valor = p.valor;
        novas << l;
    }
    m_linhas << novas;
    return Resultado::Feito;
}

// --- Instalments ------------------------------------------------------------------------

bool EntradaNota::tituloGravado(const QString &titulo, bool *existe, QString *erro)
{
    db::Query q(&m_c);
    if (!q.Abre(QStringLiteral("select first 1 ID from PAGARQ where DUPLICATA = ?"), {titulo}, erro))
        return false;
    *existe = !q.IsEmpty();
    return true;
}

EntradaNota::Resultado EntradaNota::AdicionaParcela(const QString &titulo, const QString &vencimento,
                                                    const QString &valor, QString *erro)
{
    const QString t = titulo.trimmed();
    if (t.isEmpty())
        return Resultado::Nada;
    for (const ParcelaEntrada &p : m_parcelas)
        if (p.titulo == t) {
            *erro = kMsgTituloCadastrado;
            return Resultado::Recusado;
        }
    bool existe = false;
    if (!tituloGravado(t, &existe, erro))
        return Resultado::Falhou;
    if (existe) {
        *erro = kMsgTituloCadastrado;
        return Resultado::Recusado;
    }
    ParcelaEntrada p;
    bool vazio = false;
    if (t.size() > kTamanhoTitulo || !data(vencimento, &p.vencimento, &vazio) || vazio
        || !numero(valor, false, &p.valor)) {
        *erro = kMsgErroParcelaNF;
        return Resultado::Recusado;
    }
    p.titulo = t;
    m_parcelas << p;
    return Resultado::Feito;
}

void EntradaNota::ExcluiParcela(int i)
{
    if (i >= 0 && i < m_parcelas.size())
        m_parcelas.remove(i);
}

double EntradaNota::TotalParcelas() const
{
    double t = 0;
    for (const ParcelaEntrada &p : m_parcelas)
        t += p.valor;
    return t;
}

QString EntradaNota::TextoTotalParcelas() const
{
    return FormataValor(QStringLiteral("0.00"), 12, TotalParcelas());
}

// --- Processing --------------------------------------------------------------------------

EntradaNota::Resultado EntradaNota::Processa(const CabecalhoEntrada &cab, QString *erro, Processado *feito)
{
    Processado r;
    bool vazio = false;
    if (!data(cab.data, &r.data, &vazio)) {
        *erro = kMsgErroLinhaNF;
        return Resultado::Recusado;
    }
    if (vazio)
        r.data = regional::Clock::today();
    r.fornecedor = regional::toIntDef(cab.fornecedor.trimmed(), 0);
    r.pedido = regional::toIntDef(cab.pedido.trimmed(), 0);
    r.historico = HistoricoEntrada(cab.notaFiscal, cab.obs);

    // A refusal met inside the transaction (its message, not the database's).
    QString recusa;
    const bool gravou = db::EmTransacao(
        m_c,
        [&](QString *e) {
            recusa.clear();
            bool achou = false;
            if (!LeNomeFornecedor(m_c, r.fornecedor, &achou, &r.nomeFornecedor, e))
                return false;
            r.nomeFornecedor = r.nomeFornecedor.left(kTamanhoNomePagar);

            for (const ParcelaEntrada &p : m_parcelas) {
                // Another terminal may have stored the title since it was listed.
                bool existe = false;
                if (!tituloGravado(p.titulo, &existe, e))
                    return false;
                if (existe) {
                    recusa = *e = kMsgTituloCadastrado;
                    return false;
                }
                const qint64 idPagar = m_c.GeneratorValue(QStringLiteral("PAGARQ"));
                if (idPagar < 0) {
                    *e = m_c.LastError();
                    return false;
                }
                if (!m_c.Execute(QStringLiteral("insert into PAGARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, "
                                                "VALOR) values (?, ?, ?, ?, ?, ?, ?)"),
                                 {idPagar, p.titulo, r.fornecedor, r.nomeFornecedor, r.data, p.vencimento, p.valor})) {
                    *e = m_c.LastError();
                    return false;
                }
                // The supplier's code on the issue row too, as the title
                // screen writes it: deleting the title finds its history by it.
                const qint64 idFicha = m_c.GeneratorValue(QStringLiteral("PAGFIC"));
                if (idFicha < 0) {
                    *e = m_c.LastError();
                    return false;
                }
                if (!m_c.Execute(QStringLiteral("insert into PAGFIC (ID, DUPLICATA, CODIGO, DATA, VALOR, DC, VENCIMENTO) "
                                                "values (?, ?, ?, ?, ?, 'D', ?)"),
                                 {idFicha, p.titulo, r.fornecedor, r.data, p.valor, p.vencimento})) {
                    *e = m_c.LastError();
                    return false;
                }
            }

            for (const LinhaEntrada &l : m_linhas) {
                // Read here, after the lines before it: a product on several
                // lines takes each from the stock and average the last left.
                ProdutoEntrada p;
                if (!LeProdutoEntrada(m_c, l.codigo, &p, &achou, e))
                    return false;
                if (!achou) {
                    recusa = *e = kMsgProdutoNaoLocalizadoNF;
                    return false;
                }
                bool lido = false;
                const double s = tresCasas(EstoqueProduto(m_c, l.codigo, &lido));
                if (!lido) {
                    *e = m_c.LastError();
                    return false;
                }
                LancamentoEstoque m;
                m.codigo = l.codigo;
                m.data = r.data;
                m.historico = r.historico;
                m.entrada = l.quantidade;
                m.valor = l.valor;
                m.custo = l.custo;
                if (!GravaLancamento(m_c, m, e))
                    return false;
                const double medio = MedioAposEntrada(s, p.medio, l.quantidade, l.custo).value_or(p.medio);
                if (!m_c.Execute(QStringLiteral("update PRODUTOS set MEDIO = ?, CUSTO = ?, VALOR = ? where ID = ?"),
                                 {medio, l.custo, l.valor, p.id})) {
                    *e = m_c.LastError();
                    return false;
                }
            }

            if (r.pedido != 0) {
                if (!m_c.Execute(QStringLiteral("delete from COMPRAS where CODIGO = ?"), {r.pedido})
                    || !m_c.Execute(QStringLiteral("delete from COMPPED where CODPED = ?"), {r.pedido})) {
                    *e = m_c.LastError();
                    return false;
                }
            }
            return true;
        },
        erro);
    if (!gravou)
        return !recusa.isEmpty() ? Resultado::Recusado : Resultado::Falhou;
    m_linhas.clear();
    m_parcelas.clear();
    if (feito)
        *feito = r;
    return Resultado::Feito;
}
