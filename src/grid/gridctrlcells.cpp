// Cell objects: finding them (virtual mode asks the owner), making,
// replacing and destroying them, the cell class, and the virtual mode switch.
#include "gridctrl.h"

#include "base/trace.h"

#include <memory>
#include <new>

using namespace platform;

// ---- cell objects

CGridDefaultCell* CGridCtrl::GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol) const {
    // Both flags set picks the fixed row-and-column default, so (TRUE, TRUE) never falls through
    // to the row-only or column-only one; the const_cast lets this const method hand out a cell
    // that callers may change.
    const CGridDefaultCell* cell = &m_cellDefault;
    if (bFixedRow && bFixedCol)
        cell = &m_cellFixedRowColDef;
    else if (bFixedRow)
        cell = &m_cellFixedRowDef;
    else if (bFixedCol)
        cell = &m_cellFixedColDef;
    return const_cast<CGridDefaultCell*>(cell);
}

CGridCellBase* CGridCtrl::GetCell(int nRow, int nCol) const {
    // Positions outside the counted rows and columns give null in both modes, even when the row
    // arrays hold more entries.
    if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols) return nullptr;
    // Outside virtual mode the stored pointer comes back as is, and it may be null for a slot that
    // holds no cell.
    if (!m_bVirtualMode) {
        if (nRow >= static_cast<int>(m_RowData.size())) return nullptr;
        const GridRow* row = m_RowData[static_cast<std::size_t>(nRow)].get();
        if (!row || nCol >= static_cast<int>(row->size())) return nullptr;
        return (*row)[static_cast<std::size_t>(nCol)];
    }

    // Virtual mode: the owner fills an item that starts from the default cell.
    const bool fixedRow = nRow < m_nFixedRows;
    const bool fixedCol = nCol < m_nFixedCols;
    const CGridDefaultCell* pDefault = GetDefaultCell(fixedRow, fixedCol);
    GRIDITEM& item = m_virtualItem.item;
    // Every virtual-mode call overwrites the single shared item and cell, so the pointer returned
    // here addresses the same object for every position and is only good until the next call.
    item = GRIDITEM();
    item.row = nRow;
    item.col = nCol;
    item.mask = GRIDITEM_ALL;
    item.nState = 0;
    item.nFormat = pDefault->GetFormat();
    item.iImage = pDefault->GetImage();
    item.crBkClr = pDefault->GetBackClr();
    item.crFgClr = pDefault->GetTextClr();
    item.lParam = pDefault->GetData();
    if (const LOGFONT* plf = pDefault->GetFont()) item.lfFont = *plf;
    item.nMargin = pDefault->GetMargin();
    // The state flags are set before the owner sees the item, so the owner can read them or change
    // them.
    if (IsCellSelected(nRow, nCol)) item.nState |= CELL_SELECTED;
    if (fixedRow) item.nState |= CELL_FIXED | CELL_FIXEDROW;
    if (fixedCol) item.nState |= CELL_FIXED | CELL_FIXEDCOL;
    if (CCellID(nRow, nCol) == m_idCurrentCell) item.nState |= CELL_FOCUSED;
    // A registered callback takes precedence over the display request to the parent window; only
    // one of the two is asked.
    if (m_pfnCallback)
        m_pfnCallback(&m_virtualItem, m_lParam);
    else
        const_cast<CGridCtrl*>(this)->SendDisplayRequestToParent(&m_virtualItem);

    CGridCell& cell = m_virtualCell;
    // The qualified call sets the base state directly and skips any override through virtual
    // dispatch.
    cell.CGridCellBase::SetState(item.nState);
    cell.SetFormat(item.nFormat);
    cell.SetImage(item.iImage);
    cell.SetBackClr(item.crBkClr);
    cell.SetTextClr(item.crFgClr);
    cell.SetData(item.lParam);
    cell.SetFont(&item.lfFont);
    cell.SetMargin(item.nMargin);
    cell.SetText(item.strText.c_str());
    cell.SetGrid(const_cast<CGridCtrl*>(this));
    return &cell;
}

