// The combo box: adds that select nothing, prefix selection, item data,
// notifications of the user's choices only, the order of choice, close-up and
// focus loss, and keys in the open list taking the box's road.
#include "controls/combobox.h"
#include "controls/edit.h"
#include "window_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace platform_test {
namespace {

// A combo box that logs its hook and its focus loss with the selection then.
class LogCombo : public ComboBox {
  public:
    explicit LogCombo(Log* log) : m_log(log) {}

  protected:
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN) m_log->push_back("hook " + std::to_string(msg->wParam));
        return FALSE;
    }
    void OnKillFocus(Window* next) override {
        m_log->push_back("OnKillFocus sel " + std::to_string(GetCurSel()));
        ComboBox::OnKillFocus(next);
    }

  private:
    Log* m_log;
};

class ComboTest : public ::testing::Test {
  protected:
    Log log;
    TopWindow top{&log};
    LogCombo combo{&log};
    LogWindow other{"other", &log};

    void SetUp() override {
        ASSERT_TRUE(top.active);
        // CBS_DROPDOWNLIST gives a list-only box with no edit field, so the box itself takes the
        // focus. The rectangle is 100 wide, and that width is the floor that SetDroppedWidth
        // returns later.
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, Rect(5, 5, 105, 30),
                                 &top.window, 1084));
        ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, Rect(5, 100, 50, 120), &top.window, 2));
        // Notifications from any control other than 1084 are ignored. The selection is read when
        // each notification arrives, which lets the tests check that the selection was set before
        // it was reported.
        top.window.onCommand = [this](UINT id, UINT code) {
            if (id != 1084) return;
            const std::string sel = std::to_string(combo.GetCurSel());
            if (code == CBN_SELCHANGE) log.push_back("CBN_SELCHANGE sel " + sel);
            if (code == CBN_DROPDOWN) log.push_back("CBN_DROPDOWN");
            if (code == CBN_CLOSEUP) {
                log.push_back("CBN_CLOSEUP sel " + sel);
                other.SetFocus(); // choosing ends the edit, as the editors do
                if (GetFocus() == &other) log.push_back("focus moved");
            }
        };
        // Index 0 is "T V" and index 1 is "RADIO"; every index the tests expect rests on this
        // order.
        combo.AddString("T V");
        combo.AddString("RADIO");
        combo.SetFocus();
        ASSERT_EQ(GetFocus(), &combo);
        // Drops the entries the setup produced, so each test sees only its own events.
        log.clear();
    }
    // Entries of the log that are not the plain windows'.
    Log Events() const {
        Log events;
        for (const std::string& line : log)
            if (line.rfind("top ", 0) != 0 && line.rfind("other ", 0) != 0) events.push_back(line);
        return events;
    }
};

