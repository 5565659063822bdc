// Rows as they are painted: read back from the control's pixels at points the
// list's geometry gives, and from the drawing calls it made.
#include "drawfixture.h"

#include "draw/dccalllog.h"
#include "draw/syscolors.h"
#include "draw/sysmetrics.h"

#include <string>

namespace {

using platform::COLORREF;
using platform::DcCallKind;
using platform::GetSysColor;
using platform::Rect;

// The y of the middle of a row's icon band.
int IconMiddle(int rowTop) {
    // Every test here adds 9 to a row top to reach the middle of the icon band.
    return rowTop + 9;
}

// The icon of an unselected row of indent 2 sits at bounds.left + 32 and is
// cut at the tree column's right edge, which moves with the horizontal
// scroll; what the icon does not cover belongs to column 1's fill.
TEST_F(DrawTest, IconIsCutAtTheTreeColumnsRightEdge) {
    struct Case {
        int column0;
        int scroll;
        int iconFrom, iconTo;       // [from, to) shows the icon; empty: none
        int column1From, column1To; // [from, to) shows column 1's fill
    };
    // With column 0 40 wide and no scroll, the icon at 32 to 48 is cut at 40: [32, 40) shows the
    // icon and [40, 48) column 1. At width 30 the edge lies left of 32, so no icon shows. A scroll
    // of 10 moves everything 10 left, to an icon at 22 and an edge at 30.
    const Case cases[] = {
        {145, 0, 32, 48, 0, 0},
        {40, 0, 32, 40, 40, 48},
        {30, 0, 0, 0, 30, 48},
        {40, 10, 22, 30, 30, 38},
    };
    const COLORREF window = GetSysColor(platform::COLOR_WINDOW);
    for (const Case& c : cases) {
        SCOPED_TRACE("column 0 width " + std::to_string(c.column0) + ", scroll " +
                     std::to_string(c.scroll));
        grid->SetColumnWidth(0, c.column0);
        for (int column = 1; column < kColumns; ++column)
            grid->SetColumnWidth(column, 200);
        // Scrolling far left first brings the list back to 0, so the second scroll is absolute;
        // the check on bounds.left confirms it.
        grid->Scroll(platform::Size(-1000, 0));
        grid->Scroll(platform::Size(c.scroll, 0));
        Rect bounds;
        ASSERT_TRUE(grid->GetItemRect(1, &bounds, platform::LVIR_BOUNDS));
        ASSERT_EQ(bounds.left, -c.scroll);
        Repaint();
        const QImage shot = Shot();
        const int y = IconMiddle(RowTop(1));
        // 16 to 56 covers the icon's span in every case, with margins on both sides.
        for (int x = 16; x < 56; ++x) {
            const bool icon = x >= c.iconFrom && x < c.iconTo;
            const bool column1 = x >= c.column1From && x < c.column1To;
            // A pixel inside [iconFrom, iconTo) must have the icon's colour; any other pixel must
            // not.
            EXPECT_EQ(At(shot, x, y) == kImage0, icon) << "x " << x;
            if (column1) {
                EXPECT_EQ(At(shot, x, y), window) << "x " << x;
            }
        }
    }
}

TEST_F(DrawTest, FocusCellFollowsTheCurrentColumn) {
    SelectOnly(2);
    const int y = RowTop(2) + 9;
    const COLORREF focus = platform::RGB(192, 0, 0);
    const COLORREF highlight = GetSysColor(platform::COLOR_HIGHLIGHT);
    // A point of the tree column's text area and one inside cell 2, away
    // from the dotted focus border.
    const int area = ColumnLeft(1) - 6;
    const int cell2 = ColumnLeft(2) + 50;
    const int cell3 = ColumnLeft(3) + 50;

    grid->SetCurSubItem(2);
    Repaint();
    QImage shot = Shot();
    EXPECT_EQ(At(shot, cell2, y), focus);
    EXPECT_EQ(At(shot, area, y), highlight);
    EXPECT_EQ(At(shot, cell3, y), highlight);

    // Sub-item 0 is the tree column, so the focus colour moves to its text area and the other cell
    // goes back to the highlight.
    grid->SetCurSubItem(0);
    Repaint();
    shot = Shot();
    EXPECT_EQ(At(shot, area, y), focus);
    EXPECT_EQ(At(shot, cell2, y), highlight);
    // Other rows are not lit.
    EXPECT_EQ(At(shot, area, RowTop(1) + 9), GetSysColor(platform::COLOR_WINDOW));
}

TEST_F(DrawTest, AMouseCellSelectionLightsOnlyTheFocusedRow) {
    struct Case {
        const char* what;
        bool active, byKeys;
        bool otherRowLit;
    };
    // Without a cell selection, both selected rows are lit; a cell selection made with the mouse
    // lights only row 2, which has the focus; one made with the keys lights both again.
    const Case cases[] = {
        {"no cell selection", false, false, true},
        {"cell selection with the mouse", true, false, false},
        {"cell selection with the keys", true, true, true},
    };
    const COLORREF highlight = GetSysColor(platform::COLOR_HIGHLIGHT);
    const COLORREF window = GetSysColor(platform::COLOR_WINDOW);
    grid->SetCurSubItem(4);
    // Rows 1 and 2 are selected and only row 2 is focused. Row 3 is never selected, so it stays
    // the window colour in every case.
    grid->SetItemState(1, platform::LVIS_SELECTED, platform::LVIS_SELECTED);
    grid->SetItemState(2, platform::LVIS_SELECTED | platform::LVIS_FOCUSED,
                       platform::LVIS_SELECTED | platform::LVIS_FOCUSED);
    const int x = ColumnLeft(1) - 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid->SetCellSelection(c.active, c.byKeys);
        Repaint();
        const QImage shot = Shot();
        EXPECT_EQ(At(shot, x, RowTop(2) + 9), highlight);
        EXPECT_EQ(At(shot, x, RowTop(1) + 9), c.otherRowLit ? highlight : window);
        EXPECT_EQ(At(shot, x, RowTop(3) + 9), window);
    }
}

