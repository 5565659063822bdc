// The list on disk stays the user's: Save asks before it replaces a file that
// another program changed since the list was opened, a save that fails names
// the file that failed and the system's reason, and the temporary of a save
// that was killed is gone after the next save into its folder. Everything is
// read back from the files on disk.
#include "appfixture.h"
#include "filesizelimit.h"

#include "cdlbytes.h"
#include "foldersavelock.h"
#include "quorvandelixdoc.h"
#include "resource.h"
#include "savesteps.h"
#include "workfile.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

#include <sys/stat.h>

namespace {

using Names = std::vector<std::string>;

const QString kSaveQuestion = QStringLiteral("Do you wnat to save current data.");

QString SaveFailText(const QString& path, int error) {
    return QStringLiteral("File Save Fail! [%1]\n%2")
        .arg(path, QString::fromLocal8Bit(strerror(error)));
}

// The boxes of a save: its question, then the message of the file that
// failed, when one did.
std::vector<QString> SaveBoxes(const QString& failing, int error) {
    if (failing.isEmpty()) return {kSaveQuestion};
    return {kSaveQuestion, SaveFailText(failing, error)};
}

// The folder of a path as the system names it.
QString FolderOf(const QString& path) {
    return QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
}

// Hidden files a save left in a folder.
QStringList HiddenFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
}

} // namespace

class ListOnDiskTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        lists = scratch.filePath(QStringLiteral("lists"));
    }
    // The folder the lists lie in, made empty.
    void FreshLists() {
        QDir(lists).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(lists));
    }
    QString ListFile(const QString& name) const { return lists + QLatin1Char('/') + name; }
    // Starts the editor on list: a container through Load Channel Data, a raw
    // image named on the command line.
    void OpenList(const QString& list, bool container) {
        g_bFirstShow = 1;
        if (container) {
            ASSERT_EQ(Start(), 1);
            Answer(list);
            Command(ID_LOAD_CHANNEL_DATA);
        } else {
            ASSERT_EQ(Start({list.toStdString()}), 1);
            ASSERT_TRUE(QTest::qWaitFor([&] { return frame()->m_bLoaded == 1; }));
        }
        ASSERT_EQ(frame()->m_bLoaded, 1);
    }
    // The image a file holds: a container's unwrapped, a raw image as it is;
    // empty when a container does not decode.
    static QByteArray ImageIn(const QString& path, bool container) {
        if (!container) return ReadFile(path);
        return Decoded(path).value_or(QByteArray());
    }
    // The image a file's bytes hold, as above.
    static QByteArray ImageIn(const QByteArray& bytes, bool container) {
        if (!container) return bytes;
        std::vector<uint8_t> image;
        if (!CdlDecodeBytes(reinterpret_cast<const uint8_t*>(bytes.constData()),
                            static_cast<std::size_t>(bytes.size()), image)
                 .Passed())
            return QByteArray();
        return QByteArray(reinterpret_cast<const char*>(image.data()),
                          static_cast<qsizetype>(image.size()));
    }

    QString lists;
};

