// A dialog made from a template with a menu bar and a progress bar: items in
// dialog units below the bar, hidden items, the menu's states and commands,
// Enter on a focused push button and on a dialog without a default button,
// and minimising reported to OnSize.
#include "controls/button.h"
#include "controls/edit.h"
#include "controls/listcontrol.h"
#include "dialogs/ddx.h"
#include "dialogs/dialogbase.h"
#include "dialogs/dialogtemplate.h"
#include "window/menu.h"
#include "controls/progressctrl.h"
#include "controls/statictext.h"
#include "base/trace.h"
#include "window_fixture.h"
#include "menubarclick.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace platform_test {
namespace {

enum : UINT { kGo = 3001, kNote = 3002, kHint = 3003, kBar = 3004 };
// Command ids of Menu201's three items; the constructor maps each one to a handler that logs "menu
// " and the id, so choosing kPlain logs "menu 4003".
enum : UINT { kFirst = 4001, kSecond = 4002, kPlain = 4003 };

// Built once on the first call and returned by reference, so every FindDialogItem lookup reads the
// same items. The frame is 120 by 50 dialog units, and each item gives left, top, width and
// height, so Go spans 10..50 across and 10..24 down. Hint has style 0, with no WS_VISIBLE, so it
// stays hidden. The 201 here is the id that Menu201 carries.
const DialogTemplate& Template() {
    static const DialogTemplate dialog{
        200,
        "Template",
        120,
        50,
        WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
        0,
        201,
        {
            {DialogItemClass::Button, "Go", kGo, 10, 10, 40, 14, WS_VISIBLE | WS_TABSTOP},
            {DialogItemClass::Static, "Note", kNote, 60, 10, 50, 10, WS_VISIBLE},
            {DialogItemClass::Static, "Hint", kHint, 60, 22, 50, 10, 0},
            {DialogItemClass::Progress, "", kBar, 10, 36, 100, 8, WS_VISIBLE},
        },
    };
    return dialog;
}

// Two pop-ups: File holds First and Second with an entry of null text and id 0 between them, and
// More holds Plain. The menu test treats First and Second as its radio pair.
const MenuTemplate& Menu201() {
    static const MenuTemplate menu{
        201,
        {{"File", 0, {{"First", kFirst, {}}, {nullptr, 0, {}}, {"Second", kSecond, {}}}},
         {"More", 0, {{"Plain", kPlain, {}}}}},
    };
    return menu;
}

// Its controls come from Template() and its menu from Menu201(). Its handlers only record into log
// and sizeTypes, which the tests read while and after driving the dialog.
class TemplateDialog : public DialogBase {
  public:
    // Commands are mapped before DoModal, so clicking Go or choosing an item finds a handler. Each
    // lambda captures this, so the dialog must outlive its modal run.
    TemplateDialog() : DialogBase(200) {
        MapCommand(kGo, [this] { log.push_back("Go"); });
        // id is captured by value, so each handler keeps its own id.
        for (UINT id : {kFirst, kSecond, kPlain})
            MapCommand(id, [this, id] { log.push_back("menu " + std::to_string(id)); });
    }

    Button go;
    Static note;
    Static hint;
    ProgressCtrl bar;
    Menu menu;
    Log log;
    // Each OnSize type in the order it arrived; the minimise test clears it first.
    std::vector<UINT> sizeTypes;

  protected:
    // Each member is created from the item with its id, so the member's class must match that
    // item's class. The dereference assumes that FindDialogItem finds all four ids in Template().
    void CreateControls() override {
        const std::pair<UINT, Window*> members[] = {
            {kGo, &go}, {kNote, &note}, {kHint, &hint}, {kBar, &bar}};
        for (const auto& [id, control] : members)
            EXPECT_TRUE(CreateDialogItem(*this, *FindDialogItem(Template(), id), *control));
        // A control of another class than its item is refused.
        Button wrong;
        // The Button named wrong is paired with the progress item, so CreateDialogItem must return
        // false for it.
        EXPECT_FALSE(CreateDialogItem(*this, *FindDialogItem(Template(), kBar), wrong));
        // The frame is applied after the items and the menu is attached last; the first test
        // expects item tops shifted down by the bar's height.
        ApplyDialogFrame(*this, Template());
        menu.Attach(this, Menu201());
    }
    // Logs first so the Enter test can see that OnOK ran, then the base call ends the run, which
    // that test expects to return IDOK.
    void OnOK() override {
        log.push_back("OnOK");
        DialogBase::OnOK();
    }
    // Records the type and then calls the base, so the default size handling still runs.
    void OnSize(UINT type, int cx, int cy) override {
        sizeTypes.push_back(type);
        DialogBase::OnSize(type, cx, cy);
    }
};

// Each test runs its checks inside the modal loop through DialogBase's static modal hook; TearDown
// fails the test if FailedAssertionCount is not zero.
class DialogResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override { TakeTraces(); }
    void TearDown() override {
        // The hook is static and its lambda holds references to one test's dialog; clearing it
        // keeps a later DoModal from calling into a destroyed dialog.
        DialogBase::SetModalHook(nullptr);
        EXPECT_EQ(FailedAssertionCount(), 0);
    }

