/*
 * Turns the text of a report expression into a value in three stages: parse, bind and evaluate.
 * Parsing scans tokens one at a time and builds a tree of No nodes. Binding then walks that tree
 * and writes into its name and call nodes what kind of thing they refer to and an index for it.
 * Evaluation walks the same tree, reads fields, variables, screen functions and aggregates by
 * index from an Ambiente, and combines the results as QVariants. A tree that holds names or calls
 * must be bound before it is evaluated, because an unbound one yields an empty QVariant.
 */
#include "platform/report/Expressao.h"

#include "platform/db/Field.h"
#include "platform/regional/Regional.h"

#include <QDateTime>
#include <QHash>

#include <cmath>

namespace report {

namespace {

// Stored in No::op by the parser and switched on by avaliaNo. Nao and Negativo belong to nodes
// with one child, the rest to nodes with two.
enum Op { Mais = 1, Menos, Vezes, Divide, Igual, Diferente, Menor, Maior, MenorIgual, MaiorIgual, E, Ou, Nao, Negativo };

// Stored in No::indice once liga has marked a call as No::Embutida, and switched on by embutida().
enum Embutida {
    Iif, Trim, Upper, Lower, Left, Right, Copy, Len, Formata, FormataData, Vazio, Abs, Arredonda, Numero, Texto, Hoje,
    Agora
};

// Both argument limits are inclusive: {Copy, 2, 3} accepts two or three.
struct Assinatura {
    int id;
    int minimo;
    int maximo;
};

// Keys must be lower case, because liga looks up the lower-cased name. Two names may share one id,
// as "iif" and "se" do.
const QHash<QString, Assinatura> &embutidas()
{
    static const QHash<QString, Assinatura> t{
        {QStringLiteral("iif"), {Iif, 3, 3}},         {QStringLiteral("se"), {Iif, 3, 3}},
        {QStringLiteral("trim"), {Trim, 1, 1}},       {QStringLiteral("upper"), {Upper, 1, 1}},
        {QStringLiteral("lower"), {Lower, 1, 1}},     {QStringLiteral("left"), {Left, 2, 2}},
        {QStringLiteral("right"), {Right, 2, 2}},     {QStringLiteral("copy"), {Copy, 2, 3}},
        {QStringLiteral("len"), {Len, 1, 1}},         {QStringLiteral("formata"), {Formata, 2, 2}},
        {QStringLiteral("formatadata"), {FormataData, 2, 2}},
        {QStringLiteral("vazio"), {Vazio, 1, 1}},     {QStringLiteral("abs"), {Abs, 1, 1}},
        {QStringLiteral("arredonda"), {Arredonda, 1, 2}},
        {QStringLiteral("numero"), {Numero, 1, 1}},   {QStringLiteral("texto"), {Texto, 1, 1}},
        {QStringLiteral("hoje"), {Hoje, 0, 0}},       {QStringLiteral("agora"), {Agora, 0, 0}},
    };
    return t;
}

// liga searches this table before it asks the screen, so a screen function cannot replace one of
// these names when it is called. Keys are lower case here too.
const QHash<QString, Agregacao> &agregados()
{
    static const QHash<QString, Agregacao> t{
        {QStringLiteral("soma"), Agregacao::Soma},     {QStringLiteral("sum"), Agregacao::Soma},
        {QStringLiteral("conta"), Agregacao::Conta},   {QStringLiteral("count"), Agregacao::Conta},
        {QStringLiteral("media"), Agregacao::Media},   {QStringLiteral("avg"), Agregacao::Media},
        {QStringLiteral("minimo"), Agregacao::Minimo}, {QStringLiteral("min"), Agregacao::Minimo},
        {QStringLiteral("maximo"), Agregacao::Maximo}, {QStringLiteral("max"), Agregacao::Maximo},
    };
    return t;
}

// For Texto, texto holds the content without its quotes and with doubled quotes already reduced.
// posicao counts from 0, and messages add 1.
struct Token {
    enum Tipo { Fim, Numero, Texto, Nome, Simbolo } tipo = Fim;
    QString texto;
    double numero = 0;
    int posicao = 0;
};

// Recursive descent parser with one token of look-ahead. Each level calls the next tighter one:
// ou, e, nao, comparacao, soma, produto, sinal, primario. A null node means failure and is passed
// straight up, with the reason kept in m_erro.
class Analisador {
public:
    // Reads the first token at once, since the parsing methods expect m_tok to hold the next
    // unread token already.
    explicit Analisador(const QString &t) : m_t(t) { avanca(); }

