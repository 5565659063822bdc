// The lock every editor takes on a folder before it compares a list's file
// there with what it kept and holds until the list is replaced and its new
// stamp taken: between editors, the check and the replace are one step. A
// second editor saving into the folder waits (a save holds it for
// milliseconds) and then finds the file the first one wrote.
//
// It is an advisory lock on the folder itself (flock), so it leaves no file
// behind and ends with the process that holds it. Programs other than the
// editor do not take it. Where the folder cannot be opened for reading or
// the file system has no such locks, nothing is held and the save goes on
// as it would without a second editor.
#pragma once

#include <QByteArray>

class FolderSaveLock {
  public:
    // Holds nothing.
    FolderSaveLock() = default;
    FolderSaveLock(const FolderSaveLock&) = delete;
    FolderSaveLock& operator=(const FolderSaveLock&) = delete;
    ~FolderSaveLock();

    // The folder a save of the file at path replaces it in: the folder of the
    // file a link reaches when throughLink, else the folder of the name.
    static QByteArray FolderOf(const QByteArray& path, bool throughLink);

    // Takes the lock on folder (file-system bytes), waiting while another
    // holds it; a lock held before is let go first. False when nothing could
    // be held (see above).
    bool Take(const QByteArray& folder);
    // Takes the lock only when nobody holds it: false at once when another
    // editor does, or when nothing could be held.
    bool TryTake(const QByteArray& folder);
    // Lets the lock go; nothing when none is held. Take takes it again.
    void Release();

  private:
    bool Lock(const QByteArray& folder, bool wait);

    int m_descriptor = -1;
};