// Cells come from the default cell class, which must derive from the base cell class; in virtual
// mode no cell is made.
CGridCellBase* CGridCtrl::CreateCell(int nRow, int nCol) {
    ASSERT(!m_bVirtualMode);
    if (m_bVirtualMode) return nullptr;
    if (!m_pRtcDefault || !m_pRtcDefault->IsDerivedFrom(CGridCellBase::Class())) {
        ASSERT(FALSE);
        return nullptr;
    }
    CGridCellBase* pCell = m_pRtcDefault->CreateObject();
    if (!pCell) return nullptr;
    pCell->SetGrid(this);
    pCell->SetCoords(nRow, nCol);
    // A cell in both the fixed rows and the fixed columns gets both the row and the column flags.
    if (nCol < m_nFixedCols) pCell->SetState(pCell->GetState() | CELL_FIXED | CELL_FIXEDCOL);
    if (nRow < m_nFixedRows) pCell->SetState(pCell->GetState() | CELL_FIXED | CELL_FIXEDROW);
    if (const CGridDefaultCell* pDefault = pCell->GetDefaultCell())
        pCell->SetFormat(pDefault->GetFormat());
    return pCell;
}

// The editing pointers are cleared and the slot is nulled before the delete, so nothing keeps a
// pointer to the freed cell.
void CGridCtrl::DestroyCell(int nRow, int nCol) {
    ASSERT(!m_bVirtualMode);
    if (m_bVirtualMode) return;
    CGridCellBase* pCell = GetCell(nRow, nCol);
    if (!pCell) return;
    ForgetCell(pCell);
    SetItemState(nRow, nCol, 0);
    (*m_RowData[static_cast<std::size_t>(nRow)])[static_cast<std::size_t>(nCol)] = nullptr;
    delete pCell;
}

void CGridCtrl::ForgetCell(const CGridCellBase* pCell) {
    if (pCell == m_pEditingCell) m_pEditingCell = nullptr;
    if (pCell == m_pEndingCell) m_pEndingCell = nullptr;
    if (pCell == m_pNextEditCell) m_pNextEditCell = nullptr;
}

void CGridCtrl::DestroyRow(int nRow) {
    if (nRow < 0 || nRow >= static_cast<int>(m_RowData.size())) return;
    GridRow* row = m_RowData[static_cast<std::size_t>(nRow)].get();
    if (!row) return;
    // Counted rows go through DestroyCell for each column; the loop after it then sees null for
    // those slots, and deleting null does nothing.
    if (nRow < m_nRows) {
        for (int col = 0; col < m_nCols; ++col)
            DestroyCell(nRow, col);
    }
    // Cells of a row that was never counted (a failed step) go directly.
    for (CGridCellBase*& pCell : *row) {
        delete pCell;
        pCell = nullptr;
    }
    m_RowData[static_cast<std::size_t>(nRow)].reset();
}

// Editing ends first because the cells and their positions go away below; the function returns
// TRUE in every case.
BOOL CGridCtrl::DeleteAllItems() {
    // An open editor reports to its cell before the cells move.
    EndEditing();
    ResetSelectedRange();
    m_arColWidths.Clear();
    m_arRowHeights.Clear();
    // In virtual mode the grid holds no cell objects, so it only drops the row entries.
    if (!m_bVirtualMode)
        for (int row = 0; row < static_cast<int>(m_RowData.size()); ++row)
            DestroyRow(row);
    m_RowData.clear();
    m_SelectedCellMap.clear();
    m_PrevSelectedCellMap.clear();
    m_idCurrentCell = CCellID(-1, -1);
    m_nRows = m_nFixedRows = m_nCols = m_nFixedCols = 0;
    ResetScrollBars();
    SetModified(TRUE);
    return TRUE;
}

