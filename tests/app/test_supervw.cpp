// The channel-list pane in a main window beside the tree: the list filling
// the pane, the printout on a recording surface, into PDF files and in the
// preview, and Ctrl+P reaching the pane only while it is the active view.
// Dialogs, the preview and message boxes go through the layer's hooks.
#include "panewindow.h"
#include "pdfpages.h"

#include "base/muldiv.h"
#include "dbstate.h"
#include "draw/dccalllog.h"
#include "imagebuilder.h"
#include "dialogs/messagebox.h"
#include "dialogs/printdialog.h"
#include "dialogs/printjob.h"
#include "draw/recordingprintsurface.h"
#include "slm.h"
#include "wrapper.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QDir>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

namespace {

constexpr char kBanner[] = "GIVE ME A BREAK YOU KNOW PRINT PREVIEW IS NOT THE ISSUE HERE";
constexpr uint8_t kSlot = 53; // a user slot: its only transponder is row 0
constexpr int kNameColumn = 1;
constexpr char kEditedName[] = "Edited name";
// The root row's line: its text and no sub-items.
constexpr char kRootLine[] = "User A | 12500\t";

using Line = platform::RecordingPrintSurface::Line;

// Services enough for three pages or more on any paper.
constexpr int kLongList = 300;

// The column titles, in column order.
const std::vector<std::string> kTitles = {"Channel No.", "Service Name", "VID",  "AID", "PCRPID",
                                          "ServiceID",   "LOCK",         "TYPE", "CAS"};

// A line's texts each followed by a tab, as the printout writes a line.
std::string Tabbed(const std::vector<std::string>& texts) {
    std::string line;
    for (const std::string& text : texts)
        line += text + '\t';
    return line;
}

// "Page <page> of <pages>", the number at a page's foot.
std::string PageNumber(int page, int pages) {
    return "Page " + std::to_string(page) + " of " + std::to_string(pages);
}

// Services with the widest texts each column shows: names of 21 of the widest
// letters, five-digit PIDs, every CA family's name (and "ETC"), locked and
// not, TV and radio.
std::vector<SvcInfo> WidestServices(int count) {
    static const uint16_t kCasIds[] = {0x0100, 0x0500, 0x0600, 0x0900, 0x0B00, 0x0D00,
                                       0x1700, 0x0E00, 0x2600, 0x1800, 0};
    std::vector<SvcInfo> services;
    for (int n = 0; n < count; ++n) {
        const std::string name(21, n % 2 ? 'M' : 'W');
        const auto pid = static_cast<uint16_t>(65535 - n);
        SvcInfo svc = MakeService(name.c_str(), n % 3 ? SVC_TYPE_TV : SVC_TYPE_RADIO, pid, pid);
        svc.casId[0] = kCasIds[static_cast<size_t>(n) % std::size(kCasIds)];
        if (n % 2) svc.flags |= SVCF_LOCK;
        services.push_back(svc);
    }
    return services;
}

// The texts a print job drew, read back from the drawing-call log: the pieces
// of each line between tabs, page by page, placed on the paper in device
// pixels.
struct DrawnPiece {
    std::string text;
    platform::Rect onPaper;
};
using DrawnLine = std::vector<DrawnPiece>;
using DrawnPage = std::vector<DrawnLine>;

std::vector<DrawnPage> ReadDrawnPages(const platform::DcCallLog& log) {
    std::vector<DrawnPage> pages;
    int lastTop = -1;
    for (const platform::DcCall& call : log.Calls()) {
        if (call.kind == platform::DcCallKind::StartPage) {
            pages.emplace_back();
            lastTop = -1;
        }
        if (call.kind != platform::DcCallKind::TabbedTextOut || pages.empty()) continue;
        const auto x = [&](int v) {
            return platform::MulDiv(v - call.windowOrg.x, call.viewportExt.cx, call.windowExt.cx);
        };
        const auto y = [&](int v) {
            return platform::MulDiv(v - call.windowOrg.y, call.viewportExt.cy, call.windowExt.cy);
        };
        const platform::Rect onPaper(x(call.rect.left), y(call.rect.top), x(call.rect.right),
                                     y(call.rect.bottom));
        // The pieces of one line follow each other at one height.
        if (onPaper.top != lastTop) pages.back().emplace_back();
        pages.back().back().push_back({call.text, onPaper});
        lastTop = onPaper.top;
    }
    return pages;
}

std::vector<std::string> Texts(const DrawnLine& line) {
    std::vector<std::string> texts;
    for (const DrawnPiece& piece : line)
        texts.push_back(piece.text);
    return texts;
}

// The pages of a printout whose every page ends in its number, "Page <p> of
// <the pages drawn>"; -1 when one does not.
int NumberedPages(const std::vector<DrawnPage>& pages) {
    const int count = static_cast<int>(pages.size());
    for (int p = 0; p < count; ++p) {
        const DrawnPage& page = pages[static_cast<size_t>(p)];
        if (page.empty() ||
            Texts(page.back()) != std::vector<std::string>{PageNumber(p + 1, count)})
            return -1;
    }
    return count;
}

class SuperVwTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath(QStringLiteral("list.pdf"));
        platform::SetPrintDialogRunner([this](QPrinter&) {
            ++dialogs;
            return dialogAnswer;
        });
    }

    void TearDown() override {
        window.reset();
        platform::SetPrintOutputFile(QString());
        platform::SetPrintDialogRunner(nullptr);
        platform::SetPrintPreviewRunner(nullptr);
        platform::SetPrintModalHook(nullptr);
        DB_ResetAllState();
    }

    // Opens an image with one user satellite, one transponder and services
    // "Svc 0" .. on it, shows the main window and selects the transponder.
    void Open(int services) {
        std::vector<SvcInfo> records;
        for (int n = 0; n < services; ++n) {
            const std::string name = "Svc " + std::to_string(n);
            const auto pid = static_cast<uint16_t>(0x100 + 2 * n);
            records.push_back(MakeService(name.c_str(), SVC_TYPE_TV, pid, pid + 1));
        }
        OpenList("User A", records);
    }

    // The same with the satellite's name and the services given.
    void OpenList(const char* satellite, const std::vector<SvcInfo>& services) {
        ImageSpec spec;
        spec.satellites[kSlot] = MakeSatellite(satellite, 282, 10600000);
        const TsInfo ts = MakeTs(12500, 30000, 0, kSlot);
        spec.transponders = {ts.tp};
        spec.transportStreams = {ts};
        for (const SvcInfo& service : services)
            spec.services.push_back({service, 0});
        DB_ResetAllState();
        ASSERT_TRUE(BuildImage(spec));
        const std::vector<uint8_t> bytes(g_FlashImage, g_FlashImage + DB_IMAGE_SIZE);
        DB_ResetAllState();
        ASSERT_EQ(DB_DocumentInit(), DBERR_OK);
        ASSERT_EQ(DB_OpenImage(bytes.data(), bytes.size()), DBERR_OK);

        window = std::make_unique<PaneWindow>();
        ASSERT_TRUE(window->ShowActive());
        window->SelectTransponder(kSlot, 0);
        ASSERT_EQ(Grid().GetItemCount(), static_cast<int>(services.size()) + 1);
    }

    CMySuperGrid& Grid() { return window->view->m_grid; }

    // The texts of a row of the list, in column order.
    std::vector<std::string> RowTexts(int row) {
        std::vector<std::string> texts;
        for (int column = 0; column < Grid().GetColumnCount(); ++column)
            texts.push_back(Grid().GetItemText(row, column));
        return texts;
    }
    // The same as a printed line.
    std::string RowLine(int row) { return Tabbed(RowTexts(row)); }

    void SelectRoot() { Grid().SelectRows(TRUE, 0, 0); }

    // Commits text into a cell as an in-place editor's end of edit does.
    void Commit(int row, int column, const std::string& text) {
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back('\0');
        platform::LV_ITEM item;
        item.mask = platform::LVIF_TEXT;
        item.iItem = row;
        item.iSubItem = column;
        item.pszText = buffer.data();
        item.cchTextMax = static_cast<int>(text.size());
        Grid().CommitCellText(Grid().GetTreeItem(row), &item);
    }

    void Click(QWidget* widget, QPoint pos) {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
    }

    QTemporaryDir dir;
    QString pdf;
    int dialogs = 0;
    bool dialogAnswer = false;
    platform::MessageBoxRecorder boxes;
    std::unique_ptr<PaneWindow> window;
};