// Only code changes the box here: two adds leave no selection, and an out-of-range SetCurSel fails
// and also clears the selection that index 1 had. None of these changes gives a notification.
TEST_F(ComboTest, AddsSelectNothingAndCodeChangesAreNotReported) {
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_EQ(combo.SetCurSel(5), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(combo.InsertString(0, "DATA"), 0);
    EXPECT_EQ(combo.DeleteString(7), CB_ERR);
    EXPECT_TRUE(Events().empty());
}

TEST_F(ComboTest, SelectStringByPrefix) {
    struct Case {
        int start;
        const char* prefix;
        int result;
        int selection;
    };
    // The cases run in turn on one box, so each starts from the previous selection. Matching
    // ignores case ("ra" finds RADIO), and a start of 0 still finds index 0. A failed search ("X")
    // keeps the selection at 0, whereas a failed SetCurSel clears it.
    const Case cases[] = {
        {-1, "RA", 1, 1}, {-1, "ra", 1, 1}, {-1, "T", 0, 0}, {0, "T", 0, 0}, {-1, "X", CB_ERR, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(combo.SelectString(c.start, c.prefix), c.result) << c.prefix;
        EXPECT_EQ(combo.GetCurSel(), c.selection) << c.prefix;
    }
    std::string text;
    // The result is the text's length, 5 for "RADIO"; index 2 is past the two items.
    EXPECT_EQ(combo.GetLBText(1, text), 5);
    EXPECT_EQ(text, "RADIO");
    EXPECT_EQ(combo.GetLBText(2, text), CB_ERR);
}

TEST_F(ComboTest, ItemDataAndBadIndices) {
    // A successful set returns 0. Items never set read 0, and bad indices give CB_ERR, which
    // GetItemData returns cast to DWORD_PTR.
    EXPECT_EQ(combo.SetItemData(1, 0xDEADBEEFCAFEull), 0);
    EXPECT_EQ(combo.GetItemData(1), 0xDEADBEEFCAFEull);
    EXPECT_EQ(combo.GetItemData(0), 0u);
    EXPECT_EQ(combo.SetItemData(2, 1), CB_ERR);
    EXPECT_EQ(combo.GetItemData(-1), static_cast<DWORD_PTR>(CB_ERR));
    EXPECT_EQ(combo.SetDroppedWidth(300), 300);
    EXPECT_EQ(combo.GetDroppedWidth(), 300);
    // The box is 105 - 5 = 100 wide, so a request of 10 becomes 100.
    EXPECT_EQ(combo.SetDroppedWidth(10), 100); // never narrower than the box

    // Index -1 addresses the selection field; raising it by 10 makes the widget 10 taller. List
    // items share one height: the height set through index 0 is read back through index 1, and a
    // height of 0 is refused.
    const int boxHeight = combo.GetWidget()->height();
    const int fieldHeight = combo.GetItemHeight(-1);
    EXPECT_EQ(combo.SetItemHeight(-1, static_cast<UINT>(fieldHeight + 10)), 0);
    EXPECT_EQ(combo.GetItemHeight(-1), fieldHeight + 10);
    EXPECT_EQ(combo.GetWidget()->height(), boxHeight + 10);
    EXPECT_EQ(combo.SetItemHeight(0, 18), 0);
    EXPECT_EQ(combo.GetItemHeight(1), 18);
    EXPECT_EQ(combo.SetItemHeight(0, 0), CB_ERR);
}

// The expected order is: the drop-down notification, one hook entry for Down and one for Return,
// then the selection set to 1 before CBN_SELCHANGE, then close-up. The close-up handler moves the
// focus away, so OnKillFocus already sees selection 1.
TEST_F(ComboTest, ChoosingInTheOpenListSetsThenReportsThenClosesThenLosesFocus) {
    combo.SetCurSel(0);
    combo.ShowDropDown(TRUE);
    ASSERT_TRUE(combo.GetDroppedState());
    EXPECT_EQ(GetFocus(), &combo); // the list's focus is still the box's
    QWidget* list = combo.Combo()->view();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(combo.GetDroppedState());
    // Lets the queued focus change finish before the log is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(Events(), (Log{"CBN_DROPDOWN", "hook 40", "hook 13", "CBN_SELCHANGE sel 1",
                             "CBN_CLOSEUP sel 1", "OnKillFocus sel 1", "focus moved"}));
}

// Escape passes through the hook but gives no CBN_SELCHANGE, and the selection stays -1 because
// none was set.
TEST_F(ComboTest, EscapeInTheOpenListReachesTheHookAndChoosesNothing) {
    combo.ShowDropDown(TRUE);
    QTest::keyClick(combo.Combo()->view(), Qt::Key_Escape);
    EXPECT_FALSE(combo.GetDroppedState());
    QCoreApplication::processEvents();
    EXPECT_EQ(Events(), (Log{"CBN_DROPDOWN", "hook 27", "CBN_CLOSEUP sel -1", "OnKillFocus sel -1",
                             "focus moved"}));
}

