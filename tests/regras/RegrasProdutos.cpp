// The products' rules that write: stock movement and correction, kits, the
// goods receipt, the product registry, purchase orders, prices, suppliers,
// grids, groups, the stock reports' working columns.
#include "core/nucleo/Produto.h"
#include "platform/files/Cp1252.h"
#include "platform/regional/CampoDigitado.h"
#include "core/nucleo/ListaGrade.h"
#include "products/cadastro/CadastroProduto.h"
#include "products/compras/PedidosCompra.h"
#include "products/fornecedores/Fornecedores.h"
#include "products/grade/GradeProduto.h"
#include "products/grupos/Grupos.h"
#include "products/precos/AtualizaPrecos.h"
#include "products/precos/Promocoes.h"
#include "products/estoque/CorrecaoLancamentos.h"
#include "products/estoque/MovimentoEstoque.h"
#include "products/kits/Kits.h"
#include "products/recebimento/EntradaNota.h"
#include "tests/regras/TabelaRegras.h"

namespace regras {

namespace {

// Builds the table of write rules for the products side, pairing what a user could type with what
// the database holds afterwards. A rule carries its fields, whose readers (le) say whether a text
// is accepted and what value it should leave, and a chama that calls the production code and
// answers Recusa with the message or Gravado with the stored columns read back by SQL. Where prior
// state is needed, prepara or preparaChamada sets it up through the Contexto. The builders share
// the products and rows of one test database, so a fixed code in one rule can matter to another.
// RegrasProdutos gathers them in one list.
const QString kProduto = QStringLiteral("000007"); // LEITE INTEGRAL 1L, in stock

// The newest ledger row of a product.
QVariantMap ultimoLancamento(Contexto &ctx, const QString &codigo)
{
    // Newest means highest ID, so callers ask after the operation has reported success: had the
    // call written nothing, this would return an older row and its figures would pass for the new
    // ones.
    return ctx.linha(QStringLiteral("select first 1 * from ESTFIC where CODIGO = ? order by ID desc"), {codigo});
}

// --- Stock -------------------------------------------------------------------------------

Regra correcao()
{
    Regra r;
    r.nome = QStringLiteral("CorrecaoLancamentos::Altera");
    // funcoes names source functions by path, and these need not be the one chama calls first:
    // estoqueInicial calls CadastroProduto but names GravaLancamento, and the receipt rules all
    // name Processa.
    r.funcoes = {QStringLiteral("products/estoque/CorrecaoLancamentos.cpp:CorrecaoLancamentos::Altera")};
    // The four fields mirror the four arguments of Altera. The text carries maiusculas, so a typed
    // "ajuste" is expected back in capitals.
    r.campos = {Data(kCampoCorrecaoData, QStringLiteral("10/03/25")),
                Texto(kCampoCorrecaoHistorico, QStringLiteral("ajuste %n"), QStringLiteral("ESTFIC"),
                      QStringLiteral("HISTORICO"), {.maiusculas = true}),
                Figura(kCampoCorrecaoEntrada, quantia::Tipo::Quantidade, QStringLiteral("120")),
                Figura(kCampoCorrecaoSaida, quantia::Tipo::Quantidade, QStringLiteral("0"))};
    // Loads the ledger of product 000001 over a range wide enough to take in the test rows, then
    // changes the row that loading made current. The range ends in 2030, so a test row dated later
    // would fall outside it.
    r.chama = [](Contexto &ctx, const Valores &v) {
        CorrecaoLancamentos k(*ctx.c);
        QString erro;
        if (!k.Carrega(QStringLiteral("000001"), QStringLiteral("01/01/00"), QStringLiteral("31/12/30"), &erro))
            return Resposta::Recusa(erro);
        // Taken before Altera, so that the row read back is the one that was changed, whichever
        // row is current afterwards.
        const int id = k.IdAtual();
        if (k.Altera(v[kCampoCorrecaoData], v[kCampoCorrecaoHistorico], v[kCampoCorrecaoEntrada],
                     v[kCampoCorrecaoSaida], &erro)
            != CorrecaoLancamentos::Resultado::Feito)
            return Resposta::Recusa(erro);
        const QVariantMap l = ctx.linha(QStringLiteral("select * from ESTFIC where ID = ?"), {id});
        return Gravado({{kCampoCorrecaoData, l["DATA"]},
                        {kCampoCorrecaoHistorico, l["HISTORICO"]},
                        {kCampoCorrecaoEntrada, l["ENTRADA"]},
                        {kCampoCorrecaoSaida, l["SAIDA"]}});
    };
    return r;
}

// Confirms one stock movement typed in full and rebuilds the typed fields from two places: the
// ledger row for most of them, and PRODUTOS.VALIDADE for the validity, which is a property of the
// product.
Regra movimento()
{
    Regra r;
    r.nome = QStringLiteral("MovimentoEstoque::Confirma");
    r.funcoes = {QStringLiteral("products/estoque/MovimentoEstoque.cpp:MovimentoEstoque::Confirma")};
    r.campos = {Produto(QStringLiteral("Produto"), kProduto),
                Data(kCampoMovData, QStringLiteral("14/03/25")),
                Texto(kCampoMovHistorico, QStringLiteral("QUEBRA %n"), QStringLiteral("ESTFIC"), QStringLiteral("HISTORICO")),
                Codigo(kCampoMovNotaFiscal, QStringLiteral("55")),
                Opcao(kCampoMovDirecao, QStringLiteral("1"), {QStringLiteral("0"), QStringLiteral("1")}),
                AcimaDeZero(kCampoMovQuantidade, quantia::Tipo::Quantidade, QStringLiteral("4")),
                Figura(kCampoMovCusto, quantia::Tipo::Dinheiro, QStringLiteral("3,95"), {.obrigatorio = true, .casas = 3}),
                Figura(kCampoMovVenda, quantia::Tipo::Dinheiro, QStringLiteral("5,29"), {.obrigatorio = true}),
                Data(kCampoMovValidade, QStringLiteral("31/12/25"), true)};
    r.chama = [](Contexto &ctx, const Valores &v) {
        MovimentoDigitado m;
        m.codigo = v[QStringLiteral("Produto")];
        m.data = v[kCampoMovData];
        m.historico = v[kCampoMovHistorico];
        m.notaFiscal = v[kCampoMovNotaFiscal];
        m.direcao = v[kCampoMovDirecao];
        m.quantidade = v[kCampoMovQuantidade];
        m.custo = v[kCampoMovCusto];
        m.venda = v[kCampoMovVenda];
        m.validade = v[kCampoMovValidade];
        // The validity as it stood before the call, needed further down to tell a date that was
        // written from one that was already there.
        const QVariant validadeAntes = ctx.valor(QStringLiteral("select VALIDADE from PRODUTOS where CODIGO = ?"), {kProduto});
        const ResultadoMovimento res = MovimentoEstoque(*ctx.c).Confirma(m);
        if (res.situacao != ResultadoMovimento::Situacao::Gravado)
            return Resposta::Recusa(res.mensagem);
        const QVariantMap l = ultimoLancamento(ctx, kProduto);
        // The ledger has no direction column here: it has one column for entries and one for
        // exits. With ENTRADA 4 the answer is direction 1 and quantity 4; with ENTRADA 0 and SAIDA
        // 4 it is direction 0 and quantity 4.
        const bool entrada = l["ENTRADA"].toDouble() > 0;
        // A blank validity leaves the product's: nothing written for it.
        const QVariant validade = ctx.valor(QStringLiteral("select VALIDADE from PRODUTOS where CODIGO = ?"), {kProduto});
        // The date counts as written if it changed or if one was typed. The second half covers
        // typing the date the product already has, where before and after are equal. A blank that
        // changes the date still reports it, so an unwanted write shows up in the answer.
        const bool validadeEscrita = validade != validadeAntes || !m.validade.trimmed().isEmpty();
        return Gravado({{QStringLiteral("Produto"), l["CODIGO"]},
                        {kCampoMovData, l["DATA"]},
                        {kCampoMovHistorico, l["HISTORICO"]},
                        {kCampoMovNotaFiscal, l["NFISCAL"]},
                        {kCampoMovDirecao, entrada ? QStringLiteral("1") : QStringLiteral("0")},
                        {kCampoMovQuantidade, entrada ? l["ENTRADA"] : l["SAIDA"]},
                        {kCampoMovCusto, l["CUSTO"]},
                        {kCampoMovVenda, l["VALOR"]},
                        {kCampoMovValidade, validadeEscrita ? validade : QVariant()}});
    };
    return r;
}

// The shop's margin, a whole percentage: what is typed is read as a
// percentage (either sign) and stored rounded.
Campo margem(const QString &nome, const QString &bom, bool lida)
{
    // lida picks the field builder to suit the function under test: margemKit passes true and
    // sends the text through Bruto, margemMovimento passes false and hands the typed text over as
    // it is. Both builders allow a negative figure.
    Campo c = lida ? FiguraLida(nome, quantia::Tipo::Percentual, bom, {.negativo = true})
                   : Figura(nome, quantia::Tipo::Percentual, bom, {.negativo = true});
    // The original reader is copied out before c.le is replaced, since the new reader calls it.
    // The other wrapped readers in these rules follow the same pattern.
    const auto le = c.le;
    // Built as a percentage so that it is read as one, then marked as a count because the value
    // kept is a whole number.
    c.tipo = Tipo::Contagem;
    c.le = [le](Contexto &ctx, const QString &t) {
        Leitura l = le(ctx, t);
        // The limit is tested on the whole number and not on the typed figure, so a text is
        // refused whenever MargemInteira brings it to -100 or below, even if the typed figure
        // itself lay slightly above.
        if (l.aceita && MargemInteira(l.valor.toDouble()) <= -100)
            return Leitura{};
        if (l.aceita)
            l.valor = MargemInteira(l.valor.toDouble());
        return l;
    };
    return c;
}

// Writes the shop's margin from the stock movement side. The result is read from EMPRESA.VENDA,
// the same column margemKit reads, so the two rules overwrite each other's figure and each must
// read back straight after its own call.
Regra margemMovimento()
{
    Regra r;
    r.nome = QStringLiteral("GravaMargem");
    r.funcoes = {QStringLiteral("products/estoque/MovimentoEstoque.cpp:GravaMargem")};
    r.campos = {margem(QStringLiteral("Margem"), QStringLiteral("40"), false)};
    r.chama = [](Contexto &ctx, const Valores &v) {
        int gravada = 0;
        QString erro;
        if (!GravaMargem(*ctx.c, v[QStringLiteral("Margem")], &gravada, &erro))
            return Resposta::Recusa(erro);
        return Gravado({{QStringLiteral("Margem"), ctx.valor(QStringLiteral("select first 1 VENDA from EMPRESA"))}});
    };
    return r;
}

// --- Kits ---------------------------------------------------------------------------------

QVariant kitExiste(Contexto &ctx, const QString &t)
{
    // The code is brought to its stored form first, so "kt1" finds KT1. Codes that are empty, too
    // long or not expressible in Cp1252 are answered without a query, as no stored code could
    // match them.
    const QString codigo = CodigoKit(t);
    if (codigo.isEmpty() || codigo.size() > kTamanhoCodigoKit || !files::cabeEmCp1252(codigo))
        return {};
    // An invalid QVariant means no such kit. The two users read this in opposite ways: kitNovo
    // refuses a code that is found, baixaKit needs one that is.
    return ctx.valor(QStringLiteral("select first 1 CODIGO from KITMASTER where CODIGO = ?"), {codigo});
}

// Creates a kit in the two steps of the production class: ConfereNovo checks the typed code and
// hands back the form to store, and Salva writes that form with the name and the value.
Regra kitNovo()
{
    Regra r;
    r.nome = QStringLiteral("CadastroKits::Salva, a new kit");
    r.funcoes = {QStringLiteral("products/kits/Kits.cpp:CadastroKits::Salva"),
                 QStringLiteral("products/kits/Kits.cpp:travaCodigos")};
    // The code: in capitals, at most 10 characters, new.
    Campo codigo = Texto(kCampoCodigoKit, QStringLiteral("k%n"), QStringLiteral("KITMASTER"), QStringLiteral("CODIGO"),
                         {.obrigatorio = true, .maiusculas = true});
    const auto le = codigo.le;
    codigo.le = [le](Contexto &ctx, const QString &t) {
        // Trimmed before the general text reader sees it, so surrounding blanks count neither
        // towards the length nor in the expected value.
        Leitura l = le(ctx, t.trimmed());
        // The size is measured on the reading in capitals, not on the typed text. The lookup comes
        // last and runs only for a code that is otherwise acceptable.
        if (l.aceita && (l.valor.toString().size() > kTamanhoCodigoKit || kitExiste(ctx, t).isValid()))
            return Leitura{};
        return l;
    };
    r.campos = {codigo,
                Texto(kCampoNomeKit, QStringLiteral("cesta %n"), QStringLiteral("KITMASTER"), QStringLiteral("NOME"),
                      {.maiusculas = true}),
                Figura(kCampoValorKit, quantia::Tipo::Dinheiro, QStringLiteral("21,90"))};
    r.chama = [](Contexto &ctx, const Valores &v) {
        CadastroKits kits(*ctx.c);
        QString erro, codigo;
        kits.Recarrega(&erro);
        // The order matters: ConfereNovo fills codigo, and Salva receives that and not the typed
        // text. If the check refuses, the || stops there, nothing is saved and erro holds the
        // check's message.
        if (kits.ConfereNovo(v[kCampoCodigoKit], &codigo, &erro) != CadastroKits::Resultado::Feito
            || kits.Salva(codigo, v[kCampoNomeKit], v[kCampoValorKit], &erro) != CadastroKits::Resultado::Feito)
            return Resposta::Recusa(erro);
        const QVariantMap l = ctx.linha(QStringLiteral("select first 1 * from KITMASTER order by ID desc"));
        return Gravado({{kCampoCodigoKit, l["CODIGO"]}, {kCampoNomeKit, l["NOME"]}, {kCampoValorKit, l["VALOT"]}});
    };
    return r;
}

// Saves over an existing kit. The code is left out of the fields and passed empty, which is how
// this call differs from the one in kitNovo.
Regra kitAlterado()
{
    Regra r;
    r.nome = QStringLiteral("CadastroKits::Salva, a kit stored");
    r.funcoes = {QStringLiteral("products/kits/Kits.cpp:CadastroKits::Salva")};
    r.campos = {Texto(kCampoNomeKit, QStringLiteral("cafe %n"), QStringLiteral("KITMASTER"), QStringLiteral("NOME"),
                      {.maiusculas = true}),
                Figura(kCampoValorKit, quantia::Tipo::Dinheiro, QStringLiteral("22,50"))};
    r.chama = [](Contexto &ctx, const Valores &v) {
        CadastroKits kits(*ctx.c);
        QString erro;
        kits.Recarrega(&erro);
        // The current kit after Recarrega is the one Salva will change. Its ID is kept beforehand
        // so that the read-back by ID does not depend on where the list stands after saving, nor
        // on the row being the newest.
        const int id = kits.IdAtual();
        if (kits.Salva(QString(), v[kCampoNomeKit], v[kCampoValorKit], &erro) != CadastroKits::Resultado::Feito)
            return Resposta::Recusa(erro);
        const QVariantMap l = ctx.linha(QStringLiteral("select * from KITMASTER where ID = ?"), {id});
        return Gravado({{kCampoNomeKit, l["NOME"]}, {kCampoValorKit, l["VALOT"]}});
    };
    return r;
}

// Adds a product to kit CAFE01, which the test data must already hold. There are three outcomes:
// stored, refused with a message, or abandoned without one.
Regra componente()
{
    Regra r;
    r.nome = QStringLiteral("IncluiComponente");
    r.funcoes = {QStringLiteral("products/kits/Kits.cpp:IncluiComponente")};
    r.campos = {Produto(kCampoProdutoKit, QStringLiteral("2"), true),
                AcimaDeZero(kCampoQuantidadeKit, quantia::Tipo::Quantidade, QStringLiteral("2"))};
    r.chama = [](Contexto &ctx, const Valores &v) {
        QString erro;
        // The row count before the call is the evidence for the abandoned case, where no message
        // or row identifies what happened.
        const qint64 antes = ctx.valor(QStringLiteral("select count(*) from KITPROD")).toLongLong();
        const ResultadoComponente res =
            IncluiComponente(*ctx.c, QStringLiteral("CAFE01"), v[kCampoProdutoKit], v[kCampoQuantidadeKit], &erro);
        if (res == ResultadoComponente::Abandonado) {
            // The line given up: nothing stored, as a blank code asks.
            Resposta nada = Gravado({});
            // If the count moved, say from 3 to 4, a marker is put in the answer under the product
            // field. The answer is then no longer empty and betrays the row that should not be
            // there.
            if (ctx.valor(QStringLiteral("select count(*) from KITPROD")).toLongLong() != antes)
                nada.gravado.insert(kCampoProdutoKit, QStringLiteral("(a row)"));
            return nada;
        }
        if (res != ResultadoComponente::Feito)
            return Resposta::Recusa(erro);
        const QVariantMap l = ctx.linha(QStringLiteral("select first 1 * from KITPROD order by ID desc"));
        return Gravado({{kCampoProdutoKit, l["CODPROD"]}, {kCampoQuantidadeKit, l["QUANT"]}});
    };
    return r;
}

// Takes a number of kits out of stock and reads the effect on the component product, 000005,
// because the ledger rows are about products and not about kits.
Regra baixaKit()
{
    Regra r;
    r.nome = QStringLiteral("BaixaEstoqueKit");
    r.funcoes = {QStringLiteral("products/kits/Kits.cpp:BaixaEstoqueKit")};
    // Zero is ruled out but negatives are allowed, so the quantity cannot use AcimaDeZero as the
    // other rules do.
    Faixa quantidade;
    quantidade.obrigatorio = true;
    quantidade.zero = false;
    quantidade.negativo = true; // a return
    r.campos = {Chave(kCampoKitBaixa, QStringLiteral("kt1"), kitExiste),
                Data(kCampoDataKit, QStringLiteral("14/03/25")),
                Texto(kCampoHistoricoKit, QStringLiteral("festa %n"), QStringLiteral("ESTFIC"), QStringLiteral("HISTORICO"),
                      {.prefixo = QStringLiteral("Kit/"), .vazio = QStringLiteral("Kit/")}),
                Figura(kCampoQuantidadeKit, quantia::Tipo::Quantidade, QStringLiteral("3"), quantidade)};
    // A kit of one unit of one product: its exit is the number of kits.
    r.prepara = [](Contexto &ctx) {
        // The kit must hold exactly one unit for the figures to compare directly: 3 kits of 1 give
        // an exit of 3, the number typed. With QUANT 2 the same 3 kits would take out 6 and the
        // comparison would no longer hold.
        return ctx.sql(QStringLiteral("insert into KITMASTER (ID, CODIGO, NOME, VALOT) values (gen_id(KITMASTER, 1), 'KT1', 'KIT', 10)"))
               && ctx.sql(QStringLiteral("insert into KITPROD (ID, CODIGO, CODPROD, QUANT) values (gen_id(KITPROD, 1), 'KT1', '000005', 1)"));
    };
    r.chama = [](Contexto &ctx, const Valores &v) {
        QString erro;
        if (BaixaEstoqueKit(*ctx.c, v[kCampoKitBaixa], v[kCampoDataKit], v[kCampoHistoricoKit], v[kCampoQuantidadeKit],
                            nullptr, &erro)
            != ResultadoBaixa::Feito)
            return Resposta::Recusa(erro);
        const QVariantMap l = ultimoLancamento(ctx, QStringLiteral("000005"));
        // The code is answered with the constant prepared above, as no column read here holds it
        // on its own. The quantity comes from SAIDA whatever its sign, so a return is looked for
        // as a negative exit, not as an entry.
        return Gravado({{kCampoKitBaixa, QStringLiteral("KT1")},
                        {kCampoDataKit, l["DATA"]},
                        {kCampoHistoricoKit, l["HISTORICO"]},
                        {kCampoQuantidadeKit, l["SAIDA"]}});
    };
    return r;
}

// The counterpart of margemMovimento on the kits side, with the figure passed through Bruto
// because this field is built with FiguraLida. The sample 62,5 is fractional on purpose of showing
// that a whole number is what gets stored.
Regra margemKit()
{
    Regra r;
    r.nome = QStringLiteral("GravaMargemVenda");
    r.funcoes = {QStringLiteral("products/kits/Kits.cpp:GravaMargemVenda")};
    r.campos = {margem(kCampoMargemKit, QStringLiteral("62,5"), true)};
    r.chama = [](Contexto &ctx, const Valores &v) {
        QString erro;
        if (!GravaMargemVenda(*ctx.c, Bruto(v[kCampoMargemKit]), &erro))
            return Resposta::Recusa(erro);
        return Gravado({{kCampoMargemKit, ctx.valor(QStringLiteral("select first 1 VENDA from EMPRESA"))}});
    };
    return r;
}

// --- Goods receipt --------------------------------------------------------------------------

// The grid window's answer: the cells a test hands it.
class Celulas : public PerguntasRecebimento {
public:
    QVector<CelulasGrade::Quantidade> celulas;
    // Stands in for the window the receipt would open for a grid product. It answers at once with
    // the prepared cells and ignores which product is asked about, so one object serves a receipt
    // of one grid line.
    QVector<CelulasGrade::Quantidade> CelulasRecebidas(const QString &) override { return celulas; }
};

// A receipt that goes through as it stands, so that a rule overwrites just the fields it tests.
// The defaults agree with one another: 10 units at 4,10 make 41,00, the value of the single
// instalment. The sale price is left blank.
struct Nota {
    QString produto = kProduto, quantidade = QStringLiteral("10"), custo = QStringLiteral("4,10"), venda;
    std::optional<QString> titulo; // none: one new at each call
    QString vencimento = QStringLiteral("14/04/25"), valor = QStringLiteral("41,00");
    CabecalhoEntrada cab;
    Nota()
    {
        // The number is a whole one, so by default it goes to the ledger's NFISCAL column and
        // leaves HISTORICO to the observation.
        cab.notaFiscal = QStringLiteral("1234");
        cab.fornecedor = QStringLiteral("1");
        // cabecalhoNota repeats this text in the reader of its invoice field to build the expected
        // ledger text. The two must change together.
        cab.obs = QStringLiteral("PEDIDO N.17");
    }
};

// A receipt of one line and one instalment, processed; false with the
// message of the step that refused.
bool recebe(Contexto &ctx, const Nota &n, QString *erro, Celulas *grade = nullptr)
{
    // A new receipt object per call, so no line or instalment carries over from an earlier one.
    // grade may be null when the product has no grid.
    EntradaNota e(*ctx.c, grade);
    // value_or replaces an absent title only. A title given as blank stays blank, which
    // parcelaNota relies on. The generated one changes with the call, for example NF3 at call 3,
    // so repeated receipts do not reuse a title.
    const QString titulo = n.titulo.value_or(QStringLiteral("NF%1").arg(ctx.chamada));
    if (e.AdicionaLinha(n.produto, n.quantidade, n.custo, n.venda, erro) != EntradaNota::Resultado::Feito)
        return false;
    // Nada is accepted beside Feito: it is the outcome for a blank title, where no instalment is
    // added and the receipt goes on with its line alone.
    const EntradaNota::Resultado p = e.AdicionaParcela(titulo, n.vencimento, n.valor, erro);
    if (p != EntradaNota::Resultado::Feito && p != EntradaNota::Resultado::Nada)
        return false;
    // Processa is reached only when line and instalment were taken. Both earlier steps work on the
    // receipt object, and it is Processa that the rules name as the writer.
    return e.Processa(n.cab, erro) == EntradaNota::Resultado::Feito;
}

// Varies the line of a receipt while header and instalment keep their defaults. Quantity and
// product are read from the ledger, cost and sale price from the product itself, since receiving
// goods updates both.
Regra linhaNota()
{
    Regra r;
    r.nome = QStringLiteral("EntradaNota::AdicionaLinha");
    r.funcoes = {QStringLiteral("products/recebimento/EntradaNota.cpp:EntradaNota::Processa")};
    Faixa venda;
    // This must equal the price preparaChamada sets before the call. A blank price is then
    // expected to leave 5.29, while the sample 5,49 is expected to replace it.
    venda.vazio = 5.29; // a blank price keeps the product's
    r.campos = {Produto(kCampoProdutoNF, kProduto), AcimaDeZero(kCampoQuantidadeNF, quantia::Tipo::Quantidade, "10"),
                Figura(kCampoCustoNF, quantia::Tipo::Dinheiro, QStringLiteral("4,10"), {.obrigatorio = true, .casas = 3}),
                Figura(kCampoVendaNF, quantia::Tipo::Dinheiro, QStringLiteral("5,49"), venda)};
    // The price set back before each call, so that a blank one shows it kept.
    r.preparaChamada = [](Contexto &ctx) {
        return ctx.sql(QStringLiteral("update PRODUTOS set VALOR = 5.29 where CODIGO = ?"), {kProduto});
    };
    r.chama = [](Contexto &ctx, const Valores &v) {
        Nota n;
        n.produto = v[kCampoProdutoNF];
        n.quantidade = v[kCampoQuantidadeNF];
        n.custo = v[kCampoCustoNF];
        n.venda = v[kCampoVendaNF];
        QString erro;
        if (!recebe(ctx, n, &erro))
            return Resposta::Recusa(erro);
        const QVariantMap l = ultimoLancamento(ctx, kProduto);
        // The ledger row and the prices are looked up under the fixed product, so an accepted
        // product text has to resolve to that same code.
        return Gravado({{kCampoProdutoNF, l["CODIGO"]},
                        {kCampoQuantidadeNF, l["ENTRADA"]},
                        {kCampoCustoNF, ctx.valor(QStringLiteral("select CUSTO from PRODUTOS where CODIGO = ?"), {kProduto})},
                        {kCampoVendaNF, ctx.valor(QStringLiteral("select VALOR from PRODUTOS where CODIGO = ?"), {kProduto})}});
    };
    return r;
}

// Receives a grid product whose quantity comes from cells and not from the line's own text.
Regra gradeNota()
{
    Regra r;
    r.nome = QStringLiteral("EntradaNota::AdicionaLinha, a grid product's cells");
    r.funcoes = {QStringLiteral("products/recebimento/EntradaNota.cpp:EntradaNota::Processa")};
    Faixa celula;
    celula.zero = false; // one cell of nothing is no line
    r.campos = {FiguraLida(kCampoQuantidadeNF, quantia::Tipo::Quantidade, QStringLiteral("3"), celula)};
    // The product must be flagged as a grid one beforehand, otherwise the receipt would have no
    // reason to ask for cells.
    r.prepara = [](Contexto &ctx) {
        return ctx.sql(QStringLiteral("update PRODUTOS set GRADE = 'S' where CODIGO = '000019'"));
    };
    r.chama = [](Contexto &ctx, const Valores &v) {
        Celulas grade;
        // A single cell keeps the result comparable: the 3 put in the cell is the 3 expected in
        // the ledger's ENTRADA.
        grade.celulas = {{1, 2, Bruto(v[kCampoQuantidadeNF])}};
        Nota n;
        n.produto = QStringLiteral("000019");
        // The line's quantity is emptied, so the default 10 cannot be what ends up in the ledger:
        // a figure there must have come from the cell.
        n.quantidade.clear();
        QString erro;
        if (!recebe(ctx, n, &erro, &grade))
            return Resposta::Recusa(erro);
        return Gravado({{kCampoQuantidadeNF, ultimoLancamento(ctx, QStringLiteral("000019"))["ENTRADA"]}});
    };
    return r;
}

// Varies the instalment while line and header keep their defaults, and reads it back from PAGARQ.
Regra parcelaNota()
{
    Regra r;
    r.nome = QStringLiteral("EntradaNota::AdicionaParcela");
    r.funcoes = {QStringLiteral("products/recebimento/EntradaNota.cpp:EntradaNota::Processa")};
    // A blank title is no instalment: the receipt books the line alone.
    r.campos = {Texto(kCampoTituloNF, QStringLiteral("nf%n"), QStringLiteral("PAGARQ"), QStringLiteral("DUPLICATA"),
                      {.vazio = QVariant()}),
                Data(kCampoVencimentoNF, QStringLiteral("14/04/25")),
                AcimaDeZero(kCampoValorParcelaNF, quantia::Tipo::Dinheiro, QStringLiteral("41,00"))};
    r.chama = [](Contexto &ctx, const Valores &v) {
        Nota n;
        n.titulo = v[kCampoTituloNF];
        n.vencimento = v[kCampoVencimentoNF];
        n.valor = v[kCampoValorParcelaNF];
        QString erro;
        // The highest ID before the receipt marks where new rows begin. On an empty table it is
        // null, toLongLong makes that 0, and any row with a positive ID counts as new.
        const QVariant antes = ctx.valor(QStringLiteral("select max(ID) from PAGARQ"));
        if (!recebe(ctx, n, &erro))
            return Resposta::Recusa(erro);
        // Asking for rows above the mark, and not simply for the newest, matters with a blank
        // title: the newest row would then be an earlier call's instalment and would look as if
        // this one had written it.
        const QVariantMap l = ctx.linha(QStringLiteral("select * from PAGARQ where ID > ? order by ID"), {antes.toLongLong()});
        if (l.isEmpty())
            return Gravado({});
        return Gravado({{kCampoTituloNF, l["DUPLICATA"]}, {kCampoVencimentoNF, l["VENCIMENTO"]}, {kCampoValorParcelaNF, l["VALOR"]}});
    };
    return r;
}

// Varies the receipt's header, whose parts end up in different tables: date, invoice and
// observation in the ledger, supplier in the instalment. The default line and instalment are
// needed for both rows to exist.
Regra cabecalhoNota()
{
    Regra r;
    r.nome = QStringLiteral("EntradaNota::Processa");
    r.funcoes = {QStringLiteral("products/recebimento/EntradaNota.cpp:EntradaNota::Processa")};
    Campo fornecedor = Codigo(kCampoFornecedorNF, QStringLiteral("1"));
    const auto leFornecedor = fornecedor.le;
    // The instalment names its supplier: one nobody has is refused.
    fornecedor.le = [leFornecedor](Contexto &ctx, const QString &t) {
        Leitura l = leFornecedor(ctx, t);
        // The lookup uses the value read, not the typed text, and runs after the general check, so
        // a text that is no code never reaches the query.
        if (l.aceita && !ctx.valor(QStringLiteral("select first 1 ID from FORNECEDOR where CODIGO = ?"), {l.valor}).isValid())
            return Leitura{};
        return l;
    };
    Campo pedido = Codigo(kCampoPedidoNF, QStringLiteral("0"));
    pedido.soConfere = true; // an order named is deleted, never stored
    // The invoice number: a whole number goes in NFISCAL, any other text in
    // the ledger's text before the observation.
    Campo nota{kCampoNotaNF, Tipo::Texto, QStringLiteral("1234"), {}};
    nota.le = [](Contexto &ctx, const QString &t) {
        // A whole number is expected as the text of that number, so 1234 gives "1234". It is
        // rebuilt from the number, so the typed spelling is not what gets compared.
        if (const auto n = NumeroNotaFiscal(t))
            return Leitura{true, QString::number(*n)};
        const QString historico = HistoricoEntrada(t, QStringLiteral("PEDIDO N.17"));
        // The full text the ledger should hold when the invoice is not a number: A-12 gives
        // "NF:A-12 OBS:PEDIDO N.17". The observation is the default one from Nota.
        const QString inteiro = QStringLiteral("NF:") + t.trimmed() + QStringLiteral(" OBS:PEDIDO N.17");
        QString erro;
        // Two conditions for acceptance: HistoricoEntrada must produce the text whole and
        // unaltered, and that text must fit the column. The length is judged with prefix and
        // observation included, so the room left for the invoice is smaller than the column.
        if (historico != inteiro
            || !db::TextoCabe(*ctx.c, kCampoNotaNF, inteiro, QStringLiteral("ESTFIC"), QStringLiteral("HISTORICO"), &erro))
            return Leitura{};
        return Leitura{true, inteiro};
    };
    r.campos = {Data(kCampoDataNF, QStringLiteral("13/03/25"), true, QDate(2025, 3, 14)), fornecedor, pedido, nota,
                Texto(kCampoObsNF, QStringLiteral("PEDIDO N.17"), QStringLiteral("ESTFIC"), QStringLiteral("HISTORICO"),
                      {.prefixo = QStringLiteral("OBS:"), .vazio = QStringLiteral("OBS:")})};
    r.chama = [](Contexto &ctx, const Valores &v) {
        Nota n;
        n.cab.data = v[kCampoDataNF];
        n.cab.fornecedor = v[kCampoFornecedorNF];
        n.cab.pedido = v[kCampoPedidoNF];
        n.cab.notaFiscal = v[kCampoNotaNF];
        n.cab.obs = v[kCampoObsNF];
        QString erro;
        if (!recebe(ctx, n, &erro))
            return Resposta::Recusa(erro);
        const QVariantMap l = ultimoLancamento(ctx, kProduto);
        const QVariantMap p = ctx.linha(QStringLiteral("select first 1 * from PAGARQ order by ID desc"));
        // The order number is absent from the answer because the field is marked soConfere. The
        // observation is always compared with HISTORICO, which holds just "OBS:PEDIDO N.17" as
        // long as the invoice is the numeric default.
        return Gravado({{kCampoDataNF, l["DATA"]},
                        {kCampoFornecedorNF, p["CODIGO"]},
                        {kCampoNotaNF, l["NFISCAL"].isNull() ? l["HISTORICO"] : l["NFISCAL"]},
                        {kCampoObsNF, l["HISTORICO"]}});
    };
    return r;
}

// --- Product registry ---------------------------------------------------------------------------

// A number field of the registry as its screen takes it: the registry's own
// reader (ConfereNumeroProduto), blank no value.
Campo numeroDoRegistro(const QString &nome, quantia::Tipo tipo, const QString &bom, int casas)
{
    Campo c = Figura(nome, tipo, bom);
    c.le = [nome, tipo, casas](Contexto &, const QString &t) {
        // The registry's reader runs on a blank too, so a refusal of blanks there would still
        // show. Past that, a blank must give a null value and not the initial 0, since the column
        // is stored as null.
        double v = 0;
        if (!ConfereNumeroProduto(nome, t, nullptr, tipo, &v, casas))
            return Leitura{};
        if (t.trimmed().isEmpty())
            return Leitura{true, QVariant()};
        return Leitura{true, v};
    };
    return c;
}

// Ties a column of PRODUTOS to the label that serves as field name, as key to the typed values and
// as key in the answer. Labels hold accented letters and are read as UTF-8; column names are plain
// ASCII and go through QLatin1String.
struct ColunaRegistro {
    const char *coluna;
    const char *rotulo;
};
// The text columns of the registry (CODIGO and NOME apart), in capitals
// where the screen types them so.
const ColunaRegistro kTextosRegistro[] = {{"CODBARRA", "Cod de Barra"}, {"REFERENCIA", "Referencia"},
                                          {"UNIDADE", "Unidade"},       {"LOCACAO", "Localização"},
                                          {"COR", "Cor"},               {"GARANTIA", "Garantia"},
                                          {"NUMERO", "Num/Tamanho"},    {"MARCA", "Marca"}};
// The sample text for these fields is the same, 12,5, and what it must satisfy differs by column
// through tipoDoNumero and casasDoNumero.
const ColunaRegistro kNumerosRegistro[] = {{"CUSTO", "Custo"},         {"VALOR", "Varejo"},
                                           {"VALOR1", "Atacado"},      {"VALOR2", "Promocao"},
                                           {"MINIMO", "Minimo no Estoque"}, {"CAIXA", "quant p/caixa"},
                                           {"COMISSAO", "Comissão %"}};

// Money is the fallback, which here covers the cost and the three prices. A column added to
// kNumerosRegistro is treated as money unless it is named here.
quantia::Tipo tipoDoNumero(const QString &coluna)
{
    if (coluna == QLatin1String("MINIMO") || coluna == QLatin1String("CAIXA"))
        return quantia::Tipo::Quantidade;
    if (coluna == QLatin1String("COMISSAO"))
        return quantia::Tipo::Percentual;
    return quantia::Tipo::Dinheiro;
}

// The cost keeps a third place, as its column does.
int casasDoNumero(const QString &coluna)
{
    // -1 is passed on where no number of places is set. porReferencia uses this too, so its cost
    // follows the same precision as the registry's.
    return coluna == QLatin1String("CUSTO") ? 3 : -1;
}

// Consulted both when the expected value is built and when the row is filled, so the two cannot
// disagree on case. UNIDADE and MARCA keep the case typed.
bool emMaiusculas(const QString &coluna)
{
    return coluna != QLatin1String("UNIDADE") && coluna != QLatin1String("MARCA");
}

// Saves a whole product through a map of column to value, prepared the way the registry screen
// prepares it, and reads back every field from the stored row.
Regra registroProduto()
{
    Regra r;
    r.nome = QStringLiteral("CadastroProduto::Grava");
    r.funcoes = {QStringLiteral("products/cadastro/CadastroProduto.cpp:CadastroProduto::Grava")};
    // The code as the screen stores it (normalised, in capitals), new.
    Campo codigo{QStringLiteral("Codigo"), Tipo::Texto, QStringLiteral("x%n"), {}};
    codigo.le = [](Contexto &ctx, const QString &t) {
        // Capitals first, then normalising, the same expression chama uses for the CODIGO it
        // saves. If one of the two changed alone, the expected code and the stored one would part.
        const QString c = NormalizaCodigo(t.toUpper());
        QString erro;
        // The uniqueness query comes last, for a code already known to be non-empty and to fit the
        // column.
        if (c.isEmpty() || !db::TextoCabe(*ctx.c, QStringLiteral("Codigo"), c, QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), &erro)
            || ctx.valor(QStringLiteral("select first 1 ID from PRODUTOS where CODIGO = ?"), {c}).isValid())
            return Leitura{};
        return Leitura{true, c};
    };
    r.campos = {codigo, Texto(QStringLiteral("Nome Produto"), QStringLiteral("produto %n"), QStringLiteral("PRODUTOS"),
                              QStringLiteral("NOME"), {.obrigatorio = true, .maiusculas = true})};
    // The sample is a small b, so the columns differ in what they should hold: B for most of them,
    // b for UNIDADE and MARCA. A blank is expected as null.
    for (const ColunaRegistro &t : kTextosRegistro)
        r.campos << Texto(QString::fromUtf8(t.rotulo), QStringLiteral("b"), QStringLiteral("PRODUTOS"),
                          QLatin1String(t.coluna), {.maiusculas = emMaiusculas(QLatin1String(t.coluna)), .vazio = QVariant()});
    for (const ColunaRegistro &n : kNumerosRegistro)
        r.campos << numeroDoRegistro(QString::fromUtf8(n.rotulo), tipoDoNumero(QLatin1String(n.coluna)), QStringLiteral("12,5"),
                                     casasDoNumero(QLatin1String(n.coluna)));
    r.campos << Data(QStringLiteral("Validade Produto"), QStringLiteral("31/12/25"), true);
    r.chama = [](Contexto &ctx, const Valores &v) {
        // As the screen saves: each number through the registry's reader,
        // the texts in capitals where it types them so.
        QVariantMap campos;
        QString erro;
        campos.insert(QStringLiteral("CODIGO"), NormalizaCodigo(v[QStringLiteral("Codigo")].toUpper()));
        campos.insert(QStringLiteral("NOME"), v[QStringLiteral("Nome Produto")].toUpper());
        // Required in the row but not typed, so it is set to a constant and stays out of the
        // fields.
        campos.insert(QStringLiteral("GRADE"), QStringLiteral("N"));
        for (const ColunaRegistro &t : kTextosRegistro) {
            const QString texto = v[QString::fromUtf8(t.rotulo)];
            // A blank becomes null, in step with the vazio given to these fields. Writing an empty
            // text instead would not match the null expected.
            campos.insert(QLatin1String(t.coluna), texto.isEmpty()                           ? QVariant()
                                                   : emMaiusculas(QLatin1String(t.coluna)) ? texto.toUpper()
                                                                                           : texto);
        }
        for (const ColunaRegistro &n : kNumerosRegistro) {
            const QString rotulo = QString::fromUtf8(n.rotulo);
            double d = 0;
            // The label passed here is the one a refusal message can name. The first number
            // refused ends the call before anything is saved.
            if (!ConfereNumeroProduto(rotulo, v[rotulo], &erro, tipoDoNumero(QLatin1String(n.coluna)), &d,
                                      casasDoNumero(QLatin1String(n.coluna))))
                return Resposta::Recusa(erro);
            // d is still 0 after a blank, so the text itself is looked at to store null and not a
            // zero.
            campos.insert(QLatin1String(n.coluna), v[rotulo].trimmed().isEmpty() ? QVariant() : QVariant(d));
        }
        QDate validade;
        bool semValidade = false;
        // LeData reports a blank through semValidade while still succeeding, which is why the flag
        // and not the date decides between null and a value on the next step.
        if (!quantia::LeData(QStringLiteral("Validade Produto"), v[QStringLiteral("Validade Produto")], &validade, &erro,
                             &semValidade))
            return Resposta::Recusa(erro);
        campos.insert(QStringLiteral("VALIDADE"), semValidade ? QVariant() : QVariant(validade));
        int id = 0;
        // A refusal may come without text. That case is taken as the code being in use, and the
        // rule supplies the message itself so that Recusa has something to say.
        if (CadastroProduto(*ctx.c).Grava(campos, &id, &erro) != CadastroProduto::Gravacao::Gravado)
            return Resposta::Recusa(erro.isEmpty() ? kMsgCodigoEmUso : erro);
        const QVariantMap l = ctx.linha(QStringLiteral("select * from PRODUTOS where ID = ?"), {id});
        Resposta res = Gravado({{QStringLiteral("Codigo"), l["CODIGO"]},
                                {QStringLiteral("Nome Produto"), l["NOME"]},
                                {QStringLiteral("Validade Produto"), l["VALIDADE"]}});
        // Both loops run over the same tables that made the fields, so a column added there is
        // typed, saved and compared without another change here.
        for (const ColunaRegistro &t : kTextosRegistro)
            res.gravado.insert(QString::fromUtf8(t.rotulo), l[QLatin1String(t.coluna)]);
        for (const ColunaRegistro &n : kNumerosRegistro)
            res.gravado.insert(QString::fromUtf8(n.rotulo), l[QLatin1String(n.coluna)]);
        return res;
    };
    return r;
}

// Gives a product its opening stock and looks for it as an entry in the ledger. The product,
// 000022, is fixed and is not the one the other stock rules use, so its newest row is not mixed
// with theirs.
Regra estoqueInicial()
{
    Regra r;
    r.nome = QStringLiteral("CadastroProduto::GravaEstoqueInicial");
    r.funcoes = {QStringLiteral("core/nucleo/Produto.cpp:GravaLancamento")};
    r.campos = {FiguraLida(QStringLiteral("Quantidade"), quantia::Tipo::Quantidade, QStringLiteral("12"))};
    r.chama = [](Contexto &ctx, const Valores &v) {
        QString erro;
        if (!CadastroProduto(*ctx.c).GravaEstoqueInicial(QStringLiteral("000022"), Bruto(v[QStringLiteral("Quantidade")]), &erro))
            return Resposta::Recusa(erro);
        return Gravado({{QStringLiteral("Quantidade"), ultimoLancamento(ctx, QStringLiteral("000022"))["ENTRADA"]}});
    };
    return r;
}

// --- Purchase orders ----------------------------------------------------------------------

QVariant fornecedorExiste(Contexto &ctx, const QString &t)
{
    // Three answers have to be kept apart: a text that is no code gives an invalid variant, a
    // blank gives a valid one because an order may lack a supplier, and a code gives the stored
    // CODIGO or an invalid variant if nobody has it.
    bool valido = false;
    const std::optional<int> codigo = compras::CodigoFornecedorDigitado(t, &valido);
    if (!valido)
        return {};
    if (!codigo)
        return QStringLiteral("");
    return ctx.valor(QStringLiteral("select first 1 CODIGO from FORNECEDOR where CODIGO = ?"), {*codigo});
}

// Fills in the header of an order that prepara has created empty, so the header rule does not
// depend on orders already in the test data.
Regra cabecalhoPedido()
{
    Regra r;
    r.nome = QStringLiteral("PedidosCompra::SalvaCabecalho");
    r.funcoes = {QStringLiteral("products/compras/PedidosCompra.cpp:PedidosCompra::SalvaCabecalho")};
    Campo fornecedor = Chave(QStringLiteral("Fornecedor"), QStringLiteral("2"), fornecedorExiste);
    r.campos = {Data(compras::kRotuloData, QStringLiteral("10/03/25"), true),
                Data(compras::kRotuloEntrega, QStringLiteral("20/03/25"), true),
                Texto(compras::kRotuloPrazo, QStringLiteral("30 dias"), QStringLiteral("COMPRAS"), QStringLiteral("PRAZO"),
                      {.maiusculas = true, .vazio = QVariant()}),
                fornecedor,
                Texto(compras::kRotuloObs, QStringLiteral("urgente %n"), QStringLiteral("COMPRAS"), QStringLiteral("OBS"),
                      {.maiusculas = true, .vazio = QVariant()})};
    r.prepara = [](Contexto &ctx) {
        compras::PedidosCompra p(*ctx.c);
        QString erro;
        return p.Novo(&erro);
    };
    r.chama = [](Contexto &ctx, const Valores &v) {
        compras::PedidosCompra p(*ctx.c);
        QString erro;
        // A new object starts without a current order. Abre has to come first so that
        // SalvaCabecalho and Atual have one to work on.
        if (!p.Abre(&erro))
            return Resposta::Recusa(erro);
        // Filled by position: date, delivery, terms, supplier, observation. All are texts, so two
        // swapped values would compile and land in each other's columns.
        compras::CabecalhoDigitado d{v[compras::kRotuloData], v[compras::kRotuloEntrega], v[compras::kRotuloPrazo],
                                     v[QStringLiteral("Fornecedor")], v[compras::kRotuloObs]};
        compras::CampoCabecalho campo = compras::CampoCabecalho::Nenhum;
        if (!p.SalvaCabecalho(d, &campo, &erro))
            return Resposta::Recusa(erro);
        const QVariantMap l = ctx.linha(QStringLiteral("select * from COMPRAS where ID = ?"), {p.Atual().id});
        return Gravado({{compras::kRotuloData, l["DATA"]},
                        {compras::kRotuloEntrega, l["ENTREGA"]},
                        {compras::kRotuloPrazo, l["PRAZO"]},
                        {QStringLiteral("Fornecedor"), l["FORNE"].isNull() ? QVariant() : QVariant(l["FORNE"].toString())},
                        {compras::kRotuloObs, l["OBS"]}});
    };
    return r;
}

// Adds an item to an order made by prepara. Both taxes are whole numbers from 0 to 100, and the
// cost has three places as in the receipt.
Regra itemPedido()
{
    Regra r;
    r.nome = QStringLiteral("PedidosCompra::GravaItem");
    r.funcoes = {QStringLiteral("products/compras/PedidosCompra.cpp:PedidosCompra::GravaItem")};
    r.campos = {Produto(QStringLiteral("Produto"), QStringLiteral("3")),
                AcimaDeZero(compras::kRotuloQuantidade, quantia::Tipo::Quantidade, QStringLiteral("12")),
                Figura(compras::kRotuloCusto, quantia::Tipo::Dinheiro, QStringLiteral("6,70"), {.casas = 3}),
                Contagem(compras::kRotuloIcms, QStringLiteral("18"), 0, 100),
                Contagem(compras::kRotuloIpi, QStringLiteral("5"), 0, 100)};
    r.prepara = [](Contexto &ctx) {
        compras::PedidosCompra p(*ctx.c);
        QString erro;
        return p.Novo(&erro);
    };
    r.chama = [](Contexto &ctx, const Valores &v) {
        compras::PedidosCompra p(*ctx.c);
        QString erro;
        if (!p.Abre(&erro))
            return Resposta::Recusa(erro);
        // Positional as well: product, quantity, cost, ICMS, IPI.
        compras::ItemDigitado d{v[QStringLiteral("Produto")], v[compras::kRotuloQuantidade], v[compras::kRotuloCusto],
                                v[compras::kRotuloIcms], v[compras::kRotuloIpi]};
        compras::FalhaItem falha = compras::FalhaItem::Nenhuma;
        // nullopt stands in the place of an existing item, so this adds one, which is why the
        // newest COMPPED row is the one to read back.
        if (!p.GravaItem(std::nullopt, d, &falha, &erro))
            return Resposta::Recusa(erro);
        const QVariantMap l = ctx.linha(QStringLiteral("select first 1 * from COMPPED order by ID desc"));
        return Gravado({{QStringLiteral("Produto"), l["CODIGO"]},
                        {compras::kRotuloQuantidade, l["QUANT"]},
                        {compras::kRotuloCusto, l["CUSTO"]},
                        {compras::kRotuloIcms, l["ICM"]},
                        {compras::kRotuloIpi, l["IPI"]}});
    };
    return r;
}

// --- Suppliers, grids, groups ------------------------------------------------------------------

Regra fornecedor()
{
    Regra r;
    r.nome = QStringLiteral("CadastroFornecedor::Salva");
    r.funcoes = {QStringLiteral("products/fornecedores/Fornecedores.cpp:CadastroFornecedor::Salva"),
                 QStringLiteral("products/fornecedores/Fornecedores.cpp:travaCodigos")};
    // The fields come from the registry's own list, so a column added to CamposFornecedor is
    // covered without touching this rule. It also says which columns are kept in small letters.
    for (const CampoFornecedor &c : CamposFornecedor()) {
        Campo campo = Texto(c.rotulo, QStringLiteral("x"), QStringLiteral("FORNECEDOR"), c.coluna,
                            {.maiusculas = !c.minusculas});
        // The general reader knows capitals but not small letters, so these fields have the text
        // lowered before it is read. Typing X is then expected to store x.
        if (c.minusculas) {
            const auto le = campo.le;
            campo.le = [le](Contexto &ctx, const QString &t) {
                Leitura l = le(ctx, t.toLower());
                return l;
            };
        }
        r.campos << campo;
    }
    r.chama = [](Contexto &ctx, const Valores &v) {
        CadastroFornecedor f(*ctx.c);
        QString erro;
        if (!f.Abre(&erro))
            return Resposta::Recusa(erro);
        // Kept before saving, so the read-back follows the supplier that was current when the
        // values were typed.
        const int id = f.IdAtual();
        // The texts go in exactly as typed, with no change of case, so the capitals or small
        // letters found in the row are the production code's doing.
        for (const CampoFornecedor &c : CamposFornecedor())
            f.Altera(c.coluna, v[c.rotulo]);
        if (f.Salva(&erro) != CadastroFornecedor::Resultado::Feito)
            return Resposta::Recusa(erro);
        const QVariantMap l = ctx.linha(QStringLiteral("select * from FORNECEDOR where ID = ?"), {id});
        Resposta res = Gravado({});
        for (const CampoFornecedor &c : CamposFornecedor())
            res.gravado.insert(c.rotulo, l[c.coluna]);
        return res;
    };
    return r;
}

// A grid's list of one title as the grid window writes it.
Campo listaGrade(const QString &nome, const QString &tabela, const QString &coluna)
{
    Campo c{nome, Tipo::Texto, QStringLiteral("P %n"), {}};
    c.le = [nome, tabela, coluna](Contexto &ctx, const QString &t) {
        // The typed text becomes a list of one title and is put in the written form of a grid
        // list. Both the fit and the expected value refer to that form, not to the bare title.
        const QString lista = EscreveListaGrade({t});
        QString erro;
        return db::TextoCabe(*ctx.c, nome, lista, tabela, coluna, &erro) ? Leitura{true, lista} : Leitura{};
    };
    return c;
}

// Writes the shop's default sizes and colours: sizes to GRADECOL, colours to GRADEROW. Both
// arguments are texts, so their order is what keeps them apart.
Regra gradePadrao()
{
    Regra r;
    r.nome = QStringLiteral("GravaGradePadrao");
    r.funcoes = {QStringLiteral("products/grade/GradeProduto.cpp:GravaGradePadrao")};
    r.campos = {listaGrade(kCampoTamanhosGrade, QStringLiteral("EMPRESA"), QStringLiteral("GRADECOL")),
                listaGrade(kCampoCoresGrade, QStringLiteral("EMPRESA"), QStringLiteral("GRADEROW"))};
    // Blob columns: any length.
    r.campos[0].semLimite = r.campos[1].semLimite = true;
    r.chama = [](Contexto &ctx, const Valores &v) {
        QString erro;
        if (!GravaGradePadrao(*ctx.c, EscreveListaGrade({v[kCampoTamanhosGrade]}), EscreveListaGrade({v[kCampoCoresGrade]}),
                              &erro))
            return Resposta::Recusa(erro);
        const QVariantMap l = ctx.linha(QStringLiteral("select first 1 GRADECOL, GRADEROW from EMPRESA"));
        return Gravado({{kCampoTamanhosGrade, l["GRADECOL"]}, {kCampoCoresGrade, l["GRADEROW"]}});
    };
    return r;
}

// The same two lists as gradePadrao, but kept on one product, 000019, with the lengths checked
// against the columns of PRODUTOS.
Regra listasProduto()
{
    Regra r;
    r.nome = QStringLiteral("GravaListasProduto");
    r.funcoes = {QStringLiteral("products/grade/GradeProduto.cpp:GravaListasProduto")};
    r.campos = {listaGrade(kCampoTamanhosGrade, QStringLiteral("PRODUTOS"), QStringLiteral("GRADECOL")),
                listaGrade(kCampoCoresGrade, QStringLiteral("PRODUTOS"), QStringLiteral("GRADEROW"))};
    r.chama = [](Contexto &ctx, const Valores &v) {
        QString erro;
        if (!GravaListasProduto(*ctx.c, QStringLiteral("000019"), EscreveListaGrade({v[kCampoTamanhosGrade]}),
                                EscreveListaGrade({v[kCampoCoresGrade]}), &erro))
            return Resposta::Recusa(erro);
        const QVariantMap l = ctx.linha(QStringLiteral("select GRADECOL, GRADEROW from PRODUTOS where CODIGO = '000019'"));
        return Gravado({{kCampoTamanhosGrade, l["GRADECOL"]}, {kCampoCoresGrade, l["GRADEROW"]}});
    };
    return r;
}

// Confirming a group either adds it or renames the one that has the code, and both outcomes count
// as success here.
Regra grupo()
{
    Regra r;
    r.nome = QStringLiteral("CadastroGrupos::Confirma");
    r.funcoes = {QStringLiteral("products/grupos/Grupos.cpp:CadastroGrupos::Confirma")};
    r.campos = {Codigo(kCampoCodigoGrupo, QStringLiteral("2%n"), true, false),
                Texto(kCampoNomeGrupo, QStringLiteral("FRIOS %n"), QStringLiteral("TIPOS"), QStringLiteral("NOME"))};
    r.chama = [](Contexto &ctx, const Valores &v) {
        CadastroGrupos g(*ctx.c);
        QString erro, codigo = v[kCampoCodigoGrupo];
        g.Recarrega(&erro);
        // The code is passed by address and read again afterwards, so the query below looks for
        // the code as Confirma left it and not necessarily as it was typed.
        const CadastroGrupos::Resultado res = g.Confirma(&codigo, v[kCampoNomeGrupo], &erro);
        if (res != CadastroGrupos::Resultado::Inserido && res != CadastroGrupos::Resultado::Renomeado)
            return Resposta::Recusa(erro);
        // Restricted to the code because a rename changes an older row, which would not be the
        // newest of the table.
        const QVariantMap l = ctx.linha(QStringLiteral("select first 1 * from TIPOS where CODIGO = ? order by ID desc"),
                                        {codigo.toInt()});
        return Gravado({{kCampoCodigoGrupo, l["CODIGO"]}, {kCampoNomeGrupo, l["NOME"]}});
    };
    return r;
}

// Unlike the other deletions, this one takes a typed code, so it has a field to test and is not
// listed through SemCampos.
Regra excluiGrupo()
{
    Regra r;
    r.nome = QStringLiteral("CadastroGrupos::Exclui");
    r.funcoes = {QStringLiteral("products/grupos/Grupos.cpp:CadastroGrupos::Exclui")};
    Campo codigo = Codigo(kCampoCodigoGrupo, QStringLiteral("7"));
    codigo.soConfere = true; // the group deleted, nothing stored
    r.campos = {codigo};
    r.chama = [](Contexto &ctx, const Valores &v) {
        CadastroGrupos g(*ctx.c);
        QString erro;
        if (!g.Exclui(v[kCampoCodigoGrupo], &erro))
            return Resposta::Recusa(erro);
        return Gravado({});
    };
    return r;
}

// --- Prices --------------------------------------------------------------------------------

// A percentage of the price update, as its screen reads it: acted on, not stored.
Campo percentual(const QString &nome, const QString &bom)
{
    Campo c{nome, Tipo::Percentual, bom, {}};
    c.le = [nome](Contexto &, const QString &t) {
        double p = 0;
        // No place for a message is given, since the reader needs just the verdict and the number;
        // chama repeats the check with erro to get the text.
        return ConferePercentual(nome, t, &p, nullptr) ? Leitura{true, p} : Leitura{};
    };
    c.soConfere = true;
    return c;
}

// Raises or lowers the cost of group 1 by a percentage. The answer is empty because the percentage
// is not stored anywhere: the rule tests which texts are accepted.
Regra precoDoGrupo()
{
    Regra r;
    r.nome = QStringLiteral("AtualizaPrecoDoGrupo");
    r.funcoes = {QStringLiteral("products/precos/AtualizaPrecos.cpp:AtualizaPrecoDoGrupo")};
    r.campos = {percentual(kCampoPercentualCusto, QStringLiteral("10"))};
    r.chama = [](Contexto &ctx, const Valores &v) {
        double p = 0;
        QString erro;
        // As the screen: the percentage read, then the factor it gives.
        if (!ConferePercentual(kCampoPercentualCusto, v[kCampoPercentualCusto], &p, &erro))
            return Resposta::Recusa(erro);
        if (!AtualizaPrecoDoGrupo(*ctx.c, PrecoPorGrupo::Custo, 1, FatorDe(p), nullptr, &erro))
            return Resposta::Recusa(erro);
        return Gravado({});
    };
    return r;
}

// The same two steps as precoDoGrupo for two tables at once. The percentage for B is checked
// first, so when both are bad the message is the one for B, and the update does not start until
// both have been read.
Regra tabelasBC()
{
    Regra r;
    r.nome = QStringLiteral("AtualizaTabelasBC");
    r.funcoes = {QStringLiteral("products/precos/AtualizaPrecos.cpp:AtualizaTabelasBC")};
    r.campos = {percentual(kCampoPercentualB, QStringLiteral("-5")), percentual(kCampoPercentualC, QStringLiteral("-3"))};
    r.chama = [](Contexto &ctx, const Valores &v) {
        double b = 0, c = 0;
        QString erro;
        if (!ConferePercentual(kCampoPercentualB, v[kCampoPercentualB], &b, &erro)
            || !ConferePercentual(kCampoPercentualC, v[kCampoPercentualC], &c, &erro))
            return Resposta::Recusa(erro);
        if (!AtualizaTabelasBC(*ctx.c, 2, FatorDe(b), FatorDe(c), nullptr, &erro))
            return Resposta::Recusa(erro);
        return Gravado({});
    };
    return r;
}

// A value of the update by reference: money, blank or "0" setting nothing.
Campo valorReferencia(const QString &nome, const QString &bom, int casas)
{
    Campo c = Figura(nome, quantia::Tipo::Dinheiro, bom);
    c.le = [nome, casas](Contexto &, const QString &t) {
        // The check decides acceptance and ValorDaReferencia the value: 6,50 gives 6.5, while a
        // blank or 0 is accepted and gives no value.
        if (!ConfereValorReferencia(nome, t, nullptr, casas))
            return Leitura{};
        const std::optional<double> v = ValorDaReferencia(t);
        return Leitura{true, v ? QVariant(*v) : QVariant()};
    };
    return c;
}

// Sets up to four prices on the products that share a reference. prepara puts the reference on
// product 000003, and that product is the one read back.
Regra porReferencia()
{
    Regra r;
    r.nome = QStringLiteral("AtualizaPorReferencia");
    r.funcoes = {QStringLiteral("products/precos/AtualizaPrecos.cpp:AtualizaPorReferencia")};
    Campo referencia = Texto(kCampoReferencia, QStringLiteral("REF1"), QStringLiteral("PRODUTOS"), QStringLiteral("REFERENCIA"),
                             {.obrigatorio = true});
    referencia.soConfere = true; // the products it names are written, not it
    // One entry per price, holding its label, its column and a sample. The label is held by
    // reference, so it must live as long as the rule does.
    const struct {
        const QString &campo;
        const char *coluna;
        const char *bom;
    } valores[] = {{kCampoRefCusto, "CUSTO", "6,50"},
                   {kCampoRefVenda, "VALOR", "9,90"},
                   {kCampoRefAtacado, "VALOR1", "9,40"},
                   {kCampoRefPromocao, "VALOR2", "9,60"}};
    r.campos = {referencia};
    for (const auto &c : valores)
        r.campos << valorReferencia(c.campo, QLatin1String(c.bom), casasDoNumero(QLatin1String(c.coluna)));
    r.prepara = [](Contexto &ctx) { return ctx.sql(QStringLiteral("update PRODUTOS set REFERENCIA = 'REF1' where CODIGO = '000003'")); };
    // Captured by copy because chama runs after this function has returned and the local array is
    // gone.
    r.chama = [valores](Contexto &ctx, const Valores &v) {
        QString erro;
        ValoresReferencia vr;
        // In the same order as valores, as index i joins the two: entry 1 is the VALOR column and
        // vr.valor. A further price needs an entry in both and a new bound in both loops.
        std::optional<double> *destinos[] = {&vr.custo, &vr.valor, &vr.valor1, &vr.valor2};
        for (int i = 0; i < 4; ++i) {
            // As the screen: each value checked by its label, then read.
            if (!ConfereValorReferencia(valores[i].campo, v[valores[i].campo], &erro,
                                        casasDoNumero(QLatin1String(valores[i].coluna))))
                return Resposta::Recusa(erro);
            *destinos[i] = ValorDaReferencia(v[valores[i].campo]);
        }
        if (!AtualizaPorReferencia(*ctx.c, v[kCampoReferencia], vr, nullptr, &erro))
            return Resposta::Recusa(erro);
        const QVariantMap l = ctx.linha(QStringLiteral("select * from PRODUTOS where CODIGO = '000003'"));
        Resposta res = Gravado({});
        // A value set shows in the product; one given as nothing sets nothing.
        for (int i = 0; i < 4; ++i)
            if (*destinos[i])
                res.gravado.insert(valores[i].campo, l[QLatin1String(valores[i].coluna)]);
        return res;
    };
    return r;
}

// Stores a promotional price and the quantity it applies to on product 000008.
Regra promocao()
{
    Regra r;
    r.nome = QStringLiteral("GravaPromocao");
    r.funcoes = {QStringLiteral("products/precos/Promocoes.cpp:GravaPromocao")};
    r.campos = {FiguraLida(kCampoPrecoPromocao, quantia::Tipo::Dinheiro, QStringLiteral("1,79")),
                FiguraLida(kCampoQuantidadePromocao, quantia::Tipo::Quantidade, QStringLiteral("6"))};
    r.chama = [](Contexto &ctx, const Valores &v) {
        QString erro;
        // The quantity goes before the price here, the reverse of the order of the fields. Both
        // pass through Bruto alike, so the compiler would not notice them swapped.
        if (!GravaPromocao(*ctx.c, QStringLiteral("000008"), true, Bruto(v[kCampoQuantidadePromocao]),
                           Bruto(v[kCampoPrecoPromocao]), &erro))
            return Resposta::Recusa(erro);
        const QVariantMap l = ctx.linha(QStringLiteral("select VLRPROM, QUANTPROM from PRODUTOS where CODIGO = '000008'"));
        return Gravado({{kCampoPrecoPromocao, l["VLRPROM"]}, {kCampoQuantidadePromocao, l["QUANTPROM"]}});
    };
    return r;
}

} // namespace

