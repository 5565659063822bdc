// The main window's file commands: New, Load and Save of a channel list, and a
// file named on the command line or dropped (a list as Load opens it, any
// other file as a raw image). The flash image moves whole between the
// database and the working image file; the container moves between memory
// and the list's ".cdl", with "data.tmp" as the list's working copy. Save
// writes only the file the list was opened from or the one the user chose:
// it never replaces a file that another program or editor changed unasked,
// never writes through a link put on the way to the list since it was
// opened, nor through one at "data.tmp", and tells every failure with its
// file and the system's reason.
#include "mainfrm.h"

#include "cdlbytes.h"
#include "cdlfile.h"
#include "dialogs/filedialog.h"
#include "dialogs/messagebox.h"
#include "filestamp.h"
#include "foldersavelock.h"
#include "networktp.h"
#include "quorvandelix.h"
#include "quorvandelixdoc.h"
#include "savesteps.h"
#include "slm.h"
#include "supervw.h"
#include "base/clock.h"
#include "base/text.h"
#include "workfile.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QTimer>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include <unistd.h>

using namespace platform;

namespace {

// The folder of the current list's file; none for a new list, whose name
// has no folder yet.
QString CurrentListFolder() {
    const QFileInfo list(QFile::decodeName(QByteArray(g_szCurFileName)));
    return list.isAbsolute() ? list.absolutePath() : QString();
}

constexpr const char* kListFilter = "Channel List(*.cdl)|*.cdl||";
constexpr const char* kNewListName = "NewData.cdl";
constexpr const char* kTemplateName = "Default.dat";

// A file of the start-up directory.
QByteArray StartDirFile(const char* name) {
    return QByteArray(g_szStartDir) + '/' + name;
}

// A path as the user reads it in a message.
QString Shown(const QByteArray& path) {
    return QFile::decodeName(path);
}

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

// A raw image file is read whole at open, to hash it, only up to this size:
// a larger one keeps no hash until its first save and is compared by its
// stamp alone until then. Every save keeps the hash of what it wrote,
// whatever its size.
constexpr qint64 kHashedRawFileLimit = 64LL * 1024 * 1024;

// The hash of a file read whole (bytes), or none when bytes is only a part
// of the file stamped.
QByteArray HashOfWholeFile(const QByteArray& bytes, const FileStamp& stamp) {
    return bytes.size() == stamp.size ? ContentHash(bytes) : QByteArray();
}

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

// What the link at path says it reaches, as the link holds it.
QByteArray LinkTarget(const QByteArray& path) {
    QByteArray target(4096, '\0');
    const ssize_t length =
        ::readlink(path.constData(), target.data(), static_cast<std::size_t>(target.size()));
    target.resize(length > 0 ? static_cast<qsizetype>(length) : 0);
    return target;
}

// Makes the image the whole new contents of "data.tmp" through the safe
// save, as a plain file whatever lies at its name (a link there is replaced,
// never written through): 0, or the system's error number (the name then
// keeps what it held).
int WriteTempImage(const QByteArray& image) {
    return SaveReplaceFile(QByteArray(g_szTempPath), image, ReplaceOptions{LinkAtTarget::Replace});
}

// Opens "data.tmp" itself as the working image file, never a file a link
// at its name reaches: true, or false with *error the reason.
bool OpenTempImage(int* error) {
    return OpenWorkImageFile(g_szTempPath, error, false);
}

// The folder a save of the file stamped writes into: where its way ends.
QByteArray SaveFolder(const FileStamp& stamp) {
    const int slash = stamp.finalPath.lastIndexOf('/');
    if (slash < 0) return QByteArray(".");
    return slash == 0 ? QByteArray("/") : stamp.finalPath.left(slash);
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

// The bytes a reader needs to tell a channel-list container from a raw
// image: the DLH record at its longest.
constexpr qint64 kContainerHeadSize = 2 + 255;

// A file that begins with a DLH record whose CRC holds is a channel-list
// container (a raw image does not, but by a chance of one in 2^32); what
// follows it is not looked at. False too when the file cannot be read.
bool IsContainerFile(const QByteArray& path) {
    QByteArray head;
    if (!ReadRegularFile(path, kContainerHeadSize, head)) return false;
    std::vector<uint8_t> image;
    const CdlCheck check = CdlDecodeBytes(reinterpret_cast<const uint8_t*>(head.constData()),
                                          static_cast<std::size_t>(head.size()), image);
    return check.Passed() ||
           (check.fault != CdlFault::NoMemory && check.record != CdlRecordTag::DLH);
}

// A path given relative to the start-up directory, made whole: the list's
// name keeps its folder, as a file dialog gives it.
QByteArray FullPath(const QByteArray& path) {
    if (path.startsWith('/')) return path;
    return QByteArray(g_szStartDir) + '/' + path;
}

} // namespace

// ---- closing and opening ---------------------------------------------------

// The database is closed whether or not a list was loaded: an image that
// failed to load must not leave a list behind in the library.
void CMainFrame::CloseList() {
    m_pDoc->CloseDatabase();
    CloseWorkImageFile();
    m_listFile = ListFile::None;
    m_rawImagePath.clear();
    m_listStamp = FileStamp();
    m_listHash.clear();
    SetLoaded(0);
    EmptyViews();
    // The caption names the list that is open: none now.
    SetCaption(FromLatin1(MainCaption()));
}

void CMainFrame::EmptyViews() {
    if (CNetworkTp* tree = GetNetworkTp()) tree->Empty();
    if (CSuperVw* view = GetSuperVw()) view->EmptyList();
    UpdateActions();
}

void CMainFrame::SetListCaption() {
    SetCaption(
        QFile::decodeName(QByteArray::fromStdString(ListCaption(ListFileName().toStdString()))));
}

void CMainFrame::SetCaption(const QString& base) {
    m_captionBase = base;
    RefreshCaption();
}

void CMainFrame::RefreshCaption() {
    setWindowTitle(IsListModified() ? m_captionBase + QLatin1Char('*') : m_captionBase);
}

bool CMainFrame::IsListModified() const {
    return m_bLoaded && m_pDoc->IsModified();
}

QByteArray CMainFrame::ListFileName() const {
    if (!m_bNewFile && m_listFile == ListFile::RawImage)
        return m_rawImagePath.mid(m_rawImagePath.lastIndexOf('/') + 1);
    return CurFileBareName();
}

QString CMainFrame::ListDisplayName() const {
    return Shown(ListFileName());
}

// A save under way (waiting for a folder's lock) lets nothing else begin.
bool CMainFrame::SaveModified() {
    if (m_bSaving) return false;
    if (!IsListModified()) return true;
    const int answer = MessageBox(QStringLiteral("Save changes to %1?").arg(ListDisplayName()),
                                  kAppTitle, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) return SaveList();
    return answer == IDNO;
}

void CMainFrame::OpenFailed(const QByteArray& path, int error) {
    CloseList();
    QString text = QStringLiteral("File Open Fail! [%1]").arg(Shown(path));
    if (error != 0) text += QLatin1Char('\n') + OpenErrorText(error);
    MessageBox(text, QStringLiteral("Error"), MB_OK);
}

int CMainFrame::LoadImage(const QByteArray& image) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(image.constData());
    if (m_pDoc->OpenDatabase(bytes, static_cast<std::size_t>(image.size())) == 1) {
        SetLoaded(1);
        return 1;
    }
    MessageBox("This File is not HD STB service data file!", "Error", MB_OK);
    CloseList();
    return 0;
}

