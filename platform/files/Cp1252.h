#pragma once
#include <QByteArray>
#include <QString>

namespace files {

// Windows-1252, the encoding of settings files and of raw printer and port
// output. Characters outside it are written as '?'.
QByteArray toCp1252(const QString &text);
QString fromCp1252(const QByteArray &bytes);

// Whether Windows-1252 holds every character of `texto` (the set of the
// shop's databases: the accented letters, "€", "–" and the like; no emoji,
// no other alphabet). Control characters (a line break, a tab) count as held.
// *fora gets the first character it cannot hold (an emoji whole, both halves
// of its pair).
bool cabeEmCp1252(const QString &texto, QString *fora = nullptr);

} // namespace files
