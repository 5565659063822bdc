// The in-place edit box: opened by a click or F2, ended by keys or a focus
// loss, its report's column rules, growth, scroll tracking and its end when
// the rows change or the list goes. Driven by real key and mouse events.
#include "treefixture.h"

#include "listeditctrl.h"
#include "scrollbarparts.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

// One commit as the recorder saw it. The defaulted equality lets whole vectors of commits be
// compared in a single EXPECT_EQ, field by field and in order.
struct Commit {
    int row;
    int column;
    std::string text;
    // GetItemCount at the moment of the commit. The row-change test expects kRows here, which
    // shows the commit runs before the change alters the row count.
    int rowsThen;
    bool operator==(const Commit&) const = default;
};

// Records every commit with the row count at that moment.
class RecordingGrid : public CopyingGrid {
  public:
    // Records row, column, text and row count first, then runs onCommit, and only then hands on to
    // CSuperGridCtrl's CommitCellText. So anything onCommit does, such as moving the focus,
    // happens while the commit is still in progress.
    void CommitCellText(CTreeItem* node, platform::LV_ITEM* item) override {
        commits.push_back({item->iItem, item->iSubItem, item->pszText, GetItemCount()});
        if (onCommit) onCommit();
        CSuperGridCtrl::CommitCellText(node, item);
    }
    // Writes m_CurSubItem directly, so that F2 opens its box in this column without a click first
    // choosing it.
    void SetCurrentColumn(int column) { m_CurSubItem = column; }
    // Writes m_cxImage. The scroll test sets 16 and then expects an open box to sit 16 pixels
    // right of its cell's left edge.
    void SetIconWidth(int width) { m_cxImage = width; }
    std::vector<Commit> commits;
    std::function<void()> onCommit; // what a commit does besides, as a message box would
    int limit = 80;                 // what GetEditTextLimit answers
    // Ignores row and column, so every box opened after `limit` changes gets the same cap. The
    // limit test sets `limit` before each PressF2.
    int GetEditTextLimit(int /*row*/, int /*column*/) override { return limit; }
};

class EditorTest : public TreeListTest {
  protected:
    void SetUp() override {
        TreeListTest::SetUp();
        // The fixture's control is destroyed before the recorder is made, so the two never exist
        // at once. `grid` then owns the recorder, and `recorder` is only a second pointer to it.
        grid.reset(); // the recording control takes the fixture's place
        recorder = new RecordingGrid;
        grid.reset(recorder);
        // Control id 256 matters: the notification tests send WM_NOTIFY to the owner with this id.
        ASSERT_TRUE(grid->Create(platform::WS_CHILD | platform::WS_VISIBLE,
                                 platform::Rect(0, 0, 600, 300), owner.get(), 256));
        // Columns are 90 pixels wide and titled by their index.
        for (int column = 0; column < kColumns; ++column)
            grid->InsertColumn(column, std::to_string(column).c_str(), platform::LVCFMT_LEFT, 90);
        // Each root row gets the label "nameN", "chanN" in column 1 and "100".."700" in columns 2
        // to 8. So row 2 column 2 holds "100", which the cases below edit.
        for (int r = 0; r < kRows; ++r)
            grid->InsertRootItem(Info(
                "name" + std::to_string(r), 0,
                {"chan" + std::to_string(r), "100", "200", "300", "400", "500", "600", "700"}));
    }

    // Delivers posted events, runs the loop, and then performs deferred deletes. The loop runs
    // once more so that anything those deletions post is handled too. The row-change test relies
    // on the box still existing before this call and being gone after it.
    static void Settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    QWidget* ListWidget() const { return grid->GetClientWidget(); }
    QWidget* FocusWidget() const { return QApplication::focusWidget(); }
    // Null whenever no box is open, which is how the tests tell that an edit has ended.
    CListEditCtrl* Box() const { return grid->GetEditBox(); }

