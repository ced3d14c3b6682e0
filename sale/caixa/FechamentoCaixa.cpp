#include "sale/caixa/FechamentoCaixa.h"

#include "core/nucleo/Dinheiro.h"
#include "sale/modelo/VendaGravada.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/OrdemNomes.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Leitura.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"
#include "sale/modelo/SessaoCaixa.h"

#include <algorithm>
#include <cmath>
#include <optional>

db::Comando SqlPagamentosDaSessao(int caixa, int terminal)
{
    // A title paid above its value keeps the sale's amount in VALOR1; one
    // paid in part keeps the amount paid, its balance being another row.
    db::Comando c = CondicaoPagamentos(caixa, terminal);
    c.sql = QStringLiteral("select r.NFISCAL, r.DUPLICATA, case when r.valor1 > 0 and r.valor1 < r.valor then r.valor1 "
                           "else r.valor end as VALORVENDA from recarq r where r.nfiscal > '0' and ")
            + c.sql + QStringLiteral(" order by r.id");
    return c;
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
    return m_esteTerminal;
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
    // Each read takes only the columns the report uses, the session's
    // number and terminal bound; rows come in the order the reads always
    // gave them.
    const QVariantList sessao{caixa, terminal};
    db::Leitura q(principal());
    QString erro;
    const auto abre = [&q, &erro](const QString &sql, const QVariantList &valores = {}) {
        return q.Abre(sql, valores, &erro);
    };

    // Withdrawals and top-ups.
    struct Movimento {
        bool sangria;
        QString historico;
        double valor;
    };
    QVector<Movimento> movimentos;
    if (!abre(QStringLiteral("select DC, VALOR, HISTORICO from Sangria where Caixa = ? and terminal = ?"), sessao))
        return falha(erro);
    while (q.Proxima()) {
        const bool sangria = q.Texto(0) == QLatin1String("1");
        const double v = q.Numero(1);
        (sangria ? Sangrias : Reforcos) += v;
        movimentos.push_back({sangria, q.Texto(2), v});
        passo();
    }
    if (!q.Erro().isEmpty())
        return falha(q.Erro());

    // The session's sale lines: its date, and the product lines.
    struct LinhaVenda {
        QString codigo;
        double entrada, saida, preco;
    };
    QVector<LinhaVenda> linhasVenda;
    if (!abre(QStringLiteral("select DATA, CODIGO, ENTRADA, SAIDA, VALOR from estfic where caixa = ? and NFiscal > 0 "
                             "and terminal = ?"),
              sessao))
        return falha(erro);
    QString dataCaixa;
    while (q.Proxima()) {
        if (linhasVenda.isEmpty())
            dataCaixa = q.Texto(0);
        linhasVenda.push_back({q.Texto(1), q.Numero(2), q.Numero(3), q.Numero(4)});
    }
    if (!q.Erro().isEmpty())
        return falha(q.Erro());

    // The session's own row of this terminal's local database. Another
    // terminal's session of the same number is not this one: no row then.
    QString operador, mensagem1, mensagem2;
    double abertura = 0;
    if (terminal == esteTerminal()) {
        db::Leitura contdata(local());
        if (!contdata.Abre(QStringLiteral("select OPERADOR, MENSAGEM1, MENSAGEM2, ABERTURA from ContData where caixa = ?"),
                           {caixa}, &erro))
            return falha(erro);
        if (contdata.Proxima()) {
            operador = contdata.Texto(0);
            mensagem1 = contdata.Texto(1);
            mensagem2 = contdata.Texto(2);
            abertura = contdata.Numero(3);
        } else if (!contdata.Erro().isEmpty()) {
            return falha(contdata.Erro());
        }
    }

    // Returns.
    if (!abre(QStringLiteral("select ENTRADA, VALOR from estfic where ( caixa = ? and terminal = ?) and HISTORICO like "
                             "'DEV#%'"),
              sessao))
        return falha(erro);
    Centavos devolvido;
    while (q.Proxima()) {
        devolvido += Centavos::DaLinha(q.Numero(0), q.Numero(1));
        passo();
    }
    if (!q.Erro().isEmpty())
        return falha(q.Erro());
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
        return falha(erro);
    while (q.Proxima())
        vendedores.push_back({int(q.Inteiro(0)), !q.Nulo(0), q.Texto(1)});
    if (!q.Erro().isEmpty())
        return falha(q.Erro());
    if (!abre(QStringLiteral("select VENDEDOR, FRETE from Fatura where caixa = ? and terminal = ?"), sessao))
        return falha(erro);
    while (q.Proxima()) {
        if (!q.Nulo(0)) {
            const int codigo = int(q.Inteiro(0));
            const bool existe = std::any_of(vendedores.cbegin(), vendedores.cend(), [codigo](const Vendedor &v) {
                return v.temCodigo && v.codigo == codigo;
            });
            if (existe)
                VendasPorVendedor[codigo] += 1;
        }
        Fretes += q.Numero(1);
        passo();
    }
    if (!q.Erro().isEmpty())
        return falha(q.Erro());

    // Product lines, one per code and unit price (full version).
    QVector<LinhaProduto> produtos;
    if (completo) {
        QMap<QString, QString> nomes;
        const auto nomeDe = [&](const QString &codigo) {
            if (nomes.contains(codigo))
                return nomes.value(codigo);
            QString nome;
            if (codigo.startsWith(QLatin1Char('/'))) {
                db::Leitura kit(principal());
                if (kit.Abre(QStringLiteral("select NOME from kitmaster where codigo = ?"), {codigo.mid(1).trimmed()})
                    && kit.Proxima())
                    nome = kit.Texto(0);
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
    if (!abre(QStringLiteral("select CD, NOME from formapaga")))
        return falha(erro);
    while (q.Proxima())
        formas.push_back({int(q.Inteiro(0)), !q.Nulo(0), q.Texto(1)});
    if (!q.Erro().isEmpty())
        return falha(q.Erro());
    const auto existeForma = [&formas](int cd) {
        return std::any_of(formas.cbegin(), formas.cend(), [cd](const Forma &f) { return f.temCd && f.cd == cd; });
    };
    const db::Comando pagamentos = SqlPagamentosDaSessao(caixa, terminal);
    if (!abre(pagamentos.sql, pagamentos.valores))
        return falha(erro);
    const int duplicata = q.Indice(QStringLiteral("DUPLICATA")), valorVenda = q.Indice(QStringLiteral("VALORVENDA"));
    while (q.Proxima()) {
        bool ok = false;
        int cd = regional::toInt(q.Texto(duplicata).trimmed().left(2), &ok);
        if (!ok)
            cd = 1;
        if (existeForma(cd))
            ValorPorForma[cd] += q.Numero(valorVenda);
        passo();
    }
    if (!q.Erro().isEmpty())
        return falha(q.Erro());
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
    if (!abre(QStringLiteral("select HISTORICO, VALOR from DespLoja where Caixa = ? and terminal = ?"), sessao))
        return falha(erro);
    while (q.Proxima()) {
        const QString historico = q.Texto(0);
        const double v = q.Numero(1);
        if (historico.startsWith(kDesconto)) {
            descontos.push_back({historico, v});
            Descontos += v;
        } else {
            despesas.push_back({historico, v});
            Despesas += v;
        }
        passo();
    }
    if (!q.Erro().isEmpty())
        return falha(q.Erro());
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
    if (!abre(QStringLiteral("select VALOR3, VALOR, JUROS, CODIGO, VENCIMENTO, FPAGTO from recarq where CaixaBaixa = ? "
                             "and terminal = ? order by FPAGTO, ID"),
              sessao))
        return falha(erro);
    enum { kValor3, kValor, kJuros, kCodigo, kVencimento, kFpagto };
    QMap<QString, QString> clientes;
    const auto nomeCliente = [&]() {
        if (q.Nulo(kCodigo))
            return QString();
        const QString c = q.Texto(kCodigo);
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
    for (bool ha = q.Proxima(); ha;) {
        const double v3 = q.Numero(kValor3);
        const double v = (v3 != 0 ? v3 : q.Numero(kValor)) + q.Numero(kJuros);
        const QString nome = AjustaTexto(nomeCliente(), 14);
        if (!q.Nulo(kVencimento)) {
            l << nome + u' ' + q.Texto(kVencimento) + valor(u"0.00", 14, v);
        } else {
            const int fpagto = int(q.Inteiro(kFpagto));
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
        const auto tipoDaLinha = [&q] {
            return q.Nulo(kFpagto) ? std::optional<int>() : std::optional<int>(int(q.Inteiro(kFpagto)));
        };
        const std::optional<int> fpagto = tipoDaLinha();
        ha = q.Proxima();
        if (!ha) {
            if (!q.Erro().isEmpty())
                return falha(q.Erro());
            if (grupo != 0)
                fechaGrupo(grupo);
        } else if (tipoDaLinha() != fpagto) {
            fechaGrupo(grupo);
            l << QString();
            grupo = 0;
        }
    }
    if (!q.Erro().isEmpty())
        return falha(q.Erro());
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
    QVector<db::Comando> comandos{{QStringLiteral("update formapaga set valor = '0'"), {}},
                                  {QStringLiteral("update Vendedor set valor = '0'"), {}}};
    for (auto it = ValorPorForma.cbegin(); it != ValorPorForma.cend(); ++it)
        if (it.value() != 0)
            comandos.push_back({QStringLiteral("update formapaga set valor = ? where cd = ?"),
                                {NumeroSQL(it.value()), it.key()}});
    for (auto it = VendasPorVendedor.cbegin(); it != VendasPorVendedor.cend(); ++it)
        comandos.push_back({QStringLiteral("update vendedor set valor = ? where codigo = ?"), {it.value(), it.key()}});
    db::Connection &c = principal();
    QString erro;
    const bool ok = db::EmTransacao(c, [&](QString *falhou) {
        for (const db::Comando &comando : comandos)
            if (!c.Execute(comando.sql, comando.valores)) {
                *falhou = c.LastError();
                return false;
            }
        return true;
    }, &erro, 10, vezes);
    return ok || falha(erro);
}
