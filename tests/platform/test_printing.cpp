// Print jobs run to PDF files in a temporary folder; the print dialog and the
// preview are answered by hooks, so nothing waits for a user.
#include "draw/dc.h"
#include "draw/dcprintsurface.h"
#include "dialogs/messagebox.h"
#include "dialogs/printdialog.h"
#include "dialogs/printinfo.h"
#include "dialogs/printjob.h"
#include "dialogs/printview.h"
#include "draw/recordingprintsurface.h"
#include "draw/screendc.h"
#include "base/stringtable.h"
#include "pdfpages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>

#include <string>
#include <vector>

using namespace platform;

namespace {

// A view that counts its pages, records its hooks and draws a line per page.
class PagesView : public PrintView {
  public:
    // pages becomes the job's maximum page. breakWithSurface makes each page also draw through a
    // DcPrintSurface and start a new page, so one view page gives two PDF pages.
    explicit PagesView(unsigned pages, bool breakWithSurface = false)
        : pages_(pages), breakWithSurface_(breakWithSurface) {}
    // Records "prepare" and then leaves the decision to DoPreparePrinting. When the dialog is
    // cancelled, nothing after "prepare" runs.
    bool OnPreparePrinting(PrintInfo* info) override {
        info->SetMaxPage(pages_);
        calls.push_back("prepare");
        return DoPreparePrinting(info);
    }
    void OnBeginPrinting(Dc* dc, PrintInfo*) override {
        // Records whether the context is printing. Every job in these tests expects "begin
        // printing".
        calls.push_back(dc->IsPrinting() ? "begin printing" : "begin");
    }
    void OnPrint(Dc* dc, PrintInfo* info) override {
        // m_nCurPage counts from 1, which gives "page 1" and then "page 2".
        calls.push_back("page " + std::to_string(info->m_nCurPage));
        EXPECT_FALSE(info->m_rectDraw.IsRectEmpty());
        dc->TextOut(10, 10, std::string("page"));
        if (breakWithSurface_) {
            DcPrintSurface surface(*dc);
            EXPECT_GT(surface.lineHeight(), 0);
            EXPECT_GT(surface.pageHeight(), surface.lineHeight());
            surface.drawTabbed(10, 10, "a\tb");
            // newPage succeeds here, and the second drawTabbed lands on the following PDF page.
            EXPECT_TRUE(surface.newPage());
            surface.drawTabbed(10, 10, "c\td");
        }
    }
    void OnEndPrinting(Dc*, PrintInfo*) override { calls.push_back("end"); }

    std::vector<std::string> calls;

  private:
    unsigned pages_;
    bool breakWithSurface_;
};

// Fixture: every job writes to job.pdf in a temporary folder. The dialog hook counts its calls and
// returns answer, and the preview hook renders straight into the same file. TearDown clears all
// three settings so that later tests get the default dialogs.
class PrintingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath(QStringLiteral("job.pdf"));
        SetPrintOutputFile(pdf);
        SetPrintDialogRunner([this](QPrinter&) {
            ++dialogs;
            return answer;
        });
        // render draws the job's pages into the printer it is given, so a preview leaves a PDF
        // whose pages can be counted.
        SetPrintPreviewRunner([this](QPrinter&, const std::function<void(QPrinter&)>& render) {
            QPrinter preview;
            preview.setOutputFormat(QPrinter::PdfFormat);
            preview.setOutputFileName(pdf);
            render(preview);
        });
    }
    void TearDown() override {
        SetPrintOutputFile(QString());
        SetPrintDialogRunner(nullptr);
        SetPrintPreviewRunner(nullptr);
    }

    QTemporaryDir dir;
    QString pdf;
    int dialogs = 0;
    bool answer = true;
};

