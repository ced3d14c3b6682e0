/*
 * Wraps the Firebird client's descriptor interface: it prepares statements, gives result columns
 * their buffers and converts values to and from QVariant. Prepara comes first and sizes the
 * descriptors, PreparaSaida then attaches the output buffers, and after a fetch the column readers
 * take values from them. Parameters go the other way through Liga, whose bytes live in the
 * caller's QByteArray. LiberaDA ends an output descriptor's life.
 */
#include "platform/db/ClienteFb.h"

#include <QDateTime>
#include <QTime>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace db::fb {

// Zeroed memory leaves the data and indicator pointers null, so LiberaDA works even before
// PreparaSaida. Room for at least one column is kept. Being calloc memory, it must go back through
// free.
XSQLDA *NovoDA(int n)
{
    auto *da = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n < 1 ? 1 : n)));
    da->version = SQLDA_VERSION1;
    da->sqln = short(n < 1 ? 1 : n);
    return da;
}

void LiberaDA(XSQLDA *da)
{
    if (!da)
        return;
    // Bounded by both counts, since sqld may report more columns than there is room for. It
    // deletes sqldata, so a descriptor still pointing into Liga's byte arrays must not arrive here
    // as it is.
    for (int i = 0; i < da->sqld && i < da->sqln; ++i) {
        delete[] da->sqlvar[i].sqldata;
        delete[] da->sqlvar[i].sqlind;
    }
    std::free(da);
}

QString TextoDoStatus(const ISC_STATUS *status)
{
    QString out;
    char linha[512];
    const ISC_STATUS *s = status;
    // fb_interpret moves `s` on to the next message and returns 0 at the end; the messages are
    // joined with " - ".
    while (fb_interpret(linha, sizeof(linha), &s)) {
        if (!out.isEmpty())
            out += QStringLiteral(" - ");
        out += QString::fromUtf8(linha);
    }
    return out;
}

bool TipoDaColuna(const XSQLVAR &v, QMetaType::Type *tipo)
{
    const bool escala = v.sqlscale < 0;
    // The low bit of sqltype only says that the column may be null, so it is masked off before
    // comparing types.
    switch (v.sqltype & ~1) {
    case SQL_VARYING:
    case SQL_TEXT:
        *tipo = QMetaType::QString;
        return true;
    case SQL_LONG:
    // A negative scale marks a decimal kept as an integer, hence Double instead of an integer
    // type. ValorDaColuna makes the same choice.
    case SQL_SHORT:
        *tipo = escala ? QMetaType::Double : QMetaType::Int;
        return true;
    case SQL_INT64:
        *tipo = escala ? QMetaType::Double : QMetaType::LongLong;
        return true;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        *tipo = QMetaType::Double;
        return true;
    case SQL_TIMESTAMP:
        *tipo = QMetaType::QDateTime;
        return true;
    case SQL_TYPE_TIME:
        *tipo = QMetaType::QTime;
        return true;
    case SQL_TYPE_DATE:
        *tipo = QMetaType::QDate;
        return true;
    case SQL_BOOLEAN:
        *tipo = QMetaType::Bool;
        return true;
    default:
        return false; // BLOB, ARRAY: read the usual way
    }
}

namespace {

template <typename T>
QVariant comEscala(T valor, int escala)
{
    if (escala >= 0)
        return QVariant(valor);
    // A stored 12345 with scale -2 becomes 12345 × 0.01, or 123.45.
    return QVariant(double(valor * std::pow(10.0, escala)));
}

} // namespace