    std::unique_ptr<No> expressao()
    {
        auto no = ou();
        // A finished tree is not enough: in "1 + 2 #" the sum is complete when the scanner fails
        // on "#", and that failure also sets the token to Fim, so only m_erro shows it.
        if (!m_erro.isEmpty())
            return nullptr;
        // Text left after a whole expression is an error: "1 2" stops here at "2".
        if (m_tok.tipo != Token::Fim)
            return falha(QStringLiteral("\"%1\" inesperado").arg(m_tok.texto));
        return no;
    }
    QString erro() const { return m_erro; }

private:
    // Keeps the first message. A scanner error ends the token stream, and the parser's later
    // complaint about an early end would otherwise hide the real cause. It returns null so that
    // callers can report and give up in one statement.
    std::unique_ptr<No> falha(const QString &msg)
    {
        if (m_erro.isEmpty())
            m_erro = QStringLiteral("posição %1: %2").arg(m_tok.posicao + 1).arg(msg);
        return nullptr;
    }

    // Replaces m_tok with the next token, so callers must copy what they need from the old one
    // first. At the end of the text the token stays Fim, however often this is called.
    void avanca()
    {
        while (m_p < m_t.size() && m_t.at(m_p).isSpace())
            ++m_p;
        m_tok = Token();
        m_tok.posicao = int(m_p);
        if (m_p >= m_t.size())
            return;
        const QChar c = m_t.at(m_p);
        if (c.isDigit() || (c == u'.' && m_p + 1 < m_t.size() && m_t.at(m_p + 1).isDigit())) {
            const qsizetype ini = m_p;
            while (m_p < m_t.size() && (m_t.at(m_p).isDigit() || m_t.at(m_p) == u'.'))
                ++m_p;
            m_tok.tipo = Token::Numero;
            m_tok.texto = m_t.mid(ini, m_p - ini);
            bool ok = false;
            m_tok.numero = m_tok.texto.toDouble(&ok); // C locale: "." is the point
            if (!ok)
                m_erro = QStringLiteral("posição %1: número \"%2\" inválido").arg(ini + 1).arg(m_tok.texto);
            return;
        }
        if (c == u'\'' || c == u'"') {
            ++m_p;
            QString s;
            for (;;) {
                // The message points at the opening quote, because the end of the text says little
                // about where the mistake is.
                if (m_p >= m_t.size()) {
                    m_erro = QStringLiteral("posição %1: texto sem a aspa final").arg(m_tok.posicao + 1);
                    m_tok.tipo = Token::Fim;
                    return;
                }
                const QChar d = m_t.at(m_p++);
                if (d == c) {
                    // A doubled quote stands for one quote and does not end the text: 'a''b' gives
                    // a'b. The other kind of quote needs no doubling.
                    if (m_p < m_t.size() && m_t.at(m_p) == c) {
                        s += c;
                        ++m_p;
                        continue;
                    }
                    break;
                }
                s += d;
            }
            m_tok.tipo = Token::Texto;
            m_tok.texto = s;
            return;
        }
        // At most one point is taken, and only when a letter or underscore follows it. In "a.b.c"
        // the token is a.b, and the second point is then an unexpected character.
        if (c.isLetter() || c == u'_') {
            const qsizetype ini = m_p;
            while (m_p < m_t.size() && (m_t.at(m_p).isLetterOrNumber() || m_t.at(m_p) == u'_'))
                ++m_p;
            // A field of a named dataset: dados.campo.
            if (m_p + 1 < m_t.size() && m_t.at(m_p) == u'.' && (m_t.at(m_p + 1).isLetter() || m_t.at(m_p + 1) == u'_')) {
                ++m_p;
                while (m_p < m_t.size() && (m_t.at(m_p).isLetterOrNumber() || m_t.at(m_p) == u'_'))
                    ++m_p;
            }
            m_tok.tipo = Token::Nome;
            m_tok.texto = m_t.mid(ini, m_p - ini);
            return;
        }
        static const QString duplos[] = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                         QStringLiteral("!="), QStringLiteral("&&"), QStringLiteral("||")};
        // Pairs must be tried before single characters, or "<=" would be read as "<" followed by
        // "=".
        for (const QString &d : duplos) {
            if (QStringView(m_t).mid(m_p, 2) == d) {
                m_tok.tipo = Token::Simbolo;
                m_tok.texto = d;
                m_p += 2;
                return;
            }
        }
        if (QStringLiteral("+-*/=<>(),!").contains(c)) {
            m_tok.tipo = Token::Simbolo;
            m_tok.texto = c;
            ++m_p;
            return;
        }
        // Setting Fim makes the parser stop. A single "&" or "|" ends up here, as only the doubled
        // forms are operators.
        m_erro = QStringLiteral("posição %1: caractere \"%2\" inesperado").arg(m_p + 1).arg(c);
        m_tok.tipo = Token::Fim;
    }