TEST_F(SuperVwTest, TheListFillsThePaneWithItsBorderOutsideTheTopAndLeftEdges) {
    Open(3);
    EXPECT_EQ(window->view->GetDlgItem(CSuperVw::kGridId), &Grid());
    EXPECT_TRUE(Grid().IsWindowVisible());
    EXPECT_EQ(Grid().GetColumnCount(), 9);
    const QSize sizes[] = {{800, 500}, {640, 380}, {1100, 720}, {500, 300}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        QWidget* pane = window->view->GetWidget();
        QWidget* list = Grid().GetWidget();
        const auto fills = [&] {
            return list->geometry() == QRect(-1, -1, pane->width(), pane->height());
        };
        EXPECT_TRUE(QTest::qWaitFor(fills, 2000));
        EXPECT_EQ(list->geometry(), QRect(-1, -1, pane->width(), pane->height()));
        EXPECT_TRUE(list->isVisible());
    }
}

TEST_F(SuperVwTest, RefreshListRebuildsTheListFromTheDatabase) {
    Open(3);
    SvcHandle first = SVC_HANDLE_INVALID;
    const TpInfo key = window->tree->m_tpInfo;
    ASSERT_EQ(SLM_GetNthServiceHandleWithTpInfo(&key, 0, &first), DBERR_OK);
    ASSERT_EQ(SLM_DeleteService(first), DBERR_OK);
    EXPECT_EQ(Grid().GetItemCount(), 4); // rebuilt only on request
    window->view->RefreshList(TRUE);
    ASSERT_EQ(Grid().GetItemCount(), 3);
    EXPECT_EQ(Grid().GetItemText(1, kNameColumn), "Svc 1");
    EXPECT_EQ(Grid().GetItemText(2, kNameColumn), "Svc 2");
}