TEST_F(DrawTest, RowAndCellColoursFillTheirAreas) {
    const COLORREF rowColor = platform::RGB(250, 200, 0);
    const COLORREF cellColor = platform::RGB(0, 200, 200);
    CItemInfo* info = grid->GetData(children[0]);
    info->SetItemBkColor(rowColor);
    info->SetSubItemBkColor(1, cellColor);
    Repaint();
    const QImage shot = Shot();
    const int y = RowTop(1) + 9;
    const COLORREF window = GetSysColor(platform::COLOR_WINDOW);
    // Here the row colour fills only the tree column's area, and column 1 keeps the window colour.
    EXPECT_EQ(At(shot, ColumnLeft(1) - 6, y), rowColor);
    EXPECT_EQ(At(shot, ColumnLeft(1) + 50, y), window);
    // The cell colour fills its column from just inside one edge to just inside the other.
    EXPECT_EQ(At(shot, ColumnLeft(2) + 1, y), cellColor);
    EXPECT_EQ(At(shot, ColumnLeft(3) - 1, y), cellColor);
    EXPECT_EQ(At(shot, ColumnLeft(3) + 1, y), window);
    EXPECT_EQ(At(shot, ColumnLeft(1) - 6, RowTop(2) + 9), window);
}

// Column 2 (sub-item 1) offers a combo box.
TEST_F(DrawTest, DropButtonShowsOnTheOnlySelectedFocusedRow) {
    struct Case {
        const char* what;
        CItemInfo::CONTROLTYPE kind;
        std::vector<int> selected;
        int focused;
        bool shown;
    };
    // Only the first case shows the button. Two selected rows, the editNoButton kind or the focus
    // on another row each hide it.
    const Case cases[] = {
        {"one selected focused row", CItemInfo::combobox, {2}, 2, true},
        {"two selected rows", CItemInfo::combobox, {1, 2}, 2, false},
        {"editor kind 2", CItemInfo::editNoButton, {2}, 2, false},
        {"selected row without the focus", CItemInfo::combobox, {2}, 3, false},
    };
    const int extent = platform::GetSystemMetrics(platform::SM_CYVSCROLL);
    // The button's width comes from the scroll bar metric, and the rect checks below assume it is
    // 14.
    ASSERT_EQ(extent, 14);
    const COLORREF highlight = GetSysColor(platform::COLOR_HIGHLIGHT);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Node* child : children)
            grid->GetData(child)->SetControlType(c.kind, 1);
        // Index -1 clears selection and focus on every row, so each case starts from none.
        grid->SetItemState(-1, 0, platform::LVIS_SELECTED | platform::LVIS_FOCUSED);
        for (int row : c.selected)
            grid->SetItemState(row, platform::LVIS_SELECTED, platform::LVIS_SELECTED);
        grid->SetItemState(c.focused, platform::LVIS_FOCUSED, platform::LVIS_FOCUSED);
        grid->SetCurSubItem(1);
        // The log is made just before the paint whose calls are read from it.
        platform::DcCallLog log;
        Repaint();
        const auto buttons = log.Calls(DcCallKind::DrawFrameControl);
        const QImage shot = Shot();
        const int right = ColumnLeft(3);
        const int top = RowTop(2);
        if (!c.shown) {
            EXPECT_TRUE(buttons.empty());
            // Without a button, the cell's top right corner stays the highlight.
            EXPECT_EQ(At(shot, right - 3, top + 3), highlight);
            continue;
        }
        ASSERT_EQ(buttons.size(), 1u);
        // The button sits flush with the cell's right edge, extent wide and one row high.
        EXPECT_EQ(buttons[0].rect, Rect(right - extent, top, right, top + kRowHeight));
        EXPECT_EQ(buttons[0].flags, platform::DFC_SCROLL);
        EXPECT_EQ(buttons[0].state, platform::DFCS_SCROLLDOWN);
        EXPECT_NE(At(shot, right - 3, top + 3), highlight);
        // Just left of the button the cell keeps the highlight.
        EXPECT_EQ(At(shot, right - extent - 3, top + 3), highlight);
    }
}

