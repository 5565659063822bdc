// The safe save underneath the container writer and the editor's raw images:
// what it tells of the file it put in place, how it treats a link at the
// target's name, and whose stray temporaries it removes.
#include <gtest/gtest.h>

#if defined(__unix__) || defined(__APPLE__)

#include <filesystem>
#include <string>
#include <vector>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "cdltest.h"
#include "replacementfile.h"

namespace fs = std::filesystem;

namespace {

class ReplacementFileTest : public CdlTest {
  protected:
    int Replace(const std::string& name, const Bytes& bytes, const ReplaceOptions& options,
                int* error = nullptr) {
        return ReplaceFileContents(PathOf(name).string().c_str(), bytes.data(), bytes.size(), error,
                                   options);
    }
};

// The file told is the one the rename put at the name, with the times it has
// there, and stays so when another writer replaces the name a moment later.
TEST_F(ReplacementFileTest, TellsTheFileItPutInPlaceNotWhatLiesThereLater) {
    WriteFileBytes(PathOf("list.cdl"), Bytes(100, 1));
    ReplacedFile written;
    ASSERT_EQ(Replace("list.cdl", Bytes(300, 2), ReplaceOptions{LinkAtTarget::Follow, &written}),
              0);
    struct stat there {};
    ASSERT_EQ(::stat(PathOf("list.cdl").c_str(), &there), 0);
    ASSERT_TRUE(written.known);
    EXPECT_EQ(written.device, there.st_dev);
    EXPECT_EQ(written.inode, there.st_ino);
    EXPECT_EQ(written.size, 300);
    EXPECT_EQ(written.modifiedSeconds, there.st_mtim.tv_sec);
    EXPECT_EQ(written.modifiedNanoseconds, there.st_mtim.tv_nsec);
    EXPECT_EQ(written.changedSeconds, there.st_ctim.tv_sec);
    EXPECT_EQ(written.changedNanoseconds, there.st_ctim.tv_nsec);

    WriteFileBytes(PathOf("other"), Bytes(300, 3));
    fs::rename(PathOf("other"), PathOf("list.cdl"));
    ASSERT_EQ(::stat(PathOf("list.cdl").c_str(), &there), 0);
    EXPECT_NE(written.inode, there.st_ino);

    // A save that fails tells nothing.
    ReplacedFile failed;
    fs::create_directory(PathOf("folder"));
    EXPECT_NE(Replace("folder", Bytes(10, 4), ReplaceOptions{LinkAtTarget::Follow, &failed}), 0);
    EXPECT_FALSE(failed.known);
}

// A link at the name is followed only when the caller agreed to it: else the
// save is refused (ELOOP), or the link itself is replaced by a plain file;
// either way the file the link reaches keeps its bytes, and a link to
// nothing makes no file where it points.
TEST_F(ReplacementFileTest, ALinkIsWrittenThroughOnlyWhenAgreed) {
    fs::create_directory(PathOf("elsewhere"));
    const Bytes notes = {'n', 'o', 't', 'e', 's', '\n'};
    struct Case {
        const char* what;
        bool reachesAFile;
        LinkAtTarget link;
    };
    const Case cases[] = {
        {"to a file, followed", true, LinkAtTarget::Follow},
        {"to a file, refused", true, LinkAtTarget::Refuse},
        {"to nothing, refused", false, LinkAtTarget::Refuse},
        {"to a file, replaced", true, LinkAtTarget::Replace},
        {"to nothing, replaced", false, LinkAtTarget::Replace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = PathOf(c.reachesAFile ? "elsewhere/notes.txt" : "elsewhere/none");
        fs::remove(target);
        if (c.reachesAFile) WriteFileBytes(target, notes);
        fs::remove(PathOf("list.cdl"));
        fs::create_symlink(target, PathOf("list.cdl"));
        int error = 0;
        const int result =
            Replace("list.cdl", Bytes(50, 7), ReplaceOptions{c.link, nullptr}, &error);
        EXPECT_EQ(fs::is_symlink(PathOf("list.cdl")), c.link != LinkAtTarget::Replace);
        switch (c.link) {
        case LinkAtTarget::Follow:
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(ReadFileBytes(target) == Bytes(50, 7));
            break;
        case LinkAtTarget::Refuse:
            EXPECT_EQ(result, -1);
            EXPECT_EQ(error, ELOOP);
            break;
        case LinkAtTarget::Replace:
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(ReadFileBytes(PathOf("list.cdl")) == Bytes(50, 7));
            break;
        }
        if (c.link != LinkAtTarget::Follow) {
            EXPECT_EQ(fs::exists(target), c.reachesAFile);
            if (c.reachesAFile) {
                EXPECT_TRUE(ReadFileBytes(target) == notes);
            }
        }
    }
    // No temporary stays behind in either folder.
    for (const auto& entry : fs::directory_iterator(Dir())) {
        EXPECT_FALSE(ReplacementFile::IsTemporaryName(entry.path().filename().string()))
            << entry.path();
    }
}

// A save that must find its name free writes only while it is free: a file
// put there since is kept byte for byte, the save fails with EEXIST, and no
// temporary stays behind.
TEST_F(ReplacementFileTest, AWriteWhileAbsentKeepsAFileMadeMeanwhile) {
    const ReplaceOptions whileAbsent{LinkAtTarget::Refuse, nullptr, nullptr, true};
    int error = -1;
    EXPECT_EQ(Replace("free.cdl", Bytes(40, 1), whileAbsent, &error), 0);
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(ReadFileBytes(PathOf("free.cdl")) == Bytes(40, 1));

    WriteFileBytes(PathOf("taken.cdl"), Bytes(30, 2));
    EXPECT_EQ(Replace("taken.cdl", Bytes(40, 3), whileAbsent, &error), 1);
    EXPECT_EQ(error, EEXIST);
    EXPECT_TRUE(ReadFileBytes(PathOf("taken.cdl")) == Bytes(30, 2));
    EXPECT_EQ(DirEntries(), (std::vector<std::string>{"free.cdl", "taken.cdl"}));
}

// A folder that lets no file be made in it is told apart from a target that
// may not be written: the first is the folder's refusal, the second not. The
// system's own folders refuse even the superuser a new file.
TEST_F(ReplacementFileTest, AFolderThatLetsNoFileBeMadeIsToldAsTheFolders) {
    struct Case {
        const char* what;
        fs::path target;
        bool folderRefused;
    };
    fs::create_directory(PathOf("folder"));
    const Case cases[] = {
        {"a folder as the target", PathOf("folder"), false},
        {"a target in a folder that is not there", PathOf("missing/list.cdl"), true},
        {"a target in the kernel's folder", fs::path("/sys/qv-list.cdl"), true},
        {"a target that is written", PathOf("list.cdl"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.target.parent_path() == "/sys" && !fs::is_directory("/sys")) continue;
        bool refused = !c.folderRefused;
        int error = 0;
        const int result =
            ReplaceFileContents(c.target.c_str(), "x", 1, &error,
                                ReplaceOptions{LinkAtTarget::Refuse, nullptr, &refused});
        EXPECT_EQ(refused, c.folderRefused);
        EXPECT_EQ(result == 0, !c.folderRefused && c.target == PathOf("list.cdl"));
        if (c.folderRefused) {
            EXPECT_NE(error, 0);
        }
    }
}

// A stray temporary that belongs to another user carries our name but is
// not ours: the sweep of the next save leaves it; ours goes.
TEST_F(ReplacementFileTest, TheSweepRemovesOnlyTheRunningUsersTemporaries) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
    const std::string mine = ".list.cdl.qvsave-0000000000a1.tmp";
    const std::string theirs = ".list.cdl.qvsave-0000000000b2.tmp";
    WriteFileBytes(PathOf(mine), Bytes(10, 1));
    WriteFileBytes(PathOf(theirs), Bytes(10, 2));
    ASSERT_EQ(::chown(PathOf(theirs).c_str(), 4321, 4321), 0);
    ASSERT_EQ(Replace("list.cdl", Bytes(20, 3), ReplaceOptions{}), 0);
    EXPECT_EQ(DirEntries(), (std::vector<std::string>{theirs, "list.cdl"}));
    EXPECT_TRUE(ReadFileBytes(PathOf(theirs)) == Bytes(10, 2));
}

} // namespace

#endif