TEST_F(SuperVwTest, PrintRowsWritesTheBannerAndEveryNodeOfTheList) {
    Open(3);
    platform::RecordingPrintSurface probe;
    const int h = probe.lineHeight();
    ASSERT_GT(h, 0);

    // Nothing selected: the banner alone.
    {
        platform::RecordingPrintSurface surface;
        Grid().PrintRows(surface);
        ASSERT_EQ(surface.Lines().size(), 1u);
        const Line& banner = surface.Lines()[0];
        EXPECT_EQ(std::make_tuple(banner.page, banner.x, banner.y, banner.text),
                  std::make_tuple(1, 10, h, std::string(kBanner)));
    }

    // The root selected and collapsed, a cell edited since the rebuild: the
    // banner, the titles over the root line, every service, and the page's
    // number at its foot.
    Commit(2, kNameColumn, kEditedName);
    std::vector<std::string> expected = {kBanner, Tabbed(kTitles), kRootLine};
    for (int row = 1; row < Grid().GetItemCount(); ++row)
        expected.push_back(RowLine(row));
    expected.push_back(PageNumber(1, 1));
    EXPECT_EQ(expected[4], "2\t" + std::string(kEditedName) + "\t258\t259\t258\t" +
                               Grid().GetItemText(2, 5) + "\tFALSE\tT V\tETC\t");
    Grid().Collapse(Grid().GetTreeItem(0));
    ASSERT_EQ(Grid().GetItemCount(), 1);
    SelectRoot();
    ASSERT_EQ(Grid().GetSelectedCount(), 1u);

    platform::RecordingPrintSurface surface;
    Grid().PrintRows(surface);
    std::vector<std::string> texts;
    std::vector<int> ys;
    for (const Line& line : surface.Lines()) {
        texts.push_back(line.text);
        ys.push_back(line.y);
        EXPECT_EQ(line.x, 10);
        EXPECT_EQ(line.page, 1);
    }
    EXPECT_EQ(texts, expected);
    const int foot = surface.pageHeight() - h;
    EXPECT_EQ(ys, (std::vector<int>{h, 3 * h, 4 * h, 5 * h, 6 * h, 7 * h, foot}));
}