// Another program's file at the list's name is replaced only when the user
// says Yes; No leaves it byte for byte and keeps the changes. Other bytes
// written in place are seen even with the old modification time put back.
// A save with nothing changed on disk, one through a link that was there at
// Load, and one after the file was only touched or replaced by a copy of the
// same bytes asks nothing; a save after a save asks nothing either. A link
// put at the list's name since Load is never written through: Save refuses,
// and the file it reaches stays byte for byte (or is not made).
TEST_F(ListOnDiskTest, SaveAsksBeforeItReplacesAFileChangedOnDisk) {
    enum class Change {
        None,
        Replaced,
        WrittenInPlace,
        WrittenInPlaceOldTimes,
        Touched,
        IdenticalCopy,
        LinkPut,
        LinkToNothingPut,
        LinkAtLoad
    };
    enum class Outcome { Saves, Asks, Refuses };
    struct Case {
        const char* what;
        bool container; // the ".cdl" road, else the raw image's
        Change change;
        Outcome outcome;
    };
    const Case cases[] = {
        {".cdl, unchanged", true, Change::None, Outcome::Saves},
        {".cdl, replaced by a newer list", true, Change::Replaced, Outcome::Asks},
        {".cdl, written in place", true, Change::WrittenInPlace, Outcome::Asks},
        {".cdl, written in place, old times put back", true, Change::WrittenInPlaceOldTimes,
         Outcome::Asks},
        {".cdl, touched", true, Change::Touched, Outcome::Saves},
        {".cdl, a copy of its bytes put over it", true, Change::IdenticalCopy, Outcome::Saves},
        {".cdl, a link put at its name", true, Change::LinkPut, Outcome::Refuses},
        {".cdl, a link to nothing put at its name", true, Change::LinkToNothingPut,
         Outcome::Refuses},
        {".cdl, a link there at Load", true, Change::LinkAtLoad, Outcome::Saves},
        {"raw image, unchanged", false, Change::None, Outcome::Saves},
        {"raw image, replaced", false, Change::Replaced, Outcome::Asks},
        {"raw image, written in place, old times put back", false, Change::WrittenInPlaceOldTimes,
         Outcome::Asks},
        {"raw image, touched", false, Change::Touched, Outcome::Saves},
        {"raw image, a copy of its bytes put over it", false, Change::IdenticalCopy,
         Outcome::Saves},
        {"raw image, a link put at its name", false, Change::LinkPut, Outcome::Refuses},
        {"raw image, a link there at Load", false, Change::LinkAtLoad, Outcome::Saves},
    };
    const QByteArray listImage = ListImage({"A1"});
    const QByteArray otherImage = ListImage({"O1"});
    // A text file in another folder, as a link planted at the list's name
    // would reach it.
    const QString notes = scratch.filePath(QStringLiteral("elsewhere/notes.txt"));
    const QByteArray notesText = "the user's own notes\n";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(notes).absolutePath()));
    for (const Case& c : cases) {
        const bool asks = c.outcome == Outcome::Asks;
        for (int answer : asks ? std::vector<int>{platform::IDNO, platform::IDYES}
                               : std::vector<int>{platform::IDYES}) {
            SCOPED_TRACE(std::string(c.what) + (answer == platform::IDNO ? ", No" : ", Yes"));
            FreshLists();
            WriteFile(notes, notesText);
            const QString name = c.container ? QStringLiteral("X.cdl") : QStringLiteral("X.bin");
            const QString list = ListFile(name);
            const QByteArray mine = c.container ? Container(listImage) : listImage;
            const QByteArray other = c.container ? Container(otherImage) : otherImage;
            ASSERT_EQ(mine.size(), other.size()) << "every list has one size";
            if (c.change == Change::LinkAtLoad) {
                WriteFile(ListFile(QStringLiteral("real")), mine);
                ASSERT_TRUE(QFile::link(ListFile(QStringLiteral("real")), list));
            } else {
                WriteFile(list, mine);
            }
            ASSERT_NO_FATAL_FAILURE(OpenList(list, c.container));
            AddService("E1");

            // The second writer.
            const QString elsewhere = ListFile(QStringLiteral("other"));
            const QByteArray listPath = QFile::encodeName(list);
            struct stat atLoad {};
            ASSERT_EQ(::stat(listPath.constData(), &atLoad), 0);
            QString linkTarget;
            switch (c.change) {
            case Change::Replaced:
                WriteFile(elsewhere, other);
                ASSERT_TRUE(std::rename(QFile::encodeName(elsewhere).constData(),
                                        listPath.constData()) == 0);
                break;
            case Change::WrittenInPlace: {
                QFile file(list);
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                ASSERT_EQ(file.write(other), other.size());
                // A later write than the open, whatever the clock's grain.
                const QDateTime later = QFileInfo(list).lastModified().addSecs(5);
                ASSERT_TRUE(file.setFileTime(later, QFileDevice::FileModificationTime));
                break;
            }
            case Change::WrittenInPlaceOldTimes: {
                QFile file(list);
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                ASSERT_EQ(file.write(other), other.size());
                ASSERT_TRUE(file.flush());
                const struct timespec times[2] = {atLoad.st_atim, atLoad.st_mtim};
                ASSERT_EQ(::futimens(file.handle(), times), 0);
                break;
            }
            case Change::Touched: {
                QFile file(list);
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                const QDateTime later = QFileInfo(list).lastModified().addSecs(5);
                ASSERT_TRUE(file.setFileTime(later, QFileDevice::FileModificationTime));
                break;
            }
            case Change::IdenticalCopy:
                WriteFile(elsewhere, mine);
                ASSERT_TRUE(std::rename(QFile::encodeName(elsewhere).constData(),
                                        listPath.constData()) == 0);
                break;
            case Change::LinkPut:
                linkTarget = notes;
                ASSERT_TRUE(QFile::remove(list));
                ASSERT_TRUE(QFile::link(linkTarget, list));
                break;
            case Change::LinkToNothingPut:
                linkTarget = scratch.filePath(QStringLiteral("elsewhere/missing.cdl"));
                ASSERT_TRUE(QFile::remove(list));
                ASSERT_TRUE(QFile::link(linkTarget, list));
                break;
            case Change::None:
            case Change::LinkAtLoad:
                break;
            }
            if (c.change == Change::WrittenInPlaceOldTimes) {
                struct stat now {};
                ASSERT_EQ(::stat(listPath.constData(), &now), 0);
                EXPECT_EQ(now.st_mtim.tv_sec, atLoad.st_mtim.tv_sec);
                EXPECT_EQ(now.st_mtim.tv_nsec, atLoad.st_mtim.tv_nsec);
                EXPECT_EQ(now.st_size, atLoad.st_size);
            }
            const bool wasLink = QFileInfo(list).isSymLink();
            const QByteArray onDisk = ReadFile(list);

            boxes.Clear();
            boxes.QueueAnswer(platform::IDOK);
            boxes.QueueAnswer(answer);
            Command(ID_SAVE_CHANNEL_DATA);
            switch (c.outcome) {
            case Outcome::Asks:
                ASSERT_EQ(boxes.Texts(),
                          (std::vector<QString>{kSaveQuestion,
                                                name + QStringLiteral(" has changed on disk since "
                                                                      "it was opened. Replace it "
                                                                      "with this list?")}));
                EXPECT_EQ(boxes.Calls()[1].flags & platform::MB_TYPEMASK, platform::MB_YESNO);
                EXPECT_EQ(boxes.Calls()[1].caption, QStringLiteral("Quorvandelix"));
                break;
            case Outcome::Refuses:
                ASSERT_EQ(boxes.Texts(),
                          (std::vector<QString>{kSaveQuestion,
                                                QStringLiteral("%1 is now a link to %2; the list "
                                                               "was not saved")
                                                    .arg(name, linkTarget)}));
                EXPECT_EQ(boxes.Calls()[1].flags & platform::MB_TYPEMASK, platform::MB_OK);
                break;
            case Outcome::Saves:
                EXPECT_EQ(boxes.Texts(), std::vector<QString>{kSaveQuestion});
                break;
            }
            EXPECT_EQ(QFileInfo(list).isSymLink(), wasLink) << "a link at the name stays";
            EXPECT_EQ(frame()->m_bLoaded, 1);
            EXPECT_TRUE(ReadFile(notes) == notesText) << "a file a link reaches was written";
            EXPECT_FALSE(QFile::exists(scratch.filePath(QStringLiteral("elsewhere/missing.cdl"))));
            if (answer == platform::IDNO || c.outcome == Outcome::Refuses) {
                EXPECT_TRUE(ReadFile(list) == onDisk) << "the other file changed";
                EXPECT_TRUE(frame()->IsListModified());
                EXPECT_TRUE(Caption().endsWith(QLatin1Char('*')));
            } else {
                EXPECT_TRUE(ImageIn(list, c.container) == FlashImage()) << "this list is not saved";
                EXPECT_FALSE(frame()->IsListModified());
                // The file as this save left it is the list's file now.
                AddService("E2");
                boxes.Clear();
                Command(ID_SAVE_CHANNEL_DATA);
                EXPECT_EQ(boxes.Texts(), std::vector<QString>{kSaveQuestion});
                EXPECT_TRUE(ImageIn(list, c.container) == FlashImage());
            }
            Stop();
        }
    }
}

