/*
 * Runs the whole editor inside a gtest fixture. SetUp makes a scratch start-up folder the current
 * directory, moves the profile into scratch, resets the database library and installs a
 * file-dialog hook that answers from a queue. Start then creates a TestApp, whose main frame is a
 * RecordingFrame, and activates its window. Image helpers build into the library and reset it
 * afterwards, file helpers read results back from disk, and input helpers send QTest events where
 * the keyboard or mouse would land, each followed by Settle. TearDown stops the app before
 * removing the hook and restoring the folder, and fails the test on unused answers.
 */
#include "appfixture.h"

#include "base/profile.h"
#include "cdlbytes.h"
#include "dbstate.h"
#include "imagebuilder.h"
#include "smalllist.h"
#include "mysupergrid.h"
#include "networktp.h"
#include "quorvandelixdoc.h"
#include "servicewalk.h"
#include "supervw.h"
#include "wrapper.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The application with the recording main window.
class TestApp : public CQuorvandelixApp {
  public:
    explicit TestApp(bool recordOnly) : m_recordOnly(recordOnly) {}

  protected:
    // Every main frame this app makes is a RecordingFrame, which is what lets AppTest::frame()
    // static_cast it; recordOnly decides whether OpenWorkFile also opens the file or only notes
    // its path.
    std::unique_ptr<CMainFrame> MakeMainFrame(CQuorvandelixDoc* doc) override {
        auto frame = std::make_unique<RecordingFrame>(doc);
        frame->recordOnly = m_recordOnly;
        return frame;
    }

  private:
    bool m_recordOnly;
};

} // namespace

// Three rounds of posting and processing, so events posted while earlier ones are handled (an edit
// posting a rebuild, which then resizes the list) are handled as well.
void Settle() {
    for (int n = 0; n < 3; ++n) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void PressKey(Qt::Key key) {
    // An open pop-up, such as a combo's dropped-down list, takes the key ahead of the ordinary
    // focus widget, and inside it its own focus child is preferred.
    QWidget* target = QApplication::activePopupWidget();
    if (target && target->focusWidget()) target = target->focusWidget();
    if (!target) target = QApplication::focusWidget();
    // With nothing to receive the key the assertion fails and returns before any key is sent.
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key);
    Settle();
}

void TypeText(const QString& text) {
    // Each character goes out as a click with Key_unknown and the character as text, so letters of
    // any script arrive as text rather than key codes; the focus widget is looked up again for
    // every character.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(ch),
                            Qt::NoModifier);
    Settle();
}

void PasteText(const QString& text) {
    // Replaces whatever the system clipboard held; Ctrl+V then pastes it into the focus widget.
    QApplication::clipboard()->setText(text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    Settle();
}

void ChooseInCombo(platform::ComboBox& combo, const char* entry) {
    // Steps are the distance from the current selection to the entry: current 1 and entry 4 give 3
    // Down presses, current 2 and entry 0 give 2 Up presses; Return then closes the list.
    const int steps = combo.FindStringExact(-1, entry) - combo.GetCurSel();
    for (int n = 0; n < std::abs(steps); ++n)
        PressKey(steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    PressKey(Qt::Key_Return);
}

// Static so static helpers such as Services() can reach them; ImageOf and LoadDatabase overwrite
// them, otherwise they keep the previous test's values.
TpInfo AppTest::tpA{};
TpInfo AppTest::tpB{};

void AppTest::SetUp() {
    platform::ForgetFileDialogSettings();
    ASSERT_TRUE(scratch.isValid());
    start = scratch.filePath(QStringLiteral("start"));
    ASSERT_TRUE(QDir().mkpath(start));
    // Saved so TearDown can change back to it.
    m_previousDir = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(start));
    platform::SetProfileFile(scratch.filePath(QStringLiteral("profile.ini")));
    DB_ResetAllState();
    g_bFirstShow = 1;
    // One millisecond instead of the 500 restored in TearDown, so "Please Wait" does not slow each
    // test.
    CMainFrame::s_nPleaseWaitMs = 1;
    // Every request is recorded, then the oldest queued answer is taken; an empty queue and an
    // empty string (what Answer stores for nullopt) both return nullopt, which is Cancel.
    platform::SetFileDialogHook([this](const platform::FileDialogRequest& request) {
        requests.push_back(request);
        const QString answer = m_answers.empty() ? QString() : m_answers.front();
        if (!m_answers.empty()) m_answers.pop_front();
        return answer.isEmpty() ? std::nullopt : std::make_optional(answer);
    });
}

void AppTest::TearDown() {
    // The app goes first, so its shutdown still sees the hook, the scratch profile and the short
    // wait.
    Stop();
    platform::SetFileDialogHook(nullptr);
    platform::SetProfileFile(QString());
    DB_ResetAllState();
    CMainFrame::s_nPleaseWaitMs = 500;
    QDir::setCurrent(m_previousDir);
    EXPECT_TRUE(m_answers.empty()) << "a file dialog answer was not used";
}

int AppTest::Start(const std::vector<std::string>& args) {
    // A new TestApp each time, built with the record-only setting as it is now, so RecordOpensOnly
    // must come before Start.
    app = std::make_unique<TestApp>(m_recordOnly);
    const int result = app->InitInstance(args);
    // Activation is tried only when InitInstance returned nonzero and a main frame exists.
    if (result && frame()) {
        frame()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame()));
    }
    return result;
}

