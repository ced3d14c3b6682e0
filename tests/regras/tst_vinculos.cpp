/*
 * Reads C++ source text and reports the places where an SQL statement is built with a value inside
 * its text instead of a bound "?". The text is first cut into tokens, then walked one statement at
 * a time. In a statement that holds an SQL literal, the operands around each "+", "+=" and .arg()
 * are cut out as token ranges and judged by small predicates. Findings come back as strings, so an
 * empty list means the source passes. The tests first try the detector on single lines with a
 * known answer, then run it over the source lists the build hands in.
 */
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// Rules bind their values: no rules library's source writes a value into a
// statement's text, and no screen library's either. The sources are read as C++ (comments left out, string
// literals as tokens), and within one C++ statement that holds SQL (a
// literal with SELECT, INSERT, UPDATE, DELETE, WHERE, VALUES, FROM, JOIN,
// ORDER BY, GROUP BY, AND, OR, SET, BETWEEN, LIKE, CONTAINING or STARTING)
// a piece is refused when
//  - it makes a literal of a value (QuotedStr, DataSQL): anywhere;
//  - it formats a value into the text (QString::number, formatFloat,
//    formatDate, dateToStr, timeToStr, NumeroSQL, FormataValor, a field's
//    AsString/AsInteger/AsFloat, toString, a control's text) joined with
//    "+" or put in by .arg();
//  - it is joined with "+" or put by .arg() where the text expects a value:
//    after "=", "<", ">", "<>", LIKE, CONTAINING, STARTING, BETWEEN, "IN (",
//    "VALUES (" or an opening quote, unless it is a literal itself or a
//    piece of SQL by its name (see fragmento: a list of '?' marks, a
//    condition, a text named as SQL).
// Constant pieces (a column list, a condition made of marks, the order of a
// list, NomeEmOrdem, CodigoUnicoSql) pass: they keep the text the same from
// one value to the next.