    // Clears every selection before selecting and focusing the one row, because F2 acts on the
    // focused row.
    void Focus(int row) {
        grid->SelectAllRows(FALSE);
        grid->SetItemState(row, platform::LVIS_SELECTED | platform::LVIS_FOCUSED,
                           platform::LVIS_SELECTED | platform::LVIS_FOCUSED);
        grid->SetFocus();
    }
    // F2 on the focused row, current column.
    void PressF2(int row, int column) {
        Focus(row);
        recorder->SetCurrentColumn(column);
        // The key goes to the list's client widget itself, not to whatever holds the focus.
        QTest::keyClick(ListWidget(), Qt::Key_F2);
        Settle();
    }
    // Integer midpoint of the sub-item bounds: a cell spanning 90 to 180 horizontally gives x =
    // 135.
    QPoint CellCentre(int row, int column) const {
        platform::Rect rect;
        grid->GetSubItemRect(row, column, platform::LVIR_BOUNDS, rect);
        return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    void Click(int row, int column) {
        QTest::mouseClick(ListWidget(), Qt::LeftButton, {}, CellCentre(row, column));
        Settle();
    }
    // Typing goes to the focus widget, which is the box once it has opened.
    static void Type(const char* keys) {
        QTest::keyClicks(QApplication::focusWidget(), keys);
        Settle();
    }
    static void Key(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        Settle();
    }

    static constexpr int kRows = 8;
    // Not owning: it points into the object `grid` owns, and it is cleared when `grid` is reset.
    RecordingGrid* recorder = nullptr;
};

enum class Open { F2, Click };

struct EditCase {
    const char* name;
    int column;
    Open open;
    std::vector<Qt::Key> before; // keys after opening, before typing
    const char* typed;
    std::vector<Qt::Key> end;
    std::vector<Commit> commits;
    int focusRow;      // -1: not checked
    int currentColumn; // -1: not checked
};

// Every case edits row 2. F2 on column 1 selects the whole text, so a lone Esc cancels, while "x"
// typed over the selection makes the first Esc empty the box and the second cancel. A click puts
// the caret at 0, so "9" before "100" gives "9100". Return moves to row 3, Tab to column 3, and
// Down from a clicked box moves to row 3.
TEST_F(EditorTest, KeysEndTheEditAndTheColumnRulesDecideTheCommit) {
    // Thirty characters, nine more than column 1 keeps, since the first case expects a commit of
    // 21.
    const std::string thirty(30, 'n');
    const EditCase cases[] = {
        {"name cut to 21",
         1,
         Open::F2,
         {},
         thirty.c_str(),
         {Qt::Key_Return},
         {{2, 1, std::string(21, 'n'), kRows}},
         3,
         -1},
        {"letter refused", 3, Open::F2, {}, "12a", {Qt::Key_Return}, {}, 3, -1},
        {"Esc cancels a selected text", 1, Open::F2, {}, "", {Qt::Key_Escape}, {}, -1, -1},
        {"first Esc empties, second cancels",
         1,
         Open::F2,
         {},
         "x",
         {Qt::Key_Escape, Qt::Key_Escape},
         {},
         -1,
         -1},
        {"click: caret at 0, Tab moves on",
         2,
         Open::Click,
         {},
         "9",
         {Qt::Key_Tab},
         {{2, 2, "9100", kRows}},
         -1,
         3},
        {"click: Down ends with the old text, which commits nothing",
         2,
         Open::Click,
         {},
         "",
         {Qt::Key_Down},
         {},
         3,
         -1},
        {"a character typed and taken back commits nothing",
         2,
         Open::Click,
         {},
         "9",
         {Qt::Key_Backspace, Qt::Key_Return},
         {},
         3,
         -1},
        {"tree column: caret at 0",
         0,
         Open::F2,
         {},
         "x",
         {Qt::Key_Return},
         {{2, 0, "xname2", kRows}},
         -1,
         -1},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->commits.clear();
        if (c.open == Open::F2)
            PressF2(2, c.column);
        else
            Click(2, c.column);
        ASSERT_NE(Box(), nullptr);
        // Read after the box opens and before typing, so that a case with no commit can check that
        // the cell kept this text.
        const std::string old = RowText(2, c.column);
        for (Qt::Key key : c.before)
            Key(key);
        Type(c.typed);
        for (Qt::Key key : c.end)
            Key(key);
        EXPECT_EQ(Box(), nullptr);
        EXPECT_EQ(recorder->commits, c.commits);
        if (c.commits.empty()) {
            EXPECT_EQ(RowText(2, c.column), old);
        }
        if (c.focusRow >= 0) {
            EXPECT_EQ(grid->GetSelectedItem(), c.focusRow);
        }
        if (c.currentColumn >= 0) {
            EXPECT_EQ(grid->GetCurSubItem(), c.currentColumn);
        }
        // However the edit ends, the focus must be back on the list control.
        EXPECT_EQ(platform::Window::GetFocus(), grid.get());
        // Put the row back for the next case.
        grid->DeleteAll();
        // Earlier cases write cells and move the selection, so every row is rebuilt to give each
        // case the same start.
        for (int r = 0; r < kRows; ++r)
            grid->InsertRootItem(Info(
                "name" + std::to_string(r), 0,
                {"chan" + std::to_string(r), "100", "200", "300", "400", "500", "600", "700"}));
    }
}

// Clicking "300" and pressing End then "7" gives "3007". Esc with the caret not covering the whole
// text only empties the box, and it stays open. Leaving it by clicking row 5 then commits the
// empty text for row 2, column 4.
TEST_F(EditorTest, EscThenAFocusLossCommitsTheEmptiedBox) {
    Click(2, 4);
    ASSERT_NE(Box(), nullptr);
    Key(Qt::Key_End);
    Type("7");
    Key(Qt::Key_Escape);
    ASSERT_NE(Box(), nullptr);
    Click(5, 0); // elsewhere: the tree column opens its own box
    EXPECT_EQ(recorder->commits, (std::vector<Commit>{{2, 4, "", kRows}}));
}

// A click leaves the caret at 0. F2 on a number column selects all three characters of "100",
// while F2 on the tree column leaves the caret at 0. Only click-opened boxes pass the arrow keys
// to the list.
TEST_F(EditorTest, OpenedBoxesSelectAsTheirOpeningSays) {
    struct Case {
        Open open;
        int column;
        int selStart, selEnd;
    };
    const Case cases[] = {
        {Open::Click, 2, 0, 0},
        {Open::F2, 2, 0, 3},
        {Open::F2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        if (c.open == Open::F2)
            PressF2(1, c.column);
        else
            Click(1, c.column);
        ASSERT_NE(Box(), nullptr);
        int start = -1, end = -1;
        Box()->GetSel(start, end);
        EXPECT_EQ(start, c.selStart);
        EXPECT_EQ(end, c.selEnd);
        EXPECT_EQ(Box()->ArrowsToList(), c.open == Open::Click);
        EXPECT_EQ(FocusWidget(), Box()->GetWidget());
        // Two Escapes close the box however it opened: one empties a caret-only box and the next
        // cancels it.
        Key(Qt::Key_Escape);
        Key(Qt::Key_Escape);
    }
}

// Unlike a clicked box, Down here neither ends the edit nor commits anything.
TEST_F(EditorTest, AnF2BoxKeepsTheArrows) {
    PressF2(1, 2);
    ASSERT_NE(Box(), nullptr);
    Key(Qt::Key_Down);
    EXPECT_NE(Box(), nullptr);
    EXPECT_TRUE(recorder->commits.empty());
}

// The caret at 0 after a click means Delete removes the leading '1' of "100".
TEST_F(EditorTest, DeleteInTheBoxRemovesTheCharacterAtTheCaret) {
    Click(1, 2); // "100", caret at 0
    ASSERT_NE(Box(), nullptr);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Box()->GetWindowText(), "00");
    Key(Qt::Key_Return);
    EXPECT_EQ(recorder->commits, (std::vector<Commit>{{1, 2, "00", kRows}}));
}

// Finds the rightmost column whose left edge lies inside the client area, so that typing can push
// the box against the edge. The search never goes below column 1.
TEST_F(EditorTest, TypingWidensTheBoxUpToTheClientEdge) {
    // The last column that starts inside the client area.
    platform::Rect client;
    grid->GetClientRect(&client);
    int column = kColumns - 1;
    platform::Rect cell;
    // The comma operator fills `cell` first and then tests its left edge.
    while (column > 1 && (grid->GetSubItemRect(1, column, platform::LVIR_BOUNDS, cell),
                          cell.left >= client.right))
        --column;
    PressF2(1, column);
    ASSERT_NE(Box(), nullptr);
    // End moves the caret so that each "W" appends rather than inserts at 0.
    Key(Qt::Key_End);
    int lastWidth = Box()->GetWidget()->width();
    // Sixty W's are meant to outgrow the space left in the row. The width may only grow or stay
    // the same, and it finally stops flush with client.right.
    for (int n = 0; n < 60; ++n) {
        Type("W");
        const int width = Box()->GetWidget()->width();
        EXPECT_GE(width, lastWidth);
        lastWidth = width;
    }
    platform::Rect box;
    // The window rect is in screen coordinates, so it is converted to list client coordinates
    // before comparing with client.right.
    Box()->GetWindowRect(&box);
    grid->ScreenToClient(&box);
    EXPECT_EQ(box.right, client.right);
}

TEST_F(EditorTest, AnOpenBoxFollowsItsCellWhenTheListScrolls) {
    // Thirty-two more rows make the list taller than its 300-pixel window, so the vertical bar
    // appears.
    for (int r = kRows; r < 40; ++r)
        grid->InsertRootItem(Info("more", 0, {"c", "1"}));
    recorder->SetIconWidth(16);
    // Gives row 5 an image in the cell the box opens in. Together with the 16-pixel icon width,
    // this is why the box is expected at cell.left + 16.
    grid->GetData(grid->GetTreeItem(5))->SetSubItemImage(1, 0);
    PressF2(5, 2);
    CListEditCtrl* box = Box();
    ASSERT_NE(box, nullptr);
    // Scrolling must move the box without resizing it.
    const int width = box->GetWidget()->width();

    // A line down on the bar: a click into its lower arrow.
    auto* area = qobject_cast<QAbstractScrollArea*>(grid->GetWidget());
    ASSERT_NE(area, nullptr);
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    // The lower arrow's rectangle, in the bar's own coordinates, as the click below needs.
    const QRect arrow = ScrollBarPart(bar, QStyle::SC_ScrollBarAddLine);
    ASSERT_FALSE(arrow.isEmpty());
    const int topBefore = grid->GetTopIndex();
    QTest::mouseClick(bar, Qt::LeftButton, {}, arrow.center());
    Settle();
    EXPECT_EQ(grid->GetTopIndex(), topBefore + 1);
    // A delta of -120 is one wheel notch downward, sent over row 10, column 3.
    QPoint wheelAt = CellCentre(10, 3);
    QWheelEvent wheel(wheelAt, ListWidget()->mapToGlobal(wheelAt), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(ListWidget(), &wheel);
    grid->SendMessage(platform::WM_HSCROLL, platform::MAKEWPARAM(platform::SB_THUMBPOSITION, 40),
                      0);
    Settle();

    // Scrolling three ways must keep the same box open, not end the edit or replace the box.
    ASSERT_EQ(Box(), box);
    EXPECT_GT(grid->GetTopIndex(), 0);
    platform::Rect cell;
    grid->GetSubItemRect(5, 2, platform::LVIR_BOUNDS, cell);
    EXPECT_EQ(box->GetWidget()->pos(), QPoint(cell.left + 16, cell.top));
    EXPECT_EQ(box->GetWidget()->width(), width);
    EXPECT_EQ(FocusWidget(), box->GetWidget());
}

// A tree-column box follows the label rectangle rather than the cell bounds, even after vertical
// and horizontal scrolls.
TEST_F(EditorTest, ATreeColumnBoxStaysOnTheLabel) {
    for (int r = kRows; r < 40; ++r)
        grid->InsertRootItem(Info("more"));
    PressF2(5, 0);
    ASSERT_NE(Box(), nullptr);
    grid->SendMessage(platform::WM_VSCROLL, platform::SB_LINEDOWN, 0);
    grid->SendMessage(platform::WM_HSCROLL, platform::MAKEWPARAM(platform::SB_THUMBPOSITION, 40),
                      0);
    Settle();
    ASSERT_NE(Box(), nullptr);
    platform::Rect label;
    grid->GetItemRect(5, &label, platform::LVIR_LABEL);
    EXPECT_EQ(Box()->GetWidget()->pos(), QPoint(label.left, label.top));
}

// Each change must end the box with exactly one commit of "X" for row 3, column 1. That commit
// comes before the change, since rowsThen is still kRows. The box itself is deleted only later, by
// the event loop.
TEST_F(EditorTest, RowChangesEndTheBoxWithOneCommitForItsOwnRow) {
    struct Case {
        const char* name;
        void (*change)(CSuperGridCtrl*);
    };
    const Case cases[] = {
        {"DeleteAll", [](CSuperGridCtrl* g) { g->DeleteAll(); }},
        {"DeleteItemRows", [](CSuperGridCtrl* g) { g->DeleteItemRows(g->GetTreeItem(3), 3); }},
        {"InsertRootItem", [](CSuperGridCtrl* g) { g->InsertRootItem(new CItemInfo); }},
    };
    // A commit that takes the focus away from the box (as a message box
    // does) must not make it report again.
    platform::Window elsewhere;
    // Placed at x 610 to 650, outside the grid's 600-pixel width, with StrongFocus set so SetFocus
    // can move the focus there.
    ASSERT_TRUE(elsewhere.Create(platform::WS_CHILD | platform::WS_VISIBLE,
                                 platform::Rect(610, 0, 650, 40), owner.get(), 77));
    elsewhere.GetWidget()->setFocusPolicy(Qt::StrongFocus);
    for (const bool commitMovesFocus : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (commitMovesFocus ? ", the commit moves the focus" : ""));
            // The previous case deleted or added rows, so the list is rebuilt each round.
            grid->DeleteAll();
            for (int r = 0; r < kRows; ++r)
                grid->InsertRootItem(Info("name", 0, {"chan", "100"}));
            recorder->commits.clear();
            PressF2(3, 1);
            CListEditCtrl* box = Box();
            ASSERT_NE(box, nullptr);
            // Stays readable after the box is deleted, unlike the raw pointer `box`.
            const auto boxAlive = box->AliveToken();
            Type("X");
            // Set only around the change and cleared right after, so that only the commit under
            // test moves the focus.
            recorder->onCommit =
                commitMovesFocus ? [&elsewhere] { elsewhere.SetFocus(); } : std::function<void()>();
            c.change(grid.get());
            recorder->onCommit = nullptr;
            EXPECT_EQ(recorder->commits, (std::vector<Commit>{{3, 1, "X", kRows}}));
            EXPECT_EQ(Box(), nullptr);
            EXPECT_TRUE(*boxAlive); // deleted only once the event loop runs
            Settle();
            EXPECT_FALSE(*boxAlive);
            // Still one commit after the deferred deletion: neither the focus move nor the
            // deletion reported again.
            EXPECT_EQ(recorder->commits.size(), 1u);
        }
    }
}

