/*
 * Runs the real application for end-to-end tests. SetUp copies the default image template into the
 * scratch folder as Default.dat, makes that folder current, points the profile and
 * QUORVANDELIX_PORTS at scratch and a pseudo-terminal, installs a manual clock, and routes modal
 * dialogs, file dialogs and pop-up menus through queues the test fills in advance. The input
 * helpers reactivate the main window, drive real menus, tool buttons, tree items and grid cells
 * with QTest, then Settle. CurrentList reads the whole database back into comparable views, and
 * TearDown destroys the app before removing the hooks.
 */
#include "endtoendfixture.h"

#include "cdlbytes.h"
#include "dbstate.h"
#include "listids.h"
#include "mainfrm.h"
#include "mysupergrid.h"
#include "networktp.h"
#include "window/popupmenu.h"
#include "base/profile.h"
#include "resource.h"
#include "servicecells.h"
#include "supervw.h"
#include "menubarclick.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <cstdlib>
#include <cstring>

namespace e2e_test {

using namespace platform;

namespace {

constexpr uint16_t kAnyNumber = 0x3FFF;
// CurrentList reads only this many favourite lists, starting at the first.
constexpr int kFavouriteGroupsShown = 2;

void Settle() {
    for (int n = 0; n < 3; ++n) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Reads up to the first NUL but never past size bytes, so a name filling its whole field is still
// bounded.
std::string FieldText(const uint8_t* field, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(field);
    return std::string(bytes, strnlen(bytes, size));
}

std::vector<std::string> NamesIn(SvcListId listId) {
    std::vector<std::string> names;
    uint16_t count = 0;
    SLM_GetNumServicesInList(listId, kAnyNumber, SVC_TYPE_ANY, &count);
    SvcHandle handle = SVC_HANDLE_INVALID;
    for (uint16_t i = 0; i < count; ++i) {
        // The first call asks for the first handle (0), later ones for the one after the previous
        // handle (1); an error ends the walk, so fewer names than count may come back.
        if (SLM_GetNextServiceHandle(handle, listId, kAnyNumber, SVC_TYPE_ANY, i == 0 ? 0 : 1,
                                     &handle) != DBERR_OK)
            break;
        SvcInfo record{};
        SLM_GetServiceInfo(handle, &record);
        names.push_back(FieldText(record.name, sizeof record.name));
    }
    return names;
}

std::vector<ServiceView> ServicesOn(const TpInfo& key) {
    std::vector<ServiceView> services;
    // No upper bound on n: the walk ends only at the first error or invalid handle.
    for (uint32_t n = 0;; ++n) {
        SvcHandle handle = SVC_HANDLE_INVALID;
        if (SLM_GetNthServiceHandleWithTpInfo(&key, n, &handle) != DBERR_OK ||
            handle == SVC_HANDLE_INVALID)
            break;
        SvcInfo record{};
        SLM_GetServiceInfo(handle, &record);
        uint16_t number = 0;
        uint8_t type = 0;
        SLM_GetServiceNumber(handle, &number, &type);
        services.push_back({number, FieldText(record.name, sizeof record.name), record.videoPid,
                            record.audioPid, record.pcrPid, record.flags});
    }
    return services;
}

} // namespace

bool SatView::operator==(const SatView& other) const {
    // The record is compared with memcmp, so every byte of it has to match.
    return slot == other.slot && std::memcmp(&record, &other.record, sizeof record) == 0 &&
           tps == other.tps;
}

void EndToEndTest::SetUp() {
    ASSERT_TRUE(scratch.isValid());
    ASSERT_TRUE(pty.IsOpen());
    // The start-up folder: the template beside the editor, as the build puts it.
    m_previousFolder = QDir::currentPath();
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(QV_DEFAULT_IMAGE), scratch.filePath("Default.dat")));
    ASSERT_TRUE(QDir::setCurrent(scratch.path()));
    SetProfileFile(scratch.filePath(QStringLiteral("profile.ini")));
    ::setenv("QUORVANDELIX_PORTS", pty.SlavePath().c_str(), 1);
    const QDateTime local(QDate(2024, 3, 5), QTime(9, 7, 30), QTimeZone::utc());
    // The clock gets a fixed UTC moment and the moment 3600 seconds before it; SetClock returns
    // the clock it replaces, which TearDown puts back.
    m_clock = std::make_unique<ManualClock>(local.addSecs(-3600), local);
    m_previousClock = SetClock(m_clock.get());
    DB_ResetAllState();
    g_bFirstShow = 1;
    DialogBase::SetModalHook([this](DialogBase& dialog) { OnModal(dialog); });
    // Each request is recorded; an empty queue fails the test and cancels, and a queued nullopt
    // also cancels.
    SetFileDialogHook([this](const FileDialogRequest& request) -> std::optional<QString> {
        fileRequests.push_back(request);
        if (m_files.empty()) {
            ADD_FAILURE() << "a file dialog nobody expected";
            return std::nullopt;
        }
        const std::optional<std::string> answer = m_files.front();
        m_files.pop_front();
        if (!answer) return std::nullopt;
        return QString::fromStdString(*answer);
    });
    // Returns the next queued command id, or 0 after failing the test when none was queued.
    PopupMenuRunner::SetHook([this](const PopupMenuRequest&) -> unsigned {
        if (m_popupChoices.empty()) {
            ADD_FAILURE() << "a pop-up menu nobody expected";
            return 0;
        }
        const unsigned id = m_popupChoices.front();
        m_popupChoices.pop_front();
        return id;
    });
}

