// The channel list's printout: a banner, then the rows' own texts, one line a
// node, each column starting at one place on every line, under the column
// titles at the head of every page, and each page's number at its foot. A
// list wider than the page is drawn smaller, so that no column is cut off.
#include "mysupergrid.h"

#include "draw/printsurface.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr char kPrintBanner[] = "GIVE ME A BREAK YOU KNOW PRINT PREVIEW IS NOT THE ISSUE HERE";
// Every line starts here, whatever its depth in the tree; the same room is
// left at the right.
constexpr int kPrintLeft = 10;
constexpr char kPageNumberFormat[] = "Page %d of %d";

// The texts of one printed line, one a column.
using PrintCells = std::vector<std::string>;

// What a node prints: its item text and each sub-item text, as its row holds
// them; a node without data prints as an empty item.
PrintCells NodeCells(const CItemInfo* info) {
    if (!info) return {std::string()};
    PrintCells cells{info->GetItemText()};
    for (int n = 0; n < info->GetSubItemCount(); ++n)
        cells.push_back(info->GetSubItemText(n));
    return cells;
}

// The printed line: every text followed by a tab.
std::string TabbedLine(const PrintCells& cells) {
    std::string line;
    for (const std::string& cell : cells)
        line += cell + '\t';
    return line;
}

// The list's column titles, in column order.
PrintCells ColumnTitles(const CSuperGridCtrl& grid) {
    PrintCells titles;
    for (int column = 0; column < grid.GetColumnCount(); ++column) {
        char title[256] = {};
        platform::LVCOLUMN col;
        col.mask = platform::LVCF_TEXT;
        col.pszText = title;
        col.cchTextMax = static_cast<int>(sizeof title);
        titles.push_back(grid.GetColumn(column, &col) ? title : "");
    }
    return titles;
}

// One line of the table; a root line follows an empty one.
struct PrintEntry {
    bool skipBefore;
    PrintCells cells;
};

// The nodes below node in pre-order, collapsed ones included.
void CollectDescendants(const CSuperGridCtrl& grid, CSuperGridCtrl::CTreeItem* node,
                        std::vector<PrintEntry>& entries) {
    platform::POSITION pos = grid.GetChildHeadPosition(node);
    while (pos) {
        CSuperGridCtrl::CTreeItem* child = grid.GetNextChild(node, pos);
        entries.push_back({false, NodeCells(grid.GetData(child))});
        CollectDescendants(grid, child, entries);
    }
}

// The tab stops: the right edges of the list's columns, measured in the
// surface's units by the average character widths of the two fonts; a
// column whose widest text does not fit is widened to hold it with a blank,
// so that no text pushes the columns after it along.
std::vector<int> ColumnStops(const CSuperGridCtrl& grid, const platform::PrintSurface& surface,
                             const PrintCells& titles, const std::vector<PrintEntry>& entries) {
    const size_t columns = titles.size();
    std::vector<int> widest(columns, 0);
    const auto widen = [&](const PrintCells& cells) {
        for (size_t column = 0; column < std::min(columns, cells.size()); ++column)
            widest[column] = std::max(widest[column], surface.textWidth(cells[column]));
    };
    widen(titles);
    for (const PrintEntry& entry : entries)
        widen(entry.cells);
    const int printAverage = surface.averageCharWidth();
    const QWidget* widget = grid.GetWidget();
    int screenAverage = widget ? QFontMetrics(widget->font()).averageCharWidth() : 0;
    if (screenAverage <= 0) screenAverage = printAverage;
    const int blank = surface.textWidth(" ");
    std::vector<int> stops;
    int x = kPrintLeft;
    for (size_t column = 0; column < columns; ++column) {
        const int listWidth = screenAverage > 0 ? grid.GetColumnWidth(static_cast<int>(column)) *
                                                      printAverage / screenAverage
                                                : 0;
        x += std::max(listWidth, widest[column] + blank);
        stops.push_back(x);
    }
    return stops;
}

