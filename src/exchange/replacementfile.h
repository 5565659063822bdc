// A file written whole or not at all: the new contents go into a temporary
// beside the target, which replaces the target only once every byte is on the
// device. The channel-list writer and the editor's raw images save through it.
//
// A temporary is held, from its creation to its rename, by a system lock on
// the file, which ends with the process that holds it. One that a killed save
// left behind is therefore one whose name says it is ours and that nobody
// holds: the next save into that folder, of whatever file, removes it,
// when it belongs to the user the process runs as.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

// The file a commit put at the target, as the system told it through the
// replacement's own descriptor right after the rename: the file this writer
// made, whatever lies at the name a moment later.
struct ReplacedFile {
    bool known = false; // false when the system could not tell it
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0; // the inode's change time
    std::int64_t changedNanoseconds = 0;
};

#if defined(__unix__) || defined(__APPLE__)
struct stat;
// The file a status (stat, lstat or fstat) tells, known true.
ReplacedFile DescribeStatus(const struct stat& status);
#endif

// What a replacement does with a link at the target's name. Whatever it
// does, a link put there after its look is itself replaced by the rename:
// the file such a link reaches is never written.
enum class LinkAtTarget {
    Follow,  // the file the link reaches is replaced where it lies
    Refuse,  // the save is refused (ELOOP)
    Replace, // the link itself is replaced by a plain file
};

// How a replacement treats a link at the target's name, and where it tells
// what it wrote and why it failed.
struct ReplaceOptions {
    LinkAtTarget link = LinkAtTarget::Follow;
    // Filled by a successful rename when given.
    ReplacedFile* written = nullptr;
    // Set, when given, to whether the failure was the folder's: it would not
    // let the temporary be made (a folder the user may not write, a
    // read-only file system), whatever the target itself allows.
    bool* folderRefused = nullptr;
    // True: the target's name must still be free at the rename, in the same
    // step as the rename; a file another program put there since is kept and
    // the save fails with EEXIST.
    bool whileAbsent = false;
};

class ReplacementFile {
  public:
    ReplacementFile() = default;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    // Whatever has not been committed is closed and removed.
    ~ReplacementFile();

    // Creates the temporary for the named target, after removing the
    // temporaries that earlier saves into the same folder left behind when
    // they were killed (ours by name, held by no running save, owned by this
    // process's user). False when the target may not be written (an empty
    // name, an existing target that is not a regular file we can open for
    // writing, a link that `link` refuses) or no temporary can be created in
    // its folder (FolderRefused() then tells so); nothing is created then.
    // whileAbsent: as ReplaceOptions::whileAbsent, for Commit.
    bool Open(const char* name, LinkAtTarget link = LinkAtTarget::Follow, bool whileAbsent = false);

    // The open temporary, for writing; NULL before a successful Open.
    std::FILE* file() const { return file_; }

    // Flushes the temporary to the device, closes it, renames it over the
    // target (keeping the target's permissions) and syncs the folder so that
    // the rename survives a power cut. Returns 0; or 1 when the flush, the
    // close or the rename fails (EEXIST: a name that had to be free is not) (the target is then
    // unchanged and the temporary is removed at destruction), or when the folder's sync fails after
    // the rename (the target then holds the new contents, which a power cut may still undo).
    int Commit();

    // The file the last successful rename put at the target; known false
    // before one.
    const ReplacedFile& written() const { return written_; }

    // True when `entry` is the file name of a temporary this class makes, for
    // any target: "." + the target's name (its first kTargetNameKept bytes) +
    // ".qvsave-" + 12 lower-case hex digits + ".tmp".
    static bool IsTemporaryName(const std::string& entry);
    // The bytes of the target's name a temporary's name keeps, so that the
    // temporary's name fits where the target's does.
    static constexpr std::size_t kTargetNameKept = 200;

    // The system's error number of the last failure of Open or Commit (EIO
    // when the system named none); 0 when neither has failed.
    int error() const { return error_; }
    // True when the last Open failed because the target's folder would not
    // let a temporary be made in it.
    bool FolderRefused() const { return folderRefused_; }

  private:
    // Keeps errno (or EIO) as the failure's reason; returns false.
    bool Fail();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
    // A second descriptor of the temporary that holds its lock until the
    // rename is done (the stream's own goes at its close, before the rename).
    int lock_ = -1;
    std::filesystem::perms permissions_ = std::filesystem::perms::none;
    bool keepPermissions_ = false;
    bool committed_ = false;
    bool whileAbsent_ = false;
    int error_ = 0;
    bool folderRefused_ = false;
    ReplacedFile written_;
};

// Writes `size` bytes as the whole new contents of the named file through a
// ReplacementFile: afterwards the file holds either its old contents or all
// of the new ones. Returns 0; -1 when the file may not be written or no
// temporary can be created beside it (nothing is created then); 1 when a
// write, the flush, the rename or the folder's sync fails. *error, when
// given, gets the system's error number of the failure, 0 on success.
// options.written, when given, gets the file put in place once the rename is
// done (also when the folder's sync then fails); options.folderRefused
// whether the folder refused the temporary.
int ReplaceFileContents(const char* name, const void* bytes, std::size_t size, int* error = nullptr,
                        const ReplaceOptions& options = {});