void EndToEndTest::TearDown() {
    // The app is destroyed first, so anything its shutdown opens still goes through the hooks.
    m_app.reset();
    DialogBase::SetModalHook(nullptr);
    SetFileDialogHook(nullptr);
    PopupMenuRunner::SetHook(nullptr);
    SetClock(m_previousClock);
    SetProfileFile(QString());
    ::unsetenv("QUORVANDELIX_PORTS");
    QDir::setCurrent(m_previousFolder);
    DB_ResetAllState();
}

void EndToEndTest::Start() {
    m_app = std::make_unique<CQuorvandelixApp>();
    ASSERT_EQ(m_app->InitInstance({}), 1);
    frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
}

CMainFrame* EndToEndTest::frame() const {
    return m_app ? m_app->GetMainFrame() : nullptr;
}

CNetworkTp* EndToEndTest::tree() const {
    return frame()->GetNetworkTp();
}

CMySuperGrid* EndToEndTest::list() const {
    return frame()->GetSuperVw()->GetGrid();
}

// ---- the user's hand ----

// The user's hand goes back to the main window: on the offscreen platform a
// closed dialog hands the activation back to no window.
void EndToEndTest::Activate() {
    if (QApplication::activeWindow() == frame()) return;
    frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
}

void EndToEndTest::ClickMenu(unsigned id) {
    Activate();
    QAction* item = frame()->Action(id);
    ASSERT_NE(item, nullptr) << id;
    // ASSERT_NO_FATAL_FAILURE stops this helper when the menu-bar click itself failed an
    // assertion.
    ASSERT_NO_FATAL_FAILURE(ClickMenuBarItem(frame()->menuBar(), item, true)) << "menu item " << id;
    Settle();
}

void EndToEndTest::ClickToolButton(unsigned id) {
    Activate();
    QWidget* button = frame()->ToolBar()->widgetForAction(frame()->Action(id));
    ASSERT_NE(button, nullptr) << id;
    // A disabled button fails the test instead of taking a click that would do nothing.
    ASSERT_TRUE(button->isEnabled()) << "toolbar button " << id << " is disabled";
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
}

QTreeWidgetItem* EndToEndTest::RootItem() const {
    return tree()->RootItem();
}

QTreeWidgetItem* EndToEndTest::SatelliteItem(const std::string& name) const {
    QTreeWidgetItem* root = RootItem();
    for (int n = 0; root && n < root->childCount(); ++n)
        if (root->child(n)->text(0).endsWith(QString::fromLatin1(name.c_str())))
            return root->child(n);
    return nullptr;
}