// For each command the checks cover whether the job printed, how many dialogs opened, which view
// calls ran and how many pages the PDF has (-1 when there is no file). Direct printing skips the
// dialog, a cancelled dialog stops after "prepare", and an unknown command calls nothing and
// returns false.
TEST_F(PrintingTest, CommandsRunTheHooksAndWriteThePages) {
    struct JobCase {
        const char* name;
        unsigned command;
        bool answer;
        bool printed;
        int dialogs;
        int pdfPages; // -1: no file
        std::vector<std::string> calls;
    };
    const std::vector<JobCase> cases = {
        {"direct",
         ID_FILE_PRINT_DIRECT,
         false,
         true,
         0,
         2,
         {"prepare", "begin printing", "page 1", "page 2", "end"}},
        {"dialog accepted",
         ID_FILE_PRINT,
         true,
         true,
         1,
         2,
         {"prepare", "begin printing", "page 1", "page 2", "end"}},
        {"dialog cancelled", ID_FILE_PRINT, false, false, 1, -1, {"prepare"}},
        {"preview",
         ID_FILE_PRINT_PREVIEW,
         false,
         true,
         0,
         2,
         {"prepare", "begin printing", "page 1", "page 2", "end"}},
        {"another command", 57606, true, false, 0, -1, {}},
    };
    for (const JobCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed each round so that one left by an earlier case is not counted.
        QFile::remove(pdf);
        dialogs = 0;
        answer = c.answer;
        PagesView view(2);
        PrintJob job(view);
        EXPECT_EQ(job.Run(c.command), c.printed);
        EXPECT_EQ(dialogs, c.dialogs);
        EXPECT_EQ(view.calls, c.calls);
        EXPECT_EQ(PdfPages(pdf), c.pdfPages);
    }
}

TEST_F(PrintingTest, PrintSurfaceBreaksPages) {
    PagesView view(1, true);
    PrintJob job(view);
    EXPECT_TRUE(job.Run(ID_FILE_PRINT_DIRECT));
    EXPECT_EQ(PdfPages(pdf), 2);
}

// An output path inside a folder that does not exist makes the printer fail to start. The job then
// shows one message box captioned with the application title. "end" still follows "begin
// printing", no page is printed and no file appears.
TEST_F(PrintingTest, APrinterThatCannotBeginAbortsTheJob) {
    MessageBoxRecorder boxes;
    const QString unwritable = dir.filePath(QStringLiteral("missing/folder/job.pdf"));
    SetPrintOutputFile(unwritable);
    PagesView view(2);
    PrintJob job(view);
    EXPECT_FALSE(job.Run(ID_FILE_PRINT_DIRECT));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"prepare", "begin printing", "end"}));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, QStringLiteral("Failed to start print job."));
    EXPECT_EQ(boxes.Calls()[0].caption, QString::fromLatin1(kAppTitle));
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST_F(PrintingTest, ThePreviewDialogPaintsThroughTheView) {
    // With no preview runner the job uses Qt's QPrintPreviewDialog, which the modal hook receives
    // in place of a modal run.
    SetPrintPreviewRunner(nullptr); // Qt's preview dialog
    int previewPages = -1;
    // The earlier hook is kept so that it can be restored after the job.
    const PrintModalHook previous = SetPrintModalHook([&previewPages](QDialog& dialog) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog);
        ASSERT_NE(preview, nullptr);
        dialog.show(); // the first show asks for the pages
        auto* widget = dialog.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(widget, nullptr);
        previewPages = widget->pageCount();
        // Rejecting closes the preview, yet the job returns true, and the view's calls run through
        // "end".
        dialog.reject();
    });
    PagesView view(3);
    PrintJob job(view);
    EXPECT_TRUE(job.Run(ID_FILE_PRINT_PREVIEW));
    SetPrintModalHook(previous);
    EXPECT_EQ(previewPages, 3);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"prepare", "begin printing", "page 1", "page 2",
                                                    "page 3", "end"}));
}

// A layout wider than the page is drawn smaller so that it spans the page:
// the page grows in the surface's units while text and lines keep theirs,
// and the context gets its own mapping back.
TEST(DcPrintSurfaceTest, AWiderLayoutIsScaledOntoThePage) {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("fit.pdf")));
    // At 300 dpi on A4, horz is the page width in device pixels, and every case below is a
    // multiple of it.
    printer.setResolution(300);
    printer.setPageSize(QPageSize(QPageSize::A4));
    Dc dc(&printer);
    const int horz = dc.GetDeviceCaps(HORZRES);
    const int vert = dc.GetDeviceCaps(VERTRES);
    ASSERT_GT(horz, 0);
    {
        DcPrintSurface surface(dc);
        const int line = surface.lineHeight();
        const int text = surface.textWidth("text");
        const struct {
            const char* name;
            int width;
            int pageWidth; // in the surface's units
        } cases[] = {
            {"narrower: full size", horz / 2, horz},
            {"as wide: full size", horz, horz},
            {"twice as wide: half size", 2 * horz, 2 * horz},
            {"three times as wide", 3 * horz, 3 * horz},
            {"none: full size again", 0, horz},
            {"twice as wide again", 2 * horz, 2 * horz},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // fitWidth raises the page width in the surface's units to the layout width when that
            // width exceeds horz, keeps horz otherwise, and goes back to horz for 0. A layout of 2
            // * horz gives a page width of 2 * horz and a page height of about 2 * vert. Line
            // height and text width stay the same.
            surface.fitWidth(c.width);
            EXPECT_EQ(surface.pageWidth(), c.pageWidth);
            EXPECT_NEAR(surface.pageHeight(), double(vert) * c.pageWidth / horz, 1);
            EXPECT_EQ(surface.lineHeight(), line);
            EXPECT_EQ(surface.textWidth("text"), text);
            Rect across(0, 0, c.pageWidth, 1);
            dc.LPtoDP(&across);
            // Whatever the case, mapping the page width to device units gives horz, so the layout
            // spans the paper.
            EXPECT_EQ(across.Width(), horz); // the page's width on the paper
        }
    }
    // Checked after the surface's scope has ended: a 100-unit square maps unchanged.
    Rect same(0, 0, 100, 100);
    dc.LPtoDP(&same);
    EXPECT_EQ(same, Rect(0, 0, 100, 100));
}

