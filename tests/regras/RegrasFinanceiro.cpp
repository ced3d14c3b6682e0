// The finance rules that write: the bank book, the registries of payment
// types, settlement types and sellers, expenses and cost centres, employees'
// advances, payables and receivables, cheques.
#include "core/nucleo/UnitBiblioteca.h"
#include "finance/banco/LivroCaixa.h"
#include "finance/cadastros/FormasPagamento.h"
#include "finance/cadastros/TiposBaixa.h"
#include "finance/cadastros/Vendedores.h"
#include "finance/despesas/Despesas.h"
#include "finance/funcionarios/Funcionarios.h"
#include "finance/pagar/TitulosPagar.h"
#include "finance/receber/ContaCliente.h"
#include "finance/receber/TitulosReceber.h"
#include "platform/db/TextoColuna.h"
#include "platform/regional/CampoDigitado.h"
#include "tests/regras/TabelaRegras.h"

namespace regras {

namespace {

// A code that may be left blank (nothing written then) or typed as digits.
Campo codigoOuNada(const QString &nome, const QString &bom)
{
    Campo c = Codigo(nome, bom);
    // The original reader is copied out before c.le is replaced. The new lambda holds that copy by
    // value, so it neither calls itself nor refers to the local c after this function returns.
    const auto le = c.le;
    c.le = [le](Contexto &ctx, const QString &t) {
        Leitura l = le(ctx, t);
        // The test is on the number read, so a typed 0 counts as nothing written: "0" gives a null
        // value, while "35" stays 35. A refused reading passes through untouched.
        if (l.aceita && l.valor.toInt() == 0)
            l.valor = QVariant();
        return l;
    };
    return c;
}

// A code left blank writes none; any code of digits, 0 too, as typed.
Campo codigoEmBrancoNada(const QString &nome, const QString &bom)
{
    Campo c = Codigo(nome, bom);
    const auto le = c.le;
    c.le = [le](Contexto &ctx, const QString &t) {
        Leitura l = le(ctx, t);
        // Here the test is on the text and not on the number, which is the difference from
        // codigoOuNada: spaces alone give a null value, but "0" keeps what Codigo read.
        if (l.aceita && t.trimmed().isEmpty())
            l.valor = QVariant();
        return l;
    };
    return c;
}

// A code acted on, never stored: only checked to be taken or refused.
Campo codigoExcluido(const QString &nome)
{
    Campo c = Codigo(nome, QStringLiteral("77"));
    // With no stored value to compare, the deletion rules that use this field answer Gravado with
    // an empty map when the code is taken.
    c.soConfere = true;
    return c;
}

// --- Bank book ----------------------------------------------------------------------------

Regra criaConta()
{
    Regra r;
    r.nome = QStringLiteral("CriaConta");
    r.funcoes = {QStringLiteral("finance/banco/LivroCaixa.cpp:CriaConta")};
    r.campos = {Texto(kCampoNomeConta, QStringLiteral("caixa %n"), QStringLiteral("CONTA"), QStringLiteral("NOME"),
                      {.maiusculas = true})};
    r.chama = [](Contexto &ctx, const Valores &v) {
        // The account number follows the call counter, so call 4 asks for 104 and call 5 for 105.
        // A repeated number would meet an account that is already there instead of creating one.
        // Counting from 100 also stays clear of the 90 that renomeiaConta uses.
        const int numero = 100 + ctx.chamada;
        int id = 0;
        bool existe = false;
        QString erro;
        if (!CriaConta(*ctx.c, numero, v[kCampoNomeConta], &id, &existe, &erro))
            return Resposta::Recusa(erro);
        // CriaConta hands back the ID, so the name is read from that very row and not from the
        // newest one.
        return Gravado({{kCampoNomeConta, ctx.valor(QStringLiteral("select NOME from CONTA where ID = ?"), {id})}});
    };
    return r;
}

// Renaming needs an account to act on. The preparation creates one and leaves its ID in
// ctx.guardado, and the calls then rename that same account, each over the name left by the one
// before.
Regra renomeiaConta()
{
    Regra r;
    r.nome = QStringLiteral("RenomeiaConta");
    r.funcoes = {QStringLiteral("finance/banco/LivroCaixa.cpp:RenomeiaConta")};
    r.campos = {Texto(kCampoNomeConta, QStringLiteral("banco %n"), QStringLiteral("CONTA"), QStringLiteral("NOME"),
                      {.maiusculas = true})};
    r.prepara = [](Contexto &ctx) {
        int id = 0;
        bool existe = false;
        QString erro;
        // A failed creation stops the preparation before the ID is kept; without that key, the
        // call below would read the ID as 0.
        if (!CriaConta(*ctx.c, 90, QStringLiteral("CAIXA"), &id, &existe, &erro))
            return false;
        ctx.guardado.insert(QStringLiteral("conta"), id);
        return true;
    };
    r.chama = [](Contexto &ctx, const Valores &v) {
        const int id = ctx.guardado[QStringLiteral("conta")].toInt();
        QString erro;
        if (!RenomeiaConta(*ctx.c, id, v[kCampoNomeConta], &erro))
            return Resposta::Recusa(erro);
        return Gravado({{kCampoNomeConta, ctx.valor(QStringLiteral("select NOME from CONTA where ID = ?"), {id})}});
    };
    return r;
}

// An entry of the book as its dialog reads it (LeCampos), then written.
Regra lancamento(bool altera)
{
    // One builder makes both rules, since the dialog's fields and their reading are the same. The
    // lambdas capture altera by value because they run after this function has returned.
    Regra r;
    r.nome = altera ? QStringLiteral("AlteraLancamento") : QStringLiteral("InsereLancamento");
    r.funcoes = {altera ? QStringLiteral("finance/banco/LivroCaixa.cpp:AlteraLancamento")
                        : QStringLiteral("finance/banco/LivroCaixa.cpp:InsereLancamento")};
    Campo valor{QStringLiteral("Valor"), Tipo::Dinheiro, QStringLiteral("45,90"), {}};
    // The reader gives the amount expected in the column, rounded to cents: "45,90" becomes 45.9.
    // Only acceptance matters here, so no error text is asked for.
    valor.le = [](Contexto &, const QString &t) {
        double v = 0;
        return quantia::LePositivo(QStringLiteral("Valor"), t, &v, nullptr) ? Leitura{true, ArredondaCentavos(v)} : Leitura{};
    };
    // The code field is the variant that keeps a typed 0 and turns only a blank into null.
    r.campos = {Data(QStringLiteral("Data"), QStringLiteral("14/03/25")),
                Texto(kCampoHistoricoLancamento, QStringLiteral("aluguel %n"), QStringLiteral("CAIXA"), QStringLiteral("HISTORICO"),
                      {.maiusculas = true}),
                codigoEmBrancoNada(kCampoCodigoLancamento, QStringLiteral("3")), valor};
    r.prepara = [altera](Contexto &ctx) {
        // An insertion starts from nothing, so only the alteration needs a row prepared
        // beforehand.
        if (!altera)
            return true;
        // The starting row is a credit of 10. The alteration below writes a debit, so it changes
        // the side of the entry as well as its texts and amount.
        Lancamento l;
        l.conta = 1;
        l.data = QDate(2025, 3, 1);
        l.historico = QStringLiteral("ABERTURA");
        l.credito = 10;
        int id = 0;
        QString erro;
        if (!InsereLancamento(*ctx.c, l, &id, &erro))
            return false;
        ctx.guardado.insert(QStringLiteral("lancamento"), id);
        return true;
    };
    r.chama = [altera](Contexto &ctx, const Valores &v) {
        Lancamento l;
        l.conta = 1;
        // For an insertion the key was never stored: value() then yields an invalid QVariant and
        // the ID is 0. For an alteration it is the prepared row's ID, which tells AlteraLancamento
        // what to change.
        l.id = ctx.guardado.value(QStringLiteral("lancamento")).toInt();
        QString erro;
        // The side is fixed at "D", and for that reason the amount is read back from DEBITO
        // further down. Changing one means changing the other.
        CamposLancamento campos{v[QStringLiteral("Data")], v[kCampoHistoricoLancamento], QStringLiteral("D"),
                                v[kCampoCodigoLancamento], v[QStringLiteral("Valor")]};
        // The texts become a Lancamento here, before any write. A refusal at this step counts the
        // same as one from the write itself.
        if (!LeCampos(campos, &l, &erro))
            return Resposta::Recusa(erro);
        // Starting from l.id lets one query serve both rules: the alteration leaves id as it is,
        // and the insertion replaces it with the new row's ID.
        int id = l.id;
        if (altera ? !AlteraLancamento(*ctx.c, l, &erro) : !InsereLancamento(*ctx.c, l, &id, &erro))
            return Resposta::Recusa(erro);
        const QVariantMap g = ctx.linha(QStringLiteral("select * from CAIXA where ID = ?"), {id});
        return Gravado({{QStringLiteral("Data"), g["DATA"]},
                        {kCampoHistoricoLancamento, g["HISTORICO"]},
                        {kCampoCodigoLancamento, g["DESP"]},
                        {QStringLiteral("Valor"), g["DEBITO"]}});
    };
    return r;
}

Regra codigoDespesa()
{
    Regra r;
    r.nome = QStringLiteral("GravaCodigo");
    r.funcoes = {QStringLiteral("finance/banco/LivroCaixa.cpp:GravaCodigo")};
    r.campos = {Codigo(kCampoCodigoDespesa, QStringLiteral("5%n"), true),
                Texto(kCampoNomeDespesa, QStringLiteral("agua %n"), QStringLiteral("DESPESA"), QStringLiteral("NOME"),
                      {.maiusculas = true})};
    r.chama = [](Contexto &ctx, const Valores &v) {
        // GravaCodigo takes both fields as typed and fills gravado, whose ID leads to the row to
        // compare. The code may have been typed in another form than the one stored, so it is not
        // used for the search.
        CodigoDespesa gravado;
        QString erro;
        if (!GravaCodigo(*ctx.c, v[kCampoCodigoDespesa], v[kCampoNomeDespesa], &gravado, &erro))
            return Resposta::Recusa(erro);
        const QVariantMap l = ctx.linha(QStringLiteral("select * from DESPESA where ID = ?"), {gravado.id});
        return Gravado({{kCampoCodigoDespesa, l["CODIGO"]}, {kCampoNomeDespesa, l["NOME"]}});
    };
    return r;
}

// --- Registries -----------------------------------------------------------------------------

Regra formaPagamento()
{
    Regra r;
    r.nome = QStringLiteral("CadastroFormasPagamento::Confirma");
    r.funcoes = {QStringLiteral("finance/cadastros/FormasPagamento.cpp:CadastroFormasPagamento::Confirma"),
                 QStringLiteral("finance/cadastros/NovosCodigos.cpp:ReservaNovoCodigo")};
    // 1 to 99; blank or 0 stores nothing; anything else refused.
    Campo codigo{kCampoCodigoForma, Tipo::Codigo, QStringLiteral("40"), {}};
    codigo.le = [](Contexto &, const QString &t) {
        int n = 0;
        if (!quantia::LeCodigo(kCampoCodigoForma, t, &n, nullptr))
            return Leitura{};
        // Zero has to be caught before the range test: it is also at most 99, and would otherwise
        // be expected in the table as a stored 0 instead of as nothing.
        if (n == 0)
            return Leitura{true, QVariant()};
        return n <= 99 ? Leitura{true, n} : Leitura{};
    };
    r.campos = {codigo, Texto(kCampoNomeForma, QStringLiteral("PIX %n"), QStringLiteral("FORMAPAGA"), QStringLiteral("NOME"))};
    r.chama = [](Contexto &ctx, const Valores &v) {
        CadastroFormasPagamento f(*ctx.c);
        QString erro;
        f.Recarrega(&erro);
        CadastroFormasPagamento::Campos campos{v[kCampoCodigoForma], v[kCampoNomeForma], QStringLiteral("S"), QStringLiteral("N")};
        const auto res = f.Confirma(&campos, &erro);
        // Nada means the entry was taken but nothing was written. It answers with an empty map, in
        // step with the null value the code's reader gives for 0.
        if (res == CadastroFormasPagamento::Resultado::Nada)
            return Gravado({});
        // This result is answered with its own fixed message and not with erro, so it must be told
        // apart before the general refusal below.
        if (res == CadastroFormasPagamento::Resultado::ForaDaFaixa)
            return Resposta::Recusa(kMsgCodigoDoisDigitos);
        // Both outcomes are good ones: a code already registered is altered, a new one inserted.
        // The sample code is always 40, so repeated calls with it meet the same registration.
        if (res != CadastroFormasPagamento::Resultado::Inserido && res != CadastroFormasPagamento::Resultado::Alterado)
            return Resposta::Recusa(erro);
        // Confirma receives campos by pointer and may change it, so the code is taken from there
        // after the call and not from v. If several rows share a code, the lowest ID is read.
        const QVariantMap l =
            ctx.linha(QStringLiteral("select first 1 * from FORMAPAGA where CD = ? order by ID"), {campos.codigo.toInt()});
        return Gravado({{kCampoCodigoForma, l["CD"]}, {kCampoNomeForma, l["NOME"]}});
    };
    return r;
}

Regra excluiFormaPagamento()
{
    Regra r;
    r.nome = QStringLiteral("CadastroFormasPagamento::Exclui");
    r.funcoes = {QStringLiteral("finance/cadastros/FormasPagamento.cpp:CadastroFormasPagamento::Exclui")};
    r.campos = {codigoExcluido(kCampoCodigoForma)};
    r.chama = [](Contexto &ctx, const Valores &v) {
        CadastroFormasPagamento f(*ctx.c);
        QString erro;
        // A deletion leaves no value to compare, so success is an empty map and only a refusal
        // carries text.
        return f.Exclui(v[kCampoCodigoForma], &erro) ? Gravado({}) : Resposta::Recusa(erro);
    };
    return r;
}

Regra tipoBaixa()
{
    Regra r;
    r.nome = QStringLiteral("CadastroTiposBaixa::Confirma");
    r.funcoes = {QStringLiteral("finance/cadastros/TiposBaixa.cpp:CadastroTiposBaixa::Confirma")};
    // A whole number from 1 up.
    Campo codigo{QStringLiteral("Codigo"), Tipo::Codigo, QStringLiteral("2%n"), {}};
    // Zero is refused here, unlike in the payment types, where it is accepted as nothing to store.
    // Spaces around the number do not matter: " 21 " is read as 21.
    codigo.le = [](Contexto &, const QString &t) {
        bool ok = false;
        const int n = regional::toInt(t.trimmed(), &ok);
        return ok && n >= 1 ? Leitura{true, n} : Leitura{};
    };
    r.campos = {codigo, Texto(QStringLiteral("Nome"), QStringLiteral("PIX %n"), QStringLiteral("TIPBAIXA"), QStringLiteral("NOME"))};
    r.chama = [](Contexto &ctx, const Valores &v) {
        CadastroTiposBaixa t(*ctx.c);
        QString erro;
        t.Recarrega(&erro);
        CadastroTiposBaixa::Campos campos{v[QStringLiteral("Codigo")], v[QStringLiteral("Nome")]};
        const auto res = t.Confirma(&campos, &erro);
        // Anything but an insertion or an alteration is a refusal in this rule; there is no
        // accepted outcome that writes nothing, which agrees with a reader that never returns a
        // null value.
        if (res != CadastroTiposBaixa::Resultado::Inserido && res != CadastroTiposBaixa::Resultado::Alterado)
            return Resposta::Recusa(erro);
        const QVariantMap l =
            ctx.linha(QStringLiteral("select first 1 * from TIPBAIXA where CODIGO = ? order by ID"), {campos.codigo.toInt()});
        return Gravado({{QStringLiteral("Codigo"), l["CODIGO"]}, {QStringLiteral("Nome"), l["NOME"]}});
    };
    return r;
}

Regra vendedor()
{
    Regra r;
    r.nome = QStringLiteral("CadastroVendedores::Grava");
    r.funcoes = {QStringLiteral("finance/cadastros/Vendedores.cpp:CadastroVendedores::Grava")};
    // The fields come from the registry's own list, so a field added there is tried here too,
    // against its own column. One sample serves the whole list, hence a text of just two letters,
    // short enough for narrow columns such as the state's.
    for (const CampoVendedor &c : CamposVendedor({}))
        r.campos << Texto(c.rotulo, QStringLiteral("SP"), QStringLiteral("VENDEDOR"), c.coluna);
    r.chama = [](Contexto &ctx, const Valores &v) {
        CadastroVendedores cad(*ctx.c);
        QString erro;
        // The registry has to be open before Grava is called. A failure to open is reported as a
        // refusal with its error, like a failed write.
        if (!cad.Abre(&erro))
            return Resposta::Recusa(erro);
        // Dados is filled by position, while v is looked up by label. The labels must match
        // CamposVendedor's rotulo letter for letter, accents included, and a new field there needs
        // a place here as well.
        const CadastroVendedores::Dados d{v[QStringLiteral("Vendedor")], v[QStringLiteral("Endereço")], v[QStringLiteral("Cidade")],
                                          v[QStringLiteral("Estado")],   v[QStringLiteral("CEP")],      v[QStringLiteral("Telefone")],
                                          v[QStringLiteral("CPF")],      v[QStringLiteral("RG")]};
        if (!cad.Grava(d, &erro))
            return Resposta::Recusa(erro);
        // Grava is not given a code, so the row is picked by order: lowest CODIGO, then lowest ID.
        // The comparison rests on this being the seller that Abre opened and Grava wrote.
        const QVariantMap l = ctx.linha(QStringLiteral("select first 1 * from VENDEDOR order by CODIGO, ID"));
        Resposta res = Gravado({});
        // The answers are keyed by the same rotulo that named the fields, so what was typed and
        // what was stored meet under one label.
        for (const CampoVendedor &c : CamposVendedor({}))
            res.gravado.insert(c.rotulo, l[c.coluna]);
        return res;
    };
    return r;
}

Regra excluiVendedor()
{
    Regra r;
    r.nome = QStringLiteral("CadastroVendedores::Exclui");
    r.funcoes = {QStringLiteral("finance/cadastros/Vendedores.cpp:CadastroVendedores::Exclui")};
    r.campos = {codigoExcluido(QStringLiteral("Codigo"))};
    r.chama = [](Contexto &ctx, const Valores &v) {
        CadastroVendedores cad(*ctx.c);
        QString erro;
        // Exclui takes the typed code itself, so the registry is not opened first as it is for
        // Grava.
        return cad.Exclui(v[QStringLiteral("Codigo")], &erro) ? Gravado({}) : Resposta::Recusa(erro);
    };
    return r;
}

// --- Expenses -----------------------------------------------------------------------------

Regra centroCusto()
{
    Regra r;
    r.nome = QStringLiteral("ConfirmaCentroCusto");
    r.funcoes = {QStringLiteral("finance/despesas/Despesas.cpp:ConfirmaCentroCusto")};
    // A blank code and a typed 0 are both expected to store nothing, hence codigoOuNada and not
    // the bank book's variant.
    r.campos = {codigoOuNada(kCampoCodigoCentro, QStringLiteral("3%n")),
                Texto(kCampoNomeCentro, QStringLiteral("LOJA %n"), QStringLiteral("CENTROCUSTO"), QStringLiteral("NOME"))};
    r.chama = [](Contexto &ctx, const Valores &v) {
        bool gravou = false;
        QString erro;
        if (!ConfirmaCentroCusto(*ctx.c, v[kCampoCodigoCentro], v[kCampoNomeCentro], &gravou, &erro))
            return Resposta::Recusa(erro);
        // Success alone does not mean a row was written. Without this test the query below would
        // pick up the newest row of an earlier call and report it as this call's result.
        if (!gravou)
            return Gravado({});
        const QVariantMap l = ctx.linha(QStringLiteral("select first 1 * from CENTROCUSTO order by ID desc"));
        return Gravado({{kCampoCodigoCentro, l["CODIGO"]}, {kCampoNomeCentro, l["NOME"]}});
    };
    return r;
}

Regra excluiCentroCusto()
{
    Regra r;
    r.nome = QStringLiteral("ExcluiCentroCusto");
    r.funcoes = {QStringLiteral("finance/despesas/Despesas.cpp:ExcluiCentroCusto")};
    r.campos = {codigoExcluido(kCampoCodigoCentro)};
    r.chama = [](Contexto &ctx, const Valores &v) {
        QString erro;
        // The typed code goes in as text, so whether it is a valid code is decided inside
        // ExcluiCentroCusto and comes back as its error.
        return ExcluiCentroCusto(*ctx.c, v[kCampoCodigoCentro], &erro) ? Gravado({}) : Resposta::Recusa(erro);
    };
    return r;
}

Regra despesa()
{
    Regra r;
    r.nome = QStringLiteral("ConfirmaDespesa");
    r.funcoes = {QStringLiteral("finance/despesas/Despesas.cpp:ConfirmaDespesa")};
    Campo valor{kCampoValorDespesa, Tipo::Dinheiro, QStringLiteral("12,50"), {}};
    // The minimum is tested on the amount as read, before rounding. With a minimum of one cent,
    // 0,006 is refused, though rounding first would have lifted it to 0,01.
    valor.le = [](Contexto &, const QString &t) {
        double v = 0;
        if (!ValorDaDespesa(t, &v, nullptr) || v < quantia::kMenor)
            return Leitura{};
        return Leitura{true, ArredondaCentavos(v)};
    };
    // A blank description is not refused: the row is expected to hold "*" in its place.
    r.campos = {Texto(kCampoHistoricoDespesa, QStringLiteral("LANCHE %n"), QStringLiteral("DESPLOJA"), QStringLiteral("HISTORICO"),
                      {.vazio = QStringLiteral("*")}),
                valor};
    r.chama = [](Contexto &ctx, const Valores &v) {
        CamposDespesa campos{v[kCampoHistoricoDespesa], v[kCampoValorDespesa], QString()};
        // User-side values are fixed, and the last argument is a function, so its number is
        // obtained only if ConfirmaDespesa calls for it.
        const ResultadoDespesa res = ConfirmaDespesa(*ctx.c, campos, 1, QDate(2025, 3, 14), [] { return 3; });
        if (res.resultado != ConfirmacaoDespesa::Gravada)
            return Resposta::Recusa(res.erro);
        // The result carries no row ID that is used here, so the expense is found as the newest in
        // DESPLOJA; this holds only after the Gravada test above.
        const QVariantMap l = ctx.linha(QStringLiteral("select first 1 * from DESPLOJA order by ID desc"));
        return Gravado({{kCampoHistoricoDespesa, l["HISTORICO"]}, {kCampoValorDespesa, l["VALOR"]}});
    };
    return r;
}

Regra vale()
{
    Regra r;
    r.nome = QStringLiteral("GravaVale");
    r.funcoes = {QStringLiteral("finance/funcionarios/Funcionarios.cpp:GravaVale")};
    // The screen reads the amount (quantia::Le); the rule takes 0,01 or more.
    Campo valor{kCampoValorVale, Tipo::Dinheiro, QStringLiteral("50"), {}};
    valor.le = [](Contexto &, const QString &t) {
        double v = 0;
        return quantia::LePositivo(kCampoValorVale, t, &v, nullptr) ? Leitura{true, ArredondaCentavos(v)} : Leitura{};
    };
    r.campos = {Texto(kCampoHistoricoVale, QStringLiteral("vale %n"), QStringLiteral("VALES"), QStringLiteral("HISTORICO"),
                      {.maiusculas = true}),
                valor};
    r.chama = [](Contexto &ctx, const Valores &v) {
        // GravaVale takes a number and not a text, so this call first does the screen's part and
        // reads the amount. A text that is no number stops here; an amount that is too small can
        // still be refused by GravaVale.
        double valor = 0;
        QString erro;
        if (!quantia::Le(kCampoValorVale, v[kCampoValorVale], &valor, &erro))
            return Resposta::Recusa(erro);
        // The amount goes in as read, without rounding, while the field's reader expects it in
        // cents. The two agree only if the stored figure ends up in cents.
        if (!GravaVale(*ctx.c, 1, QDate(2025, 3, 14), v[kCampoHistoricoVale], valor, true, &erro))
            return Resposta::Recusa(erro);
        // An advance is a debit, so the amount is looked for in DEBITO.
        const QVariantMap l = ctx.linha(QStringLiteral("select first 1 * from VALES order by ID desc"));
        return Gravado({{kCampoHistoricoVale, l["HISTORICO"]}, {kCampoValorVale, l["DEBITO"]}});
    };
    return r;
}

// --- Payables and receivables ------------------------------------------------------------

Regra tituloPagar()
{
    Regra r;
    r.nome = QStringLiteral("ConfirmaTituloPagar");
    r.funcoes = {QStringLiteral("finance/pagar/TitulosPagar.cpp:ConfirmaTituloPagar"),
                 QStringLiteral("finance/pagar/TitulosPagar.cpp:GravaFicha")};
    // A number in both columns that keep it; blank: nothing to write.
    Campo numero{kCampoDuplicataPagar, Tipo::Texto, QStringLiteral("P%n"), {}};
    numero.le = [](Contexto &ctx, const QString &t) {
        // The trimmed number is both what is measured and what is expected in the row, so spaces
        // at either end do not count against the column's width.
        const QString n = t.trimmed();
        if (n.isEmpty())
            return Leitura{true, QVariant()};
        QString erro;
        // Both columns must take the number, so the narrower one decides: were one 10 wide and the
        // other 8, a number of 9 characters would be refused.
        return db::TextoCabe(*ctx.c, kCampoDuplicataPagar, n, QStringLiteral("PAGARQ"), QStringLiteral("DUPLICATA"), &erro)
                       && db::TextoCabe(*ctx.c, kCampoDuplicataPagar, n, QStringLiteral("PAGFIC"), QStringLiteral("DUPLICATA"), &erro)
                   ? Leitura{true, n}
                   : Leitura{};
    };
    Campo valor{QStringLiteral("Valor"), Tipo::Dinheiro, QStringLiteral("120,00"), {}};
    // The vazio flag separates a blank from a zero, which both leave v at 0. A blank is accepted
    // with nothing to write; a typed "0" falls below the minimum and is refused.
    valor.le = [](Contexto &, const QString &t) {
        double v = 0;
        bool vazio = false;
        if (!quantia::Le(QStringLiteral("Valor"), t, &v, nullptr, &vazio))
            return Leitura{};
        if (vazio)
            return Leitura{true, QVariant()};
        return v >= quantia::kMenor ? Leitura{true, ArredondaCentavos(v)} : Leitura{};
    };
    // For the note and the bank, a blank is expected to be stored as null and not as an empty
    // text.
    r.campos = {numero, valor,
                Texto(kCampoObsPagar, QStringLiteral("aluguel"), QStringLiteral("PAGARQ"), QStringLiteral("OBS"), {.vazio = QVariant()}),
                Texto(kCampoBancoPagar, QStringLiteral("ITAU"), QStringLiteral("PAGARQ"), QStringLiteral("BANCO"), {.vazio = QVariant()})};
    r.chama = [](Contexto &ctx, const Valores &v) {
        // Dates and supplier code are given as text, as typed on the screen, but stay fixed; only
        // the number, amount, note and bank vary. With novo set, the call asks for a new title and
        // not a change to an old one.
        CamposPagar f;
        f.numero = v[kCampoDuplicataPagar];
        f.codigo = QStringLiteral("1");
        f.emissao = QStringLiteral("14/03/25");
        f.vencimento = QStringLiteral("14/04/25");
        f.valor = v[QStringLiteral("Valor")];
        f.obs = v[kCampoObsPagar];
        f.banco = v[kCampoBancoPagar];
        f.novo = true;
        const ResultadoPagar res = ConfirmaTituloPagar(*ctx.c, f);
        // A blank number or amount ends here: accepted, with no row to read. It is tested before
        // the refusal below, which would otherwise take it for an error.
        if (res.resultado == ConfirmacaoPagar::Nada)
            return Gravado({});
        if (res.resultado != ConfirmacaoPagar::Criado)
            return Resposta::Recusa(res.erro);
        // The title is read by the ID in the result, and from PAGARQ alone; the copy of the number
        // in PAGFIC matters only to the reader's width check.
        const QVariantMap l = ctx.linha(QStringLiteral("select * from PAGARQ where ID = ?"), {res.id});
        return Gravado({{kCampoDuplicataPagar, l["DUPLICATA"]},
                        {QStringLiteral("Valor"), l["VALOR"]},
                        {kCampoObsPagar, l["OBS"]},
                        {kCampoBancoPagar, l["BANCO"]}});
    };
    return r;
}

Regra tituloReceber()
{
    Regra r;
    r.nome = QStringLiteral("ConfirmaTitulo");
    r.funcoes = {QStringLiteral("finance/receber/TitulosReceber.cpp:ConfirmaTitulo"),
                 QStringLiteral("finance/receber/TitulosReceber.cpp:CriaTitulo")};
    // The number in capitals; blank: nothing to write.
    Campo numero = Texto(QStringLiteral("Duplicata"), QStringLiteral("R%n"), QStringLiteral("RECARQ"), QStringLiteral("DUPLICATA"),
                         {.maiusculas = true, .vazio = QVariant()});
    Campo valor{QStringLiteral("Valor"), Tipo::Dinheiro, QStringLiteral("80,00"), {}};
    // There are two outcomes only, a positive amount or a refusal; unlike the payable's reader,
    // this one has no accepted reading that stands for nothing to write.
    valor.le = [](Contexto &, const QString &t) {
        double v = 0;
        return quantia::LePositivo(QStringLiteral("Valor"), t, &v, nullptr) ? Leitura{true, ArredondaCentavos(v)} : Leitura{};
    };
    // Type and seller use Codigo as it is, so whatever number it reads, 0 included, is expected in
    // the row and is not turned into null.
    r.campos = {numero, valor, Codigo(QStringLiteral("Tipo"), QStringLiteral("1")), Codigo(QStringLiteral("Vendedor"), QStringLiteral("1")),
                Texto(QStringLiteral("Banco"), QStringLiteral("BB"), QStringLiteral("RECARQ"), QStringLiteral("BANCO"))};
    r.chama = [](Contexto &ctx, const Valores &v) {
        // The customer's code and name and both dates are fixed, so a refusal can be put down to
        // one of the five fields tried.
        CamposTitulo f;
        f.numero = v[QStringLiteral("Duplicata")];
        f.codigo = QStringLiteral("2");
        f.nome = QStringLiteral("MARIA DA SILVA");
        f.emissao = QStringLiteral("14/03/25");
        f.vencimento = QStringLiteral("14/04/25");
        f.tipo = v[QStringLiteral("Tipo")];
        f.banco = v[QStringLiteral("Banco")];
        f.valor = v[QStringLiteral("Valor")];
        f.vendedor = v[QStringLiteral("Vendedor")];
        const ResultadoConfirmacao res = ConfirmaTitulo(*ctx.c, f, 1, [] { return 3; });
        // A title with nothing to write, as with a blank number, is accepted with an empty map;
        // any other result but Criado is a refusal.
        if (res.resultado == Confirmacao::Nada)
            return Gravado({});
        if (res.resultado != Confirmacao::Criado)
            return Resposta::Recusa(res.erro);
        // The row is found by the ID returned, and the five values are keyed by the same names as
        // the fields above.
        const QVariantMap l = ctx.linha(QStringLiteral("select * from RECARQ where ID = ?"), {res.id});
        return Gravado({{QStringLiteral("Duplicata"), l["DUPLICATA"]},
                        {QStringLiteral("Valor"), l["VALOR"]},
                        {QStringLiteral("Tipo"), l["TIPO"]},
                        {QStringLiteral("Vendedor"), l["VENDEDOR"]},
                        {QStringLiteral("Banco"), l["BANCO"]}});
    };
    return r;
}

} // namespace

// Builds the table in the order of the sections above. A new function that writes needs an entry
// here: a rule of its own if it takes typed text, or a SemCampos line with the reason if it does
// not.
QVector<Regra> RegrasFinanceiro()
{
    const QString removeAtual = QStringLiteral("deletes the row shown or picked: no value typed");
    // The bank book's builder appears twice, false for the insertion and true for the alteration,
    // and the two differ in name, preparation and write. Grouped SemCampos entries name several
    // functions under one reason, so a function that gains a typed field should leave its group
    // and get its own rule.
    return {
        criaConta(),
        renomeiaConta(),
        lancamento(false),
        lancamento(true),
        codigoDespesa(),
        SemCampos(QStringLiteral("Bank book: deletions and the report's sums"),
                  {QStringLiteral("finance/banco/LivroCaixa.cpp:ExcluiConta"),
                   QStringLiteral("finance/banco/LivroCaixa.cpp:ExcluiLancamento"),
                   QStringLiteral("finance/banco/LivroCaixa.cpp:ExcluiCodigo"),
                   QStringLiteral("finance/banco/LivroCaixa.cpp:LimpaContasSemNumero"),
                   QStringLiteral("finance/banco/LivroCaixa.cpp:TotaisPorCodigo")},
                  QStringLiteral("rows picked, rows without a number, sums of a period picked on calendars")),
        formaPagamento(),
        excluiFormaPagamento(),
        tipoBaixa(),
        vendedor(),
        excluiVendedor(),
        SemCampos(QStringLiteral("Registries: deletions and new codes"),
                  {QStringLiteral("finance/cadastros/TiposBaixa.cpp:CadastroTiposBaixa::Exclui"),
                   QStringLiteral("finance/cadastros/Vendedores.cpp:CadastroVendedores::criaNovo")},
                  QStringLiteral("the row shown deleted; a seller's code read as a whole number by SaiDoCodigo")),
        centroCusto(),
        excluiCentroCusto(),
        despesa(),
        SemCampos(QStringLiteral("ExcluiDespesa, LimpaDespesasZeradas"),
                  {QStringLiteral("finance/despesas/Despesas.cpp:ExcluiDespesa"),
                   QStringLiteral("finance/despesas/Despesas.cpp:LimpaDespesasZeradas")},
                  removeAtual),
        vale(),
        tituloPagar(),
        SemCampos(QStringLiteral("CorrigeBaixa, ExcluiTituloPagar"),
                  {QStringLiteral("finance/pagar/TitulosPagar.cpp:CorrigeBaixa"),
                   QStringLiteral("finance/pagar/TitulosPagar.cpp:ExcluiTituloPagar")},
                  QStringLiteral("a settlement date picked on a calendar, the title shown deleted")),
        tituloReceber(),
        SemCampos(QStringLiteral("QuitaTitulo"), {QStringLiteral("finance/receber/TitulosReceber.cpp:QuitaTitulo")},
                  QStringLiteral("settles titles picked, in their payment's transaction, with the amounts the "
                                 "settlement screens read and check")),
        // Its typed values are read by ConfereLancamento and the description
        // is held to its column before the cash session is read; the write
        // itself needs the program's session (the login's local database),
        // which this table's shop does not open: its screen's tests walk it.
        SemCampos(QStringLiteral("LancaContaCliente"), {QStringLiteral("finance/receber/ContaCliente.cpp:LancaContaCliente")},
                  QStringLiteral("not walked here: the write needs the program's open cash session")),
        SemCampos(QStringLiteral("Cheques: a new row, deletions"),
                  {QStringLiteral("finance/cheques/Cheques.cpp:NovoCheque"),
                   QStringLiteral("finance/cheques/Cheques.cpp:ExcluiCheque"),
                   QStringLiteral("finance/cheques/Cheques.cpp:ExcluiBaixados")},
                  QStringLiteral("a row of its ID alone, rows picked or settled (the cheque's fields are the screen's "
                                 "dataset, checked by its readers before it posts)")),
    };
}

} // namespace regras