// Between the check of the list's file and its rename, Save holds the
// folder's lock: another editor saving into the folder then cannot take it
// and waits. A writer that takes no lock and replaces the list right after
// this editor's rename does not become "the file this editor wrote": the
// next Save asks about it, No reports no success and leaves that writer's
// file, and Yes puts this list back.
TEST_F(ListOnDiskTest, AnotherWriterBetweenTheCheckAndTheRenameIsAskedAbout) {
    struct Case {
        const char* what;
        bool container;
        int answer;
    };
    const Case cases[] = {
        {".cdl, No", true, platform::IDNO},
        {".cdl, Yes", true, platform::IDYES},
        {"raw image, No", false, platform::IDNO},
        {"raw image, Yes", false, platform::IDYES},
    };
    const QByteArray otherImage = ListImage({"O1"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshLists();
        const QString name = c.container ? QStringLiteral("X.cdl") : QStringLiteral("X.bin");
        const QString list = ListFile(name);
        const QByteArray listPath = QFile::encodeName(list);
        const QByteArray other = c.container ? Container(otherImage) : otherImage;
        const QByteArray mine = ListImage({"A1"});
        WriteFile(list, c.container ? Container(mine) : mine);
        ASSERT_NO_FATAL_FAILURE(OpenList(list, c.container));
        AddService("E1");

        // The other writer acts inside the save, at the list's file only.
        int lockedOut = 0;
        QByteArray written; // what lay at the name right after this editor's rename
        const auto between = [&](const QByteArray& path, const std::function<int()>& rename) {
            if (path != listPath) return rename();
            FolderSaveLock otherEditor;
            if (!otherEditor.TryTake(QFile::encodeName(lists))) ++lockedOut;
            const int result = rename();
            written = ReadFile(list);
            WriteFile(ListFile(QStringLiteral("other")), other);
            EXPECT_EQ(std::rename(QFile::encodeName(ListFile(QStringLiteral("other"))).constData(),
                                  listPath.constData()),
                      0);
            return result;
        };
        SaveSteps steps = DefaultSaveSteps();
        steps.writeContainer = [&](const char* file, const QByteArray& image,
                                   const ReplaceOptions& options) {
            return between(QByteArray(file),
                           [&] { return DefaultSaveSteps().writeContainer(file, image, options); });
        };
        steps.replaceFile = [&](const QByteArray& path, const QByteArray& bytes,
                                const ReplaceOptions& options) {
            return between(path,
                           [&] { return DefaultSaveSteps().replaceFile(path, bytes, options); });
        };
        SetSaveSteps(steps);
        boxes.Clear();
        Command(ID_SAVE_CHANNEL_DATA);
        SetSaveSteps(DefaultSaveSteps());
        EXPECT_EQ(lockedOut, 1) << "another editor could take the folder's lock during the save";
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{kSaveQuestion});
        EXPECT_TRUE(ImageIn(written, c.container) == FlashImage()) << "this save wrote its list";
        EXPECT_FALSE(frame()->IsListModified());
        FolderSaveLock afterwards;
        EXPECT_TRUE(afterwards.TryTake(QFile::encodeName(lists))) << "the lock outlived the save";
        afterwards.Release();

        // The file at the name is the other writer's, not the one this
        // editor wrote: the next save asks.
        AddService("E2");
        boxes.Clear();
        boxes.QueueAnswer(platform::IDOK);
        boxes.QueueAnswer(c.answer);
        Command(ID_SAVE_CHANNEL_DATA);
        ASSERT_EQ(boxes.Texts(),
                  (std::vector<QString>{kSaveQuestion,
                                        name + QStringLiteral(" has changed on disk since it was "
                                                              "opened. Replace it with this "
                                                              "list?")}));
        if (c.answer == platform::IDNO) {
            EXPECT_TRUE(ReadFile(list) == other);
            EXPECT_TRUE(frame()->IsListModified());
            EXPECT_TRUE(Caption().endsWith(QLatin1Char('*')));
        } else {
            EXPECT_TRUE(ImageIn(list, c.container) == FlashImage());
            EXPECT_FALSE(frame()->IsListModified());
        }
        Stop();
    }
}

