// The lock every editor takes on a folder before it compares a list's file
// there with what it kept and holds until the list is replaced and its new
// stamp taken: between editors, the check and the replace are one step. A
// second editor saving into the folder waits (a save holds it for
// milliseconds) and then finds the file the first one wrote; how long it
// waits, and what it tells meanwhile, is the caller's (TryTake in a loop).
//
// It is an advisory lock on the folder itself (flock), so it leaves no file
// behind and ends with the process that holds it. Programs other than the
// editor need not take it, but one may hold it as long as it likes. Where
// the folder cannot be opened for reading or the file system has no such
// locks, nothing is held and the save goes on as it would without a second
// editor.
#pragma once

#include <QByteArray>

class FolderSaveLock {
  public:
    // What an attempt to take the lock found.
    enum class Attempt {
        Taken,     // the lock is held now
        Busy,      // another process (or another lock of this one) holds it
        Unlockable // the folder cannot be opened or locked: nothing is held
    };

    // Holds nothing.
    FolderSaveLock() = default;
    FolderSaveLock(const FolderSaveLock&) = delete;
    FolderSaveLock& operator=(const FolderSaveLock&) = delete;
    ~FolderSaveLock();

    // Takes the lock on folder (file-system bytes), waiting while another
    // holds it, for as long as it holds it; a lock held before is let go
    // first. False when nothing could be held (see above).
    bool Take(const QByteArray& folder);
    // Takes the lock only when nobody holds it, without waiting; a lock held
    // before is let go first.
    Attempt TryTake(const QByteArray& folder);
    // Lets the lock go; nothing when none is held. Take takes it again.
    void Release();

  private:
    Attempt Lock(const QByteArray& folder, bool wait);

    int m_descriptor = -1;
};