namespace {

// A Literal holds the text between its quotes, with escapes left as written. Nome covers keywords
// as well as identifiers, so "return" is a Nome. Outro takes numbers, operators, brackets and
// character literals. The separator scans below look at Outro tokens alone, so a comma or bracket
// inside a string cannot split an operand.
struct Token {
    enum Tipo { Literal, Nome, Outro } tipo;
    QString texto;
    int linha;
};

// A single pass with one index, where each branch consumes a whole lexeme and continues. The order
// of the branches matters: comments go before operators, and both string forms go before names, or
// the prefix of u"..." would be taken as an identifier.
QVector<Token> tokens(const QString &fonte)
{
    QVector<Token> t;
    int linha = 1;
    const int n = int(fonte.size());
    // True while nothing but spaces has been seen on the current line, so a "#" in the middle of a
    // line does not start a preprocessor line.
    bool inicioDeLinha = true;
    for (int i = 0; i < n;) {
        const QChar c = fonte.at(i);
        if (c == u'\n') {
            ++linha;
            ++i;
            inicioDeLinha = true;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // A preprocessor line, with its continuations.
        if (inicioDeLinha && c == u'#') {
            // Stops on the newline without consuming it, so that the main loop counts the line. A
            // continued line is counted here, because its newline is stepped over.
            while (i < n && fonte.at(i) != u'\n') {
                if (fonte.at(i) == u'\\' && i + 1 < n && fonte.at(i + 1) == u'\n') {
                    ++linha;
                    ++i;
                }
                ++i;
            }
            continue;
        }
        inicioDeLinha = false;
        if (fonte.mid(i, 2) == QLatin1String("//")) {
            while (i < n && fonte.at(i) != u'\n')
                ++i;
            continue;
        }
        if (fonte.mid(i, 2) == QLatin1String("/*")) {
            const int fim = int(fonte.indexOf(QLatin1String("*/"), i + 2));
            // An unclosed comment runs to the end of the source. The newlines inside it still have
            // to be added, or the findings after it would carry too small a line number.
            const int ate = fim < 0 ? n : fim + 2;
            linha += int(fonte.mid(i, ate - i).count(u'\n'));
            i = ate;
            continue;
        }
        // Raw string R"d( ... )d", with or without a prefix.
        static const QRegularExpression cru(QStringLiteral("\\G(?:u8|u|U|L)?R\"([^(\\s]*)\\("));
        // \G ties the match to position i; without it the search would run on to a later raw
        // string and skip everything between.
        if (const QRegularExpressionMatch m = cru.match(fonte, i); m.hasMatch()) {
            const QString fecho = QLatin1Char(')') + m.captured(1) + QLatin1Char('"');
            const int inicio = int(m.capturedEnd());
            const int fim = int(fonte.indexOf(fecho, inicio));
            const int ate = fim < 0 ? n : fim;
            // The token is stored before the line count moves on, so a raw string of several lines
            // is reported at the line where it opens.
            t.append({Token::Literal, fonte.mid(inicio, ate - inicio), linha});
            linha += int(fonte.mid(i, ate - i).count(u'\n'));
            i = fim < 0 ? n : int(fim + fecho.size());
            continue;
        }
        static const QRegularExpression prefixo(QStringLiteral("\\G(?:u8|u|U|L)?([\"'])"));
        if (const QRegularExpressionMatch m = prefixo.match(fonte, i); m.hasMatch()) {
            const QChar aspa = m.captured(1).at(0);
            int j = int(m.capturedEnd());
            QString conteudo;
            while (j < n && fonte.at(j) != aspa && fonte.at(j) != u'\n') {
                // An escape is copied as a pair, so \" inside a literal does not end it.
                if (fonte.at(j) == u'\\' && j + 1 < n) {
                    conteudo += fonte.mid(j, 2);
                    j += 2;
                    continue;
                }
                conteudo += fonte.at(j++);
            }
            // The content of a character literal is dropped and 'c' put in its place. In join(',')
            // the comma therefore cannot pass for an argument separator, nor ')' for a closing
            // bracket.
            t.append({aspa == u'"' ? Token::Literal : Token::Outro, aspa == u'"' ? conteudo : QStringLiteral("'c'"),
                      linha});
            i = j + 1;
            continue;
        }
        if (c.isLetter() || c == u'_') {
            int j = i;
            while (j < n && (fonte.at(j).isLetterOrNumber() || fonte.at(j) == u'_'))
                ++j;
            t.append({Token::Nome, fonte.mid(i, j - i), linha});
            i = j;
            continue;
        }
        // The apostrophe belongs to the number because of digit separators: 1'000 is one token,
        // where otherwise the ' would open a character literal. The dot keeps 0.00 whole.
        if (c.isDigit()) {
            int j = i;
            while (j < n && (fonte.at(j).isLetterOrNumber() || fonte.at(j) == u'.' || fonte.at(j) == u'\''))
                ++j;
            t.append({Token::Outro, fonte.mid(i, j - i), linha});
            i = j;
            continue;
        }
        // Pairs are tried before single characters because ":", "=" and "+" alone are separators
        // for the operand scans. Were "::" split, regional::formatFloat would be cut in two at the
        // colon.
        for (const char *op : {"::", "+=", "->", "==", "!=", "<=", ">=", "&&", "||", "<<"})
            if (fonte.mid(i, 2) == QLatin1String(op)) {
                t.append({Token::Outro, QString::fromLatin1(op), linha});
                i += 2;
                // Leaves both the operator loop and the single character case below, which would
                // otherwise append a token a second time.
                goto proximo;
            }
        t.append({Token::Outro, QString(c), linha});
        ++i;
    proximo:;
    }
    return t;
}

bool ehSql(const QString &literal)
{
    // The words must stand whole, and the Unicode option makes accented letters count as part of a
    // word. Without it "orçamento" would match "or", since the ç would look like a word boundary,
    // and a plain message would be taken for SQL.
    static const QRegularExpression sql(
        QStringLiteral("\\b(select|insert|update|delete|where|values|from|join|order\\s+by|group\\s+by|and|or|set|"
                       "between|like|containing|starting)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return sql.match(literal).hasMatch();
}

// The text before it asks for a value.
bool posicaoDeValor(const QString &antes)
{
    // Anchored at the end of the text, trailing spaces aside. "where a = " and "h in (" ask for a
    // value; "order by " and "where " do not. "<>" needs no entry of its own, as it ends in ">".
    static const QRegularExpression valor(
        QStringLiteral("(=|<|>|\\blike|\\bcontaining|\\bstarting(\\s+with)?|\\bbetween|\\bin\\s*\\(|\\bvalues\\s*\\(|')\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return valor.match(antes).hasMatch();
}

const QSet<QString> &formatadores()
{
    // Compared with exact case, hence both formatFloat and FormatFloat. A new formatting function
    // has to be added here for formata to see it.
    static const QSet<QString> f{
        QStringLiteral("number"),    QStringLiteral("formatFloat"), QStringLiteral("FormatFloat"),
        QStringLiteral("formatDate"), QStringLiteral("dateToStr"),  QStringLiteral("timeToStr"),
        QStringLiteral("NumeroSQL"), QStringLiteral("FormataValor"), QStringLiteral("AsString"),
        QStringLiteral("AsInteger"), QStringLiteral("AsFloat"),     QStringLiteral("toString"),
        QStringLiteral("text"),      QStringLiteral("currentText"),
    };
    return f;
}

// Names that only wrap a literal.
bool embrulho(const QString &nome)
{
    return nome == QLatin1String("QStringLiteral") || nome == QLatin1String("QLatin1String")
           || nome == QLatin1String("QLatin1Char") || nome == QLatin1String("QString") || nome == QLatin1String("QChar")
           || nome == QLatin1String("QLatin1StringView") || nome == QLatin1String("QStringView");
}

// Indexes into the token vector. When inicio equals fim the operand is empty, as on the left of a
// "+" that opens a statement.
struct Operando {
    int inicio, fim; // [inicio, fim)
};

// An operand of a "+" or an argument: the tokens up to the next
// top-level separator.
Operando operandoADireita(const QVector<Token> &t, int i, int fim)
{
    // Counts the brackets opened since i. A closing one at depth zero belongs to the enclosing
    // call and ends the operand. In "marcas(n) + x" the scan passes over "(n)" and stops at the
    // "+", giving the four tokens of marcas(n).
    int profundidade = 0;
    int j = i;
    for (; j < fim; ++j) {
        const QString &s = t.at(j).texto;
        if (t.at(j).tipo != Token::Outro)
            continue;
        if (s == u"(" || s == u"[" || s == u"{")
            ++profundidade;
        else if (s == u")" || s == u"]" || s == u"}") {
            if (profundidade == 0)
                break;
            --profundidade;
        } else if (profundidade == 0 && (s == u"+" || s == u"," || s == u"?" || s == u":" || s == u";" || s == u"+="))
            break;
    }
    return {i, j};
}

Operando operandoAEsquerda(const QVector<Token> &t, int i, int inicio)
{
    // Mirrors the scan to the right, so here the closing brackets go deeper. "=" and "<<" also
    // stop it, which keeps the target of an assignment or a stream out of the operand.
    int profundidade = 0;
    int j = i;
    for (; j >= inicio; --j) {
        const QString &s = t.at(j).texto;
        if (t.at(j).tipo != Token::Outro)
            continue;
        if (s == u")" || s == u"]" || s == u"}")
            ++profundidade;
        else if (s == u"(" || s == u"[" || s == u"{") {
            if (profundidade == 0)
                break;
            --profundidade;
        } else if (profundidade == 0 && (s == u"+" || s == u"," || s == u"?" || s == u":" || s == u"=" || s == u"+="
                                         || s == u"return" || s == u"<<"))
            break;
    }
    // j rests on the separator, or one before inicio when none was found, so the operand starts at
    // j + 1.
    return {j + 1, i + 1};
}

// True when the operand has at least one string or character literal and no name except the
// wrappers. QStringLiteral("0") is constant. NomeEmOrdem(QStringLiteral("NOME")) is not, because
// of the function's name; an empty operand or a bare number is not either, for lack of a literal.
bool constante(const QVector<Token> &t, const Operando &o)
{
    bool literal = false;
    for (int k = o.inicio; k < o.fim; ++k) {
        if (t.at(k).tipo == Token::Literal || t.at(k).texto == u"'c'")
            literal = true;
        else if (t.at(k).tipo == Token::Nome && !embrulho(t.at(k).texto))
            return false;
    }
    return literal;
}

// A piece of SQL by its name: a list of '?' marks ("marcas"), a condition
// ("condicao"), a text named as SQL ("sql", "CentavosSql"), the name
// order (NomeEmOrdem) or a price worked out by the statement (VezesFator).
bool fragmento(const QVector<Token> &t, const Operando &o)
{
    // Looks for the words anywhere in a name and in any case, so novoSql and CodigoUnicoSql both
    // count. NumeroSQL would match too, but the callers test formata separately, so it is still
    // refused.
    static const QRegularExpression nome(QStringLiteral("marcas|condicao|sql|^NomeEmOrdem$|VezesFator$"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    for (int k = o.inicio; k < o.fim; ++k)
        if (t.at(k).tipo == Token::Nome && nome.match(t.at(k).texto).hasMatch())
            return true;
    return false;
}

// The name must be followed by "(" within the operand, so a variable that happens to be called
// text or number is not taken for a call.
bool formata(const QVector<Token> &t, const Operando &o)
{
    for (int k = o.inicio; k < o.fim; ++k)
        if (t.at(k).tipo == Token::Nome && formatadores().contains(t.at(k).texto) && k + 1 < o.fim
            && t.at(k + 1).texto == u"(")
            return true;
    return false;
}

// The last literal of an operand (what a "+" after it continues).
const Token *ultimoLiteral(const QVector<Token> &t, const Operando &o)
{
    // The pointer goes into the caller's token vector and is good as long as that vector is
    // unchanged. Null means the operand holds no literal.
    for (int k = o.fim - 1; k >= o.inicio; --k)
        if (t.at(k).tipo == Token::Literal)
            return &t.at(k);
    return nullptr;
}

// Rebuilds the operand for the report, one space between tokens, so a call reads as "QString ::
// number ( n )".
QString texto(const QVector<Token> &t, const Operando &o)
{
    QStringList l;
    for (int k = o.inicio; k < o.fim; ++k)
        l << (t.at(k).tipo == Token::Literal ? QLatin1Char('"') + t.at(k).texto + QLatin1Char('"') : t.at(k).texto);
    return l.join(QLatin1Char(' '));
}

} // namespace

// Each finding: "line: what".
QStringList ComposicoesComValores(const QString &fonte)
{
    QStringList achados;
    const QVector<Token> t = tokens(fonte);
    // The operand's text goes in by the last .arg, so a %1 inside a reported template is left as
    // it is.
    const auto acha = [&](int linha, const QString &o) { achados << QStringLiteral("%1: %2").arg(linha).arg(o); };
    for (int k = 0; k + 1 < t.size(); ++k)
        if (t.at(k).tipo == Token::Nome && t.at(k + 1).texto == u"("
            && (t.at(k).texto == u"QuotedStr" || t.at(k).texto == u"DataSQL" || t.at(k).texto == u"DataSQLCurta"))
            acha(t.at(k).linha, t.at(k).texto + QStringLiteral("()"));
    // One C++ statement at a time.
    int inicio = 0;
    // Runs one step past the last token to close a statement with no ";" at the end, which the
    // bounds test in the condition allows for. Braces cut as well: in q.Abre(sql, {codigo}) the
    // bound values fall outside the statement that holds the SQL.
    for (int fim = 0; fim <= t.size(); ++fim) {
        if (fim < t.size() && !(t.at(fim).tipo == Token::Outro
                                && (t.at(fim).texto == u";" || t.at(fim).texto == u"{" || t.at(fim).texto == u"}")))
            continue;
        // How many arguments each template has already taken, keyed by its token, so that a chain
        // of .arg() calls goes on counting where the previous call stopped. It starts afresh with
        // each statement.
        QHash<const Token *, int> argumentosUsados;
        bool sql = false;
        // One SQL literal is enough to put the whole statement under the checks. "Valor = "
        // followed by a variable ends like a condition but holds no SQL word, so it passes.
        for (int k = inicio; k < fim && !sql; ++k)
            sql = t.at(k).tipo == Token::Literal && ehSql(t.at(k).texto);
        if (sql) {
            for (int k = inicio; k < fim; ++k) {
                const QString &s = t.at(k).texto;
                if (t.at(k).tipo != Token::Outro)
                    continue;
                if (s == u"+" || s == u"+=") {
                    const Operando esq = operandoAEsquerda(t, k - 1, inicio);
                    const Operando dir = operandoADireita(t, k + 1, fim);
                    // Formatting is refused wherever the operand stands, on either side and
                    // without regard to the text before it. That is what catches
                    // QString::number(n) after "order by ".
                    for (const Operando &o : {esq, dir})
                        if (formata(t, o))
                            acha(t.at(k).linha, texto(t, o));
                    // In "... where nota = " + N the left literal ends in "=", and N is neither
                    // constant nor a fragment, so N is reported.
                    const Token *antes = ultimoLiteral(t, esq);
                    if (antes && posicaoDeValor(antes->texto) && !constante(t, dir) && !fragmento(t, dir))
                        acha(t.at(k).linha, texto(t, dir));
                    // Looks at the text after the operator. In '" + nome + "'" the second "+" has
                    // nome on its left and a literal opening with an apostrophe on its right, so
                    // nome stands between quotes and is reported.
                    const Token *depois = dir.fim > dir.inicio && constante(t, dir) ? &t.at(dir.inicio) : nullptr;
                    for (int d = dir.inicio; d < dir.fim && !depois; ++d)
                        if (t.at(d).tipo == Token::Literal)
                            depois = &t.at(d);
                    if (depois && depois->tipo == Token::Literal && depois->texto.startsWith(QLatin1Char('\''))
                        && !constante(t, esq))
                        acha(t.at(k).linha, texto(t, esq));
                } else if (s == u"." && k + 2 < fim && t.at(k + 1).texto == u"arg" && t.at(k + 2).texto == u"(") {
                    // The template: the last literal before the first .arg of
                    // a chain. Each argument takes the lowest %N left in it.
                    const Token *modelo = nullptr;
                    for (int m = k - 1; m >= inicio && !modelo; --m)
                        if (t.at(m).tipo == Token::Literal)
                            modelo = &t.at(m);
                    // The distinct place numbers of the template; emValor keeps those that stand
                    // where a value is expected. In "insert into x (%1) values (%2)" the numbers
                    // are 1 and 2, and only 2 is in value position.
                    QList<int> numeros;
                    QSet<int> emValor;
                    if (modelo) {
                        // (%1 followed by "." or a letter is part of a name.)
                        static const QRegularExpression marca(QStringLiteral("%(\\d+)(?![\\w.])"));
                        for (auto it = marca.globalMatch(modelo->texto); it.hasNext();) {
                            const QRegularExpressionMatch m = it.next();
                            const int numero = m.captured(1).toInt();
                            // A number used twice counts once, as a single argument fills every
                            // place that carries it.
                            if (!numeros.contains(numero))
                                numeros << numero;
                            if (posicaoDeValor(modelo->texto.left(m.capturedStart())))
                                emValor.insert(numero);
                        }
                        // QString::arg fills the lowest number first, not the leftmost place, so
                        // the list is put in that order before arguments are matched to it by
                        // index.
                        std::sort(numeros.begin(), numeros.end());
                    }
                    // A reference, so the count outlives this call. For "select %1 from x where a
                    // = %2" with .arg(colunas).arg(a), the first call takes index 0, number 1, and
                    // passes. The second starts at index 1, number 2, which follows "=", so a is
                    // refused.
                    int &usados = argumentosUsados[modelo];
                    for (int a = k + 3; a < fim; ++usados) {
                        const Operando o = operandoADireita(t, a, fim);
                        if (o.fim == o.inicio)
                            break;
                        // Arguments beyond the places found get -1, which is never in the set, so
                        // they are judged by their formatting alone.
                        const bool valor = emValor.contains(numeros.value(usados, -1));
                        if (formata(t, o) || (valor && !constante(t, o) && !fragmento(t, o)))
                            acha(t.at(k).linha, QStringLiteral(".arg(") + texto(t, o) + u')');
                        if (o.fim >= fim || t.at(o.fim).texto != u",") {
                            // The break skips the loop's own increment, so the last argument has
                            // to be counted here, or the next .arg() of the chain would be matched
                            // to the wrong place.
                            ++usados;
                            break;
                        }
                        a = o.fim + 1;
                    }
                }
            }
        }
        inicio = fim + 1;
    }
    // An operand between two "+" is judged from both sides and, when both signs share a line,
    // gives the same text twice.
    achados.removeDuplicates();
    return achados;
}

// The detector rows are the specification of the check. A change to its patterns or name lists
// should come with a row here, since the second test reads real sources and can only show that
// nothing in them was refused.
class TestVinculos : public QObject {
    Q_OBJECT
private slots:
    // What the check refuses and what it lets pass, one line of C++ each.
    void detector_data()
    {
        QTest::addColumn<QString>("fonte");
        QTest::addColumn<bool>("recusa");
        QTest::newRow("bound") << "q.Abre(QStringLiteral(\"select * from recarq where codigo = ? and baixa is null\"), {codigo});"
                               << false;
        QTest::newRow("QuotedStr") << "q.SQL().Add(QStringLiteral(\"select * from x where a = \") + QuotedStr(t));" << true;
        QTest::newRow("QuotedStr anywhere") << "const QString v = QuotedStr(t);" << true;
        QTest::newRow("DataSQL") << "QString s = DataSQL(d);" << true;
        QTest::newRow("a variable after =") << "sql = QStringLiteral(\"delete from fatura where nota = \") + N;" << true;
        QTest::newRow("+= after =") << "sql += QStringLiteral(\" and caixa = \") + C;" << true;
        QTest::newRow("between quotes") << "sql = \"select * from x where nome = '\" + nome + \"'\";" << true;
        // "order by " is not a value position, so this row depends on the formatter list alone, as
        // do the typed text and ".arg of a number" rows.
        QTest::newRow("a number formatted") << "sql = QStringLiteral(\"select first 1 * from x order by \") + QString::number(n);"
                                            << true;
        QTest::newRow("typed text") << "sql = QStringLiteral(\"select * from x where \") + ui->Edit1->text();" << true;
        QTest::newRow("in a list") << "c.Execute(QStringLiteral(\"delete from x where h in (\") + historicos.join(',') + \")\");"
                                   << true;
        QTest::newRow("values") << "executa(QStringLiteral(\"insert into x (a, b) values (\") + valores.join(',') + \")\");"
                                << true;
        QTest::newRow(".arg after =") << "QStringLiteral(\"select * from x where codigo = %1\").arg(codigo);" << true;
        QTest::newRow(".arg between quotes") << "QStringLiteral(\"select * from x where nome = '%1'\").arg(nome);" << true;
        QTest::newRow(".arg of a number") << "QStringLiteral(\"select * from x where %1\").arg(QString::number(n));"
                                          << true;
        // The \n is a real line break in the scanned text; statements are cut by tokens, not by
        // lines, so the two halves are still joined.
        QTest::newRow("on the next line") << "q.SQL().Add(QStringLiteral(\"select * from x where a = \")\n    + a);" << true;
        // Constant pieces.
        QTest::newRow("a condition of marks") << "c.sql = QStringLiteral(\"select r.* from recarq r where \") + c.sql + QStringLiteral(\" order by r.id\");"
                                              << false;
        QTest::newRow("marks in a list") << "q.Abre(QStringLiteral(\"select CD from formapaga where CD in (\") + marcas(n) + QLatin1Char(')'));"
                                         << false;
        QTest::newRow("marks by .arg") << "QStringLiteral(\"select 1 from x where c in (%1)\").arg(marcas.join(','));"
                                       << false;
        // "from " and "where " do not ask for a value, so plain variables may name the table and
        // the column.
        QTest::newRow("a column by .arg") << "QStringLiteral(\"select first 1 ID from %1 where %2 = ?\").arg(tabela, coluna);"
                                          << false;
        QTest::newRow("the order") << "QStringLiteral(\"select * from x order by \") + NomeEmOrdem(QStringLiteral(\"NOME\"));"
                                   << false;
        QTest::newRow("a constant after and") << "sql += QStringLiteral(\" and \") + CodigoUnicoSql(a, b);" << false;
        QTest::newRow("a piece named as SQL after =") << "sql = QStringLiteral(\"update x set v = \") + novoSql;" << false;
        // %2 is followed by a dot, so it is not collected as a place; the second argument gets no
        // number and passes, though "=" stands before it.
        QTest::newRow("a name in a template") << "QStringLiteral(\"not exists (select 1 from %1 u where u.C = %2.C)\").arg(t, a);"
                                              << false;
        QTest::newRow("columns and marks by .arg") << "QStringLiteral(\"insert into x (%1) values (%2)\").arg(nomes.join(','), marcas.join(','));"
                                                   << false;
        // Differs from the row above in one name: valores is no fragment, so the argument for %2
        // is refused where marcas was let through.
        QTest::newRow("columns and values by .arg") << "QStringLiteral(\"insert into x (%1) values (%2)\").arg(nomes.join(','), valores.join(','));"
                                                    << true;
        QTest::newRow("a chain of .arg") << "QStringLiteral(\"select %1 from x where a = %2\").arg(colunas).arg(a);" << true;
        QTest::newRow("a literal after =") << "sql = QStringLiteral(\"update x set v = \") + QStringLiteral(\"0\");" << false;
        QTest::newRow("a message") << "erro = QStringLiteral(\"Código não numérico: \") + QString::number(n);" << false;
        QTest::newRow("a comment") << "// sql = \"select * from x where a = \" + QuotedStr(a);\nint x;" << false;
        QTest::newRow("a message with a word that starts as SQL")
            << "return QStringLiteral(\"Desconto do orçamento inválido: \") + regional::formatFloat(u\"0.00\", p);" << false;
        QTest::newRow("a message naming a field") << "avisa(QStringLiteral(\"Valor = \") + texto);" << false;
    }
    void detector()
    {
        QFETCH(QString, fonte);
        QFETCH(bool, recusa);
        const QStringList achados = ComposicoesComValores(fonte);
        // Passes when findings exist exactly where the row expects a refusal. The message lists
        // what was found, so it is empty when a refusal was expected and none came.
        QVERIFY2(achados.isEmpty() != recusa, qPrintable(achados.join(u'\n')));
    }

    // Every rules library's source, and every screen library's (the older
    // screens still hold statements), as CMake lists them.
    void bibliotecasVinculamSeusValores_data()
    {
        // The path of a text file with one source path per line; umaDelas is the ending of a
        // source that must be among them.
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("umaDelas");
        QTest::newRow("regras") << QStringLiteral(MARVETTA_FONTES_REGRAS) << "sale/modelo/SessaoCaixa.cpp";
        QTest::newRow("telas") << QStringLiteral(MARVETTA_FONTES_TELAS) << "sale/vendidas/UnitCancel.cpp";
    }
    void bibliotecasVinculamSeusValores()
    {
        QFETCH(QString, lista);
        QFETCH(QString, umaDelas);
        QFile arquivo(lista);
        QVERIFY2(arquivo.open(QIODevice::ReadOnly), qPrintable(lista));
        // Empty parts are dropped so that a final line break does not yield an empty file name,
        // which would fail to open below.
        const QStringList fontes = QString::fromUtf8(arquivo.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // The list holds the libraries of every area, the sale's too.
        QVERIFY(fontes.size() > 100);
        // With the size check above, keeps the test from passing on a short or wrong list, where
        // the loop would simply find nothing.
        QVERIFY(std::any_of(fontes.cbegin(), fontes.cend(), [&](const QString &f) { return f.endsWith(umaDelas); }));
        QStringList achados;
        for (const QString &f : fontes) {
            QFile fonte(f);
            // A listed source that cannot be opened fails the test instead of being skipped.
            QVERIFY2(fonte.open(QIODevice::ReadOnly), qPrintable(f));
            for (const QString &a : ComposicoesComValores(QString::fromUtf8(fonte.readAll())))
                achados << f + u':' + a;
        }
        // Each finding is printed as path:line: what before the check below, whose message gives
        // just the count. noquote keeps the quotes in the reported code from being escaped.
        for (const QString &a : std::as_const(achados))
            qWarning().noquote() << a;
        QVERIFY2(achados.isEmpty(), qPrintable(QStringLiteral("%1 statements composed with a value").arg(achados.size())));
    }
};

MARVETTA_REGISTER_TEST(TestVinculos)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_vinculos.moc"
