#include "filestamp.h"

#include <sys/stat.h>

namespace {

// The entry's part: lstat of the name, which does not follow a link.
FileStamp EntryStamp(const QByteArray& path) {
    FileStamp stamp;
    struct stat entry {};
    if (::lstat(path.constData(), &entry) != 0) return stamp;
    stamp.exists = true;
    stamp.link = S_ISLNK(entry.st_mode);
    stamp.entryDevice = entry.st_dev;
    stamp.entryInode = entry.st_ino;
    return stamp;
}

void StampFile(FileStamp& stamp, const struct stat& file) {
    stamp.reaches = true;
    stamp.device = file.st_dev;
    stamp.inode = file.st_ino;
    stamp.size = file.st_size;
    stamp.modifiedSeconds = file.st_mtim.tv_sec;
    stamp.modifiedNanoseconds = file.st_mtim.tv_nsec;
}

} // namespace

FileStamp StampOfName(const QByteArray& path) {
    FileStamp stamp = EntryStamp(path);
    struct stat file {};
    if (stamp.exists && ::stat(path.constData(), &file) == 0) StampFile(stamp, file);
    return stamp;
}

FileStamp StampOfOpenFile(const QByteArray& path, int descriptor) {
    FileStamp stamp = EntryStamp(path);
    struct stat file {};
    if (::fstat(descriptor, &file) == 0) StampFile(stamp, file);
    return stamp;
}
