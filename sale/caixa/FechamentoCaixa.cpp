#include "sale/caixa/FechamentoCaixa.h"

#include "core/nucleo/Dinheiro.h"
#include "sale/modelo/VendaGravada.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/OrdemNomes.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"
#include "sale/modelo/SessaoCaixa.h"

#include <algorithm>
#include <cmath>
#include <optional>

QString SqlPagamentosDaSessao(int caixa, int terminal)
{
    // A title paid above its value keeps the sale's amount in VALOR1; one
    // paid in part keeps the amount paid, its balance being another row.
    return QStringLiteral("select r.*, case when r.valor1 > 0 and r.valor1 < r.valor then r.valor1 else r.valor end "
                          "as VALORVENDA from recarq r where r.nfiscal > '0' and ") +
           CondicaoPagamentos(caixa, terminal) + QStringLiteral(" order by r.id");
}

namespace {

const QString kDesconto = QStringLiteral("Desconto Cupom").left(13);

struct LinhaProduto {
    QString codigo;
    double preco = 0;
    QString nome;
    double quantidade = 0;
    double valor = 0;
};

struct Forma {
    int cd = 0;
    bool temCd = false;
    QString nome;
};

QString traco(int n)
{
    return Replica(QStringLiteral("-"), n);
}

QString valor(const char16_t *mascara, int n, double v)
{
    return FormataValor(QString::fromUtf16(mascara), n, v);
}

// A whole number as typed in a digits-only field.
bool numero(const QString &texto, int *n)
{
    bool ok = false;
    *n = regional::toInt(texto, &ok);
    return ok;
}

} // namespace

db::Connection &FechamentoCaixa::principal() const
{
    return *m_principal;
}

db::Connection &FechamentoCaixa::local() const
{
    return *m_local;
}

int FechamentoCaixa::esteTerminal() const
{
    return m_esteTerminal >= 0 ? m_esteTerminal : NumTerminal;
}

void FechamentoCaixa::passo()
{
    if (Passo)
        Passo();
}

bool FechamentoCaixa::falha(const QString &erro)
{
    m_erro = erro;
    return false;
}