TEST_F(DrawTest, IconTheNodeAsksForBecomesTheRowsImage) {
    grid->icon = 1;
    platform::LVITEM item;
    item.mask = platform::LVIF_IMAGE;
    item.iItem = 1;
    grid->Invalidate();
    // Shot runs the paint in which the row's image changes to 1.
    const QImage shot = Shot();
    ASSERT_TRUE(grid->GetItem(&item));
    EXPECT_EQ(item.iImage, 1);
    // The paint that made the change asked for another, which shows it.
    EXPECT_EQ(At(shot, 40, IconMiddle(RowTop(1))), kImage1);
    // x 40 and x 24 fall inside the icons of row 1 and row 0, so both rows show image 1.
    EXPECT_EQ(At(shot, 24, IconMiddle(RowTop(0))), kImage1);
}

TEST_F(DrawTest, NoRowIsPaintedWithoutASmallImageList) {
    DrawGrid bare;
    ASSERT_TRUE(bare.Create(platform::WS_CHILD | platform::WS_VISIBLE,
                            platform::Rect(0, 0, 300, 200), owner.get(), 257));
    bare.SetFont(&font);
    bare.InsertColumn(0, "0", platform::LVCFMT_LEFT, 100);
    CItemInfo* info = new CItemInfo;
    info->SetItemText("text");
    info->SetItemBkColor(platform::RGB(250, 200, 0));
    bare.InsertRootItem(info);
    platform::DcCallLog log;
    bare.Invalidate();
    bare.UpdateWindow();
    // No SetImageList is called, so even a row with a text and a colour draws no text.
    EXPECT_TRUE(log.Calls(DcCallKind::DrawText).empty());
    EXPECT_TRUE(log.Calls(DcCallKind::ExtTextOut).empty());
}

// ---- what the drawing calls show

class DrawCallsTest : public DrawTest {
  protected:
    // Sub-item indices are one below column numbers, so column 2's text is sub-item 1.
    void SetSubText(int row, int column, const std::string& text) {
        grid->GetData(grid->GetTreeItem(row))->SetSubItemText(column - 1, text);
    }
    void SetFormat(int column, int format) {
        platform::LVCOLUMN col;
        col.mask = platform::LVCF_FMT;
        col.fmt = format;
        ASSERT_TRUE(grid->SetColumn(column, &col));
    }
    // The DrawText calls of one paint of the whole list.
    std::vector<platform::DcCall> PaintTexts() {
        platform::DcCallLog log;
        Repaint();
        return log.Calls(DcCallKind::DrawText);
    }
    // Returns the first call whose text starts with prefix, so a shortened text that ends in "..."
    // still matches by its first letters.
    static const platform::DcCall* Find(const std::vector<platform::DcCall>& calls,
                                        const std::string& prefix) {
        for (const auto& call : calls)
            if (call.text.compare(0, prefix.size(), prefix) == 0) return &call;
        return nullptr;
    }
};

