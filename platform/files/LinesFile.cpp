#include "platform/files/LinesFile.h"

#include "platform/files/Cp1252.h"
#include "platform/files/Paths.h"

#include <QFile>
#include <QSaveFile>

namespace files {

LinesFile LinesFile::open(const QString &windowsPath)
{
    return openReal(mapPath(windowsPath));
}

LinesFile LinesFile::openReal(const QString &path)
{
    LinesFile f;
    f.m_path = path;
    f.load();
    return f;
}

QString LinesFile::readLine(const QString &windowsPath, int index)
{
    return open(windowsPath).line(index);
}

void LinesFile::load()
{
    m_lines.clear();
    QFile file(m_path);
    m_exists = file.exists();
    if (!m_exists)
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_readError = file.errorString();
        return;
    }
    const QString text = fromCp1252(file.readAll());
    m_lines = text.split(QLatin1Char('\n'));
    for (QString &l : m_lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // A final line break does not start another line.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

QString LinesFile::line(int index) const
{
    if (index < 0 || index >= m_lines.size())
        return QString();
    return m_lines.at(index);
}

void LinesFile::setLine(int index, const QString &text)
{
    if (index < 0)
        return;
    while (m_lines.size() <= index)
        m_lines << QString();
    m_lines[index] = text;
}

bool LinesFile::save(QString *error) const
{
    if (!ensureParentFolder(m_path)) {
        if (error)
            *error = QStringLiteral("Não foi possível criar a pasta de %1").arg(m_path);
        return false;
    }
    QByteArray bytes;
    for (const QString &l : m_lines) {
        bytes += toCp1252(l);
        bytes += "\r\n";
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace files
