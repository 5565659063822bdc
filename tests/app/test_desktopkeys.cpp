// The keyboard's roads through the main window: between the two panes, the
// tree's selection by keys, the pop-up menus by the Menu key and Shift+F10,
// the focused tree item's mark, where the keyboard is after a list is built
// again, and where it is after a dialog refused a field.
#include "appfixture.h"

#include "channellistmenu.h"
#include "controls/combobox.h"
#include "controls/edit.h"
#include "dialogs/dialogbase.h"
#include "draw/syscolors.h"
#include "mysupergrid.h"
#include "networkmenu.h"
#include "networktp.h"
#include "resource.h"
#include "servicecells.h"
#include "supervw.h"
#include "window/popupmenu.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTreeWidgetItem>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::PopupMenuRequest;
using platform::PopupMenuRunner;

// "Channel 1" .. "Channel <count>".
std::vector<std::string> ChannelNames(int count) {
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n)
        names.push_back("Channel " + std::to_string(n));
    return names;
}

QStringList Texts(const std::vector<platform::PopupMenuItem>& items) {
    QStringList texts;
    for (const auto& item : items)
        texts << (item.separator ? QStringLiteral("-") : item.text);
    return texts;
}

class DesktopKeysTest : public AppTest {
  protected:
    explicit DesktopKeysTest(std::vector<std::string> onTpA = {"A1", "A2", "A3"})
        : m_onTpA(std::move(onTpA)) {}
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_EQ(Start(), 1);
        LoadDatabase(m_onTpA);
        previous = PopupMenuRunner::SetHook([this](const PopupMenuRequest& request) {
            menus.push_back(request);
            return popupChoice;
        });
    }
    void TearDown() override {
        PopupMenuRunner::SetHook(previous);
        AppTest::TearDown();
    }
    CNetworkTp* tree() const { return frame()->GetNetworkTp(); }
    CMySuperGrid* grid() const { return frame()->GetSuperVw()->GetGrid(); }
    // A key as the user types it, to whatever has the focus.
    static void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }
    bool TreeHasFocus() const {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == tree() || tree()->isAncestorOf(focus));
    }
    bool ListHasFocus() const {
        return QApplication::focusWidget() == grid()->GetClientWidget() ||
               QApplication::focusWidget() == grid()->GetWidget();
    }
    // Down the tree by keys from the root to TP A.
    void KeysToTpA() {
        tree()->setFocus(Qt::OtherFocusReason);
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down})
            Type(key);
    }
    // In the list: Right to the TYPE column, F2 opens its combo on the
    // focused row, the arrows move to the entry, Enter ends the edit.
    void ChooseTypeByKeys(const char* entry) {
        for (int n = 0; n < colType; ++n)
            Type(Qt::Key_Right);
        Type(Qt::Key_F2);
        auto* combo = dynamic_cast<platform::ComboBox*>(grid()->GetDlgItem(IDC_COMBOINLISTVIEW));
        ASSERT_NE(combo, nullptr);
        ChooseInCombo(*combo, entry);
    }
    // The satellite's transponder items, opened as the user opened them.
    QTreeWidgetItem* TpItem(int row) const {
        tree()->expandAll();
        return tree()->RootItem()->child(0)->child(row);
    }
    // A real click on a tree item, then the pause before the next key.
    void ClickItem(QTreeWidgetItem* item, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(tree()->viewport(), button, Qt::NoModifier,
                          tree()->visualItemRect(item).center());
        Settle();
    }
    // The list's row fully inside its client area, below the header.
    bool RowShown(int row) const {
        platform::Rect rect, top, client;
        if (!grid()->GetItemRect(row, &rect, platform::LVIR_BOUNDS) ||
            !grid()->GetItemRect(grid()->GetTopIndex(), &top, platform::LVIR_BOUNDS))
            return false;
        grid()->GetClientRect(&client);
        return rect.top >= top.top && rect.bottom <= client.bottom;
    }
    // The row painted selected: the highlight at the right end of its VID
    // cell, past the short number at its left.
    bool RowPaintedSelected(int row) const {
        QApplication::processEvents();
        platform::Rect cell;
        if (!grid()->GetSubItemRect(row, colVid, platform::LVIR_BOUNDS, cell)) return false;
        const QImage pixels = grid()->GetClientWidget()->grab().toImage();
        const QColor highlight =
            platform::ToQColor(platform::GetSysColor(platform::COLOR_HIGHLIGHT));
        return pixels.pixelColor(cell.right - 4, (cell.top + cell.bottom) / 2) == highlight;
    }
    // White dots of the focused item's frame along its top edge, and its width.
    std::pair<int, int> WhiteOnCurrentItemsTopEdge() const {
        QApplication::processEvents();
        const QImage pixels = tree()->viewport()->grab().toImage();
        const QRect item = tree()->visualItemRect(tree()->currentItem());
        int white = 0;
        for (int x = item.left(); x < item.right(); ++x)
            if (pixels.pixelColor(x, item.top()) == QColor(Qt::white)) ++white;
        return {white, item.width()};
    }

    std::vector<PopupMenuRequest> menus;
    unsigned popupChoice = 0; // the pop-up's answer: none
    platform::PopupMenuHook previous;

  private:
    std::vector<std::string> m_onTpA;
};

