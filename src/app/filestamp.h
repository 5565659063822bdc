// What the file at a list's name is, as the system tells files apart: the
// name's own entry (the file itself, or a link put there) and the file it
// reaches, with that file's size, modification time and inode change time
// (which no program can set back). The editor keeps the stamp of the file a
// list was opened from (and of each save), with a hash of its bytes, so that
// Save can tell when another program has replaced the file, written into it
// or put a link at its name since, and need not ask when only the times of
// the same bytes changed.
#pragma once

#include <QByteArray>

#include <cstdint>

struct ReplacedFile;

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
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the name path (file-system bytes) now; a name with no entry
// gives a stamp with exists false.
FileStamp StampOfName(const QByteArray& path);
// The stamp of the name path whose file is open as descriptor: the file read
// is the one stamped, whatever the name reaches a moment later.
FileStamp StampOfOpenFile(const QByteArray& path, int descriptor);
// The stamp of the file a save put at path: the name's entry as it was
// checked before the save when that was a link (a link the list was opened
// through stays), else the written file itself; the file's part from what
// the writer's own descriptor told (written). When the writer could not
// tell it, the stamp of the name now.
FileStamp StampOfWrittenFile(const QByteArray& path, const FileStamp& checked,
                             const ReplacedFile& written);

// True when now has a link at the name that opened did not have: another
// link, or one where the list's file was.
bool IsNewLink(const FileStamp& now, const FileStamp& opened);

// The hash the editor keeps of a list file's bytes.
QByteArray ContentHash(const QByteArray& bytes);
// True when the file at path (stamped now) holds the bytes of kept, whose
// hash is keptHash: same size and the same hash. False when there is no
// hash, the sizes differ or the file cannot be read.
bool HoldsKeptBytes(const QByteArray& path, const FileStamp& now, const FileStamp& kept,
                    const QByteArray& keptHash);