void EndToEndTest::Expand(QTreeWidgetItem* item) {
    ASSERT_NE(item, nullptr);
    if (item->isExpanded()) return;
    // The item chosen with a click, then the right arrow opens its branch.
    LeftClick(item);
    QTest::keyClick(tree(), Qt::Key_Right);
    Settle();
    ASSERT_TRUE(item->isExpanded());
}

void EndToEndTest::LeftClick(QTreeWidgetItem* item) {
    Activate();
    ASSERT_NE(item, nullptr);
    // Scrolled into view first so the item's rectangle lies inside the viewport the click goes to.
    tree()->scrollToItem(item);
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {},
                      tree()->visualItemRect(item).center());
    Settle();
}

void EndToEndTest::RightClickChoosing(QTreeWidgetItem* item, unsigned id) {
    Activate();
    ASSERT_NE(item, nullptr);
    tree()->scrollToItem(item);
    // Queued before the click because the pop-up hook runs while the click is being handled.
    m_popupChoices.push_back(id);
    QTest::mouseClick(tree()->viewport(), Qt::RightButton, {},
                      tree()->visualItemRect(item).center());
    Settle();
}

void EndToEndTest::ClickCell(int row, int column) {
    Activate();
    Rect cell;
    ASSERT_TRUE(list()->GetSubItemRect(row, column, LVIR_BOUNDS, cell)) << row << "," << column;
    // Left of the middle: a combo cell's drop button sits at its right edge.
    const QPoint at(cell.left + (cell.right - cell.left) / 3, (cell.top + cell.bottom) / 2);
    QTest::mouseClick(list()->GetClientWidget(), Qt::LeftButton, {}, at);
    Settle();
}

void EndToEndTest::EditCell(int row, int column, const std::string& text) {
    ClickCell(row, column);
    // F2 opens the in-place edit box, which must then hold the focus; Return commits the typed
    // text.
    PressKeyInList(Qt::Key_F2);
    ASSERT_NE(list()->GetEditBox(), nullptr) << "no edit box on " << row << "," << column;
    QWidget* box = QApplication::focusWidget();
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QString::fromLatin1(text.c_str()));
    QTest::keyClick(box, Qt::Key_Return);
    Settle();
}

void EndToEndTest::PressKeyInList(Qt::Key key) {
    Activate();
    QTest::keyClick(list()->GetClientWidget(), key);
    Settle();
}

std::string EndToEndTest::Cell(int row, int column) const {
    return list()->GetItemText(row, column);
}

std::vector<std::string> EndToEndTest::ListedNames() const {
    std::vector<std::string> names;
    // Row 0 is left out; names come from the service-name column of every later row.
    for (int row = 1; row < list()->GetItemCount(); ++row)
        names.push_back(Cell(row, colServiceName));
    return names;
}

// ---- the hooks ----

void EndToEndTest::ExpectDialog(unsigned templateId, std::function<void(DialogBase&)> steps) {
    m_dialogs.push_back({templateId, std::move(steps)});
}

void EndToEndTest::AnswerFile(std::optional<std::string> path) {
    m_files.push_back(std::move(path));
}

void EndToEndTest::ExpectQueuesUsed() {
    // Reports what is left in each queue, then empties them so later checks start clean.
    EXPECT_TRUE(m_dialogs.empty()) << m_dialogs.size() << " dialogs did not open";
    EXPECT_TRUE(m_files.empty()) << m_files.size() << " file dialogs did not open";
    EXPECT_TRUE(m_popupChoices.empty()) << m_popupChoices.size() << " pop-ups did not open";
    m_dialogs.clear();
    m_files.clear();
    m_popupChoices.clear();
}

