// core/nucleo's rules that write: the one ledger-row append, the price
// tables' titles, the shop's switches and the upgrade's clean-up.
#include "core/nucleo/Empresa.h"
#include "core/nucleo/Produto.h"
#include "platform/db/TextoColuna.h"
#include "tests/regras/TabelaRegras.h"

namespace regras {

namespace {

// The four figures share one range that lets negatives through, so a minus sign is read as a value
// instead of being refused. The call writes one stock entry and reads the same five fields back
// from the table.
Regra lancamento()
{
    Regra r;
    r.nome = QStringLiteral("GravaLancamento");
    r.funcoes = {QStringLiteral("core/nucleo/Produto.cpp:GravaLancamento")};
    Faixa qualquerSinal;
    qualquerSinal.negativo = true; // returns and corrections
    r.campos = {Texto(QStringLiteral("Historico"), QStringLiteral("ajuste %n"), QStringLiteral("ESTFIC"), QStringLiteral("HISTORICO")),
                FiguraLida(QStringLiteral("Entrada"), quantia::Tipo::Quantidade, QStringLiteral("2"), qualquerSinal),
                FiguraLida(QStringLiteral("Saida"), quantia::Tipo::Quantidade, QStringLiteral("0"), qualquerSinal),
                FiguraLida(QStringLiteral("Valor"), quantia::Tipo::Dinheiro, QStringLiteral("5,29"), qualquerSinal),
                FiguraLida(QStringLiteral("Custo"), quantia::Tipo::Dinheiro, QStringLiteral("3,95"), qualquerSinal)};
    r.chama = [](Contexto &ctx, const Valores &v) {
        LancamentoEstoque m;
        // Product code and date are fixed here because they are not among the fields tried; only
        // the five values taken from v change between calls.
        m.codigo = QStringLiteral("000007");
        m.data = QDate(2025, 3, 14);
        m.historico = v[QStringLiteral("Historico")];
        m.entrada = Bruto(v[QStringLiteral("Entrada")]);
        m.saida = Bruto(v[QStringLiteral("Saida")]);
        m.valor = Bruto(v[QStringLiteral("Valor")]);
        m.custo = Bruto(v[QStringLiteral("Custo")]);
        QString erro;
        if (!GravaLancamento(*ctx.c, m, &erro))
            return Resposta::Recusa(erro);
        // GravaLancamento gives back only success or an error, so the new row is found as the one
        // with the highest ID. Nothing else may insert into ESTFIC between the write and this
        // read.
        const QVariantMap l = ctx.linha(QStringLiteral("select first 1 * from ESTFIC order by ID desc"));
        return Gravado({{QStringLiteral("Historico"), l["HISTORICO"]},
                        {QStringLiteral("Entrada"), l["ENTRADA"]},
                        {QStringLiteral("Saida"), l["SAIDA"]},
                        {QStringLiteral("Valor"), l["VALOR"]},
                        {QStringLiteral("Custo"), l["CUSTO"]}});
    };
    return r;
}

// A price table's title: whole in its 13-character slot, in the shop's set.
Campo titulo(int i)
{
    // Built by hand, not with Texto, because a title is a slice of a longer text and has no column
    // of its own to be measured against.
    Campo c{CampoTituloTabela(i), Tipo::Texto, QStringLiteral("VAREJO %n"), {}};
    c.le = [i](Contexto &, const QString &t) {
        // The slot is described in code, so this check needs no connection. An accepted title is
        // returned exactly as typed, neither trimmed nor put in capitals.
        db::ColunaTexto slot;
        slot.existe = slot.win1252 = true;
        slot.tamanho = kTamanhoTituloTabela;
        QString erro;
        return db::TextoCabe(slot, CampoTituloTabela(i), t, &erro) ? Leitura{true, t} : Leitura{};
    };
    return c;
}

Regra titulos()
{
    Regra r;
    r.nome = QStringLiteral("GravaTitulosTabelas");
    r.funcoes = {QStringLiteral("core/nucleo/Empresa.cpp:GravaTitulosTabelas")};
    r.campos = {titulo(0), titulo(1), titulo(2)};
    r.chama = [](Contexto &ctx, const Valores &v) {
        QString erro;
        // The titles are passed by position, so the order 0, 1, 2 must match the indexes used for
        // the fields and for the values read back.
        if (!GravaTitulosTabelas(*ctx.c, {v[CampoTituloTabela(0)], v[CampoTituloTabela(1)], v[CampoTituloTabela(2)]}, &erro))
            return Resposta::Recusa(erro);
        // The titles come out of the single CHAVE text of the first EMPRESA row.
        // QStringList::value gives an empty string when the list is shorter than three, where an
        // index would go out of range.
        const QStringList lidos = TitulosTabelas(ctx.valor(QStringLiteral("select first 1 CHAVE from EMPRESA")).toString());
        return Gravado({{CampoTituloTabela(0), lidos.value(0)},
                        {CampoTituloTabela(1), lidos.value(1)},
                        {CampoTituloTabela(2), lidos.value(2)}});
    };
    return r;
}

} // namespace

// Functions that take no typed text are still listed, through SemCampos, each with the reason it
// has no fields to try.
QVector<Regra> RegrasCore()
{
    return {
        lancamento(),
        titulos(),
        SemCampos(QStringLiteral("GravaTecladoEmpresa"), {QStringLiteral("core/nucleo/Empresa.cpp:GravaTecladoEmpresa")},
                  QStringLiteral("a switch, given as a flag")),
        SemCampos(QStringLiteral("AtualizaBanco::esqueceMarcasAntigas"),
                  {QStringLiteral("core/nucleo/AtualizaBanco.cpp:AtualizaBanco::esqueceMarcasAntigas")},
                  QStringLiteral("the commit marks older than a week: no value given")),
    };
}

} // namespace regras