void CMainFrame::ShowLoadedList() {
    // The folder of a list that loaded is where the next file dialog opens,
    // in this run and the next.
    SaveFileDialogSettings();
    PleaseWait();
    if (CNetworkTp* tree = GetNetworkTp()) tree->Refresh();
    UpdateActions();
}

// A file that opens but cannot be read counts as one that does not open.
void CMainFrame::OpenWorkFile(const char* path) {
    const QByteArray file(path ? path : "");
    CloseList();
    QByteArray image;
    if (!OpenWorkImageFile(file)) {
        OpenFailed(file);
        return;
    }
    const FileStamp stamp = StampOfOpenFile(file, g_WorkFile.handle());
    if (!ReadImageFile(g_WorkFile, DB_IMAGE_SIZE, image)) {
        OpenFailed(file);
        return;
    }
    // The whole file is hashed, tail and all, as Save writes it back.
    QByteArray whole = image;
    if (stamp.size > whole.size() && stamp.size <= kHashedRawFileLimit &&
        !AppendFileTail(g_WorkFile, whole.size(), whole))
        whole.clear();
    const QByteArray hash = HashOfWholeFile(whole, stamp);
    if (!LoadImage(image)) return;
    m_listFile = ListFile::RawImage;
    m_rawImagePath = file;
    m_listStamp = stamp;
    m_listHash = hash;
    SetListCaption();
    ShowLoadedList();
}