QVariant ValorDaColuna(const XSQLVAR &v)
{
    // The indicator counts only when the type is marked nullable; nonzero then means null.
    if ((v.sqltype & 1) && *v.sqlind)
        return QVariant();
    const char *b = v.sqldata;
    switch (v.sqltype & ~1) {
    case SQL_VARYING:
        // A VARYING buffer starts with a short holding the byte length, followed by the text.
        return QString::fromUtf8(b + sizeof(short), *reinterpret_cast<const short *>(b));
    case SQL_TEXT:
        // Fixed-length text is taken at full sqllen, so its padding blanks stay in the value.
        return QString::fromUtf8(b, v.sqllen);
    case SQL_INT64:
        return comEscala(*reinterpret_cast<const qint64 *>(b), v.sqlscale);
    case SQL_LONG:
        return comEscala(*reinterpret_cast<const qint32 *>(b), v.sqlscale);
    case SQL_SHORT:
        // Widened to int so that the value agrees with the Int that TipoDaColuna announces.
        return v.sqlscale < 0 ? comEscala(*reinterpret_cast<const short *>(b), v.sqlscale)
                              : QVariant(int(*reinterpret_cast<const short *>(b)));
    case SQL_FLOAT:
        return QVariant(double(*reinterpret_cast<const float *>(b)));
    case SQL_DOUBLE:
        return QVariant(*reinterpret_cast<const double *>(b));
    case SQL_TIMESTAMP: {
        const auto *ts = reinterpret_cast<const ISC_TIMESTAMP *>(b);
        // Firebird counts time in ten-thousandths of a second: 36005000 / 10 is 3600500 ms, or
        // 01:00:00.500.
        return QDateTime(DiaZero().addDays(ts->timestamp_date),
                         QTime::fromMSecsSinceStartOfDay(int(ts->timestamp_time / 10)));
    }
    case SQL_TYPE_TIME:
        return QTime::fromMSecsSinceStartOfDay(int(*reinterpret_cast<const ISC_TIME *>(b) / 10));
    case SQL_TYPE_DATE:
        return DiaZero().addDays(*reinterpret_cast<const ISC_DATE *>(b));
    case SQL_BOOLEAN:
        return QVariant(bool(*b));
    }
    return QVariant();
}

// Gives the integer as stored, without scale: 123.45 at scale -2 yields 12345. Nulls are not
// tested, so the caller must check the indicator and apply sqlscale.
bool InteiroBruto(const XSQLVAR &v, qint64 *valor)
{
    switch (v.sqltype & ~1) {
    case SQL_SHORT: {
        short x;
        std::memcpy(&x, v.sqldata, sizeof x);
        *valor = x;
        return true;
    }
    case SQL_LONG: {
        qint32 x;
        std::memcpy(&x, v.sqldata, sizeof x);
        *valor = x;
        return true;
    }
    case SQL_INT64:
        std::memcpy(valor, v.sqldata, sizeof *valor);
        return true;
    default:
        return false;
    }
}

// As with InteiroBruto, the null indicator is left to the caller; false means the column is not
// floating point.
bool RealBruto(const XSQLVAR &v, double *valor)
{
    switch (v.sqltype & ~1) {
    case SQL_FLOAT: {
        float x;
        std::memcpy(&x, v.sqldata, sizeof x);
        *valor = x;
        return true;
    }
    case SQL_DOUBLE:
        std::memcpy(valor, v.sqldata, sizeof *valor);
        return true;
    default:
        return false;
    }
}

void PreparaSaida(XSQLDA *saida)
{
    for (int i = 0; i < saida->sqld; ++i) {
        XSQLVAR &v = saida->sqlvar[i];
        // sqllen leaves out the length prefix of VARYING: 40 bytes of text need 42.
        const int tamanho = (v.sqltype & ~1) == SQL_VARYING ? v.sqllen + int(sizeof(short)) : v.sqllen;
        v.sqldata = new char[tamanho > 0 ? tamanho : 1];
        v.sqlind = new short[1]{0};
    }
}

