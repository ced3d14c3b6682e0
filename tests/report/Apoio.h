#pragma once
#include "platform/db/MemTable.h"
#include "tests/support/Leitores.h"

#include <QString>
#include <QStringList>

#include <memory>

// Shared by the report tests: a table of sales to print and the readers
// (Debian's own tools) that read the files back.
namespace apoio {

using testsupport::le;
using testsupport::paginasPdf;

// n sales, porCaixa to a cash session: NOTA 1..n, DATA, CLIENTE, VALOR,
// CAIXA 1, 2, ...
std::unique_ptr<db::MemTable> vendas(int n, int porCaixa);
double valorDaVenda(int i); // i from 0
QString clienteDaVenda(int i);

// A fixture layout of tests/report/layouts.
QString layout(const QString &nome);

// Money as the reports print it.
QString dinheiro(double v);

} // namespace apoio