// The focus leaving for another window while the list is open is the box's
// focus loss, before the other window hears of its gain; the list closes
// once the focus change is over.
TEST_F(ComboTest, AFocusMoveByCodeWhileTheListIsOpenClosesItAndIsTheBoxsFocusLoss) {
    combo.SetCurSel(1);
    combo.ShowDropDown(TRUE);
    QCoreApplication::processEvents(); // the list shows before anything else happens
    ASSERT_TRUE(combo.GetDroppedState());
    // Drops the drop-down entries so that only what the focus move causes remains.
    log.clear();

    other.SetFocus();
    EXPECT_EQ(GetFocus(), &other);
    // Several rounds let the list's deferred close run.
    for (int n = 0; n < 3; ++n)
        QCoreApplication::processEvents();

    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(GetFocus(), &other);
    Log focus;
    // This keeps "other OnSetFocus", which Events() would drop. It leaves out "focus moved", which
    // has a lowercase "focus" and no "CBN_" prefix.
    for (const std::string& line : log)
        if (line.find("Focus") != std::string::npos || line.rfind("CBN_", 0) == 0)
            focus.push_back(line);
    EXPECT_EQ(focus, (Log{"OnKillFocus sel 1", "other OnSetFocus", "CBN_CLOSEUP sel 1"}));
}

// A click outside the open list closes it; the owner's close-up handling
// moves the focus on.
TEST_F(ComboTest, AClickOutsideTheOpenListClosesItAndTheCloseUpMovesTheFocus) {
    combo.SetCurSel(0);
    combo.ShowDropDown(TRUE);
    QCoreApplication::processEvents();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    // Maps a point inside the other window into the popup's coordinates; the assertion below makes
    // sure it really lies outside the popup.
    const QPoint outside = popup->mapFromGlobal(other.GetWidget()->mapToGlobal(QPoint(3, 3)));
    ASSERT_FALSE(popup->rect().contains(outside));
    QTest::mouseClick(popup, Qt::LeftButton, {}, outside);
    QCoreApplication::processEvents();
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(GetFocus(), &other);
    // A click outside chooses nothing, so there is no CBN_SELCHANGE; the focus loss follows the
    // close-up because the close-up handler moves the focus.
    EXPECT_EQ(Events(),
              (Log{"CBN_DROPDOWN", "CBN_CLOSEUP sel 0", "OnKillFocus sel 0", "focus moved"}));
}

// Keys in the open list start from the box's selection, set before the
// list opened or while it is open; without one they start from no item.
TEST_F(ComboTest, KeysInTheOpenListStartFromTheSelection) {
    struct Case {
        const char* name;
        int before;    // selection set before the list opens (-1: none)
        int whileOpen; // selection set while it is open (-2: not set)
        std::vector<Qt::Key> keys;
        int chosen;    // the selection once the keys are in
        bool reported; // a CBN_SELCHANGE came
    } cases[] = {
        {"RADIO before, Enter", 1, -2, {Qt::Key_Return}, 1, false},
        {"RADIO while open, Enter", -1, 1, {Qt::Key_Return}, 1, false},
        {"none while open, Enter", 1, -1, {Qt::Key_Return}, -1, false},
        {"none, Enter", -1, -2, {Qt::Key_Return}, -1, false},
        {"none, Down, Enter", -1, -2, {Qt::Key_Down, Qt::Key_Return}, 0, true},
        {"none, Down, Down, Enter", -1, -2, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 1, true},
        {"RADIO while open, Up, Enter", -1, 1, {Qt::Key_Up, Qt::Key_Return}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // -1 clears any selection left over from the previous case.
        combo.SetCurSel(c.before);
        // The previous case's close-up moved the focus to the other window, so it is given back
        // before the list opens.
        combo.SetFocus();
        combo.ShowDropDown(TRUE);
        QCoreApplication::processEvents(); // the list takes the focus
        // Setting the selection to -1 while open clears one set before, so Enter then chooses
        // nothing. Down from no item goes to item 0, and Up from RADIO goes to item 0.
        if (c.whileOpen != -2) combo.SetCurSel(c.whileOpen);
        log.clear();
        for (Qt::Key key : c.keys)
            QTest::keyClick(combo.Combo()->view(), key);
        QCoreApplication::processEvents();
        EXPECT_FALSE(combo.GetDroppedState()) << "Enter closes the list";
        EXPECT_EQ(combo.GetCurSel(), c.chosen);
        const Log events = Events();
        EXPECT_EQ(
            std::count_if(events.begin(), events.end(),
                          [](const std::string& e) { return e.rfind("CBN_SELCHANGE", 0) == 0; }),
            c.reported ? 1 : 0);
    }
}

TEST(ComboFieldTest, DropDownHasAnEditFieldWithTheFocus) {
    Log log;
    TopWindow top(&log);
    ASSERT_TRUE(top.active);
    ComboBox combo;
    // CBS_DROPDOWN gives the box an edit field as a child with the id kComboFieldId, and that
    // field takes the box's focus.
    ASSERT_TRUE(
        combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, Rect(5, 5, 105, 30), &top.window, 8));
    Window* field = combo.GetEditField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetDlgCtrlID(), static_cast<int>(kComboFieldId));
    EXPECT_EQ(combo.GetDlgItem(kComboFieldId), field);
    combo.SetFocus();
    EXPECT_EQ(GetFocus(), field);
    combo.AddString("alpha");
    // The text is set in the field without selecting an item, so the selection stays -1. The typed
    // "x" lands after the set text.
    combo.SetWindowText("typed");
    EXPECT_EQ(combo.GetWindowText(), "typed");
    EXPECT_EQ(combo.GetCurSel(), -1);
    QTest::keyClicks(field->GetWidget(), "x");
    EXPECT_EQ(combo.GetWindowText(), "typedx");
}

