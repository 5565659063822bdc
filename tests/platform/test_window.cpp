// The window core: creation, messages sent and posted, notifications through
// the owner, keys and paint reaching the handlers.
#include "window_fixture.h"

#include "draw/memorydc.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace platform_test {
namespace {

// Each test gets a new log and a top window whose entries, such as "top OnNotify", go into that
// same log.
class WindowTest : public ::testing::Test {
  protected:
    Log log;
    TopWindow top{&log};

    // Creates child with the given id at (10, 10, 110, 60), focused.
    void MakeChild(LogWindow& child, UINT id = 100) {
        // These are ASSERTs in a void helper, so a failure only returns from the helper and the
        // test goes on.
        ASSERT_TRUE(top.active);
        ASSERT_TRUE(child.Create(WS_CHILD | WS_VISIBLE, Rect(10, 10, 110, 60), &top.window, id));
        child.SetFocus();
        // Drops the creation and focus entries, so each test's expected log starts with its own
        // messages.
        log.clear();
    }
};

TEST_F(WindowTest, CreateRunsOnCreateAndMinusOneFails) {
    LogWindow ok("child", &log);
    ASSERT_TRUE(ok.Create(WS_CHILD | WS_VISIBLE, Rect(10, 20, 110, 70), &top.window, 7));
    EXPECT_TRUE(ok.IsWindow());
    EXPECT_EQ(ok.GetDlgCtrlID(), 7);
    EXPECT_EQ(ok.GetParent(), &top.window);
    EXPECT_EQ(top.window.GetDlgItem(7), &ok);
    Rect client;
    ok.GetClientRect(&client);
    // The client rect is the window rect moved to the origin: 110-10 by 70-20 gives 100 by 50.
    EXPECT_EQ(client, Rect(0, 0, 100, 50));

    LogWindow failing("bad", &log);
    // With -1 from OnCreate, Create returns false and keeps no widget, yet OnDestroy and
    // OnNcDestroy still run, as the log below shows.
    failing.createResult = -1;
    log.clear();
    EXPECT_FALSE(failing.Create(WS_CHILD | WS_VISIBLE, Rect(0, 0, 10, 10), &top.window, 8));
    EXPECT_FALSE(failing.IsWindow());
    EXPECT_EQ(failing.GetWidget(), nullptr);
    EXPECT_EQ(log, (Log{"bad OnCreate", "bad OnDestroy", "bad OnNcDestroy"}));
}

TEST_F(WindowTest, SendRunsAtOncePostRunsLaterAndDiesWithTheWindow) {
    LogWindow child("child", &log);
    MakeChild(child);
    child.SendMessage(WM_TIMER, 1);
    EXPECT_EQ(log, (Log{"child OnTimer 1"}));

    child.PostMessage(WM_TIMER, 2);
    child.PostMessage(WM_TIMER, 3);
    // Posted messages wait for the event loop, so only the sent one is logged so far.
    EXPECT_EQ(log.size(), 1u);
    QCoreApplication::processEvents();
    // Posted messages run in the order they were posted.
    EXPECT_EQ(log, (Log{"child OnTimer 1", "child OnTimer 2", "child OnTimer 3"}));

    child.PostMessage(WM_TIMER, 4);
    child.DestroyWindow();
    // Clearing after the destroy leaves only what the loop runs; the message posted to the
    // destroyed window must not run.
    log.clear();
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowTest, NotificationIsOfferedToTheSenderBeforeTheOwner) {
    struct Case {
        const char* name;
        bool senderTakes;
        Log expected;
        LRESULT result;
    };
    // When the sender declines the reflected notification, the owner's OnNotify runs too and its
    // result comes back; when the sender takes it, the owner never sees it.
    const Case cases[] = {
        {"sender declines", false, {"child OnNotifyReflect -101", "top OnNotify -101"}, 7},
        {"sender takes it", true, {"child OnNotifyReflect -101"}, 5},
    };
    for (const Case& c : cases) {
        LogWindow child("child", &log);
        MakeChild(child);
        child.reflect = [&](NMHDR*) { return c.senderTakes ? TRUE : FALSE; };
        NMLISTVIEW record;
        // SendNotify fills the header's sender and id itself, so the record needs no setup.
        EXPECT_EQ(child.SendNotify(LVN_ITEMCHANGED, &record.hdr), c.result) << c.name;
        EXPECT_EQ(record.hdr.hwndFrom, &child) << c.name;
        EXPECT_EQ(record.hdr.idFrom, 100u) << c.name;
        EXPECT_EQ(log, c.expected) << c.name;
        // Each case destroys its child, so the next case's child can take id 100 again.
        child.DestroyWindow();
    }
}

TEST_F(WindowTest, LetterPassesHookKeyDownHookCharHookKeyUp) {
    LogWindow child("child", &log);
    MakeChild(child);
    QTest::keyClick(child.GetWidget(), Qt::Key_A);
    // For the key down, the character and the key up, the child's hook runs first, then the top
    // window's, then the child's handler. The key messages carry 65 and the character 97, the
    // lower-case letter.
    EXPECT_EQ(log, (Log{"child hook WM_KEYDOWN 65", "top hook WM_KEYDOWN 65", "child OnKeyDown 65",
                        "child hook WM_CHAR 97", "top hook WM_CHAR 97", "child OnChar 97",
                        "child hook WM_KEYUP 65", "top hook WM_KEYUP 65", "child OnKeyUp 65"}));
}

TEST_F(WindowTest, PaintReachesOnPaintAndShowsWhatItDrew) {
    LogWindow child("child", &log);
    MakeChild(child);
    child.paint = [](Dc& dc) {
        Rect box;
        dc.GetClipBox(&box);
        dc.FillSolidRect(box, RGB(255, 0, 0));
    };
    child.Invalidate();
    child.UpdateWindow();
    // Invalidate asks for an erase before OnPaint, and the clip box is the whole 100 by 50 client
    // area.
    EXPECT_EQ(log, (Log{"child OnEraseBkgnd", "child OnPaint 0,0,100,50"}));
    // Grabbing the widget shows that the paint's red fill is what the window shows.
    EXPECT_EQ(child.GetWidget()->grab().toImage().pixelColor(5, 5), QColor(Qt::red));

    // Only the invalid part is painted, and without erasing when not asked.
    log.clear();
    const Rect part(10, 20, 30, 40);
    // FALSE skips OnEraseBkgnd, and the clip box shrinks to the invalid rect.
    child.InvalidateRect(&part, FALSE);
    child.UpdateWindow();
    EXPECT_EQ(log, (Log{"child OnPaint 10,20,30,40"}));
}

TEST_F(WindowTest, APartInvalidatedWhilePaintingIsPaintedAgain) {
    LogWindow child("child", &log);
    MakeChild(child);
    const Rect part(10, 20, 30, 40);
    int paints = 0;
    child.paint = [&](Dc& dc) {
        Rect box;
        dc.GetClipBox(&box);
        // The first paint changes what the part shows, as a drawer that
        // updates its data does; the paint after it shows the change.
        dc.FillSolidRect(box, paints == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255));
        // Only the first paint invalidates; otherwise each paint would ask for another.
        if (paints++ == 0) child.InvalidateRect(&part, FALSE);
    };
    child.Invalidate();
    child.UpdateWindow();
    // Lets the repaint asked for during the first paint run. It is clipped to the part, so (15,
    // 25) turns blue and (5, 5) stays red.
    QApplication::processEvents();
    EXPECT_EQ(paints, 2);
    const QImage shown = child.GetWidget()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(15, 25), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::red));
}

