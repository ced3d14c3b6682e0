#pragma once
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace db {

class DataSet;

// One column of a dataset, seen through its current row (or the row being
// edited). Conversions follow the shop's regional conventions: "," as the
// decimal separator, dates as dd/mm/yy.
class Field {
public:
    Field(DataSet *owner, int index, const QString &name, QMetaType::Type type);

    const QString &FieldName() const { return m_name; }
    int Index() const { return m_index; }
    QMetaType::Type DataType() const { return m_type; }
    bool IsCalculated() const { return m_calculated; }
    void setCalculated(bool c) { m_calculated = c; }

    QVariant Value() const;
    void setValue(const QVariant &v);
    bool IsNull() const;
    void Clear() { setValue(QVariant()); }

    QString AsString() const;
    int AsInteger() const;
    double AsFloat() const;
    QDateTime AsDateTime() const;
    QDate AsDate() const;
    QByteArray AsBytes() const;

    void setAsString(const QString &s);
    void setAsInteger(int v) { setValue(v); }
    void setAsFloat(double v) { setValue(v); }
    void setAsDateTime(const QDateTime &v) { setValue(v); }
    void setAsDate(const QDate &v) { setValue(v); }

    // Converts a value to this column's type (used when writing).
    QVariant coerce(const QVariant &v) const;

    // Conversions used by every field and by grids.
    static QString toText(const QVariant &v);
    static double toNumber(const QVariant &v);

private:
    DataSet *m_owner;
    int m_index;
    QString m_name;
    QMetaType::Type m_type;
    bool m_calculated = false;
};

} // namespace db
