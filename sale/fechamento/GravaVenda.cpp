#include "sale/fechamento/GravaVenda.h"

#include "core/nucleo/Empresa.h"
#include "platform/db/Transacao.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"


#include <cmath>

namespace {

QString texto(const QString &t)
{
    return QuotedStr(t);
}

QString numero(double v)
{
    return QuotedStr(NumeroSQL(v));
}

QString inteiro(qint64 v)
{
    return QuotedStr(QString::number(v));
}

QString data(const QDate &d)
{
    return DataSQL(regional::dateToStr(d));
}

bool ehNumero(const QString &t)
{
    bool ok = false;
    regional::toDouble(t.trimmed(), &ok);
    return ok;
}

} // namespace

// --- Sale number ---------------------------------------------------------------------------

QString NumeroVenda::Referencia(const QString &mascaraContador) const
{
    return QStringLiteral("Cx:") + regional::formatFloat(u"#00", caixa) + QStringLiteral(" Num:")
           + regional::formatFloat(mascaraContador, double(contador));
}

NumeroVenda MontaNumeroVenda(int caixa, qint64 contador)
{
    NumeroVenda n;
    n.caixa = caixa;
    n.contador = contador;
    n.nota = FormataValor(QStringLiteral("#00"), 0, caixa).trimmed()
             + FormataValor(QStringLiteral("#0000"), 0, double(contador)).trimmed();
    n.nf = n.nota.toLongLong();
    return n;
}

bool SorteiaNumeroVenda(db::Connection &c, int caixa, NumeroVenda &numero, QString *erro)
{
    db::Query q(&c);
    q.SQL().Add(QStringLiteral("SELECT first 1 GEN_ID(TIPBAIXA,1) AS teste FROM GeraID"));
    if (!q.Open() || q.IsEmpty()) {
        if (erro)
            *erro = q.LastError().isEmpty() ? QStringLiteral("A tabela GERAID está vazia.") : q.LastError();
        return false;
    }
    const qint64 n = q.FieldByName(QStringLiteral("teste")).Value().toLongLong();
    if (n > 100000 && !c.ExecuteDirect(QStringLiteral("SET GENERATOR TIPBAIXA TO 0"))) {
        if (erro)
            *erro = c.LastError();
        return false;
    }
    numero = MontaNumeroVenda(caixa, n);
    return true;
}

// --- Payment types -------------------------------------------------------------------------

QString TextoTipoPagamento(int cd, const QString &bx, const QString &nome)
{
    return FormataValor(QStringLiteral("00"), 0, cd).trimmed() + bx.left(1) + QStringLiteral(" - ") + nome;
}

bool CodigoDoTipo(const QString &texto, int *cd)
{
    bool ok = false;
    const int n = regional::toInt(texto.trimmed().left(2), &ok);
    if (ok && cd)
        *cd = n;
    return ok;
}

// --- Statements ----------------------------------------------------------------------------

GravadorVenda::GravadorVenda(db::Connection &c) : m_c(c) {}

bool GravadorVenda::executa(const QString &sql)
{
    if (m_c.ExecuteDirect(sql))
        return true;
    m_erro = m_c.LastError();
    return false;
}

bool GravadorVenda::Duplicata(int codigoTipo, QString *duplicata)
{
    db::Query q(&m_c);
    q.SQL().Add(QStringLiteral("SELECT GEN_ID(Recarq,1) AS teste FROM GeraID"));
    if (!q.Open() || q.IsEmpty()) {
        m_erro = q.LastError();
        return false;
    }
    *duplicata = FormataValor(QStringLiteral("00"), 0, codigoTipo).trimmed() + QLatin1Char('.')
                 + FormataValor(QStringLiteral("000000000"), 0,
                                double(q.FieldByName(QStringLiteral("teste")).Value().toLongLong()))
                       .trimmed();
    return true;
}

