// The main window's file commands but Save (mainfrmsave.cpp): New, Load of
// a channel list, and a file named on the command line or dropped (a list as
// Load opens it, any other file as a raw image). The flash image moves whole
// between the database and the working image file; the container moves
// between memory and the list's ".cdl", with "data.tmp" as the list's
// working copy. What the list's file was at the open (its stamp, the way of
// links to it, a hash of its bytes) is kept for Save.
#include "mainfrm.h"

#include "cdlbytes.h"
#include "cdlfile.h"
#include "dialogs/filedialog.h"
#include "dialogs/messagebox.h"
#include "fileroads.h"
#include "filestamp.h"
#include "networktp.h"
#include "quorvandelix.h"
#include "quorvandelixdoc.h"
#include "supervw.h"
#include "base/text.h"
#include "workfile.h"

#include <QFile>

#include <cstdint>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr const char* kNewListName = "NewData.cdl";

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
        !ReadStampedFile(path, static_cast<qint64>(CDL_MAX_CONTAINER_SIZE), container, stamp)) {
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
