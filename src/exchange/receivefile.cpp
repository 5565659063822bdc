/*
 * Writes an upload into an exclusively created ".part" file and then gives it the first free name
 * without replacing anything. Create picks the first candidate n where neither the name nor its
 * ".part" exists. WriteAt writes bytes at given offsets. Commit flushes, closes and renames,
 * starting from the same n. Each failure keeps errno, or EIO, for Error().
 */
#include "receivefile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough for every upload of many years at one name stamp per minute.
constexpr unsigned MAX_CANDIDATES = 10000;
constexpr const char* PART_SUFFIX = ".part";

bool Exists(const std::string& path) {
    struct stat st {};
    // Any lstat failure other than ENOENT counts as taken, and so does a dangling link, so an
    // unreadable path is never treated as free.
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// Keeps the reason of a failure just seen; returns false.
bool Failed(int& error) {
    error = errno != 0 ? errno : EIO;
    return false;
}

// Renames without replacing: fails with EEXIST when `to` exists. Falls back
// to a hard link where the file system lacks the no-replace rename.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL or ENOSYS means no-replace renaming is unsupported, so a hard link is tried instead;
    // any other error, such as EEXIST, is passed back as it is.
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

} // namespace

std::string ReceiveCandidate(const std::string& wanted, unsigned n) {
    // n of 0 also gives the wanted name; for n = 3, "/tmp/a.cdl" gives "/tmp/a-3.cdl".
    if (n <= 1) return wanted;
    const std::filesystem::path path(wanted);
    std::filesystem::path name = path.stem();
    name += "-";
    name += std::to_string(n);
    name += path.extension();
    return (path.parent_path() / name).string();
}

ReceiveFile::~ReceiveFile() {
    Close();
}

bool ReceiveFile::Create(const std::string& wanted) {
    Close();
    // Makes an empty name fail with EINVAL.
    errno = EINVAL;
    if (wanted.empty()) return Failed(m_error);
    for (unsigned n = 1; n <= MAX_CANDIDATES; ++n) {
        const std::string name = ReceiveCandidate(wanted, n);
        const std::string part = name + PART_SUFFIX;
        if (Exists(name) || Exists(part)) continue;
        const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue; // made by someone else just now
            return Failed(m_error);
        }
        m_fd = fd;
        m_wanted = wanted;
        m_index = n;
        m_partPath = part;
        m_finalPath.clear();
        return true;
    }
    errno = EEXIST;
    return Failed(m_error);
}

bool ReceiveFile::WriteAt(uint64_t offset, const uint8_t* data, size_t size) {
    if (m_fd < 0) return false;
    while (size > 0) {
        // A zero-byte write that sets no errno is then recorded as EIO.
        errno = 0;
        const ssize_t written = ::pwrite(m_fd, data, size, static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return Failed(m_error);
        data += written;
        size -= static_cast<size_t>(written);
        offset += static_cast<uint64_t>(written);
    }
    return true;
}

bool ReceiveFile::Commit() {
    if (m_fd < 0) return false;
    errno = 0;
    // The close is attempted even when the fsync failed, so the descriptor is not leaked.
    const bool flushed = ::fsync(m_fd) == 0 || Failed(m_error);
    const bool closed = ::close(m_fd) == 0 || Failed(m_error);
    m_fd = -1;
    if (!flushed || !closed) return false;
    // If this name was taken meanwhile, EEXIST moves the rename on to the next candidate.
    for (unsigned n = m_index; n <= MAX_CANDIDATES; ++n) {
        const std::string name = ReceiveCandidate(m_wanted, n);
        // Another upload still writing under this name will want it.
        if (n != m_index && Exists(name + PART_SUFFIX)) continue;
        errno = 0;
        if (RenameNoReplace(m_partPath, name)) {
            m_finalPath = name;
            return true;
        }
        if (errno != EEXIST) return Failed(m_error);
    }
    errno = EEXIST;
    return Failed(m_error);
}

void ReceiveFile::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}