// Every save road meets a start folder that cannot take "data.tmp", a list
// folder that cannot be written and a full file system. The message names
// the file that failed and the system's reason, and, when only the working
// copy failed, the list's file that was saved; the list's file is the old
// or the new one, never a part; the list is saved whenever its own folder
// can take it, and saved again once the fault is gone.
TEST_F(ListOnDiskTest, ASaveFailureNamesTheFileAndTheReason) {
    enum class Road { Container, RawImage, NewList };
    enum class Fault { StartFolderFull, ListFolderReadOnly, FileSystemFull };
    const std::pair<Road, const char*> roads[] = {
        {Road::Container, ".cdl"}, {Road::RawImage, "raw image"}, {Road::NewList, "new list"}};
    const std::pair<Fault, const char*> faults[] = {
        {Fault::StartFolderFull, "start folder full"},
        {Fault::ListFolderReadOnly, "list folder read-only"},
        {Fault::FileSystemFull, "file system full"}};
    // Every step that writes into `folder` fails with `error`.
    const auto failingIn = [](const QString& folder, int error) {
        const auto in = [folder](const QByteArray& path) {
            return FolderOf(QFile::decodeName(path)) == folder;
        };
        SaveSteps steps = DefaultSaveSteps();
        steps.writeImage = [in, error](QFile& file, const QByteArray& image) {
            return in(WorkFilePath()) ? error : DefaultSaveSteps().writeImage(file, image);
        };
        steps.flush = [in, error](QFile& file) {
            return in(WorkFilePath()) ? error : DefaultSaveSteps().flush(file);
        };
        steps.writeContainer = [in, error](const char* name, const QByteArray& image,
                                           const ReplaceOptions& options) {
            return in(name) ? error : DefaultSaveSteps().writeContainer(name, image, options);
        };
        steps.replaceFile = [in, error](const QByteArray& path, const QByteArray& bytes,
                                        const ReplaceOptions& options) {
            return in(path) ? error : DefaultSaveSteps().replaceFile(path, bytes, options);
        };
        return steps;
    };
    WriteFile(StartFile(QStringLiteral("Default.dat")), ListImage({"T1"}));
    const QByteArray listImage = ListImage({"A1"});
    for (const auto& [road, roadName] : roads) {
        for (const auto& [fault, faultName] : faults) {
            SCOPED_TRACE(std::string(roadName) + ", " + faultName);
            FreshLists();
            const bool container = road != Road::RawImage;
            const QString list = ListFile(road == Road::Container  ? QStringLiteral("X.cdl")
                                          : road == Road::RawImage ? QStringLiteral("X.bin")
                                                                   : QStringLiteral("chosen.cdl"));
            if (road != Road::NewList)
                WriteFile(list, container ? Container(listImage) : listImage);
            const QByteArray before = ReadFile(list);
            g_bFirstShow = 1;
            if (road == Road::RawImage) {
                ASSERT_EQ(Start({list.toStdString()}), 1);
                ASSERT_TRUE(QTest::qWaitFor([&] { return frame()->m_bLoaded == 1; }));
            } else {
                ASSERT_EQ(Start(), 1);
                if (road == Road::Container) Answer(list);
                Command(road == Road::Container ? ID_LOAD_CHANNEL_DATA : ID_NEW_FILE);
                if (road == Road::NewList) Answer(list); // for the save dialog
            }
            ASSERT_EQ(frame()->m_bLoaded, 1);
            AddService("E1");

            const QString start = FolderOf(StartFile(QStringLiteral("Default.dat")));
            // Which file fails with which reason; none: the save goes through.
            QString failing;
            int error = 0;
            std::vector<QString> expected; // the boxes, when not SaveBoxes(failing, error)
            switch (fault) {
            case Fault::StartFolderFull:
                SetSaveSteps(failingIn(start, ENOSPC));
                if (road != Road::RawImage) failing = StartFile(QStringLiteral("data.tmp"));
                error = ENOSPC;
                expected = SaveBoxes(failing, error);
                if (!failing.isEmpty())
                    expected.back() +=
                        QStringLiteral("\n%1 is saved; only its working copy is not.").arg(list);
                break;
            case Fault::ListFolderReadOnly:
                SetSaveSteps(failingIn(FolderOf(list), EACCES));
                failing = list;
                error = EACCES;
                break;
            case Fault::FileSystemFull:
                failing = list; // the list's own file is written first
                error = EFBIG;
                break;
            }
            boxes.Clear();
            {
                std::optional<FileSizeLimit> full;
                if (fault == Fault::FileSystemFull) {
                    full.emplace(DB_IMAGE_SIZE / 2);
                    ASSERT_TRUE(full->ok());
                }
                Command(ID_SAVE_CHANNEL_DATA);
            }
            SetSaveSteps(DefaultSaveSteps());
            EXPECT_EQ(boxes.Texts(), expected.empty() ? SaveBoxes(failing, error) : expected);
            const bool saved = failing != list;
            if (saved) {
                EXPECT_TRUE(ImageIn(list, container) == FlashImage()) << "the list is not saved";
            } else {
                EXPECT_TRUE(ReadFile(list) == before) << "the list's file changed";
            }
            EXPECT_EQ(frame()->IsListModified(), !saved);
            EXPECT_EQ(frame()->m_bNewFile, road == Road::NewList && !saved ? 1 : 0);
            EXPECT_TRUE(HiddenFiles(lists).isEmpty()) << HiddenFiles(lists).join(' ').toStdString();

            // With the fault gone the list saves whole, "data.tmp" with it.
            if (frame()->m_bNewFile) Answer(list);
            boxes.Clear();
            Command(ID_SAVE_CHANNEL_DATA);
            EXPECT_EQ(boxes.Texts(), std::vector<QString>{kSaveQuestion});
            EXPECT_TRUE(ImageIn(list, container) == FlashImage());
            if (container) {
                EXPECT_TRUE(ReadFile(StartFile(QStringLiteral("data.tmp"))) == FlashImage());
            }
            Stop();
        }
    }
}

