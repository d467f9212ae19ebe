/*
 * Takes an flock on a file and keeps the open descriptor as the sign of ownership: m_fd stays at
 * -1 until tryLock() succeeds, and closing it in the destructor lets the lock go.
 */
#include "program_lock.h"

#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

ProgramLock::ProgramLock(QString path) : m_path(std::move(path)) {}

ProgramLock::~ProgramLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ProgramLock::tryLock()
{
    // Opening the file again would give a second descriptor, which conflicts with this object's
    // own lock.
    if (m_fd >= 0)
        return true;
    Paths::ensureDirectory(QFileInfo(m_path).absolutePath());
    // Not inherited by the helper processes: one of them outliving a crash
    // would otherwise keep the folder locked.
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_heldElsewhere = false;
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // LOCK_NB returns at once instead of waiting. EWOULDBLOCK means the lock is taken; other
    // errors leave m_heldElsewhere false.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        m_heldElsewhere = errno == EWOULDBLOCK;
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_heldElsewhere = false;
    m_error.clear();
    return true;
}

QString ProgramLock::dataFolderLock()
{
    return Paths::dataDirectory() + QStringLiteral("/.lock");
}