TEST_F(SuperVwTest, PrintRowsContinuesOnNewPagesWithoutLosingALine) {
    constexpr int kServices = 20;
    Open(kServices);
    const int h = platform::RecordingPrintSurface().lineHeight();
    ASSERT_GT(h, 0);
    SelectRoot();

    // Lines at h .. 6h, an empty one at 7h, the number at 8h.
    platform::RecordingPrintSurface surface(9 * h);
    Grid().PrintRows(surface);
    // Page 1: banner, titles, root and two services; then the titles and
    // five services a page.
    constexpr int kPages = 5;
    std::vector<std::tuple<int, int, std::string>> expected = {
        {1, h, kBanner}, {1, 3 * h, Tabbed(kTitles)}, {1, 4 * h, kRootLine}};
    for (int n = 0; n < kServices; ++n) {
        const int page = n < 2 ? 1 : 2 + (n - 2) / 5;
        const int y = n < 2 ? (5 + n) * h : (2 + (n - 2) % 5) * h;
        if (n >= 2 && (n - 2) % 5 == 0) {
            expected.emplace_back(page - 1, 8 * h, PageNumber(page - 1, kPages));
            expected.emplace_back(page, h, Tabbed(kTitles));
        }
        expected.emplace_back(page, y, RowLine(n + 1));
    }
    expected.emplace_back(kPages, 8 * h, PageNumber(kPages, kPages));
    std::vector<std::tuple<int, int, std::string>> printed;
    for (const Line& line : surface.Lines())
        printed.emplace_back(line.page, line.y, line.text);
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(surface.Pages(), kPages);
}

TEST_F(SuperVwTest, PrintWithoutDialogWritesEveryPageToTheFile) {
    struct PdfCase {
        const char* name;
        int services;
        bool selectRoot;
        int leastPages; // the pages the printout numbers, 0: none numbered
    };
    const PdfCase cases[] = {
        {"nothing selected", kLongList, false, 0},
        {"short list", 3, true, 1},
        {"long list", kLongList, true, 3},
    };
    for (const PdfCase& c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        Open(c.services);
        if (c.selectRoot) SelectRoot();
        const QString file = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        platform::SetPrintOutputFile(file);
        platform::DcCallLog log;
        EXPECT_TRUE(window->view->ExecuteCommand(platform::ID_FILE_PRINT_DIRECT));
        EXPECT_EQ(dialogs, 0);
        EXPECT_TRUE(boxes.Calls().empty());
        const std::vector<DrawnPage> pages = ReadDrawnPages(log);
        if (c.leastPages == 0) {
            ASSERT_EQ(pages.size(), 1u);
            ASSERT_EQ(pages[0].size(), 1u);
            EXPECT_EQ(Texts(pages[0][0]), std::vector<std::string>{kBanner});
        } else {
            EXPECT_GE(static_cast<int>(pages.size()), c.leastPages);
            EXPECT_EQ(NumberedPages(pages), static_cast<int>(pages.size()));
        }
        EXPECT_EQ(PdfPages(file), static_cast<int>(pages.size()));
    }
}

TEST_F(SuperVwTest, ThePrintDialogComesFirstAndACancelPrintsNothing) {
    Open(3);
    SelectRoot();
    platform::SetPrintOutputFile(pdf);
    dialogAnswer = false;
    EXPECT_TRUE(window->view->ExecuteCommand(platform::ID_FILE_PRINT));
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(QFile::exists(pdf));
    dialogAnswer = true;
    EXPECT_TRUE(window->view->ExecuteCommand(platform::ID_FILE_PRINT));
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(PdfPages(pdf), 1);
}

TEST_F(SuperVwTest, AJobThatCannotStartIsReportedAndChangesNothing) {
    Open(3);
    SelectRoot();
    const QString unwritable = dir.filePath(QStringLiteral("no/such/folder/list.pdf"));
    platform::SetPrintOutputFile(unwritable);
    window->view->ExecuteCommand(platform::ID_FILE_PRINT_DIRECT);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, QStringLiteral("Failed to start print job."));
    EXPECT_EQ(boxes.Calls()[0].caption, QStringLiteral("Quorvandelix"));
    EXPECT_FALSE(QFile::exists(unwritable));
    EXPECT_EQ(Grid().GetItemCount(), 4);
    EXPECT_EQ(Grid().GetSelectedCount(), 1u);
}