// TP A holds 3,000 channels: the list needs its scroll bar for them.
class LongListKeysTest : public DesktopKeysTest {
  protected:
    static constexpr int kChannels = 3000;
    LongListKeysTest() : DesktopKeysTest(ChannelNames(kChannels)) {}
};

// F6, Shift+F6 and Ctrl+Tab move from either pane to the other; Tab leaves
// the tree, which claims no Tab, for the list.
TEST_F(DesktopKeysTest, PaneKeysMoveTheFocusBetweenTreeAndList) {
    struct PaneKey {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool fromList; // also moves from the list to the tree
    };
    const PaneKey keys[] = {
        {"F6", Qt::Key_F6, Qt::NoModifier, true},
        {"Shift+F6", Qt::Key_F6, Qt::ShiftModifier, true},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, true},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, false},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, false},
    };
    for (const PaneKey& k : keys) {
        SCOPED_TRACE(k.name);
        tree()->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(TreeHasFocus());
        Type(k.key, k.modifiers);
        EXPECT_TRUE(ListHasFocus()) << "tree to list";
        if (!k.fromList) continue;
        Type(k.key, k.modifiers);
        EXPECT_TRUE(TreeHasFocus()) << "list to tree";
    }
}

// Each key that moves the tree's selection shows the channels of the item it
// moved to.
TEST_F(DesktopKeysTest, ArrowKeysInTheTreeShowTheNewItemsChannels) {
    KeysToTpA();
    EXPECT_EQ(tree()->m_select, CNetworkTp::kLevelTransponder);
    EXPECT_EQ(tree()->m_iTp, 0);
    EXPECT_EQ(std::memcmp(&tree()->m_tpInfo, &tpA, sizeof tpA), 0);
    EXPECT_EQ(ListRows(), 1 + 3);
    Type(Qt::Key_Down);
    EXPECT_EQ(tree()->m_iTp, 1);
    EXPECT_EQ(std::memcmp(&tree()->m_tpInfo, &tpB, sizeof tpB), 0);
    EXPECT_EQ(ListRows(), 1 + 2);
    Type(Qt::Key_Up);
    Type(Qt::Key_Up);
    EXPECT_EQ(tree()->m_select, CNetworkTp::kLevelSatellite);
    EXPECT_EQ(tree()->m_iNet, 0);
    EXPECT_EQ(ListRows(), 1);
}

