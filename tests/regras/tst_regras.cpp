// Every rule that writes, fed hostile texts in each of its fields: each is
// refused naming the field with every table of both databases unchanged, or
// stored exactly as the field's reader reads it. And no writing statement
// in the rules' sources outside the functions the table lists.
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "tests/regras/TabelaRegras.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <set>

using namespace regras;

namespace {

// --- Every row of every table, summed ----------------------------------------------------

// One statement per database, made from its system tables (a table the
// schema gains is summed too): per table its rows and the sum of a hash of
// each row's columns as text.
class SomaDasLinhas {
public:
    // Must run before `le`, once per database, since the statement is built from that database's
    // own tables. Views and system tables are left out, so only stored rows of the shop's schema
    // are summed.
    bool prepara(db::Connection &c, QString *erro)
    {
        db::Query q(&c);
        if (!q.Abre(QStringLiteral("select trim(r.RDB$RELATION_NAME), trim(f.RDB$FIELD_NAME), fl.RDB$FIELD_TYPE "
                                   "from RDB$RELATIONS r join RDB$RELATION_FIELDS f on f.RDB$RELATION_NAME = "
                                   "r.RDB$RELATION_NAME join RDB$FIELDS fl on fl.RDB$FIELD_NAME = f.RDB$FIELD_SOURCE "
                                   "where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 and r.RDB$VIEW_BLR is null "
                                   "order by 1, f.RDB$FIELD_POSITION"),
                    {}, erro))
            return false;
        QMap<QString, QStringList> colunas;
        for (q.First(); !q.Eof(); q.Next()) {
            const QString tabela = q.Fields(0).AsString();
            // Quoted, so a column whose name is a reserved word or has lower-case letters still
            // resolves.
            const QString nome = QLatin1Char('"') + q.Fields(1).AsString() + QLatin1Char('"');
            const int tipo = q.Fields(2).AsInteger();
            // Text blobs and binary ones are hashed whole; the rest as text.
            colunas[tabela] << (tipo == 261 ? QStringLiteral("coalesce(cast(hash(%1) as varchar(24)), '~')").arg(nome)
                                            : QStringLiteral("coalesce(cast(%1 as varchar(64)), '~')").arg(nome));
        }
        // In the pieces below, a null becomes '~' because joining a null to text gives null, and
        // the whole row would then drop out of the sum. The '|' between columns keeps "ab" next to
        // "c" from hashing like "a" next to "bc".
        QStringList partes;
        for (auto t = colunas.cbegin(); t != colunas.cend(); ++t) {
            // Hashed fifteen columns at a time: a row's text stays inside a VARCHAR.
            QStringList somas;
            // Each group is weighted by its position, so equal texts in different groups add
            // different amounts. A table of 32 columns makes three: columns 0-14 times 1, 15-29
            // times 2, and 30-31 times 3. The modulus keeps each hash below 1000000007, so the
            // total over many rows stays small.
            for (int i = 0; i < t.value().size(); i += 15)
                somas << QStringLiteral("%1 * mod(hash(%2), 1000000007)")
                             .arg(i / 15 + 1)
                             .arg(t.value().mid(i, 15).join(QStringLiteral(" || '|' || ")));
            // The row count stands beside the sum, and an empty table, whose sum is null, reads
            // "0:0".
            partes << QStringLiteral("select cast('%1' as varchar(63)), count(*), coalesce(sum(%2), 0) from \"%1\"")
                          .arg(t.key(), somas.join(QStringLiteral(" + ")));
        }
        // A value bound, so the connection keeps the statement prepared.
        m_sql = QStringLiteral("select * from (") + partes.join(QStringLiteral("\nunion all\n"))
                + QStringLiteral(") where 1 = ?");
        return true;
    }

