// The status bar's lock-key indicators: after the message pane, one pane
// each for Caps Lock, Num Lock and Scroll Lock, showing "CAP", "NUM" and
// "SCRL" while that key's lock is on and nothing while it is off. Each pane
// is as wide as its text, so the bar does not move when a lock turns. The
// locks (base/lockkeys.h) are read when the panes are made, after every
// press or release of a lock key, and whenever the program becomes active
// again (the lock may have turned in another program meanwhile).
#pragma once

#include "base/messages.h"

#include <QObject>

#include <array>

class QLabel;
class QStatusBar;

namespace platform {

class KeyIndicatorPanes : public QObject {
    Q_OBJECT

  public:
    struct Indicator {
        UINT vk;
        const char* text;
    };
    static constexpr std::array<Indicator, 3> kIndicators{
        {{VK_CAPITAL, "CAP"}, {VK_NUMLOCK, "NUM"}, {VK_SCROLL, "SCRL"}}};

    // Adds the three panes to the bar, which owns them and this object.
    explicit KeyIndicatorPanes(QStatusBar* bar);

    // Reads the locks now.
    void Refresh();
    // The pane of a key; null for a key without one.
    QLabel* Pane(UINT vk) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::array<QLabel*, kIndicators.size()> m_panes{};
    bool m_refreshPosted = false;
};

} // namespace platform