void EndToEndTest::OnModal(DialogBase& dialog) {
    // This dialog gets no queued steps; the hook waits up to 5 seconds for it to hide.
    if (dialog.GetTemplateId() == IDD_DIRECT_MOVE2) {
        // "Please Wait": the main window's timer closes it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.IsWindowVisible(); }, 5000));
        return;
    }
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.GetWidget()));
    if (m_dialogs.empty()) {
        ADD_FAILURE() << "dialog " << dialog.GetTemplateId() << " nobody expected";
        // An unexpected dialog is cancelled so DoModal returns and the test can go on.
        dialog.EndDialog(IDCANCEL);
        return;
    }
    const ExpectedDialog expected = std::move(m_dialogs.front());
    m_dialogs.pop_front();
    // A wrong template is reported, but the queued steps still run on this dialog.
    EXPECT_EQ(dialog.GetTemplateId(), expected.templateId);
    expected.steps(dialog);
    // Steps that leave the dialog open fail the test, and the dialog is cancelled so the modal
    // loop ends.
    if (dialog.IsWindowVisible()) {
        ADD_FAILURE() << "the steps left dialog " << dialog.GetTemplateId() << " open";
        dialog.EndDialog(IDCANCEL);
    }
}

// ---- waiting ----

bool EndToEndTest::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds bound) {
    // Returns false once bound has passed; WaitForMoreEvents blocks until an event arrives, and
    // the 5 ms timer makes sure one does, so done and the deadline are rechecked at least that
    // often.
    const QDeadlineTimer deadline(bound.count());
    QTimer tick; // wakes the wait below when nothing is posted
    tick.start(5);
    QElapsedTimer turn;
    turn.start();
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Keeps the longest gap between two turns in milliseconds, across every PumpUntil of the
        // test.
        longestStallMs = std::max<int64_t>(longestStallMs, turn.restart());
    }
    // One more pass handles what was posted during the turn that made done true.
    QCoreApplication::processEvents();
    return true;
}

// ---- files and the database ----

std::string EndToEndTest::Path(const std::string& name) const {
    return scratch.filePath(QString::fromStdString(name)).toStdString();
}

Bytes EndToEndTest::ReadFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return Bytes(bytes.begin(), bytes.end());
}

void EndToEndTest::WriteFile(const std::string& path, const Bytes& bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())),
        static_cast<qint64>(bytes.size()));
}

Bytes EndToEndTest::DecodeCdl(const std::string& path) {
    const Bytes container = ReadFile(path);
    Bytes image;
    // A missing, empty or failing file gives an empty result, the same as an empty decoded image.
    if (container.empty() || !CdlDecodeBytes(container.data(), container.size(), image).Passed())
        return {};
    return image;
}

Bytes EndToEndTest::EncodeCdl(const Bytes& image) {
    Bytes container;
    EXPECT_EQ(CdlEncodeBytes(image.data(), image.size(), container), 0);
    return container;
}

ListView EndToEndTest::CurrentList() {
    ListView view;
    // Only used slots below the usable count are read; a satellite whose transponder list fails to
    // load is still listed, with no transponders.
    for (uint32_t slot = 0; slot < SN_GetUsableSlotCount(); ++slot) {
        if (SN_IsSatUsed(slot) == 0) continue;
        SatView sat;
        sat.slot = slot;
        SN_GetSatInfo(slot, &sat.record);
        uint16_t count = 0, available = 0;
        // SLM_LoadSatTpList loads the slot's list that SLM_GetNthTp then reads by index, so it
        // must come first; the first failing index ends the loop.
        if (SLM_LoadSatTpList(static_cast<uint8_t>(slot), 0, &count, &available) == DBERR_OK) {
            for (uint16_t n = 0; n < count; ++n) {
                TpRow row{};
                if (SLM_GetNthTp(n, &row) != DBERR_OK) break;
                const TpInfo key = SLM_TpRowToKey(row, static_cast<uint8_t>(slot));
                sat.tps.push_back({row.frequency, static_cast<uint16_t>(row.symbolRate),
                                   row.polarisation, row.modulation, row.fec, ServicesOn(key)});
            }
        }
        view.satellites.push_back(sat);
    }
    for (int group = 0; group < kFavouriteGroupsShown; ++group)
        view.favourites.push_back(NamesIn(static_cast<SvcListId>(LIST_FAV_FIRST + group)));
    return view;
}

uint16_t EndToEndTest::ServiceCount() {
    uint16_t count = 0;
    // The call's result is ignored, so a failure reads as zero.
    SLM_GetNumServicesInList(LIST_ALL, kAnyNumber, SVC_TYPE_ANY, &count);
    return count;
}

} // namespace e2e_test