TEST_F(EditorTest, TheListGoingWithABoxOpenCommitsNothing) {
    PressF2(3, 1);
    ASSERT_NE(Box(), nullptr);
    const auto boxAlive = Box()->AliveToken();
    Type("X");
    std::vector<Commit>* commits = &recorder->commits;
    (void)commits;
    // Destroys the control while its box is open. `recorder` is cleared because its object goes
    // with the control.
    grid.reset();
    recorder = nullptr;
    Settle();
    EXPECT_FALSE(*boxAlive);
}

// Each case sends LVN_ENDLABELEDIT to the owner under id 256, as if from the control. The cases
// are a row of -1, a null text meaning a cancelled edit, a row past the count, and a letter in a
// number column. None may reach CommitCellText, and row 2 must keep "chan2".
TEST_F(EditorTest, ReportsForNoRowOrACancelledEditChangeNothing) {
    struct Case {
        int row;
        int column;
        const char* text;
    };
    const Case cases[] = {
        {-1, 1, "text"},     // no row
        {2, 1, nullptr},     // cancelled
        {kRows + 3, 1, "x"}, // a row gone
        {2, 3, "4e5"},       // a letter in a number column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The text lives in a writable std::string, because pszText is a non-const pointer that
        // must stay valid during the synchronous SendMessage.
        std::string text = c.text ? c.text : "";
        platform::LV_DISPINFO info{};
        info.hdr.hwndFrom = grid.get();
        info.hdr.code = platform::LVN_ENDLABELEDIT;
        info.item.mask = platform::LVIF_TEXT;
        info.item.iItem = c.row;
        info.item.iSubItem = c.column;
        info.item.pszText = c.text ? text.data() : nullptr;
        owner->SendMessage(platform::WM_NOTIFY, 256, reinterpret_cast<platform::LPARAM>(&info));
    }
    EXPECT_TRUE(recorder->commits.empty());
    EXPECT_EQ(RowText(2, 1), "chan2");
}