TEST_F(SuperVwTest, ThePreviewShowsThePagesThatOnPrintDraws) {
    Open(kLongList);
    SelectRoot();
    int previews = 0;
    int shownPages = -1;
    int numberedPages = -1;
    platform::SetPrintModalHook([&](QDialog& dialog) {
        ++previews;
        auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog);
        ASSERT_NE(preview, nullptr);
        platform::DcCallLog log;
        dialog.show(); // its first show asks for the pages
        auto* pages = dialog.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(pages, nullptr);
        shownPages = pages->pageCount();
        numberedPages = NumberedPages(ReadDrawnPages(log));
        dialog.reject();
    });
    EXPECT_TRUE(window->view->ExecuteCommand(platform::ID_FILE_PRINT_PREVIEW));
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(dialogs, 0);
    EXPECT_GE(numberedPages, 3);
    EXPECT_EQ(shownPages, numberedPages);
}

TEST_F(SuperVwTest, CtrlPPrintsOnlyWhileThePaneIsTheActiveView) {
    Open(3);
    QWidget* list = Grid().GetClientWidget();
    QWidget* tree = window->tree->viewport();
    struct FocusCase {
        const char* name;
        QWidget* clicked;
        int dialogs;
    };
    const FocusCase cases[] = {
        {"list", list, 1},
        {"tree", tree, 0},
        {"list again", list, 1},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs = 0;
        Click(c.clicked, QPoint(20, 10));
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.clicked->window()->isActiveWindow(); }));
        QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(dialogs, c.dialogs);
    }
}

// Every column starts at one x on every printed line, however long a name:
// the stops stand at the list's column edges, a column widened only as far
// as its widest text needs.
TEST_F(SuperVwTest, PrintedColumnsStartAtTheSamePlaceOnEveryLine) {
    Open(3);
    Commit(2, kNameColumn, "WWWWWWWWWWWWWWWWWWWWW"); // wider than its column
    SelectRoot();
    platform::RecordingPrintSurface surface;
    Grid().PrintRows(surface);
    // The titles and the three services.
    std::vector<const Line*> table;
    for (const Line& line : surface.Lines())
        if (line.pieces.size() > 2) table.push_back(&line);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0]->text, Tabbed(kTitles));
    const int columns = Grid().GetColumnCount();
    for (const Line* line : table)
        ASSERT_EQ(static_cast<int>(line->pieces.size()), columns + 1) << line->text;
    const int screenAverage = QFontMetrics(Grid().GetWidget()->font()).averageCharWidth();
    const int printAverage = surface.averageCharWidth();
    int edge = 10;
    for (int column = 0; column < columns; ++column) {
        SCOPED_TRACE(column);
        const int x = table[0]->pieces[static_cast<size_t>(column)].x;
        for (const Line* line : table)
            EXPECT_EQ(line->pieces[static_cast<size_t>(column)].x, x);
        EXPECT_GE(x, edge) << "not before the column's edge";
        edge = x + Grid().GetColumnWidth(column) * printAverage / screenAverage;
    }
    // The name column holds the long name with room to spare.
    const auto& pieces = table[2]->pieces;
    ASSERT_EQ(pieces[1].text, "WWWWWWWWWWWWWWWWWWWWW");
    EXPECT_GT(pieces[2].x, pieces[1].x + surface.textWidth(pieces[1].text));
}

