#pragma once
#include <QString>

namespace sys {

// Keeps a second copy of the program from running on this PC: an exclusive
// lock on a file in the data root. The system drops the lock when the
// process ends, however it ends, so a crashed copy does not leave it held.
class SingleInstance {
public:
    explicit SingleInstance(const QString &name);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True when this process now holds the lock (the first copy); false when
    // another copy holds it. A lock file that cannot be made at all counts as
    // acquired: the guard must not keep the shop from working.
    bool acquire();
    bool held() const { return m_fd >= 0 && m_held; }
    QString lockPath() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
    bool m_held = false;
};

} // namespace sys