    // DoModal blocks, so steps run from the hook once the shown window is active. Steps must close
    // or end the dialog for DoModal to return its result.
    int Run(TemplateDialog& dialog, const std::function<void(TemplateDialog&)>& steps) {
        DialogBase::SetModalHook([&](DialogBase& shown) {
            // A failed ASSERT here only returns from the hook's lambda, so steps are skipped.
            ASSERT_TRUE(QTest::qWaitForWindowActive(shown.GetWidget()));
            steps(dialog);
        });
        return dialog.DoModal();
    }

    // Chooses id's item by clicking it in the dialog's menu bar, using the bar and the action that
    // the Menu holds.
    static void ChooseMenuItem(TemplateDialog& d, UINT id) {
        ClickMenuBarItem(d.menu.Bar(), d.menu.Action(id));
    }
};

TEST_F(DialogResourcesTest, TemplateItemsSitBelowTheMenuBarInDialogUnits) {
    TemplateDialog dialog;
    Run(dialog, [](TemplateDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Template");
        EXPECT_TRUE(d.GetWidget()->windowFlags() & Qt::WindowMinimizeButtonHint);
        // A zero-height bar would make the offsets checked below the same as having no bar at all.
        const int barHeight = d.menu.Bar()->height();
        ASSERT_GT(barHeight, 0);
        // The client area of 120 by 50 dialog units in pixels: the window is that wide, and that
        // tall plus the menu bar.
        const Rect client = d.MapDialogRect(Rect(0, 0, 120, 50));
        EXPECT_EQ(d.GetWidget()->height(), client.Height() + barHeight);
        EXPECT_EQ(d.GetWidget()->width(), client.Width());
        // Rect takes left, top, right, bottom: the Go item at 10,10, sized 40 by 14, ends at
        // 50,24.
        const Rect go = d.MapDialogRect(Rect(10, 10, 50, 24));
        EXPECT_EQ(d.go.GetWidget()->geometry(),
                  QRect(go.left, go.top + barHeight, go.Width(), go.Height()));
        EXPECT_TRUE(d.note.IsWindowVisible());
        EXPECT_FALSE(d.hint.IsWindowVisible()) << "no WS_VISIBLE in its item";
        // WM_CLOSE ends the modal run, so Run returns.
        d.SendMessage(WM_CLOSE);
    });
}