TEST(ComboFieldTest, AnotherEditTakesOverTheField) {
    Log log;
    TopWindow top(&log);
    ASSERT_TRUE(top.active);
    ComboBox combo;
    ASSERT_TRUE(
        combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, Rect(5, 5, 105, 30), &top.window, 8));
    struct Field : Edit {
        Log* log = nullptr;
        void OnKeyDown(UINT ch, UINT rep, UINT flags) override {
            log->push_back("field OnKeyDown " + std::to_string(ch));
            Edit::OnKeyDown(ch, rep, flags);
        }
    } field;
    field.log = &log;
    // No child has id 99, so that subclassing fails; subclassing the field's id makes this Edit
    // the box's edit field.
    EXPECT_FALSE(field.SubclassDlgItem(99, &combo));
    ASSERT_TRUE(field.SubclassDlgItem(kComboFieldId, &combo));
    EXPECT_EQ(combo.GetEditField(), &field);
    EXPECT_EQ(field.GetParent(), &combo);
    combo.SetFocus();
    EXPECT_EQ(GetFocus(), &field);
    log.clear();
    QTest::keyClick(field.GetWidget(), Qt::Key_Q);
    // The Q key without Shift reaches the override once and types a lowercase "q".
    EXPECT_EQ(std::count(log.begin(), log.end(), "field OnKeyDown 81"), 1);
    EXPECT_EQ(combo.GetWindowText(), "q");
}

} // namespace
} // namespace platform_test

namespace platform_test {
namespace {

TEST_F(ComboTest, DroppedHeightGivesTheRowsThatFit) {
    for (int i = 0; i < 10; ++i)
        combo.AddString(("item " + std::to_string(i)).c_str());
    const int item = combo.GetItemHeight(0);
    ASSERT_GT(item, 0);
    struct Case {
        int height;
        int rows;
    } cases[] = {{3 * item, 3}, {3 * item + item - 1, 3}, {item - 1, 1}, {0, 1}};
    for (const Case& c : cases) {
        EXPECT_TRUE(combo.SetDroppedHeight(c.height));
        EXPECT_EQ(combo.Combo()->maxVisibleItems(), c.rows) << c.height;
    }
    ComboBox none;
    // A box that was never created refuses the height.
    EXPECT_FALSE(none.SetDroppedHeight(100));
}

} // namespace
} // namespace platform_test