bool FechamentoCaixa::Gera(const QString &caixaTexto, const QString &terminalTexto, bool completo)
{
    // Each run starts from cleared amounts, on the same terminal.
    {
        FechamentoCaixa limpo(*m_principal, *m_local, m_esteTerminal);
        limpo.Passo = Passo;
        *this = std::move(limpo);
    }
    int caixa = 0, terminal = 0;
    if (!numero(caixaTexto, &caixa))
        return falha(QStringLiteral("'%1' não é um valor inteiro válido").arg(caixaTexto));
    if (!numero(terminalTexto, &terminal))
        return falha(QStringLiteral("'%1' não é um valor inteiro válido").arg(terminalTexto));
    const QString S = QuotedStr(QString::number(caixa));
    const QString T = QuotedStr(QString::number(terminal));

    db::Query q(&principal());
    const auto abre = [&q](const QString &sql) {
        q.Close();
        q.SQL().Clear();
        q.SQL().Add(sql);
        return q.Open();
    };
    const auto campo = [&q](const char *nome) -> db::Field & { return q.FieldByName(QString::fromLatin1(nome)); };

    // Withdrawals and top-ups.
    struct Movimento {
        bool sangria;
        QString historico;
        double valor;
    };
    QVector<Movimento> movimentos;
    if (!abre(QStringLiteral("select * from Sangria where Caixa = ") + S + QStringLiteral("and terminal =") + T))
        return falha(q.LastError());
    for (q.First(); !q.Eof(); q.Next()) {
        const bool sangria = campo("DC").AsString() == QLatin1String("1");
        const double v = campo("VALOR").AsFloat();
        (sangria ? Sangrias : Reforcos) += v;
        movimentos.push_back({sangria, campo("HISTORICO").AsString(), v});
        passo();
    }

    // The session's sale lines: its date, and the product lines.
    struct LinhaVenda {
        QString codigo;
        double entrada, saida, preco;
    };
    QVector<LinhaVenda> linhasVenda;
    if (!abre(QStringLiteral("select * from estfic where caixa = ") + S + QStringLiteral(" and NFiscal > ") +
              QuotedStr(QStringLiteral("0")) + QStringLiteral("and terminal =") + T))
        return falha(q.LastError());
    const QString dataCaixa = q.IsEmpty() ? QString() : campo("DATA").AsString();
    for (q.First(); !q.Eof(); q.Next())
        linhasVenda.push_back({campo("CODIGO").AsString(), campo("ENTRADA").AsFloat(), campo("SAIDA").AsFloat(),
                               campo("VALOR").AsFloat()});

    // The session's own row of this terminal's local database. Another
    // terminal's session of the same number is not this one: no row then.
    QString operador, mensagem1, mensagem2;
    double abertura = 0;
    if (terminal == esteTerminal()) {
        db::Query contdata(&local());
        contdata.SQL().Add(QStringLiteral("select * from ContData where caixa = ") + S);
        if (!contdata.Open())
            return falha(contdata.LastError());
        operador = contdata.FieldByName(QStringLiteral("OPERADOR")).AsString();
        mensagem1 = contdata.FieldByName(QStringLiteral("MENSAGEM1")).AsString();
        mensagem2 = contdata.FieldByName(QStringLiteral("MENSAGEM2")).AsString();
        abertura = contdata.FieldByName(QStringLiteral("ABERTURA")).AsFloat();
    }

    // Returns.
    if (!abre(QStringLiteral("select * from estfic where ( caixa = ") + S + QStringLiteral(" and terminal =") + T +
              QStringLiteral(") and HISTORICO like ") + QuotedStr(QStringLiteral("DEV#%"))))
        return falha(q.LastError());
    Centavos devolvido;
    for (q.First(); !q.Eof(); q.Next()) {
        devolvido += Centavos::DaLinha(campo("ENTRADA").AsFloat(), campo("VALOR").AsFloat());
        passo();
    }
    Devolucoes = std::abs(devolvido.Reais());

    // Sellers: one sale per header; delivery fees.
    struct Vendedor {
        int codigo;
        bool temCodigo;
        QString nome;
    };
    QVector<Vendedor> vendedores;
    // Each code once (its row of the lowest ID), in name order.
    if (!abre(QStringLiteral("select v.CODIGO, v.NOME from vendedor v where ")
              + CodigoUnicoSql(QStringLiteral("VENDEDOR"), QStringLiteral("v")) + QStringLiteral(" order by ")
              + NomeEmOrdem(QStringLiteral("v.NOME")) + QStringLiteral(", v.CODIGO, v.ID")))
        return falha(q.LastError());
    for (q.First(); !q.Eof(); q.Next())
        vendedores.push_back({campo("CODIGO").AsInteger(), !campo("CODIGO").IsNull(), campo("NOME").AsString()});
    if (!abre(QStringLiteral("select * from Fatura where caixa = ") + S + QStringLiteral("and terminal =") + T))
        return falha(q.LastError());
    for (q.First(); !q.Eof(); q.Next()) {
        if (!campo("VENDEDOR").IsNull()) {
            const int codigo = campo("VENDEDOR").AsInteger();
            const bool existe = std::any_of(vendedores.cbegin(), vendedores.cend(), [codigo](const Vendedor &v) {
                return v.temCodigo && v.codigo == codigo;
            });
            if (existe)
                VendasPorVendedor[codigo] += 1;
        }
        Fretes += campo("FRETE").AsFloat();
        passo();
    }

    // Product lines, one per code and unit price (full version).
    QVector<LinhaProduto> produtos;
    if (completo) {
        QMap<QString, QString> nomes;
        db::Query busca(&principal());
        const auto nomeDe = [&](const QString &codigo) {
            if (nomes.contains(codigo))
                return nomes.value(codigo);
            QString nome;
            if (codigo.startsWith(QLatin1Char('/'))) {
                busca.Close();
                busca.SQL().Clear();
                busca.SQL().Add(QStringLiteral("select * from kitmaster where codigo = ") + QuotedStr(codigo.mid(1).trimmed()));
                if (busca.Open() && !busca.IsEmpty())
                    nome = busca.FieldByName(QStringLiteral("NOME")).AsString();
            } else if (const std::optional<ProdutoLido> p = ProdutoPorCodigo(principal(), codigo)) {
                nome = p->nome;
            }
            if (nome.trimmed().isEmpty())
                nome = codigo + QStringLiteral(" - Nao Cadastro");
            nomes.insert(codigo, nome);
            return nome;
        };
        for (const LinhaVenda &l : linhasVenda) {
            // A returned line takes its goods back: it counts against the sales.
            // The commits store a return's price negative, as the sale line
            // carries it; the amount takes the price's size and the
            // quantity's sign, so a return subtracts whichever way it is kept.
            const double quantidade = l.saida - l.entrada;
            auto it = std::find_if(produtos.begin(), produtos.end(), [&l](const LinhaProduto &p) {
                return p.codigo == l.codigo && p.preco == l.preco;
            });
            if (it == produtos.end()) {
                produtos.push_back({l.codigo, l.preco, nomeDe(l.codigo), 0, 0});
                it = produtos.end() - 1;
            }
            it->quantidade += quantidade;
            // Each sale's line in cents, as printed, summed exactly.
            it->valor = (Centavos::De(it->valor) + Centavos::DaLinha(std::abs(l.preco), quantidade)).Reais();
            passo();
        }
        std::stable_sort(produtos.begin(), produtos.end(),
                         [](const LinhaProduto &a, const LinhaProduto &b) { return a.codigo < b.codigo; });
        Centavos vendas = Centavos::De(Vendas);
        for (const LinhaProduto &p : produtos)
            vendas += Centavos::De(p.valor);
        Vendas = vendas.Reais();
    }

    // Takings per payment type.
    QVector<Forma> formas;
    if (!abre(QStringLiteral("select * from formapaga ")))
        return falha(q.LastError());
    for (q.First(); !q.Eof(); q.Next())
        formas.push_back({campo("CD").AsInteger(), !campo("CD").IsNull(), campo("NOME").AsString()});
    const auto existeForma = [&formas](int cd) {
        return std::any_of(formas.cbegin(), formas.cend(), [cd](const Forma &f) { return f.temCd && f.cd == cd; });
    };
    if (!abre(SqlPagamentosDaSessao(caixa, terminal)))
        return falha(q.LastError());
    for (q.First(); !q.Eof(); q.Next()) {
        bool ok = false;
        int cd = regional::toInt(campo("DUPLICATA").AsString().trimmed().left(2), &ok);
        if (!ok)
            cd = 1;
        if (existeForma(cd))
            ValorPorForma[cd] += campo("VALORVENDA").AsFloat();
        passo();
    }
    Dinheiro = ValorPorForma.value(1);
    for (const Forma &f : formas)
        if (f.temCd)
            TotalVenda += ValorPorForma.value(f.cd);

    // ---- The text ----
    QStringList &l = m_linhas;
    const QDateTime agora = regional::Clock::now();
    l << QStringLiteral("MOVIMENTO DO CAIXA - NAO FISCAL") << Replica(QStringLiteral("="), 32)
      << QStringLiteral("Emp: ") + NomeEmpresa << QStringLiteral("End: ") + EnderecoEmpresa
      << QStringLiteral("Cid: ") + CidadeEmpresa + QStringLiteral(" Estado.:") + EstadoEmpresa
      << QStringLiteral("Cx.:") + NumeroCaixa7(caixa) + QStringLiteral(" Data..:") + dataCaixa +
             QStringLiteral(" Ter.:") + terminalTexto
      << QStringLiteral("Operador: ") + operador
      << QStringLiteral("Emissão:") + regional::dateToStr(agora.date()) + u' ' + regional::timeToStr(agora.time())
      << QStringLiteral("Observacoes") << mensagem1 << mensagem2 << traco(38);

    if (completo) {
        for (const LinhaProduto &p : produtos)
            l << AjustaTexto(p.nome, 21) + valor(u"0.0##", 8, p.quantidade) + valor(u"0.00", 8, p.valor);
        l << traco(38);
    }
    if (Vendas != 0) {
        l << AjustaTexto(QStringLiteral("Vendas"), 29) + valor(u"0.00", 8, Vendas);
        if (Fretes != 0)
            l << AjustaTexto(QStringLiteral("Taxa de Entrega"), 29) + valor(u"0.00", 8, Fretes)
              << AjustaTexto(QStringLiteral("Total"), 29) + valor(u"0.00", 8, Fretes + Vendas);
    }

    l << QString();
    for (const Forma &f : formas)
        if (f.temCd && ValorPorForma.value(f.cd) > 0)
            l << AjustaTexto(f.nome, 26) + valor(u"#,##0.00", 11, ValorPorForma.value(f.cd));
    l << Replica(QStringLiteral(" "), 25) + Replica(QStringLiteral("-"), 12)
      << AjustaTexto(QStringLiteral("Total da Venda"), 25) + valor(u"#,##0.00", 12, TotalVenda) << QString()
      << QString();

    // Expenses, then the sales' discounts booked as expenses.
    struct Despesa {
        QString historico;
        double valor;
    };
    QVector<Despesa> despesas, descontos;
    if (!abre(QStringLiteral("select * from DespLoja where Caixa = ") + S + QStringLiteral("and terminal =") + T))
        return falha(q.LastError());
    for (q.First(); !q.Eof(); q.Next()) {
        const QString historico = campo("HISTORICO").AsString();
        const double v = campo("VALOR").AsFloat();
        if (historico.startsWith(kDesconto)) {
            descontos.push_back({historico, v});
            Descontos += v;
        } else {
            despesas.push_back({historico, v});
            Despesas += v;
        }
        passo();
    }
    l << QStringLiteral("Despesas Gerais") << traco(38) << QStringLiteral("Historico              Valor") << traco(38);
    for (const Despesa &d : despesas)
        l << AjustaTexto(d.historico, 25) + valor(u"##,##0.00", 12, d.valor);
    l << traco(38) << AjustaTexto(QStringLiteral("Total das Despesas"), 25) + valor(u"##,##0.00", 12, Despesas)
      << QString() << QString();
    l << QStringLiteral("Descontos") << traco(38);
    for (const Despesa &d : descontos)
        l << AjustaTexto(d.historico.mid(14, 25).trimmed(), 20) + valor(u"##,##0.00", 12, d.valor);
    l << traco(38) << AjustaTexto(QStringLiteral("Total Descontos"), 25) + valor(u"##,##0.00", 12, Descontos)
      << QString();

    // Titles settled in this session at this terminal, by payment type (in
    // the order they were written within a type, so a reprint is the same).
    l << QStringLiteral("Clientes      F.Pagto      Valor") << traco(38);
    if (!abre(QStringLiteral("select * from recarq where CaixaBaixa = ") + S + QStringLiteral("and terminal =") + T +
              QStringLiteral(" order by FPAGTO, ID")))
        return falha(q.LastError());
    QMap<QString, QString> clientes;
    const auto nomeCliente = [&](const db::Field &codigo) {
        if (codigo.IsNull())
            return QString();
        const QString c = codigo.AsString();
        if (!clientes.contains(c)) {
            const std::optional<ClienteLido> lido = ClientePorCodigo(principal(), c);
            clientes.insert(c, lido ? lido->nome : QString());
        }
        return clientes.value(c);
    };
    const auto fechaGrupo = [&l](double soma) {
        l << AjustaTexto(Replica(QStringLiteral(" "), 25), 22) + QStringLiteral("    ------------")
          << AjustaTexto(QStringLiteral("   Sub-Total             "), 22) + u' ' + valor(u"0.00", 14, soma);
    };
    double grupo = 0;
    for (q.First(); !q.Eof();) {
        const double v3 = campo("VALOR3").AsFloat();
        const double v = (v3 != 0 ? v3 : campo("VALOR").AsFloat()) + campo("JUROS").AsFloat();
        const QString nome = AjustaTexto(nomeCliente(campo("CODIGO")), 14);
        if (!campo("VENCIMENTO").IsNull()) {
            l << nome + u' ' + campo("VENCIMENTO").AsString() + valor(u"0.00", 14, v);
        } else {
            const int fpagto = campo("FPAGTO").AsInteger();
            QString tipo;
            for (const Forma &f : formas)
                if (f.temCd && f.cd == fpagto) {
                    tipo = f.nome;
                    break;
                }
            l << nome + u' ' + AjustaTexto(tipo, 8) + valor(u"0.00", 14, v);
        }
        grupo += v;
        Recebimentos += v;
        passo();
        const auto tipoDaLinha = [&campo] {
            return campo("FPAGTO").IsNull() ? std::optional<int>() : std::optional<int>(campo("FPAGTO").AsInteger());
        };
        const std::optional<int> fpagto = tipoDaLinha();
        q.Next();
        if (q.Eof()) {
            if (grupo != 0)
                fechaGrupo(grupo);
        } else if (tipoDaLinha() != fpagto) {
            fechaGrupo(grupo);
            l << QString();
            grupo = 0;
        }
    }
    l << traco(38) << Replica(QStringLiteral(" "), 25) + valor(u"#,##0.00", 12, Recebimentos) << QString();

    for (const Movimento &m : movimentos)
        l << AjustaTexto((m.sangria ? QStringLiteral("S-") : QStringLiteral("R-")) + m.historico, 25) +
                 valor(u"#,##0.00", 12, m.valor);

    ADepositar = Dinheiro + Recebimentos - Despesas + Reforcos - Sangrias;
    ComReserva = abertura + ADepositar;
    const auto linha = [](const QString &texto, double v) {
        return AjustaTexto(texto, 25) + valor(u"#,##0.00", 12, v);
    };
    l << traco(38) << linha(QStringLiteral("Sangria"), Sangrias) << linha(QStringLiteral("Reforço"), Reforcos)
      << QString() << AjustaTexto(QStringLiteral("P/Dep(Av.+Cobr-Desp.-Carnet)"), 25)
      << linha(QStringLiteral(" Total"), ADepositar) << linha(QStringLiteral("Reserva do Caixa"), abertura)
      << linha(QStringLiteral(" Total c/reserva"), ComReserva) << QString();

    if (Devolucoes != 0)
        l << QStringLiteral("Devolucao Mercadoria (R$)")
          << QStringLiteral("Total Devolucao:      ") + regional::formatFloat(u"0.00", Devolucoes);
    l << QString();

    l << QStringLiteral("Atendimentos                    Quant") << traco(38);
    for (const Vendedor &v : vendedores)
        if (v.temCodigo && VendasPorVendedor.value(v.codigo) != 0)
            l << AjustaTexto(v.nome.trimmed(), 25) + valor(u"#,##0", 12, VendasPorVendedor.value(v.codigo));
    for (int i = 0; i < 6; ++i)
        l << QString();
    return true;
}

