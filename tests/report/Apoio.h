#pragma once
#include "platform/db/MemTable.h"

#include <QString>
#include <QStringList>

#include <memory>

// Shared by the report tests: a table of sales to print and the readers
// (Debian's own tools) that read the files back.
namespace apoio {

// n sales, porCaixa to a cash session: NOTA 1..n, DATA, CLIENTE, VALOR,
// CAIXA 1, 2, ...
std::unique_ptr<db::MemTable> vendas(int n, int porCaixa);
double valorDaVenda(int i); // i from 0
QString clienteDaVenda(int i);

// A fixture layout of tests/report/layouts.
QString layout(const QString &nome);

// Runs a reader; its standard output (UTF-8, or Windows-1252 for readers
// that write that), or a null string with erro set.
QString le(const QString &programa, const QStringList &argumentos, QString *erro, bool cp1252 = false);

// pdftotext -layout, pages split at the form feeds.
QStringList paginasPdf(const QString &pdf, QString *erro);

// Money as the reports print it.
QString dinheiro(double v);

} // namespace apoio
