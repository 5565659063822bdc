// The list on disk stays the user's: Save asks before it replaces a file that
// another program changed since the list was opened, a save that fails names
// the file that failed and the system's reason, and the temporary of a save
// that was killed is gone after the next save into its folder. Everything is
// read back from the files on disk.
#include "appfixture.h"
#include "base/clock.h"
#include "filesizelimit.h"

#include "cdlbytes.h"
#include "foldersavelock.h"
#include "quorvandelixdoc.h"
#include "resource.h"
#include "savesteps.h"
#include "workfile.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <QWidget>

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

// Installs a clock for the platform's time while it lives.
class ClockInstalled {
  public:
    explicit ClockInstalled(const platform::Clock& clock)
        : m_previous(platform::SetClock(&clock)) {}
    ~ClockInstalled() { platform::SetClock(m_previous); }
    ClockInstalled(const ClockInstalled&) = delete;
    ClockInstalled& operator=(const ClockInstalled&) = delete;

  private:
    const platform::Clock* m_previous;
};

// Calls back on every paint of a widget, until stopped.
class PaintCounter : public QObject {
  public:
    PaintCounter(QWidget* widget, std::function<void()> painted)
        : m_widget(widget), m_painted(std::move(painted)) {
        m_widget->installEventFilter(this);
    }
    ~PaintCounter() override { Stop(); }
    void Stop() {
        if (m_widget) m_widget->removeEventFilter(this);
        m_widget = nullptr;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_widget && event->type() == QEvent::Paint) m_painted();
        return false;
    }

  private:
    QWidget* m_widget;
    std::function<void()> m_painted;
};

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
// put at the list's name since Load, or a way from the name that leads
// elsewhere since (a link on it put, retargeted or taken away), is never
// written through: Save refuses, and the file it reaches stays byte for byte
// (or is not made). A link put at "data.tmp", after Load or before it, is
// replaced by a plain working copy and the file it reached keeps its bytes.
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
        LinkAtLoad,
        LinkAtLoadItsFileMadeALinkElsewhere,
        LinkAtLoadMadeAPlainFile,
        WorkingCopyMadeALink,
        WorkingCopyALinkBeforeLoad
    };
    enum class Outcome { Saves, Asks, Refuses, RefusesElsewhere };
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
        {".cdl, a link there at Load, its file made a link to another folder", true,
         Change::LinkAtLoadItsFileMadeALinkElsewhere, Outcome::RefusesElsewhere},
        {".cdl, a link there at Load made a plain file", true, Change::LinkAtLoadMadeAPlainFile,
         Outcome::RefusesElsewhere},
        {".cdl, \"data.tmp\" made a link", true, Change::WorkingCopyMadeALink, Outcome::Saves},
        {".cdl, \"data.tmp\" a link before Load", true, Change::WorkingCopyALinkBeforeLoad,
         Outcome::Saves},
        {"raw image, unchanged", false, Change::None, Outcome::Saves},
        {"raw image, replaced", false, Change::Replaced, Outcome::Asks},
        {"raw image, written in place, old times put back", false, Change::WrittenInPlaceOldTimes,
         Outcome::Asks},
        {"raw image, touched", false, Change::Touched, Outcome::Saves},
        {"raw image, a copy of its bytes put over it", false, Change::IdenticalCopy,
         Outcome::Saves},
        {"raw image, a link put at its name", false, Change::LinkPut, Outcome::Refuses},
        {"raw image, a link there at Load", false, Change::LinkAtLoad, Outcome::Saves},
        {"raw image, a link there at Load, its file made a link to another folder", false,
         Change::LinkAtLoadItsFileMadeALinkElsewhere, Outcome::RefusesElsewhere},
    };
    const QByteArray listImage = ListImage({"A1"});
    const QByteArray otherImage = ListImage({"O1"});
    // A text file in another folder, as a link planted at the list's name
    // would reach it.
    const QString notes = scratch.filePath(QStringLiteral("elsewhere/notes.txt"));
    const QByteArray notesText = "the user's own notes\n";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(notes).absolutePath()));
    const QString workingCopy = StartFile(QStringLiteral("data.tmp"));
    const QString real = ListFile(QStringLiteral("real"));
    for (const Case& c : cases) {
        const bool asks = c.outcome == Outcome::Asks;
        const bool linkAtLoad = c.change == Change::LinkAtLoad ||
                                c.change == Change::LinkAtLoadItsFileMadeALinkElsewhere ||
                                c.change == Change::LinkAtLoadMadeAPlainFile;
        for (int answer : asks ? std::vector<int>{platform::IDNO, platform::IDYES}
                               : std::vector<int>{platform::IDYES}) {
            SCOPED_TRACE(std::string(c.what) + (answer == platform::IDNO ? ", No" : ", Yes"));
            FreshLists();
            WriteFile(notes, notesText);
            QFile::remove(workingCopy);
            if (c.change == Change::WorkingCopyALinkBeforeLoad) {
                ASSERT_TRUE(QFile::link(notes, workingCopy));
            }
            const QString name = c.container ? QStringLiteral("X.cdl") : QStringLiteral("X.bin");
            const QString list = ListFile(name);
            const QByteArray mine = c.container ? Container(listImage) : listImage;
            const QByteArray other = c.container ? Container(otherImage) : otherImage;
            ASSERT_EQ(mine.size(), other.size()) << "every list has one size";
            if (linkAtLoad) {
                WriteFile(real, mine);
                ASSERT_TRUE(QFile::link(real, list));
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
            case Change::LinkAtLoadItsFileMadeALinkElsewhere:
                // The name's own link stays as it was; the file it reached
                // is now a link to the notes.
                linkTarget = QFileInfo(notes).canonicalFilePath();
                ASSERT_TRUE(QFile::remove(real));
                ASSERT_TRUE(QFile::link(notes, real));
                break;
            case Change::LinkAtLoadMadeAPlainFile:
                linkTarget = FolderOf(list) + QLatin1Char('/') + name;
                ASSERT_TRUE(QFile::remove(list));
                WriteFile(list, mine);
                break;
            case Change::WorkingCopyMadeALink:
                ASSERT_TRUE(QFile::remove(workingCopy));
                ASSERT_TRUE(QFile::link(notes, workingCopy));
                break;
            case Change::None:
            case Change::LinkAtLoad:
            case Change::WorkingCopyALinkBeforeLoad:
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
            // Every box is read, so that a refusal that went missing still
            // shows what was written.
            std::vector<QString> expected = {kSaveQuestion};
            unsigned buttons = platform::MB_OK;
            switch (c.outcome) {
            case Outcome::Asks:
                expected.push_back(name + QStringLiteral(" has changed on disk since it was "
                                                         "opened. Replace it with this list?"));
                buttons = platform::MB_YESNO;
                break;
            case Outcome::Refuses:
                expected.push_back(QStringLiteral("%1 is now a link to %2; the list was not saved")
                                       .arg(name, linkTarget));
                break;
            case Outcome::RefusesElsewhere:
                expected.push_back(QStringLiteral("%1 now leads to %2; the list was not saved")
                                       .arg(name, linkTarget));
                break;
            case Outcome::Saves:
                break;
            }
            EXPECT_EQ(boxes.Texts(), expected);
            if (expected.size() == 2 && boxes.Calls().size() == 2) {
                EXPECT_EQ(boxes.Calls()[1].flags & platform::MB_TYPEMASK, buttons);
                EXPECT_EQ(boxes.Calls()[1].caption, buttons == platform::MB_YESNO
                                                        ? QStringLiteral("Quorvandelix")
                                                        : QStringLiteral("Error"));
            }
            EXPECT_EQ(QFileInfo(list).isSymLink(), wasLink) << "a link at the name stays";
            EXPECT_EQ(frame()->m_bLoaded, 1);
            EXPECT_TRUE(ReadFile(notes) == notesText) << "a file a link reaches was written";
            EXPECT_FALSE(QFile::exists(scratch.filePath(QStringLiteral("elsewhere/missing.cdl"))));
            if (c.container) {
                EXPECT_FALSE(QFileInfo(workingCopy).isSymLink()) << "\"data.tmp\" is a link";
            }
            const bool refused =
                c.outcome == Outcome::Refuses || c.outcome == Outcome::RefusesElsewhere;
            if (answer == platform::IDNO || refused) {
                EXPECT_TRUE(ReadFile(list) == onDisk) << "the other file changed";
                EXPECT_TRUE(frame()->IsListModified());
                EXPECT_TRUE(Caption().endsWith(QLatin1Char('*')));
            } else {
                EXPECT_TRUE(ImageIn(list, c.container) == FlashImage()) << "this list is not saved";
                EXPECT_FALSE(frame()->IsListModified());
                if (c.container) {
                    EXPECT_TRUE(ReadFile(workingCopy) == FlashImage());
                }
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
// file, and Yes puts this list back. A link put at the name right after the
// rename is refused by the next Save, Yes to every question, and the file
// it reaches keeps its bytes.
TEST_F(ListOnDiskTest, AnotherWriterBetweenTheCheckAndTheRenameIsAskedAbout) {
    struct Case {
        const char* what;
        bool container;
        bool linkPut; // the other writer puts a link to the notes, else a list
        int answer;
    };
    const Case cases[] = {
        {".cdl, No", true, false, platform::IDNO},
        {".cdl, Yes", true, false, platform::IDYES},
        {".cdl, a link put", true, true, platform::IDYES},
        {"raw image, No", false, false, platform::IDNO},
        {"raw image, Yes", false, false, platform::IDYES},
        {"raw image, a link put", false, true, platform::IDYES},
    };
    const QByteArray otherImage = ListImage({"O1"});
    const QString notes = scratch.filePath(QStringLiteral("elsewhere/notes.txt"));
    const QByteArray notesText = "the user's own notes\n";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(notes).absolutePath()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshLists();
        WriteFile(notes, notesText);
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
            if (otherEditor.TryTake(QFile::encodeName(lists)) != FolderSaveLock::Attempt::Taken)
                ++lockedOut;
            const int result = rename();
            written = ReadFile(list);
            if (c.linkPut) {
                EXPECT_TRUE(QFile::remove(list));
                EXPECT_TRUE(QFile::link(notes, list));
                return result;
            }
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
        EXPECT_EQ(afterwards.TryTake(QFile::encodeName(lists)), FolderSaveLock::Attempt::Taken)
            << "the lock outlived the save";
        afterwards.Release();

        // The file at the name is the other writer's, not the one this
        // editor wrote: the next save asks, or refuses a link.
        AddService("E2");
        boxes.Clear();
        boxes.QueueAnswer(platform::IDOK);
        boxes.QueueAnswer(c.answer);
        Command(ID_SAVE_CHANNEL_DATA);
        if (c.linkPut) {
            EXPECT_EQ(boxes.Texts(),
                      (std::vector<QString>{kSaveQuestion,
                                            QStringLiteral("%1 is now a link to %2; the list was "
                                                           "not saved")
                                                .arg(name, notes)}));
            EXPECT_TRUE(ReadFile(notes) == notesText) << "a file a link reaches was written";
            EXPECT_TRUE(frame()->IsListModified());
            Stop();
            continue;
        }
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
    // Every step that writes into `folder` fails with `error`; as the
    // folder's refusal of a new file when folderRefuses.
    const auto failingIn = [](const QString& folder, int error, bool folderRefuses = false) {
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
        const auto refuse = [error, folderRefuses](const ReplaceOptions& options) {
            if (options.folderRefused) *options.folderRefused = folderRefuses;
            return error;
        };
        steps.writeContainer = [in, refuse](const char* name, const QByteArray& image,
                                            const ReplaceOptions& options) {
            return in(name) ? refuse(options)
                            : DefaultSaveSteps().writeContainer(name, image, options);
        };
        steps.replaceFile = [in, refuse](const QByteArray& path, const QByteArray& bytes,
                                         const ReplaceOptions& options) {
            return in(path) ? refuse(options)
                            : DefaultSaveSteps().replaceFile(path, bytes, options);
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
                // The list's file may be written; its folder takes no new one.
                SetSaveSteps(failingIn(FolderOf(list), EACCES, true));
                failing = list;
                error = EACCES;
                expected = {kSaveQuestion,
                            QStringLiteral("File Save Fail! [%1]\nThe folder %2 does not let a new "
                                           "file be made (%3); the list was not saved.")
                                .arg(FolderOf(list) + QLatin1Char('/') + QFileInfo(list).fileName(),
                                     FolderOf(list), QString::fromLocal8Bit(strerror(EACCES)))};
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

// A new list's name is checked under the folder's lock against what lay
// there when the save dialog was answered: a file that appeared since, or
// the file the dialog asked about changed since, is asked about (No leaves
// it byte for byte and the list new and unsaved); a link put there since is
// refused. Here another editor holds the folder while the dialog is
// answered and writes its file before it lets go, as two editors saving
// under one new name at once do; or a program that takes no lock writes a
// file at the name after the check, right before the rename, which then
// keeps it and has the check ask about it.
TEST_F(ListOnDiskTest, ANewListsNameIsCheckedUnderTheFolderLockAgainstTheDialogsAnswer) {
    enum class AtDialog { Nothing, AFile };
    enum class Meanwhile { Nothing, FileWritten, LinkPut, FileWrittenAtTheRename };
    enum class Outcome { Saves, AsksAppeared, AsksChanged, Refuses };
    struct Case {
        const char* what;
        AtDialog atDialog;
        Meanwhile meanwhile;
        Outcome outcome;
        int answer;
    };
    const Case cases[] = {
        {"nothing there, nothing made", AtDialog::Nothing, Meanwhile::Nothing, Outcome::Saves,
         platform::IDYES},
        {"a file appeared, No", AtDialog::Nothing, Meanwhile::FileWritten, Outcome::AsksAppeared,
         platform::IDNO},
        {"a file appeared, Yes", AtDialog::Nothing, Meanwhile::FileWritten, Outcome::AsksAppeared,
         platform::IDYES},
        {"the file asked about, unchanged", AtDialog::AFile, Meanwhile::Nothing, Outcome::Saves,
         platform::IDYES},
        {"the file asked about, replaced, No", AtDialog::AFile, Meanwhile::FileWritten,
         Outcome::AsksChanged, platform::IDNO},
        {"a link put", AtDialog::Nothing, Meanwhile::LinkPut, Outcome::Refuses, platform::IDYES},
        {"a file made right before the rename, No", AtDialog::Nothing,
         Meanwhile::FileWrittenAtTheRename, Outcome::AsksAppeared, platform::IDNO},
        {"a file made right before the rename, Yes", AtDialog::Nothing,
         Meanwhile::FileWrittenAtTheRename, Outcome::AsksAppeared, platform::IDYES},
    };
    WriteFile(StartFile(QStringLiteral("Default.dat")), ListImage({"T1"}));
    const QByteArray first = Container(ListImage({"F1"}));
    const QByteArray other = Container(ListImage({"O1"}));
    const QString notes = scratch.filePath(QStringLiteral("elsewhere/notes.txt"));
    const QByteArray notesText = "the user's own notes\n";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(notes).absolutePath()));
    const QString replaceAsked = QStringLiteral("%1 already exists.\nDo you want to replace it?");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshLists();
        WriteFile(notes, notesText);
        const QString chosen = ListFile(QStringLiteral("new.cdl"));
        if (c.atDialog == AtDialog::AFile) WriteFile(chosen, first);
        ASSERT_EQ(Start(), 1);
        Command(ID_NEW_FILE);
        AddService("E1");

        // The other editor holds the folder from before the dialog's answer
        // until it has written, a moment into this editor's wait.
        FolderSaveLock otherEditor;
        ASSERT_EQ(otherEditor.TryTake(QFile::encodeName(lists)), FolderSaveLock::Attempt::Taken);
        QTimer::singleShot(100, frame(), [&] {
            if (c.meanwhile == Meanwhile::FileWritten) {
                WriteFile(ListFile(QStringLiteral("other")), other);
                EXPECT_EQ(
                    std::rename(QFile::encodeName(ListFile(QStringLiteral("other"))).constData(),
                                QFile::encodeName(chosen).constData()),
                    0);
            }
            if (c.meanwhile == Meanwhile::LinkPut) {
                EXPECT_TRUE(QFile::link(notes, chosen));
            }
            otherEditor.Release();
        });
        // The lockless writer, once, inside the first write of the list.
        bool written = false;
        SaveSteps steps = DefaultSaveSteps();
        steps.writeContainer = [&](const char* file, const QByteArray& image,
                                   const ReplaceOptions& options) {
            if (c.meanwhile == Meanwhile::FileWrittenAtTheRename && !written) {
                written = true;
                WriteFile(chosen, other);
            }
            return DefaultSaveSteps().writeContainer(file, image, options);
        };
        SetSaveSteps(steps);
        const QByteArray before = ReadFile(chosen);
        Answer(chosen);
        boxes.Clear();
        boxes.QueueAnswer(platform::IDOK);
        if (c.atDialog == AtDialog::AFile) boxes.QueueAnswer(platform::IDYES);
        if (c.outcome == Outcome::AsksAppeared || c.outcome == Outcome::AsksChanged)
            boxes.QueueAnswer(c.answer);
        Command(ID_SAVE_CHANNEL_DATA);
        SetSaveSteps(DefaultSaveSteps());

        std::vector<QString> expected = {kSaveQuestion};
        if (c.atDialog == AtDialog::AFile) expected.push_back(replaceAsked.arg(chosen));
        switch (c.outcome) {
        case Outcome::Saves:
            break;
        case Outcome::AsksAppeared:
            expected.push_back(QStringLiteral("new.cdl has appeared on disk since it was chosen. "
                                              "Replace it with this list?"));
            break;
        case Outcome::AsksChanged:
            expected.push_back(QStringLiteral("new.cdl has changed on disk since it was chosen. "
                                              "Replace it with this list?"));
            break;
        case Outcome::Refuses:
            expected.push_back(
                QStringLiteral("new.cdl is now a link to %1; the list was not saved").arg(notes));
            break;
        }
        EXPECT_EQ(boxes.Texts(), expected);
        if (c.outcome == Outcome::AsksAppeared || c.outcome == Outcome::AsksChanged) {
            EXPECT_EQ(boxes.Calls().back().flags & platform::MB_TYPEMASK, platform::MB_YESNO);
        }
        EXPECT_TRUE(ReadFile(notes) == notesText) << "a file a link reaches was written";
        const bool saved = c.answer == platform::IDYES && c.outcome != Outcome::Refuses;
        if (saved) {
            EXPECT_TRUE(Decoded(chosen) == FlashImage()) << "the list is not saved";
            EXPECT_EQ(frame()->m_bNewFile, 0);
        } else {
            EXPECT_TRUE(ReadFile(chosen) == (c.meanwhile == Meanwhile::LinkPut   ? notesText
                                             : c.meanwhile == Meanwhile::Nothing ? before
                                                                                 : other));
            EXPECT_EQ(frame()->m_bNewFile, 1);
        }
        EXPECT_EQ(frame()->IsListModified(), !saved);
        Stop();
    }
}

// Another program that holds the folder's lock does not freeze the editor:
// Save waits a short while with the window painting, then says who holds
// what; Retry waits again, Cancel leaves the list unsaved with its changes
// and the file as it was. The window's close box meanwhile starts no second
// save and closes nothing. Once the lock is let go, Save goes through.
TEST_F(ListOnDiskTest, AFolderHeldByAnotherProgramIsToldAndTheSaveCanBeCancelled) {
    enum class Road { Container, RawImage, NewList };
    struct Case {
        const char* what;
        Road road;
        int retries; // Retry answers before Cancel
    };
    const Case cases[] = {
        {".cdl, Retry then Cancel", Road::Container, 1},
        {"raw image, Cancel", Road::RawImage, 0},
        {"new list, Cancel", Road::NewList, 0},
    };
    // The editor's bound on one wait, by the platform's clock, which the
    // test moves by kStepMs at a pace no faster than Save looks at the lock
    // (every 20 ms), so that it sees every step or every other one.
    constexpr std::uint32_t kBoundMs = 2000;
    constexpr std::uint32_t kStepMs = 100;
    WriteFile(StartFile(QStringLiteral("Default.dat")), ListImage({"T1"}));
    const QByteArray listImage = ListImage({"A1"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshLists();
        const QString list =
            ListFile(c.road == Road::RawImage ? QStringLiteral("X.bin") : QStringLiteral("X.cdl"));
        if (c.road != Road::NewList)
            WriteFile(list, c.road == Road::Container ? Container(listImage) : listImage);
        if (c.road == Road::NewList) {
            ASSERT_EQ(Start(), 1);
            Command(ID_NEW_FILE);
        } else {
            ASSERT_NO_FATAL_FAILURE(OpenList(list, c.road == Road::Container));
        }
        AddService("E1");
        const QByteArray before = ReadFile(list);

        FolderSaveLock otherProgram;
        ASSERT_EQ(otherProgram.TryTake(QFile::encodeName(lists)), FolderSaveLock::Attempt::Taken);
        // The window paints while Save waits: a repaint asked for at the
        // wait's first step arrives before the box. At its second step the
        // user clicks the close box.
        int paintsInTheWait = 0;
        int boxesAtFirstPaint = -1;
        QWidget* pane = frame()->centralWidget();
        ASSERT_NE(pane, nullptr);
        PaintCounter counter(pane, [&] {
            if (boxesAtFirstPaint < 0) boxesAtFirstPaint = static_cast<int>(boxes.Calls().size());
            ++paintsInTheWait;
        });
        bool closedInTheWait = false;
        platform::ManualClock clock(QDateTime::currentDateTimeUtc(), QDateTime::currentDateTime());
        const ClockInstalled installed(clock);
        int steps = 0;
        QTimer stepper;
        stepper.setInterval(25);
        QObject::connect(&stepper, &QTimer::timeout, [&] {
            if (++steps == 1) pane->update();
            if (steps == 2) closedInTheWait = frame()->close();
            clock.Advance(kStepMs);
        });
        if (c.road == Road::NewList) Answer(list);
        boxes.Clear();
        boxes.QueueAnswer(platform::IDOK);
        for (int n = 0; n < c.retries; ++n)
            boxes.QueueAnswer(platform::IDRETRY);
        boxes.QueueAnswer(platform::IDCANCEL);
        const std::uint32_t start = clock.TickCount();
        stepper.start();
        Command(ID_SAVE_CHANNEL_DATA);
        stepper.stop();
        const std::uint32_t waited = clock.TickCount() - start;
        counter.Stop();

        const QString held = QStringLiteral("Another program is saving into %1.\nRetry waits for "
                                            "it again; Cancel leaves the list unsaved, with its "
                                            "changes.")
                                 .arg(FolderOf(list));
        std::vector<QString> expected = {kSaveQuestion};
        for (int n = 0; n <= c.retries; ++n)
            expected.push_back(held);
        EXPECT_EQ(boxes.Texts(), expected);
        EXPECT_EQ(boxes.Calls().back().flags & platform::MB_TYPEMASK, platform::MB_RETRYCANCEL);
        // Each wait ends at its bound, give or take a step between two looks
        // at the lock.
        const std::uint32_t waits = static_cast<std::uint32_t>(c.retries) + 1;
        EXPECT_GE(waited, kBoundMs * waits);
        EXPECT_LE(waited, (kBoundMs + 2 * kStepMs) * waits) << "Save waited past its bound";
        EXPECT_GT(paintsInTheWait, 0) << "the window did not paint while Save waited";
        EXPECT_EQ(boxesAtFirstPaint, 1) << "painted only once the box was up";
        EXPECT_FALSE(closedInTheWait);
        EXPECT_TRUE(frame()->isVisible());
        EXPECT_TRUE(ReadFile(list) == before);
        EXPECT_TRUE(frame()->IsListModified());
        EXPECT_EQ(frame()->m_bNewFile, c.road == Road::NewList ? 1 : 0);

        // Let go, the same save goes through at once.
        otherProgram.Release();
        if (c.road == Road::NewList) Answer(list);
        boxes.Clear();
        Command(ID_SAVE_CHANNEL_DATA);
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{kSaveQuestion});
        EXPECT_TRUE(ImageIn(list, c.road != Road::RawImage) == FlashImage());
        EXPECT_FALSE(frame()->IsListModified());
        Stop();
    }
}