// The recording surface measures with the screen's font: a tab stop every eight average character
// widths, and a line height of tmHeight plus tmExternalLeading.
TEST(RecordingPrintSurfaceTest, TabsStopEveryEightAverageWidths) {
    RecordingPrintSurface surface;
    ScreenDc screen;
    TextMetrics tm;
    screen.GetTextMetrics(&tm);
    const int spacing = 8 * tm.tmAveCharWidth;
    ASSERT_GT(spacing, 0);
    EXPECT_EQ(surface.TabSpacing(), spacing);
    EXPECT_EQ(surface.lineHeight(), tm.tmHeight + tm.tmExternalLeading);

    // The text splits at tabs into "a", "bb", "" and "c". "a" starts at x 10. Because 10 plus the
    // width of "a" is below spacing, the first tab goes to spacing. "bb" ends before 2 * spacing,
    // so the second tab gives an empty piece there, and the third puts "c" at 3 * spacing.
    surface.drawTabbed(10, 20, "a\tbb\t\tc");
    surface.newPage();
    surface.drawTabbed(10, 20, "x");
    ASSERT_EQ(surface.Lines().size(), 2u);
    const auto& line = surface.Lines()[0];
    EXPECT_EQ(line.page, 1);
    EXPECT_EQ(line.text, "a\tbb\t\tc");
    const int bb = screen.GetTextExtent(std::string("bb")).cx;
    ASSERT_LT(10 + screen.GetTextExtent(std::string("a")).cx, spacing);
    ASSERT_LT(bb, spacing);
    std::vector<std::pair<int, std::string>> pieces;
    for (const auto& p : line.pieces)
        pieces.emplace_back(p.x, p.text);
    EXPECT_EQ(pieces, (std::vector<std::pair<int, std::string>>{
                          {10, "a"}, {spacing, "bb"}, {2 * spacing, ""}, {3 * spacing, "c"}}));
    // The same stops as the drawing context's own tab expansion.
    EXPECT_EQ(10 + screen.TabbedTextOut(10, 20, std::string("a\tbb\t\tc"), 0, nullptr, 0).cx,
              3 * spacing + screen.GetTextExtent(std::string("c")).cx);
    EXPECT_EQ(surface.Lines()[1].page, 2);
    EXPECT_EQ(surface.Pages(), 2);

    // Fitting a wider layout only makes the page larger in its units.
    EXPECT_EQ(surface.pageWidth(), 10000);
    surface.fitWidth(20000);
    EXPECT_EQ(surface.pageWidth(), 20000);
    EXPECT_EQ(surface.pageHeight(), 2000);
    surface.fitWidth(0);
    EXPECT_EQ(surface.pageHeight(), 1000);
}

// LoadString empties the output and returns false for an unset id. Once the string is set, it
// loads, and a view's print title uses it. A null output pointer gives false. The table is cleared
// at the end so that later tests see no strings.
TEST(StringTableTest, TextsLoadByTheirIds) {
    ClearStringResources();
    std::string text = "old";
    EXPECT_FALSE(LoadString(AFX_IDS_APP_TITLE, &text));
    EXPECT_EQ(text, "");
    SetStringResource(AFX_IDS_APP_TITLE, "Quorvandelix");
    EXPECT_TRUE(LoadString(AFX_IDS_APP_TITLE, &text));
    EXPECT_EQ(text, "Quorvandelix");
    EXPECT_EQ(PrintView().GetPrintTitle(), "Quorvandelix");
    EXPECT_FALSE(LoadString(1, nullptr));
    ClearStringResources();
}

} // namespace