void CMainFrame::OpenGivenFile(const QByteArray& path) {
    if (IsContainerFile(path))
        OpenListFile(FullPath(path));
    else
        OpenWorkFile(path.constData());
}

// ---- New, Load, drops ------------------------------------------------------

// The list is new before the template opens, so that the caption names it
// as the list it will be saved as; it stays new when the open fails.
void CMainFrame::OnNewFile() {
    if (!SaveModified()) return;
    CloseList();
    SetCurFileName(kNewListName);
    m_bNewFile = 1;
    OpenWorkFile(StartDirFile(kTemplateName).constData());
}

// Reads at most what the reader can consume; a file that is no container
// is told by the reader's checks.
bool CMainFrame::DecodeList(const QByteArray& path, QByteArray& image, FileStamp& stamp,
                            QByteArray& hash) {
    QByteArray container;
    // "data.tmp" holds the image the list is unwrapped into, not a container.
    if (IsSameFile(path, g_szTempPath) ||
        !ReadRegularFile(path, static_cast<qint64>(CDL_MAX_CONTAINER_SIZE), container, nullptr,
                         &stamp)) {
        OpenFailed(path);
        return false;
    }
    hash = HashOfWholeFile(container, stamp);
    std::vector<uint8_t> data;
    const CdlCheck check = CdlDecodeBytes(reinterpret_cast<const uint8_t*>(container.constData()),
                                          static_cast<std::size_t>(container.size()), data);
    if (!check.Passed()) {
        if (const char* message = CdlCheckMessage(check))
            MessageBox(message, kAppTitle, MB_OK);
        else
            OpenFailed(path);
        return false;
    }
    image =
        QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
    return true;
}

// Changes not saved are asked about before the file is chosen, as New asks
// them; Cancel in the file dialog then keeps the list as it is.
void CMainFrame::OnLoadChannelData() {
    if (!SaveModified()) return;
    FileDialog dialog(true, QString(), QString(), OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                      FromUtf8(kListFilter), this);
    dialog.SetInitialFolder(CurrentListFolder());
    if (dialog.DoModal() != IDOK) return;
    OpenListFile(QFile::encodeName(dialog.GetPathName()));
}

// A damaged container or an image that is no database writes no file:
// "data.tmp" is replaced only by an image that loaded.
void CMainFrame::OpenListFile(const QByteArray& path) {
    CloseList();
    m_bNewFile = 0;
    QByteArray image;
    FileStamp stamp;
    QByteArray hash;
    if (!SetCurFileName(path)) {
        OpenFailed(path);
        return;
    }
    if (!DecodeList(path, image, stamp, hash)) return;
    if (!LoadImage(image)) return;
    // A working copy that cannot be written is told by its own name and the
    // system's reason, not blamed on the list; the old one stays whole.
    if (const int error = WriteTempImage(image); error != 0) {
        OpenFailed(g_szTempPath, error);
        return;
    }
    if (int error = 0; !OpenTempImage(&error)) {
        OpenFailed(g_szTempPath, error);
        return;
    }
    m_listFile = ListFile::Container;
    m_listStamp = stamp;
    m_listHash = hash;
    SetListCaption();
    ShowLoadedList();
}

void CMainFrame::OnDropFiles(HDROP drop) {
    const UINT count = DragQueryFile(drop, kDragQueryCount, nullptr, 0);
    std::string path;
    if (count > 0) {
        const UINT length = DragQueryFile(drop, count - 1, nullptr, 0);
        path.resize(length + 1);
        DragQueryFile(drop, count - 1, path.data(), length + 1);
        path.resize(length);
    }
    DragFinish(drop);
    if (count == 0 || !SaveModified()) return;
    CloseList();
    OpenGivenFile(QByteArray::fromStdString(path));
}

// ---- Save ------------------------------------------------------------------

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
            .arg(shown, Shown(LinkTarget(target)));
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

