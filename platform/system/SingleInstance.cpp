#include "platform/system/SingleInstance.h"

#include "platform/files/Paths.h"

#include <QDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sys {

SingleInstance::SingleInstance(const QString &name)
    : m_path(files::dataRoot() + QLatin1Char('/') + name.toLower() + QStringLiteral(".lock"))
{
}

SingleInstance::~SingleInstance()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SingleInstance::acquire()
{
    if (m_held)
        return true;
    QDir().mkpath(files::dataRoot());
    if (m_fd < 0)
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        m_held = true;
        return true;
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        m_held = true;
        return true;
    }
    return false;
}

} // namespace sys