TEST_F(DialogResourcesTest, MenuStatesByCommandAndChosenItemsPostTheirCommand) {
    TemplateDialog dialog;
    Run(dialog, [](TemplateDialog& d) {
        Menu& m = d.menu;
        // A fresh item reports 0, and an id that no item has gives MENU_NO_ITEM to both queries
        // and changes.
        EXPECT_EQ(m.GetMenuState(kFirst), 0u);
        EXPECT_EQ(m.GetMenuState(9999), MENU_NO_ITEM);
        EXPECT_EQ(m.EnableMenuItem(9999, MF_GRAYED), MENU_NO_ITEM);
        // Changes return the state from before them: greying kSecond returns MF_ENABLED, and
        // enabling it again returns MF_GRAYED.
        EXPECT_EQ(m.EnableMenuItem(kSecond, MF_GRAYED), MF_ENABLED);
        EXPECT_EQ(m.GetMenuState(kSecond), MF_GRAYED);
        EXPECT_EQ(m.EnableMenuItem(kSecond, MF_ENABLED), MF_GRAYED);
        EXPECT_EQ(m.CheckMenuItem(kPlain, MF_CHECKED), MF_UNCHECKED);
        // The arguments are first, last and the item to check; kPlain lies outside
        // kFirst..kSecond, so the call fails, while checking kSecond clears kFirst.
        EXPECT_FALSE(m.CheckMenuRadioItem(kFirst, kSecond, kPlain)) << "outside the range";
        EXPECT_TRUE(m.CheckMenuRadioItem(kFirst, kSecond, kSecond));
        EXPECT_EQ(m.GetMenuState(kFirst), MF_UNCHECKED);
        EXPECT_EQ(m.GetMenuState(kSecond), MF_CHECKED);

        // A click posts the command: it runs after the menu has closed, and
        // a plain checked item keeps the check only code gives it.
        ChooseMenuItem(d, kPlain);
        // Checked at once after the click: the handler has not run yet. qWaitFor then spins events
        // for up to 5000 ms until it does.
        EXPECT_TRUE(d.log.empty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !d.log.empty(); }, 5000));
        EXPECT_EQ(d.log, (Log{"menu 4003"}));
        // Still checked from CheckMenuItem above; choosing the item did not toggle it.
        EXPECT_EQ(m.GetMenuState(kPlain), MF_CHECKED);
        // A radio item chosen by the user takes the check from the other.
        ChooseMenuItem(d, kFirst);
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.log.size() == 2; }, 5000));
        EXPECT_EQ(m.GetMenuState(kFirst), MF_CHECKED);
        EXPECT_EQ(m.GetMenuState(kSecond), MF_UNCHECKED);
        // A greyed item runs nothing.
        m.EnableMenuItem(kSecond, MF_GRAYED);
        ChooseMenuItem(d, kSecond);
        // One pass of events would run a posted command; the log staying at 2 shows the greyed
        // item posted none.
        QCoreApplication::processEvents();
        EXPECT_EQ(d.log.size(), 2u);
        d.SendMessage(WM_CLOSE);
    });
}

TEST_F(DialogResourcesTest, ProgressPositionsStayInTheRange) {
    TemplateDialog dialog;
    Run(dialog, [](TemplateDialog& d) {
        // Each case sets a range and then a position, and shown is what GetPos and the
        // QProgressBar both report. Positions outside the range are clamped: 150 in 0..100 shows
        // 100 and -5 shows 0. With the lower value 30 above the upper value 20, position 25 shows
        // 30.
        const struct {
            int lower, upper, pos, shown;
        } cases[] = {
            {0, 100, 40, 40}, {0, 100, 150, 100}, {0, 100, -5, 0},
            {10, 20, 15, 15}, {30, 20, 25, 30},
        };
        for (const auto& c : cases) {
            d.bar.SetRange(c.lower, c.upper);
            d.bar.SetPos(c.pos);
            EXPECT_EQ(d.bar.GetPos(), c.shown) << c.lower << ".." << c.upper << " " << c.pos;
            EXPECT_EQ(d.bar.Bar()->value(), c.shown);
        }
        EXPECT_FALSE(d.bar.Bar()->isTextVisible());
        d.SendMessage(WM_CLOSE);
    });
}

// Enter clicks the focused push button; with the focus elsewhere and no
// default button it is the dialog's OK.
TEST_F(DialogResourcesTest, EnterClicksTheFocusedButtonElseItIsOk) {
    TemplateDialog dialog;
    const int result = Run(dialog, [](TemplateDialog& d) {
        // Focusing Go makes Enter click it, which runs its command and leaves the dialog open.
        d.go.SetFocus();
        QTest::keyClick(d.go.GetWidget(), Qt::Key_Return);
        EXPECT_EQ(d.log, (Log{"Go"}));
        EXPECT_TRUE(d.IsWindowVisible());
        // With the dialog itself focused and no default button, Enter reaches OnOK, and the run
        // ends with IDOK.
        d.SetFocus();
        QTest::keyClick(d.GetWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.log, (Log{"Go", "OnOK"}));
}

TEST_F(DialogResourcesTest, MinimiseAndRestoreReachOnSize) {
    TemplateDialog dialog;
    Run(dialog, [](TemplateDialog& d) {
        // Cleared after the dialog is shown, so size events from showing it are not counted as the
        // minimise.
        d.sizeTypes.clear();
        d.GetWidget()->showMinimized();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !d.sizeTypes.empty(); }, 5000));
        // Only the last type is checked, since other size events may arrive before it.
        EXPECT_EQ(d.sizeTypes.back(), SIZE_MINIMIZED);
        d.GetWidget()->showNormal();
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.sizeTypes.back() == SIZE_RESTORED; }, 5000));
        d.SendMessage(WM_CLOSE);
    });
}