    // table -> "rows:sum"
    QMap<QString, QString> le(db::Connection &c) const
    {
        QMap<QString, QString> m;
        db::Query q(&c);
        QString erro;
        if (!q.Abre(m_sql, {1}, &erro)) {
            m.insert(QStringLiteral("?"), erro);
            return m;
        }
        for (q.First(); !q.Eof(); q.Next())
            m.insert(q.Fields(0).AsString().trimmed(), q.Fields(1).AsString() + QLatin1Char(':') + q.Fields(2).AsString());
        return m;
    }

private:
    QString m_sql;
};

// The tables whose rows differ between two sums.
QStringList mudadas(const QMap<QString, QString> &antes, const QMap<QString, QString> &depois)
{
    QStringList l;
    // A table found only in `depois` is caught here too, since a missing key gives an empty text
    // and a sum is never empty. The second loop then adds only the tables that vanished, so no
    // name is listed twice.
    for (auto i = depois.cbegin(); i != depois.cend(); ++i)
        if (antes.value(i.key()) != i.value())
            l << i.key();
    for (auto i = antes.cbegin(); i != antes.cend(); ++i)
        if (!depois.contains(i.key()))
            l << i.key();
    return l;
}

// --- The hostile values ----------------------------------------------------------------

struct Hostil {
    // This label is also the key that sempreRecusado and the walk compare by text, so renaming one
    // here means renaming it there.
    const char *nome;
    QString texto;
};
const QVector<Hostil> &hostis()
{
    // One list serves every kind of field, so a value may be hostile to one and ordinary to
    // another: "0" is a fair quantity but no date. What each must become is decided by the field's
    // own `le`, and sempreRecusado sets the floor beneath it.
    static const QVector<Hostil> h{
        {"blank", QString()},
        {"letters", QStringLiteral("abc")},
        {"minus", QStringLiteral("-")},
        {"zero", QStringLiteral("0")},
        {"negative", QStringLiteral("-5")},
        {"1e16", QStringLiteral("1e16")},
        {"1e308", QStringLiteral("1e308")},
        {"nan", QStringLiteral("nan")},
        {"inf", QStringLiteral("inf")},
        {"sub-cent", QStringLiteral("0,004")},
        {"thousands", QStringLiteral("1.000")},
        {"40,000 characters", QString(40000, QLatin1Char('9'))},
        {"emoji", QString::fromUtf8("\xF0\x9F\x98\x80")},
        {"Cyrillic", QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82")},
    };
    return h;
}

// Values no reader of a kind takes, whatever the rule: the walk holds the
// table's readings to them too.
bool sempreRecusado(Tipo tipo, const QString &hostil, bool semLimite)
{
    // Blank, zero, negative, sub-cent and thousands are missing on purpose: whether a figure takes
    // them depends on the field's range, so only its `le` can tell.
    static const QStringList numeros{"letters", "minus", "1e16", "1e308", "nan", "inf", "40,000 characters", "emoji",
                                     "Cyrillic"};
    switch (tipo) {
    case Tipo::Dinheiro:
    case Tipo::Quantidade:
    case Tipo::Percentual:
    case Tipo::Codigo:
    case Tipo::Contagem:
        return numeros.contains(hostil);
    case Tipo::Data:
    case Tipo::Chave:
        // No hostile text is a date or names an existing record, so a blank is the one value such
        // a field may take, as an optional field does.
        return hostil != QLatin1String("blank");
    case Tipo::Opcao:
        // "0" may be one of a field's codes; no other hostile text may be, a blank included.
        return hostil != QLatin1String("zero");
    case Tipo::Texto:
        // Ordinary text such as "abc", "nan" or "-5" is fair content for a text field, so only
        // characters the column cannot keep and excess length must be refused.
        return hostil == QLatin1String("emoji") || hostil == QLatin1String("Cyrillic")
               || (!semLimite && hostil == QLatin1String("40,000 characters"));
    }
    return false;
}

// What the engine says that no clerk should read.
bool textoDoBanco(const QString &m)
{
    // Matched as fragments in any case, so a message that wraps the engine's words in a sentence
    // of its own is still caught.
    static const QStringList textos{"transliterate", "right truncation", "arithmetic exception", "overflow",
                                    "Dynamic SQL", "SQLSTATE", "conversion error", "SQL error"};
    for (const QString &t : textos)
        if (m.contains(t, Qt::CaseInsensitive))
            return true;
    return false;
}

bool mesmoNumero(double a, double b)
{
    // Single-precision columns keep the nearest float.
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b)) || float(a) == float(b);
}

