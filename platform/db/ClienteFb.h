#pragma once
// What the reads that go straight to the Firebird client library share:
// descriptor areas, the error text, and the columns as the Qt driver would
// give them. Only platform/db and the benchmarks' floors include this.
#include <QDate>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <ibase.h>

namespace db::fb {

inline constexpr unsigned short kDialeto = SQL_DIALECT_V6;
// The bytes of the longest text value Firebird takes (VARCHAR's limit).
inline constexpr int kMaiorTexto = 32765;
// The day 0 of Firebird's dates (modified Julian day).
inline QDate DiaZero()
{
    return QDate::fromJulianDay(2400001);
}

XSQLDA *NovoDA(int n);
void LiberaDA(XSQLDA *da);
inline bool Falhou(const ISC_STATUS *s)
{
    return s[0] == 1 && s[1] > 0;
}
// Firebird's text, its lines joined as Qt's driver joins them.
QString TextoDoStatus(const ISC_STATUS *status);

// The type the driver gives a column; false for BLOB and ARRAY, which are
// read the usual way.
bool TipoDaColuna(const XSQLVAR &v, QMetaType::Type *tipo);
// The column's value as the driver gives it (null as an invalid QVariant).
QVariant ValorDaColuna(const XSQLVAR &v);
// A column's value as stored, for a column not null: a whole number
// (SMALLINT, INTEGER, BIGINT, before its scale) or a real (FLOAT, DOUBLE).
// False for any other type.
bool InteiroBruto(const XSQLVAR &v, qint64 *valor);
bool RealBruto(const XSQLVAR &v, double *valor);

// Room for each output column's value and null flag, once described.
void PreparaSaida(XSQLDA *saida);

// Prepares `sql` on the statement handle and describes its columns (and,
// when `entrada` is given, its '?' marks) into areas grown to fit. False
// with the database's text in *erro.
bool Prepara(isc_db_handle *base, isc_tr_handle *t, isc_stmt_handle *comando, const QByteArray &sql,
             XSQLDA **saida, XSQLDA **entrada, QString *erro);

// A value bound to a '?' mark as the client library takes it: its bytes
// kept in `bytes` (alive while the statement runs), the variable (whose
// null flag is allocated) pointed at them. Texts, whole and real numbers,
// dates, moments, booleans and null; false for any other type.
bool Liga(XSQLVAR &v, const QVariant &valor, QByteArray &bytes);

} // namespace db::fb