// The Menu key and Shift+F10 open the focused item's own pop-up at that
// item, in the tree and in the channel list, as a right click there does.
TEST_F(DesktopKeysTest, MenuKeyAndShiftF10OpenTheFocusedItemsPopup) {
    struct MenuKey {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const MenuKey keys[] = {{"Menu", Qt::Key_Menu, Qt::NoModifier},
                            {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}};
    for (const MenuKey& k : keys) {
        SCOPED_TRACE(k.name);
        menus.clear();
        KeysToTpA();
        const QRect tpItem(tree()->viewport()->mapToGlobal(
                               tree()->visualItemRect(tree()->currentItem()).topLeft()),
                           tree()->visualItemRect(tree()->currentItem()).size());
        Type(k.key, k.modifiers);
        ASSERT_EQ(menus.size(), 1u) << "tree";
        EXPECT_EQ(Texts(menus[0].items), Texts(NetworkPopupMenu(CNetworkTp::kLevelTransponder)));
        EXPECT_TRUE(tpItem.contains(menus[0].screenPoint));

        ClickRow(2);
        ASSERT_TRUE(ListHasFocus());
        platform::Rect row;
        ASSERT_TRUE(grid()->GetItemRect(2, &row, platform::LVIR_BOUNDS));
        const QPoint topLeft = grid()->GetClientWidget()->mapToGlobal(QPoint(row.left, row.top));
        Type(k.key, k.modifiers);
        ASSERT_EQ(menus.size(), 2u) << "list";
        EXPECT_EQ(Texts(menus[1].items), Texts(ChannelListPopupMenu(0)));
        EXPECT_TRUE(QRect(topLeft, QSize(row.Width(), row.Height())).contains(menus[1].screenPoint));
        EXPECT_EQ(grid()->GetSelectedCount(), 1u);
        EXPECT_EQ(grid()->GetSelectedItem(), 2);
    }
}

// The focused item is framed in the tree's text colour: white dots on the
// black background along the item's top edge, none once the tree has lost
// the focus.
TEST_F(DesktopKeysTest, FocusedTreeItemIsFramedInTheTextColour) {
    KeysToTpA();
    const auto [focused, width] = WhiteOnCurrentItemsTopEdge();
    EXPECT_GE(focused, width / 3);
    ClickRow(1);
    ASSERT_FALSE(TreeHasFocus());
    EXPECT_EQ(WhiteOnCurrentItemsTopEdge().first, 0);
}

// However long the list took to fill, F6 goes from the tree to the list, and
// the next arrow moves in the list, not to another transponder.
TEST_F(LongListKeysTest, F6RightAfterALongTransponderIsChosenMovesToTheList) {
    struct Road {
        const char* name;
        std::function<void()> choose; // TP A, from the root's level
    } roads[] = {
        {"a click on it", [this] { ClickItem(TpItem(0)); }},
        {"an arrow from the next one",
         [this] {
             ClickItem(TpItem(1));
             Type(Qt::Key_Up);
             Settle();
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        ClickItem(tree()->RootItem());
        road.choose();
        ASSERT_EQ(tree()->m_iTp, 0);
        ASSERT_EQ(ListRows(), 1 + kChannels);
        EXPECT_TRUE(TreeHasFocus()) << "the tree keeps the keyboard while the list fills";
        Type(Qt::Key_F6);
        EXPECT_TRUE(ListHasFocus());
        Type(Qt::Key_Down);
        EXPECT_EQ(tree()->m_select, CNetworkTp::kLevelTransponder);
        EXPECT_EQ(tree()->m_iTp, 0) << "still TP A";
        EXPECT_EQ(ListRows(), 1 + kChannels);
        EXPECT_EQ(grid()->GetSelectedItem(), 2);
    }
}

// The pane F6 moves to shows where the next key starts, and the first Down
// moves from there: the tree's current item (its first, "Network", in a tree
// without one), the list's focused row (its first channel in a list just
// built).
TEST_F(DesktopKeysTest, AfterF6TheFirstDownMovesFromTheCurrentItemShown) {
    // Built again, as a satellite added or deleted builds it: no item is
    // current.
    tree()->BuildTree();
    ASSERT_EQ(tree()->currentItem(), nullptr);
    tree()->RootItem()->setExpanded(true);
    grid()->SetFocus();
    Type(Qt::Key_F6);
    ASSERT_TRUE(TreeHasFocus());
    EXPECT_EQ(tree()->currentItem(), tree()->RootItem());
    EXPECT_TRUE(tree()->RootItem()->isSelected());
    const auto [white, width] = WhiteOnCurrentItemsTopEdge();
    EXPECT_GE(white, width / 3) << "the current item is framed";
    Type(Qt::Key_Down);
    EXPECT_EQ(tree()->m_select, CNetworkTp::kLevelSatellite);
    EXPECT_EQ(grid()->GetItemText(0, 0), "Astra");

    ClickItem(TpItem(0));
    Type(Qt::Key_F6);
    ASSERT_TRUE(ListHasFocus());
    EXPECT_EQ(grid()->GetSelectedItem(), 1);
    EXPECT_TRUE(RowShown(1));
    EXPECT_TRUE(RowPaintedSelected(1));
    Type(Qt::Key_Down);
    EXPECT_EQ(grid()->GetSelectedItem(), 2);
    EXPECT_EQ(grid()->GetSelectedCount(), 1u);

    // Back into each pane: the item the keys left there.
    Type(Qt::Key_F6);
    EXPECT_EQ(tree()->currentItem(), TpItem(0));
    Type(Qt::Key_F6);
    EXPECT_EQ(grid()->GetSelectedItem(), 2);
    Type(Qt::Key_Down);
    EXPECT_EQ(grid()->GetSelectedItem(), 3);
}

// A list just opened: "Network" is current in the tree, whether it had the
// keyboard then or takes it later, and the first keys open it and move down.
TEST_F(DesktopKeysTest, ATreeJustOpenedShowsItsRootCurrent) {
    for (bool focusedFirst : {true, false}) {
        SCOPED_TRACE(focusedFirst);
        if (focusedFirst)
            tree()->setFocus(Qt::OtherFocusReason);
        else
            grid()->SetFocus();
        LoadDatabase();
        tree()->setFocus(Qt::ActiveWindowFocusReason);
        ASSERT_TRUE(TreeHasFocus());
        EXPECT_EQ(tree()->currentItem(), tree()->RootItem());
        Type(Qt::Key_Right);
        Type(Qt::Key_Down);
        EXPECT_EQ(tree()->m_select, CNetworkTp::kLevelSatellite);
        EXPECT_EQ(grid()->GetItemText(0, 0), "Astra");
    }
}

// Row 0 is the transponder itself: F2 opens no editor on any of its cells,
// and what is typed there changes nothing.
TEST_F(DesktopKeysTest, TheTransponderRowOpensNoEditor) {
    ClickItem(TpItem(0));
    Type(Qt::Key_F6);
    const std::string header = grid()->GetItemText(0, 0);
    for (int column : {0, static_cast<int>(colServiceName), static_cast<int>(colVid)}) {
        SCOPED_TRACE(column);
        Type(Qt::Key_Home);
        ASSERT_EQ(grid()->GetSelectedItem(), 0);
        for (int n = grid()->GetCurSubItem(); n < column; ++n)
            Type(Qt::Key_Right);
        ASSERT_EQ(grid()->GetCurSubItem(), column);
        Type(Qt::Key_F2);
        EXPECT_EQ(grid()->GetOpenEditor(), nullptr);
        Type(Qt::Key_X);
        EXPECT_EQ(grid()->GetItemText(0, 0), header);
        EXPECT_EQ(grid()->GetItemText(0, column), column == 0 ? header : "");
    }
    EXPECT_EQ(Services(), (std::vector<std::string>{"A1", "A2", "A3"}));
}

// Built again for the transponder it shows, the list stays where the user
// was: scrolled as it was, the row that took the focused one's place (the
// last when the list got shorter) selected and focused.
TEST_F(LongListKeysTest, TheListKeepsItsPlaceWhenItsTransponderIsBuiltAgain) {
    constexpr int kRow = 2990;
    const std::vector<std::string> all = ChannelNames(kChannels);
    std::vector<std::string> without = all;
    without.erase(without.begin() + (kRow - 1));
    struct Road {
        const char* name;
        std::function<void()> rebuild;
        int current;                        // the row selected after it
        const std::vector<std::string>* on; // TP A's channels after it; null: not checked
    } roads[] = {
        {"the Delete key", [] { Type(Qt::Key_Delete); }, kRow, &without},
        {"Delete Channel", [this] { Command(ID_DELETE_CHANNEL); }, kRow, &without},
        {"a TYPE edit that refiles the channel", [this] { ChooseTypeByKeys("RADIO"); }, kRow,
         nullptr},
        {"Delete All", [this] { Command(ID_DELETE_ALL); }, 0, nullptr},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        LoadDatabase(all);
        ClickItem(TpItem(0));
        Type(Qt::Key_F6);
        Type(Qt::Key_End);
        for (int n = 0; n < kChannels - kRow; ++n)
            Type(Qt::Key_Up);
        ASSERT_EQ(grid()->GetSelectedItem(), kRow);
        const int top = grid()->GetTopIndex();
        ASSERT_GT(top, 0);

        road.rebuild();
        Settle();
        if (road.on) {
            EXPECT_EQ(Services(), *road.on);
        }
        const std::vector<std::string> names = Services();
        EXPECT_EQ(ListRows(), 1 + static_cast<int>(names.size()));
        EXPECT_EQ(grid()->GetSelectedItem(), road.current);
        EXPECT_EQ(grid()->GetSelectedCount(), 1u);
        EXPECT_TRUE(RowShown(road.current));
        EXPECT_TRUE(ListHasFocus());
        if (road.current == 0) continue;
        // As it was, as far as a shorter list lets it.
        EXPECT_EQ(grid()->GetTopIndex(), std::min(top, ListRows() - grid()->GetCountPerPage()));
        EXPECT_EQ(grid()->GetItemText(road.current, colServiceName),
                  names[static_cast<size_t>(road.current - 1)])
            << "the row names its channel";
    }
}

// The edited transponder stays the tree's selection, and the list shows it,
// wherever the edit moved its row.
TEST_F(DesktopKeysTest, AfterEditTransportTreeAndListShowTheEditedTransponder) {
    struct Case {
        int row;               // the item edited
        const char* frequency; // typed; empty: OK without a change
    } cases[] = {{0, "12500"}, {1, "10500"}, {1, ""}};
    popupChoice = ID_EDIT_TRANSPORT;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        ClickItem(TpItem(c.row));
        const std::vector<std::string> services = Services(tree()->m_tpInfo);
        const QString shown = TpItem(c.row)->text(0).section(QLatin1Char(' '), 1, 1);
        const QString frequency = *c.frequency ? QString::fromLatin1(c.frequency) : shown;
        const auto previousHook = platform::DialogBase::SetModalHook([&](platform::DialogBase& d) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(d.GetWidget()));
            QWidget* field = d.GetDlgItem(IDC_TRANSPORT_FREQUENCY)->GetWidget();
            if (*c.frequency) {
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(field, frequency);
            }
            QTest::keyClick(field, Qt::Key_Return);
        });
        ClickItem(TpItem(c.row), Qt::RightButton);
        platform::DialogBase::SetModalHook(previousHook);

        const QTreeWidgetItem* current = tree()->currentItem();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->parent(), tree()->RootItem()->child(0)) << "a transponder item";
        EXPECT_TRUE(current->isSelected());
        EXPECT_EQ(current->text(0).section(QLatin1Char(' '), 1, 1), frequency);
        EXPECT_EQ(QString::fromStdString(grid()->GetItemText(0, 0)),
                  QStringLiteral("Astra | ") + frequency);
        EXPECT_EQ(tree()->m_select, CNetworkTp::kLevelTransponder);
        EXPECT_EQ(Services(tree()->m_tpInfo), services) << "its channels went with it";
        EXPECT_EQ(ListRows(), 1 + static_cast<int>(services.size()));
    }
}

