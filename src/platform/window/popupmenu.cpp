/*
 * Shows a popup menu for a list of items and returns the chosen command id, or 0 for none. A hook
 * can decide the choice instead of Qt's menu. A shown hook instead receives the open menu, and the
 * choice is read from its triggered signal. TrackPopupMenu first refreshes each item's enable and
 * check state through the owner's command updates. It then either returns the id or posts it as a
 * command.
 */
#include "window/popupmenu.h"

#include "window/cmdui.h"
#include "window/commandtarget.h"
#include "window/menubuilder.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <utility>

namespace platform {

namespace {

// Function-local statics, so each hook exists from its first use.
PopupMenuHook& Hook() {
    static PopupMenuHook hook;
    return hook;
}

PopupMenuShownHook& ShownHook() {
    static PopupMenuShownHook hook;
    return hook;
}

// Only an enabled command item of this menu can be chosen.
bool Choosable(const std::vector<PopupMenuItem>& items, unsigned id) {
    // Id 0, separators and disabled items are never choosable.
    if (id == 0) return false;
    for (const auto& item : items)
        if (!item.separator && item.id == id && item.enabled) return true;
    return false;
}

unsigned RunQtMenu(const std::vector<PopupMenuItem>& items, QPoint screenPoint, QWidget* parent) {
    QMenu menu(parent ? parent : QApplication::activeWindow());
    FillMenu(menu, items, &menu);
    QAction* chosen = nullptr;
    // The menu opens without blocking, and the hook acts on it, for example by triggering an
    // action. The menu is then closed, so chosen is set only if something triggered during the
    // hook.
    if (ShownHook()) {
        QObject::connect(&menu, &QMenu::triggered, &menu,
                         [&chosen](QAction* action) { chosen = action; });
        menu.popup(screenPoint);
        ShownHook()(menu);
        menu.close();
    } else {
        chosen = menu.exec(screenPoint);
    }
    // The command id is read from the action's data.
    return chosen ? chosen->data().toUInt() : 0;
}

} // namespace

unsigned PopupMenuRunner::Run(const std::vector<PopupMenuItem>& items, QPoint screenPoint,
                              QWidget* parent) {
    const unsigned id = Hook() ? Hook()(PopupMenuRequest{items, screenPoint})
                               : RunQtMenu(items, screenPoint, parent);
    // Whatever the hook or menu returns is filtered, so an unknown or disabled id becomes 0.
    return Choosable(items, id) ? id : 0;
}

PopupMenuHook PopupMenuRunner::SetHook(PopupMenuHook hook) {
    // Returns the previous hook so the caller can put it back.
    return std::exchange(Hook(), std::move(hook));
}

PopupMenuShownHook PopupMenuRunner::SetShownHook(PopupMenuShownHook hook) {
    return std::exchange(ShownHook(), std::move(hook));
}

unsigned TrackPopupMenu(std::vector<PopupMenuItem> items, unsigned flags, int x, int y,
                        CommandTarget* owner, QWidget* parent) {
    if (owner) {
        for (auto& item : items) {
            if (item.separator) continue;
            CmdUI ui(item.id);
            ui.DoUpdate(*owner, owner->AutoMenuEnable());
            // Only state that an update handler changed overrides the item's own.
            if (ui.EnableChanged()) item.enabled = ui.IsEnabled();
            if (ui.CheckChanged()) item.checked = ui.GetCheck() != 0;
        }
    }
    const unsigned id = PopupMenuRunner::Run(items, QPoint(x, y), parent);
    // With TPM_RETURNCMD the id comes back without being posted. Otherwise it is posted to the
    // owner, and the result is 1 for a choice or 0 for none.
    if (flags & TPM_RETURNCMD) return id;
    if (id && owner) owner->PostCommand(id);
    return id != 0 ? 1 : 0;
}

} // namespace platform
