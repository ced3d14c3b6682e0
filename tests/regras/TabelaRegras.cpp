/*
 * Builds the fields and answers the rule table is made of. A field's factory fills a Campo whose
 * `le` holds copies of its settings; when called, `le` gives the text to a quantia reader, a
 * database lookup or db::TextoCabe, and answers a Leitura that is either a refusal or the value to
 * be stored. The walk compares that Leitura with what the rule wrote, which the rule's call hands
 * back in a Resposta. Contexto supplies both connections and must have them open before any
 * lookup. Tabela joins the rows of the areas into one list.
 */
#include "tests/regras/TabelaRegras.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/Produto.h"
#include "platform/db/Query.h"
#include "platform/db/TextoColuna.h"
#include "platform/regional/CampoDigitado.h"

#include <cmath>
#include <limits>

namespace regras {

// Without `em` the statement runs on the shop's database; the terminal's own must be asked for by
// passing `local`.
bool Contexto::sql(const QString &comando, const QVariantList &valores, db::Connection *em)
{
    db::Connection &con = em ? *em : *c;
    if (con.Execute(comando, valores))
        return true;
    qWarning().noquote() << comando << "->" << con.LastError();
    return false;
}

QVariantMap Contexto::linha(const QString &select, const QVariantList &valores, db::Connection *em)
{
    QVariantMap m;
    db::Query q(em ? em : c.get());
    QString erro;
    if (!q.Abre(select, valores, &erro)) {
        qWarning().noquote() << select << "->" << erro;
        return m;
    }
    if (q.IsEmpty())
        return m;
    // Names go in upper case, so a caller looks a column up by its upper-case name whatever case
    // the select used.
    for (int i = 0; i < q.FieldCount(); ++i)
        m.insert(q.Fields(i).FieldName().toUpper(), q.Fields(i).Value());
    return m;
}

// A select that fails and one with no rows both answer an invalid QVariant; only the warning tells
// them apart.
QVariant Contexto::valor(const QString &select, const QVariantList &valores, db::Connection *em)
{
    db::Query q(em ? em : c.get());
    QString erro;
    if (!q.Abre(select, valores, &erro)) {
        qWarning().noquote() << select << "->" << erro;
        return QVariant();
    }
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

namespace {

Leitura recusa()
{
    return Leitura{};
}

Leitura aceita(const QVariant &v)
{
    return Leitura{true, v};
}

// A figure read, held to what the field takes besides its kind's range.
Leitura naFaixa(bool lido, bool vazio, double v, const Faixa &f)
{
    if (!lido)
        return recusa();
    // Blank is settled before the zero test, so a field with `zero` false can still take a blank:
    // the blank becomes `vazio`, while a typed "0" is refused.
    if (vazio)
        return f.obrigatorio ? recusa() : aceita(f.vazio);
    if (v == 0 && !f.zero)
        return recusa();
    if (v < 0 && !f.negativo)
        return recusa();
    return aceita(v);
}

Tipo tipoDe(quantia::Tipo t)
{
    switch (t) {
    case quantia::Tipo::Dinheiro:
        return Tipo::Dinheiro;
    case quantia::Tipo::Quantidade:
        return Tipo::Quantidade;
    case quantia::Tipo::Percentual:
        break;
    }
    return Tipo::Percentual;
}

} // namespace

Campo Figura(const QString &nome, quantia::Tipo tipo, const QString &bom, Faixa faixa)
{
    Campo c{nome, tipoDe(tipo), bom, {}};
    // Everything is captured by value because the Campo, and `le` with it, outlives this call's
    // arguments.
    c.le = [nome, tipo, faixa](Contexto &, const QString &t) {
        double v = 0;
        bool vazio = false;
        const bool lido = quantia::LeTipo(tipo, nome, t, &v, nullptr, faixa.negativo, &vazio, faixa.casas);
        return naFaixa(lido, vazio, v, faixa);
    };
    return c;
}

Campo AcimaDeZero(const QString &nome, quantia::Tipo tipo, const QString &bom)
{
    Campo c{nome, tipoDe(tipo), bom, {}};
    c.le = [nome, tipo](Contexto &, const QString &t) {
        double v = 0;
        return quantia::LeAcimaDeZero(tipo, nome, t, &v, nullptr) ? aceita(v) : recusa();
    };
    return c;
}

Campo Codigo(const QString &nome, const QString &bom, bool obrigatorio, bool zero, qint64 maior)
{
    Campo c{nome, Tipo::Codigo, bom, {}};
    c.le = [nome, obrigatorio, zero, maior](Contexto &, const QString &t) {
        int n = 0;
        bool vazio = false;
        // `n` starts at 0, and a blank reads as 0, so `zero` false refuses a blank too, even where
        // `obrigatorio` is false.
        if (!quantia::LeCodigo(nome, t, &n, nullptr, maior, &vazio) || (vazio && obrigatorio) || (n == 0 && !zero))
            return recusa();
        return aceita(n);
    };
    return c;
}

Campo Produto(const QString &nome, const QString &bom, bool vazioDesiste)
{
    Campo c{nome, Tipo::Chave, bom, {}};
    c.le = [vazioDesiste](Contexto &ctx, const QString &t) {
        if (t.trimmed().isEmpty())
            return vazioDesiste ? aceita(QVariant()) : recusa();
        // The length is judged on the normalised code, not on the typed text, and a code over 14
        // characters is refused without a query.
        const QString codigo = NormalizaCodigo(t);
        if (codigo.size() > 14)
            return recusa();
        QString erro;
        const auto p = ProdutoPorCodigo(*ctx.c, codigo, &erro);
        // The expected value is the code held by the product found, which may be spelled
        // differently from what was typed.
        return p ? aceita(p->codigo) : recusa();
    };
    return c;
}

Campo Chave(const QString &nome, const QString &bom, std::function<QVariant(Contexto &, const QString &)> existe)
{
    Campo c{nome, Tipo::Chave, bom, {}};
    c.le = [existe](Contexto &ctx, const QString &t) {
        // `existe` says "not found" with an invalid QVariant; any valid one, even 0 or an empty
        // text, counts as found.
        const QVariant v = existe(ctx, t);
        return v.isValid() ? aceita(v) : recusa();
    };
    return c;
}

Campo Data(const QString &nome, const QString &bom, bool aceitaVazio, QVariant vazio)
{
    Campo c{nome, Tipo::Data, bom, {}};
    c.le = [nome, aceitaVazio, vazio](Contexto &, const QString &t) {
        QDate d;
        bool branco = false;
        // The reader gets somewhere to report a blank only when a blank is allowed. Otherwise
        // `branco` stays false and whatever is read goes on as a date.
        if (!quantia::LeData(nome, t, &d, nullptr, aceitaVazio ? &branco : nullptr))
            return recusa();
        return branco ? aceita(vazio) : aceita(d);
    };
    return c;
}

Campo Contagem(const QString &nome, const QString &bom, int minimo, int maior)
{
    Campo c{nome, Tipo::Contagem, bom, {}};
    c.le = [nome, minimo, maior](Contexto &, const QString &t) {
        int n = 0;
        return quantia::LeContagem(nome, t, &n, nullptr, minimo, maior) ? aceita(n) : recusa();
    };
    return c;
}

Campo Texto(const QString &nome, const QString &bom, const QString &tabela, const QString &coluna, OpcoesTexto o)
{
    Campo c{nome, Tipo::Texto, bom, {}};
    c.le = [nome, tabela, coluna, o](Contexto &ctx, const QString &t) {
        // Blank is tested before the prefix is added, so a blank field never turns into a prefix
        // alone.
        if (t.trimmed().isEmpty())
            return o.obrigatorio ? recusa() : aceita(o.vazio);
        // Only the typed part is put in capitals; the prefix stays as given. The fit is then
        // checked on both together, so the prefix uses up part of the column's width.
        const QString gravado = o.prefixo + (o.maiusculas ? t.toUpper() : t);
        QString erro;
        return db::TextoCabe(o.local ? *ctx.local : *ctx.c, nome, gravado, tabela, coluna, &erro) ? aceita(gravado)
                                                                                                  : recusa();
    };
    return c;
}

Campo Opcao(const QString &nome, const QString &bom, const QStringList &opcoes)
{
    Campo c{nome, Tipo::Opcao, bom, {}};
    c.le = [nome, opcoes](Contexto &, const QString &t) {
        QString lida;
        return quantia::LeOpcao(nome, t, opcoes, &lida, nullptr) ? aceita(lida) : recusa();
    };
    return c;
}

double Bruto(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    QString c = t;
    // There is no thousands separator here: "0,004" gives 0.004, "1.000" gives 1, and "1.000,50"
    // becomes "1.000.50", which is no number and ends as NaN.
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = c.toDouble(&ok);
    if (ok)
        return v;
    // What QString does not read: its own "inf"/"nan" spellings aside, no number.
    if (t.compare(QLatin1String("inf"), Qt::CaseInsensitive) == 0)
        return std::numeric_limits<double>::infinity();
    return std::numeric_limits<double>::quiet_NaN();
}

Campo FiguraLida(const QString &nome, quantia::Tipo tipo, const QString &bom, Faixa faixa)
{
    Campo c{nome, tipoDe(tipo), bom, {}};
    c.le = [nome, tipo, faixa](Contexto &, const QString &t) {
        const double v = Bruto(t);
        const bool lido = quantia::ConfereTipo(tipo, nome, v, nullptr, faixa.negativo);
        // A caller hands a blank as 0: no blank of its own here.
        return naFaixa(lido, false, v, faixa);
    };
    return c;
}

Valores Bons(Contexto &ctx, const Regra &regra)
{
    // Counted up before use, so the first call gets 1. Every field of one call shares the number,
    // and the next call on the same Contexto gets another, which keeps keys from colliding with
    // rows already written.
    ++ctx.chamada;
    Valores v;
    for (const Campo &c : regra.campos) {
        QString bom = c.bom;
        bom.replace(QStringLiteral("%n"), QString::number(ctx.chamada));
        v.insert(c.nome, bom);
    }
    return v;
}

Resposta Gravado(std::initializer_list<std::pair<QString, QVariant>> valores)
{
    Resposta r;
    r.gravou = true;
    for (const auto &[campo, valor] : valores)
        r.gravado.insert(campo, valor);
    return r;
}

QVector<Campo> Textos(const Colunas &colunas, const QString &bom, const QString &tabela)
{
    QVector<Campo> campos;
    for (const auto &[campo, coluna] : colunas)
        campos << Texto(campo, bom, tabela, coluna);
    return campos;
}

// `coluna` must match the key in `linha` exactly, so in upper case when the row comes from
// Contexto::linha. A column not found gives an invalid QVariant, which the walk takes as nothing
// stored. Entries already in `r` stay unless a field has the same name.
Resposta GravadoNasColunas(const QVariantMap &linha, const Colunas &colunas, Resposta r)
{
    for (const auto &[campo, coluna] : colunas)
        r.gravado.insert(campo, linha.value(coluna));
    return r;
}

// Leaves `campos` and `chama` empty, the pair the table's check demands of a row that gives a
// reason instead of a call.
Regra SemCampos(const QString &nome, const QStringList &funcoes, const QString &porque)
{
    Regra r;
    r.nome = nome;
    r.funcoes = funcoes;
    r.semCampos = porque;
    return r;
}

QVector<Regra> Tabela()
{
    QVector<Regra> t;
    t << RegrasProdutos() << RegrasCore() << RegrasVenda() << RegrasClientes() << RegrasFinanceiro()
      << RegrasServico();
    return t;
}

} // namespace regras
