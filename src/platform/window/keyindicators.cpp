#include "window/keyindicators.h"

#include "base/keys.h"
#include "base/lockkeys.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>

namespace platform {

KeyIndicatorPanes::KeyIndicatorPanes(QStatusBar* bar) : QObject(bar) {
    for (size_t i = 0; i < kIndicators.size(); ++i) {
        auto* pane = new QLabel(bar);
        pane->setAlignment(Qt::AlignCenter);
        const int margin = pane->fontMetrics().averageCharWidth();
        pane->setMinimumWidth(
            pane->fontMetrics().horizontalAdvance(QLatin1String(kIndicators[i].text)) + 2 * margin);
        bar->addPermanentWidget(pane);
        m_panes[i] = pane;
    }
    if (qApp) qApp->installEventFilter(this);
    Refresh();
}

void KeyIndicatorPanes::Refresh() {
    m_refreshPosted = false;
    for (size_t i = 0; i < kIndicators.size(); ++i)
        m_panes[i]->setText(IsKeyLocked(kIndicators[i].vk) ? QLatin1String(kIndicators[i].text)
                                                           : QString());
}

QLabel* KeyIndicatorPanes::Pane(UINT vk) const {
    for (size_t i = 0; i < kIndicators.size(); ++i)
        if (kIndicators[i].vk == vk) return m_panes[i];
    return nullptr;
}

// The refresh waits for the event to be through: the key road records the
// key (the lock as the program saw it turn) in a filter of its own, and a
// key event passes the filters once for each widget it is offered to.
bool KeyIndicatorPanes::eventFilter(QObject*, QEvent* event) {
    const bool stateChange = event->type() == QEvent::ApplicationStateChange;
    if ((stateChange || IsLockKeyEvent(event)) && !m_refreshPosted) {
        m_refreshPosted = true;
        QMetaObject::invokeMethod(this, &KeyIndicatorPanes::Refresh, Qt::QueuedConnection);
    }
    return false;
}

} // namespace platform
