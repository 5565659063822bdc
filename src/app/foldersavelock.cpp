/*
 * Holds a folder's flock through one descriptor, kept only when the lock was taken, so
 * m_descriptor is -1 exactly while nothing is held.
 */
#include "foldersavelock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FolderSaveLock::~FolderSaveLock() {
    Release();
}

bool FolderSaveLock::Take(const QByteArray& folder) {
    return Lock(folder, true) == Attempt::Taken;
}

FolderSaveLock::Attempt FolderSaveLock::TryTake(const QByteArray& folder) {
    return Lock(folder, false);
}

void FolderSaveLock::Release() {
    if (m_descriptor >= 0) ::close(m_descriptor); // the lock goes with it
    m_descriptor = -1;
}

// A wait cut short by a signal waits again.
FolderSaveLock::Attempt FolderSaveLock::Lock(const QByteArray& folder, bool wait) {
    // Any lock held before ends here, even when the new one fails.
    Release();
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return Attempt::Unlockable;
    int result = 0;
    do {
        result = ::flock(descriptor, LOCK_EX | (wait ? 0 : LOCK_NB));
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // errno is read before close, which may change it: with LOCK_NB a lock held elsewhere
        // gives EWOULDBLOCK, reported as Busy.
        const Attempt attempt = errno == EWOULDBLOCK ? Attempt::Busy : Attempt::Unlockable;
        ::close(descriptor);
        return attempt;
    }
    m_descriptor = descriptor;
    return Attempt::Taken;
}