// Whether the database holds `esperado` for a field of that kind.
bool mesmoValor(Tipo tipo, const QVariant &gravado, const QVariant &esperado)
{
    // Null, an absent entry and a text of blanks all count as nothing stored, since a rule may
    // leave an empty field in any of these forms.
    const bool nadaGravado = !gravado.isValid() || gravado.isNull() || gravado.toString().trimmed().isEmpty();
    if (!esperado.isValid() || esperado.isNull())
        return nadaGravado;
    switch (tipo) {
    case Tipo::Dinheiro:
    case Tipo::Quantidade:
    case Tipo::Percentual:
        // The null test matters: a null converts to 0, and without it a column left null would
        // pass for a stored zero.
        return !gravado.isNull() && mesmoNumero(gravado.toDouble(), esperado.toDouble());
    case Tipo::Codigo:
    case Tipo::Contagem:
        return !gravado.isNull() && gravado.toLongLong() == esperado.toLongLong();
    case Tipo::Data:
        // Only the day is compared, so a column that also keeps a time of day still matches.
        return gravado.toDate() == esperado.toDate();
    case Tipo::Chave:
    case Tipo::Opcao:
    case Tipo::Texto:
        break;
    }
    // Fixed-width CHAR columns come back padded with blanks, so those at the end are dropped on
    // both sides. Blanks at the start still count as a difference.
    auto semBrancosAoFim = [](QString s) {
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    };
    return semBrancosAoFim(gravado.toString()) == semBrancosAoFim(esperado.toString());
}

// Cut at 40 characters so that the 40,000-character value does not flood the failure report.
QString mostra(const QVariant &v)
{
    const QString t = v.isValid() ? v.toString() : QStringLiteral("(nothing)");
    return t.size() > 40 ? t.left(40) + QStringLiteral("...") : t;
}

// --- The rules' sources --------------------------------------------------------------------

// The sources of every rules library of the areas, from their CMakeLists.
QStringList fontesDasRegras()
{
    QStringList fontes;
    const QString raiz = testsupport::sourceDir();
    // Captures what stands between the parentheses, up to the first closing one, line breaks
    // included, so a list of sources spread over many lines is read whole.
    static const QRegularExpression regras(QStringLiteral("marvetta_regras\\(([^)]*)\\)"));
    // The areas are fixed here: a rules library in another top-level folder is not scanned until
    // that folder is added.
    for (const char *area : {"core", "sale", "products", "customers", "finance", "service"}) {
        QDirIterator it(raiz + QLatin1Char('/') + QLatin1String(area), {QStringLiteral("CMakeLists.txt")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString cmake = it.next();
            QFile f(cmake);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString texto = QString::fromUtf8(f.readAll());
            // Relative to the source root, because the rows' `funcoes` are written that way and
            // the two are compared as plain text.
            const QString pasta = QDir(raiz).relativeFilePath(QFileInfo(cmake).path());
            for (auto m = regras.globalMatch(texto); m.hasNext();) {
                const QStringList partes = m.next().captured(1).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                       Qt::SkipEmptyParts);
                // The first word is the library's own name and is skipped, and only .cpp entries
                // count. In the folder "sale", "marvetta_regras(x A.cpp A.h)" gives "sale/A.cpp".
                for (const QString &p : partes.mid(1))
                    if (p.endsWith(QLatin1String(".cpp")))
                        fontes << pasta + QLatin1Char('/') + p;
            }
        }
    }
    fontes.sort();
    return fontes;
}