bool GravadorVenda::InsereRecebimento(const Recebimento &r)
{
    QString sql;
    if (r.baixa) {
        sql = QStringLiteral("INSERT INTO Recarq ( id,duplicata,hora,codigo,nome,emissao,vencimento,vendedor,baixa,"
                             "valor,terminal,caixa,nfiscal      ) values (GEN_ID(RECARQ,1),");
        sql += QStringList{texto(r.duplicata), texto(r.hora), texto(r.cliente), texto(r.nome.left(39)),
                           data(r.emissao), data(r.vencimento), texto(r.vendedor), data(*r.baixa),
                           numero(r.valor), inteiro(r.terminal), inteiro(r.caixa), inteiro(r.nf)}
                   .join(QLatin1Char(','));
    } else {
        sql = QStringLiteral("INSERT INTO Recarq (id,duplicata,hora,codigo,nome,emissao,vencimento,vendedor,valor,"
                             "terminal,caixa,nfiscal) values (GEN_ID(RECARQ,1),");
        sql += QStringList{texto(r.duplicata), texto(r.hora), texto(r.cliente), texto(r.nome.left(39)),
                           data(r.emissao), data(r.vencimento), texto(r.vendedor), numero(r.valor),
                           inteiro(r.terminal), inteiro(r.caixa), inteiro(r.nf)}
                   .join(QLatin1Char(','));
    }
    return executa(sql + QLatin1Char(')'));
}

bool GravadorVenda::LeTipo(int cd, QString *bx, QString *dav)
{
    db::Query q(&m_c);
    q.SQL().Add(QStringLiteral("select * from formapaga where CD = ") + inteiro(cd));
    if (!q.Open()) {
        m_erro = q.LastError();
        return false;
    }
    if (bx)
        *bx = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("BX")).AsString().trimmed();
    if (dav)
        *dav = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DAV")).AsString().trimmed();
    return true;
}

bool GravadorVenda::AtualizaPontos(const QString &cliente, double base)
{
    DadosEmpresa empresa;
    if (!LeEmpresa(m_c, &empresa, &m_erro))
        return false;
    const double porPonto = empresa.pontos;
    if (porPonto <= 0 || cliente.trimmed() == QLatin1String("1"))
        return true;
    db::Query q(&m_c);
    q.SQL().Add(QStringLiteral("select * from clientes where codigo = ") + texto(cliente));
    if (!q.Open()) {
        m_erro = q.LastError();
        return false;
    }
    const double atuais = q.FieldByName(QStringLiteral("PONTOS")).AsFloat();
    const double novos = std::trunc(base / porPonto + atuais);
    return executa(QStringLiteral("update clientes set pontos = ") + QuotedStr(regional::formatFloat(u"0", novos))
                   + QStringLiteral("where codigo = ") + texto(cliente));
}

bool GravadorVenda::AtualizaUltimaCompra(const QString &cliente, const QDate &dia)
{
    return executa(QStringLiteral("update clientes set UltCompra = ") + data(dia) + QStringLiteral(" where codigo = ")
                   + texto(cliente));
}

bool GravadorVenda::InsereDespesa(const QDate &dia, int caixa, int terminal, const QString &historico, double valor)
{
    return executa(QStringLiteral("INSERT INTO desploja (data,caixa,terminal,historico,valor) values (")
                   + QStringList{data(dia), inteiro(caixa), inteiro(terminal), texto(historico), numero(valor)}.join(
                       QLatin1Char(','))
                   + QLatin1Char(')'));
}

bool GravadorVenda::InsereFatura(const Fatura &f)
{
    return executa(QStringLiteral("INSERT INTO fatura (id,Nota,Data,Cliente,Valor,vendedor,terminal,HORA,TABELA,FRETE,"
                                  "descontos,acrescimo,caixa) values (GEN_ID(FATURA,1),")
                   + QStringList{texto(f.nota), data(f.data), texto(f.cliente.left(39)), numero(f.valor),
                                 texto(f.vendedor), inteiro(f.terminal), texto(f.hora), inteiro(f.tabela),
                                 numero(f.frete), numero(f.descontos), numero(f.acrescimo), inteiro(f.caixa)}
                         .join(QLatin1Char(','))
                   + QLatin1Char(')'));
}

bool GravadorVenda::InsereFaturaPrazo(const Fatura &f)
{
    return executa(QStringLiteral("INSERT INTO fatura (Nota,hora,Data,Cliente,Valor,vendedor,terminal,frete,caixa) values (")
                   + QStringList{texto(f.nota), texto(f.hora), data(f.data), texto(f.cliente.left(30)), numero(f.valor),
                                 texto(f.vendedor), inteiro(f.terminal), numero(f.frete), inteiro(f.caixa)}
                         .join(QLatin1Char(','))
                   + QLatin1Char(')'));
}