// The first save of a new list, killed before its rename (the editor ended
// by the file-size signal half way through the container), leaves its
// temporary beside the chosen name; the next save into that folder, of
// another list, removes it.
TEST_F(ListOnDiskTest, AKilledFirstSaveLeavesNoTemporaryPastTheNextSaveIntoItsFolder) {
    WriteFile(StartFile(QStringLiteral("Default.dat")), ListImage({"T1"}));
    FreshLists();
    ASSERT_EQ(Start(), 1);
    Command(ID_NEW_FILE);
    AddService("E1");
    SaveSteps killed = DefaultSaveSteps();
    killed.writeContainer = [](const char* name, const QByteArray& image,
                               const ReplaceOptions& options) {
        EXPECT_TRUE(
            KilledAtFileSize(0x40000, // part way through the blocks
                             [&] { DefaultSaveSteps().writeContainer(name, image, options); }));
        return EIO; // as far as this editor knows; the real one would be gone
    };
    SetSaveSteps(killed);
    Answer(ListFile(QStringLiteral("first.cdl")));
    Command(ID_SAVE_CHANNEL_DATA);
    SetSaveSteps(DefaultSaveSteps());
    EXPECT_FALSE(QFile::exists(ListFile(QStringLiteral("first.cdl"))));
    ASSERT_EQ(HiddenFiles(lists).size(), 1) << "the killed save's temporary";
    Stop();

    ASSERT_EQ(Start(), 1);
    Command(ID_NEW_FILE);
    AddService("E2");
    Answer(ListFile(QStringLiteral("second.cdl")));
    boxes.Clear();
    Command(ID_SAVE_CHANNEL_DATA);
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{kSaveQuestion});
    EXPECT_EQ(QDir(lists).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("second.cdl")});
}