TEST_F(WindowTest, DrawingOutsideAPaintStaysUntilThatPartIsPainted) {
    LogWindow child("child", &log);
    MakeChild(child);
    child.paint = [](Dc& dc) {
        Rect box;
        dc.GetClipBox(&box);
        dc.FillSolidRect(box, RGB(0, 0, 255));
    };
    child.Invalidate();
    child.UpdateWindow();
    Dc* dc = child.GetDC();
    ASSERT_NE(dc, nullptr);
    // Drawing through GetDC outside a paint shows at once and stays.
    dc->FillSolidRect(Rect(0, 0, 100, 50), RGB(0, 255, 0));
    child.ReleaseDC(dc);
    const QImage shown = child.GetWidget()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(50, 25), QColor(Qt::green));

    const Rect left(0, 0, 20, 50);
    // Only the left 20 pixels are painted again, blue; x 50 keeps the green.
    child.InvalidateRect(&left, FALSE);
    child.UpdateWindow();
    const QImage after = child.GetWidget()->grab().toImage();
    EXPECT_EQ(after.pixelColor(5, 25), QColor(Qt::blue));
    EXPECT_EQ(after.pixelColor(50, 25), QColor(Qt::green));
}

TEST_F(WindowTest, SizeShowAndSystemColoursReachTheirHandlers) {
    LogWindow child("child", &log);
    MakeChild(child);
    // OnSize gets the new client size, 60 by 30.
    child.MoveWindow(10, 10, 60, 30);
    EXPECT_EQ(log, (Log{"child OnSize 60x30"}));

    log.clear();
    // ShowWindow returns the visibility before the call: true when hiding a visible window, false
    // when showing a hidden one. The logged 0 and 1 are the shown flag.
    EXPECT_TRUE(child.ShowWindow(SW_HIDE));
    EXPECT_FALSE(child.IsWindowVisible());
    EXPECT_FALSE(child.ShowWindow(SW_SHOW));
    EXPECT_EQ(log, (Log{"child OnShowWindow 0", "child OnShowWindow 1"}));

    log.clear();
    const QPalette original = QApplication::palette();
    QPalette changed = original;
    changed.setColor(QPalette::Base, Qt::yellow);
    QApplication::setPalette(changed);
    QCoreApplication::processEvents();
    QApplication::setPalette(original);
    QCoreApplication::processEvents();
    // Two palette changes, to yellow and back, give one OnSysColorChange each.
    EXPECT_EQ(std::count(log.begin(), log.end(), "child OnSysColorChange"), 2);
}

