/*
 * Builds file stamps from lstat, readlink and stat or fstat, and compares them so that a save can
 * tell whether the name still leads to the bytes a list was read from. Each stamp takes the name's
 * entry first, then walks its links, then fills the file's part through DescribeStatus.
 * ReadStampedFile stamps through the descriptor it reads, so the stamp and the bytes describe one
 * file. StampOfWrittenFile reuses the entry and way checked before a save instead of walking them
 * again.
 */
#include "filestamp.h"

#include "replacementfile.h"
#include "workfile.h"

#include <QCryptographicHash>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// As the system gives up on a longer way (ELOOP).
constexpr int kMostLinksFollowed = 40;

// Follows the links from the name, recording each, to where they end.
void StampWay(FileStamp& stamp, const QByteArray& path) {
    QByteArray at = path;
    for (int followed = 0; followed < kMostLinksFollowed; ++followed) {
        struct stat entry {};
        // The walk stops at the first name with no entry or that is no link, so a link reaching
        // nothing ends at the name it points to; after forty links the name reached is resolved as
        // it stands.
        if (::lstat(at.constData(), &entry) != 0 || !S_ISLNK(entry.st_mode)) break;
        LinkStep step{at, LinkText(at), entry.st_dev, entry.st_ino};
        const int slash = at.lastIndexOf('/');
        // Relative text is taken from the link's own folder: "/a/b/list" saying "x/list" leads to
        // "/a/b/x/list"; absolute text, or a name with no slash, becomes the next name as it is.
        at = step.text.startsWith('/') || slash < 0 ? step.text : at.left(slash + 1) + step.text;
        stamp.chain.push_back(std::move(step));
    }
    stamp.finalPath = ResolvedPlace(at);
}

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

// The file's part of the stamp, from what the system told of it.
void StampFile(FileStamp& stamp, const ReplacedFile& file) {
    stamp.reaches = true;
    stamp.device = file.device;
    stamp.inode = file.inode;
    stamp.size = file.size;
    stamp.modifiedSeconds = file.modifiedSeconds;
    stamp.modifiedNanoseconds = file.modifiedNanoseconds;
    stamp.changedSeconds = file.changedSeconds;
    stamp.changedNanoseconds = file.changedNanoseconds;
}

} // namespace

QByteArray LinkText(const QByteArray& path) {
    QByteArray text(4096, '\0');
    const ssize_t length =
        ::readlink(path.constData(), text.data(), static_cast<std::size_t>(text.size()));
    // readlink adds no ending zero byte, so its returned length sizes the text; a failure (-1)
    // leaves it empty.
    text.resize(length > 0 ? static_cast<qsizetype>(length) : 0);
    return text;
}

FileStamp StampOfName(const QByteArray& path) {
    FileStamp stamp = EntryStamp(path);
    StampWay(stamp, path);
    struct stat file {};
    // stat follows the links, so a link reaching nothing keeps exists true and reaches false.
    if (stamp.exists && ::stat(path.constData(), &file) == 0)
        StampFile(stamp, DescribeStatus(file));
    return stamp;
}

FileStamp StampOfOpenFile(const QByteArray& path, int descriptor) {
    FileStamp stamp = EntryStamp(path);
    StampWay(stamp, path);
    struct stat file {};
    // fstat describes the file held open, so the file's part is filled even when the name has no
    // entry any more.
    if (::fstat(descriptor, &file) == 0) StampFile(stamp, DescribeStatus(file));
    return stamp;
}

FileStamp StampOfWrittenFile(const QByteArray& path, const FileStamp& checked,
                             const ReplacedFile& written) {
    if (!written.known) return StampOfName(path);
    FileStamp stamp;
    stamp.exists = true;
    // A link put at the name is left in place by the write, so its entry is the one checked
    // before; otherwise the written file is the entry.
    stamp.link = checked.exists && checked.link;
    stamp.entryDevice = stamp.link ? checked.entryDevice : written.device;
    stamp.entryInode = stamp.link ? checked.entryInode : written.inode;
    stamp.chain = checked.chain;
    stamp.finalPath = checked.finalPath;
    StampFile(stamp, written);
    return stamp;
}

bool ReadStampedFile(const QByteArray& path, qint64 maxSize, QByteArray& image, FileStamp& stamp) {
    image.clear();
    const int descriptor = OpenRegularFile(path, false);
    if (descriptor < 0) return false;
    stamp = StampOfOpenFile(path, descriptor);
    return ReadOpenFile(descriptor, maxSize, image);
}

bool IsNewLink(const FileStamp& now, const FileStamp& opened) {
    // Without a link at the name now there is no new link, whatever opened held.
    if (!now.exists || !now.link) return false;
    return !opened.link || now.entryDevice != opened.entryDevice ||
           now.entryInode != opened.entryInode;
}

bool LeadsElsewhere(const FileStamp& now, const FileStamp& opened) {
    return now.chain != opened.chain || now.finalPath != opened.finalPath;
}

QByteArray ContentHash(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// One byte more than the kept size is read, so that a file that grew since
// its stamp was taken is not cut to the old length.
bool HoldsKeptBytes(const QByteArray& path, const FileStamp& now, const FileStamp& kept,
                    const QByteArray& keptHash) {
    // Without a kept hash nothing can match, and a size differing from the kept one already proves
    // other bytes.
    if (keptHash.isEmpty() || !now.reaches || now.size != kept.size) return false;
    QByteArray bytes;
    if (!ReadRegularFile(path, kept.size + 1, bytes)) return false;
    return bytes.size() == kept.size && ContentHash(bytes) == keptHash;
}