// On every paper the widest text of every column is printed whole and ends
// inside the page's printable width (a list wider than the page is drawn
// smaller); every page opens with the column titles, each over its column,
// and ends in its number.
TEST_F(SuperVwTest, EveryColumnFitsThePaperAndEveryPageHasTitlesAndItsNumber) {
    OpenList("WWWWWWWWWWWWWWW", WidestServices(kLongList));
    SelectRoot();
    // The lines under the titles: the root, then every service, each ending
    // in the empty text after its last tab.
    std::vector<std::vector<std::string>> expectedTable = {{Grid().GetItemText(0, 0), ""}};
    for (int row = 1; row < Grid().GetItemCount(); ++row) {
        expectedTable.push_back(RowTexts(row));
        expectedTable.back().emplace_back();
    }
    std::vector<std::string> titles = kTitles;
    titles.emplace_back();

    struct Paper {
        const char* name;
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
    };
    const Paper papers[] = {
        {"A4 portrait", QPageSize::A4, QPageLayout::Portrait},
        {"A4 landscape", QPageSize::A4, QPageLayout::Landscape},
        {"Letter portrait", QPageSize::Letter, QPageLayout::Portrait},
    };
    for (const Paper& c : papers) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        QSize printable;
        platform::SetPrintDialogRunner([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            printer.setPageSize(QPageSize(c.size));
            printer.setPageOrientation(c.orientation);
            printable = printer.pageLayout().paintRectPixels(printer.resolution()).size();
            return true;
        });
        platform::DcCallLog log;
        ASSERT_TRUE(window->view->ExecuteCommand(platform::ID_FILE_PRINT));
        const std::vector<DrawnPage> pages = ReadDrawnPages(log);
        ASSERT_GE(pages.size(), 2u);
        EXPECT_EQ(NumberedPages(pages), static_cast<int>(pages.size()));
        EXPECT_EQ(PdfPages(file), static_cast<int>(pages.size()));

        std::vector<std::string> misplaced;
        std::vector<std::vector<std::string>> table;
        for (size_t p = 0; p < pages.size(); ++p) {
            const DrawnPage& page = pages[p];
            const size_t head = p == 0 ? 1 : 0; // page 1 has the banner first
            ASSERT_GT(page.size(), head + 2) << "page " << p + 1;
            if (p == 0) {
                EXPECT_EQ(Texts(page[0]), std::vector<std::string>{kBanner});
            }
            const DrawnLine& titleLine = page[head];
            EXPECT_EQ(Texts(titleLine), titles) << "page " << p + 1;
            for (size_t l = 0; l < page.size(); ++l) {
                const DrawnLine& line = page[l];
                const bool inTable = l > head && l + 1 < page.size();
                if (inTable) table.push_back(Texts(line));
                for (size_t i = 0; i < line.size(); ++i) {
                    const platform::Rect& at = line[i].onPaper;
                    const bool onPaper = at.left >= 0 && at.right <= printable.width() &&
                                         at.top >= 0 && at.bottom <= printable.height();
                    const bool inColumn =
                        !inTable || i >= titleLine.size() || at.left == titleLine[i].onPaper.left;
                    const bool clear = i + 1 == line.size() || at.right <= line[i + 1].onPaper.left;
                    if (!onPaper || !inColumn || !clear)
                        misplaced.push_back("page " + std::to_string(p + 1) + " \"" + line[i].text +
                                            "\" at " + std::to_string(at.left) + ".." +
                                            std::to_string(at.right));
                }
            }
            // The number stands below every other line.
            EXPECT_GT(page.back()[0].onPaper.top, page[page.size() - 2][0].onPaper.top);
        }
        if (misplaced.size() > 5) misplaced.resize(5);
        EXPECT_TRUE(misplaced.empty())
            << "printable width " << printable.width() << ": " << Tabbed(misplaced);
        EXPECT_EQ(table, expectedTable);
    }
}

// With no printer installed, Ctrl+P's dialog offers "Print to File (PDF)",
// starts on it with a file named after the document in the home folder, and
// printing writes the list's page into that file.
TEST_F(SuperVwTest, ThePrintDialogOffersPrintToPdfAndWritesTheFile) {
    Open(3);
    const QByteArray home = qgetenv("HOME");
    const QString scratchHome = dir.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(scratchHome));
    qputenv("HOME", QFile::encodeName(scratchHome));
    platform::SetPrintDialogRunner(nullptr); // the real dialog, through the modal hook
    QStringList printers;
    QString current;
    platform::SetPrintModalHook([&](QDialog& dialog) {
        for (QComboBox* combo : dialog.findChildren<QComboBox*>()) {
            if (combo->findText(QStringLiteral("Print to File (PDF)")) < 0) continue;
            for (int i = 0; i < combo->count(); ++i)
                printers << combo->itemText(i);
            current = combo->currentText();
        }
        // Off a desktop the dialog names the folder only: the user types a name.
        if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
            if (name->text().endsWith(QLatin1Char('/'))) name->setText(name->text() + "list.pdf");
        dialog.accept();
    });
    Click(Grid().GetClientWidget(), QPoint(20, 10));
    SelectRoot();
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    qputenv("HOME", home);
    EXPECT_TRUE(printers.contains(QStringLiteral("Print to File (PDF)")))
        << printers.join(QStringLiteral(", ")).toStdString();
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        EXPECT_EQ(current, QStringLiteral("Print to File (PDF)"));
        EXPECT_TRUE(boxes.Calls().empty());
        const QStringList written = QDir(scratchHome).entryList({QStringLiteral("*.pdf")});
        ASSERT_EQ(written.size(), 1) << written.join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(PdfPages(QDir(scratchHome).filePath(written[0])), 1);
    }
}

} // namespace