TEST_F(DrawCallsTest, AlignmentIsKeptOnlyForTextsThatFit) {
    const std::string longText(60, 'W');
    struct Case {
        int format;
        std::string text;
        platform::UINT align;
    };
    // Texts that fit keep the column's alignment; 60 W's are too wide, so they are shortened and
    // drawn left-aligned.
    const Case cases[] = {
        {platform::LVCFMT_RIGHT, "fits", platform::DT_RIGHT},
        {platform::LVCFMT_CENTER, "fits", platform::DT_CENTER},
        {platform::LVCFMT_LEFT, "fits", platform::DT_LEFT},
        {platform::LVCFMT_RIGHT, longText, platform::DT_LEFT},
        {platform::LVCFMT_CENTER, longText, platform::DT_LEFT},
    };
    constexpr platform::UINT kAlign = platform::DT_RIGHT | platform::DT_CENTER;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.format) + " " + c.text);
        SetFormat(2, c.format);
        SetSubText(1, 2, c.text);
        const auto texts = PaintTexts();
        const platform::DcCall* call = Find(texts, c.text.substr(0, 4));
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->flags & kAlign, c.align);
        // Apart from alignment, the flags are the same fixed set in every case.
        EXPECT_EQ(call->flags & ~kAlign, 0xA24u);
        // Texts under 10 letters are drawn whole; the long one is drawn shortened, so its text
        // differs.
        EXPECT_EQ(call->text == c.text, c.text.size() < 10);
    }
}

TEST_F(DrawCallsTest, APaintOfOneColumnDrawsOnlyThatColumnsTexts) {
    // Each row gets a tree text and "cN" in each other column, so a draw from any other column
    // would show as a text other than "c2".
    for (int row = 0; row < 4; ++row) {
        grid->GetData(grid->GetTreeItem(row))->SetItemText("tree");
        grid->RefreshRowText(grid->GetTreeItem(row));
        for (int column = 1; column < kColumns; ++column) {
            // Built by append: GCC 12 at -O3 misreads "c" + std::string as an overlapping copy.
            std::string text("c");
            text += std::to_string(column);
            SetSubText(row, column, text);
        }
    }
    // Shot paints everything first, so the next paint covers only the band.
    Shot();
    platform::DcCallLog log;
    Rect band(ColumnLeft(2), 0, ColumnLeft(3), 300);
    grid->InvalidateRect(&band, TRUE);
    grid->UpdateWindow();
    const auto texts = log.Calls(DcCallKind::DrawText);
    // One text per row, four rows.
    EXPECT_EQ(texts.size(), 4u);
    for (const auto& call : texts) {
        EXPECT_EQ(call.text, "c2");
        EXPECT_GE(call.rect.left, band.left);
        EXPECT_LE(call.rect.right, band.right);
    }
}

TEST_F(DrawCallsTest, CellImageMovesItsTextRight) {
    SetSubText(1, 2, "pic");
    SetSubText(1, 3, "none");
    grid->GetData(children[0])->SetSubItemImage(1, 2);
    platform::DcCallLog log;
    Repaint();
    const auto texts = log.Calls(DcCallKind::DrawText);
    const platform::DcCall* pic = Find(texts, "pic");
    const platform::DcCall* none = Find(texts, "none");
    ASSERT_NE(pic, nullptr);
    ASSERT_NE(none, nullptr);
    // A cell image pushes the text right by the image width plus 8; a cell without one starts its
    // text 6 pixels in.
    EXPECT_EQ(pic->rect.left, ColumnLeft(2) + kIcon + 8);
    EXPECT_EQ(none->rect.left, ColumnLeft(3) + 6);
    const auto images = log.Calls(DcCallKind::DrawImage);
    bool cellImage = false;
    for (const auto& image : images)
        cellImage |= image.index == 2 && image.rect.left == ColumnLeft(2);
    EXPECT_TRUE(cellImage);
    const QImage shot = Shot();
    EXPECT_EQ(At(shot, ColumnLeft(2) + 8, IconMiddle(RowTop(1))), kImage2);
}