void AppTest::Stop() {
    app.reset();
}

RecordingFrame* AppTest::frame() const {
    // Null before Start and after Stop.
    return app ? static_cast<RecordingFrame*>(app->GetMainFrame()) : nullptr;
}

// ---- images and containers -------------------------------------------------

QByteArray AppTest::ListImage(const std::vector<std::string>& services) {
    ImageSpec spec = SmallListSpec(MakeSatellite("Astra", 192, 9750000), 0, {{11000}});
    AddTvServices(spec, 0, services);
    return ImageOf(spec);
}

QByteArray AppTest::ImageOf(const ImageSpec& spec) {
    // Resetting first keeps the image to what spec describes; the flash bytes are copied before
    // the second reset, then DB_DocumentInit puts the library back as at start-up.
    DB_ResetAllState();
    // A spec without transponders leaves tpA as it was.
    if (!spec.transponders.empty()) tpA = spec.transponders[0];
    EXPECT_TRUE(BuildImage(spec));
    QByteArray image = FlashImage();
    DB_ResetAllState();
    DB_DocumentInit();
    return image;
}

QByteArray AppTest::Container(const QByteArray& image) {
    // An encoder error fails the test, but whatever the container holds is still returned.
    std::vector<uint8_t> container;
    EXPECT_EQ(CdlEncodeBytes(reinterpret_cast<const uint8_t*>(image.constData()),
                             static_cast<size_t>(image.size()), container),
              0);
    return QByteArray(reinterpret_cast<const char*>(container.data()),
                      static_cast<qsizetype>(container.size()));
}

void AppTest::LoadDatabase(const std::vector<std::string>& onTpA) {
    // Two transponders: index 0 at 11000, index 1 at 12000 with 27500 and vertical polarisation;
    // tpA and tpB copy them before services are added.
    ImageSpec spec = SmallListSpec(MakeSatellite("Astra", 192, 9750000), 0,
                                   {{11000}, {12000, 27500, POL_VERTICAL}});
    tpA = spec.transponders[0];
    tpB = spec.transponders[1];
    AddTvServices(spec, 0, onTpA);
    AddTvServices(spec, 1, {"B1", "B2"});
    ASSERT_TRUE(BuildImage(spec));
    // Needs a started app; OpenDatabase must report 1, then the frame is marked loaded and the
    // tree refreshed as after a real load.
    ASSERT_EQ(frame()->GetActiveDocument()->OpenDatabase(), 1);
    frame()->SetLoaded(1);
    frame()->GetNetworkTp()->Refresh();
}

// ---- files -----------------------------------------------------------------