// The functions of a source holding a writing statement (insert, update,
// delete, merge in a string literal), as "folder/File.cpp:Function": the
// function whose body holds it, lambdas inside counting as their function.
QStringList funcoesQueEscrevem(const QString &fonte)
{
    // Tried on each string literal by itself, so the words that mark a write must stand together
    // in one literal. The optional word before "set" allows for an alias, as in "update T x set".
    static const QRegularExpression escrita(
        QStringLiteral("\\b(insert\\s+into|update\\s+or\\s+insert|update\\s+\\S+\\s+(\\w+\\s+)?set|delete\\s+from|"
                       "merge\\s+into)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Takes the identifier that ends the text, qualifiers included: "bool Contexto::sql" gives
    // "Contexto::sql".
    static const QRegularExpression nomeFinal(QStringLiteral("([~A-Za-z_][A-Za-z0-9_:~]*)\\s*$"));
    // Tells a function's header by its end: a closing parenthesis, perhaps followed by const,
    // noexcept, override, final or a trailing return type.
    static const QRegularExpression fimDeFuncao(
        QStringLiteral("\\)\\s*(const)?\\s*(noexcept)?\\s*(override)?\\s*(final)?\\s*(->\\s*[\\w:<>*& ]+)?$"));
    // A constructor with an initialiser list ends differently, as in "A::A(int n) : m_n(n)", and
    // needs a pattern of its own.
    static const QRegularExpression inicializacao(QStringLiteral("\\)\\s*:\\s*[\\w:]+\\s*[({].*[)}]$"),
                                                  QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression espacos(QStringLiteral("\\s+"));
    QFile f(testsupport::sourceDir() + QLatin1Char('/') + fonte);
    // The answer looks like a function name that no row lists, so an unreadable source fails the
    // table's check instead of passing as one without writes.
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("(cannot read ") + fonte + QLatin1Char(')')};
    const QString s = QString::fromUtf8(f.readAll());
    // What each open brace began: a function (its name), or anything else ("").
    QStringList pilha;
    // The code read since the last brace or semicolon; when a brace opens, this is what tells
    // whether a function begins.
    QString cabecalho;
    QStringList achadas;
    // Searches from the innermost brace outwards past the unnamed ones, so a statement inside an
    // if, a loop or a lambda is charged to the function around it.
    auto funcaoAtual = [&]() -> QString {
        for (auto i = pilha.crbegin(); i != pilha.crend(); ++i)
            if (!i->isEmpty())
                return *i;
        return {};
    };
    const int n = int(s.size());
    for (int i = 0; i < n;) {
        const QChar c = s[i];
        // Comments are skipped before quotes and braces are looked at, so an apostrophe or a brace
        // in one cannot upset the count. A "//" inside a string never gets here, because the
        // string is consumed whole further down.
        if (s.mid(i, 2) == QLatin1String("//")) {
            const int fim = int(s.indexOf(QLatin1Char('\n'), i));
            i = fim < 0 ? n : fim;
            continue;
        }
        if (s.mid(i, 2) == QLatin1String("/*")) {
            const int fim = int(s.indexOf(QLatin1String("*/"), i));
            i = fim < 0 ? n : fim + 2;
            continue;
        }
        if (c == QLatin1Char('"') || (c == QLatin1Char('R') && s.mid(i, 2) == QLatin1String("R\""))) {
            QString literal;
            if (c == QLatin1Char('R')) {
                // A raw string ends only at its own delimiter, so quotes inside it are plain text.
                // For R"x(ab)x" the delimiter is "x", the literal is "ab", and the step of
                // delimiter length plus 2 passes the closing parenthesis and the quote.
                const int abre = int(s.indexOf(QLatin1Char('('), i));
                const QString delim = s.mid(i + 2, abre - i - 2);
                const int fecha = int(s.indexOf(QLatin1Char(')') + delim + QLatin1Char('"'), abre));
                literal = s.mid(abre + 1, fecha - abre - 1);
                i = fecha + int(delim.size()) + 2;
            } else {
                int j = i + 1;
                while (j < n && s[j] != QLatin1Char('"')) {
                    // The character after a backslash is taken without being tested, so an escaped
                    // quote does not end the literal.
                    if (s[j] == QLatin1Char('\\'))
                        ++j;
                    literal += s[j];
                    ++j;
                }
                i = j + 1;
            }
            if (escrita.match(literal).hasMatch()) {
                const QString funcao = funcaoAtual();
                achadas << fonte + QLatin1Char(':') + (funcao.isEmpty() ? QStringLiteral("(outside a function)") : funcao);
            }
            // An empty string stands in for the literal, so that parentheses or words inside it
            // are not taken for part of a function's header.
            cabecalho += QStringLiteral(" \"\" ");
            continue;
        }
        if (c == QLatin1Char('\'')) {
            // Character literals are passed over because '{' or '"' in one would be counted as
            // code. A backslash moves two places: in '\'' the escaped quote is jumped and the next
            // one closes.
            int j = i + 1;
            while (j < n && s[j] != QLatin1Char('\''))
                j += s[j] == QLatin1Char('\\') ? 2 : 1;
            i = j + 1;
            cabecalho += QStringLiteral(" 'c' ");
            continue;
        }
        if (c == QLatin1Char('{')) {
            QString h = cabecalho.trimmed();
            h.replace(espacos, QStringLiteral(" "));
            // A braced value inside a signature (a default argument "= {}")
            // belongs to the signature, not a body.
            if (funcaoAtual().isEmpty()
                && (h.endsWith(QLatin1Char('=')) || h.endsWith(QLatin1Char(',')) || h.endsWith(QLatin1Char('(')))) {
                // Runs to the brace that matches, counting nested ones, and leaves a mark in the
                // header. With "int f(X x = {})" the scan goes on after "{}", so the closing
                // parenthesis still ends the header and `f` is recognised at its real body.
                int nivel = 0, j = i;
                do {
                    nivel += s[j] == QLatin1Char('{') ? 1 : s[j] == QLatin1Char('}') ? -1 : 0;
                    ++j;
                } while (j < n && nivel > 0);
                cabecalho += QStringLiteral(" {} ");
                i = j;
                continue;
            }
            QString nome;
            // Once inside a function no further brace gets a name. An "if (...)" ends in a
            // parenthesis just as a function's header does and would otherwise be taken for one.
            const bool dentroDeFuncao = !funcaoAtual().isEmpty();
            // The parenthesis test keeps a function that returns "struct X" from passing for a
            // declaration of the type.
            const bool declaracao = h.contains(QRegularExpression(QStringLiteral("\\b(namespace|class|struct|enum|union)\\b")))
                                    && !h.contains(QLatin1Char('('));
            if (!dentroDeFuncao && !declaracao
                && (fimDeFuncao.match(h).hasMatch() || inicializacao.match(h).hasMatch())) {
                // The name before the first parenthesis at its own level.
                const int abre = int(h.indexOf(QLatin1Char('(')));
                // For "Leitura naFaixa(bool lido, bool vazio)" the text before the parenthesis is
                // "Leitura naFaixa", and the name is "naFaixa". A header whose name cannot be read
                // is still pushed as "?", so its writes are reported.
                const auto m = nomeFinal.match(h.left(abre));
                nome = m.hasMatch() ? m.captured(1) : QStringLiteral("?");
            }
            // Pushed even when empty: each closing brace removes one entry, so the stack has to
            // hold one for every brace still open.
            pilha << nome;
            cabecalho.clear();
            ++i;
            continue;
        }
        if (c == QLatin1Char('}')) {
            if (!pilha.isEmpty())
                pilha.removeLast();
            cabecalho.clear();
            ++i;
            continue;
        }
        // Ends a declaration or a statement, so the next header does not start with leftovers of
        // this one.
        if (c == QLatin1Char(';')) {
            cabecalho.clear();
            ++i;
            continue;
        }
        cabecalho += c;
        ++i;
    }
    // A function with several writing statements is reported once, as the rows list it.
    achadas.removeDuplicates();
    return achadas;
}

// A copy of the demo shop's databases, connected.
bool abre(Contexto &ctx, QString *erro)
{
    // Held by `ctx` because the databases live under it. Contexto declares it before the
    // connections, and members are destroyed in reverse order, so both connections go before the
    // folder does.
    ctx.raiz = std::make_unique<testsupport::TempRoot>();
    *erro = testsupport::createShopDatabases(*ctx.raiz);
    if (!erro->isEmpty())
        return false;
    ctx.c = std::make_unique<db::Connection>();
    ctx.c->setDatabase(ctx.raiz->file(QStringLiteral("c/kestrum/tamsa/dovrakestrum22.fdb")));
    ctx.local = std::make_unique<db::Connection>();
    ctx.local->setDatabase(ctx.raiz->file(QStringLiteral("c/kestrum/tamsa/dovralocal22.fdb")));
    // When the shop's database does not connect, the terminal's is not tried; the texts of both
    // are joined so that whichever failed is shown.
    if (!ctx.c->Connect() || !ctx.local->Connect()) {
        *erro = ctx.c->LastError() + ctx.local->LastError();
        return false;
    }
    return true;
}


// The rows with fields, one test row each.
void linhas(const QVector<Regra> &regras)
{
    // Only the position in the vector is passed on, so the walk must read the same vector,
    // unchanged, that was given here.
    QTest::addColumn<int>("indice");
    for (int i = 0; i < regras.size(); ++i)
        if (!regras[i].campos.isEmpty())
            QTest::newRow(qPrintable(regras[i].nome)) << i;
    // An area whose rules take no typed value still runs.
    if (std::none_of(regras.cbegin(), regras.cend(), [](const Regra &r) { return !r.campos.isEmpty(); }))
        QTest::newRow("(no rule with fields)") << -1;
}

// The walk of one rule: its good values taken and stored as read, then
// each field fed each hostile value, the others good.
void percorre(const Regra &regra)
{
    // Each rule gets databases of its own, so what one writes cannot change the outcome for
    // another, and a single rule can be run alone.
    Contexto ctx;
    QString erro;
    QVERIFY2(abre(ctx, &erro), qPrintable(erro));
    // Comes before the sums are taken, so the rows it writes belong to the starting state.
    if (regra.prepara)
        QVERIFY(regra.prepara(ctx));
    SomaDasLinhas somaPrincipal, somaLocal;
    QVERIFY2(somaPrincipal.prepara(*ctx.c, &erro), qPrintable(erro));
    QVERIFY2(somaLocal.prepara(*ctx.local, &erro), qPrintable(erro));
    auto somas = [&] {
        QMap<QString, QString> m = somaPrincipal.le(*ctx.c);
        const QMap<QString, QString> local = somaLocal.le(*ctx.local);
        // The prefix keeps a table that exists in both databases under two keys; without it the
        // terminal's sum would replace the shop's.
        for (auto i = local.cbegin(); i != local.cend(); ++i)
            m.insert(QStringLiteral("local.") + i.key(), i.value());
        return m;
    };

    // The good values are taken and stored as read: the call works.
    {
        const Valores bons = Bons(ctx, regra);
        QHash<QString, Leitura> esperadas;
        // Read before the call because some readings look the value up in the database, and the
        // rule may delete or change the very record the value names.
        for (const Campo &c : regra.campos)
            esperadas.insert(c.nome, c.le(ctx, bons.value(c.nome)));
        if (regra.preparaChamada)
            QVERIFY(regra.preparaChamada(ctx));
        const Resposta r = regra.chama(ctx, bons);
        // A rule that refuses its good values ends the walk here: later refusals could come from
        // the same cause and would prove nothing about the hostile value.
        QVERIFY2(r.gravou, qPrintable(QStringLiteral("good values refused: ") + r.mensagem));
        for (const Campo &c : regra.campos) {
            const Leitura &l = esperadas[c.nome];
            QVERIFY2(l.aceita, qPrintable(c.nome + ": the good value is no good"));
            // Such a field leaves nothing in the database to compare, so it is enough that the
            // call took it.
            if (!c.soConfere)
                QVERIFY2(mesmoValor(c.tipo, r.gravado.value(c.nome), l.valor),
                         qPrintable(c.nome + ": stored " + mostra(r.gravado.value(c.nome)) + ", read " + mostra(l.valor)));
        }
    }

    // From here on failures are gathered and not asserted one by one, so a single run shows every
    // field and value that went wrong.
    QStringList falhas;
    // The rows before each call: those after the last refusal, read again
    // only after a call that wrote.
    QMap<QString, QString> antes = somas();
    // Each field meets the 14 hostile values one at a time, so a rule with three fields is called
    // 42 times, less those whose reading is itself at fault.
    for (const Campo &campo : regra.campos)
        for (const Hostil &h : hostis()) {
            const QString caso = campo.nome + QStringLiteral(" <- ") + QLatin1String(h.nome) + QStringLiteral(": ");
            // Made anew for each case, so "%n" gives a fresh number and a refusal cannot come from
            // a key that an earlier accepted call already used.
            Valores v = Bons(ctx, regra);
            v[campo.nome] = h.texto;
            const Leitura esperada = campo.le(ctx, h.texto);
            // This tests the table and not the rule: if the field's `le` takes what its kind must
            // refuse, no answer of the rule could be judged by it, so the call is left out.
            if (esperada.aceita && sempreRecusado(campo.tipo, QLatin1String(h.nome), campo.semLimite)) {
                falhas << caso + QStringLiteral("the field's reading takes it");
                continue;
            }
            if (regra.preparaChamada) {
                QVERIFY(regra.preparaChamada(ctx));
                // The preparation writes rows of its own; without a new sum a refusal would be
                // blamed for them.
                antes = somas();
            }
            const Resposta r = regra.chama(ctx, v);
            if (!r.gravou) {
                // The message must name the field under test, which also shows that the refusal
                // came from this value and not from another part of the call.
                if (!r.mensagem.contains(campo.nome, Qt::CaseInsensitive))
                    falhas << caso + QStringLiteral("refused without naming the field: ") + quantia::NaMensagem(r.mensagem);
                else if (textoDoBanco(r.mensagem) || r.mensagem.size() > 300)
                    falhas << caso + QStringLiteral("refused with the engine's text or the value whole: ")
                                  + r.mensagem.left(120);
                // A refusal has to leave both databases as they were; a rule that writes first and
                // refuses afterwards shows up here by table.
                const QMap<QString, QString> depois = somas();
                const QStringList tabelas = mudadas(antes, depois);
                if (!tabelas.isEmpty())
                    falhas << caso + QStringLiteral("refused, yet written to ") + tabelas.join(QStringLiteral(", "));
                // Moved on even when something was written, so one stray write is reported for the
                // value that caused it and not for every value after it.
                antes = depois;
                // Money with a fraction of a cent is the reader's to refuse.
                const bool subCentavo = campo.tipo == Tipo::Dinheiro && QLatin1String(h.nome) == QLatin1String("sub-cent");
                // Refusing a value the reading takes is a failure as well. Money with a fraction
                // of a cent is the exception, as a rule may either refuse it or round it.
                if (esperada.aceita && !subCentavo)
                    falhas << caso + QStringLiteral("refused, though its reading takes it as ") + mostra(esperada.valor)
                                  + QStringLiteral(": ") + quantia::NaMensagem(r.mensagem);
                continue;
            }
            // Done before the exits below, so that every path after an accepted call leaves a true
            // starting point for the next one.
            antes = somas();
            if (!esperada.aceita) {
                falhas << caso + QStringLiteral("taken, stored as ") + mostra(r.gravado.value(campo.nome));
                continue;
            }
            if (campo.soConfere)
                continue;
            QVariant valor = esperada.valor;
            // An accepted 0,004 may be kept as it is or rounded to the cent. Only when the stored
            // value differs from the exact one is the rounded one expected: 0.004 times 100 is
            // 0.4, which rounds to 0, so 0.00 is right.
            if (campo.tipo == Tipo::Dinheiro && QLatin1String(h.nome) == QLatin1String("sub-cent")
                && !mesmoValor(campo.tipo, r.gravado.value(campo.nome), valor))
                valor = std::round(valor.toDouble() * 100) / 100;
            if (!mesmoValor(campo.tipo, r.gravado.value(campo.nome), valor))
                falhas << caso + QStringLiteral("stored as ") + mostra(r.gravado.value(campo.nome))
                              + QStringLiteral(", read as ") + mostra(esperada.valor);
        }
    QVERIFY2(falhas.isEmpty(), qPrintable(QLatin1Char('\n') + falhas.join(QLatin1Char('\n'))));
}

} // namespace

// The table itself: well formed, and holding every writing function.
class TestRegras : public QObject {
    Q_OBJECT

    QVector<Regra> m_tabela;

private slots:
    // Filled once before the other slots run, since both checks read it.
    void initTestCase() { m_tabela = Tabela(); }

    // Each row once, each field named once, each rule with a call or the
    // reason it has no field.
    void tabelaBemFormada()
    {
        QSet<QString> nomes;
        for (const Regra &r : std::as_const(m_tabela)) {
            QVERIFY2(!nomes.contains(r.nome), qPrintable(r.nome));
            nomes.insert(r.nome);
            QVERIFY2(!r.funcoes.isEmpty(), qPrintable(r.nome));
            // `chama` must be set exactly when the row has fields: a call without fields would
            // never be walked, and fields without a call would have nothing to run them.
            QVERIFY2(r.campos.isEmpty() == !r.chama, qPrintable(r.nome));
            QVERIFY2(!r.campos.isEmpty() || !r.semCampos.isEmpty(), qPrintable(r.nome));
            QSet<QString> campos;
            for (const Campo &c : r.campos) {
                // A name used twice would break the walk, because the values given and the values
                // stored are both kept by field name.
                QVERIFY2(!campos.contains(c.nome), qPrintable(r.nome + ": " + c.nome));
                campos.insert(c.nome);
            }
        }
    }

    // A writing statement in a rules source belongs to a function some row
    // lists; a row lists only functions that write.
    void todaEscritaNaTabela()
    {
        std::set<QString> listadas;
        for (const Regra &r : std::as_const(m_tabela))
            for (const QString &f : r.funcoes)
                listadas.insert(f);
        const QStringList fontes = fontesDasRegras();
        // A floor against a scan that finds next to nothing, for instance after a change to the
        // CMake macro's name: with no sources, no writing function would be missing and the check
        // would pass empty.
        QVERIFY(fontes.size() > 40);
        std::set<QString> achadas;
        for (const QString &fonte : fontes)
            for (const QString &f : funcoesQueEscrevem(fonte))
                achadas.insert(f);
        QStringList faltam, sobram;
        for (const QString &f : achadas)
            if (!listadas.count(f))
                faltam << f;
        // The text before the first colon is the file: "sale/A.cpp:Classe::Metodo" gives
        // "sale/A.cpp". A listed function is held to this only when its file was scanned, so a row
        // may also name one from a source outside the rules libraries.
        for (const QString &f : listadas)
            if (!achadas.count(f) && fontes.contains(f.section(QLatin1Char(':'), 0, 0)))
                sobram << f;
        // Both lists are complete by now, so one run names every function to add, and the next
        // check every one to drop.
        QVERIFY2(faltam.isEmpty(), qPrintable("writing functions no row lists:\n" + faltam.join('\n')));
        QVERIFY2(sobram.isEmpty(), qPrintable("listed, but holding no writing statement:\n" + sobram.join('\n')));
    }

};

// The walk, one class per area: each a CTest entry of its own, run side by side.
#define MARVETTA_PERCURSO(Area)                                                                                \
    void initTestCase()                                                                                                \
    {                                                                                                                  \
        testsupport::prepareFirebirdEnvironment();                                                                     \
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 30, 15)));                                  \
        m_regras = Area();                                                                                             \
    }                                                                                                                  \
    void percorre_data() { linhas(m_regras); }                                                                         \
    void percorre()                                                                                                    \
    {                                                                                                                  \
        QFETCH(int, indice);                                                                                           \
        if (indice < 0)                                                                                                \
            QSKIP("no rule with fields");                                                                              \
        ::percorre(m_regras[indice]);                                                                                  \
    }