bool GravadorVenda::InsereMovimento(const MovimentoEstoque &m)
{
    QStringList colunas{QStringLiteral("id"), QStringLiteral("Data")};
    QStringList valores{QStringLiteral("GEN_ID(ESTFIC,1)"), data(m.data)};
    const auto poe = [&](const char *coluna, const QString &valor) {
        colunas << QString::fromLatin1(coluna);
        valores << valor;
    };
    if (m.gcol)
        poe("Gcol", inteiro(*m.gcol));
    if (m.grow)
        poe("Grow", inteiro(*m.grow));
    poe("historico", texto(m.historico));
    poe("codigo", texto(m.codigo));
    poe("saida", numero(m.saida));
    if (m.entrada)
        poe("entrada", numero(*m.entrada));
    poe("valor", numero(m.valor));
    if (m.custo)
        poe("custo", numero(*m.custo));
    poe("vendedor", texto(m.vendedor));
    poe("cliente", texto(m.cliente));
    poe("caixa", inteiro(m.caixa));
    poe("terminal", inteiro(m.terminal));
    if (m.tabela)
        poe("tabela", inteiro(*m.tabela));
    poe("nfiscal", inteiro(m.nf));
    return executa(QStringLiteral("INSERT INTO estfic (") + colunas.join(QLatin1Char(',')) + QStringLiteral(") values (")
                   + valores.join(QLatin1Char(',')) + QLatin1Char(')'));
}

bool GravadorVenda::CustoProduto(const QString &codigo, double *custo)
{
    db::Query q(&m_c);
    q.SQL().Add(QStringLiteral("select * from produtos where codigo = ") + texto(codigo));
    if (!q.Open()) {
        m_erro = q.LastError();
        return false;
    }
    *custo = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("CUSTO")).AsFloat();
    return true;
}

bool GravadorVenda::GravaEstoque(const QList<ItemVenda> &itens, const ContextoEstoque &ctx)
{
    const EstiloEstoque &e = ctx.estilo;
    const auto base = [&]() {
        MovimentoEstoque m;
        m.data = ctx.data;
        m.vendedor = ctx.vendedor;
        m.cliente = ctx.cliente;
        m.caixa = ctx.caixa;
        m.terminal = ctx.terminal;
        m.nf = ctx.nf;
        if (e.gradeETabela)
            m.tabela = ctx.tabela;
        return m;
    };
    for (const ItemVenda &item : itens) {
        if (item.OrdemServico()) {
            ItensOrdem ordem;
            if (!LeItensOrdem(m_c, item.codigo, ordem, &m_erro))
                return false;
            for (const LinhaOrdem &p : ordem.pecas) {
                MovimentoEstoque m = base();
                m.historico = (e.prefixo + QStringLiteral("OS: ") + item.codigo).left(39);
                m.codigo = p.produto;
                m.saida = p.quant;
                m.valor = p.valor;
                if (!InsereMovimento(m))
                    return false;
            }
            for (const LinhaOrdem &s : ordem.servicos) {
                if (s.quant <= 0)
                    continue;
                double custo = 0;
                if (!CustoProduto(item.codigo, &custo))
                    return false;
                MovimentoEstoque m = base();
                m.historico = (QStringLiteral("OS:") + item.codigo + QLatin1Char(' ') + s.nome).left(39);
                m.codigo = QStringLiteral("SERVICO");
                m.saida = s.quant;
                m.valor = s.valor;
                m.custo = custo;
                if (!InsereMovimento(m))
                    return false;
            }
        }
        MovimentoEstoque m = base();
        if (e.gradeETabela) {
            m.gcol = item.gcol;
            m.grow = item.grow;
        }
        m.valor = item.valor;
        double custo = 0;
        if (item.Devolucao()) {
            // A return is an entry: the goods come back into stock.
            m.codigo = item.ProdutoDevolvido();
            m.historico = (QStringLiteral("DEV#") + e.prefixo + QStringLiteral("Cli:") + ctx.cliente
                           + QStringLiteral(" Devolucao de Mercadorio "))
                              .left(e.historicoKit ? 39 : 30);
            m.saida = 0;
            m.entrada = item.quantidade;
        } else {
            m.codigo = item.codigo;
            m.historico = (e.prefixo + (e.historicoKit ? QStringLiteral("KIT: ") + item.nome
                                                       : QStringLiteral("Cli:") + ctx.cliente))
                              .left(39);
            m.saida = item.quantidade;
        }
        if (!CustoProduto(m.codigo, &custo))
            return false;
        m.custo = custo;
        if (!InsereMovimento(m))
            return false;
    }
    return true;
}

