#pragma once
#include <QString>
#include <QStringList>

namespace files {

// A settings file read and written by 0-based line number, as the shop's
// .INI files are: Windows-1252, CR LF. LF-only files read the same. A missing
// file, or a line past its end, reads as empty text.
class LinesFile {
public:
    // Opens the file a Windows path maps to (see Paths.h).
    static LinesFile open(const QString &windowsPath);
    // Opens a real path on this machine, no mapping.
    static LinesFile openReal(const QString &path);

    // One line of a file in one call; "" when the file or line is missing.
    static QString readLine(const QString &windowsPath, int index);

    bool exists() const { return m_exists; }
    // The file is there but could not be read (no permission, a folder...):
    // the reason, else empty. Its lines then read as empty.
    const QString &readError() const { return m_readError; }
    const QString &path() const { return m_path; }
    int count() const { return int(m_lines.size()); }
    QString line(int index) const;
    const QStringList &lines() const { return m_lines; }

    // Sets a line, padding with empty lines when the file is shorter.
    void setLine(int index, const QString &text);
    void setLines(const QStringList &lines) { m_lines = lines; }
    void append(const QString &text) { m_lines << text; }

    // Writes every line followed by CR LF, creating folders as needed.
    // On failure returns false and, when asked, the reason.
    bool save(QString *error = nullptr) const;

private:
    void load();
    QString m_path;
    QStringList m_lines;
    bool m_exists = false;
    QString m_readError;
};

} // namespace files
