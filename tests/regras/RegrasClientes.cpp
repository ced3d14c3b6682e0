// The customers' rules that write: the registry, deliveries, loyalty points,
// quotes.
#include "core/nucleo/Produto.h"
#include "customers/cadastro/CadastroCliente.h"
#include "customers/delivery/Delivery.h"
#include "customers/fidelidade/Fidelidade.h"
#include "customers/orcamento/ItensOrcamento.h"
#include "customers/orcamento/Orcamentos.h"
#include "platform/db/TextoColuna.h"
#include "platform/regional/CampoDigitado.h"
#include "tests/regras/TabelaRegras.h"

namespace regras {

namespace {

// --- The registry -------------------------------------------------------------------------

// A field of the customer's record as its screen reads it (ValorDoTexto),
// a text also whole in its column.
Campo campoCliente(const CampoCliente &c, const QString &bom)
{
    // Inteiro, Data and Numero are named one by one and everything else falls to Texto, so a new
    // TipoCampoCliente left out of this chain would be treated as text.
    const Tipo tipo = c.tipo == TipoCampoCliente::Inteiro ? Tipo::Codigo
                      : c.tipo == TipoCampoCliente::Data  ? Tipo::Data
                      : c.tipo == TipoCampoCliente::Numero ? Tipo::Dinheiro
                                                           : Tipo::Texto;
    Campo campo{c.rotulo, tipo, bom, {}};
    // The size counts only for texts: a date or number with tamanho 0 does not get the flag.
    campo.semLimite = c.tamanho == 0 && c.tipo == TipoCampoCliente::Texto; // MEMO, a text blob
    // The lambda takes c by copy because it runs long after campoCliente has returned and its
    // reference parameter is gone. Leitura{} means refused; Leitura{true, v} means accepted, with
    // v as the value read.
    campo.le = [c](Contexto &ctx, const QString &t) {
        QVariant v;
        QString erro;
        // The same reader is called in registroCliente's chama, so what counts as readable here is
        // what counts as readable when the record is really filled.
        if (!ValorDoTexto(c, t, &v, &erro))
            return Leitura{};
        // A customer is stored with a code.
        if (c.tipo == TipoCampoCliente::Inteiro && v.isNull())
            return Leitura{};
        // The width check is made on the text as read, not as typed, and a null text skips it
        // because there is nothing to measure.
        if (c.tipo == TipoCampoCliente::Texto && !v.isNull()
            && !db::TextoCabe(*ctx.c, c.rotulo, v.toString(), QStringLiteral("CLIENTES"), c.coluna, &erro))
            return Leitura{};
        // A code must be free: the registry refuses one another customer holds.
        if (c.tipo == TipoCampoCliente::Inteiro && !v.isNull()
            && ctx.valor(QStringLiteral("select first 1 ID from CLIENTES where CODIGO = ?"), {v}).isValid())
            return Leitura{};
        // A null v can get this far for a text, date or number, and is then accepted as a null.
        // For an Inteiro it was turned away above.
        return Leitura{true, v};
    };
    return campo;
}

// Builds one rule for the whole customer record. Its fields come from CamposFicha both when they
// are declared and when they are written, so a field added to that list enters this rule with a
// good value picked by its type.
Regra registroCliente()
{
    Regra r;
    r.nome = QStringLiteral("CadastroCliente::Grava");
    // These are plain strings in the form path:function, which the compiler does not check: a
    // function renamed or moved in the sources has to be renamed here by hand.
    r.funcoes = {QStringLiteral("customers/cadastro/CadastroCliente.cpp:CadastroCliente::Grava"),
                 QStringLiteral("customers/cadastro/CadastroCliente.cpp:CadastroCliente::insere"),
                 QStringLiteral("customers/cadastro/CadastroCliente.cpp:tomaVez")};
    // Starts from the text value "N" and replaces it for the three other types. The code is the
    // one that has to be unused, as campoCliente looks it up in CLIENTES, so it carries %n where
    // the date and the number are fixed.
    for (const CampoCliente &c : CamposFicha()) {
        QString bom = QStringLiteral("N");
        if (c.tipo == TipoCampoCliente::Inteiro)
            bom = QStringLiteral("7%n");
        else if (c.tipo == TipoCampoCliente::Data)
            bom = QStringLiteral("10/05/80");
        else if (c.tipo == TipoCampoCliente::Numero)
            bom = QStringLiteral("1.500,00");
        r.campos << campoCliente(c, bom);
    }
    // The order matters: Novo fills the starting record, the copy takes the typed values, Grava
    // receives both, and only then is the record read back. antes stays as Novo gave it, since
    // Grava is handed the before and the after.
    r.chama = [](Contexto &ctx, const Valores &v) {
        CadastroCliente cad(*ctx.c);
        FichaCliente antes;
        QString erro;
        if (!cad.Novo(&antes, &erro))
            return Resposta::Recusa(erro);
        // As the screen takes each field: read by the record's reader.
        FichaCliente depois = antes;
        for (const CampoCliente &c : CamposFicha()) {
            QVariant lido;
            // Typed values are keyed by the field's label, while the record is keyed by its
            // column, so each field changes key on the way through.
            if (!ValorDoTexto(c, v[c.rotulo], &lido, &erro))
                return Resposta::Recusa(erro);
            depois.valores.insert(c.coluna, lido);
        }
        if (!cad.Grava(antes, depois, &erro))
            return Resposta::Recusa(erro);
        // A fresh record is loaded by the id Novo gave, so the answer carries what the database
        // holds and not the values that were sent.
        FichaCliente gravada;
        cad.Le(antes.id, &gravada, &erro);
        // Begins with no values and gains one per field, stored under the label so that it matches
        // the names used in campos.
        Resposta res = Gravado({});
        for (const CampoCliente &c : CamposFicha())
            res.gravado.insert(c.rotulo, gravada.valor(c.coluna));
        return res;
    };
    return r;
}

// --- Deliveries -----------------------------------------------------------------------------

Regra entregador()
{
    // The courier's code is typed as text like the other fields, but it is kept apart from the
    // text list because it is read as a code and comes back as a number.
    Regra r;
    r.nome = QStringLiteral("GravaEntregador");
    r.funcoes = {QStringLiteral("customers/delivery/Delivery.cpp:GravaEntregador"),
                 QStringLiteral("customers/delivery/Delivery.cpp:reservaGeraId")};
    // Pairs of label and column, used twice: to declare the fields and, through the lambda's copy,
    // to read the saved row back. The labels must stay identical to the keys used on v below, as a
    // differing key finds no typed value.
    const Colunas textos = {{QStringLiteral("Entregador"), QStringLiteral("NOME")},
                            {QStringLiteral("Endereço"), QStringLiteral("ENDERECO")},
                            {QStringLiteral("Cidade"), QStringLiteral("CIDADE")},
                            {QStringLiteral("Estado"), QStringLiteral("ESTADO")},
                            {QStringLiteral("Fone"), QStringLiteral("FONE")}};
    r.campos = {Codigo(kCampoCodigoEntregador, QStringLiteral("4"), true, false)};
    // One good value serves all five columns, so it has to fit the narrowest of them.
    r.campos << Textos(textos, QStringLiteral("SP"), QStringLiteral("DELICAD"));
    r.chama = [textos](Contexto &ctx, const Valores &v) {
        Entregador e;
        e.nome = v[QStringLiteral("Entregador")];
        e.endereco = v[QStringLiteral("Endereço")];
        e.cidade = v[QStringLiteral("Cidade")];
        e.estado = v[QStringLiteral("Estado")];
        e.fone = v[QStringLiteral("Fone")];
        // GravaEntregador takes the code as typed and hands back its number here. That number, not
        // the text, finds the row afterwards.
        int codigo = 0;
        QString erro;
        // Gravado is the one result taken as success; whatever else comes back is answered as a
        // refusal with the text left in erro.
        if (GravaEntregador(*ctx.c, v[kCampoCodigoEntregador], e, false, &codigo, &erro) != GravacaoEntregador::Gravado)
            return Resposta::Recusa(erro);
        // Should several rows share the code, the one with the lowest ID is read.
        const QVariantMap l = ctx.linha(QStringLiteral("select first 1 * from DELICAD where CODIGO = ? order by ID"), {codigo});
        return GravadoNasColunas(l, textos, Gravado({{kCampoCodigoEntregador, l["CODIGO"]}}));
    };
    return r;
}

Regra local()
{
    // Fee and district go through one shared check, so each field's reader fills the other
    // argument with a fixed value and lets only its own text vary.
    Regra r;
    r.nome = QStringLiteral("GravaLocal");
    r.funcoes = {QStringLiteral("customers/delivery/Delivery.cpp:GravaLocal")};
    // Both read by the district's own check, ConfereLocal.
    Campo bairro{QStringLiteral("Bairro"), Tipo::Texto, QStringLiteral("CENTRO %n"), {}};
    // With "5" as the fee, a refusal can be put down to the district alone. The accepted value is
    // trimmed, as "CENTRO 1 " becomes "CENTRO 1", and the fee parsed into v is ignored.
    bairro.le = [](Contexto &, const QString &t) {
        double v = 0;
        QString m;
        return ConfereLocal(t, QStringLiteral("5"), &v, &m) == CampoLocal::Nenhum ? Leitura{true, t.trimmed()} : Leitura{};
    };
    Campo taxa{QStringLiteral("Taxa"), Tipo::Dinheiro, QStringLiteral("5,50"), {}};
    // The mirror of the district's reader: "X" stands as the name and the parsed number is the
    // value, so "5,50" gives 5.5.
    taxa.le = [](Contexto &, const QString &t) {
        double v = 0;
        QString m;
        return ConfereLocal(QStringLiteral("X"), t, &v, &m) == CampoLocal::Nenhum ? Leitura{true, v} : Leitura{};
    };
    r.campos = {bairro, taxa};
    r.chama = [](Contexto &ctx, const Valores &v) {
        QString erro;
        if (!GravaLocal(*ctx.c, v[QStringLiteral("Bairro")], v[QStringLiteral("Taxa")], &erro))
            return Resposta::Recusa(erro);
        // GravaLocal gets the name as typed, but the lookup uses it trimmed, the same form the
        // district's reader returns. A stray space would otherwise miss the row.
        const QVariantMap l = ctx.linha(QStringLiteral("select first 1 * from ENTREGA where BAIRRO = ? order by ID"),
                                        {v[QStringLiteral("Bairro")].trimmed()});
        return Gravado({{QStringLiteral("Bairro"), l["BAIRRO"]}, {QStringLiteral("Taxa"), l["TAXA"]}});
    };
    return r;
}

Regra clienteEntrega()
{
    // Saves the address data of a customer into CLIENTES, the table the registry also writes.
    Regra r;
    r.nome = QStringLiteral("GravaClienteEntrega");
    r.funcoes = {QStringLiteral("customers/delivery/Delivery.cpp:GravaClienteEntrega")};
    // Labels here are not the column names in every case: "Referência" is stored in REF. The same
    // list declares the fields and reads the row back.
    const Colunas textos = {{QStringLiteral("Nome"), QStringLiteral("NOME")},
                            {QStringLiteral("Endereco"), QStringLiteral("ENDERECO")},
                            {QStringLiteral("Bairro"), QStringLiteral("BAIRRO")},
                            {QStringLiteral("Cidade"), QStringLiteral("CIDADE")},
                            {QStringLiteral("Referência"), QStringLiteral("REF")},
                            {QStringLiteral("Estado"), QStringLiteral("ESTADO")}};
    r.campos = Textos(textos, QStringLiteral("SP"), QStringLiteral("CLIENTES"));
    r.chama = [textos](Contexto &ctx, const Valores &v) {
        ClienteEntrega c;
        // The code is fixed, so each call writes to the same customer. The select below repeats
        // the 2, and the two must change together.
        c.codigo = 2;
        c.nome = v[QStringLiteral("Nome")];
        c.endereco = v[QStringLiteral("Endereco")];
        c.bairro = v[QStringLiteral("Bairro")];
        c.cidade = v[QStringLiteral("Cidade")];
        c.ref = v[QStringLiteral("Referência")];
        c.estado = v[QStringLiteral("Estado")];
        QString erro;
        if (!GravaClienteEntrega(*ctx.c, c, &erro))
            return Resposta::Recusa(erro);
        const QVariantMap l = ctx.linha(QStringLiteral("select first 1 * from CLIENTES where CODIGO = 2 order by ID"));
        return GravadoNasColunas(l, textos);
    };
    return r;
}

Regra pedidoEntrega()
{
    // The name is the sole typed value; the phone is made up by the call itself.
    Regra r;
    r.nome = QStringLiteral("AbrePedidoEntrega");
    r.funcoes = {QStringLiteral("customers/delivery/Delivery.cpp:AbrePedidoEntrega")};
    r.campos = {Texto(QStringLiteral("Nome"), QStringLiteral("MARIA %n"), QStringLiteral("DELIVERE"), QStringLiteral("CLIENTE"))};
    r.chama = [](Contexto &ctx, const Valores &v) {
        // A phone of its own at each call: its order is opened now.
        const int fone = 33330000 + ctx.chamada;
        // AbrePedidoEntrega returns the order's ID here, and the select uses it to read exactly
        // that order. With ctx.chamada at 12 the phone is 33330012.
        int pedido = 0;
        QString erro;
        if (!AbrePedidoEntrega(*ctx.c, fone, v[QStringLiteral("Nome")], &pedido, &erro))
            return Resposta::Recusa(erro);
        return Gravado({{QStringLiteral("Nome"), ctx.valor(QStringLiteral("select CLIENTE from DELIVERE where ID = ?"), {pedido})}});
    };
    return r;
}

Regra itemEntrega()
{
    // Adds a line to an order that prepara has opened beforehand, so that the calls themselves
    // exercise only the line's product, quantity and note.
    Regra r;
    r.nome = QStringLiteral("IncluiItem");
    r.funcoes = {QStringLiteral("customers/delivery/Delivery.cpp:IncluiItem")};
    // "000000" ends the entry: nothing written, nothing refused.
    Campo produto = Produto(QStringLiteral("Produto"), QStringLiteral("7"));
    // The standard reader is copied out before produto.le is replaced. The new lambda holds that
    // copy, as calling produto.le from inside itself would never end.
    const auto le = produto.le;
    // The end code is accepted with a null value, because no product gets stored for it; any other
    // text goes to the standard reader.
    produto.le = [le](Contexto &ctx, const QString &t) {
        return NormalizaCodigo(t) == QLatin1String("000000") ? Leitura{true, QVariant()} : le(ctx, t);
    };
    produto.tipo = Tipo::Texto; // "0" is the entry's end, as typed
    r.campos = {produto, AcimaDeZero(kCampoQuantidadeEntrega, quantia::Tipo::Quantidade, QStringLiteral("2")),
                Texto(kCampoObsEntrega, QStringLiteral("sem gelo"), QStringLiteral("DELIITEM"), QStringLiteral("OBS"),
                      {.maiusculas = true})};
    // Opens the order and leaves its number in ctx.guardado under "pedido", the key chama reads.
    // Returning false says the rule could not be set up.
    r.prepara = [](Contexto &ctx) {
        int pedido = 0;
        QString erro;
        if (!AbrePedidoEntrega(*ctx.c, 33334444, QStringLiteral("MARIA"), &pedido, &erro))
            return false;
        ctx.guardado.insert(QStringLiteral("pedido"), pedido);
        return true;
    };
    r.chama = [](Contexto &ctx, const Valores &v) {
        QString erro;
        const InclusaoItem res = IncluiItem(*ctx.c, ctx.guardado[QStringLiteral("pedido")].toInt(), v[QStringLiteral("Produto")],
                                            v[kCampoQuantidadeEntrega], v[kCampoObsEntrega], &erro);
        // This test has to come before the next one: Fim also differs from Incluido and would be
        // answered as a refusal. The empty answer agrees with the null the product's reader gives
        // for the end code.
        if (res == InclusaoItem::Fim)
            return Gravado({});
        if (res != InclusaoItem::Incluido)
            return Resposta::Recusa(erro);
        // The highest ID is taken as the line just added, which holds as long as IDs grow and
        // nothing else inserts in between.
        const QVariantMap l = ctx.linha(QStringLiteral("select first 1 * from DELIITEM order by ID desc"));
        return Gravado({{QStringLiteral("Produto"), l["CODIGO"]}, {kCampoQuantidadeEntrega, l["QUANT"]}, {kCampoObsEntrega, l["OBS"]}});
    };
    return r;
}

// --- Loyalty ----------------------------------------------------------------------------------

Regra fidelidade()
{
    // The points base is a single figure of the company's own row, so no row has to be picked when
    // it is read back from EMPRESA.
    Regra r;
    r.nome = QStringLiteral("GravaFidelidade");
    r.funcoes = {QStringLiteral("customers/fidelidade/Fidelidade.cpp:GravaFidelidade")};
    // Money per point, kept as a whole number.
    Campo base = Figura(kCampoBasePontos, quantia::Tipo::Dinheiro, QStringLiteral("10"));
    // Kept as a copy for the same reason as in itemEntrega: the replacement calls it from within.
    const auto le = base.le;
    base.le = [le](Contexto &ctx, const QString &t) {
        Leitura l = le(ctx, t);
        // An accepted amount is turned into the stored text and back into a number, so the value
        // matches what the column will hold and not the cents typed. A refused reading passes
        // through untouched.
        if (l.aceita)
            l.valor = regional::toDoubleDef(TextoBasePontos(l.valor.toDouble()), 0);
        return l;
    };
    r.campos = {base};
    // "N" is a fixed argument and not a field of this rule. gravada receives the text
    // GravaFidelidade returns, yet the answer is taken from the PONTOS column itself.
    r.chama = [](Contexto &ctx, const Valores &v) {
        QString gravada, erro;
        if (!GravaFidelidade(*ctx.c, v[kCampoBasePontos], QStringLiteral("N"), &gravada, &erro))
            return Resposta::Recusa(erro);
        return Gravado({{kCampoBasePontos, ctx.valor(QStringLiteral("select first 1 PONTOS from EMPRESA"))}});
    };
    return r;
}

// --- Quotes -------------------------------------------------------------------------------------

// The quote's questions: none is asked; a notice is the refusal.
class Avisos : public PerguntasItemOrcamento {
public:
    // EntradaItemOrcamento::Confirma returns a plain yes or no, so the reason for a refusal is
    // picked up from here. Each notice replaces the one before.
    QString ultimo;
    void Avisa(const QString &texto, bool) override { ultimo = texto; }
    // Every question gets a no and the lookups below come back empty, so a path that depends on an
    // answer does not go ahead and no call waits for a person.
    bool Confirma(const QString &) override { return false; }
    bool AssinaturaSupervisor() override { return false; }
    QString BuscaProduto() override { return {}; }
    QVector<CelulasGrade::Quantidade> QuantidadesGrade(const QString &) override { return {}; }
};

Regra linhaOrcamento()
{
    // One confirmation writes both the line in ORCAITEM and the header in ORCAPED, which is why
    // fields of both are declared together.
    Regra r;
    r.nome = QStringLiteral("EntradaItemOrcamento::Confirma");
    r.funcoes = {QStringLiteral("customers/orcamento/ItensOrcamento.cpp:SqlInsereItem"),
                 QStringLiteral("customers/orcamento/Orcamentos.cpp:ComandoCabecalho::Sql"),
                 QStringLiteral("customers/orcamento/Orcamentos.cpp:TravaOrcamentoAberto")};
    Campo quantidade{kCampoQuantidadeOrcamento, Tipo::Quantidade, QStringLiteral("3"), {}};
    // Uses the quotes' own quantity check, and its parsed number becomes the value.
    quantidade.le = [](Contexto &, const QString &t) {
        double q = 0;
        return QuantidadeValida(t, &q) ? Leitura{true, q} : Leitura{};
    };
    // A price left blank is no price.
    Campo valor = Figura(kCampoValorOrcamento, quantia::Tipo::Dinheiro, QStringLiteral("5,29"), {.obrigatorio = true});
    Campo intervalo{kCampoIntervaloOrcamento, Tipo::Contagem, QStringLiteral("30"), {}};
    // The length is tested first, so an overlong text is refused without being parsed. An empty
    // text that passes is kept as null and not as 0, while "0" would give the number 0. No message
    // is wanted, hence the nullptr.
    intervalo.le = [](Contexto &, const QString &t) {
        int dias = 0;
        return t.size() <= kTamanhoIntervalo && quantia::LeContagem(kCampoIntervaloOrcamento, t, &dias, nullptr)
                   ? Leitura{true, t.isEmpty() ? QVariant() : QVariant(dias)}
                   : Leitura{};
    };
    r.campos = {quantidade, valor,
                Texto(kCampoObservacaoOrcamento, QStringLiteral("entrega %n"), QStringLiteral("ORCAPED"),
                      QStringLiteral("OBSERVACAO")),
                intervalo, Codigo(kCampoClienteOrcamento, QStringLiteral("2"))};
    // Draws the quote's number before the calls and stores it under "orcamento"; chama takes it
    // from there and does not number a quote itself.
    r.prepara = [](Contexto &ctx) {
        int numero = 0;
        QString erro;
        if (!NumeraOrcamento(*ctx.c, &numero, &erro))
            return false;
        ctx.guardado.insert(QStringLiteral("orcamento"), numero);
        return true;
    };
    r.chama = [](Contexto &ctx, const Valores &v) {
        const int numero = ctx.guardado[QStringLiteral("orcamento")].toInt();
        // Declared before entrada, which is given it and writes its notices into it, so it is
        // still alive when ultimo is read. Being new at each call, it carries no notice over from
        // an earlier one.
        Avisos avisos;
        EntradaItemOrcamento entrada(*ctx.c, avisos);
        // The product and its description are constant; only quantity and price come from the
        // typed values.
        CamposItemOrcamento campos{QStringLiteral("000007"), v[kCampoQuantidadeOrcamento], v[kCampoValorOrcamento],
                                   QStringLiteral("LEITE INTEGRAL 1L")};
        // Cliente, observacao and intervalo vary with the call. The term, date, seller and
        // discount are fixed, so they are not declared as fields.
        CabecalhoOrcamento h;
        h.prazo = QStringLiteral("A VISTA");
        h.cliente = v[kCampoClienteOrcamento];
        h.data = QStringLiteral("14/03/25");
        h.vendedor = QStringLiteral("1");
        h.observacao = v[kCampoObservacaoOrcamento];
        h.desconto = QStringLiteral("0");
        h.intervalo = v[kCampoIntervaloOrcamento];
        if (!entrada.Confirma(numero, campos, h))
            return Resposta::Recusa(avisos.ultimo);
        // The line is found as the newest in ORCAITEM, the header by the quote's number, since
        // Confirma hands back no ID for the line.
        const QVariantMap item = ctx.linha(QStringLiteral("select first 1 * from ORCAITEM order by ID desc"));
        const QVariantMap cab = ctx.linha(QStringLiteral("select * from ORCAPED where ID = ?"), {numero});
        // Quantity and price are answered from the line, and the note, interval and customer from
        // the header.
        return Gravado({{kCampoQuantidadeOrcamento, item["QUANTIDADE"]},
                        {kCampoValorOrcamento, item["VALOR"]},
                        {kCampoObservacaoOrcamento, cab["OBSERVACAO"]},
                        {kCampoIntervaloOrcamento, cab["INTERVALO"]},
                        {kCampoClienteOrcamento, cab["CODCLIENTE"]}});
    };
    return r;
}

Regra alteraLinha()
{
    // Changes a line that already exists, so there is no prepara: ORCAITEM must hold at least one
    // row before this rule is called.
    Regra r;
    r.nome = QStringLiteral("AlteraLinhaOrcamento");
    r.funcoes = {QStringLiteral("customers/orcamento/Orcamentos.cpp:AlteraLinhaOrcamento")};
    r.campos = {Texto(kCampoProdutoOrcamento, QStringLiteral("LEITE %n"), QStringLiteral("ORCAITEM"), QStringLiteral("NOME")),
                FiguraLida(kCampoQuantidadeOrcamento, quantia::Tipo::Quantidade, QStringLiteral("4")),
                FiguraLida(kCampoValorOrcamento, quantia::Tipo::Dinheiro, QStringLiteral("5,29"))};
    r.chama = [](Contexto &ctx, const Valores &v) {
        // The demo's first quote and its first line.
        const QVariantMap linha = ctx.linha(QStringLiteral("select first 1 ID, ORCA from ORCAITEM order by ID"));
        // Quote number and line ID are taken from the same row, so the pair handed to
        // AlteraLinhaOrcamento belongs together.
        const int numero = linha["ORCA"].toInt();
        const qint64 id = linha["ID"].toLongLong();
        QString erro;
        if (!AlteraLinhaOrcamento(*ctx.c, numero, id, v[kCampoProdutoOrcamento], Bruto(v[kCampoQuantidadeOrcamento]),
                                  Bruto(v[kCampoValorOrcamento]), &erro))
            return Resposta::Recusa(erro);
        // Reads by the changed line's own ID. Taking the newest row, as linhaOrcamento does, could
        // return a different line.
        const QVariantMap l = ctx.linha(QStringLiteral("select * from ORCAITEM where ID = ?"), {id});
        return Gravado({{kCampoProdutoOrcamento, l["NOME"]},
                        {kCampoQuantidadeOrcamento, l["QUANTIDADE"]},
                        {kCampoValorOrcamento, l["VALOR"]}});
    };
    return r;
}

} // namespace

// Gathers the rules above with SemCampos entries, which name writing functions that take no typed
// field and give the reason in words. A rule function in this file has no effect until it is
// listed here, as the namespace above hides it from other sources.
QVector<Regra> RegrasClientes()
{
    const QString removeAtual = QStringLiteral("deletes the row shown: no value typed");
    return {
        registroCliente(),
        SemCampos(QStringLiteral("CadastroCliente::Exclui"),
                  {QStringLiteral("customers/cadastro/CadastroCliente.cpp:CadastroCliente::Exclui")}, removeAtual),
        entregador(),
        local(),
        clienteEntrega(),
        pedidoEntrega(),
        itemEntrega(),
        SemCampos(QStringLiteral("Delivery: deletions, choices, status, amount"),
                  {QStringLiteral("customers/delivery/Delivery.cpp:ExcluiEntregador"),
                   QStringLiteral("customers/delivery/Delivery.cpp:ExcluiLocal"),
                   QStringLiteral("customers/delivery/Delivery.cpp:ExcluiPedidoEntrega"),
                   QStringLiteral("customers/delivery/Delivery.cpp:ExcluiItem"),
                   QStringLiteral("customers/delivery/Delivery.cpp:AtribuiEntregador"),
                   QStringLiteral("customers/delivery/Delivery.cpp:AtribuiLocal"),
                   QStringLiteral("customers/delivery/Delivery.cpp:MarcaStatus"),
                   QStringLiteral("customers/delivery/Delivery.cpp:AtualizaValorPedido"),
                   QStringLiteral("customers/delivery/Delivery.cpp:ClienteDoTelefone")},
                  QStringLiteral("rows picked on lists, the program's own status texts, the lines' sum, a phone "
                                 "TelefoneValido read as a whole number")),
        fidelidade(),
        SemCampos(QStringLiteral("ResgataPontos"), {QStringLiteral("customers/fidelidade/Fidelidade.cpp:ResgataPontos")},
                  QStringLiteral("a whole number of points the screen read; below 0 refused by the rule")),
        linhaOrcamento(),
        alteraLinha(),
        SemCampos(QStringLiteral("Quotes: numbering, deletions, the billed flag"),
                  {QStringLiteral("customers/orcamento/Orcamentos.cpp:NumeraOrcamento"),
                   QStringLiteral("customers/orcamento/Orcamentos.cpp:ExcluiLinhaOrcamento"),
                   QStringLiteral("customers/orcamento/PedidosAbertos.cpp:ExcluiPedido"),
                   QStringLiteral("customers/pedidos/EdicaoOrcamento.cpp:AlternaFaturado"),
                   QStringLiteral("customers/pedidos/EdicaoOrcamento.cpp:ExcluiNaoFaturados")},
                  QStringLiteral("a number drawn, rows picked on lists, a flag switched")),
    };
}

} // namespace regras
