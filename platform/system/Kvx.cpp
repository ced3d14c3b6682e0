#include "platform/system/Kvx.h"

#include "platform/files/LinesFile.h"

QString kvx(int which)
{
    if (which != 6)
        return QStringLiteral("nil");
    const QString line = files::LinesFile::readLine(QStringLiteral("c:\\kestrum\\kvx.ini"), 0);
    if (line.trimmed().isEmpty())
        return QStringLiteral("nil");
    return line;
}
