/*
 * Builds a Qt menu bar from a template inside a window's widget and maps each command id to its
 * action. A click posts WM_COMMAND with that id to the window owning the bar. Enable, check and
 * radio state are set through ids and return flags in the MF_ form. Until Attach has succeeded,
 * Action finds nothing, so these calls return MENU_NO_ITEM or FALSE.
 */
#include "window/menu.h"

#include "window/menubuilder.h"
#include "window/window.h"

#include <QAction>
#include <QActionGroup>
#include <QMenuBar>
#include <QWidget>

namespace platform {

namespace {

// Only MF_GRAYED and MF_CHECKED are reported; no other state bit is set.
UINT StateOf(const QAction* action) {
    UINT state = 0;
    if (!action->isEnabled()) state |= MF_GRAYED;
    if (action->isChecked()) state |= MF_CHECKED;
    return state;
}

} // namespace

BOOL Menu::Attach(Window* window, const MenuTemplate& menu) {
    QWidget* widget = window ? window->GetWidget() : nullptr;
    if (!widget) return FALSE;
    // A second Attach replaces the earlier bar and forgets its ids.
    delete m_bar.data();
    m_items.clear();

    auto* bar = new QMenuBar(widget);
    bar->setNativeMenuBar(false);
    for (const auto& [id, action] : FillMenuBar(*bar, menu, bar)) {
        m_items[id] = action;
        QObject::connect(action, &QAction::triggered, bar, [bar, action = action, id = id] {
            // Only code checks items: a click does not toggle a check
            // mark outside a radio range.
            if (action->isCheckable() && !action->actionGroup())
                action->setChecked(!action->isChecked());
            // The owner is looked up when the click happens. The command is posted rather than
            // sent, so it runs after the menu's signal has returned.
            if (Window* owner = Window::FromWidget(bar->parentWidget()))
                owner->PostMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        });
    }
    // Makes room for the bar: direct children move down by its height, and the widget grows by the
    // same amount. For example, with a 24-pixel bar a child at y 10 moves to 34, and a 300-high
    // widget becomes 324.
    const int height = bar->sizeHint().height();
    // Child top-level windows are not shifted.
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != bar && !child->isWindow()) child->move(child->x(), child->y() + height);
    widget->resize(widget->width(), widget->height() + height);
    bar->setGeometry(0, 0, widget->width(), height);
    bar->show();
    m_bar = bar;
    return TRUE;
}

QMenuBar* Menu::Bar() const {
    return m_bar.data();
}

QAction* Menu::Action(UINT id) const {
    const auto found = m_items.find(id);
    return found == m_items.end() ? nullptr : found->second.data();
}

UINT Menu::EnableMenuItem(UINT id, UINT enable) {
    QAction* action = Action(id);
    if (!action) return MENU_NO_ITEM;
    // Only the previous grayed bit is returned.
    const UINT previous = StateOf(action) & MF_GRAYED;
    // Either MF_GRAYED or MF_DISABLED disables the item.
    action->setEnabled((enable & (MF_GRAYED | MF_DISABLED)) == 0);
    return previous;
}

UINT Menu::CheckMenuItem(UINT id, UINT check) {
    QAction* action = Action(id);
    if (!action) return MENU_NO_ITEM;
    const UINT previous = StateOf(action) & MF_CHECKED;
    // Makes any item checkable, so a check works even on items the template did not mark.
    action->setCheckable(true);
    action->setChecked((check & MF_CHECKED) != 0);
    return previous;
}

BOOL Menu::CheckMenuRadioItem(UINT first, UINT last, UINT id, UINT) {
    QAction* chosen = Action(id);
    // An unknown id, or one outside first..last, changes nothing.
    if (!chosen || id < first || id > last) return FALSE;
    QActionGroup* group = chosen->actionGroup();
    // The chosen item's existing group is reused; otherwise a new exclusive group is made, owned
    // by the bar.
    if (!group) {
        group = new QActionGroup(m_bar.data());
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    }
    // Every known item in the range joins the group, even one from another group. Items whose
    // action is gone are skipped.
    for (auto& [itemId, action] : m_items) {
        if (itemId < first || itemId > last || !action) continue;
        action->setCheckable(true);
        action->setActionGroup(group);
        action->setChecked(itemId == id);
    }
    return TRUE;
}

UINT Menu::GetMenuState(UINT id, UINT) const {
    const QAction* action = Action(id);
    return action ? StateOf(action) : MENU_NO_ITEM;
}

} // namespace platform
