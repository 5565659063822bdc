// The status bar's lock-key indicators on the main window: each pane shows
// its text while its key's lock is on and is blank while it is off, read
// again after a lock key or when the program comes back to the front.
#include "appfixture.h"

#include "base/lockkeys.h"
#include "window/keyindicators.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include <functional>
#include <set>

namespace {

using platform::KeyIndicatorPanes;
using platform::UINT;
using platform::VK_CAPITAL;
using platform::VK_NUMLOCK;
using platform::VK_SCROLL;

class StatusBarTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        m_previous = platform::SetKeyLockHook([this](UINT vk) { return locked.count(vk) != 0; });
    }
    void TearDown() override {
        AppTest::TearDown();
        platform::SetKeyLockHook(m_previous);
    }

    const KeyIndicatorPanes* Panes() const {
        return frame()->statusBar()->findChild<KeyIndicatorPanes*>();
    }
    // Whether anything is drawn inside the pane: its inside (within the
    // frame the bar draws around it) is one colour when it is blank.
    bool PaneShowsInk(UINT vk) const {
        const QLabel* pane = Panes()->Pane(vk);
        const QImage bar = frame()->statusBar()->grab().toImage();
        const QRect inside = pane->geometry().adjusted(2, 2, -2, -2);
        const QRgb background = bar.pixel(inside.topLeft());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (bar.pixel(x, y) != background) return true;
        return false;
    }

    std::set<UINT> locked; // the keyboard's locks that are on

  private:
    platform::KeyLockHook m_previous;
};

struct LockCase {
    const char* name;
    std::set<UINT> locked;
    // What makes the window read the locks again.
    std::function<void(QWidget* frame)> turn;
};

TEST_F(StatusBarTest, EachLockPaneShowsItsTextWhileTheLockIsOn) {
    const auto click = [](Qt::Key key) {
        return [key](QWidget* frame) { QTest::keyClick(frame, key); };
    };
    const auto backToTheFront = [](QWidget*) {
        QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
        QCoreApplication::sendEvent(qApp, &inactive);
        QApplicationStateChangeEvent active(Qt::ApplicationActive);
        QCoreApplication::sendEvent(qApp, &active);
    };
    const LockCase cases[] = {
        {"Caps Lock turned on", {VK_CAPITAL}, click(Qt::Key_CapsLock)},
        {"Num Lock turned on too", {VK_CAPITAL, VK_NUMLOCK}, click(Qt::Key_NumLock)},
        {"Caps Lock turned off", {VK_NUMLOCK}, click(Qt::Key_CapsLock)},
        {"Scroll Lock turned on", {VK_NUMLOCK, VK_SCROLL}, click(Qt::Key_ScrollLock)},
        {"all turned in another program", {VK_CAPITAL}, backToTheFront},
        {"all off", {}, click(Qt::Key_CapsLock)},
    };
    locked = {VK_SCROLL};
    ASSERT_EQ(Start(), 1);
    ASSERT_NE(Panes(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    {
        SCOPED_TRACE("read at the start");
        EXPECT_EQ(Panes()->Pane(VK_SCROLL)->text(), "SCRL");
        EXPECT_TRUE(PaneShowsInk(VK_SCROLL));
        EXPECT_FALSE(PaneShowsInk(VK_CAPITAL));
    }
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        locked = c.locked;
        c.turn(frame());
        QApplication::processEvents();
        for (const KeyIndicatorPanes::Indicator& indicator : KeyIndicatorPanes::kIndicators) {
            const bool on = c.locked.count(indicator.vk) != 0;
            EXPECT_EQ(Panes()->Pane(indicator.vk)->text(), on ? indicator.text : "")
                << indicator.text;
            EXPECT_EQ(PaneShowsInk(indicator.vk), on) << indicator.text;
        }
    }
}

// A pane is as wide as its text, so that the message pane keeps its width
// when a lock turns.
TEST_F(StatusBarTest, ThePanesKeepTheirWidthsWhenTheLocksTurn) {
    ASSERT_EQ(Start(), 1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    std::vector<QRect> off;
    for (const KeyIndicatorPanes::Indicator& indicator : KeyIndicatorPanes::kIndicators)
        off.push_back(Panes()->Pane(indicator.vk)->geometry());
    locked = {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL};
    QTest::keyClick(frame(), Qt::Key_CapsLock);
    QApplication::processEvents();
    for (size_t i = 0; i < off.size(); ++i) {
        const QLabel* pane = Panes()->Pane(KeyIndicatorPanes::kIndicators[i].vk);
        EXPECT_EQ(pane->geometry(), off[i]) << KeyIndicatorPanes::kIndicators[i].text;
        EXPECT_GE(pane->contentsRect().width(),
                  pane->fontMetrics().horizontalAdvance(pane->text()));
    }
}

} // namespace