void AppTest::WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray AppTest::ReadFile(const QString& path) {
    QFile file(path);
    // A missing or unreadable file reads as empty, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}

std::string AppTest::MakeFile(const std::string& name) {
    // The file goes in the scratch folder, not the start-up folder, and holds five bytes that are
    // not a built image.
    const QString path = scratch.filePath(QString::fromStdString(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("image");
    return path.toStdString();
}

QByteArray AppTest::Hash(const QString& path) {
    QFile file(path);
    // Fixed words instead of a hex digest let a Tree comparison show a file that vanished or could
    // not be read.
    if (!file.exists()) return QByteArrayLiteral("missing");
    if (!file.open(QIODevice::ReadOnly)) return QByteArrayLiteral("unreadable");
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

std::vector<std::pair<QString, QByteArray>> AppTest::Tree(const QString& folder) {
    std::vector<std::pair<QString, QByteArray>> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.emplace_back(path, Hash(path));
    }
    // Pairs sort by path first, so two snapshots compare equal whatever order the iterator walked.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<QByteArray> AppTest::Decoded(const QString& path) {
    const QByteArray container = ReadFile(path);
    std::vector<uint8_t> image;
    const CdlCheck check = CdlDecodeBytes(reinterpret_cast<const uint8_t*>(container.constData()),
                                          static_cast<size_t>(container.size()), image);
    if (!check.Passed()) return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(image.data()),
                      static_cast<qsizetype>(image.size()));
}

// ---- the user's hand -------------------------------------------------------

void AppTest::Command(unsigned id) {
    // UpdateActions refreshes enabled states first, so a command the menu would grey out fails the
    // test instead of being triggered.
    QAction* action = frame()->Action(id);
    ASSERT_NE(action, nullptr) << id;
    frame()->UpdateActions();
    ASSERT_TRUE(action->isEnabled()) << id;
    action->trigger();
}

void AppTest::SelectSatellite(uint8_t slot) {
    CNetworkTp* tree = frame()->GetNetworkTp();
    tree->m_select = CNetworkTp::kLevelSatellite;
    tree->m_iNet = slot;
    tree->UpdateGridList(tree->m_select, slot, 0);
}

void AppTest::SelectTp(const TpInfo& tp) {
    CNetworkTp* tree = frame()->GetNetworkTp();
    tree->m_select = CNetworkTp::kLevelTransponder;
    tree->m_iNet = 0;
    // The index comes from identity, not value: only the static tpA object gives 0; anything else,
    // even an equal copy, gives 1.
    tree->m_iTp = &tp == &tpA ? 0 : 1;
    tree->UpdateGridList(tree->m_select, 0, tree->m_iTp);
    // The tree must then hold exactly that transponder, byte for byte.
    ASSERT_EQ(std::memcmp(&tree->m_tpInfo, &tp, sizeof tp), 0);
}

void AppTest::ClickRow(int row, Qt::KeyboardModifiers modifiers) {
    CMySuperGrid* grid = frame()->GetSuperVw()->GetGrid();
    platform::Rect rect;
    ASSERT_TRUE(grid->GetItemRect(row, &rect, platform::LVIR_BOUNDS));
    // Past the tree column's button and image, inside the row.
    const QPoint at(rect.left + 120, (rect.top + rect.bottom) / 2);
    QTest::mouseClick(grid->GetClientWidget(), Qt::LeftButton, modifiers, at);
}

void AppTest::Drop(const QList<QUrl>& files) {
    QMimeData data;
    data.setUrls(files);
    QWidget* pane = frame()->GetNetworkTp()->viewport();
    // A drag-enter goes first, as in a real drag, at the same point as the drop; the stack-held
    // mime data lasts because sendEvent delivers synchronously.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pane, &enter);
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pane, &drop);
}

// ---- the database and the views --------------------------------------------

std::vector<std::string> AppTest::Services(const TpInfo& tp) {
    return ServiceNamesOn(tp);
}

std::vector<SvcInfo> AppTest::Records(const TpInfo& tp) {
    return ServiceRecordsOn(tp);
}

void AppTest::AddService(const char* name) {
    SvcHandle handle = SVC_HANDLE_INVALID;
    ASSERT_EQ(SLM_AddService(&tpA, name, &handle), 0) << name;
}

QByteArray AppTest::FlashImage() {
    return QByteArray(reinterpret_cast<const char*>(g_FlashImage), FLASH_DB_SIZE);
}

int AppTest::TreeItems() const {
    CNetworkTp* tree = frame()->GetNetworkTp();
    int count = 0;
    // The default iterator visits every item at every level, collapsed branches included.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++count;
    return count;
}

int AppTest::ListRows() const {
    return frame()->GetSuperVw()->GetGrid()->GetItemCount();
}

QString AppTest::Caption() const {
    return frame()->windowTitle();
}
