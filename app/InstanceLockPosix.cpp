#include "app/InstanceLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

CInstanceLock::Result CInstanceLock::TryLock() {
    if (isLocked()) return Result::taken;
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return Result::unavailable;
    // A lock of the open file, not of the process: a second open in this
    // process meets it as well.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Result::heldElsewhere : Result::unavailable;
    }
    m_handle = fd;
    return Result::taken;
}

void CInstanceLock::Release() {
    if (!isLocked()) return;
    ::close(static_cast<int>(m_handle)); // gives the lock back
    m_handle = kNone;
}
