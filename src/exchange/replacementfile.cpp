// A file written whole or not at all: temporary, flush, rename, folder sync.
#include "replacementfile.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#if defined(_WIN32)
#include <io.h>
#elif defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// A temporary's name: "." + the target's name + kTemporaryMark + 12 hex
// digits + kTemporarySuffix. The mark tells our temporaries from another
// program's.
constexpr const char* kTemporaryMark = ".qvsave-";
constexpr const char* kTemporarySuffix = ".tmp";
constexpr size_t kTemporaryHexDigits = 12;
constexpr int kTemporaryAttempts = 16;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Pushes the stream's buffer and the system's cache to the device; false
// when either step fails (a full disk or a removed stick shows up here).
bool FlushToDevice(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
#if defined(_WIN32)
    return _commit(_fileno(file)) == 0;
#elif defined(__unix__) || defined(__APPLE__)
    return fsync(fileno(file)) == 0;
#else
    return true;
#endif
}

// Pushes the folder's entries to the device, so that a rename inside it is
// kept. False only when the sync itself fails: a folder we may not open for
// reading, or a file system that cannot sync folders (EINVAL), leaves
// nothing we could do and counts as synced.
bool SyncFolder(const fs::path& folder) {
#if defined(__unix__) || defined(__APPLE__)
    const fs::path path = folder.empty() ? fs::path(".") : folder;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return true;
    const bool synced = fsync(descriptor) == 0 || errno == EINVAL;
    ::close(descriptor);
    return synced;
#else
    (void)folder; // the rename reaches the device with the file's own flush
    return true;
#endif
}

std::string TemporaryFileName(const std::string& target, uint64_t mark) {
    char middle[kTemporaryHexDigits + 1];
    std::snprintf(middle, sizeof middle, "%012llx", static_cast<unsigned long long>(mark));
    return "." + target.substr(0, ReplacementFile::kTargetNameKept) + kTemporaryMark + middle +
           kTemporarySuffix;
}

// A name for a temporary beside the target that no earlier attempt used.
fs::path TemporaryName(const fs::path& target) {
    static uint64_t counter = 0;
    const auto now =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    uint64_t mix = now ^ (++counter * 0x9E3779B97F4A7C15u) ^ reinterpret_cast<uintptr_t>(&counter);
    mix ^= mix >> 29;
    return target.parent_path() /
           TemporaryFileName(target.filename().string(), mix & 0xFFFFFFFFFFFFull);
}

#if defined(__unix__) || defined(__APPLE__)

// True when the descriptor is still the file at path: a temporary removed
// (and perhaps made anew) under its name meanwhile is another file.
bool IsFileAt(int descriptor, const fs::path& path) {
    struct stat opened {
    }, named{};
    return ::fstat(descriptor, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Removes the temporary at path when nobody holds its lock (its save was
// killed) and it belongs to the user this process runs as: another user's
// file that merely carries our name is not ours to remove, even where the
// folder would let us. A file system without these locks keeps every
// temporary.
void RemoveIfStale(const fs::path& path) {
    const int descriptor =
        ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return;
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_uid == ::geteuid() && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
        IsFileAt(descriptor, path)) {
        ::unlink(path.c_str());
    }
    ::close(descriptor); // the lock goes with it
}

// Creates the temporary, never over an existing file, and takes its lock,
// which a second descriptor (`lock`) keeps after the stream is closed. False
// with errno set: EEXIST when the name is taken, or when a cleaner took the
// new file for a stale one before the lock was ours (another name then
// serves). A file system without these locks gives an unlocked temporary.
bool CreateTemporary(const fs::path& path, std::FILE*& file, int& lock) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) return false;
    const bool lockedElsewhere =
        ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (lockedElsewhere || !IsFileAt(descriptor, path)) {
        ::close(descriptor); // the cleaner removes what it holds
        errno = EEXIST;
        return false;
    }
    lock = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    file = lock >= 0 ? ::fdopen(descriptor, "wb") : nullptr;
    if (file != nullptr) return true;
    const int reason = errno;
    ::unlink(path.c_str());
    ::close(descriptor);
    if (lock >= 0) ::close(lock);
    lock = -1;
    errno = reason;
    return false;
}

void ReleaseLock(int& lock) {
    if (lock >= 0) ::close(lock);
    lock = -1;
}

// Renames from over to only when no entry lies at to, in one step, so that
// a file another program put there is never replaced: renameat2 without
// replace, or, on a file system without it, a hard link (which never
// replaces) and the removal of from. 0, or the system's error number
// (EEXIST when to is taken).
int RenameWhileAbsent(const fs::path& from, const fs::path& to) {
#if defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
#endif
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

// The file behind the descriptor; known false when fstat fails.
ReplacedFile DescribeFile(int descriptor) {
    struct stat status {};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0) return ReplacedFile();
    return DescribeStatus(status);
}

#else

// Without a lock that ends with its holder, no temporary can be told stale.
void RemoveIfStale(const fs::path&) {}

bool CreateTemporary(const fs::path& path, std::FILE*& file, int&) {
    file = std::fopen(path.string().c_str(), "wbx");
    return file != nullptr;
}

void ReleaseLock(int&) {}

ReplacedFile DescribeFile(int) {
    return ReplacedFile();
}

// Without a rename that keeps a taken name, the name is looked at first.
int RenameWhileAbsent(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) return EEXIST;
    fs::rename(from, to, ec);
    return ec.value();
}

#endif

// Removes the temporaries that killed saves left in the target's folder.
// Best effort: what cannot be listed, locked or removed stays, and the save
// goes on.
void RemoveStaleTemporaries(const fs::path& target) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (ReplacementFile::IsTemporaryName(it->path().filename().string()))
            RemoveIfStale(it->path());
    }
}

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

} // namespace

