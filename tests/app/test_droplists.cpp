// The LOCK and TYPE drop-down lists open below their cell, or above it where
// the screen has no room below, never over the cell and its button: a
// second click on the button closes the list choosing nothing, and Escape or
// a click elsewhere keep the value too. Clicks go through the window system,
// as a user's do, so the open list takes them as it takes the user's.
#include "appfixture.h"

#include "controls/combobox.h"
#include "dbstate.h"
#include "draw/sysmetrics.h"
#include "imagebuilder.h"
#include "mysupergrid.h"
#include "networktp.h"
#include "quorvandelixdoc.h"
#include "resource.h"
#include "servicecells.h"
#include "supervw.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cstring>
#include <string>
#include <vector>

namespace {

class DropListTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_EQ(Start(), 1);
        // Wide enough for every column of the list.
        frame()->resize(1600, 800);
        OpenList();
    }
    // TP A holds TV "A1", locked radio "R1", TV "A2" and radio "R2"; the
    // tree's selection is TP A.
    void OpenList() {
        DB_ResetAllState();
        ImageSpec spec;
        spec.satellites[0] = MakeSatellite("Astra", 192, 9750000);
        TsInfo a = MakeTs(11000, 27500, POL_HORIZONTAL, 0);
        a.id1 = 1;
        spec.transportStreams = {a};
        spec.transponders = {a.tp};
        tpA = a.tp;
        for (const char* name : {"A1", "R1", "A2", "R2"}) {
            SvcInfo service =
                MakeService(name, name[0] == 'R' ? SVC_TYPE_RADIO : SVC_TYPE_TV, 256, 257);
            if (std::strcmp(name, "R1") == 0) service.flags |= SVCF_LOCK;
            spec.services.push_back({service, 0});
        }
        ASSERT_TRUE(BuildImage(spec));
        ASSERT_EQ(frame()->GetActiveDocument()->OpenDatabase(), 1);
        frame()->SetLoaded(1);
        frame()->GetNetworkTp()->Refresh();
        SelectTp(tpA);
        Settle();
    }
    CMySuperGrid* grid() const { return frame()->GetSuperVw()->GetGrid(); }
    platform::ComboBox* OpenCombo() const {
        return dynamic_cast<platform::ComboBox*>(grid()->GetDlgItem(IDC_COMBOINLISTVIEW));
    }
    int RowOf(const char* name) const {
        for (int row = 1; row < grid()->GetItemCount(); ++row)
            if (grid()->GetItemText(row, colServiceName) == name) return row;
        return -1;
    }
    // The cell in screen coordinates.
    QRect CellOnScreen(int row, int column) const {
        platform::Rect cell;
        EXPECT_TRUE(grid()->GetSubItemRect(row, column, platform::LVIR_BOUNDS, cell));
        const QPoint topLeft = grid()->GetClientWidget()->mapToGlobal(QPoint(cell.left, cell.top));
        return QRect(topLeft, QSize(cell.Width(), cell.Height()));
    }
    // The middle of the cell's drop button, the rightmost scroll-arrow
    // width of the cell, in screen coordinates.
    QPoint DropButton(int row, int column) const {
        const QRect cell = CellOnScreen(row, column);
        const int button = platform::GetSystemMetrics(platform::SM_CYVSCROLL);
        return QPoint(cell.left() + cell.width() - button / 2 - 1, cell.center().y());
    }
    // A left click at a screen point, delivered by the window system to the
    // main window: an open list takes it as it takes a user's.
    void ClickAt(QPoint global) {
        QWindow* window = frame()->windowHandle();
        ASSERT_NE(window, nullptr);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, window->mapFromGlobal(global));
        Settle();
    }
    // The middle of the open list's entry, in screen coordinates.
    QPoint EntryOnScreen(const char* entry) const {
        QAbstractItemView* view = OpenCombo()->Combo()->view();
        const QModelIndex index = view->model()->index(OpenCombo()->FindStringExact(-1, entry), 0);
        return view->viewport()->mapToGlobal(view->visualRect(index).center());
    }
    // The open list's window on the screen; empty when none shows.
    QRect ListOnScreen() const {
        platform::ComboBox* combo = OpenCombo();
        if (!combo || !combo->GetDroppedState()) return QRect();
        const QWidget* popup = combo->Combo()->view()->window();
        return QRect(popup->mapToGlobal(QPoint(0, 0)), popup->size());
    }
    // TP A's service records hold the bytes of expected, record for record.
    void ExpectRecords(const std::vector<SvcInfo>& expected) const {
        const std::vector<SvcInfo> after = Records(tpA);
        ASSERT_EQ(after.size(), expected.size());
        for (size_t n = 0; n < after.size(); ++n)
            EXPECT_EQ(std::memcmp(&after[n], &expected[n], sizeof after[n]), 0) << "record " << n;
    }
};