// Places lines down the pages, one line height apart from a line height
// below the top. A page's foot holds its number, with an empty line above
// it; a line that would reach that empty line begins a new page, which opens
// with the column titles. The first line of a page, and the first under its
// head, is placed even where it does not fit, so that no line is lost and no
// page stays without one.
class PageLayout {
  public:
    struct Line {
        int page; // from 1
        int y;
        std::string text;
    };

    PageLayout(int lineHeight, int pageHeight)
        : m_height(lineHeight), m_bottom(pageHeight - 2 * lineHeight), m_y(lineHeight) {}

    // Leaves one line empty, except right under the column titles.
    void Skip() {
        if (!m_underHead) m_y += m_height;
    }
    // Places the column titles here and at the head of every later page.
    void StartTable(std::string titles) {
        m_head = std::move(titles);
        m_lines.push_back({m_page, m_y, m_head});
        m_y += m_height;
        m_underHead = true;
    }
    void Add(std::string text) {
        if (!m_underHead && m_y > m_height && m_y + m_height > m_bottom) {
            ++m_page;
            m_y = m_height;
            m_lines.push_back({m_page, m_y, m_head});
            m_y += m_height;
        }
        m_lines.push_back({m_page, m_y, std::move(text)});
        m_y += m_height;
        m_underHead = false;
    }

    const std::vector<Line>& Lines() const { return m_lines; }
    int Pages() const { return m_page; }
    // Where a page's number stands: the last line of the page.
    int FootY() const { return m_bottom + m_height; }

  private:
    int m_height;
    int m_bottom; // no line of the table passes this
    int m_y;
    int m_page = 1;
    bool m_underHead = false;
    std::string m_head;
    std::vector<Line> m_lines;
};

std::string PageNumber(int page, int pages) {
    char text[64];
    std::snprintf(text, sizeof text, kPageNumberFormat, page, pages);
    return text;
}

} // namespace

void CMySuperGrid::PrintRows(platform::PrintSurface& surface) {
    // The rows' texts, names among them, are the list's own UTF-8.
    surface.setTextCoding(GetTextCoding());
    const bool table = GetSelectedCount() > 0;
    std::vector<PrintEntry> entries;
    platform::POSITION pos = table ? GetRootHeadPosition() : nullptr;
    while (pos) {
        CTreeItem* root = GetNextRoot(pos);
        entries.push_back({true, NodeCells(GetData(root))});
        CollectDescendants(*this, root, entries);
    }
    const PrintCells titles = ColumnTitles(*this);
    const std::vector<int> stops = ColumnStops(*this, surface, titles, entries);

    // Everything drawn ends left of the room kept at the right; wider than
    // the page, it is scaled down onto it.
    int width = kPrintLeft + surface.textWidth(kPrintBanner);
    if (table) {
        if (!stops.empty()) width = std::max(width, stops.back());
        // No more pages than lines.
        const int most = static_cast<int>(entries.size()) + 1;
        width = std::max(width, kPrintLeft + surface.textWidth(PageNumber(most, most)));
    }
    surface.fitWidth(width + kPrintLeft);

    PageLayout layout(surface.lineHeight(), surface.pageHeight());
    layout.Add(kPrintBanner);
    if (table) {
        layout.Skip();
        layout.StartTable(TabbedLine(titles));
        for (const PrintEntry& entry : entries) {
            if (entry.skipBefore) layout.Skip();
            layout.Add(TabbedLine(entry.cells));
        }
    }

    surface.setTabStops(stops);
    const std::vector<PageLayout::Line>& lines = layout.Lines();
    size_t next = 0;
    for (int page = 1; page <= layout.Pages(); ++page) {
        if (page > 1 && !surface.newPage()) break;
        for (; next < lines.size() && lines[next].page == page; ++next)
            surface.drawTabbed(kPrintLeft, lines[next].y, lines[next].text);
        if (table) surface.drawTabbed(kPrintLeft, layout.FootY(), PageNumber(page, layout.Pages()));
    }
    surface.setTabStops({});
    surface.fitWidth(0);
}
