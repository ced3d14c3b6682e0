#pragma once
#include <QByteArray>
#include <QString>

namespace files {

// Windows-1252, the encoding of settings files and of raw printer and port
// output. Characters outside it are written as '?'.
QByteArray toCp1252(const QString &text);
QString fromCp1252(const QByteArray &bytes);

} // namespace files
