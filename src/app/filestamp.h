// What the file at a list's name is, as the system tells files apart: the
// name's own entry (the file itself, or a link put there), every link on the
// way from the name to the file with what it says, where that way ends, and
// the file reached, with its size, modification time and inode change time
// (which no program can set back). The editor keeps the stamp of the file a
// list was opened from (and of each save), with a hash of its bytes, so that
// Save can tell when another program has replaced the file, written into it
// or put, taken or turned a link on its way since, and need not ask when only
// the times of the same bytes changed.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

struct ReplacedFile;

// One link on the way from a list's name to its file: where it lies, what it
// says (as the link holds it) and which entry it is. The text is compared as
// well as the entry, since a freed inode number is handed out again.
struct LinkStep {
    QByteArray path;
    QByteArray text;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    friend bool operator==(const LinkStep&, const LinkStep&) = default;
};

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
    // The links followed from the name, in order (none for a plain file),
    // and the absolute path, folders resolved, where they end: the file a
    // save writes, whether or not one lies there.
    std::vector<LinkStep> chain;
    QByteArray finalPath;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// What the link at path says, as the link holds it; empty when path is no
// link or cannot be read.
QByteArray LinkText(const QByteArray& path);

// The stamp of the name path (file-system bytes) now; a name with no entry
// gives a stamp with exists false.
FileStamp StampOfName(const QByteArray& path);
// The stamp of the name path whose file is open as descriptor: the file read
// is the one stamped, whatever the name reaches a moment later.
FileStamp StampOfOpenFile(const QByteArray& path, int descriptor);
// The stamp of the file a save put at path: the name's entry and its way as
// they were checked before the save when that was a link (a link the list
// was opened through stays), else the written file itself; the file's part
// from what the writer's own descriptor told (written). When the writer
// could not tell it, the stamp of the name now.
FileStamp StampOfWrittenFile(const QByteArray& path, const FileStamp& checked,
                             const ReplacedFile& written);

// Reads up to maxSize bytes from the start of the regular file at path (as
// ReadRegularFile) and stamps the file read into stamp, before the read, so
// that a write meanwhile shows in the next stamp. False, with image empty,
// when it does not open or the read fails.
bool ReadStampedFile(const QByteArray& path, qint64 maxSize, QByteArray& image, FileStamp& stamp);

// True when now has a link at the name that opened did not have: another
// link, or one where the list's file was.
bool IsNewLink(const FileStamp& now, const FileStamp& opened);
// True when the name now leads elsewhere than it did when opened was taken:
// a link on its way was put, taken away or made to say something else, or
// its way ends at another path.
bool LeadsElsewhere(const FileStamp& now, const FileStamp& opened);

// The hash the editor keeps of a list file's bytes.
QByteArray ContentHash(const QByteArray& bytes);
// True when the file at path (stamped now) holds the bytes of kept, whose
// hash is keptHash: same size and the same hash. False when there is no
// hash, the sizes differ or the file cannot be read.
bool HoldsKeptBytes(const QByteArray& path, const FileStamp& now, const FileStamp& kept,
                    const QByteArray& keptHash);
