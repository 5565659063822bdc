/*
 * Adapts a printing drawing context to the print-surface interface. Measurements come from the
 * context's text metrics and from its device size mapped into logical units, and output goes
 * through the context's tab-expanding text call. fitWidth saves the context's state and switches
 * it to an anisotropic mapping; Unscale, run by fitWidth itself and by the destructor, restores
 * that state, so a new scaling replaces the previous one.
 */
#include "draw/dcprintsurface.h"

#include "base/muldiv.h"
#include "draw/dc.h"

namespace platform {

int DcPrintSurface::lineHeight() const {
    TextMetrics tm;
    dc_.GetTextMetrics(&tm);
    return tm.tmHeight + tm.tmExternalLeading;
}

DcPrintSurface::~DcPrintSurface() {
    Unscale();
}

Rect DcPrintSurface::Page() const {
    Rect page(0, 0, dc_.GetDeviceCaps(HORZRES), dc_.GetDeviceCaps(VERTRES));
    dc_.DPtoLP(&page);
    return page;
}

int DcPrintSurface::pageWidth() const {
    return Page().Width();
}

int DcPrintSurface::pageHeight() const {
    return Page().Height();
}

void DcPrintSurface::fitWidth(int width) {
    Unscale();
    const int horz = dc_.GetDeviceCaps(HORZRES);
    const int vert = dc_.GetDeviceCaps(VERTRES);
    // Content that already fits leaves the context unscaled, as does a device that reports no
    // size.
    if (width <= horz || horz <= 0 || vert <= 0) return;
    savedDc_ = dc_.SaveDC();
    dc_.SetMapMode(MM_ANISOTROPIC);
    // The window height keeps the page's proportions: a width of 2000 on a 1000 by 1500 page gives
    // a 2000 by 3000 window, so both axes shrink by half.
    dc_.SetWindowExt(width, MulDiv(width, vert, horz));
    dc_.SetViewportExt(horz, vert);
}

void DcPrintSurface::Unscale() {
    if (savedDc_ > 0) dc_.RestoreDC(savedDc_);
    savedDc_ = 0;
}

void DcPrintSurface::drawTabbed(int x, int y, const std::string& text) {
    const std::vector<int>& stops = tabStops();
    dc_.TabbedTextOut(x, y, text, static_cast<int>(stops.size()),
                      stops.empty() ? nullptr : stops.data(), 0);
}

void DcPrintSurface::setTextCoding(TextCoding coding) {
    PrintSurface::setTextCoding(coding);
    dc_.SetTextCoding(coding);
}

int DcPrintSurface::textWidth(const std::string& text) const {
    return dc_.GetTextExtent(text).cx;
}

int DcPrintSurface::averageCharWidth() const {
    TextMetrics tm;
    dc_.GetTextMetrics(&tm);
    return tm.tmAveCharWidth;
}

bool DcPrintSurface::newPage() {
    // StartPage is not tried when EndPage fails.
    return dc_.EndPage() > 0 && dc_.StartPage() > 0;
}

} // namespace platform