void CGridCtrl::SetVirtualMode(BOOL bVirtual) {
    // An open editor reports to its cell before the cells move.
    EndEditing();
    // DeleteAllItems runs while the old mode is still set, so a non-virtual grid's cells are
    // destroyed rather than left behind.
    DeleteAllItems();
    m_bVirtualMode = bVirtual;
    if (!bVirtual) return;
    // Virtual mode turns off editing, sort on click and selection of fixed rows and columns.
    m_bEditable = FALSE;
    m_bSortOnClick = FALSE;
    m_nAutoSizeColumnStyle = GRID_AUTOSIZE_HEADER;
    m_bFixedRowSelection = FALSE;
    m_bFixedColumnSelection = FALSE;
}

// A selected cell is dropped when its row or column falls outside the new size: with nRows 5, a
// cell in row 5 goes and one in row 4 stays.
void CGridCtrl::DropSelectionBeyond(int nRows, int nCols) {
    for (auto* map : {&m_SelectedCellMap, &m_PrevSelectedCellMap}) {
        std::erase_if(*map, [nRows, nCols](const auto& entry) {
            return entry.second.row >= nRows || entry.second.col >= nCols;
        });
    }
}

// The cell previously held in that slot is neither deleted nor forgotten, so the caller must deal
// with it; a null pCell empties the slot.
BOOL CGridCtrl::SetCell(int nRow, int nCol, CGridCellBase* pCell) {
    // An open editor reports to its cell before the cells move.
    EndEditing();
    if (m_bVirtualMode || !IsValid(nRow, nCol)) return FALSE;
    if (nRow >= static_cast<int>(m_RowData.size())) return FALSE;
    GridRow* row = m_RowData[static_cast<std::size_t>(nRow)].get();
    if (!row || nCol >= static_cast<int>(row->size())) return FALSE;
    if (pCell) pCell->SetCoords(nRow, nCol);
    (*row)[static_cast<std::size_t>(nCol)] = pCell;
    return TRUE;
}

BOOL CGridCtrl::SetCellType(int nRow, int nCol, const GridCellClass* pRuntimeClass) {
    // An open editor reports to its cell before the cells move.
    EndEditing();
    const bool usable = !m_bVirtualMode && IsValid(nRow, nCol);
    ASSERT(usable);
    if (!usable) return FALSE;
    if (!pRuntimeClass || !pRuntimeClass->IsDerivedFrom(CGridCellBase::Class())) {
        ASSERT(FALSE);
        return FALSE;
    }
    // The unique_ptr deletes the new cell on every early return, and release happens only after
    // the grid has taken it.
    std::unique_ptr<CGridCellBase> pNewCell;
    try {
        pNewCell.reset(pRuntimeClass->CreateObject());
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        return FALSE;
    }
    if (!pNewCell) return FALSE;
    CGridCellBase* pOldCell = GetCell(nRow, nCol);
    // Attributes of the old cell carry over, so changing the type keeps how the cell looks.
    if (pOldCell) pNewCell->CopyAttributes(*pOldCell);
    if (!SetCell(nRow, nCol, pNewCell.get())) return FALSE;
    pNewCell.release();
    // The old cell is forgotten before the delete so that no editing pointer refers to freed
    // memory.
    ForgetCell(pOldCell);
    delete pOldCell;
    return TRUE;
}

BOOL CGridCtrl::SetDefaultCellType(const GridCellClass* pRuntimeClass) {
    ASSERT(pRuntimeClass != nullptr);
    if (!pRuntimeClass || !pRuntimeClass->IsDerivedFrom(CGridCellBase::Class())) {
        ASSERT(FALSE);
        return FALSE;
    }
    // Only cells made later by CreateCell use the new class, and cells that already exist keep
    // theirs.
    m_pRtcDefault = pRuntimeClass;
    return TRUE;
}
