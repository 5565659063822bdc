// Save Channel Data: the list's image into the file it was opened from, or
// the one the user chose for a new list, and into its working copy
// "data.tmp". Save writes only that file: it never replaces a file that
// another program or editor changed unasked, never writes through a link put
// on the way to the list since it was opened, nor through one at "data.tmp";
// it holds a lock on the folder from its look at the file to the rename,
// tells when another program holds it, and tells every failure with its file
// and the system's reason.
#include "mainfrm.h"

#include "cdlbytes.h"
#include "cdlfile.h"
#include "dialogs/filedialog.h"
#include "dialogs/messagebox.h"
#include "fileroads.h"
#include "filestamp.h"
#include "foldersavelock.h"
#include "quorvandelix.h"
#include "quorvandelixdoc.h"
#include "savesteps.h"
#include "base/clock.h"
#include "base/text.h"
#include "workfile.h"

#include <QEventLoop>
#include <QFile>
#include <QScopedValueRollback>
#include <QTimer>

#include <cerrno>
#include <cstdint>
#include <vector>

using namespace platform;

namespace {

// The working image files of the start-up directory: a list saved over one
// of them would be destroyed by the next save or New. By their place as
// well as by identity, so that one not made yet is refused too.
bool IsWorkingImageFile(const QByteArray& path) {
    return IsSameFileOrPath(path, g_szTempPath) ||
           IsSameFileOrPath(path, StartDirFile(kTemplateName));
}

// Why a save under a working image file's name is refused.
const QString kWorkingFileReason =
    QStringLiteral("The editor keeps its own working files under this name");

// The hash of the container the writer makes of image; none when it cannot
// be made.
QByteArray ContainerHash(const QByteArray& image) {
    std::vector<uint8_t> container;
    if (CdlEncodeBytes(reinterpret_cast<const uint8_t*>(image.constData()),
                       static_cast<std::size_t>(image.size()), container) != 0)
        return QByteArray();
    return ContentHash(QByteArray::fromRawData(reinterpret_cast<const char*>(container.data()),
                                               static_cast<qsizetype>(container.size())));
}

// The folder a save of the file stamped writes into: where its way ends.
QByteArray SaveFolder(const FileStamp& stamp) {
    const int slash = stamp.finalPath.lastIndexOf('/');
    if (slash < 0) return QByteArray(".");
    return slash == 0 ? QByteArray("/") : stamp.finalPath.left(slash);
}

// How the safe save writes the list's file as the check found it: the file
// where the name's way ended, never through a link put there since, and,
// when nothing lay there, only while its name is still free.
ReplaceOptions ListWriteOptions(const FileStamp& checked, ReplacedFile& written,
                                bool& folderRefused) {
    return ReplaceOptions{LinkAtTarget::Refuse, &written, &folderRefused, !checked.reaches};
}

// How long Save waits for another program's lock on the folder before it
// tells so, and how often it looks meanwhile.
constexpr std::uint32_t kFolderLockWaitMs = 2000;
constexpr int kFolderLockPollMs = 20;

// Tries the folder's lock until it is held, cannot be held at all, or ms
// milliseconds (by the platform's clock) have passed: Busy then. The window
// keeps painting meanwhile, and takes no input.
FolderSaveLock::Attempt WaitForFolderLock(FolderSaveLock& lock, const QByteArray& folder,
                                          std::uint32_t ms) {
    const std::uint32_t start = GetTickCount();
    for (;;) {
        const FolderSaveLock::Attempt attempt = lock.TryTake(folder);
        if (attempt != FolderSaveLock::Attempt::Busy || GetTickCount() - start >= ms)
            return attempt;
        QEventLoop pause;
        QTimer::singleShot(kFolderLockPollMs, &pause, &QEventLoop::quit);
        pause.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace

void CMainFrame::SaveFailed(const QByteArray& path, const QString& reason) {
    QString text = QStringLiteral("File Save Fail! [%1]").arg(Shown(path));
    if (!reason.isEmpty()) text += QLatin1Char('\n') + reason;
    MessageBox(text, QStringLiteral("Error"), MB_OK);
}

void CMainFrame::SaveFailed(const QByteArray& path, int error) {
    SaveFailed(path, error != 0 ? OpenErrorText(error) : QString());
}

QByteArray CMainFrame::SaveTarget() const {
    if (m_bNewFile || m_listFile == ListFile::Container) return QByteArray(g_szCurFileName);
    return m_rawImagePath;
}

// The user decides how long to wait for a program that holds the folder: a
// save of another editor holds it for milliseconds, so the box comes only
// when something holds it longer.
bool CMainFrame::TakeSaveLock(FolderSaveLock& lock, const QByteArray& folder) {
    for (;;) {
        if (WaitForFolderLock(lock, folder, kFolderLockWaitMs) != FolderSaveLock::Attempt::Busy)
            return true;
        const QString text = QStringLiteral("Another program is saving into %1.\nRetry waits for "
                                            "it again; Cancel leaves the list unsaved, with its "
                                            "changes.")
                                 .arg(Shown(folder));
        if (MessageBox(text, kAppTitle, MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY)
            return false;
    }
}

// Why Save refuses the name target (stamped now) where kept was its stamp:
// a link was put at it, or its way leads elsewhere; empty when neither.
QString CMainFrame::WayRefusal(const QByteArray& target, const FileStamp& now,
                               const FileStamp& kept, const QString& shown) const {
    if (IsNewLink(now, kept))
        return QStringLiteral("%1 is now a link to %2; the list was not saved")
            .arg(shown, Shown(LinkText(target)));
    if (LeadsElsewhere(now, kept))
        return QStringLiteral("%1 now leads to %2; the list was not saved")
            .arg(shown, Shown(now.finalPath));
    return QString();
}

// Under the folder's lock, so that no other editor replaces the file
// between this check and the rename. A file that is gone holds nothing to
// lose: Save makes it again unasked; one that holds the bytes the list was
// opened from or last saved to (touched, or copied over itself) is replaced
// unasked too. The question is asked with the lock let
// go (another editor's save must not wait for this user); after Yes the
// check runs again under the lock, and a file that changed once more is
// asked about again. The way to the file is held to the kept one throughout.
bool CMainFrame::MayReplaceFile(FolderSaveLock& lock, const SaveCheck& check, FileStamp& checked) {
    FileStamp accepted = check.kept;
    QByteArray acceptedHash = check.keptHash;
    for (;;) {
        if (!TakeSaveLock(lock, SaveFolder(check.kept))) return false;
        const FileStamp now = StampOfName(check.target);
        if (const QString refusal = WayRefusal(check.target, now, check.kept, check.shown);
            !refusal.isEmpty()) {
            lock.Release();
            MessageBox(refusal, QStringLiteral("Error"), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        // The bytes decide whenever their hash is kept: a rewrite in place
        // within one tick of a coarse clock leaves every time as it was.
        const bool sameBytes = acceptedHash.isEmpty()
                                   ? now == accepted
                                   : HoldsKeptBytes(check.target, now, accepted, acceptedHash);
        if (!now.exists || sameBytes) {
            checked = now;
            return true;
        }
        lock.Release();
        const QString question =
            !check.chosen ? QStringLiteral("%1 has changed on disk since it was opened. Replace "
                                           "it with this list?")
            : accepted.exists
                ? QStringLiteral("%1 has changed on disk since it was chosen. Replace it with "
                                 "this list?")
                : QStringLiteral("%1 has appeared on disk since it was chosen. Replace it with "
                                 "this list?");
        if (MessageBox(question.arg(check.shown), kAppTitle,
                       MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
            return false;
        accepted = now;
        acceptedHash.clear();
    }
}

// The working copy "data.tmp" of a list that came in a container is written
// in place while its name holds the file the list opened. One that was
// removed or replaced since (a cleaner, another program, a link put there)
// is made again as a plain file, and the list keeps the new one open. 0, or
// the system's error number.
int CMainFrame::WriteWorkingCopy(const QByteArray& image) {
    if (WorkFileIs(g_szTempPath)) {
        if (const int error = SaveWriteImage(g_WorkFile, image); error != 0) return error;
        return SaveFlush(g_WorkFile);
    }
    if (const int error = WriteTempImage(image); error != 0) return error;
    int error = 0;
    return OpenTempImage(&error) ? 0 : error;
}

void CMainFrame::KeepWrittenStamp(const QByteArray& path, const FileStamp& checked,
                                  const ReplacedFile& written, const QByteArray& hash) {
    m_listStamp = StampOfWrittenFile(path, checked, written);
    m_listHash = hash;
}

// A name that was free at the check and taken at the rename is no failure
// to tell: the check runs again and asks about the file found there.
CMainFrame::WriteOutcome CMainFrame::ListSaveFailed(const QByteArray& name,
                                                    const FileStamp& checked, int error,
                                                    bool folderRefused) {
    if (error == EEXIST && !checked.reaches) return WriteOutcome::NameTaken;
    if (!folderRefused) {
        SaveFailed(name, error);
        return WriteOutcome::Failed;
    }
    SaveFailed(checked.finalPath,
               QStringLiteral("The folder %1 does not let a new file be made (%2); the list was "
                              "not saved.")
                   .arg(Shown(SaveFolder(checked)), OpenErrorText(error)));
    return WriteOutcome::Failed;
}

// The list's own file comes first and is wrapped from the image in memory,
// so that whatever lies in "data.tmp" cannot reach it; the working copy
// follows, and its failure is told without undoing a list that is saved.
// The file written is the one the check found at the end of the name's way,
// never one a link put since reaches. A container that was put in place is
// the list's file from then on, also when the folder's sync after the
// rename failed. The folder's lock goes once the new stamp is kept, before
// any message.
CMainFrame::WriteOutcome CMainFrame::SaveContainer(const QByteArray& name, const QByteArray& image,
                                                   FolderSaveLock& lock, const FileStamp& checked) {
    ReplacedFile written;
    bool folderRefused = false;
    const int error = SaveWriteContainer(checked.finalPath.constData(), image,
                                         ListWriteOptions(checked, written, folderRefused));
    if (written.known) KeepWrittenStamp(name, checked, written, ContainerHash(image));
    lock.Release();
    if (error != 0) return ListSaveFailed(name, checked, error, folderRefused);
    if (const int copyError = WriteWorkingCopy(image); copyError != 0)
        WorkingCopyFailed(name, copyError);
    return WriteOutcome::Saved;
}

void CMainFrame::WorkingCopyFailed(const QByteArray& list, int error) {
    MessageBox(
        QStringLiteral("File Save Fail! [%1]\n%2\n%3 is saved; only its working copy is not.")
            .arg(Shown(g_szTempPath), OpenErrorText(error), Shown(list)),
        QStringLiteral("Error"), MB_OK);
}

// Saved by the road that opened the list, never by what the folder holds now.
CMainFrame::WriteOutcome CMainFrame::SaveOpenList(const QByteArray& image, FolderSaveLock& lock,
                                                  const FileStamp& checked) {
    switch (m_listFile) {
    case ListFile::Container:
        return SaveContainer(QByteArray(g_szCurFileName), image, lock, checked);
    case ListFile::RawImage:
        return SaveRawImage(image, lock, checked);
    case ListFile::None:
        break;
    }
    lock.Release();
    SaveFailed(SaveTarget());
    return WriteOutcome::Failed;
}

// A raw image is replaced whole through the safe save, so that a write that
// fails part way leaves the old image; bytes a larger file holds past the
// image are carried over, as a write in place would have kept them. The file
// written is the one the check found. The folder's lock goes once the new
// stamp is kept, before any message.
CMainFrame::WriteOutcome CMainFrame::SaveRawImage(const QByteArray& image, FolderSaveLock& lock,
                                                  const FileStamp& checked) {
    const QByteArray path = m_rawImagePath;
    QByteArray bytes = image;
    if (!g_WorkFile.isOpen()) {
        lock.Release();
        SaveFailed(path);
        return WriteOutcome::Failed;
    }
    if (!AppendFileTail(g_WorkFile, image.size(), bytes)) {
        lock.Release();
        SaveFailed(path, g_WorkFile.errorString());
        return WriteOutcome::Failed;
    }
    ReplacedFile written;
    bool folderRefused = false;
    const int error = SaveReplaceFile(checked.finalPath, bytes,
                                      ListWriteOptions(checked, written, folderRefused));
    if (written.known) KeepWrittenStamp(path, checked, written, ContentHash(bytes));
    lock.Release();
    if (error != 0) return ListSaveFailed(path, checked, error, folderRefused);
    // The working file stays the one opened: it holds the same bytes past
    // the image as the file written, and no name is opened again, since
    // another program may have put anything there by now.
    return WriteOutcome::Saved;
}

// Until the container is written the list stays new: "Default.dat" stays
// its working file and the next Save asks for a name again. Once it is
// written the list is saved, whatever becomes of its working copy. What lay
// at the chosen name when the dialog was answered (and was agreed to be
// replaced) is what the check under the folder's lock holds it to: a file
// that appeared or changed since is asked about, a link put since refused.
bool CMainFrame::SaveNewList(const QByteArray& image) {
    FileDialog dialog(false, QStringLiteral("cdl"), QStringLiteral("newdata"),
                      OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                      FromUtf8(kListFilter), this);
    dialog.SetInitialFolder(CurrentListFolder());
    if (dialog.DoModal() != IDOK) return false;
    const QByteArray chosen = QFile::encodeName(dialog.GetPathName());
    const FileStamp answered = StampOfName(chosen);
    if (static_cast<std::size_t>(chosen.size()) >= kCurFileNameSize) {
        SaveFailed(chosen, ENAMETOOLONG);
        return false;
    }
    if (IsWorkingImageFile(chosen)) {
        SaveFailed(chosen, kWorkingFileReason);
        return false;
    }
    FolderSaveLock lock;
    FileStamp checked;
    const SaveCheck check{chosen, answered, QByteArray(), dialog.GetFileName(), true};
    WriteOutcome outcome = WriteOutcome::NameTaken;
    while (outcome == WriteOutcome::NameTaken) {
        if (!MayReplaceFile(lock, check, checked)) return false;
        outcome = SaveContainer(chosen, image, lock, checked);
    }
    if (outcome != WriteOutcome::Saved) return false;
    // The template is never the working copy of a list with a file.
    if (!WorkFileIs(g_szTempPath)) CloseWorkImageFile();
    SetCurFileName(chosen);
    SaveFileDialogSettings();
    m_bNewFile = 0;
    m_listFile = ListFile::Container;
    SetListCaption();
    return true;
}

// With no list loaded there is nothing to commit: an empty database would
// be written over a list on disk.
void CMainFrame::OnSaveChannelData() {
    if (!m_bLoaded) {
        MessageBox("No channel list is loaded.", "Information", MB_OK);
        return;
    }
    if (MessageBox("Do you wnat to save current data.", "Save Data",
                   MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    SaveList();
}

// Another program's file at the list's name is replaced only when the user
// says so; No saves nothing and keeps the changes. The folder's lock is
// held from the check to the stamp of the file written (a new list takes it
// once its name is chosen). A save runs alone: while it waits for the
// folder, nothing else that saves or closes the list begins.
bool CMainFrame::SaveList() {
    if (m_bSaving) return false;
    const QScopedValueRollback<bool> saving(m_bSaving, true);
    FolderSaveLock lock;
    FileStamp checked;
    const auto checkOpenList = [&] {
        const SaveCheck check{SaveTarget(), m_listStamp, m_listHash, ListDisplayName(), false};
        return MayReplaceFile(lock, check, checked);
    };
    if (!m_bNewFile && !checkOpenList()) return false;
    QByteArray image(static_cast<qsizetype>(DB_IMAGE_SIZE), '\0');
    if (m_pDoc->SaveDatabase(reinterpret_cast<uint8_t*>(image.data()), DB_IMAGE_SIZE) != 1) {
        lock.Release();
        SaveFailed(SaveTarget());
        return false;
    }
    bool saved = false;
    if (m_bNewFile) {
        saved = SaveNewList(image);
    } else {
        WriteOutcome outcome = SaveOpenList(image, lock, checked);
        while (outcome == WriteOutcome::NameTaken && checkOpenList())
            outcome = SaveOpenList(image, lock, checked);
        saved = outcome == WriteOutcome::Saved;
    }
    if (!saved) return false;
    m_pDoc->SetModifiedFlag(false);
    RefreshCaption();
    return true;
}
