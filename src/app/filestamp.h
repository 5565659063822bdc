// What the file at a list's name is, as the system tells files apart: the
// name's own entry (the file itself, or a link put there) and the file it
// reaches, with that file's size and modification time. The editor keeps the
// stamp of the file a list was opened from (and of each save), so that Save
// can tell when another program has replaced the file, written into it or
// put a link at its name since.
#pragma once

#include <QByteArray>

#include <cstdint>

struct FileStamp {
    bool exists = false; // the name has an entry (a link that reaches nothing too)
    bool link = false;   // the entry is a symbolic link
    std::uint64_t entryDevice = 0;
    std::uint64_t entryInode = 0;
    bool reaches = false; // the name reaches a file
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the name path (file-system bytes) now; a name with no entry
// gives a stamp with exists false.
FileStamp StampOfName(const QByteArray& path);
// The stamp of the name path whose file is open as descriptor: the file read
// is the one stamped, whatever the name reaches a moment later.
FileStamp StampOfOpenFile(const QByteArray& path, int descriptor);
