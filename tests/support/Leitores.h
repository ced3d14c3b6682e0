#pragma once
#include <QString>
#include <QStringList>

// Debian's own readers of the files the program writes (pdftotext,
// xlsx2csv, unrtf, xmllint...), so tests check a file as others read it.
namespace testsupport {

// Runs a reader; its standard output (UTF-8, or Windows-1252 for readers
// that write that), or a null string with erro set. A parser that
// complains on its error output counts as failed.
QString le(const QString &programa, const QStringList &argumentos, QString *erro, bool cp1252 = false);

// pdftotext -layout, pages split at the form feeds.
QStringList paginasPdf(const QString &pdf, QString *erro);

} // namespace testsupport
