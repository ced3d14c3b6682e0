// How a statement is written to the SQL log (MARVETTA_LOG_SQL): the
// passwords it carries as literals hidden.
#include "platform/db/Connection.h"

#include <QVector>

namespace db {

namespace {

// A statement cut into its pieces as the log reads it: quoted texts (with
// their doubled quotes), quoted names, words, numbers, blanks and single
// signs; put back together they give the statement again.
struct Peca {
    enum Tipo { Texto, Nome, Palavra, Numero, Branco, Sinal } tipo;
    QString s;
};

QVector<Peca> pecas(const QString &sql)
{
    QVector<Peca> r;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        int j = i + 1;
        Peca::Tipo t = Peca::Sinal;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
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
            t = Peca::Numero;
            while (j < n && (sql.at(j).isDigit() || sql.at(j) == QLatin1Char('.')))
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
    if (p.tipo != Peca::Palavra && p.tipo != Peca::Nome)
        return false;
    const QString nome = p.s.toUpper();
    return nome.contains(QLatin1String("SENHA")) || nome.contains(QLatin1String("PASSW"));
}

bool literal(const Peca &p)
{
    return p.tipo == Peca::Texto || p.tipo == Peca::Numero;
}

void esconde(Peca &p)
{
    p.s = p.tipo == Peca::Texto ? QStringLiteral("'***'") : QStringLiteral("***");
}

// The next piece that is no blank from `i` on (forward or back); -1 when none.
int proxima(const QVector<Peca> &v, int i, int passo)
{
    for (; i >= 0 && i < v.size(); i += passo)
        if (v.at(i).tipo != Peca::Branco)
            return i;
    return -1;
}

// The comparison or assignment that follows `i` ("=", "<>", LIKE, STARTING
// WITH, CONTAINING...): the piece after it, -1 when there is none.
int aposOperador(const QVector<Peca> &v, int i)
{
    const int op = proxima(v, i, 1);
    if (op < 0)
        return -1;
    const QString s = v.at(op).s.toUpper();
    if (v.at(op).tipo == Peca::Sinal && (s == QLatin1String("=") || s == QLatin1String("<>") || s == QLatin1String("!=")))
        return proxima(v, op + 1, 1);
    if (v.at(op).tipo != Peca::Palavra)
        return -1;
    if (s == QLatin1String("LIKE") || s == QLatin1String("CONTAINING"))
        return proxima(v, op + 1, 1);
    if (s == QLatin1String("STARTING")) {
        int k = proxima(v, op + 1, 1);
        if (k >= 0 && v.at(k).s.toUpper() == QLatin1String("WITH"))
            k = proxima(v, k + 1, 1);
        return k;
    }
    return -1;
}

// The names between the parentheses that follow "INSERT INTO <table>", and
// the values between those after VALUES: each value's pieces, cut at the
// commas outside inner parentheses.
void escondeNoInsert(QVector<Peca> &v)
{
    int i = proxima(v, 0, 1);
    if (i < 0 || v.at(i).s.toUpper() != QLatin1String("INSERT"))
        return;
    for (i = i + 1; i < v.size() && v.at(i).s != QLatin1String("("); ++i) {
    }
    QVector<bool> senhas;
    for (++i; i < v.size() && v.at(i).s != QLatin1String(")"); ++i)
        if (v.at(i).tipo == Peca::Palavra || v.at(i).tipo == Peca::Nome)
            senhas.append(colunaDeSenha(v.at(i)));
    for (; i < v.size() && v.at(i).s.toUpper() != QLatin1String("VALUES"); ++i) {
    }
    for (; i < v.size() && v.at(i).s != QLatin1String("("); ++i) {
    }
    int coluna = 0, nivel = 0;
    QVector<int> valor; // the pieces of the current value
    for (++i; i < v.size(); ++i) {
        const QString &s = v.at(i).s;
        const bool fim = nivel == 0 && (s == QLatin1String(",") || s == QLatin1String(")"));
        if (fim) {
            if (coluna < senhas.size() && senhas.at(coluna))
                for (int k : std::as_const(valor))
                    if (literal(v.at(k)))
                        esconde(v[k]);
            valor.clear();
            ++coluna;
            if (s == QLatin1String(")"))
                return;
            continue;
        }
        if (s == QLatin1String("("))
            ++nivel;
        else if (s == QLatin1String(")"))
            --nivel;
        if (v.at(i).tipo != Peca::Branco)
            valor.append(i);
    }
}

} // namespace

QString Connection::TextoParaRegistro(const QString &sql)
{
    if (!sql.contains(QLatin1String("SENHA"), Qt::CaseInsensitive)
        && !sql.contains(QLatin1String("PASSW"), Qt::CaseInsensitive))
        return sql;
    QVector<Peca> v = pecas(sql);
    for (int i = 0; i < v.size(); ++i) {
        if (!colunaDeSenha(v.at(i)))
            continue;
        // senha = 'x' (or a number, signed or not)
        int depois = aposOperador(v, i + 1);
        if (depois >= 0 && v.at(depois).tipo == Peca::Sinal
            && (v.at(depois).s == QLatin1String("-") || v.at(depois).s == QLatin1String("+")))
            depois = proxima(v, depois + 1, 1);
        if (depois >= 0 && literal(v.at(depois)))
            esconde(v[depois]);
        // 'x' = senha
        const int op = proxima(v, i - 1, -1);
        if (op >= 0 && v.at(op).tipo == Peca::Sinal
            && (v.at(op).s == QLatin1String("=") || v.at(op).s == QLatin1String("<>") || v.at(op).s == QLatin1String("!="))) {
            const int antes = proxima(v, op - 1, -1);
            if (antes >= 0 && literal(v.at(antes)))
                esconde(v[antes]);
        }
    }
    escondeNoInsert(v);
    QString r;
    r.reserve(sql.size());
    for (const Peca &p : std::as_const(v))
        r += p.s;
    return r;
}

} // namespace db