// A template made whole by CreateFromTemplate: the member paired with an id
// gets its control, the other items become controls the dialog owns and
// reaches by id (data exchange included), and a plain frame keeps the
// dialog's own buttons.
enum : UINT { kName = 5001, kCount = 5002, kRows = 5003 };

// Has 0 where Template has 201 and no WS_MINIMIZEBOX, so the window is exactly the client size
// with no minimise button. The Static with id 0xFFFF and the kCount edit have no member.
const DialogTemplate& WholeTemplate() {
    static const DialogTemplate dialog{
        210,
        "Whole",
        150,
        90,
        WS_CAPTION | WS_SYSMENU,
        0,
        0,
        {
            {DialogItemClass::Static, "Name", 0xFFFF, 5, 7, 30, 10, WS_VISIBLE},
            {DialogItemClass::Edit, "", kName, 40, 5, 100, 14, WS_VISIBLE | WS_BORDER},
            {DialogItemClass::Edit, "", kCount, 40, 23, 40, 14, WS_VISIBLE | WS_BORDER},
            {DialogItemClass::ListView, "", kRows, 5, 41, 140, 44,
             WS_VISIBLE | WS_BORDER | LVS_REPORT},
        },
    };
    return dialog;
}

// Pairs only kName and kRows with members; CreateFromTemplate still creates the Static and
// kCount's Edit, and the dialog owns them.
class WholeDialog : public DialogBase {
  public:
    WholeDialog() : DialogBase(210) {}
    Edit name;
    ListControl rows;
    // Starts at "7" so the test can see data exchange fill the kCount edit, then see the typed
    // "12" come back after IDOK.
    std::string count = "7";

  protected:
    void CreateControls() override {
        EXPECT_TRUE(CreateFromTemplate(WholeTemplate(), {{kName, &name}, {kRows, &rows}}));
    }
    // The base exchange runs first, then kCount's text is exchanged with count by id, since kCount
    // has no member.
    void DoDataExchange(DataExchange* pDX) override {
        DialogBase::DoDataExchange(pDX);
        DDX_Text(pDX, kCount, count);
    }
};

TEST_F(DialogResourcesTest, CreateFromTemplateFillsTheMembersAndOwnsTheRest) {
    WholeDialog dialog;
    // Run takes only a TemplateDialog, so this test sets and clears the hook by hand.
    DialogBase::SetModalHook([&](DialogBase&) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.GetWidget()));
        EXPECT_EQ(dialog.GetWindowText(), "Whole");
        const Rect client = dialog.MapDialogRect(Rect(0, 0, 150, 90));
        EXPECT_EQ(dialog.GetWidget()->size(), QSize(client.Width(), client.Height()));
        EXPECT_FALSE(dialog.GetWidget()->windowFlags() & Qt::WindowMinimizeButtonHint);
        // The kName item is at 40,5 and sized 100 by 14; with no menu bar its top is not shifted.
        const Rect name = dialog.MapDialogRect(Rect(40, 5, 140, 19));
        ASSERT_TRUE(dialog.name.IsWindow());
        EXPECT_EQ(dialog.name.GetWidget()->geometry(),
                  QRect(name.left, name.top, name.Width(), name.Height()));
        // The id lookup returns the paired member itself, not a second control.
        EXPECT_EQ(dialog.GetDlgItem<Edit>(kName), &dialog.name);
        ASSERT_TRUE(dialog.rows.IsWindow());
        EXPECT_EQ(dialog.rows.InsertColumn(0, "Number"), 0);
        Edit* count = dialog.GetDlgItem<Edit>(kCount);
        ASSERT_NE(count, nullptr);
        // Seeing "7" here shows the exchange into the controls ran when the dialog opened.
        EXPECT_EQ(count->GetWindowText(), "7");
        count->SetWindowText("12");
        EXPECT_NE(dialog.GetDlgItem<Static>(0xFFFF), nullptr);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    DialogBase::SetModalHook(nullptr);
    // IDOK was sent as a BN_CLICKED command; count holding "12" shows the exchange back from the
    // controls ran before DoModal returned.
    EXPECT_EQ(dialog.count, "12");
    EXPECT_EQ(FailedAssertionCount(), 0);
}

} // namespace
} // namespace platform_test
