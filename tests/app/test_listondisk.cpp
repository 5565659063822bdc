// The list on disk stays the user's: Save asks before it replaces a file that
// another program changed since the list was opened, a save that fails names
// the file that failed and the system's reason, and the temporary of a save
// that was killed is gone after the next save into its folder. Everything is
// read back from the files on disk.
#include "appfixture.h"
#include "filesizelimit.h"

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
#include <optional>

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
    // The image a file holds: a container's unwrapped, a raw image as it is;
    // empty when a container does not decode.
    static QByteArray ImageIn(const QString& path, bool container) {
        if (!container) return ReadFile(path);
        return Decoded(path).value_or(QByteArray());
    }

    QString lists;
};

// Another program's file at the list's name is replaced only when the user
// says Yes; No leaves it byte for byte and keeps the changes. A save with
// nothing changed on disk, and one through a link that was there at Load,
// asks nothing; a save after a save asks nothing either.
TEST_F(ListOnDiskTest, SaveAsksBeforeItReplacesAFileChangedOnDisk) {
    enum class Change { None, Replaced, WrittenInPlace, LinkPut, LinkAtLoad };
    struct Case {
        const char* what;
        bool container; // the ".cdl" road, else the raw image's
        Change change;
    };
    const Case cases[] = {
        {".cdl, unchanged", true, Change::None},
        {".cdl, replaced by a newer list", true, Change::Replaced},
        {".cdl, written in place", true, Change::WrittenInPlace},
        {".cdl, a link put at its name", true, Change::LinkPut},
        {".cdl, a link there at Load", true, Change::LinkAtLoad},
        {"raw image, unchanged", false, Change::None},
        {"raw image, replaced", false, Change::Replaced},
        {"raw image, a link put at its name", false, Change::LinkPut},
        {"raw image, a link there at Load", false, Change::LinkAtLoad},
    };
    const QByteArray listImage = ListImage({"A1"});
    const QByteArray otherImage = ListImage({"O1"});
    for (const Case& c : cases) {
        const bool asks = c.change != Change::None && c.change != Change::LinkAtLoad;
        for (int answer : asks ? std::vector<int>{platform::IDNO, platform::IDYES}
                               : std::vector<int>{platform::IDYES}) {
            SCOPED_TRACE(std::string(c.what) + (answer == platform::IDNO ? ", No" : ", Yes"));
            FreshLists();
            const QString name = c.container ? QStringLiteral("X.cdl") : QStringLiteral("X.bin");
            const QString list = ListFile(name);
            const QByteArray mine = c.container ? Container(listImage) : listImage;
            const QByteArray other = c.container ? Container(otherImage) : otherImage;
            if (c.change == Change::LinkAtLoad) {
                WriteFile(ListFile(QStringLiteral("real")), mine);
                ASSERT_TRUE(QFile::link(ListFile(QStringLiteral("real")), list));
            } else {
                WriteFile(list, mine);
            }
            g_bFirstShow = 1;
            if (c.container) {
                ASSERT_EQ(Start(), 1);
                Answer(list);
                Command(ID_LOAD_CHANNEL_DATA);
            } else {
                ASSERT_EQ(Start({list.toStdString()}), 1);
                ASSERT_TRUE(QTest::qWaitFor([&] { return frame()->m_bLoaded == 1; }));
            }
            ASSERT_EQ(frame()->m_bLoaded, 1);
            AddService("E1");

            // The second writer.
            const QString elsewhere = ListFile(QStringLiteral("other"));
            switch (c.change) {
            case Change::Replaced:
                WriteFile(elsewhere, other);
                ASSERT_TRUE(std::rename(QFile::encodeName(elsewhere).constData(),
                                        QFile::encodeName(list).constData()) == 0);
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
            case Change::LinkPut:
                WriteFile(elsewhere, other);
                ASSERT_TRUE(QFile::remove(list));
                ASSERT_TRUE(QFile::link(elsewhere, list));
                break;
            case Change::None:
            case Change::LinkAtLoad:
                break;
            }
            const bool wasLink = QFileInfo(list).isSymLink();

            boxes.Clear();
            boxes.QueueAnswer(platform::IDOK);
            boxes.QueueAnswer(answer);
            Command(ID_SAVE_CHANNEL_DATA);
            if (asks) {
                ASSERT_EQ(boxes.Texts(),
                          (std::vector<QString>{kSaveQuestion,
                                                name + QStringLiteral(" has changed on disk since "
                                                                      "it was opened. Replace it "
                                                                      "with this list?")}));
                EXPECT_EQ(boxes.Calls()[1].flags & platform::MB_TYPEMASK, platform::MB_YESNO);
                EXPECT_EQ(boxes.Calls()[1].caption, QStringLiteral("Quorvandelix"));
            } else {
                EXPECT_EQ(boxes.Texts(), std::vector<QString>{kSaveQuestion});
            }
            EXPECT_EQ(QFileInfo(list).isSymLink(), wasLink) << "a link at the name stays";
            EXPECT_EQ(frame()->m_bLoaded, 1);
            if (answer == platform::IDNO) {
                EXPECT_TRUE(ReadFile(list) == other) << "the other file changed";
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

// Every save road meets a start folder that cannot take "data.tmp", a list
// folder that cannot be written and a full file system. The message names
// the file that failed and the system's reason; the list's file is the old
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
        steps.writeContainer = [in, error](const char* name, const QByteArray& image) {
            return in(name) ? error : DefaultSaveSteps().writeContainer(name, image);
        };
        steps.replaceFile = [in, error](const QByteArray& path, const QByteArray& bytes) {
            return in(path) ? error : DefaultSaveSteps().replaceFile(path, bytes);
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
            switch (fault) {
            case Fault::StartFolderFull:
                SetSaveSteps(failingIn(start, ENOSPC));
                if (road != Road::RawImage) failing = StartFile(QStringLiteral("data.tmp"));
                error = ENOSPC;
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
            EXPECT_EQ(boxes.Texts(), SaveBoxes(failing, error));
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
    killed.writeContainer = [](const char* name, const QByteArray& image) {
        EXPECT_TRUE(KilledAtFileSize(0x40000, // part way through the blocks
                                     [&] { DefaultSaveSteps().writeContainer(name, image); }));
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