// Every context on a window reads texts in the window's coding: the paint's,
// one outside a paint, and an off-screen one made on either.
TEST_F(WindowTest, ContextsTakeTheWindowsTextCoding) {
    LogWindow child("child", &log);
    // The coding is set before Create, and the paint context, the memory context made on it and a
    // GetDC context all report it.
    child.SetTextCoding(TextCoding::utf8);
    MakeChild(child);
    std::vector<TextCoding> seen;
    child.paint = [&seen](Dc& dc) {
        seen.push_back(dc.GetTextCoding());
        MemDc mem(&dc);
        seen.push_back(mem.GetTextCoding());
    };
    child.Invalidate();
    child.UpdateWindow();
    Dc* dc = child.GetDC();
    ASSERT_NE(dc, nullptr);
    seen.push_back(dc->GetTextCoding());
    child.ReleaseDC(dc);
    EXPECT_EQ(seen, std::vector<TextCoding>(3, TextCoding::utf8));

    LogWindow plain("plain", &log);
    MakeChild(plain, 101);
    dc = plain.GetDC();
    // A window with no coding set reads texts as Latin-1.
    EXPECT_EQ(dc->GetTextCoding(), TextCoding::latin1);
    plain.ReleaseDC(dc);
}

TEST_F(WindowTest, TextMappingAndCursor) {
    LogWindow a("a", &log), b("b", &log);
    ASSERT_TRUE(a.Create(WS_CHILD | WS_VISIBLE, Rect(10, 10, 60, 40), &top.window, 1));
    ASSERT_TRUE(b.Create(WS_CHILD | WS_VISIBLE, Rect(30, 50, 90, 90), &top.window, 2));
    a.SetWindowText("caf\xE9");
    EXPECT_EQ(a.GetWindowText(), "caf\xE9");
    // "caf\xE9" is four bytes, one per Latin-1 letter, so the length is 4.
    EXPECT_EQ(a.GetWindowTextLength(), 4);

    Point p(0, 0);
    a.MapWindowPoints(&b, &p, 1);
    // a sits at (10, 10) and b at (30, 50) in the same parent, so a's origin is (-20, -40) in b.
    EXPECT_EQ(p, Point(-20, -40));
    Rect r(1, 2, 3, 4);
    a.ClientToScreen(&r);
    b.ScreenToClient(&r);
    // The round trip through screen coordinates applies the same offset: (1, 2) minus (20, 40) is
    // (-19, -38).
    EXPECT_EQ(r, Rect(-19, -38, -17, -36));

    a.cursor = LoadStandardCursor(IDC_SIZEWE);
    QTest::mouseMove(a.GetWidget(), QPoint(5, 5));
    // The cursor set on the window takes effect when the mouse moves over it.
    EXPECT_EQ(a.GetWidget()->cursor().shape(), Qt::SizeHorCursor);
}

TEST_F(WindowTest, DroppedFilesReachAWindowThatAcceptsThem) {
    LogWindow child("child", &log);
    MakeChild(child);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/tmp/one.dat"), QUrl::fromLocalFile("/tmp/two.dat")});
    const auto dropAt = [&](QWidget* widget) {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &drop);
    };
    dropAt(child.GetWidget());
    // Until DragAcceptFiles is called, a drop does not reach OnDropFiles.
    EXPECT_TRUE(log.empty());

    child.DragAcceptFiles();
    dropAt(child.GetWidget());
    EXPECT_EQ(log, (Log{"child OnDropFiles 2"}));

    DropFiles files{{"/tmp/one.dat"}, {}};
    char buffer[8];
    struct Case {
        UINT index;
        char* buffer;
        UINT size;
        UINT result;
    };
    // kDragQueryCount gives the number of paths, 1. A null buffer gives the length of
    // "/tmp/one.dat", 12. An 8-byte buffer takes 7 letters and a zero and returns 7. An index past
    // the list returns 0 and leaves the buffer as it was.
    const Case cases[] = {{kDragQueryCount, nullptr, 0, 1},
                          {0, nullptr, 0, 12},
                          {0, buffer, 8, 7},
                          {1, buffer, 8, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(DragQueryFile(&files, c.index, c.buffer, c.size), c.result) << c.index;
    EXPECT_STREQ(buffer, "/tmp/on");
}

// Dropped paths arrive as the file system's bytes, so that a folder with a
// letter outside ASCII opens again.
TEST_F(WindowTest, DroppedPathsAreTheFileSystemsBytes) {
    struct PathWindow : LogWindow {
        using LogWindow::LogWindow;
        void OnDropFiles(DropFiles* drop) override { paths = drop->paths; }
        std::vector<std::string> paths;
    } child("child", &log);
    MakeChild(child);
    child.DragAcceptFiles();
    const QString path = QStringLiteral("/tmp/Listen f\u00fcr A/list.cdl");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(child.GetWidget(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(child.GetWidget(), &drop);
    // QFile::encodeName gives the path's bytes in the file system's encoding, and the handler must
    // receive exactly those bytes.
    EXPECT_EQ(child.paths, std::vector<std::string>{QFile::encodeName(path).toStdString()});
}

} // namespace
} // namespace platform_test
