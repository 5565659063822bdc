/*
 * Take records each listed control's text, plus a combo box's selection, replacing any earlier
 * record; Changed rereads one control and compares it with that record.
 */
#include "showncontrols.h"

#include "controls/combobox.h"

void ShownControls::Take(const platform::DialogBase& dialog, std::initializer_list<int> ids) {
    m_shown.clear();
    for (int id : ids)
        m_shown[id] = Read(dialog, id);
}

bool ShownControls::Changed(const platform::DialogBase& dialog, int id) const {
    const auto shown = m_shown.find(id);
    // An id that Take never read counts as changed.
    return shown == m_shown.end() || !(shown->second == Read(dialog, id));
}

ShownControls::State ShownControls::Read(const platform::DialogBase& dialog, int id) {
    State state;
    const platform::Window* control = dialog.GetDlgItem(id);
    if (!control) return state;
    state.text = control->GetWindowText();
    // Any other control keeps selection -1, so only its text compares.
    if (const auto* list = dynamic_cast<const platform::ComboBox*>(control))
        state.selection = list->GetCurSel();
    return state;
}
