// The container writer: layout from the record tables and padding, in memory
// and through the file; a target that survives every failure and a killed save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#include <unistd.h>

#include "filesizelimit.h"
#endif

#include "cdlbytes.h"
#include "cdlfile.h"
#include "cdltest.h"
#include "replacementfile.h"

namespace fs = std::filesystem;

namespace {

// Each size ends up as exactly 0xA0000 bytes: shorter images are padded with 0xFF and 0xA0010
// loses its last 0x10 bytes. For example, 0x8001 is one full 0x8000 block plus one byte, followed
// by erased padding. At 0x8000 bytes a block, the 0xA0000 bytes make the 20 blocks checked below.
TEST(CdlEncodeBytesTest, ImageOfAnySizeGivesTheContainerOfTheRecordTablesAndDecodesBack) {
    for (size_t size : {size_t{0}, size_t{1000}, size_t{0x8000}, size_t{0x8001}, size_t{0xA0000},
                        size_t{0xA0010}}) {
        SCOPED_TRACE(size);
        const Bytes image = PatternBytes(size, 6);
        Bytes expected = image;
        expected.resize(0xA0000, 0xFF); // the missing tail is erased flash
        // If the encoder appended instead of assigning, these three bytes would stay at the front
        // and the comparison with the hand-built container would fail.
        Bytes container(3, 0x77);       // must be replaced
        ASSERT_EQ(CdlEncodeBytes(image.data(), image.size(), container), 0);
        EXPECT_TRUE(container == BuildContainer(expected)) << "differs from the hand-built one";
        // g_PhRecord and g_DlhRecord are globals that the last successful encode fills. These
        // checks only hold because nothing runs between that encode and them.
        EXPECT_EQ(g_PhRecord.dataCrc, RefCrc32(expected.data(), expected.size()));
        EXPECT_EQ(g_PhRecord.blockCount, 20);
        // The header CRCs are read big-endian at 49 + 28 and 2 + 41 in the container, and must
        // equal what the encoder stored in its records.
        EXPECT_EQ(g_PhRecord.headerCrc, GetBe32(container, 49 + 28));
        EXPECT_EQ(g_DlhRecord.headerCrc, GetBe32(container, 2 + 41));

        Bytes decoded;
        // The round trip gives back the padded image, not the original, for every size except
        // 0xA0000.
        EXPECT_EQ(CdlDecodeBytes(container.data(), container.size(), decoded), CdlCheck{});
        EXPECT_TRUE(decoded == expected);
    }
}

// A null pointer with a nonzero size returns 1, while a null pointer with size 0 is taken as an
// empty image.
TEST(CdlEncodeBytesTest, NullImageWithBytesIsRefusedAndChangesNothing) {
    const Bytes image(10, 3);
    Bytes container;
    ASSERT_EQ(CdlEncodeBytes(image.data(), image.size(), container), 0);
    // The CRC is kept from a good encode so the refused call can be shown to leave the global
    // record as it was, even though it clears the container.
    const uint32_t dataCrc = g_PhRecord.dataCrc;
    EXPECT_EQ(CdlEncodeBytes(nullptr, 5, container), 1);
    EXPECT_TRUE(container.empty());
    EXPECT_EQ(g_PhRecord.dataCrc, dataCrc);
    EXPECT_EQ(CdlEncodeBytes(nullptr, 0, container), 0) << "no image: all erased";
    EXPECT_TRUE(container == BuildContainer(Bytes(0xA0000, 0xFF)));
}

// CdlEncodeFile takes only the target path. The image always comes from the working file at
// TempPath(), so every test writes that file first.
class CdlEncodeTest : public CdlTest {
  protected:
    int Encode(const std::string& name) { return CdlEncodeFile(PathOf(name).string().c_str()); }
};

// A full 0xA0000-byte image gives a 655581-byte file. Each of the 20 blocks starts with 0x33
// followed by the big-endian 0x8004 at DgAt(block).
TEST_F(CdlEncodeTest, FullImageGivesTheContainerOfTheRecordTablesAndReadsBack) {
    const Bytes image = PatternBytes(0xA0000, 1);
    WriteFileBytes(TempPath(), image);
    ASSERT_EQ(Encode("list.cdl"), 0);

    const Bytes file = ReadFileBytes(PathOf("list.cdl"));
    ASSERT_EQ(file.size(), 655581u);
    for (size_t block = 0; block < 20; ++block) {
        SCOPED_TRACE(block);
        EXPECT_EQ(file[DgAt(block)], 0x33);
        EXPECT_EQ(GetBe16(file, DgAt(block) + 1), 0x8004);
    }
    EXPECT_TRUE(file == BuildContainer(image)) << "differs from the hand-built container";
    EXPECT_EQ(g_PhRecord.blockCount, 20);
    EXPECT_EQ(g_PhRecord.blockSize, 0x8000);
    EXPECT_EQ(g_PhRecord.dataCrc, RefCrc32(image.data(), image.size()));
    EXPECT_EQ(g_PhRecord.headerCrc, GetBe32(file, 49 + 28));
    EXPECT_EQ(g_DlhRecord.byte3, 1);
    EXPECT_EQ(g_DlhRecord.headerCrc, GetBe32(file, 2 + 41));
    // The working file is read, not consumed: it is still there beside the list after the save.
    EXPECT_EQ(DirEntries(), (std::vector<std::string>{"data.tmp", "list.cdl"}));

    // data.tmp is removed first, so its content after the decode can only have come from list.cdl.
    fs::remove(TempPath());
    ASSERT_EQ(CdlDecodeFile(PathOf("list.cdl").string().c_str()), 0);
    EXPECT_TRUE(ReadFileBytes(TempPath()) == image);
    EXPECT_TRUE(messages_.empty());
}

// The largest first: a save after a larger one must show none of its bytes.
TEST_F(CdlEncodeTest, AnyOtherSizeOfDataTmpGivesExactly0xA0000DataBytes) {
    for (size_t size :
         {size_t{0xA0010}, size_t{0}, size_t{1000}, size_t{0x8000}, size_t{0x9FFFF}}) {
        SCOPED_TRACE(size);
        const Bytes content = PatternBytes(size, 2);
        WriteFileBytes(TempPath(), content);
        ASSERT_EQ(Encode("list.cdl"), 0);
        Bytes expected = content;
        expected.resize(0xA0000, 0xFF); // the missing tail is erased flash
        const Bytes file = ReadFileBytes(PathOf("list.cdl"));
        // The data CRC field, at 49 + 12, covers the padded 0xA0000 bytes. For 0xA0010 it must not
        // include the 16 extra bytes.
        EXPECT_EQ(GetBe32(file, 49 + 12), RefCrc32(expected.data(), expected.size()));
        EXPECT_TRUE(file == BuildContainer(expected));
    }
}

// The replacement must keep the old file's owner-read, owner-write and group-read mode, rather
// than take the mode of a newly made temporary.
TEST_F(CdlEncodeTest, ReplacesAnExistingListKeepingItsPermissions) {
    WriteFileBytes(PathOf("list.cdl"), Bytes(100, 0x5A));
    fs::permissions(PathOf("list.cdl"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const Bytes image = PatternBytes(0xA0000, 3);
    WriteFileBytes(TempPath(), image);
    ASSERT_EQ(Encode("list.cdl"), 0);
    EXPECT_TRUE(ReadFileBytes(PathOf("list.cdl")) == BuildContainer(image));
    EXPECT_EQ(fs::status(PathOf("list.cdl")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(DirEntries(), (std::vector<std::string>{"data.tmp", "list.cdl"}));
}

// A 10-byte image still gives the full 655581-byte list, because padding always fills it to
// 0xA0000 data bytes.
TEST_F(CdlEncodeTest, BareNameIsWrittenInTheCurrentDirectory) {
    WriteFileBytes(TempPath(), Bytes(10, 1));
    const fs::path saved = fs::current_path();
    fs::current_path(Dir());
    const int result = CdlEncodeFile("bare.cdl");
    // The old directory is restored before the ASSERT, because a failing ASSERT returns at once
    // and would leave the process in Dir() for the tests after it.
    fs::current_path(saved);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(fs::file_size(PathOf("bare.cdl")), 655581u);
    EXPECT_EQ(DirEntries(), (std::vector<std::string>{"bare.cdl", "data.tmp"}));
}

// The link stays a link and the file it points at grows to the full container size, so the save
// writes through the link.
TEST_F(CdlEncodeTest, ListReachedThroughALinkIsReplacedWhereItLies) {
    fs::create_directory(PathOf("lists"));
    WriteFileBytes(PathOf("lists/real.cdl"), Bytes(5, 0));
    fs::create_symlink(PathOf("lists/real.cdl"), PathOf("link.cdl"));
    WriteFileBytes(TempPath(), Bytes(10, 2));
    ASSERT_EQ(Encode("link.cdl"), 0);
    EXPECT_TRUE(fs::is_symlink(PathOf("link.cdl")));
    EXPECT_EQ(fs::file_size(PathOf("lists/real.cdl")), 655581u);
}

TEST_F(CdlEncodeTest, OpenFailuresGiveMinusOneAndTouchNothing) {
    const Bytes previous(300, 0x42);
    enum class DataTmp { File, Missing, Folder };
    struct Case {
        const char* what;
        std::string target;
        DataTmp dataTmp;
    };
    // folder.cdl is made once before the cases, so it is part of every before snapshot.
    fs::create_directory(PathOf("folder.cdl"));
    const Case cases[] = {
        {"no data.tmp", PathOf("list.cdl").string(), DataTmp::Missing},
        {"data.tmp is a folder", PathOf("list.cdl").string(), DataTmp::Folder},
        {"target is a folder", PathOf("folder.cdl").string(), DataTmp::File},
        {"target in a missing folder", PathOf("missing/list.cdl").string(), DataTmp::File},
        {"empty name", "", DataTmp::File},
        {"name ends in a separator", PathOf("list.cdl").string() + "/", DataTmp::File},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(PathOf("list.cdl"), previous);
        // remove_all is needed because the previous case may have left data.tmp as a folder.
        fs::remove_all(TempPath());
        if (c.dataTmp == DataTmp::File) WriteFileBytes(TempPath(), Bytes(0xA0000, 7));
        if (c.dataTmp == DataTmp::Folder) fs::create_directory(TempPath());
        const std::vector<std::string> before = DirEntries();
        // With an empty name or a trailing separator, the call is refused before anything is
        // written.
        EXPECT_EQ(CdlEncodeFile(c.target.c_str()), -1);
        EXPECT_TRUE(ReadFileBytes(PathOf("list.cdl")) == previous);
        EXPECT_EQ(DirEntries(), before);
    }
    EXPECT_EQ(CdlEncodeFile(nullptr), -1);
}

#if defined(__unix__) || defined(__APPLE__)

// 655580 is one byte short of the 655581-byte container, so every byte but the last fits before
// the write fails.
TEST_F(CdlEncodeTest, WriteFailingAnywhereLeavesThePreviousListByteIdentical) {
    const Bytes previous = BuildContainer(PatternBytes(0xA0000, 4));
    WriteFileBytes(PathOf("list.cdl"), previous);
    WriteFileBytes(TempPath(), PatternBytes(0xA0000, 5));
    const std::vector<std::string> before = DirEntries();
    // Inside the DLH, the PH, the first block, a middle block, the last CRC.
    for (rlim_t limit : {rlim_t{1}, rlim_t{60}, rlim_t{100}, rlim_t{0x50000}, rlim_t{655580}}) {
        SCOPED_TRACE(limit);
        int result = 0;
        {
            // The limit lives only in this block, so the checks below, and the final save, write
            // and read with no size limit.
            FileSizeLimit full(limit);
            ASSERT_TRUE(full.ok());
            result = Encode("list.cdl");
        }
        // A write that fails after the open returns 1, unlike the -1 of the open failures above.
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(ReadFileBytes(PathOf("list.cdl")) == previous);
        EXPECT_EQ(DirEntries(), before) << "the temporary must be removed";
    }
    // Once the destructor has put the old limit back, the same call succeeds. This shows the
    // failures left nothing that blocks a later save.
    ASSERT_EQ(Encode("list.cdl"), 0); // and with room again it is written
    EXPECT_TRUE(ReadFileBytes(PathOf("list.cdl")) == BuildContainer(PatternBytes(0xA0000, 5)));
}

// The image in memory is wrapped as the file writer wraps "data.tmp", whatever
// "data.tmp" holds or whether it exists; a failed write keeps the old list
// and names the system's reason.
TEST_F(CdlEncodeTest, ImageInMemoryIsWrappedWithoutTheWorkingFile) {
    const Bytes image = PatternBytes(0xA0000, 11);
    struct Case {
        const char* what;
        bool workingFile; // "data.tmp" holds another image
    };
    for (const Case& c : {Case{"no data.tmp", false}, Case{"another data.tmp", true}}) {
        SCOPED_TRACE(c.what);
        fs::remove(TempPath());
        if (c.workingFile) WriteFileBytes(TempPath(), PatternBytes(0xA0000, 12));
        const std::string list = PathOf("list.cdl").string();
        // error starts at -1 so that the check below proves a successful call writes 0 into it.
        int error = -1;
        ASSERT_EQ(CdlEncodeImageFile(list.c_str(), image.data(), image.size(), &error), 0);
        EXPECT_EQ(error, 0);
        EXPECT_TRUE(ReadFileBytes(PathOf("list.cdl")) == BuildContainer(image));
    }
    const Bytes previous = ReadFileBytes(PathOf("list.cdl"));
    const Bytes other = PatternBytes(0xA0000, 13);
    int result = 0, error = 0;
    {
        // With 0x50000 bytes allowed, the write stops partway through the blocks, and the reason
        // reported through error is EFBIG.
        FileSizeLimit full(0x50000);
        ASSERT_TRUE(full.ok());
        result = CdlEncodeImageFile(PathOf("list.cdl").string().c_str(), other.data(), other.size(),
                                    &error);
    }
    EXPECT_EQ(result, 1);
    EXPECT_EQ(error, EFBIG);
    EXPECT_TRUE(ReadFileBytes(PathOf("list.cdl")) == previous);
    // Unlike CdlEncodeBytes, which returns 1 for a null image with bytes, the file form returns
    // -1. The error pointer can be left out.
    EXPECT_EQ(CdlEncodeImageFile(PathOf("list.cdl").string().c_str(), nullptr, 5), -1);
    EXPECT_EQ(CdlEncodeImageFile(nullptr, image.data(), image.size()), -1);
}

// Images of any size in turn, the largest first: each container holds only
// its own image's bytes.
TEST_F(CdlEncodeTest, ImageInMemoryAfterALargerOneGivesTheContainerOfItsOwnBytes) {
    // 0x9FFFF is one byte short of a full image, so only the last byte comes from padding. Without
    // a proper reset it would still hold the previous image's byte.
    for (size_t size : {size_t{0xA0010}, size_t{0}, size_t{1000}, size_t{0x9FFFF}}) {
        SCOPED_TRACE(size);
        const Bytes image = PatternBytes(size, 9);
        ASSERT_EQ(
            CdlEncodeImageFile(PathOf("list.cdl").string().c_str(), image.data(), image.size()), 0);
        Bytes expected = image;
        expected.resize(0xA0000, 0xFF);
        EXPECT_TRUE(ReadFileBytes(PathOf("list.cdl")) == BuildContainer(expected));
    }
}

// A save killed while it writes (here by the file-size signal, whose default
// action ends the process) leaves its temporary behind and the list as it
// was. The next save into that folder, of whatever list, removes every
// temporary that is ours by name and held by no running save, and nothing
// else: not a temporary a save holds now, nor what another program named
// alike, nor a folder or a link.
TEST_F(CdlEncodeTest, TemporaryOfAKilledSaveIsRemovedByTheNextSaveIntoItsFolder) {
    const Bytes previous = BuildContainer(PatternBytes(0xA0000, 8));
    WriteFileBytes(PathOf("list.cdl"), previous);
    WriteFileBytes(TempPath(), PatternBytes(0xA0000, 9));
    // The child process dies from SIGXFSZ partway through its write. The parent's list and limits
    // are untouched.
    ASSERT_TRUE(KilledAtFileSize(0x40000, // part way through the blocks
                                 [this] { CdlEncodeFile(PathOf("list.cdl").string().c_str()); }));
    EXPECT_TRUE(ReadFileBytes(PathOf("list.cdl")) == previous);
    const std::vector<std::string> afterKill = DirEntries();
    // DirEntries is sorted and the leading '.' sorts before letters, so the killed save's
    // temporary is the first of the three entries.
    ASSERT_EQ(afterKill.size(), 3u);
    ASSERT_EQ(afterKill[0].rfind(".list.cdl.qvsave-", 0), 0u) << afterKill[0];

    struct Entry {
        const char* name;
        bool kept;
    };
    // Only the first entry is removed. Each kept entry differs from the writer's pattern in one
    // way: upper-case hex, eleven digits instead of twelve, a suffix past .tmp, no leading dot, no
    // list name, or no qvsave tag.
    const Entry entries[] = {
        {".other.cdl.qvsave-00000000abcd.tmp", false}, // another list's killed save
        {".list.cdl.qvsave-00000000ABCD.tmp", true},   // not a name the writer makes
        {".list.cdl.qvsave-0000000abcd.tmp", true},    {".list.cdl.qvsave-00000000abcd.tmpx", true},
        {"list.cdl.qvsave-00000000abcd.tmp", true},    {".qvsave-00000000abcd.tmp", true},
        {".list.cdl.00000000abcd.tmp", true}, // another program's
    };
    for (const Entry& e : entries)
        WriteFileBytes(PathOf(e.name), Bytes(10, 1));
    fs::create_directory(PathOf(".folder.qvsave-0000000000ff.tmp")); // never removed
    fs::create_symlink(PathOf("list.cdl"), PathOf(".link.qvsave-0000000000aa.tmp"));
    // This save stays open through the next Encode. Its temporary must survive the sweep because a
    // running save holds it.
    ReplacementFile running; // a save into the folder that runs now
    ASSERT_TRUE(running.Open(PathOf("running.cdl").string().c_str()));
    std::vector<std::string> expected = {"data.tmp", "list.cdl", "other.cdl",
                                         ".folder.qvsave-0000000000ff.tmp",
                                         ".link.qvsave-0000000000aa.tmp"};
    // The running save's temporary has a generated suffix, so it is found by its prefix rather
    // than named in advance.
    for (const std::string& entry : DirEntries()) {
        if (entry.rfind(".running.cdl.qvsave-", 0) == 0) expected.push_back(entry);
    }
    // Six entries: the five listed plus the running save's temporary. The killed save's own
    // temporary is left out because the sweep must remove it.
    ASSERT_EQ(expected.size(), 6u) << "the running save's temporary";
    for (const Entry& e : entries) {
        if (e.kept) expected.push_back(e.name);
    }
    // DirEntries returns names in sorted order, so the expected list is sorted the same way before
    // the comparison.
    std::sort(expected.begin(), expected.end());

    // A save of a different list into the same folder is enough to trigger the sweep.
    ASSERT_EQ(Encode("other.cdl"), 0);
    EXPECT_TRUE(ReadFileBytes(PathOf("list.cdl")) == previous);
    EXPECT_EQ(DirEntries(), expected);
}

TEST_F(CdlEncodeTest, ReadOnlyFolderOrFileLeavesThePreviousListAlone) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    const Bytes previous(300, 0x42);
    WriteFileBytes(PathOf("list.cdl"), previous);
    WriteFileBytes(TempPath(), Bytes(0xA0000, 7));

    fs::permissions(PathOf("list.cdl"), fs::perms::owner_read);
    // A target without write permission is refused with -1, even though the folder itself is
    // writable.
    EXPECT_EQ(Encode("list.cdl"), -1);
    // Write permission is given back before the folder step, so that step fails only because of
    // the folder.
    fs::permissions(PathOf("list.cdl"), fs::perms::owner_read | fs::perms::owner_write);

    // With read and execute only, no temporary can be created in the folder, so the save fails at
    // open.
    fs::permissions(Dir(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(Encode("list.cdl"), -1);
    // The folder gets its write permission back, which removing its entries needs.
    fs::permissions(Dir(), fs::perms::owner_all);

    EXPECT_TRUE(ReadFileBytes(PathOf("list.cdl")) == previous);
    EXPECT_EQ(DirEntries(), (std::vector<std::string>{"data.tmp", "list.cdl"}));
}

#endif

} // namespace
