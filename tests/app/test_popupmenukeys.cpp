// The pop-up menus take the keyboard while they are open, however they were
// opened: the arrows move in the menu, Enter runs the command under the
// highlight, Escape closes the menu, and no key reaches the list or the tree
// behind it. The real menu shows; the test's keys go where the keyboard is,
// the open menu.
#include "appfixture.h"

#include "dialogs/dialogbase.h"
#include "mysupergrid.h"
#include "networktp.h"
#include "supervw.h"
#include "window/popupmenu.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTreeWidgetItem>

#include <string>
#include <vector>

namespace {

using platform::DialogBase;
using platform::PopupMenuRunner;

enum class OpenBy { MenuKey, ShiftF10, RightClick };

class PopupMenuKeysTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_EQ(Start(), 1);
        LoadDatabase();
        m_previousShown = PopupMenuRunner::SetShownHook([this](QMenu& menu) {
            ++menusShown;
            EXPECT_EQ(QApplication::activePopupWidget(), &menu);
            for (Qt::Key key : keysInMenu) {
                PressKey(key);
                openAfterKey.push_back(menu.isVisible());
            }
        });
        // A dialog a command opens is recorded and cancelled.
        m_previousModal = DialogBase::SetModalHook([this](DialogBase& dialog) {
            dialogs.push_back(dialog.GetWindowText());
            dialog.EndDialog(platform::IDCANCEL);
        });
    }
    void TearDown() override {
        PopupMenuRunner::SetShownHook(m_previousShown);
        DialogBase::SetModalHook(m_previousModal);
        AppTest::TearDown();
    }
    CNetworkTp* tree() const { return frame()->GetNetworkTp(); }
    CMySuperGrid* grid() const { return frame()->GetSuperVw()->GetGrid(); }
    // The tree's TP A item current and focused, its channels in the list.
    void FocusTpAInTree() {
        // The window active again after a dialog.
        frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
        tree()->expandAll();
        QTreeWidgetItem* item = tree()->RootItem()->child(0)->child(0);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree()->visualItemRect(item).center());
        Settle();
        ASSERT_EQ(tree()->m_select, CNetworkTp::kLevelTransponder);
    }
    // Row 2 of the list (channel A2) clicked: selected, focused, the list
    // has the keyboard.
    void FocusRowTwo() {
        FocusTpAInTree();
        ClickRow(2);
        Settle();
        ASSERT_EQ(grid()->GetSelectedItem(), 2);
    }
    // The menu of the tree's current item, or of the list's row 2, opened
    // as the user opens it.
    void Open(bool inTree, OpenBy by) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        switch (by) {
        case OpenBy::MenuKey:
            QTest::keyClick(focus, Qt::Key_Menu);
            break;
        case OpenBy::ShiftF10:
            QTest::keyClick(focus, Qt::Key_F10, Qt::ShiftModifier);
            break;
        case OpenBy::RightClick:
            if (inTree) {
                QTest::mouseClick(tree()->viewport(), Qt::RightButton, Qt::NoModifier,
                                  tree()->visualItemRect(tree()->currentItem()).center());
            } else {
                platform::Rect rect;
                ASSERT_TRUE(grid()->GetItemRect(2, &rect, platform::LVIR_BOUNDS));
                QTest::mouseClick(grid()->GetClientWidget(), Qt::RightButton, Qt::NoModifier,
                                  QPoint(rect.left + 120, (rect.top + rect.bottom) / 2));
            }
            break;
        }
        Settle();
    }

    std::vector<Qt::Key> keysInMenu;
    std::vector<bool> openAfterKey;
    std::vector<std::string> dialogs;
    int menusShown = 0;

  private:
    platform::PopupMenuShownHook m_previousShown;
    DialogBase::ModalHook m_previousModal;
};

struct Opener {
    const char* name;
    bool inTree; // the tree's menu, else the channel list's
    OpenBy by;
};

struct KeysInMenu {
    const char* name;
    std::vector<Qt::Key> keys;
    std::vector<bool> openAfterKey;
    bool runsFirstCommand;
};

TEST_F(PopupMenuKeysTest, KeysInAnOpenMenuActOnTheMenuAloneHoweverItWasOpened) {
    const Opener openers[] = {
        {"list, Menu key", false, OpenBy::MenuKey},
        {"list, Shift+F10", false, OpenBy::ShiftF10},
        {"list, right click", false, OpenBy::RightClick},
        {"tree, Menu key", true, OpenBy::MenuKey},
        {"tree, right click", true, OpenBy::RightClick},
    };
    const KeysInMenu sequences[] = {
        {"Down, Enter", {Qt::Key_Down, Qt::Key_Return}, {true, false}, true},
        {"Escape", {Qt::Key_Escape}, {false}, false},
        {"Delete, arrows, Escape",
         {Qt::Key_Delete, Qt::Key_Down, Qt::Key_Up, Qt::Key_Escape},
         {true, true, true, false},
         false},
    };
    const std::vector<std::string> services = Services();
    for (const Opener& opener : openers) {
        for (const KeysInMenu& sequence : sequences) {
            SCOPED_TRACE(std::string(opener.name) + ": " + sequence.name);
            if (opener.inTree) {
                FocusTpAInTree();
            } else {
                FocusRowTwo();
            }
            menusShown = 0;
            dialogs.clear();
            openAfterKey.clear();
            keysInMenu = sequence.keys;
            Open(opener.inTree, opener.by);

            ASSERT_EQ(menusShown, 1);
            EXPECT_EQ(openAfterKey, sequence.openAfterKey);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            // Enter ran the first command: the list's Add Channel, the
            // transponder item's Edit.
            const std::vector<std::string> expected =
                sequence.runsFirstCommand
                    ? std::vector<std::string>{opener.inTree ? "Edit Transport" : "Add Channel"}
                    : std::vector<std::string>{};
            EXPECT_EQ(dialogs, expected);
            // Nothing reached the window behind: no channel deleted, the
            // selection where it was.
            EXPECT_EQ(Services(), services);
            EXPECT_EQ(ListRows(), 1 + static_cast<int>(services.size()));
            EXPECT_EQ(tree()->m_select, CNetworkTp::kLevelTransponder);
            EXPECT_EQ(tree()->m_iTp, 0);
            if (!opener.inTree) {
                EXPECT_EQ(grid()->GetSelectedItem(), 2);
                EXPECT_EQ(grid()->GetSelectedCount(), 1u);
            }
        }
    }
}

} // namespace