void CMainFrame::ListSaveFailed(const QByteArray& name, const FileStamp& checked, int error,
                                bool folderRefused) {
    if (!folderRefused) {
        SaveFailed(name, error);
        return;
    }
    SaveFailed(checked.finalPath,
               QStringLiteral("The folder %1 does not let a new file be made (%2); the list was "
                              "not saved.")
                   .arg(Shown(SaveFolder(checked)), OpenErrorText(error)));
}

// The list's own file comes first and is wrapped from the image in memory,
// so that whatever lies in "data.tmp" cannot reach it; the working copy
// follows, and its failure is told without undoing a list that is saved.
// The file written is the one the check found at the end of the name's way,
// never one a link put since reaches. A container that was put in place is
// the list's file from then on, also when the folder's sync after the
// rename failed. The folder's lock goes once the new stamp is kept, before
// any message.
bool CMainFrame::SaveContainer(const QByteArray& name, const QByteArray& image,
                               FolderSaveLock& lock, const FileStamp& checked) {
    ReplacedFile written;
    bool folderRefused = false;
    const int error =
        SaveWriteContainer(checked.finalPath.constData(), image,
                           ReplaceOptions{LinkAtTarget::Refuse, &written, &folderRefused});
    if (written.known) KeepWrittenStamp(name, checked, written, ContainerHash(image));
    lock.Release();
    if (error != 0) {
        ListSaveFailed(name, checked, error, folderRefused);
        return false;
    }
    if (const int copyError = WriteWorkingCopy(image); copyError != 0)
        WorkingCopyFailed(name, copyError);
    return true;
}

void CMainFrame::WorkingCopyFailed(const QByteArray& list, int error) {
    MessageBox(
        QStringLiteral("File Save Fail! [%1]\n%2\n%3 is saved; only its working copy is not.")
            .arg(Shown(g_szTempPath), OpenErrorText(error), Shown(list)),
        QStringLiteral("Error"), MB_OK);
}

// Saved by the road that opened the list, never by what the folder holds now.
bool CMainFrame::SaveOpenList(const QByteArray& image, FolderSaveLock& lock,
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
    return false;
}

// A raw image is replaced whole through the safe save, so that a write that
// fails part way leaves the old image; bytes a larger file holds past the
// image are carried over, as a write in place would have kept them. The file
// written is the one the check found. The folder's lock goes once the new
// stamp is kept, before any message.
bool CMainFrame::SaveRawImage(const QByteArray& image, FolderSaveLock& lock,
                              const FileStamp& checked) {
    const QByteArray path = m_rawImagePath;
    QByteArray bytes = image;
    if (!g_WorkFile.isOpen()) {
        lock.Release();
        SaveFailed(path);
        return false;
    }
    if (!AppendFileTail(g_WorkFile, image.size(), bytes)) {
        lock.Release();
        SaveFailed(path, g_WorkFile.errorString());
        return false;
    }
    ReplacedFile written;
    bool folderRefused = false;
    const int error = SaveReplaceFile(
        checked.finalPath, bytes, ReplaceOptions{LinkAtTarget::Refuse, &written, &folderRefused});
    if (written.known) KeepWrittenStamp(path, checked, written, ContentHash(bytes));
    lock.Release();
    if (error != 0) {
        ListSaveFailed(path, checked, error, folderRefused);
        return false;
    }
    // The working file stays the one opened: it holds the same bytes past
    // the image as the file written, and no name is opened again, since
    // another program may have put anything there by now.
    return true;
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
    if (!MayReplaceFile(lock, check, checked)) return false;
    if (!SaveContainer(chosen, image, lock, checked)) return false;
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
    if (!m_bNewFile) {
        const SaveCheck check{SaveTarget(), m_listStamp, m_listHash, ListDisplayName(), false};
        if (!MayReplaceFile(lock, check, checked)) return false;
    }
    QByteArray image(static_cast<qsizetype>(DB_IMAGE_SIZE), '\0');
    if (m_pDoc->SaveDatabase(reinterpret_cast<uint8_t*>(image.data()), DB_IMAGE_SIZE) != 1) {
        lock.Release();
        SaveFailed(SaveTarget());
        return false;
    }
    if (!(m_bNewFile ? SaveNewList(image) : SaveOpenList(image, lock, checked))) return false;
    m_pDoc->SetModifiedFlag(false);
    RefreshCaption();
    return true;
}