// The builders above are local to this source, so a rule takes effect only by being listed here.
// Operations that take no typed value are listed too, through SemCampos, with the reason they have
// no field to test.
QVector<Regra> RegrasProdutos()
{
    // Shared by the deletions that act on the current row, where the user chooses by position and
    // types nothing.
    const QString removeAtual = QStringLiteral("deletes the row shown: no value typed");
    return {
        correcao(),
        SemCampos(QStringLiteral("CorrecaoLancamentos::Exclui"),
                  {QStringLiteral("products/estoque/CorrecaoLancamentos.cpp:CorrecaoLancamentos::Exclui")}, removeAtual),
        movimento(),
        margemMovimento(),
        kitNovo(),
        kitAlterado(),
        SemCampos(QStringLiteral("CadastroKits::Exclui"), {QStringLiteral("products/kits/Kits.cpp:CadastroKits::Exclui")},
                  removeAtual),
        componente(),
        SemCampos(QStringLiteral("ExcluiComponente"), {QStringLiteral("products/kits/Kits.cpp:ExcluiComponente")}, removeAtual),
        baixaKit(),
        margemKit(),
        SemCampos(QStringLiteral("ZeraMargemVendaVazia"), {QStringLiteral("products/kits/Kits.cpp:ZeraMargemVendaVazia")},
                  QStringLiteral("sets an empty mark-up to 0: no value given")),
        linhaNota(),
        gradeNota(),
        parcelaNota(),
        cabecalhoNota(),
        registroProduto(),
        estoqueInicial(),
        SemCampos(QStringLiteral("CadastroProduto::Exclui"),
                  {QStringLiteral("products/cadastro/CadastroProduto.cpp:CadastroProduto::Exclui")}, removeAtual),
        SemCampos(QStringLiteral("CadastroProduto::LimpaIncompletos"),
                  {QStringLiteral("products/cadastro/CadastroProduto.cpp:CadastroProduto::LimpaIncompletos")},
                  QStringLiteral("deletes rows without code or name: no value given")),
        SemCampos(QStringLiteral("CadastroProduto::GravaOrdem"),
                  {QStringLiteral("products/cadastro/CadastroProduto.cpp:CadastroProduto::GravaOrdem")},
                  QStringLiteral("a choice of two, given as a flag")),
        cabecalhoPedido(),
        itemPedido(),
        SemCampos(QStringLiteral("PedidosCompra::Novo"), {QStringLiteral("products/compras/PedidosCompra.cpp:PedidosCompra::Novo")},
                  QStringLiteral("the next number from the shop's counter: no value typed")),
        SemCampos(QStringLiteral("PedidosCompra::ExcluiPedido"),
                  {QStringLiteral("products/compras/PedidosCompra.cpp:PedidosCompra::ExcluiPedido")}, removeAtual),
        SemCampos(QStringLiteral("PedidosCompra::ExcluiItem"),
                  {QStringLiteral("products/compras/PedidosCompra.cpp:PedidosCompra::ExcluiItem")}, removeAtual),
        fornecedor(),
        SemCampos(QStringLiteral("CadastroFornecedor::Novo, Cadastra"),
                  {QStringLiteral("products/fornecedores/Fornecedores.cpp:CadastroFornecedor::insere")},
                  QStringLiteral("a new row of ID and code: the code drawn, or a whole number the screen read")),
        SemCampos(QStringLiteral("CadastroFornecedor::Exclui"),
                  {QStringLiteral("products/fornecedores/Fornecedores.cpp:CadastroFornecedor::Exclui")}, removeAtual),
        gradePadrao(),
        listasProduto(),
        grupo(),
        excluiGrupo(),
        precoDoGrupo(),
        tabelasBC(),
        porReferencia(),
        promocao(),
        SemCampos(QStringLiteral("GravaMemoria"),
                  {QStringLiteral("products/relestoque/RelatoriosEstoque.cpp:GravaMemoria"),
                   QStringLiteral("products/relestoque/RelatoriosEstoque.cpp:colunasDoMes")},
                  QStringLiteral("a period picked on two calendars: the ledger's own figures")),
        SemCampos(QStringLiteral("ZeraColunasPosicao"),
                  {QStringLiteral("products/relestoque/RelatoriosEstoque.cpp:ZeraColunasPosicao")},
                  QStringLiteral("zeroes the working columns: no value given")),
    };
}

} // namespace regras
