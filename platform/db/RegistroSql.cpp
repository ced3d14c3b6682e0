// How a statement is written to the SQL log (MARVETTA_LOG_SQL): the
// passwords it carries as literals hidden.
#include "platform/db/Connection.h"

#include <QVector>

namespace db {

namespace {

// A statement cut into its pieces as the log reads it: quoted texts (with
// their doubled quotes, and Q'{...}' ones), quoted names, words, numbers,
// comments, blanks and single signs; put back together they give the
// statement again.
struct Peca {
    enum Tipo { Texto, Nome, Palavra, Numero, Comentario, Branco, Sinal } tipo;
    QString s;
};

// Where a Q'<d>...<d>' text that starts at `i` ends (past its last quote);
// -1 when `i` starts none.
int fimDeTextoQ(const QString &sql, int i)
{
    const int n = int(sql.size());
    if (i + 2 >= n || (sql.at(i) != QLatin1Char('q') && sql.at(i) != QLatin1Char('Q')) || sql.at(i + 1) != QLatin1Char('\''))
        return -1;
    static const QString abre = QStringLiteral("([{<"), fecha = QStringLiteral(")]}>");
    const QChar d = sql.at(i + 2);
    const int par = int(abre.indexOf(d));
    const QChar ultimo = par >= 0 ? fecha.at(par) : d;
    for (int j = i + 3; j + 1 < n; ++j)
        if (sql.at(j) == ultimo && sql.at(j + 1) == QLatin1Char('\''))
            return j + 2;
    return n;
}

QVector<Peca> pecas(const QString &sql)
{
    QVector<Peca> r;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        int j = i + 1;
        Peca::Tipo t = Peca::Sinal;
        const int q = fimDeTextoQ(sql, i);
        if (q > 0) {
            t = Peca::Texto;
            j = q;
        } else if (c == QLatin1Char('-') && j < n && sql.at(j) == QLatin1Char('-')) {
            t = Peca::Comentario;
            while (j < n && sql.at(j) != QLatin1Char('\n'))
                ++j;
        } else if (c == QLatin1Char('/') && j < n && sql.at(j) == QLatin1Char('*')) {
            t = Peca::Comentario;
            const int fim = int(sql.indexOf(QLatin1String("*/"), j + 1));
            j = fim < 0 ? n : fim + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            t = c == QLatin1Char('\'') ? Peca::Texto : Peca::Nome;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
        } else if (c.isSpace()) {
            t = Peca::Branco;
            while (j < n && sql.at(j).isSpace())
                ++j;
        } else if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
            t = Peca::Palavra;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_') || sql.at(j) == QLatin1Char('$')))
                ++j;
        } else if (c.isDigit()) {
            // Digits, a decimal point, an exponent; 0x and hex digits.
            t = Peca::Numero;
            const bool hexa = c == QLatin1Char('0') && j < n && (sql.at(j) == QLatin1Char('x') || sql.at(j) == QLatin1Char('X'));
            if (hexa)
                ++j;
            while (j < n
                   && (sql.at(j).isDigit() || sql.at(j) == QLatin1Char('.')
                       || (hexa && QStringLiteral("abcdefABCDEF").contains(sql.at(j)))
                       || (!hexa && (sql.at(j) == QLatin1Char('e') || sql.at(j) == QLatin1Char('E')))
                       || ((sql.at(j) == QLatin1Char('+') || sql.at(j) == QLatin1Char('-')) && !hexa
                           && (sql.at(j - 1) == QLatin1Char('e') || sql.at(j - 1) == QLatin1Char('E')))))
                ++j;
        } else if ((c == QLatin1Char('<') || c == QLatin1Char('!') || c == QLatin1Char('>')) && j < n
                   && (sql.at(j) == QLatin1Char('=') || sql.at(j) == QLatin1Char('>'))) {
            ++j;
        }
        r.append({t, sql.mid(i, j - i)});
        i = j;
    }
    return r;
}

bool colunaDeSenha(const Peca &p)
{
    if (p.tipo != Peca::Palavra && p.tipo != Peca::Nome && p.tipo != Peca::Comentario)
        return false;
    const QString nome = p.s.toUpper();
    return nome.contains(QLatin1String("SENHA")) || nome.contains(QLatin1String("PASSW"));
}

// A name as the database keeps it: a quoted one as written, a bare one in
// capitals.
QString nomeGuardado(const Peca &p)
{
    if (p.tipo == Peca::Nome)
        return p.s.mid(1, p.s.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    return p.s.toUpper();
}

// The next piece that is no blank from `i` on; -1 when none.
int proxima(const QVector<Peca> &v, int i)
{
    for (; i < v.size(); ++i)
        if (v.at(i).tipo != Peca::Branco && v.at(i).tipo != Peca::Comentario)
            return i;
    return -1;
}

// An insert that gives no column list ("insert into T values (...)",
// "insert into T select ..."): its values go to the table's columns in
// order, whichever they are.
bool insertPorPosicao(const QVector<Peca> &v)
{
    int i = proxima(v, 0);
    if (i < 0)
        return false;
    QString s = v.at(i).s.toUpper();
    if (s == QLatin1String("UPDATE")) { // update or insert into
        i = proxima(v, i + 1);
        if (i < 0 || v.at(i).s.toUpper() != QLatin1String("OR"))
            return false;
        i = proxima(v, i + 1);
        s = i < 0 ? QString() : v.at(i).s.toUpper();
    }
    if (s != QLatin1String("INSERT"))
        return false;
    i = proxima(v, i + 1); // INTO
    i = i < 0 ? -1 : proxima(v, i + 1); // the table
    i = i < 0 ? -1 : proxima(v, i + 1);
    return i >= 0 && v.at(i).s != QLatin1String("(");
}

} // namespace

QString Connection::TextoParaRegistro(const QString &sql, const QSet<QString> *tabelasComSenha)
{
    const QVector<Peca> v = pecas(sql);
    // Any statement that touches a password: it names such a column or a
    // table that has one, or it is an insert by position into a table not
    // known to have none.
    bool toca = false;
    for (const Peca &p : v) {
        if (colunaDeSenha(p)
            || ((p.tipo == Peca::Palavra || p.tipo == Peca::Nome) && tabelasComSenha
                && tabelasComSenha->contains(nomeGuardado(p)))) {
            toca = true;
            break;
        }
    }
    if (!toca && !tabelasComSenha)
        toca = insertPorPosicao(v);
    if (!toca)
        return sql;
    // Every literal it holds is hidden, whatever the shape: a password
    // written in pieces ('a' || 'b'), by position, in a function's
    // arguments; comments too.
    QString r;
    r.reserve(sql.size());
    for (const Peca &p : v)
        r += p.tipo == Peca::Texto        ? QStringLiteral("'***'")
             : p.tipo == Peca::Numero     ? QStringLiteral("***")
             : p.tipo == Peca::Comentario ? QStringLiteral("/***/")
                                          : p.s;
    return r;
}

} // namespace db
