// The editing flow and the keyboard on a windowed grid in a fake owner:
// owner answers, refusals, structural changes under an open editor, the
// navigation keys and the continuation after Tab or an arrow.
#include "support/gridfixture.h"

#include "inplaceedit.h"
#include "window/cursor.h"
#include "draw/font.h"
#include "base/keys.h"

#include <QApplication>
#include <QTest>

#include <cstring>
#include <functional>

using namespace grid_test;
using namespace platform;

namespace {

// Notification codes cast to int so they can be compared with OwnerRecord::code, collected in the
// int vectors that Codes returns and used as keys into owner.answers.
constexpr int kBegin = static_cast<int>(LVN_BEGINLABELEDIT);
constexpr int kEnd = static_cast<int>(LVN_ENDLABELEDIT);

// Returns the in-place editor attached to the cell at (row, col), or null when there is no such
// cell or its edit window is not a CInPlaceEdit; the tests treat null as "no editor is open
// there".
CInPlaceEdit* EditorOf(CGridCtrl& grid, int row, int col) {
    CGridCellBase* cell = grid.GetCell(row, col);
    return cell ? dynamic_cast<CInPlaceEdit*>(cell->GetEditWnd()) : nullptr;
}

// A 20 x 8 grid (one fixed row and column) with "r,c" in every cell.
struct EditGrid : WindowedGrid {
    // 20 rows and 8 columns with one fixed row and one fixed column, so the editable cells are
    // rows 1 to 19 and columns 1 to 7; each cell is filled with text such as "2,2" for row 2,
    // column 2, which later checks compare against to prove that a cell kept its text.
    EditGrid() : WindowedGrid(20, 8, 1, 1) {
        ResetInputState();
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 8; ++c)
                grid.SetItemText(r, c, (std::to_string(r) + "," + std::to_string(c)).c_str());
        // Clearing the modified flag and the owner's records after the fill means that only what a
        // test does afterwards can make a cell modified or show up in Codes.
        grid.SetModified(FALSE);
        grid.baseSelecting = true;
        owner.ClearRecords();
    }
    // Opens an editor as if the character ch started it, with no click point (-1, -1); processing
    // events afterwards lets queued work finish before the test looks for the editor.
    void Open(int row, int col, UINT ch) {
        grid.OnEditCell(row, col, Point(-1, -1), ch);
        QApplication::processEvents();
    }
    // The codes of every owner record, in the order the owner heard them.
    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const OwnerRecord& r : owner.Records())
            codes.push_back(r.code);
        return codes;
    }
};

} // namespace

// Each block builds a fresh grid, so an answer set in one block cannot reach the next.
TEST(GridEditFlow, OwnerAnswersDecide) {
    {
        SCOPED_TRACE("begin answered -1 blocks the edit");
        EditGrid g;
        ASSERT_TRUE(g.owner.IsActive());
        // An answer of -1 to the begin report stops the edit: no editor is attached and the cell
        // does not count as editing.
        g.owner.answers[kBegin] = -1;
        g.Open(2, 2, 'x');
        EXPECT_EQ(EditorOf(g.grid, 2, 2), nullptr);
        EXPECT_FALSE(g.grid.IsItemEditing(2, 2));
    }
    {
        SCOPED_TRACE("end answered -1 keeps the old text");
        EditGrid g;
        // An answer of -1 to the end report throws away the typed 'x', although both the begin and
        // the end are still reported.
        g.owner.answers[kEnd] = -1;
        g.Open(2, 2, 'x');
        ASSERT_NE(EditorOf(g.grid, 2, 2), nullptr);
        g.grid.EndEditing();
        EXPECT_EQ(g.grid.GetItemText(2, 2), "2,2");
        EXPECT_FALSE(g.grid.IsItemEditing(2, 2));
        EXPECT_EQ(g.Codes(), (std::vector<int>{kBegin, kEnd}));
    }
    {
        SCOPED_TRACE("an unchanged end notifies and marks modified");
        EditGrid g;
        // VK_LBUTTON opens the editor without typing a character into it, so the text stays "2,2";
        // ending it still notifies the owner and marks both the cell and the grid modified.
        g.Open(2, 2, VK_LBUTTON);
        g.grid.EndEditing();
        EXPECT_EQ(g.grid.GetItemText(2, 2), "2,2");
        EXPECT_EQ(g.Codes(), (std::vector<int>{kBegin, kEnd}));
        EXPECT_TRUE(g.grid.GetModified(2, 2));
        EXPECT_TRUE(g.grid.GetModified());
    }
}