#if defined(__unix__) || defined(__APPLE__)
ReplacedFile DescribeStatus(const struct stat& status) {
    ReplacedFile file;
    file.known = true;
    file.device = status.st_dev;
    file.inode = status.st_ino;
    file.size = status.st_size;
    file.modifiedSeconds = status.st_mtim.tv_sec;
    file.modifiedNanoseconds = status.st_mtim.tv_nsec;
    file.changedSeconds = status.st_ctim.tv_sec;
    file.changedNanoseconds = status.st_ctim.tv_nsec;
    return file;
}
#endif

bool ReplacementFile::IsTemporaryName(const std::string& entry) {
    const std::string mark = kTemporaryMark;
    const std::string suffix = kTemporarySuffix;
    const size_t tail = mark.size() + kTemporaryHexDigits + suffix.size();
    // "." and at least one byte of the target's name before the tail.
    if (entry.size() < 2 + tail || entry.size() > 1 + kTargetNameKept + tail) return false;
    if (entry[0] != '.') return false;
    const size_t markAt = entry.size() - tail;
    if (entry.compare(markAt, mark.size(), mark) != 0) return false;
    if (entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    for (size_t i = 0; i < kTemporaryHexDigits; ++i) {
        if (!IsLowerHex(entry[markAt + mark.size() + i])) return false;
    }
    return true;
}

// The lock goes last: an unlocked temporary may be taken for a stale one.
ReplacementFile::~ReplacementFile() {
    if (file_ != nullptr) std::fclose(file_);
    if (!committed_ && !temporary_.empty()) {
        std::error_code ignored;
        fs::remove(temporary_, ignored);
    }
    ReleaseLock(lock_);
}

bool ReplacementFile::Fail() {
    error_ = errno != 0 ? errno : EIO;
    return false;
}

bool ReplacementFile::Open(const char* name, LinkAtTarget link, bool whileAbsent) {
    error_ = 0;
    whileAbsent_ = whileAbsent;
    folderRefused_ = false;
    written_ = ReplacedFile();
    target_ = fs::path(name != nullptr ? name : "");
    if (target_.filename().empty()) {
        error_ = EINVAL;
        return false;
    }
    std::error_code ec;
    bool replaceLink = false;
    // A list reached through a link is replaced where it really lies; a
    // link the caller did not agree to is refused, or replaced itself.
    if (fs::is_symlink(target_, ec)) {
        switch (link) {
        case LinkAtTarget::Refuse:
            error_ = ELOOP;
            return false;
        case LinkAtTarget::Replace:
            replaceLink = true;
            break;
        case LinkAtTarget::Follow:
            if (fs::path real = fs::canonical(target_, ec); !ec) target_ = std::move(real);
            break;
        }
    }
    const fs::file_status status =
        replaceLink ? fs::symlink_status(target_, ec) : fs::status(target_, ec);
    if (!replaceLink && fs::exists(status)) {
        if (!fs::is_regular_file(status)) {
            error_ = fs::is_directory(status) ? EISDIR : EINVAL;
            return false;
        }
        // Refuse what an in-place open for writing would refuse (a read-only
        // or locked file); "r+b" leaves the file as it is.
        errno = 0;
        FilePtr probe(std::fopen(target_.string().c_str(), "r+b"));
        if (!probe) return Fail();
        permissions_ = status.permissions();
        keepPermissions_ = true;
    }
    RemoveStaleTemporaries(target_);
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        temporary_ = TemporaryName(target_);
        errno = 0;
        if (CreateTemporary(temporary_, file_, lock_)) return true;
        if (errno != EEXIST) break;
    }
    temporary_.clear();
    folderRefused_ = true;
    return Fail();
}

int ReplacementFile::Commit() {
    if (file_ == nullptr) {
        error_ = EBADF;
        return 1;
    }
    errno = 0;
    bool written = FlushToDevice(file_);
    if (!written) Fail();
    if (std::fclose(file_) != 0 && written) written = Fail();
    file_ = nullptr;
    if (!written) return 1;
    std::error_code ec;
    if (keepPermissions_) fs::permissions(temporary_, permissions_, ec); // best effort
    if (whileAbsent_) {
        error_ = RenameWhileAbsent(temporary_, target_);
        if (error_ != 0) return 1;
    } else {
        fs::rename(temporary_, target_, ec);
        if (ec) {
            error_ = ec.value();
            return 1;
        }
    }
    committed_ = true;
    // The descriptor still reaches the file just renamed, with the change
    // time the rename gave it.
    written_ = DescribeFile(lock_);
    ReleaseLock(lock_);
    errno = 0;
    if (SyncFolder(target_.parent_path())) return 0;
    Fail();
    return 1;
}

int ReplaceFileContents(const char* name, const void* bytes, std::size_t size, int* error,
                        const ReplaceOptions& options) {
    ReplacementFile file;
    int result = 0;
    if (options.folderRefused != nullptr) *options.folderRefused = false;
    if (bytes == nullptr && size > 0) {
        if (error != nullptr) *error = EINVAL;
        return -1;
    }
    if (!file.Open(name, options.link, options.whileAbsent)) {
        result = -1;
        if (options.folderRefused != nullptr) *options.folderRefused = file.FolderRefused();
    } else {
        errno = 0;
        if (size > 0 && std::fwrite(bytes, 1, size, file.file()) != size) {
            const int reason = errno != 0 ? errno : EIO;
            if (error != nullptr) *error = reason;
            return 1; // the temporary goes with the object
        }
        result = file.Commit();
        if (options.written != nullptr) *options.written = file.written();
    }
    if (error != nullptr) *error = result == 0 ? 0 : file.error();
    return result;
}
