// The counter's rules that write: the cash and term sales, the cash
// session's steps, and what takes back or sums a sale.
#include "sale/fechamento/GravaVenda.h"
#include "sale/modelo/SessaoCaixa.h"
#include "sale/prazo/GravaVendaPrazo.h"
#include "tests/regras/TabelaRegras.h"

namespace regras {

namespace {

// The key for the unit price in the field list, in the typed values and in the stored ones; the
// three must use the same text to be matched.
const QString kVenda = QStringLiteral("Valor Unitário");

// A payment of 0 books no receivable: nothing stored for it.
Campo pagamento()
{
    Campo c = FiguraLida(kCampoPagamentoVenda, quantia::Tipo::Dinheiro, QStringLiteral("10,58"));
    // The reader is copied before c.le is replaced, and the lambda captures that copy by value.
    // Calling c.le from inside the new reader would refer to a local that is gone once this
    // function returns.
    const auto le = c.le;
    c.le = [le](Contexto &ctx, const QString &t) {
        Leitura l = le(ctx, t);
        // Only an accepted reading is changed, so a refusal passes through as it was. For example,
        // 0,00 reads as 0 and becomes null, while 10,58 stays 10.58.
        if (l.aceita && l.valor.toDouble() == 0)
            l.valor = QVariant();
        return l;
    };
    return c;
}

// One line of milk, sold as the sale screen hands it to the closing.
Venda vendaDeUmaLinha(double quantidade, double preco)
{
    Venda v;
    v.cliente = QStringLiteral("1");
    v.vendedor = QStringLiteral("1");
    ItemVenda i;
    i.linha = 1;
    i.codigo = QStringLiteral("000007");
    i.nome = QStringLiteral("LEITE INTEGRAL 1L");
    i.unidade = QStringLiteral("UN");
    i.quantidade = quantidade;
    // The price before discount equals the price, so the line carries no discount of its own; the
    // sale's discount comes only from the closing.
    i.valor = i.semDesconto = preco;
    v.itens = {i};
    return v;
}

// Each call records a whole one-line sale and then gathers the stored figures from three tables:
// quantity and price from ESTFIC, the discount from FATURA, the payment from RECARQ.
Regra vendaVista()
{
    Regra r;
    r.nome = QStringLiteral("GravaVendaVista");
    r.funcoes = {QStringLiteral("sale/fechamento/GravaVenda.cpp:GravadorVenda::AtualizaCliente"),
                 QStringLiteral("sale/fechamento/GravaVenda.cpp:GravadorVenda::InsereDespesa"),
                 QStringLiteral("sale/fechamento/GravaVenda.cpp:GravadorVenda::InsereFatura"),
                 QStringLiteral("sale/fechamento/GravaVenda.cpp:GravadorVenda::InsereRecebimento"),
                 QStringLiteral("sale/fechamento/GravaVenda.cpp:insereMovimento"),
                 QStringLiteral("sale/fechamento/GravaVenda.cpp:GravadorVenda::ExcluiPedidoEntrega")};
    Faixa qualquerSinal;
    qualquerSinal.negativo = true; // a return line
    // Quantity and unit price share the range that allows a minus sign; discount and payment keep
    // the default range.
    r.campos = {FiguraLida(kCampoQuantidadeVenda, quantia::Tipo::Quantidade, QStringLiteral("2"), qualquerSinal),
                FiguraLida(kVenda, quantia::Tipo::Dinheiro, QStringLiteral("5,29"), qualquerSinal),
                FiguraLida(kCampoDescontoVenda, quantia::Tipo::Dinheiro, QStringLiteral("0")), pagamento()};
    r.chama = [](Contexto &ctx, const Valores &v) {
        const Venda venda = vendaDeUmaLinha(Bruto(v[kCampoQuantidadeVenda]), Bruto(v[kVenda]));
        FechamentoVista f;
        f.caixa = 3;
        f.terminal = 1;
        // A fixed moment keeps the stored dates the same on every run.
        f.momento = QDateTime(QDate(2025, 3, 14), QTime(10, 30));
        // The total is fixed at 2 x 5.29 = 10.58, the product of the default quantity and price.
        // It does not follow the typed ones.
        f.valor = 10.58;
        f.desconto = Bruto(v[kCampoDescontoVenda]);
        // Only the first of the four payment entries is filled, so the sale has a single receipt
        // to look for.
        f.pagamentos = {{QStringLiteral("01S - DINHEIRO"), Bruto(v[kCampoPagamentoVenda])}, {}, {}, {}};
        // The call's number goes into the sale's number, which lets the selects below find this
        // call's rows and not those of an earlier sale.
        const NumeroVenda n = MontaNumeroVenda(3, ctx.chamada);
        QString erro;
        if (!GravaVendaVista(*ctx.c, venda, f, n, &erro))
            return Resposta::Recusa(erro);
        const QVariantMap l = ctx.linha(QStringLiteral("select first 1 * from ESTFIC where NFISCAL = ? order by ID desc"), {n.nf});
        // The register is part of the key here and must stay equal to f.caixa above.
        const QVariantMap cab = ctx.linha(QStringLiteral("select first 1 * from FATURA where NOTA = ? and CAIXA = 3"), {n.nota});
        const QVariant recebido = ctx.valor(QStringLiteral("select first 1 VALOR from RECARQ where NFISCAL = ?"), {n.nf});
        return Gravado({{kCampoQuantidadeVenda, l["SAIDA"]},
                        {kVenda, l["VALOR"]},
                        {kCampoDescontoVenda, cab["DESCONTOS"]},
                        {kCampoPagamentoVenda, recebido}});
    };
    return r;
}

// Here the goods are fixed at 2 x 5.29 and only the down payment and the instalment are typed.
// Both end up in RECARQ under the same NFISCAL, so the due date is what tells them apart.
Regra vendaPrazo()
{
    Regra r;
    r.nome = QStringLiteral("GravaVendaPrazo");
    r.funcoes = {QStringLiteral("sale/fechamento/GravaVenda.cpp:GravadorVenda::InsereFaturaPrazo")};
    r.campos = {FiguraLida(kCampoEntradaPrazo, quantia::Tipo::Dinheiro, QStringLiteral("0")),
                FiguraLida(kCampoParcelaPrazo, quantia::Tipo::Dinheiro, QStringLiteral("10,58"))};
    r.chama = [](Contexto &ctx, const Valores &v) {
        Venda venda = vendaDeUmaLinha(2, 5.29);
        venda.cliente = QStringLiteral("2");
        FechamentoPrazo f;
        f.caixa = 3;
        f.terminal = 1;
        f.momento = QDateTime(QDate(2025, 3, 14), QTime(10, 30));
        f.total = f.subtotal = 10.58;
        f.entrada = Bruto(v[kCampoEntradaPrazo]);
        f.tipoEntrada = QStringLiteral("01-DINHEIRO");
        // The offset of 500 keeps these numbers away from the cash sale's on the same register:
        // call 4 gives 4 there and 504 here. They stay apart as long as the cash rule's call
        // number is below 500.
        const NumeroVenda n = MontaNumeroVenda(3, 500 + ctx.chamada);
        // The instalment falls due on 13 April, thirty days after the sale of 14 March. The
        // selects below repeat both dates as literals, so a change to either date here must be
        // made there too.
        f.parcelas = {{QStringLiteral("06%1001").arg(n.nf), QDate(2025, 4, 13), Bruto(v[kCampoParcelaPrazo])}};
        bool aberta = false;
        QString erro;
        if (!GravaVendaPrazo(*ctx.c, venda, f, n, &aberta, &erro))
            return Resposta::Recusa(erro);
        const QVariantMap cab = ctx.linha(QStringLiteral("select first 1 * from FATURA where NOTA = ? and CAIXA = 3"), {n.nota});
        const QVariant parcela =
            ctx.valor(QStringLiteral("select first 1 VALOR from RECARQ where NFISCAL = ? and VENCIMENTO = '2025-04-13'"), {n.nf});
        Resposta res = Gravado({{kCampoParcelaPrazo, parcela}});
        // With a down payment, its receivable is the one due on the day of the sale. With none, no
        // row is looked up and 0 is reported, so a typed 0 still has a stored value to match.
        if (f.entrada > 0)
            res.gravado.insert(kCampoEntradaPrazo,
                               ctx.valor(QStringLiteral("select first 1 VALOR from RECARQ where NFISCAL = ? and "
                                                        "VENCIMENTO = '2025-03-14'"),
                                         {n.nf}));
        else
            res.gravado.insert(kCampoEntradaPrazo, 0.0);
        Q_UNUSED(cab);
        return res;
    };
    return r;
}

// The cash screen's steps, on the terminal's own database.
EstadoCaixa estado(Contexto &ctx)
{
    const QVariantMap l = ctx.linha(QStringLiteral("select first 1 CAIXA, NUMEDADOR from CONTCAIXA"), {}, ctx.local.get());
    EstadoCaixa e;
    // With no row, the missing keys give null variants and both numbers become 0. lido tells that
    // case from a closed session, whose CAIXA is 0 as well.
    e.lido = !l.isEmpty();
    e.caixa = l["CAIXA"].toInt();
    e.numedador = l["NUMEDADOR"].toInt();
    return e;
}

// Opens a session on the local database and reads back the opening amount and the operator from
// its CONTDATA row.
Regra abreCaixa()
{
    Regra r;
    r.nome = QStringLiteral("AbreNovoCaixa");
    r.funcoes = {QStringLiteral("sale/modelo/SessaoCaixa.cpp:AbreNovoCaixa")};
    Faixa abertura;
    abertura.negativo = true; // kept as typed
    r.campos = {FiguraLida(kCampoAbertura, quantia::Tipo::Dinheiro, QStringLiteral("150"), abertura),
                Texto(kCampoOperadorCaixa, QStringLiteral("ANA"), QStringLiteral("CONTDATA"), QStringLiteral("OPERADOR"),
                      {.local = true})};
    // A session open is closed first, by the test's own statement.
    r.preparaChamada = [](Contexto &ctx) { return ctx.sql(QStringLiteral("update CONTCAIXA set CAIXA = 0"), {}, ctx.local.get()); };
    r.chama = [](Contexto &ctx, const Valores &v) {
        // The state is read inside the call, after the preparation has zeroed CAIXA, so the
        // opening sees no session in progress.
        const RespostaSessao res = AbreNovoCaixa(*ctx.local, estado(ctx), Bruto(v[kCampoAbertura]), v[kCampoOperadorCaixa]);
        // The specific error text is preferred; when there is none, the message for the result
        // code stands in, so the refusal still has a reason.
        if (res.resultado != ResultadoSessao::Feito)
            return Resposta::Recusa(res.erro.isEmpty() ? MensagemSessao(res.resultado) : res.erro);
        // The session's number is not known beforehand, so the row is found by the one the opening
        // returns.
        const QVariantMap l =
            ctx.linha(QStringLiteral("select first 1 * from CONTDATA where CAIXA = ? order by ID desc"), {res.caixa}, ctx.local.get());
        return Gravado({{kCampoAbertura, l["ABERTURA"]}, {kCampoOperadorCaixa, l["OPERADOR"]}});
    };
    return r;
}

// Only the first closing message is typed and checked; the second is always the fixed text FIM.
Regra fechaCaixa()
{
    Regra r;
    r.nome = QStringLiteral("FechaCaixa");
    r.funcoes = {QStringLiteral("sale/modelo/SessaoCaixa.cpp:FechaCaixa")};
    Campo linha1 = Texto(kCampoMensagemFechamento, QStringLiteral("OK %n"), QStringLiteral("CONTDATA"),
                         QStringLiteral("MENSAGEM1"), {.local = true});
    r.campos = {linha1};
    // A session open for each closing, opened by the rule that opens it.
    r.preparaChamada = [](Contexto &ctx) {
        const EstadoCaixa e = estado(ctx);
        // A session already open is used as it is. Otherwise one is opened with 100 and ANA, and
        // the preparation fails if that opening does, so the closing is not tried without a
        // session.
        return e.caixa != 0 || AbreNovoCaixa(*ctx.local, e, 100, QStringLiteral("ANA")).resultado == ResultadoSessao::Feito;
    };
    r.chama = [](Contexto &ctx, const Valores &v) {
        // The number is kept before the closing, because CONTCAIXA may no longer hold it
        // afterwards and the CONTDATA row is looked up by it.
        const int caixa = estado(ctx).caixa;
        const RespostaSessao res = FechaCaixa(*ctx.local, estado(ctx), v[kCampoMensagemFechamento], QStringLiteral("FIM"));
        if (res.resultado != ResultadoSessao::Feito)
            return Resposta::Recusa(res.erro.isEmpty() ? MensagemSessao(res.resultado) : res.erro);
        const QVariantMap l = ctx.linha(QStringLiteral("select first 1 * from CONTDATA where CAIXA = ? order by ID desc"),
                                        {caixa}, ctx.local.get());
        return Gravado({{kCampoMensagemFechamento, l["MENSAGEM1"]}});
    };
    return r;
}

// Takes a session number, 7 by default, and checks that this session becomes the current one.
Regra reabreCaixa()
{
    Regra r;
    r.nome = QStringLiteral("ReabreCaixa");
    r.funcoes = {QStringLiteral("sale/modelo/SessaoCaixa.cpp:ReabreCaixa")};
    r.campos = {Codigo(kCampoReabreCaixa, QStringLiteral("7"))};
    // Any session left open, such as by the opening rule, is cleared first by a plain update.
    // Reopening then starts with CAIXA at 0 on every call.
    r.preparaChamada = [](Contexto &ctx) { return ctx.sql(QStringLiteral("update CONTCAIXA set CAIXA = 0"), {}, ctx.local.get()); };
    r.chama = [](Contexto &ctx, const Valores &v) {
        // The number is handed over as typed, without Bruto, so reading it is left to ReabreCaixa.
        const RespostaSessao res = ReabreCaixa(*ctx.local, estado(ctx), v[kCampoReabreCaixa]);
        if (res.resultado != ResultadoSessao::Feito)
            return Resposta::Recusa(res.erro.isEmpty() ? MensagemSessao(res.resultado) : res.erro);
        // The state is read afresh after the call, so the reported number is the one stored in
        // CONTCAIXA, not an echo of the typed one.
        return Gravado({{kCampoReabreCaixa, estado(ctx).caixa}});
    };
    return r;
}

} // namespace

// The three session rules each set up the state they need before a call, so none depends on the
// one listed before it. The SemCampos entries name the writers with no typed field and say why
// each has none.
QVector<Regra> RegrasVenda()
{
    return {
        vendaVista(),
        vendaPrazo(),
        abreCaixa(),
        fechaCaixa(),
        reabreCaixa(),
        SemCampos(QStringLiteral("ExportaPreVenda::Exporta"),
                  {QStringLiteral("sale/fechamento/ExportaPreVenda.cpp:ExportaPreVenda::Exporta")},
                  QStringLiteral("the sale's lines to the outside program's database, checked as the sale's writers "
                                 "check them (ConfereLinhasVenda, walked through GravaVendaVista)")),
        SemCampos(QStringLiteral("CancelaVenda, ExcluiMovimentoCaixa"),
                  {QStringLiteral("sale/modelo/VendaGravada.cpp:CancelaVenda"),
                   QStringLiteral("sale/modelo/VendaGravada.cpp:ExcluiMovimentoCaixa"),
                   QStringLiteral("sale/modelo/VendaGravada.cpp:desfazEfeitos"),
                   QStringLiteral("sale/modelo/VendaGravada.cpp:desfazVenda")},
                  QStringLiteral("a sale or a session picked on a list: its rows deleted")),
        SemCampos(QStringLiteral("FechamentoCaixa::GravaAcumuladores"),
                  {QStringLiteral("sale/caixa/FechamentoCaixa.cpp:FechamentoCaixa::GravaAcumuladores")},
                  QStringLiteral("the closing report's sums of the session's own rows")),
        SemCampos(QStringLiteral("ReservaPedido, DevolvePedido"),
                  {QStringLiteral("sale/entrada/FaturaPedido.cpp:ReservaPedido"),
                   QStringLiteral("sale/entrada/FaturaPedido.cpp:DevolvePedido")},
                  QStringLiteral("a quote's flag, by the number the code field's parser read as a whole number")),
        SemCampos(QStringLiteral("GravaNumeradorDaSessao, ZeraValoresFormasPagamento"),
                  {QStringLiteral("sale/prazo/ConsultasPrazo.cpp:GravaNumeradorDaSessao"),
                   QStringLiteral("sale/prazo/ConsultasPrazo.cpp:ZeraValoresFormasPagamento")},
                  QStringLiteral("the session's note counter and the report's scratch amounts: no value typed")),
    };
}

} // namespace regras