// FORMAPAGA.VALOR and VENDEDOR.VALOR are shared by every terminal. This
// report no longer reads them back (its figures are summed in memory by
// Gera), but they are still left as the report always left them, since what
// the shop has around this program may read them after a closing. They are
// zeroed and filled in one transaction: two terminals closing at the same
// moment both write every row, Firebird makes the later one wait for the
// earlier and then answers it with an update conflict, and EmTransacao runs
// it again whole. The columns end holding one whole run, the one committed
// last, never a mix of two, and no terminal sees the conflict.
bool FechamentoCaixa::GravaAcumuladores(int *vezes)
{
    QStringList comandos{QStringLiteral("update formapaga set valor = '0'"),
                         QStringLiteral("update Vendedor set valor = '0'")};
    for (auto it = ValorPorForma.cbegin(); it != ValorPorForma.cend(); ++it)
        if (it.value() != 0)
            comandos << QStringLiteral("update formapaga set valor = ") + QuotedStr(NumeroSQL(it.value())) +
                            QStringLiteral(" where cd = ") + QuotedStr(QString::number(it.key()));
    for (auto it = VendasPorVendedor.cbegin(); it != VendasPorVendedor.cend(); ++it)
        comandos << QStringLiteral("update vendedor set valor = ") + QuotedStr(QString::number(it.value())) +
                        QStringLiteral("where codigo = ") + QuotedStr(QString::number(it.key()));
    db::Connection &c = principal();
    QString erro;
    const bool ok = db::EmTransacao(c, [&](QString *falhou) {
        for (const QString &sql : comandos)
            if (!c.ExecuteDirect(sql)) {
                *falhou = c.LastError();
                return false;
            }
        return true;
    }, &erro, 10, vezes);
    return ok || falha(erro);
}