// A refused edit sends the owner nothing at all, not even a begin report, and opens no editor.
TEST(GridEditFlow, RefusalsSendNothing) {
    struct Case {
        const char* name;
        std::function<void(CGridCtrl&)> setup;
    } cases[] = {
        {"read-only cell", [](CGridCtrl& g) { g.SetItemState(2, 2, CELL_READONLY); }},
        {"grid not editable", [](CGridCtrl& g) { g.SetEditable(FALSE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditGrid g;
        c.setup(g.grid);
        // Records are cleared after the setup, so only the attempted edit can add records.
        g.owner.ClearRecords();
        g.Open(2, 2, 'x');
        EXPECT_TRUE(g.owner.Records().empty());
        EXPECT_EQ(EditorOf(g.grid, 2, 2), nullptr);
    }
}

// (18, 7) starts outside the window's visible area, which the assertion checks; opening an editor
// on it must scroll it into view first.
TEST(GridEditFlow, AScrolledOutCellIsScrolledIn) {
    EditGrid g;
    ASSERT_FALSE(g.grid.IsCellVisible(18, 7));
    g.Open(18, 7, 'x');
    EXPECT_TRUE(g.grid.IsCellVisible(18, 7));
    ASSERT_NE(EditorOf(g.grid, 18, 7), nullptr);
    g.grid.EndEditing();
    // The typed 'x' replaces the old text "18,7" once the edit ends.
    EXPECT_EQ(g.grid.GetItemText(18, 7), "x");
}

namespace {

// Starts an edit on (2, 2) while the editor on another cell is open; the
// owner deletes row `deleted` when it hears that editor's end. The open
// editor ends first, and only then is the owner asked about the cell,
// wherever its row went; when the row went, nothing is asked and no editor
// opens on the cell that took its place.
std::function<void(CGridCtrl&)> EditAnotherCellDeletingAtTheEnd(int deleted) {
    return [deleted](CGridCtrl& g) {
        auto* owner = dynamic_cast<FakeOwner*>(g.GetOwner());
        ASSERT_NE(owner, nullptr);
        // The owner answers 0 to every report and deletes the row only at the first end report;
        // the done flag keeps a later end report, such as the one from the Escape below, from
        // deleting a second row.
        owner->answerFor = [&g, deleted, done = false](const OwnerRecord& r) mutable -> LRESULT {
            if (r.code == kEnd && !done) {
                done = true;
                g.DeleteRow(deleted);
            }
            return 0;
        };
        // Inside the shown block: no scroll ends the editor beforehand.
        const CCellSpan shown = g.GetVisibleNonFixedCellRange();
        // If (2, 2) were outside the shown block, scrolling to it could end the open editor before
        // the edit starts, and the order of reports would no longer test what it is meant to.
        ASSERT_TRUE(shown.InRange(CCellID(2, 2)));
        // Clearing here leaves only the reports caused by the new edit.
        owner->ClearRecords();
        g.OnEditCell(2, 2, Point(-1, -1), 'b');
        QApplication::processEvents();
        std::vector<int> heard; // begin and end reports, in order
        for (const OwnerRecord& r : owner->Records())
            if (r.code == kBegin || r.code == kEnd) heard.push_back(r.code);
        // Deleting row 2 removes the target cell itself, so the end report is the only one and no
        // begin follows.
        if (deleted == 2) {
            EXPECT_EQ(heard, std::vector<int>{kEnd});
            return;
        }
        // The open editor's end report must come before the new begin report, because the owner's
        // deletion runs inside that end report.
        ASSERT_EQ(heard, (std::vector<int>{kEnd, kBegin}));
        // Only rows 1 and 2 are deleted here; deleting row 1 moves the text "2,2" up to row 1, for
        // example.
        const int row = deleted < 2 ? 1 : 2; // where "2,2" went
        EXPECT_EQ(owner->RecordsOf(kBegin).back().row, row);
        CInPlaceEdit* edit = EditorOf(g, row, 2);
        ASSERT_NE(edit, nullptr);
        // The editor holds only the starting character 'b', while the cell keeps "2,2" until the
        // edit ends.
        EXPECT_EQ(edit->GetWindowText(), "b");
        EXPECT_EQ(g.GetItemText(row, 2), "2,2");
        // Escape leaves it as it was.
        QTest::keyClick(edit->GetWidget(), Qt::Key_Escape);
    };
}

} // namespace

// Each case opens an editor on (5, 2), then changes the grid under it, and checks that the edit
// ends before the change, with the typed 'n' kept at most once and only in column 2.
TEST(GridEditFlow, StructuralChangesEndTheEditFirst) {
    struct Case {
        const char* name;
        std::function<void(CGridCtrl&)> change;
        bool cellSurvives;
        // With row 1 deleted, the editor opened afterwards on (1, 2) is ended by Escape, which
        // adds a second end report.
        size_t ends = 1; // end reports the owner hears
    } cases[] = {
        {"edit another cell, its row deleted at the end report", EditAnotherCellDeletingAtTheEnd(2),
         true},
        {"edit another cell, a row above it deleted at the end report",
         EditAnotherCellDeletingAtTheEnd(1), true, 2},
        {"sort", [](CGridCtrl& g) { g.SortTextItems(2, FALSE); }, true},
        {"delete a row above", [](CGridCtrl& g) { g.DeleteRow(1); }, true},
        {"insert a row above", [](CGridCtrl& g) { g.InsertRow("new", 1); }, true},
        {"fewer rows", [](CGridCtrl& g) { g.SetRowCount(3); }, false},
        {"delete everything", [](CGridCtrl& g) { g.DeleteAllItems(); }, false},
        {"new cell type", [](CGridCtrl& g) { g.SetCellType(5, 2, CGridCell::Class()); }, false},
        {"end off the focus cell", [](CGridCtrl& g) { g.EndEditing(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditGrid g;
        // With the focus on (1, 1), the editor on (5, 2) is not on the focus cell, which the last
        // case relies on.
        g.grid.SetFocusCell(1, 1);
        g.Open(5, 2, 'n'); // not the focus cell
        ASSERT_NE(EditorOf(g.grid, 5, 2), nullptr);
        c.change(g.grid);
        QApplication::processEvents();
        // Counts the cells holding the typed "n"; a change that drops the cell, such as cutting
        // the grid down to 3 rows, can leave none.
        int typed = 0;
        for (int r = 0; r < g.grid.GetRowCount(); ++r)
            for (int col = 0; col < g.grid.GetColumnCount(); ++col) {
                const std::string text = g.grid.GetItemText(r, col);
                // No editor may stay open on any cell after the change.
                EXPECT_FALSE(g.grid.IsItemEditing(r, col)) << r << "," << col;
                if (text == "n") {
                    ++typed;
                    EXPECT_EQ(col, 2);
                } else if (!text.empty() && text != "new") { // not an inserted row
                    // Every other cell still holds a text it was given.
                    EXPECT_EQ(text.find(','), text.rfind(',')) << text;
                    // A text with exactly one comma whose column part matches its column shows
                    // that rows moved only as a whole; after deleting row 1, cell (4, 2) holds
                    // "5,2", which passes.
                    EXPECT_EQ(text.substr(text.find(',') + 1), std::to_string(col)) << text;
                }
            }
        // A duplicated "n" would mean the edit was written back twice.
        EXPECT_LE(typed, 1);
        if (c.cellSurvives) {
            EXPECT_EQ(typed, 1);
        }
        // Counts only end reports, so begin or selection reports from the change do not matter.
        EXPECT_EQ(g.owner.RecordsOf(kEnd).size(), c.ends);
    }
}

// One key on the grid: focus before, key, modifiers -> focus after,
// selected block and top-left cell.
struct KeyCase {
    // Names the case in the trace output.
    const char* name;
    CCellID focus;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    CCellID expectFocus;
    // An invalid span asks for an empty selection instead of a compared range.
    CCellSpan expectSelection; // invalid: nothing selected
    int expectLeftCol;         // -1: not checked
    // Runs after the focus and selection start are set and before the key is sent.
    std::function<void(CGridCtrl&)> before = nullptr;
};

TEST(GridKeys, NavigationTable) {
    const KeyCase cases[] = {
        {"no focus", CCellID(), Qt::Key_Down, Qt::NoModifier, CCellID(), CCellSpan(), -1},
        {"down on the last row", CCellID(19, 2), Qt::Key_Down, Qt::NoModifier, CCellID(19, 2),
         CCellSpan(), -1},
        {"up at the first row", CCellID(1, 2), Qt::Key_Up, Qt::NoModifier, CCellID(1, 2),
         CCellSpan(), -1},
        {"down over a hidden row", CCellID(2, 2), Qt::Key_Down, Qt::NoModifier, CCellID(4, 2),
         CCellSpan(4, 2, 4, 2), -1},
        {"right over a hidden column", CCellID(1, 2), Qt::Key_Right, Qt::NoModifier, CCellID(1, 4),
         CCellSpan(1, 4, 1, 4), -1},
        {"tab at a row's end", CCellID(1, 7), Qt::Key_Tab, Qt::NoModifier, CCellID(2, 1),
         CCellSpan(2, 1, 2, 1), 1,
         [](CGridCtrl& g) {
             // Scrolls right so the left column is past 1, which lets the case check that Tab
             // scrolls back to column 1.
             g.EnsureVisible(1, 7);
             EXPECT_GT(g.GetTopleftNonFixedCell().col, 1);
         }},
        {"tab at the last cell", CCellID(19, 7), Qt::Key_Tab, Qt::NoModifier, CCellID(19, 7),
         CCellSpan(), -1},
        {"shift+tab at a row's start", CCellID(2, 1), Qt::Key_Backtab, Qt::ShiftModifier,
         CCellID(1, 7), CCellSpan(1, 7, 1, 7), -1},
        // A hidden row is never a target: with none shown below (above) the
        // focus stays.
        {"tab at a row's end, every row below hidden", CCellID(2, 7), Qt::Key_Tab,
         Qt::NoModifier, CCellID(2, 7), CCellSpan(), -1,
         [](CGridCtrl& g) {
             // Together with row 3, hidden for every case, no row below row 2 keeps a height.
             for (int r = 4; r < 20; ++r)
                 g.SetRowHeight(r, 0);
         }},
        {"shift+tab at a row's start, every row above hidden", CCellID(2, 1), Qt::Key_Backtab,
         Qt::ShiftModifier, CCellID(2, 1), CCellSpan(), -1,
         [](CGridCtrl& g) { g.SetRowHeight(1, 0); }},
        {"tab at a row's end over hidden rows", CCellID(2, 7), Qt::Key_Tab, Qt::NoModifier,
         CCellID(6, 1), CCellSpan(6, 1, 6, 1), -1,
         [](CGridCtrl& g) {
             // With row 3 hidden as well, the next shown row after row 2 is row 6, so Tab lands on
             // (6, 1).
             g.SetRowHeight(4, 0);
             g.SetRowHeight(5, 0);
         }},
        {"shift+right keeps the anchor", CCellID(1, 1), Qt::Key_Right, Qt::ShiftModifier,
         CCellID(1, 2), CCellSpan(1, 1, 1, 2), -1},
        {"page down at the bottom", CCellID(10, 1), Qt::Key_PageDown, Qt::NoModifier,
         CCellID(19, 1), CCellSpan(19, 1, 19, 1), -1,
         [](CGridCtrl& g) { g.SendMessage(WM_VSCROLL, SB_BOTTOM, 0); }},
        {"ctrl+home", CCellID(10, 5), Qt::Key_Home, Qt::ControlModifier, CCellID(1, 1),
         CCellSpan(1, 1, 1, 1), 1, [](CGridCtrl& g) { g.EnsureVisible(10, 7); }},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditGrid g;
        ASSERT_TRUE(g.owner.IsActive());
        // Every case hides row 3 and column 3, which is why Down from (2, 2) lands on (4, 2) and
        // Right from (1, 2) lands on (1, 4).
        g.grid.SetRowHeight(3, 0);
        g.grid.SetColumnWidth(3, 0);
        g.grid.SetFocusCell(c.focus);
        // The selection start at the focus is the anchor that shift+right extends from, giving (1,
        // 1) to (1, 2).
        g.grid.SetSelectionStart(c.focus);
        if (c.before) c.before(g.grid);
        QTest::keyClick(g.grid.GetWidget(), c.key, c.mods);
        // Resets the input state after the key, so it does not carry over to the next case.
        ResetInputState();
        EXPECT_EQ(g.grid.GetFocusCell(), c.expectFocus);
        if (c.expectSelection.IsValid()) {
            EXPECT_EQ(g.grid.GetSelectedCellRange(), c.expectSelection);
        } else {
            EXPECT_EQ(g.grid.GetSelectedCount(), 0);
        }
        if (c.expectLeftCol >= 0) {
            EXPECT_EQ(g.grid.GetTopleftNonFixedCell().col, c.expectLeftCol);
        }
        // Ctrl+Home must also scroll to the top row, not only move the focus to (1, 1).
        if (c.expectFocus == CCellID(1, 1)) {
            EXPECT_EQ(g.grid.GetTopleftNonFixedCell().row, 1);
        }
        // No navigation key may open an editor.
        for (int r = 0; r < 20; ++r)
            for (int col = 0; col < 8; ++col)
                EXPECT_FALSE(g.grid.IsItemEditing(r, col));
    }
}

TEST(GridKeys, TypedKeysAndF2) {
    {
        SCOPED_TRACE("esc and tab typed open nothing");
        EditGrid g;
        g.grid.SetFocusCell(2, 2);
        // Escape and Tab are handled as keys rather than typed characters: no begin report is
        // made, and Tab only moves the focus from (2, 2) to (2, 3).
        QTest::keyClick(g.grid.GetWidget(), Qt::Key_Escape);
        QTest::keyClick(g.grid.GetWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(g.owner.RecordsOf(kBegin).empty());
        EXPECT_EQ(g.grid.GetFocusCell(), CCellID(2, 3));
    }
    {
        SCOPED_TRACE("a letter opens an editor holding it");
        EditGrid g;
        g.grid.SetFocusCell(2, 2);
        // Key_K without Shift types 'k', which becomes the editor's text and, once the edit ends,
        // the cell's text.
        QTest::keyClick(g.grid.GetWidget(), Qt::Key_K);
        QApplication::processEvents();
        CInPlaceEdit* edit = EditorOf(g.grid, 2, 2);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->GetWindowText(), "k");
        g.grid.EndEditing();
        EXPECT_EQ(g.grid.GetItemText(2, 2), "k");
    }
    {
        SCOPED_TRACE("F2 puts the caret at the end");
        EditGrid g;
        g.grid.SetFocusCell(2, 2);
        // F2 opens an editor on the existing text "2,2", three characters long, with the caret
        // after the last one and no selection.
        QTest::keyClick(g.grid.GetWidget(), Qt::Key_F2);
        QApplication::processEvents();
        CInPlaceEdit* edit = EditorOf(g.grid, 2, 2);
        ASSERT_NE(edit, nullptr);
        int start = -1, end = -1;
        edit->GetSel(start, end);
        EXPECT_EQ(start, 3);
        EXPECT_EQ(end, 3);
        // The F2 editor does not end on the arrow keys, and the focus stays on (2, 2).
        EXPECT_FALSE(edit->GetExitOnArrows());
        EXPECT_EQ(g.grid.GetFocusCell(), CCellID(2, 2));
        g.grid.EndEditing();
    }
}

TEST(GridKeys, AnEditEndedByAKeyMovesOn) {
    {
        SCOPED_TRACE("down writes and opens the editor below");
        EditGrid g;
        g.grid.SetFocusCell(2, 2);
        g.Open(2, 2, 'q');
        CInPlaceEdit* edit = EditorOf(g.grid, 2, 2);
        ASSERT_NE(edit, nullptr);
        // In the editor opened with a typed 'q', Down ends the edit, writes "q" to the cell, moves
        // the focus to (3, 2) and opens an editor there on its existing text "3,2".
        QTest::keyClick(edit->GetWidget(), Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(g.grid.GetItemText(2, 2), "q");
        EXPECT_EQ(g.grid.GetFocusCell(), CCellID(3, 2));
        CInPlaceEdit* below = EditorOf(g.grid, 3, 2);
        ASSERT_NE(below, nullptr);
        EXPECT_EQ(below->GetWindowText(), "3,2");
        g.grid.EndEditing();
    }
    {
        SCOPED_TRACE("tab logs the end, the move and the next begin");
        EditGrid g;
        g.grid.SetFocusCell(2, 2);
        g.grid.SetSelectionStart(CCellID(2, 2));
        g.Open(2, 2, 'q');
        CInPlaceEdit* edit = EditorOf(g.grid, 2, 2);
        ASSERT_NE(edit, nullptr);
        // Clearing after the edit opens leaves only the reports caused by Tab.
        g.owner.ClearRecords();
        QTest::keyClick(edit->GetWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        // The expected order is: end report, item changing, column click, item changed, then the
        // begin report for (2, 3).
        EXPECT_EQ(g.Codes(), (std::vector<int>{kEnd, static_cast<int>(LVN_ITEMCHANGING),
                                               static_cast<int>(LVN_COLUMNCLICK),
                                               static_cast<int>(LVN_ITEMCHANGED), kBegin}));
        EXPECT_EQ(g.grid.GetFocusCell(), CCellID(2, 3));
        EXPECT_NE(EditorOf(g.grid, 2, 3), nullptr);
        g.grid.EndEditing();
    }
    {
        SCOPED_TRACE("shift+tab moves back");
        EditGrid g;
        g.grid.SetFocusCell(2, 3);
        // Without an open editor, Shift+Backtab simply moves the focus one column left, from (2,
        // 3) to (2, 2).
        QTest::keyClick(g.grid.GetWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ResetInputState();
        EXPECT_EQ(g.grid.GetFocusCell(), CCellID(2, 2));
    }
}

TEST(GridKeys, AFontGivenToTheWindowReachesTheFourDefaultCells) {
    EditGrid g;
    FontDesc desc;
    // A negative height and the face "Sans" are easy to recognise when read back from each default
    // cell.
    desc.lfHeight = -23;
    std::strcpy(desc.lfFaceName, "Sans");
    Font font(desc);
    g.grid.SetFont(&font);
    // The four default cells are every pairing of a fixed or non-fixed row with a fixed or
    // non-fixed column.
    for (BOOL fixedRow : {FALSE, TRUE})
        for (BOOL fixedCol : {FALSE, TRUE}) {
            const LOGFONT* lf = g.grid.GetDefaultCell(fixedRow, fixedCol)->GetFont();
            ASSERT_NE(lf, nullptr);
            EXPECT_EQ(lf->lfHeight, -23);
            EXPECT_STREQ(lf->lfFaceName, "Sans");
        }
    // The grid's font must be the same object that the non-fixed default cell holds.
    EXPECT_EQ(g.grid.GetFont(), g.grid.GetDefaultCell(FALSE, FALSE)->GetFontObject());
}

TEST(GridKeys, CursorFollowsTheMouseMode) {
    EditGrid g;
    struct Case {
        int mode;
        int cursor;
    } cases[] = {{6, IDC_SIZENS}, {8, IDC_SIZEWE}};
    for (const Case& c : cases) {
        g.grid.SetMouseMode(c.mode);
        // Setting the arrow first makes any cursor change the grid makes visible.
        SetCursor(LoadStandardCursor(IDC_ARROW));
        // A true result means the grid handled the message itself.
        EXPECT_TRUE(g.grid.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(&g.grid),
                                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
        EXPECT_EQ(GetCursor(), LoadStandardCursor(c.cursor));
    }
    // Dragging leaves the cursor alone.
    g.grid.SetMouseMode(CGridCtrl::MOUSE_DRAGGING);
    SetCursor(LoadStandardCursor(IDC_ARROW));
    g.grid.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(&g.grid),
                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadStandardCursor(IDC_ARROW));
    // Puts the mouse mode back to nothing before the grid goes away.
    g.grid.SetMouseMode(CGridCtrl::MOUSE_NOTHING);
}

namespace {

// Logs which clipboard command a key reached.
class ClipboardGrid : public TestGrid {
  public:
    std::vector<std::string> calls;
    void OnEditCopy() override { calls.push_back("copy"); }
    void OnEditCut() override { calls.push_back("cut"); }
    void OnEditPaste() override { calls.push_back("paste"); }
    void OnEditSelectAll() override { calls.push_back("select all"); }
};

} // namespace

TEST(GridKeys, ClipboardKeysReachTheCommands) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        // Plain Insert must reach no command at all.
        const char* call; // null: none
    } cases[] = {
        {Qt::Key_C, Qt::ControlModifier, "copy"},
        {Qt::Key_Insert, Qt::ControlModifier, "copy"},
        {Qt::Key_X, Qt::ControlModifier, "cut"},
        {Qt::Key_V, Qt::ControlModifier, "paste"},
        {Qt::Key_Insert, Qt::ShiftModifier, "paste"},
        {Qt::Key_A, Qt::ControlModifier, "select all"},
        {Qt::Key_Insert, Qt::NoModifier, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call ? c.call : "plain insert");
        // A fresh owner and a 4 x 4 grid for each case, so calls from one key cannot mix with
        // another's.
        FakeOwner owner;
        ASSERT_TRUE(owner.IsActive());
        ClipboardGrid grid;
        grid.SetRowCount(4);
        grid.SetColumnCount(4);
        grid.Create(Rect(0, 0, 300, 200), &owner, 1000);
        grid.SetFocusCell(1, 1);
        ResetInputState();
        QTest::keyClick(grid.GetWidget(), c.key, c.mods);
        ResetInputState();
        if (c.call) {
            // Exactly one command is reached, and it is the expected one.
            EXPECT_EQ(grid.calls, std::vector<std::string>{c.call});
        } else {
            EXPECT_TRUE(grid.calls.empty());
        }
        // No key here opens an editor.
        EXPECT_FALSE(grid.IsItemEditing(1, 1));
    }
}

// Destroying the window while an editor is open must end the edit with at most one end report.
TEST(GridEditFlow, AGridClosedWithAnOpenEditorLeavesNothingBehind) {
    int reports = 0;
    {
        EditGrid g;
        g.Open(2, 2, 'x');
        ASSERT_NE(EditorOf(g.grid, 2, 2), nullptr);
        g.grid.DestroyWindow();
        reports = static_cast<int>(g.owner.RecordsOf(kEnd).size());
        EXPECT_FALSE(g.grid.IsItemEditing(2, 2));
    }
    EXPECT_LE(reports, 1);
    // Runs any events queued during teardown after the grid and its owner are gone.
    QApplication::processEvents();
}