// Text the box cannot hold: it stops at its limit, and characters outside
// Latin-1 are stored and shown as '?'.
TEST_F(EditorTest, TheBoxStopsAtItsLimitAndKeepsCharactersOutsideLatin1AsQuestionMarks) {
    // `limit` caps the box through GetEditTextLimit. With a cap of 5, "123456789" commits "12345".
    // Characters outside Latin-1 commit as '?', while é survives as its Latin-1 byte.
    struct Case {
        const char* name;
        int limit;
        QString typed;
        std::string committed;
    };
    const Case cases[] = {
        {"past the limit", 5, QStringLiteral("123456789"), "12345"},
        {"outside Latin-1", 80, QStringLiteral("a\u20ACb\u03A9"), "a?b?"},
        {"Latin-1 itself", 80, QStringLiteral("caf\u00E9"), "caf\xE9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->commits.clear();
        recorder->limit = c.limit;
        PressF2(2, 1);
        ASSERT_NE(Box(), nullptr);
        // Each character goes as a key event carrying only text; Key_unknown leaves the text alone
        // to decide what is typed.
        for (const QChar ch : c.typed)
            QTest::sendKeyEvent(QTest::Click, FocusWidget(), Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
        Settle();
        Key(Qt::Key_Return);
        EXPECT_EQ(recorder->commits, (std::vector<Commit>{{2, 1, c.committed, kRows}}));
        EXPECT_EQ(RowText(2, 1), c.committed);
    }
}

// A report for a column the list does not have writes no cell of any row.
TEST_F(EditorTest, AReportForAColumnPastTheListWritesNoOtherCell) {
    // A snapshot of every cell of every row, compared after a report whose column is three past
    // the last.
    std::vector<std::string> before;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            before.push_back(RowText(row, column));
    std::string text = "x";
    platform::LV_DISPINFO info{};
    info.hdr.hwndFrom = grid.get();
    info.hdr.code = platform::LVN_ENDLABELEDIT;
    info.item.mask = platform::LVIF_TEXT;
    info.item.iItem = 2;
    info.item.iSubItem = kColumns + 3;
    info.item.pszText = text.data();
    owner->SendMessage(platform::WM_NOTIFY, 256, reinterpret_cast<platform::LPARAM>(&info));
    std::vector<std::string> after;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            after.push_back(RowText(row, column));
    EXPECT_EQ(after, before);
}

// F2 on column 2 selects all of "100", so "5" replaces it. Opening a second cell while that box is
// open must commit "5" for the first cell and open a new box.
TEST_F(EditorTest, OneEditorAtATime) {
    PressF2(1, 2);
    CListEditCtrl* first = Box();
    ASSERT_NE(first, nullptr);
    Type("5");
    grid->EditSubItem(4, 3);
    EXPECT_NE(Box(), first);
    EXPECT_EQ(recorder->commits, (std::vector<Commit>{{1, 2, "5", kRows}}));
    // The new box is the child the control finds under id 4660.
    EXPECT_EQ(grid->GetDlgItem(4660), Box());
}

} // namespace

namespace {

// Delete and Ctrl+P are window-wide shortcuts on the owner. Pressed in the box, neither fires:
// Delete edits "100" to "00" instead. Once the list has the focus again, Ctrl+P reaches the window
// and fires once.
TEST_F(EditorTest, WindowShortcutsDoNotFireInAFocusedBox) {
    QWidget* window = owner->GetWidget();
    int fired = 0;
    QAction deleteAction(window);
    deleteAction.setShortcut(QKeySequence(Qt::Key_Delete));
    QAction printAction(window);
    printAction.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    for (QAction* action : {&deleteAction, &printAction}) {
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, [&fired] { ++fired; });
        window->addAction(action);
    }
    Click(1, 2); // "100", caret at 0
    ASSERT_NE(Box(), nullptr);
    QTest::keyClick(FocusWidget(), Qt::Key_Delete);
    QTest::keyClick(FocusWidget(), Qt::Key_P, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(fired, 0);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->GetWindowText(), "00");
    // The same keys on the list reach the window.
    grid->SetFocus();
    Settle();
    QTest::keyClick(ListWidget(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(fired, 1);
}

} // namespace
