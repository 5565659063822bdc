// Chooses a command from a menu bar as a user does: a click on the bar's
// title of the menu that holds it, then a click on its entry.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

// Clicks item in the menu of bar that holds it. A failed assertion when no
// menu of bar holds it, that menu never shows, or (mustBeEnabled) the item
// is disabled once the menu is open, when its state has been updated.
inline void ClickMenuBarItem(QMenuBar* bar, QAction* item, bool mustBeEnabled = false) {
    ASSERT_TRUE(bar && item);
    QMenu* popup = nullptr;
    for (QAction* top : bar->actions())
        if (top->menu() && top->menu()->actions().contains(item)) popup = top->menu();
    ASSERT_NE(popup, nullptr) << item->text().toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(popup->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 5000));
    if (mustBeEnabled) {
        ASSERT_TRUE(item->isEnabled()) << item->text().toStdString() << " is disabled";
    }
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(item).center());
}