// --- Transaction ---------------------------------------------------------------------------

// --- The cash sale -------------------------------------------------------------------------

QString DadosVenda::Hora() const
{
    return regional::dateToStr(momento.date()) + QLatin1Char(' ') + regional::timeToStr(momento.time());
}

Recebimento RecebimentoDaVenda(const DadosVenda &v, const NumeroVenda &n, const QString &duplicata,
                               const QDate &vencimento, std::optional<QDate> baixa, double valor)
{
    Recebimento r;
    r.duplicata = duplicata;
    r.hora = v.Hora();
    r.cliente = v.cliente;
    r.nome = v.nomeCliente;
    r.emissao = v.Data();
    r.vencimento = vencimento;
    r.vendedor = v.vendedor;
    r.baixa = baixa;
    r.valor = valor;
    r.terminal = v.terminal;
    r.caixa = v.caixa;
    r.nf = n.nf;
    return r;
}

GravadorVenda::Fatura CabecalhoDaVenda(const DadosVenda &v, const NumeroVenda &n, double valor, double frete)
{
    GravadorVenda::Fatura f;
    f.nota = n.nota;
    f.data = v.Data();
    f.hora = v.Hora();
    f.cliente = v.nomeCliente;
    f.valor = valor;
    f.vendedor = v.vendedor;
    f.terminal = v.terminal;
    f.frete = frete;
    f.caixa = v.caixa;
    return f;
}

ContextoEstoque EstoqueDaVenda(const DadosVenda &v, const NumeroVenda &n)
{
    ContextoEstoque ctx;
    ctx.data = v.Data();
    ctx.vendedor = v.vendedor;
    ctx.cliente = v.cliente;
    ctx.caixa = v.caixa;
    ctx.terminal = v.terminal;
    ctx.nf = n.nf;
    return ctx;
}

bool GravaVendaVista(db::Connection &c, const VendaVista &venda, const NumeroVenda &n, QString *erro, int *tentativas)
{
    // The rows name a customer that is not a number as "0".
    DadosVenda v = venda;
    v.cliente = ehNumero(venda.cliente) ? venda.cliente.trimmed() : QStringLiteral("0");
    const auto passos = [&](QString *motivo) {
        GravadorVenda g(c);
        const auto falha = [&]() {
            *motivo = g.Erro();
            return false;
        };
        // The customer's row first, and the update that needs no read before
        // it first of all: it is the row other terminals touch too (every
        // anonymous sale updates the same one). A terminal whose commit met
        // another's on it runs again at once and takes the row back before
        // that other terminal's next sale reaches it, so neither starves.
        if (!g.AtualizaUltimaCompra(v.cliente, venda.Emissao()) || !g.AtualizaPontos(v.cliente, venda.valor))
            return falha();
        // One receivables row per payment line; the discount is no payment.
        for (const PagamentoVenda &p : venda.pagamentos) {
            if (p.valor <= 0)
                continue;
            int cd = 0;
            if (!CodigoDoTipo(p.tipo, &cd)) {
                *motivo = QStringLiteral("Forma de pagamento sem código: ") + p.tipo;
                return false;
            }
            QString duplicata, bx;
            if (!g.Duplicata(cd, &duplicata) || !g.LeTipo(cd, &bx))
                return falha();
            const auto baixa = bx == QLatin1String("S") ? std::optional<QDate>(venda.Emissao()) : std::nullopt;
            if (!g.InsereRecebimento(RecebimentoDaVenda(v, n, duplicata, venda.Vencimento(), baixa, p.valor)))
                return falha();
        }
        if (venda.desconto != 0
            && !g.InsereDespesa(venda.Emissao(), v.caixa, v.terminal, QStringLiteral("Desconto Cupom") + n.nota,
                                venda.desconto))
            return falha();
        GravadorVenda::Fatura f = CabecalhoDaVenda(v, n, venda.valor, venda.taxa);
        f.tabela = venda.tabela;
        f.descontos = venda.desconto;
        f.acrescimo = venda.taxa;
        if (!g.InsereFatura(f))
            return falha();
        ContextoEstoque ctx = EstoqueDaVenda(v, n);
        ctx.tabela = venda.tabela;
        if (!g.GravaEstoque(venda.itens, ctx))
            return falha();
        return true;
    };
    return db::EmTransacao(c, passos, erro, 10, tentativas);
}