struct DropCase {
    const char* channel;
    int column;
    const char* value; // the cell's value before and after
};

struct Ending {
    const char* name;
    enum { ButtonAgain, Escape, ClickElsewhere } how;
};

TEST_F(DropListTest, TheListOpensBelowItsCellAndNothingButAChoiceChangesTheValue) {
    const DropCase cells[] = {
        {"R1", colLock, "TRUE"},
        {"R1", colType, "RADIO"},
        {"A1", colLock, "FALSE"},
        {"A1", colType, "T V"},
    };
    const Ending endings[] = {
        {"the button clicked again", Ending::ButtonAgain},
        {"Escape", Ending::Escape},
        {"a click on another row's name", Ending::ClickElsewhere},
    };
    const std::vector<SvcInfo> before = Records(tpA);
    const std::vector<std::string> order = Services();
    for (const DropCase& c : cells) {
        for (const Ending& ending : endings) {
            SCOPED_TRACE(std::string(c.channel) + " column " + std::to_string(c.column) + ", " +
                         ending.name);
            const int row = RowOf(c.channel);
            ASSERT_GT(row, 0);
            ASSERT_EQ(grid()->GetItemText(row, c.column), c.value);
            const QPoint button = DropButton(row, c.column);
            ClickAt(button);
            ASSERT_NE(OpenCombo(), nullptr) << "the button opens the list";
            const QRect cell = CellOnScreen(row, c.column);
            const QRect list = ListOnScreen();
            ASSERT_FALSE(list.isEmpty());
            EXPECT_GE(list.top(), cell.bottom()) << "below the cell";
            EXPECT_FALSE(list.contains(button)) << "clear of the button";

            switch (ending.how) {
            case Ending::ButtonAgain:
                ClickAt(button);
                break;
            case Ending::Escape:
                PressKey(Qt::Key_Escape);
                if (OpenCombo()) PressKey(Qt::Key_Escape);
                break;
            case Ending::ClickElsewhere:
                ClickAt(CellOnScreen(RowOf("A2"), colServiceName).center());
                break;
            }
            Settle();

            EXPECT_EQ(OpenCombo(), nullptr);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_EQ(grid()->GetItemText(RowOf(c.channel), c.column), c.value);
            EXPECT_EQ(Services(), order) << "no channel moved";
            ExpectRecords(before);
        }
    }
}

// A click on an entry of the open list chooses it, and only that changes.
TEST_F(DropListTest, AClickOnTheOtherEntryStoresIt) {
    const int row = RowOf("R1");
    ASSERT_GT(row, 0);
    std::vector<SvcInfo> expected = Records(tpA);
    expected[1].flags &= ~SVCF_LOCK;
    ClickAt(DropButton(row, colLock));
    ASSERT_NE(OpenCombo(), nullptr);
    ClickAt(EntryOnScreen("FALSE"));
    EXPECT_EQ(OpenCombo(), nullptr);
    EXPECT_EQ(grid()->GetItemText(row, colLock), "FALSE");
    ExpectRecords(expected);
}

// A cell near the bottom of the screen: the list opens above it.
TEST_F(DropListTest, WithNoRoomBelowTheListOpensAboveItsCell) {
    const int row = RowOf("R2");
    ASSERT_GT(row, 0);
    const QRect screen = frame()->screen()->geometry();
    const QRect cell = CellOnScreen(row, colLock);
    frame()->move(frame()->pos() + QPoint(0, screen.bottom() - 4 - cell.bottom()));
    Settle();
    ASSERT_LE(screen.bottom() - CellOnScreen(row, colLock).bottom(), 4);

    ClickAt(DropButton(row, colLock));
    ASSERT_NE(OpenCombo(), nullptr);
    const QRect list = ListOnScreen();
    ASSERT_FALSE(list.isEmpty());
    EXPECT_LE(list.bottom(), CellOnScreen(row, colLock).top()) << "above the cell";
    PressKey(Qt::Key_Escape);
    if (OpenCombo()) PressKey(Qt::Key_Escape);
    EXPECT_EQ(OpenCombo(), nullptr);
}

} // namespace
