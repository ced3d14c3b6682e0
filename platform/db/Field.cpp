#include "platform/db/Field.h"

#include "platform/db/DataSet.h"
#include "platform/regional/Regional.h"

#include <cmath>

namespace db {

Field::Field(DataSet *owner, int index, const QString &name, QMetaType::Type type)
    : m_owner(owner), m_index(index), m_name(name), m_type(type)
{
}

QVariant Field::Value() const
{
    return m_owner->valueAt(m_index);
}

void Field::setValue(const QVariant &v)
{
    m_owner->setValueAt(m_index, v);
}

bool Field::IsNull() const
{
    const QVariant v = Value();
    return !v.isValid() || v.isNull();
}

namespace {
QString numberText(double d)
{
    if (std::isnan(d) || std::isinf(d))
        return QStringLiteral("0");
    return regional::floatToStr(d);
}

bool parseNumber(const QString &text, double *out)
{
    bool ok = false;
    *out = regional::toDouble(text, &ok);
    return ok;
}

QDate parseDate(const QString &text)
{
    bool ok = false;
    const QDate d = regional::toDate(text, &ok);
    return ok ? d : QDate();
}
} // namespace

QString Field::toText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(v.toDouble());
    case QMetaType::QDate:
        return regional::formatDate(v.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0))
            return regional::formatDate(dt.date());
        return regional::dateTimeToStr(dt);
    }
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

double Field::toNumber(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        double d = 0;
        return parseNumber(v.toString(), &d) ? d : 0.0;
    }
    return v.toDouble();
}

QString Field::AsString() const
{
    return toText(Value());
}

int Field::AsInteger() const
{
    const QVariant v = Value();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return int(std::llround(v.toDouble()));
    return int(toNumber(v));
}

double Field::AsFloat() const
{
    return toNumber(Value());
}

QDateTime Field::AsDateTime() const
{
    const QVariant v = Value();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QString: {
        const QDate d = parseDate(v.toString());
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    default:
        return QDateTime();
    }
}

QDate Field::AsDate() const
{
    return AsDateTime().date();
}

QByteArray Field::AsBytes() const
{
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}

void Field::setAsString(const QString &s)
{
    setValue(coerce(s));
}

QVariant Field::coerce(const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    const bool isText = v.typeId() == QMetaType::QString;
    switch (m_type) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short: {
        double d = 0;
        if (isText) {
            if (v.toString().trimmed().isEmpty())
                return QVariant();
            if (!parseNumber(v.toString(), &d))
                return QVariant();
        } else {
            d = v.toDouble();
        }
        if (m_type == QMetaType::LongLong)
            return QVariant(qint64(std::llround(d)));
        return QVariant(int(std::llround(d)));
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        double d = 0;
        if (isText) {
            if (!parseNumber(v.toString(), &d))
                return QVariant();
            return d;
        }
        return v.toDouble();
    }
    case QMetaType::QDate:
        if (isText)
            return parseDate(v.toString());
        return v.toDate();
    case QMetaType::QDateTime:
        if (isText) {
            const QDate d = parseDate(v.toString().section(QLatin1Char(' '), 0, 0));
            if (!d.isValid())
                return QVariant();
            const QTime t = QTime::fromString(v.toString().section(QLatin1Char(' '), 1, 1),
                                              QStringLiteral("hh:mm:ss"));
            return QDateTime(d, t.isValid() ? t : QTime(0, 0));
        }
        return v.toDateTime();
    case QMetaType::QString:
        if (v.typeId() == QMetaType::Double)
            return numberText(v.toDouble());
        if (v.typeId() == QMetaType::QByteArray)
            return QString::fromUtf8(v.toByteArray());
        return v.toString();
    case QMetaType::QByteArray:
        if (isText)
            return v.toString().toUtf8();
        return v.toByteArray();
    default:
        return v;
    }
}

} // namespace db