    bool simbolo(const char *s) const { return m_tok.tipo == Token::Simbolo && m_tok.texto == QLatin1String(s); }
    // Word operators are plain Nome tokens, matched without regard to case. They are not reserved:
    // where an operand is due, primario takes "e" or "ou" as a name.
    bool palavra(const char *s) const
    {
        return m_tok.tipo == Token::Nome && m_tok.texto.compare(QLatin1String(s), Qt::CaseInsensitive) == 0;
    }

    // The left operand goes in filhos[0] and the right one in filhos[1]. avaliaNo indexes both
    // without checking, and subtraction, division and comparisons depend on the order.
    static std::unique_ptr<No> binario(int op, std::unique_ptr<No> a, std::unique_ptr<No> b)
    {
        auto no = std::make_unique<No>();
        no->tipo = No::Binario;
        no->op = op;
        no->filhos.push_back(std::move(a));
        no->filhos.push_back(std::move(b));
        return no;
    }
    static std::unique_ptr<No> unario(int op, std::unique_ptr<No> a)
    {
        auto no = std::make_unique<No>();
        no->tipo = No::Unario;
        no->op = op;
        no->filhos.push_back(std::move(a));
        return no;
    }

    // Loosest level, also used for call arguments and for the inside of parentheses. The loop
    // groups to the left, and a null left side skips it and is returned.
    std::unique_ptr<No> ou()
    {
        auto a = e();
        while (a && (palavra("or") || palavra("ou") || simbolo("||"))) {
            avanca();
            auto b = e();
            if (!b)
                return nullptr;
            a = binario(Ou, std::move(a), std::move(b));
        }
        return a;
    }
    // Binds tighter than ou: "a ou b e c" is read as a ou (b e c).
    std::unique_ptr<No> e()
    {
        auto a = nao();
        while (a && (palavra("and") || palavra("e") || simbolo("&&"))) {
            avanca();
            auto b = nao();
            if (!b)
                return nullptr;
            a = binario(E, std::move(a), std::move(b));
        }
        return a;
    }
    // Sits above comparisons, so "not a = b" means not (a = b). The recursion allows repeated
    // negation.
    std::unique_ptr<No> nao()
    {
        if (palavra("not") || simbolo("!")) {
            avanca();
            auto a = nao();
            return a ? unario(Nao, std::move(a)) : nullptr;
        }
        return comparacao();
    }
    // Takes one comparison at most. In "1 < 2 < 3" the second "<" is left over and is reported as
    // unexpected. Parentheses are needed to compare the result of a comparison.
    std::unique_ptr<No> comparacao()
    {
        auto a = soma();
        if (!a)
            return nullptr;
        static const std::pair<const char *, int> ops[] = {{"=", Igual},      {"<>", Diferente},  {"!=", Diferente},
                                                           {"<=", MenorIgual}, {">=", MaiorIgual}, {"<", Menor},
                                                           {">", Maior}};
        for (const auto &[s, op] : ops) {
            if (simbolo(s)) {
                avanca();
                auto b = soma();
                return b ? binario(op, std::move(a), std::move(b)) : nullptr;
            }
        }
        return a;
    }
    std::unique_ptr<No> soma()
    {
        auto a = produto();
        while (a && (simbolo("+") || simbolo("-"))) {
            // Read before avanca replaces the token. The loop groups to the left, so 10 - 3 - 2 is
            // (10 - 3) - 2 = 5.
            const int op = simbolo("+") ? Mais : Menos;
            avanca();
            auto b = produto();
            if (!b)
                return nullptr;
            a = binario(op, std::move(a), std::move(b));
        }
        return a;
    }
    // The right operand comes from sinal, which is what allows 2 * -3. Grouping is to the left: 12
    // / 3 * 2 is 8.
    std::unique_ptr<No> produto()
    {
        auto a = sinal();
        while (a && (simbolo("*") || simbolo("/"))) {
            const int op = simbolo("*") ? Vezes : Divide;
            avanca();
            auto b = sinal();
            if (!b)
                return nullptr;
            a = binario(op, std::move(a), std::move(b));
        }
        return a;
    }
    // A minus adds a Negativo node, while a plus adds nothing to the tree and so does not turn
    // text into a number.
    std::unique_ptr<No> sinal()
    {
        if (simbolo("-")) {
            avanca();
            auto a = sinal();
            return a ? unario(Negativo, std::move(a)) : nullptr;
        }
        if (simbolo("+")) {
            avanca();
            return sinal();
        }
        return primario();
    }
    std::unique_ptr<No> primario()
    {
        // A malformed number still has type Numero, so without this test it would be accepted as a
        // constant.
        if (!m_erro.isEmpty())
            return nullptr;
        // The literal cases below set only valor and rely on a new No being a Constante.
        auto no = std::make_unique<No>();
        switch (m_tok.tipo) {
        case Token::Numero:
            no->valor = m_tok.numero;
            avanca();
            return no;
        case Token::Texto:
            no->valor = m_tok.texto;
            avanca();
            return no;
        case Token::Nome: {
            // These words are literals wherever an operand is due, so a bare field of that name
            // cannot be reached. null becomes an invalid QVariant.
            if (palavra("true") || palavra("false") || palavra("null")) {
                no->valor = palavra("null") ? QVariant() : QVariant(palavra("true"));
                avanca();
                return no;
            }
            no->nome = m_tok.texto;
            avanca();
            // Only the parenthesis separates a call from a name. Spaces before it do not matter,
            // since avanca skips them.
            if (!simbolo("(")) {
                no->tipo = No::Nome;
                return no;
            }
            no->tipo = No::Chamada;
            avanca();
            if (!simbolo(")")) {
                for (;;) {
                    // A comma must be followed by another argument: in "f(1,)" this call meets ")"
                    // and fails.
                    auto arg = ou();
                    if (!arg)
                        return nullptr;
                    no->filhos.push_back(std::move(arg));
                    if (simbolo(",")) {
                        avanca();
                        continue;
                    }
                    break;
                }
            }
            if (!simbolo(")"))
                return falha(QStringLiteral("falta \")\" na chamada de %1").arg(no->nome));
            avanca();
            return no;
        }
        case Token::Simbolo:
            if (simbolo("(")) {
                avanca();
                auto a = ou();
                if (!a)
                    return nullptr;
                if (!simbolo(")"))
                    return falha(QStringLiteral("falta \")\""));
                avanca();
                // Parentheses leave no node of their own, they only shape the tree.
                return a;
            }
            return falha(QStringLiteral("\"%1\" inesperado").arg(m_tok.texto));
        case Token::Fim:
            break;
        }
        return falha(QStringLiteral("a expressão terminou antes do esperado"));
    }