bool Prepara(isc_db_handle *base, isc_tr_handle *t, isc_stmt_handle *comando, const QByteArray &sql,
             XSQLDA **saida, XSQLDA **entrada, QString *erro)
{
    ISC_STATUS_ARRAY s;
    *saida = NovoDA(1);
    // The && chain stops at the first failing call, so `s` still holds that call's status for
    // TextoDoStatus. Even on failure *saida is allocated and the caller must free it.
    bool ok = !(isc_dsql_allocate_statement(s, base, comando), Falhou(s))
              && !(isc_dsql_prepare(s, t, comando, 0, sql.constData(), kDialeto, *saida), Falhou(s));
    // The first attempt has room for one column; sqld then tells the real count. For 12 columns
    // the descriptor is replaced and described again, with no second prepare. Plain free is
    // enough, as no buffers are attached yet.
    if (ok && (*saida)->sqld > (*saida)->sqln) {
        const int n = (*saida)->sqld;
        std::free(*saida);
        *saida = NovoDA(n);
        ok = !(isc_dsql_describe(s, comando, kDialeto, *saida), Falhou(s));
    }
    // Left untouched if preparing failed, so the caller should start *entrada as null.
    if (ok && entrada) {
        *entrada = NovoDA(1);
        ok = !(isc_dsql_describe_bind(s, comando, kDialeto, *entrada), Falhou(s));
        if (ok && (*entrada)->sqld > (*entrada)->sqln) {
            const int n = (*entrada)->sqld;
            std::free(*entrada);
            *entrada = NovoDA(n);
            ok = !(isc_dsql_describe_bind(s, comando, kDialeto, *entrada), Falhou(s));
        }
    }
    if (!ok && erro)
        *erro = TextoDoStatus(s);
    return ok;
}

// Replaces the described parameter type with one that suits the value. `v` points into `b`
// afterwards, so `b` must stay alive and unchanged until the statement has run; v.sqlind must
// already be allocated.
bool Liga(XSQLVAR &v, const QVariant &valor, QByteArray &b)
{
    // A scale left from the described column, say -2, would make a bound 12345 count as 123.45.
    v.sqlscale = 0;
    v.sqlsubtype = 0;
    if (valor.isNull()) {
        v.sqltype = SQL_VARYING | 1;
        b = QByteArray(int(sizeof(short)), '\0');
        v.sqllen = 0;
        v.sqldata = b.data();
        *v.sqlind = -1;
        return true;
    }
    const auto copia = [&b](const auto &x) { b = QByteArray(reinterpret_cast<const char *>(&x), int(sizeof(x))); };
    switch (valor.typeId()) {
    case QMetaType::QString: {
        const QByteArray utf8 = valor.toString().toUtf8();
        if (utf8.size() > kMaiorTexto)
            return false;
        const short n = short(utf8.size());
        // The text "01." becomes five bytes, a two-byte length and three characters, while sqllen
        // stays 3.
        b = QByteArray(reinterpret_cast<const char *>(&n), int(sizeof(short))) + utf8;
        v.sqltype = SQL_VARYING | 1;
        v.sqllen = n;
        break;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
        copia(qint64(valor.toLongLong()));
        v.sqltype = SQL_INT64 | 1;
        v.sqllen = sizeof(qint64);
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        copia(valor.toDouble());
        v.sqltype = SQL_DOUBLE | 1;
        v.sqllen = sizeof(double);
        break;
    case QMetaType::QDate:
        copia(ISC_DATE(DiaZero().daysTo(valor.toDate())));
        v.sqltype = SQL_TYPE_DATE | 1;
        v.sqllen = sizeof(ISC_DATE);
        break;
    case QMetaType::QDateTime: {
        const QDateTime m = valor.toDateTime();
        ISC_TIMESTAMP ts;
        ts.timestamp_date = ISC_DATE(DiaZero().daysTo(m.date()));
        // The reverse of ValorDaColuna: 3600500 ms becomes 36005000 units.
        ts.timestamp_time = ISC_TIME(m.time().msecsSinceStartOfDay() * 10);
        copia(ts);
        v.sqltype = SQL_TIMESTAMP | 1;
        v.sqllen = sizeof(ISC_TIMESTAMP);
        break;
    }
    case QMetaType::Bool:
        copia(char(valor.toBool() ? 1 : 0));
        v.sqltype = SQL_BOOLEAN | 1;
        v.sqllen = 1;
        break;
    default:
        return false;
    }
    // Taken only after `b` has its final content, because assigning to `b` can move its storage.
    v.sqldata = b.data();
    *v.sqlind = 0;
    return true;
}

} // namespace db::fb
