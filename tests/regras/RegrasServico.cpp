// The service orders' rules that write: the order's header, its service
// and part lines, the services catalogue.
#include "platform/db/TextoColuna.h"
#include "service/ordens/OrdemServico.h"
#include "service/ordens/OrdensServico.h"
#include "tests/regras/TabelaRegras.h"

namespace regras {

namespace {

using namespace servico;

// One label, RotuloColunaOrdem of the column, keys the field, the typed value and the stored
// value, so the three line up by name. The fields come from CamposDescritivos, so a column added
// to that list is walked here with no change to this rule.
Regra cabecalhoOrdem()
{
    Regra r;
    r.nome = QStringLiteral("OrdemServico::Salva");
    r.funcoes = {QStringLiteral("service/ordens/OrdemServico.cpp:OrdemServico::Salva")};
    for (const CampoOrdem &c : CamposDescritivos())
        r.campos << Texto(RotuloColunaOrdem(c.coluna), QStringLiteral("x%n"), QStringLiteral("ORDSERVICO"), c.coluna,
                          {.maiusculas = true});
    r.chama = [](Contexto &ctx, const Valores &v) {
        OrdemServico o(*ctx.c);
        QString erro;
        // Abre can succeed and still leave no current order. The prefix keeps that refusal from
        // being empty and sets it apart from one given by Salva.
        if (!o.Abre(&erro) || !o.TemAtual())
            return Resposta::Recusa(QStringLiteral("(no order) ") + erro);
        // Every column is changed before the single Salva, so the whole header goes through in one
        // write.
        for (const CampoOrdem &c : CamposDescritivos())
            o.Altera(c.coluna, v[RotuloColunaOrdem(c.coluna)]);
        if (!o.Salva(&erro))
            return Resposta::Recusa(erro);
        Resposta res = Gravado({});
        // The values come from the order object after Salva, not from a select of the row as in
        // the rules for lines below.
        for (const CampoOrdem &c : CamposDescritivos())
            res.gravado.insert(RotuloColunaOrdem(c.coluna), o.Texto(c.coluna));
        return res;
    };
    return r;
}

// The order the lines go under: the demo's.
int numeroDaOrdem(Contexto &ctx)
{
    // The lowest ID wins, so the lines written by different calls gather under the same order.
    return ctx.valor(QStringLiteral("select first 1 CODIGO from ORDSERVICO order by ID")).toInt();
}

// The typed text goes through LinhasDoServico first, and GravaServico writes the lines it gives.
// The rule therefore covers the two steps together, not the insert alone.
Regra servicoDaOrdem()
{
    Regra r;
    r.nome = QStringLiteral("GravaServico");
    r.funcoes = {QStringLiteral("service/ordens/OrdemServico.cpp:GravaServico")};
    r.campos = {Texto(kCampoServico, QStringLiteral("TROCA %n"), QStringLiteral("ORDARQSERV"), QStringLiteral("NOME")),
                FiguraLida(kCampoQuantidade, quantia::Tipo::Quantidade, QStringLiteral("1")),
                FiguraLida(kCampoValor, quantia::Tipo::Dinheiro, QStringLiteral("35"))};
    r.chama = [](Contexto &ctx, const Valores &v) {
        QString erro;
        const QVector<LinhaServico> linhas =
            LinhasDoServico(v[kCampoServico], {}, Bruto(v[kCampoQuantidade]), Bruto(v[kCampoValor]));
        if (!GravaServico(*ctx.c, numeroDaOrdem(ctx), linhas, &erro))
            return Resposta::Recusa(erro);
        // The highest ID is taken for the row just written, so nothing else may insert into
        // ORDARQSERV between the write and this select. If the text became several lines, only the
        // last one inserted is reported.
        const QVariantMap l = ctx.linha(QStringLiteral("select first 1 * from ORDARQSERV order by ID desc"));
        return Gravado({{kCampoServico, l["NOME"]}, {kCampoQuantidade, l["QUANT"]}, {kCampoValor, l["VALOR"]}});
    };
    return r;
}

Regra pecaDaOrdem()
{
    Regra r;
    r.nome = QStringLiteral("GravaPeca");
    r.funcoes = {QStringLiteral("service/ordens/OrdemServico.cpp:GravaPeca")};
    // Any code is written as the product's code (normalised): one no product
    // has is kept as typed, a blank one writes nothing.
    Campo produto{kCampoProduto, Tipo::Texto, QStringLiteral("7"), {}};
    // The reader foretells what GravaPeca will store: the normalised code, a null value for a
    // blank one, or a refusal when the code does not fit the column.
    produto.le = [](Contexto &ctx, const QString &t) {
        const QString codigo = CodigoPeca(t);
        // Accepted with a null value, which pairs with the empty Gravado that the call returns
        // when no line was written.
        if (codigo.isEmpty())
            return Leitura{true, QVariant()};
        QString erro;
        // The fit is checked on the normalised code, as that is what goes into CODPROD. The error
        // text is dropped: the reader only says whether the code is accepted.
        return db::TextoCabe(*ctx.c, kCampoProduto, codigo, QStringLiteral("ORDARQPROD"), QStringLiteral("CODPROD"), &erro)
                   ? Leitura{true, codigo}
                   : Leitura{};
    };
    r.campos = {produto, FiguraLida(kCampoQuantidade, quantia::Tipo::Quantidade, QStringLiteral("2")),
                FiguraLida(kCampoValor, quantia::Tipo::Dinheiro, QStringLiteral("5,29"))};
    r.chama = [](Contexto &ctx, const Valores &v) {
        bool gravada = false;
        QString erro;
        // The product goes in as typed, not through CodigoPeca, so the normalising put to the test
        // is GravaPeca's own.
        if (!GravaPeca(*ctx.c, numeroDaOrdem(ctx), v[kCampoProduto], Bruto(v[kCampoQuantidade]), Bruto(v[kCampoValor]),
                       &gravada, &erro))
            return Resposta::Recusa(erro);
        // Success with nothing written is a case of its own. Without this return, the select below
        // would pick up a part line left by an earlier call and report it as this one's.
        if (!gravada)
            return Gravado({});
        const QVariantMap l = ctx.linha(QStringLiteral("select first 1 * from ORDARQPROD order by ID desc"));
        return Gravado({{kCampoProduto, l["CODPROD"]}, {kCampoQuantidade, l["QUANT"]}, {kCampoValor, l["VALOR"]}});
    };
    return r;
}

Regra catalogoCadastra()
{
    Regra r;
    r.nome = QStringLiteral("CatalogoServicos::Cadastra");
    r.funcoes = {QStringLiteral("service/ordens/OrdemServico.cpp:CatalogoServicos::Cadastra"),
                 QStringLiteral("service/ordens/OrdemServico.cpp:travaCodigos")};
    r.campos = {Texto(QStringLiteral("Codigo"), QStringLiteral("s%n"), QStringLiteral("SERVICO"), QStringLiteral("CODIGO"),
                      {.maiusculas = true})};
    r.chama = [](Contexto &ctx, const Valores &v) {
        CatalogoServicos cat(*ctx.c);
        QString erro;
        // The code is registered only once the catalogue has opened; either failure leaves its
        // text in the same erro.
        if (!cat.Abre(&erro) || !cat.Cadastra(v[QStringLiteral("Codigo")], &erro))
            return Resposta::Recusa(erro);
        // This counts on Cadastra leaving the new entry as the current one.
        return Gravado({{QStringLiteral("Codigo"), cat.CodigoAtual()}});
    };
    return r;
}

// Edits whichever entry is current once the catalogue opens, so the catalogue must hold at least
// one; an empty one is refused with its own prefix.
Regra catalogoSalva()
{
    Regra r;
    r.nome = QStringLiteral("CatalogoServicos::Salva");
    r.funcoes = {QStringLiteral("service/ordens/OrdemServico.cpp:CatalogoServicos::Salva")};
    r.campos = {Texto(QStringLiteral("Nome"), QStringLiteral("alinhamento %n"), QStringLiteral("SERVICO"), QStringLiteral("NOME"),
                      {.maiusculas = true}),
                FiguraLida(kCampoValor, quantia::Tipo::Dinheiro, QStringLiteral("80"))};
    r.chama = [](Contexto &ctx, const Valores &v) {
        CatalogoServicos cat(*ctx.c);
        QString erro;
        if (!cat.Abre(&erro) || !cat.TemAtual())
            return Resposta::Recusa(QStringLiteral("(no entry) ") + erro);
        // Taken before Salva, so the row read back is the one edited, whatever entry is current
        // afterwards. The row is updated, not inserted, so the highest ID would not find it.
        const qint64 id = cat.IdAtual();
        if (!cat.Salva(v[QStringLiteral("Nome")], Bruto(v[kCampoValor]), &erro))
            return Resposta::Recusa(erro);
        const QVariantMap l = ctx.linha(QStringLiteral("select * from SERVICO where ID = ?"), {id});
        return Gravado({{QStringLiteral("Nome"), l["NOME"]}, {kCampoValor, l["VALOR"]}});
    };
    return r;
}

} // namespace

// The first five entries are rules with typed fields and a call to run. The last names writers
// that take no typed field, with the reason, so that they are accounted for too.
QVector<Regra> RegrasServico()
{
    return {
        cabecalhoOrdem(),
        servicoDaOrdem(),
        pecaDaOrdem(),
        catalogoCadastra(),
        catalogoSalva(),
        SemCampos(QStringLiteral("Service orders: a new order, deletions"),
                  {QStringLiteral("service/ordens/OrdemServico.cpp:OrdemServico::insere"),
                   QStringLiteral("service/ordens/OrdemServico.cpp:OrdemServico::ExcluiOrdem"),
                   QStringLiteral("service/ordens/OrdemServico.cpp:OrdemServico::ExcluiServico"),
                   QStringLiteral("service/ordens/OrdemServico.cpp:OrdemServico::ExcluiPeca"),
                   QStringLiteral("service/ordens/OrdemServico.cpp:CatalogoServicos::Exclui")},
                  QStringLiteral("a number drawn or read as a whole number, rows picked on lists")),
    };
}

} // namespace regras
