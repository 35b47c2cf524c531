/*
 * Takes an flock without blocking and keeps its descriptor open as the sign of holding; -1 means
 * not held.
 */
#include "FolderLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FolderLock::~FolderLock()
{
    Release();
}

bool FolderLock::Take()
{
    if (Held())
        return true;
    const int descriptor = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (descriptor < 0)
        return true;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may change errno. Only EWOULDBLOCK means another holder.
        const bool heldElsewhere = errno == EWOULDBLOCK;
        ::close(descriptor);
        return !heldElsewhere;
    }
    m_descriptor = descriptor;
    return true;
}

void FolderLock::Release()
{
    if (!Held())
        return;
    ::close(m_descriptor); // closing the file lets the lock go
    m_descriptor = -1;
}