// Qt Test calls percorre_data first and then percorre once per row it made. The slot hands over to
// the free function of the same name, and the leading "::" is what keeps it from calling itself.
// The fixed clock makes any date a rule takes from it the same on every run.
class TestRegrasProdutos : public QObject {
    Q_OBJECT
    QVector<Regra> m_regras;
private slots:
    MARVETTA_PERCURSO(RegrasProdutos)
};
class TestRegrasCore : public QObject {
    Q_OBJECT
    QVector<Regra> m_regras;
private slots:
    MARVETTA_PERCURSO(RegrasCore)
};
class TestRegrasVenda : public QObject {
    Q_OBJECT
    QVector<Regra> m_regras;
private slots:
    MARVETTA_PERCURSO(RegrasVenda)
};
class TestRegrasClientes : public QObject {
    Q_OBJECT
    QVector<Regra> m_regras;
private slots:
    MARVETTA_PERCURSO(RegrasClientes)
};
class TestRegrasFinanceiro : public QObject {
    Q_OBJECT
    QVector<Regra> m_regras;
private slots:
    MARVETTA_PERCURSO(RegrasFinanceiro)
};
class TestRegrasServico : public QObject {
    Q_OBJECT
    QVector<Regra> m_regras;
private slots:
    MARVETTA_PERCURSO(RegrasServico)
};

// An area's rows reach the tests by two ways: Tabela feeds the checks in TestRegras, and the
// area's own class feeds the walk. A new area therefore needs a line in Tabela, a class above and
// its registration here. The .moc include at the end is required because the Q_OBJECT classes are
// declared in this source and not in a header.
MARVETTA_REGISTER_TEST(TestRegras)
MARVETTA_REGISTER_TEST(TestRegrasProdutos)
MARVETTA_REGISTER_TEST(TestRegrasCore)
MARVETTA_REGISTER_TEST(TestRegrasVenda)
MARVETTA_REGISTER_TEST(TestRegrasClientes)
MARVETTA_REGISTER_TEST(TestRegrasFinanceiro)
MARVETTA_REGISTER_TEST(TestRegrasServico)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_regras.moc"
