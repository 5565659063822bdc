/*
 * A combo box laid over one cell of a CSuperGridCtrl to edit it in place. On creation it takes the
 * cell's text, loads its choices and takes the focus. Enter, Escape or closing the drop-down moves
 * the focus back to the list. Losing the focus reports the selection and posts WM_CLOSE. Report
 * clears m_pList, so only the first report reaches the list, and OnNcDestroy leaves deleting the
 * object for later.
 */
#include "comboinlistview.h"

#include "window/deferreddelete.h"
#include "supergridctrl.h"

#include <utility>

CComboInListView::CComboInListView(int row, int column, const std::vector<std::string>* choices)
    : m_iItem(row), m_iSubItem(column) {
    if (choices) m_listChoices = *choices;
}

CComboInListView::~CComboInListView() {
    if (m_pList) m_pList->ForgetEditor(this);
}

int CComboInListView::OnCreate(platform::CREATESTRUCT* cs) {
    if (ComboBox::OnCreate(cs) == -1) return -1;
    // Creation fails (-1) unless the parent is a CSuperGridCtrl, so m_pList is only ever set to a
    // real list.
    auto* list = dynamic_cast<CSuperGridCtrl*>(GetParent());
    if (!list) return -1;
    m_pList = list;
    m_sStartText = list->GetItemText(m_iItem, m_iSubItem);
    list->RegisterEditor(this);
    if (list->GetFont()) SetFont(list->GetFont());
    // Redraw is off while the choices are added; the single Invalidate below then repaints once.
    SetRedraw(FALSE);
    for (const std::string& choice : m_listChoices)
        AddString(choice.c_str());
    SetRedraw(TRUE);
    Invalidate();
    SetFocus();
    return 0;
}

BOOL CComboInListView::PreTranslateMessage(platform::MSG* msg) {
    // Enter and Escape are dispatched here so that their WM_CHAR reaches OnChar; returning TRUE
    // keeps them from the parents' hooks. Escape marks the edit cancelled first, so the report
    // that follows carries null text.
    if (msg && msg->message == platform::WM_KEYDOWN &&
        (msg->wParam == platform::VK_RETURN || msg->wParam == platform::VK_ESCAPE)) {
        if (msg->wParam == platform::VK_ESCAPE) m_bCancelled = 1;
        platform::TranslateMessage(msg);
        platform::DispatchMessage(msg);
        return TRUE;
    }
    return ComboBox::PreTranslateMessage(msg);
}

void CComboInListView::OnChar(UINT nChar, UINT repCnt, UINT flags) {
    if (nChar == platform::VK_ESCAPE || nChar == platform::VK_RETURN) {
        FocusList();
        return;
    }
    ComboBox::OnChar(nChar, repCnt, flags);
}

BOOL CComboInListView::OnCommandReflect(UINT code) {
    if (code == platform::CBN_CLOSEUP) {
        OnCloseup();
        return TRUE;
    }
    return ComboBox::OnCommandReflect(code);
}

void CComboInListView::OnCloseup() {
    FocusList();
}

void CComboInListView::FocusList() {
    // Already reported: the list has the focus or had it.
    if (m_pList) m_pList->SetFocus();
}

void CComboInListView::OnKillFocus(platform::Window* newWnd) {
    // The selection is read before the base handler runs.
    const int selection = GetCurSel();
    ComboBox::OnKillFocus(newWnd);
    Report(true, selection);
    // Closed once the focus change is complete.
    PostMessage(platform::WM_CLOSE);
}

void CComboInListView::EndEdit() {
    Report(true, GetCurSel());
    DestroyWindow();
}

void CComboInListView::AbandonEdit() {
    Report(false, platform::CB_ERR);
    DestroyWindow();
}

void CComboInListView::Report(bool report, int selection) {
    // One report per box: later focus losses and end requests find no list.
    CSuperGridCtrl* list = std::exchange(m_pList, nullptr);
    if (!list) return;
    list->ForgetEditor(this);
    // The list forgets the editor even when nothing is reported: an abandoned edit or no selection
    // (CB_ERR) sends no result.
    if (!report || selection == platform::CB_ERR) return;
    const std::string text = GetWindowText();
    const auto data = static_cast<platform::LPARAM>(GetItemData(selection));
    list->ReportEndOfEdit(this, platform::LVIF_TEXT | platform::LVIF_PARAM, m_iItem, m_iSubItem,
                          m_bCancelled ? nullptr : &text, data);
}

void CComboInListView::OnNcDestroy() {
    ComboBox::OnNcDestroy();
    if (CSuperGridCtrl* list = std::exchange(m_pList, nullptr)) list->ForgetEditor(this);
    // The object is deleted later, not here, because the destroy call is still running on it.
    platform::DeleteWindowLater(this);
}

void CComboInListView::OnSize(UINT type, int cx, int cy) {
    ComboBox::OnSize(type, cx, cy);
}
