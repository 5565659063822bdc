// The main window's file commands: New, Load and Save of a channel list, and a
// file named on the command line or dropped (a list as Load opens it, any
// other file as a raw image). The flash image moves whole between the
// database and the working image file; the container moves between memory
// and the list's ".cdl", with "data.tmp" as the list's working copy. Save
// never replaces a file that another program changed unasked, and tells
// every failure with its file and the system's reason.
#include "mainfrm.h"

#include "cdlbytes.h"
#include "cdlfile.h"
#include "dialogs/filedialog.h"
#include "dialogs/messagebox.h"
#include "filestamp.h"
#include "networktp.h"
#include "quorvandelix.h"
#include "quorvandelixdoc.h"
#include "savesteps.h"
#include "slm.h"
#include "supervw.h"
#include "base/text.h"
#include "workfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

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
// of them would be destroyed by the next save or New.
bool IsWorkingImageFile(const QByteArray& path) {
    return IsSameFile(path, g_szTempPath) || IsSameFile(path, StartDirFile(kTemplateName));
}

// Makes the image the whole new contents of "data.tmp" through the safe
// save: 0, or the system's error number (the file then keeps what it held).
int WriteTempImage(const QByteArray& image) {
    return SaveReplaceFile(QByteArray(g_szTempPath), image);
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

bool CMainFrame::SaveModified() {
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
    if (!LoadImage(image)) return;
    m_listFile = ListFile::RawImage;
    m_rawImagePath = file;
    m_listStamp = stamp;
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
bool CMainFrame::DecodeList(const QByteArray& path, QByteArray& image, FileStamp& stamp) {
    QByteArray container;
    // "data.tmp" holds the image the list is unwrapped into, not a container.
    if (IsSameFile(path, g_szTempPath) ||
        !ReadRegularFile(path, static_cast<qint64>(CDL_MAX_CONTAINER_SIZE), container, nullptr,
                         &stamp)) {
        OpenFailed(path);
        return false;
    }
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
    if (!SetCurFileName(path)) {
        OpenFailed(path);
        return;
    }
    if (!DecodeList(path, image, stamp)) return;
    if (!LoadImage(image)) return;
    // A working copy that cannot be written is told by its own name and the
    // system's reason, not blamed on the list; the old one stays whole.
    if (const int error = WriteTempImage(image); error != 0) {
        OpenFailed(g_szTempPath, error);
        return;
    }
    if (int error = 0; !OpenWorkImageFile(g_szTempPath, &error)) {
        OpenFailed(g_szTempPath, error);
        return;
    }
    m_listFile = ListFile::Container;
    m_listStamp = stamp;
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

// A file that is gone holds nothing to lose: Save makes it again unasked.
bool CMainFrame::MayReplaceListFile() {
    const FileStamp now = StampOfName(SaveTarget());
    if (!now.exists || now == m_listStamp) return true;
    const QString question =
        QStringLiteral("%1 has changed on disk since it was opened. Replace it with this list?")
            .arg(ListDisplayName());
    return MessageBox(question, kAppTitle, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

// The working copy "data.tmp" of a list that came in a container is written
// in place while it is the file the list opened. One that was removed or
// replaced since (a cleaner, another program) is made again, and the list
// keeps the new one open. 0, or the system's error number.
int CMainFrame::WriteWorkingCopy(const QByteArray& image) {
    if (WorkFileIs(g_szTempPath)) {
        if (const int error = SaveWriteImage(g_WorkFile, image); error != 0) return error;
        return SaveFlush(g_WorkFile);
    }
    if (const int error = WriteTempImage(image); error != 0) return error;
    int error = 0;
    return OpenWorkImageFile(g_szTempPath, &error) ? 0 : error;
}

// The list's own file comes first and is wrapped from the image in memory,
// so that whatever lies in "data.tmp" cannot reach it; the working copy
// follows, and its failure is told without undoing a list that is saved.
bool CMainFrame::SaveContainer(const QByteArray& name, const QByteArray& image) {
    if (const int error = SaveWriteContainer(name.constData(), image); error != 0) {
        SaveFailed(name, error);
        return false;
    }
    m_listStamp = StampOfName(name);
    if (const int error = WriteWorkingCopy(image); error != 0) SaveFailed(g_szTempPath, error);
    return true;
}

// Saved by the road that opened the list, never by what the folder holds now.
bool CMainFrame::SaveOpenList(const QByteArray& image) {
    switch (m_listFile) {
    case ListFile::Container:
        return SaveContainer(QByteArray(g_szCurFileName), image);
    case ListFile::RawImage:
        return SaveRawImage(image);
    case ListFile::None:
        break;
    }
    SaveFailed(SaveTarget());
    return false;
}

// A raw image is replaced whole through the safe save, so that a write that
// fails part way leaves the old image; bytes a larger file holds past the
// image are carried over, as a write in place would have kept them.
bool CMainFrame::SaveRawImage(const QByteArray& image) {
    const QByteArray path = m_rawImagePath;
    QByteArray bytes = image;
    if (!g_WorkFile.isOpen()) {
        SaveFailed(path);
        return false;
    }
    if (!AppendFileTail(g_WorkFile, image.size(), bytes)) {
        SaveFailed(path, g_WorkFile.errorString());
        return false;
    }
    if (const int error = SaveReplaceFile(path, bytes); error != 0) {
        SaveFailed(path, error);
        return false;
    }
    if (int error = 0; !OpenWorkImageFile(path, &error)) {
        // The image is saved; without a working file it cannot stay loaded.
        OpenFailed(path, error);
        return false;
    }
    m_listStamp = StampOfOpenFile(path, g_WorkFile.handle());
    return true;
}

// Until the container is written the list stays new: "Default.dat" stays
// its working file and the next Save asks for a name again. Once it is
// written the list is saved, whatever becomes of its working copy.
bool CMainFrame::SaveNewList(const QByteArray& image) {
    FileDialog dialog(false, QStringLiteral("cdl"), QStringLiteral("newdata"),
                      OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                      FromUtf8(kListFilter), this);
    dialog.SetInitialFolder(CurrentListFolder());
    if (dialog.DoModal() != IDOK) return false;
    const QByteArray chosen = QFile::encodeName(dialog.GetPathName());
    if (static_cast<std::size_t>(chosen.size()) >= kCurFileNameSize) {
        SaveFailed(chosen, ENAMETOOLONG);
        return false;
    }
    if (IsWorkingImageFile(chosen)) {
        SaveFailed(chosen);
        return false;
    }
    if (!SaveContainer(chosen, image)) return false;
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
// says so; No saves nothing and keeps the changes.
bool CMainFrame::SaveList() {
    if (!m_bNewFile && !MayReplaceListFile()) return false;
    QByteArray image(static_cast<qsizetype>(DB_IMAGE_SIZE), '\0');
    if (m_pDoc->SaveDatabase(reinterpret_cast<uint8_t*>(image.data()), DB_IMAGE_SIZE) != 1) {
        SaveFailed(SaveTarget());
        return false;
    }
    if (!(m_bNewFile ? SaveNewList(image) : SaveOpenList(image))) return false;
    m_pDoc->SetModifiedFlag(false);
    RefreshCaption();
    return true;
}