TEST_F(DrawCallsTest, TheTreeColumnTextIsTheWholeItemText) {
    // Longer than any fixed row buffer; the column is wide enough for it.
    const std::string text(300, 'i');
    grid->GetData(children[0])->SetItemText(text);
    grid->RefreshRowText(children[0]);
    grid->SetColumnWidth(0, 3000);
    const auto texts = PaintTexts();
    const platform::DcCall* call = Find(texts, "iii");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->text, text);
    // The same fixed flags as for the sub-item texts, with no alignment bit.
    EXPECT_EQ(call->flags, 0xA24u);
}

// A list whose texts are UTF-8 shortens a text between two characters,
// whatever the width of the cell, and draws it as UTF-8.
TEST_F(DrawCallsTest, AUtf8TextIsShortenedAtAWholeCharacter) {
    grid->SetTextCoding(platform::TextCoding::utf8);
    const QString letters(40, QChar(0x0416)); // Ж
    // toStdString gives UTF-8, 2 bytes per Ж, so the sub-item holds 80 bytes.
    SetSubText(1, 1, letters.toStdString());
    int shortened = 0;
    // Tries 26 widths, 20, 27 and so on up to 195, and expects more than 10 of them to show a
    // shortened text.
    for (int width = 20; width < 200; width += 7) {
        SCOPED_TRACE(width);
        grid->SetColumnWidth(1, width);
        const platform::DcCall* call = nullptr;
        const auto texts = PaintTexts();
        for (const auto& text : texts)
            if (text.rect.left >= ColumnLeft(1) && text.rect.right <= ColumnLeft(2)) call = &text;
        if (!call) continue; // no room for any text
        EXPECT_EQ(call->coding, platform::TextCoding::utf8);
        const QString shown = platform::FromCoded(call->text, call->coding);
        ASSERT_TRUE(shown.endsWith(QStringLiteral("...")));
        // The part kept must be exactly the leading letters; half a Ж in the bytes would not
        // decode to them.
        EXPECT_EQ(shown.chopped(3), letters.left(shown.size() - 3));
        ++shortened;
    }
    EXPECT_GT(shortened, 10);
}

TEST_F(DrawCallsTest, BadRowDataIsDrawnWithinItsCellsOrNotAtAll) {
    const std::string wide(400, 'M');
    // Row 1: no data at all. Row 2: images past the lists, a text far wider
    // than its cell, a combo box in a column of no width. Row 3: empty texts.
    grid->UpdateData(children[0], nullptr);
    // Image 99 is past the image lists, both as the node's icon and as row 2's sub-item 0 image.
    grid->icon = 99;
    CItemInfo* info = grid->GetData(children[1]);
    info->SetSubItemImage(0, 99);
    info->SetSubItemText(0, wide);
    info->SetSubItemText(1, "hidden");
    info->SetControlType(CItemInfo::combobox, 1);
    grid->GetData(children[2])->SetSubItemText(3, "");
    // Column 2 gets no width, which is where row 2's "hidden" text and combo box sit.
    grid->SetColumnWidth(2, 0);
    SelectOnly(2);
    platform::DcCallLog log;
    Repaint();
    Shot();
    for (const auto& call : log.Calls(DcCallKind::DrawText)) {
        SCOPED_TRACE(call.text);
        EXPECT_NE(call.text, "hidden");
        EXPECT_FALSE(call.text.empty());
        EXPECT_GE(call.rect.left, ColumnLeft(1));
        EXPECT_LE(call.rect.right, ColumnLeft(2));
        EXPECT_LT(call.text.size(), wide.size());
        // Each text drawn is row 2's wide sub-item 0, shortened to end in "..." inside column 1.
        // The row without data, the empty text and the zero-width column draw nothing.
        EXPECT_EQ(call.text.substr(call.text.size() - 3), "...");
    }
    EXPECT_FALSE(log.Calls(DcCallKind::DrawText).empty());
    // The combo box in the zero-width column gets no drop button.
    EXPECT_TRUE(log.Calls(DcCallKind::DrawFrameControl).empty());
}

} // namespace