    // A reference, so the text must outlive the parser. analisa passes the copy stored in the
    // Expressao.
    const QString &m_t;
    qsizetype m_p = 0;
    Token m_tok;
    QString m_erro;
};

// Binds a node and its children, stopping at the first failure with *erro filled. Nodes bound
// before the failure stay bound, so a failed tree must not be evaluated. erro may not be null
// here.
bool liga(No *no, Resolvedor &r, QString *erro)
{
    if (no->tipo == No::Nome) {
        Resolvedor::Tipo tipo;
        int indice = -1;
        if (!r.resolve(no->nome, false, tipo, indice)) {
            *erro = QStringLiteral("nome desconhecido \"%1\"").arg(no->nome);
            return false;
        }
        // A name that is neither field nor variable is taken as a screen function, which avaliaNo
        // calls with no arguments.
        no->ligacao = tipo == Resolvedor::Tipo::Campo      ? No::Campo
                      : tipo == Resolvedor::Tipo::Variavel ? No::Variavel
                                                           : No::FuncaoTela;
        no->indice = indice;
        return true;
    }
    if (no->tipo == No::Chamada) {
        const QString chave = no->nome.toLower();
        if (auto a = agregados().constFind(chave); a != agregados().constEnd()) {
            // Exactly one argument is required, except that conta() may have none.
            if (no->filhos.size() > 1 || (no->filhos.empty() && *a != Agregacao::Conta)) {
                *erro = QStringLiteral("%1() leva um argumento").arg(no->nome);
                return false;
            }
            // The argument is bound before its aggregate is registered, so novoAgregado receives a
            // node with its indices set. It gets a plain pointer, and the tree keeps ownership.
            // Without an argument it gets null.
            if (!no->filhos.empty() && !liga(no->filhos.front().get(), r, erro))
                return false;
            no->ligacao = No::Agregado;
            no->indice = r.novoAgregado(*a, no->filhos.empty() ? nullptr : no->filhos.front().get());
            return true;
        }
        // Arguments are bound before the function is looked up, so an unknown name inside them is
        // reported ahead of an unknown function.
        for (auto &f : no->filhos)
            if (!liga(f.get(), r, erro))
                return false;
        // The screen's own functions come first, so a screen may replace a
        // built-in one.
        Resolvedor::Tipo tipo;
        int indice = -1;
        // tipo has no initial value and is read only after resolve has succeeded.
        if (r.resolve(no->nome, true, tipo, indice) && tipo == Resolvedor::Tipo::Funcao) {
            no->ligacao = No::FuncaoTela;
            no->indice = indice;
            return true;
        }
        if (auto e = embutidas().constFind(chave); e != embutidas().constEnd()) {
            const int n = int(no->filhos.size());
            // embutida() indexes its arguments without checking and relies on this test. Calls to
            // screen functions get no count check here.
            if (n < e->minimo || n > e->maximo) {
                *erro = QStringLiteral("%1() recebeu %2 argumento(s)").arg(no->nome).arg(n);
                return false;
            }
            no->ligacao = No::Embutida;
            no->indice = e->id;
            return true;
        }
        *erro = QStringLiteral("função desconhecida \"%1\"").arg(no->nome);
        return false;
    }
    // Operators only need their children bound. Constants have none and succeed.
    for (auto &f : no->filhos)
        if (!liga(f.get(), r, erro))
            return false;
    return true;
}

QString texto(const QVariant &v)
{
    return db::Field::toText(v);
}

bool ehData(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// A plain date counts as midnight, so it can be compared with a date and time.
QDateTime momento(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}

// Returns a negative, zero or positive result. Two nulls are equal. Numbers compare by value, with
// a null beside a number going through numero, and a null sorts before a date. Everything else,
// booleans and mixed types included, compares as case-sensitive text, so '10' comes before '9'.
int compara(const QVariant &a, const QVariant &b)
{
    if (Expressao::nulo(a) && Expressao::nulo(b))
        return 0;
    if ((Expressao::numerico(a) || Expressao::nulo(a)) && (Expressao::numerico(b) || Expressao::nulo(b))) {
        const double x = Expressao::numero(a), y = Expressao::numero(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if ((ehData(a) || Expressao::nulo(a)) && (ehData(b) || Expressao::nulo(b))) {
        if (Expressao::nulo(a) || Expressao::nulo(b))
            return Expressao::nulo(a) ? -1 : 1;
        const QDateTime x = momento(a), y = momento(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return texto(a).compare(texto(b));
}

// The order of the tests decides the meaning of "+". Text on either side joins, even beside a date
// or a number, so '1' + '2' is '12'. A minus never joins.
QVariant soma(const QVariant &a, const QVariant &b, bool menos)
{
    if (!menos && (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString))
        return texto(a) + texto(b);
    // Counts calendar days and ignores the time of day: 23:00 on the 10th to 01:00 on the 11th is
    // 1 day.
    if (ehData(a) && ehData(b) && menos)
        return double(momento(b).daysTo(momento(a)));
    if (ehData(a) && !ehData(b)) {
        // Only whole days are added, after rounding: a date + 1.5 moves 2 days. The result keeps
        // the left side's type, date or date and time.
        const qint64 dias = qint64(std::llround(Expressao::numero(b))) * (menos ? -1 : 1);
        if (a.typeId() == QMetaType::QDate)
            return a.toDate().addDays(dias);
        return a.toDateTime().addDays(dias);
    }
    const double x = Expressao::numero(a), y = Expressao::numero(b);
    return menos ? x - y : x + y;
}

QVariant embutida(int id, const std::vector<std::unique_ptr<No>> &f, const Ambiente &amb)
{
    // Arguments are evaluated on demand, each time this is called. That lets iif evaluate only the
    // branch it returns.
    auto arg = [&](size_t i) { return Expressao::avaliaNo(f[i].get(), amb); };
    switch (id) {
    case Iif:
        return Expressao::verdade(arg(0)) ? arg(1) : arg(2);
    case Trim:
        return texto(arg(0)).trimmed();
    case Upper:
        return texto(arg(0)).toUpper();
    case Lower:
        return texto(arg(0)).toLower();
    case Left:
        // A negative count is raised to 0, because QString::left returns the whole string for one.
        // Fractions are cut: 2.9 takes 2 characters.
        return texto(arg(0)).left(qMax(0, int(Expressao::numero(arg(1)))));
    case Right:
        return texto(arg(0)).right(qMax(0, int(Expressao::numero(arg(1)))));
    case Copy: {
        const QString s = texto(arg(0));
        // Positions count from 1, and lower ones are raised to 1. copy('abcdef', 2, 3) becomes
        // mid(1, 3), which is 'bcd'. Without a count the rest of the text is taken.
        const int inicio = qMax(1, int(Expressao::numero(arg(1))));
        const int n = f.size() > 2 ? qMax(0, int(Expressao::numero(arg(2)))) : int(s.size());
        return s.mid(inicio - 1, n);
    }
    case Len:
        return double(texto(arg(0)).size());
    case Formata:
        return regional::formatFloat(texto(arg(0)), Expressao::numero(arg(1)));
    case FormataData: {
        const QVariant v = arg(1);
        // A null date prints as nothing. A value that is not a date is read from its text and set
        // at midnight.
        if (Expressao::nulo(v))
            return QString();
        return regional::formatDateTime(texto(arg(0)), ehData(v) ? momento(v) : QDateTime(regional::toDate(texto(v)), QTime(0, 0)));
    }
    case Vazio:
        // Text made only of spaces counts as empty.
        return texto(arg(0)).trimmed().isEmpty();
    case Abs:
        return std::fabs(Expressao::numero(arg(0)));
    case Arredonda: {
        // casas = 2 builds the mask "0.00". Fractions are cut, and anything below 1, negatives
        // included, rounds to a whole number. The formatted text is read back so that the result
        // is a number again.
        const double casas = f.size() > 1 ? Expressao::numero(arg(1)) : 0;
        // Through the mask routine: halves away from zero on 15 digits, as
        // the printed figures are rounded.
        const QString mascara = casas >= 1 ? QStringLiteral("0.") + QString(int(casas), u'0') : QStringLiteral("0");
        return regional::toDoubleDef(regional::formatFloat(mascara, Expressao::numero(arg(0))), 0);
    }
    case Numero:
        return Expressao::numero(arg(0));
    case Texto:
        return texto(arg(0));
    case Hoje:
        return regional::Clock::today();
    case Agora:
        return regional::Clock::now();
    }
    return {};
}

} // namespace

// Returns a tree that is not yet bound, or null on failure. erro may be null and is left alone on
// success.
std::shared_ptr<Expressao> Expressao::analisa(const QString &texto, QString *erro)
{
    auto e = std::make_shared<Expressao>();
    // Stored before the parser is created, because the parser keeps a reference to this string.
    e->m_texto = texto;
    Analisador a(e->m_texto);
    e->m_raiz = a.expressao();
    if (!e->m_raiz) {
        if (erro)
            *erro = a.erro().isEmpty() ? QStringLiteral("expressão vazia") : a.erro();
        return nullptr;
    }
    return e;
}

// Lets erro be null, which the recursive function does not, hence the local string. Each call
// registers the aggregates with the resolver again.
bool Expressao::liga(Resolvedor &resolvedor, QString *erro)
{
    QString e;
    if (report::liga(m_raiz.get(), resolvedor, &e))
        return true;
    if (erro)
        *erro = e;
    return false;
}

// Tests the stored type, not the content: the text '12', a boolean and a null of a numeric type
// all give false.
bool Expressao::numerico(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return !v.isNull();
    default:
        return false;
    }
}

double Expressao::numero(const QVariant &v)
{
    // Booleans are converted here, so true + true is 2.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    return db::Field::toNumber(v);
}

// Null is false, and a number is true unless it is zero. Other values are true when their text is
// not empty, so the texts '0' and 'false' are both true.
bool Expressao::verdade(const QVariant &v)
{
    if (Expressao::nulo(v))
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (numerico(v))
        return v.toDouble() != 0;
    return !report::texto(v).isEmpty();
}

// Evaluates a node by recursion and leaves the tree unchanged, so one bound tree can be evaluated
// again with another Ambiente.
QVariant Expressao::avaliaNo(const No *no, const Ambiente &amb)
{
    switch (no->tipo) {
    case No::Constante:
        return no->valor;
    case No::Nome:
        switch (no->ligacao) {
        case No::Campo:
            return amb.campo(no->indice);
        case No::Variavel:
            return amb.variavel(no->indice);
        case No::FuncaoTela:
            return amb.funcao(no->indice, {});
        default:
            return {};
        }
    case No::Unario: {
        const QVariant a = avaliaNo(no->filhos[0].get(), amb);
        if (no->op == Nao)
            return !verdade(a);
        return -numero(a);
    }
    case No::Binario: {
        // Must come before both operands are evaluated below: the right side is skipped when the
        // left one settles the result. The value is a boolean, not one of the operands.
        if (no->op == E)
            return verdade(avaliaNo(no->filhos[0].get(), amb)) && verdade(avaliaNo(no->filhos[1].get(), amb));
        if (no->op == Ou)
            return verdade(avaliaNo(no->filhos[0].get(), amb)) || verdade(avaliaNo(no->filhos[1].get(), amb));
        const QVariant a = avaliaNo(no->filhos[0].get(), amb);
        const QVariant b = avaliaNo(no->filhos[1].get(), amb);
        switch (no->op) {
        case Mais:
            return soma(a, b, false);
        case Menos:
            return soma(a, b, true);
        case Vezes:
            return numero(a) * numero(b);
        case Divide: {
            // A failed division prints 0, as the listings that divide
            // (average price, margin) expect.
            const double d = numero(b);
            return d == 0 ? 0.0 : numero(a) / d;
        }
        case Igual:
            return compara(a, b) == 0;
        case Diferente:
            return compara(a, b) != 0;
        case Menor:
            return compara(a, b) < 0;
        case Maior:
            return compara(a, b) > 0;
        case MenorIgual:
            return compara(a, b) <= 0;
        case MaiorIgual:
            return compara(a, b) >= 0;
        }
        return {};
    }
    case No::Chamada:
        switch (no->ligacao) {
        case No::Agregado:
            // The argument is not evaluated here; the value comes from the Ambiente under the
            // index that novoAgregado returned.
            return amb.agregado(no->indice);
        case No::Embutida:
            return embutida(no->indice, no->filhos, amb);
        case No::FuncaoTela: {
            QVariantList args;
            args.reserve(qsizetype(no->filhos.size()));
            // Unlike for the built-in functions, all arguments are evaluated before the call, from
            // left to right.
            for (const auto &f : no->filhos)
                args << avaliaNo(f.get(), amb);
            return amb.funcao(no->indice, args);
        }
        default:
            return {};
        }
    }
    return {};
}

} // namespace report