// Enter in the name field with a PID out of its range: the message, then the
// keyboard in that PID's field with its text selected, so the value typed
// next replaces the PID and not the name.
TEST_F(DesktopKeysTest, ARefusedPidInAddChannelLeavesTheFocusInThatPidsField) {
    struct Case {
        const char* name;
        int field;
        const char* refused;
        uint16_t SvcInfo::*pid;
    } cases[] = {
        {"video", IDC_CHANNEL_VIDEO_PID, "0", &SvcInfo::videoPid},
        {"audio", IDC_CHANNEL_AUDIO_PID, "9000", &SvcInfo::audioPid},
        {"PCR", IDC_CHANNEL_PCR_PID, "8192", &SvcInfo::pcrPid},
    };
    ClickItem(TpItem(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        const auto previousHook = platform::DialogBase::SetModalHook([&](platform::DialogBase& d) {
            // The keyboard's own window: where Enter is pressed is where the focus is.
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return QApplication::activeWindow() == d.GetWidget(); }));
            const auto typeInto = [&](int id, const char* text) {
                QWidget* field = d.GetDlgItem(id)->GetWidget();
                QTest::mouseClick(field, Qt::LeftButton);
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(field, QString::fromLatin1(text));
            };
            for (int id : {IDC_CHANNEL_VIDEO_PID, IDC_CHANNEL_AUDIO_PID, IDC_CHANNEL_PCR_PID})
                typeInto(id, id == c.field ? c.refused : "100");
            typeInto(IDC_CHANNEL_NAME, c.name);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Calls()[0].icon, QMessageBox::Critical);
            QWidget* field = d.GetDlgItem(c.field)->GetWidget();
            ASSERT_EQ(QApplication::focusWidget(), field);
            EXPECT_EQ(qobject_cast<QLineEdit*>(field)->selectedText(),
                      QString::fromLatin1(c.refused));
            QTest::keyClicks(field, QStringLiteral("200"));
            QTest::keyClick(field, Qt::Key_Return);
        });
        Command(ID_ADD_CHANNEL);
        platform::DialogBase::SetModalHook(previousHook);
        const std::vector<std::string> names = Services();
        const auto added = std::find(names.begin(), names.end(), c.name);
        ASSERT_NE(added, names.end());
        const SvcInfo record = Records(tpA)[static_cast<size_t>(added - names.begin())];
        EXPECT_EQ(record.*c.pid, 200);
        for (auto pid : {&SvcInfo::videoPid, &SvcInfo::audioPid, &SvcInfo::pcrPid}) {
            if (pid != c.pid) {
                EXPECT_EQ(record.*pid, 100);
            }
        }
    }
}

} // namespace
