#include "platform/files/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {
QHash<QString, QString> &overrides()
{
    static QHash<QString, QString> map;
    return map;
}

QString joinLowered(const QString &root, const QString &relative)
{
    QStringList parts;
    for (const QString &p : relative.split(QRegularExpression(QStringLiteral("[\\\\/]")),
                                           Qt::SkipEmptyParts)) {
        if (p == QLatin1String("."))
            continue;
        if (p == QLatin1String("..")) {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts << p.toLower();
    }
    QString out = root;
    for (const QString &p : parts)
        out += QLatin1Char('/') + p;
    return out;
}

QString firstExisting(const QStringList &candidates)
{
    for (const QString &c : candidates)
        if (QFileInfo::exists(c))
            return c;
    return candidates.last();
}
} // namespace

QString dataRoot()
{
    QString root = qEnvironmentVariable("MARVETTA_HOME");
    if (root.isEmpty())
        root = QDir::homePath() + QStringLiteral("/.local/share/marvetta");
    while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root;
}

QString mapPathOnto(const QString &root, const QString &windowsPath)
{
    const QString path = windowsPath.trimmed();
    if (path.startsWith(QLatin1Char('/')))
        return path;
    static const QRegularExpression drive(QStringLiteral("^([A-Za-z]):(.*)$"));
    const auto m = drive.match(path);
    if (m.hasMatch())
        return joinLowered(root + QLatin1Char('/') + m.captured(1).toLower(), m.captured(2));
    if (path.startsWith(QLatin1String("\\\\")))
        return joinLowered(root + QStringLiteral("/unc"), path.mid(2));
    return joinLowered(root + QStringLiteral("/programa"), path);
}

QString mapPath(const QString &windowsPath)
{
    return mapPathOnto(dataRoot(), windowsPath);
}

QString programFolder()
{
    return dataRoot() + QStringLiteral("/programa");
}

QString programFile(const QString &name)
{
    return joinLowered(programFolder(), name);
}

bool ensureParentFolder(const QString &filePath)
{
    return QDir().mkpath(QFileInfo(filePath).absolutePath());
}

namespace {
QString motivoDoErro(int erro)
{
    switch (erro) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("O disco está cheio.");
    case EROFS:
        return QStringLiteral("A pasta está protegida contra gravação (somente leitura).");
    case EACCES:
    case EPERM:
        return QStringLiteral("Sem permissão para gravar na pasta.");
    default:
        return QStringLiteral("Erro %1: %2").arg(erro).arg(QString::fromLocal8Bit(std::strerror(erro)));
    }
}
} // namespace

bool podeGravarNaPasta(const QString &folder, qint64 bytes, QString *motivo)
{
    if (!QDir().mkpath(folder)) {
        // mkpath hides errno: try the last missing level by hand for it.
        const QByteArray nome = QFile::encodeName(folder);
        errno = 0;
        const int r = ::mkdir(nome.constData(), 0777);
        *motivo = motivoDoErro(r == 0 || errno == 0 ? EACCES : errno);
        return false;
    }
    const QByteArray nome = QFile::encodeName(folder + QStringLiteral("/.gravacao.%1").arg(::getpid()));
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        *motivo = motivoDoErro(errno);
        return false;
    }
    int erro = 0;
    static const QByteArray bloco(64 * 1024, '\0');
    for (qint64 feito = 0; feito < bytes && erro == 0;) {
        const ssize_t n = ::write(fd, bloco.constData(), size_t(std::min<qint64>(bloco.size(), bytes - feito)));
        if (n < 0) {
            if (errno != EINTR)
                erro = errno;
        } else {
            feito += n;
        }
    }
    // Some file systems only find the disk full when the data reach it.
    if (erro == 0 && ::fsync(fd) != 0)
        erro = errno;
    ::close(fd);
    ::unlink(nome.constData());
    if (erro != 0) {
        *motivo = motivoDoErro(erro);
        return false;
    }
    return true;
}

PortTarget mapPort(const QString &portName)
{
    QString name = portName.trimmed();
    if (name.endsWith(QLatin1Char(':')) && name.size() <= 6)
        name.chop(1);
    const QString key = name.toUpper();
    if (overrides().contains(key))
        return {PortTarget::Device, overrides().value(key)};

    static const QRegularExpression lpt(QStringLiteral("^LPT([1-9])$"));
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]?)$"));
    if (auto m = lpt.match(key); m.hasMatch()) {
        const int n = m.captured(1).toInt() - 1;
        return {PortTarget::Device,
                firstExisting({QStringLiteral("/dev/usb/lp%1").arg(n),
                               QStringLiteral("/dev/lp%1").arg(n)})};
    }
    if (auto m = com.match(key); m.hasMatch()) {
        const int n = m.captured(1).toInt() - 1;
        return {PortTarget::Device,
                firstExisting({QStringLiteral("/dev/ttyUSB%1").arg(n),
                               QStringLiteral("/dev/ttyS%1").arg(n)})};
    }
    if (name.startsWith(QLatin1String("\\\\"))) {
        const QStringList parts = name.mid(2).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
        if (parts.size() >= 2)
            return {PortTarget::CupsQueue, parts.at(1)};
    }
    return {PortTarget::Path, mapPath(name)};
}

void setPortOverride(const QString &portName, const QString &devicePath)
{
    QString key = portName.trimmed().toUpper();
    if (key.endsWith(QLatin1Char(':')))
        key.chop(1);
    overrides().insert(key, devicePath);
}

void clearPortOverrides()
{
    overrides().clear();
}

} // namespace files
