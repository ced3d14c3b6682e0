/*
 * Turns a database script into lists of tables, generators, indexes and triggers that other code
 * can compare against. The text passes through Comandos, which drops comments and cuts it into
 * statements; Le then tries its patterns on each statement in turn, and one that fits none of them
 * is passed over. Names are stored in upper case, and the look-ups compare them exactly. Principal
 * and Local each parse a script embedded in the program on their first call and hand out the same
 * object from then on.
 */
#include "core/nucleo/EsquemaBase.h"

#include <QFile>
#include <QRegularExpression>

namespace esquema {

namespace {

// The text without its comments ("--" to the end of the line, "/* */"),
// quoted texts kept as written.
QString semComentarios(const QString &script)
{
    QString out;
    out.reserve(script.size());
    bool aspas = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (aspas) {
            out += c;
            // A doubled quote inside a text ('D''AGUA') closes here and opens again at the next
            // character, so the text still comes out whole.
            if (c == QLatin1Char('\''))
                aspas = false;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            aspas = true;
            out += c;
        } else if (c == QLatin1Char('-') && script.mid(i, 2) == QLatin1String("--")) {
            const qsizetype fim = script.indexOf(QLatin1Char('\n'), i);
            if (fim < 0)
                break;
            // Stops just before the line break, which the loop then copies: the words on either
            // side of the comment stay apart.
            i = fim - 1;
        } else if (c == QLatin1Char('/') && script.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype fim = script.indexOf(QLatin1String("*/"), i + 2);
            // A block comment that is never closed takes the rest of the script with it.
            if (fim < 0)
                break;
            out += QLatin1Char(' ');
            i = fim + 1;
        } else {
            out += c;
        }
    }
    return out;
}

// Splits at the commas outside parentheses.
QStringList partes(const QString &lista)
{
    // The depth keeps the comma of a type inside its column: "VALOR NUMERIC(15,3), NOME
    // VARCHAR(40)" gives two pieces, not three. Each piece comes out with single spaces, which
    // colunaDe relies on when it cuts at the first one.
    QStringList out;
    int nivel = 0;
    QString atual;
    for (const QChar c : lista) {
        if (c == QLatin1Char('('))
            ++nivel;
        else if (c == QLatin1Char(')'))
            --nivel;
        if (c == QLatin1Char(',') && nivel == 0) {
            out << atual.simplified();
            atual.clear();
        } else {
            atual += c;
        }
    }
    if (!atual.simplified().isEmpty())
        out << atual.simplified();
    return out;
}

// Takes one piece from partes: the first word is the name, the rest the type with whatever follows
// it. "NOME VARCHAR(40) NOT NULL" gives nome NOME, tipo "VARCHAR(40) NOT NULL", caracteres 40 and
// varchar true; a CHAR(2) gives 2 and false; an INTEGER leaves the defaults.
Coluna colunaDe(const QString &definicao)
{
    Coluna c;
    c.nome = definicao.section(QLatin1Char(' '), 0, 0).toUpper();
    c.tipo = definicao.section(QLatin1Char(' '), 1);
    static const QRegularExpression texto(QStringLiteral("^(VARCHAR|CHARACTER VARYING|CHAR|CHARACTER)\\s*\\(\\s*(\\d+)\\s*\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = texto.match(c.tipo);
    if (m.hasMatch()) {
        c.caracteres = m.captured(2).toInt();
        c.varchar = m.captured(1).toUpper() != QLatin1String("CHAR") && m.captured(1).toUpper() != QLatin1String("CHARACTER");
    }
    static const QRegularExpression dupla(QStringLiteral("^DOUBLE\\s+PRECISION\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    c.dupla = dupla.match(c.tipo).hasMatch();
    return c;
}

// A resource that can't be opened ends the program through qFatal, so no caller ever receives an
// empty layout for that reason.
Esquema carrega(const QString &recurso)
{
    QFile f(recurso);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("%s: %s", qPrintable(recurso), qPrintable(f.errorString()));
    return Le(QString::fromUtf8(f.readAll()));
}

} // namespace

// Pass the name in upper case, as Le stores it. The pointer leads into this table's own list, so
// it lasts only while the table lives and its columns are left unchanged; null when there is no
// such column.
const Coluna *Tabela::coluna(const QString &n) const
{
    for (const Coluna &c : colunas)
        if (c.nome == n)
            return &c;
    return nullptr;
}

// Same terms as Tabela::coluna: upper-case name, pointer into the list, null when not found.
const Tabela *Esquema::tabela(const QString &n) const
{
    for (const Tabela &t : tabelas)
        if (t.nome == n)
            return &t;
    return nullptr;
}

QStringList Comandos(const QString &script)
{
    // Comments go first, so a terminator or a quote written inside one can't cut a statement or
    // open a text.
    const QString texto = semComentarios(script);
    QStringList out;
    QString terminador = QStringLiteral(";");
    QString atual;
    bool aspas = false;
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('\''))
            aspas = !aspas;
        // A terminator inside quotes is plain text. The comparison takes the terminator's whole
        // length, as SET TERM may choose one of several characters.
        if (!aspas && texto.mid(i, terminador.size()) == terminador) {
            const QString comando = atual.trimmed();
            atual.clear();
            i += terminador.size() - 1;
            // "SET TERM ^ ;" ends at the ";" and makes "^" the terminator, so the semicolons in a
            // trigger's body no longer cut it; "SET TERM ; ^" ends at the "^" and puts ";" back.
            // The command itself is never returned.
            const QRegularExpressionMatch m = setTerm.match(comando);
            if (m.hasMatch())
                terminador = m.captured(1);
            else if (!comando.isEmpty())
                out << comando;
            continue;
        }
        atual += c;
    }
    // The last statement counts even when the script ends without a terminator.
    if (!atual.trimmed().isEmpty())
        out << atual.trimmed();
    return out;
}

Esquema Le(const QString &script)
{
    using RE = QRegularExpression;
    static const RE gerador(QStringLiteral("^CREATE\\s+(?:GENERATOR|SEQUENCE)\\s+(\\w+)$"), RE::CaseInsensitiveOption);
    // The greedy group runs to the last parenthesis, so the ones in column types stay inside the
    // list.
    static const RE tabela(QStringLiteral("^CREATE\\s+TABLE\\s+(\\w+)\\s*\\((.*)\\)$"),
                           RE::CaseInsensitiveOption | RE::DotMatchesEverythingOption);
    static const RE indice(QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?(?:(ASC|ASCENDING|DESC|DESCENDING)\\s+)?INDEX\\s+(\\w+)"
                                          "\\s+ON\\s+(\\w+)\\s*\\(([^)]*)\\)$"),
                           RE::CaseInsensitiveOption);
    // An index on an expression: known by its name alone.
    static const RE indiceExpressao(QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?(?:(ASC|ASCENDING|DESC|DESCENDING)\\s+)?"
                                                   "INDEX\\s+(\\w+)\\s+ON\\s+(\\w+)\\s+COMPUTED\\s+BY\\s*\\((.*)\\)$"),
                                    RE::CaseInsensitiveOption);
    // Left open at the end, unlike the patterns above, because the trigger's body follows.
    static const RE gatilho(QStringLiteral("^CREATE\\s+TRIGGER\\s+(\\w+)\\s+FOR\\s+(\\w+)\\s"), RE::CaseInsensitiveOption);
    static const RE geradorDoId(QStringLiteral("NEW\\.ID\\s*=\\s*GEN_ID\\s*\\(\\s*\"?(\\w+)\"?\\s*,"),
                                RE::CaseInsensitiveOption);
    // First words of the pieces that are table constraints and not columns; partes returns both
    // kinds alike.
    static const QStringList restricoes = {QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                           QStringLiteral("UNIQUE"), QStringLiteral("FOREIGN"), QStringLiteral("CHECK")};
    Esquema e;
    for (const QString &comando : Comandos(script)) {
        // Line breaks and runs of spaces become one space, so the patterns fit however the script
        // is laid out.
        const QString simples = comando.simplified();
        if (const QRegularExpressionMatch m = gerador.match(simples); m.hasMatch()) {
            e.geradores << m.captured(1).toUpper();
        } else if (const QRegularExpressionMatch m = tabela.match(simples); m.hasMatch()) {
            Tabela t;
            t.nome = m.captured(1).toUpper();
            for (const QString &definicao : partes(m.captured(2)))
                if (!restricoes.contains(definicao.section(QLatin1Char(' '), 0, 0).toUpper()))
                    t.colunas << colunaDe(definicao);
            e.tabelas << t;
        } else if (const QRegularExpressionMatch m = indice.match(simples); m.hasMatch()) {
            Indice i;
            i.unico = !m.captured(1).isEmpty();
            i.descendente = m.captured(2).toUpper().startsWith(QLatin1String("DESC"));
            i.nome = m.captured(3).toUpper();
            i.tabela = m.captured(4).toUpper();
            for (const QString &c : partes(m.captured(5)))
                i.colunas << c.toUpper();
            // Rebuilt in one form whatever the script's spelling: "create unique index I1 on T
            // (a,b)" becomes "CREATE UNIQUE INDEX I1 ON T (A, B)". ASC is left out, being the
            // default direction.
            i.sql = QStringLiteral("CREATE %1%2INDEX %3 ON %4 (%5)")
                        .arg(i.unico ? QStringLiteral("UNIQUE ") : QString(),
                             i.descendente ? QStringLiteral("DESCENDING ") : QString(), i.nome, i.tabela,
                             i.colunas.join(QStringLiteral(", ")));
            e.indices << i;
        } else if (const QRegularExpressionMatch m = indiceExpressao.match(simples); m.hasMatch()) {
            Indice i;
            i.unico = !m.captured(1).isEmpty();
            i.descendente = m.captured(2).toUpper().startsWith(QLatin1String("DESC"));
            i.nome = m.captured(3).toUpper();
            i.tabela = m.captured(4).toUpper();
            i.expressao = m.captured(5).trimmed();
            // Kept as the script has it apart from spacing, since upper-casing could alter a
            // quoted text in the expression. The columns stay empty.
            i.sql = simples;
            e.indices << i;
        } else if (const QRegularExpressionMatch m = gatilho.match(simples); m.hasMatch()) {
            Gatilho g;
            g.nome = m.captured(1).toUpper();
            g.tabela = m.captured(2).toUpper();
            // Searched in the body as written; when nothing matches, captured gives an empty text,
            // which is how a trigger that fills no ID is told apart.
            g.gerador = geradorDoId.match(comando).captured(1).toUpper();
            // The original statement and not the simplified one, so the body keeps its line breaks
            // and quoted texts.
            g.sql = comando;
            e.gatilhos << g;
        }
    }
    return e;
}

// The static is built once, even with several threads calling, and the reference stays good until
// the program ends. Local works the same way.
const Esquema &Principal()
{
    static const Esquema e = carrega(QStringLiteral(":/banco/main-schema.sql"));
    return e;
}

const Esquema &Local()
{
    static const Esquema e = carrega(QStringLiteral(":/banco/local-schema.sql"));
    return e;
}

} // namespace esquema
