/*
 * Implements the drawing context on a shared Impl that holds the device, the painter and the
 * current state st. The constructors attach that Impl to a device, an owned image or a painter the
 * caller already has active. Selection, colour, mode, mapping and clip calls only change st and
 * return the value before, and SaveDC keeps a stack of copies of st. Drawing calls first add a
 * record to DcCallLog while that log is open, then paint through Impl's Fill and Invert or through
 * the painter once Prepare succeeds. On a printer the painter exists only between StartDoc and
 * EndDoc or AbortDoc.
 */
#include "draw/dc.h"

#include "draw/bitmap.h"
#include "draw/brush.h"
#include "draw/dccalllog.h"
#include "draw/dcimpl.h"
#include "draw/dctext.h"
#include "draw/font.h"
#include "draw/pen.h"
#include "draw/syscolors.h"
#include "base/trace.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QRegion>
#include <QTransform>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace platform {

// Built once, on the first call, from the application font in force at that moment. It is a
// function-local static, so the pointer stays valid for the rest of the program.
Font* StockFont() {
    static Font font = [] {
        Font f;
        f.CreateFromQFont(QApplication::font());
        return f;
    }();
    return &font;
}

namespace {

// One counter serves every context, so job ids are 1, 2, 3 and so on across all printers. This
// keeps StartDoc's success value positive.
int JobIds() {
    static int next = 0;
    return ++next;
}

} // namespace

Dc::Dc(QPaintDevice* device) : d_(std::make_shared<Impl>()) {
    // The state is set up before the device is attached, so BeginOn finds st already initialised.
    d_->InitState();
    d_->BeginOn(device);
}

Dc::Dc(QPainter* painter) : d_(std::make_shared<Impl>()) {
    d_->InitState();
    // A null or inactive painter is not adopted, so painter and device stay null and the context
    // draws nothing.
    if (painter && painter->isActive()) {
        d_->painter = painter;
        d_->device = painter->device();
        // This is the device transform with the caller's world transform taken out. For example,
        // with an identity world transform and a device scaled by 2, baseTransform scales by 2.
        d_->baseTransform = painter->worldTransform().inverted() * painter->deviceTransform();
    }
}

Dc::Dc(std::unique_ptr<QImage> ownedImage) : d_(MakeImpl(std::move(ownedImage))) {}

Dc::Dc(std::shared_ptr<Impl> shared) : d_(std::move(shared)) {}

std::shared_ptr<Dc::Impl> Dc::MakeImpl(std::unique_ptr<QImage> ownedImage) {
    auto impl = std::make_shared<Impl>();
    impl->InitState();
    impl->ownedImage = std::move(ownedImage);
    // A null or empty image is kept but never begun on, so the context has no painter. The owned
    // image is what defaultBitmap stands for in SelectObject(Bitmap*).
    if (impl->ownedImage && !impl->ownedImage->isNull()) impl->BeginOn(impl->ownedImage.get());
    return impl;
}

Dc::~Dc() {
    // The last owner of a shared state ends its own painter.
    if (d_ && d_.use_count() == 1 && d_->ownPainter && d_->ownPainter->isActive())
        d_->ownPainter->end();
}

QPaintDevice* Dc::Device() const {
    return d_->device;
}
QImage* Dc::Image() const {
    // Widgets, printers and a missing device give nullptr, and BitBlt uses this to refuse sources
    // that are not images.
    if (!d_->device || d_->device->devType() != QInternal::Image) return nullptr;
    return static_cast<QImage*>(d_->device);
}

// ---- objects

Font* Dc::SelectObject(Font* font) {
    // The QFont and the escapement are taken at selection time and stored in st. Text calls read
    // st, so later changes to the Font are seen only after it is selected again.
    if (!font || !font->GetSafeHandle()) return nullptr;
    Font* previous = d_->st.font;
    d_->st.font = font;
    d_->st.qfont = font->ToQFont();
    d_->st.escapement = font->Desc().lfEscapement;
    return previous;
}

Pen* Dc::SelectObject(Pen* pen) {
    // Drawing calls read the style, width and colour copied into st, never the Pen itself.
    if (!pen || !pen->GetSafeHandle()) return nullptr;
    Pen* previous = d_->st.pen;
    d_->st.pen = pen;
    d_->st.penStyle = pen->Style();
    d_->st.penWidth = pen->Width();
    d_->st.penColor = pen->Color();
    return previous;
}

Brush* Dc::SelectObject(Brush* brush) {
    // Rectangle and PatBlt use only brushNull and brushColor from st.
    if (!brush || !brush->GetSafeHandle()) return nullptr;
    Brush* previous = d_->st.brush;
    d_->st.brush = brush;
    d_->st.brushNull = brush->IsNull();
    d_->st.brushColor = brush->Color();
    return previous;
}

Bitmap* Dc::SelectObject(Bitmap* bitmap) {
    Impl& d = *d_;
    // Only contexts with a painter of their own can switch devices: a context on a caller's
    // painter, or one on a printer, refuses.
    if (!bitmap || !d.ownPainter || d.printer) return nullptr;
    QImage* target = nullptr;
    // defaultBitmap stands for the context's own owned image, so selecting it back returns drawing
    // to that image.
    if (bitmap == &d.defaultBitmap)
        target = d.ownedImage.get();
    else if (!bitmap->Image().isNull())
        target = &bitmap->Image();
    if (!target || target->isNull()) return nullptr;
    // When no bitmap was selected, this returns &defaultBitmap rather than null, so the result can
    // always be selected back.
    Bitmap* previous = d.bitmap ? d.bitmap : &d.defaultBitmap;
    // A QPainter can be active on one device only, so it is ended before it begins on the target.
    // If begin fails, the device is the target but painter stays null, and drawing calls paint
    // nothing.
    if (d.ownPainter->isActive()) d.ownPainter->end();
    d.painter = nullptr;
    d.device = target;
    if (d.ownPainter->begin(target)) d.painter = d.ownPainter.get();
    d.bitmap = bitmap == &d.defaultBitmap ? nullptr : bitmap;
    return previous;
}

Font* Dc::GetCurrentFont() const {
    return d_->st.font;
}

// ---- colours and modes

COLORREF Dc::SetTextColor(COLORREF color) {
    return std::exchange(d_->st.textColor, color);
}
COLORREF Dc::GetTextColor() const {
    return d_->st.textColor;
}
COLORREF Dc::SetBkColor(COLORREF color) {
    return std::exchange(d_->st.bkColor, color);
}
COLORREF Dc::GetBkColor() const {
    return d_->st.bkColor;
}
int Dc::SetBkMode(int mode) {
    // Any other mode returns 0 and leaves the current mode in place.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return std::exchange(d_->st.bkMode, mode);
}
int Dc::GetBkMode() const {
    return d_->st.bkMode;
}

// ---- state

int Dc::SaveDC() {
    // The whole of st is copied: objects, colours, modes, coding, mapping, clip and position. The
    // level returned is the stack size after the push, so the first SaveDC returns 1.
    d_->saved.push_back(d_->st);
    return static_cast<int>(d_->saved.size());
}

bool Dc::RestoreDC(int savedDc) {
    int levels = static_cast<int>(d_->saved.size());
    // Negative values count back from the top. With 3 levels saved, -1 gives level 3 and -3 gives
    // level 1, while -4 gives 0 and fails.
    int level = savedDc < 0 ? levels + 1 + savedDc : savedDc;
    if (level < 1 || level > levels) return false;
    d_->st = d_->saved[static_cast<std::size_t>(level - 1)];
    // Level n is restored from saved[n-1], and the stack is cut to n-1 entries, so level n and
    // every later level are dropped.
    d_->saved.resize(static_cast<std::size_t>(level - 1));
    return true;
}

// ---- mapping

int Dc::SetMapMode(int mode) {
    // Any other mode returns 0 and changes nothing.
    if (mode != MM_TEXT && mode != MM_ANISOTROPIC) return 0;
    return std::exchange(d_->st.mapMode, mode);
}
Size Dc::SetWindowExt(int cx, int cy) {
    // Extents are taken only in MM_ANISOTROPIC, so SetMapMode must come first. A zero extent is
    // refused, and the refused call returns the current extent instead.
    if (d_->st.mapMode != MM_ANISOTROPIC || cx == 0 || cy == 0) return d_->st.windowExt;
    return std::exchange(d_->st.windowExt, Size(cx, cy));
}
Size Dc::SetViewportExt(int cx, int cy) {
    if (d_->st.mapMode != MM_ANISOTROPIC || cx == 0 || cy == 0) return d_->st.viewportExt;
    return std::exchange(d_->st.viewportExt, Size(cx, cy));
}
Point Dc::SetWindowOrg(int x, int y) {
    // The window origin is kept in every mapping mode, so it also shifts MM_TEXT drawing.
    return std::exchange(d_->st.windowOrg, Point(x, y));
}
Point Dc::OffsetWindowOrg(int dx, int dy) {
    Point previous = d_->st.windowOrg;
    d_->st.windowOrg.Offset(dx, dy);
    return previous;
}
Point Dc::GetWindowOrg() const {
    return d_->st.windowOrg;
}
Size Dc::GetWindowExt() const {
    // Extents stored earlier in MM_ANISOTROPIC survive a switch to MM_TEXT. They are just not
    // reported, and come back into force if the mode is switched back.
    return d_->st.mapMode == MM_ANISOTROPIC ? d_->st.windowExt : Size(1, 1);
}
Size Dc::GetViewportExt() const {
    return d_->st.mapMode == MM_ANISOTROPIC ? d_->st.viewportExt : Size(1, 1);
}

DcCall Dc::LogRecord(DcCallKind kind) const {
    DcCall call;
    call.kind = kind;
    call.windowOrg = d_->st.windowOrg;
    // Uses the getters, so a record made in MM_TEXT shows extents of (1, 1).
    call.windowExt = GetWindowExt();
    call.viewportExt = GetViewportExt();
    return call;
}

void Dc::LPtoDP(Rect* rect) const {
    // A null pointer is ignored. The mapped rectangle is converted back with FromQRectFOutward,
    // and DPtoLP uses the inverse of the same transform.
    if (rect) *rect = FromQRectFOutward(d_->Transform().mapRect(ToQRectF(*rect)));
}
void Dc::DPtoLP(Rect* rect) const {
    if (rect) *rect = FromQRectFOutward(d_->Transform().inverted().mapRect(ToQRectF(*rect)));
}

// ---- clip

int Dc::GetClipBox(Rect* rect) const {
    if (!rect) return ERROR_REGION;
    if (!d_->device) {
        rect->SetRectEmpty();
        return ERROR_REGION;
    }
    // The region starts as the whole device and is narrowed by the clip only when one is set. The
    // bounding box is then mapped back to logical units.
    QRegion region(d_->DeviceBounds());
    if (d_->st.clipped) region &= d_->st.clip;
    if (region.isEmpty()) {
        rect->SetRectEmpty();
        return NULLREGION;
    }
    QRect box = region.boundingRect();
    *rect = FromQRectFOutward(d_->Transform().inverted().mapRect(QRectF(box)));
    return region.rectCount() > 1 ? COMPLEXREGION : SIMPLEREGION;
}

int Dc::IntersectClipRect(const Rect& rect) {
    QRect device;
    // An empty logical rectangle leaves device as an empty QRect, so the clip becomes empty and
    // the call returns NULLREGION.
    if (!rect.IsRectEmpty()) device = d_->Transform().mapRect(ToQRectF(rect)).toAlignedRect();
    QRegion region(device);
    if (d_->st.clipped)
        region &= d_->st.clip;
    else
        region &= QRegion(d_->DeviceBounds());
    // The clip is stored in device pixels under the mapping in force now, so later changes to the
    // origin or extents do not move it. The first clip is cut to the device bounds.
    d_->st.clip = region;
    d_->st.clipped = true;
    if (region.isEmpty()) return NULLREGION;
    return region.rectCount() > 1 ? COMPLEXREGION : SIMPLEREGION;
}

void Dc::SelectClipRgnNone() {
    // Only the current st is cleared. A state saved with SaveDC keeps its own clip and brings it
    // back on RestoreDC.
    d_->st.clipped = false;
    d_->st.clip = QRegion();
}

// ---- fills and frames

void Dc::FillSolidRect(const Rect& rect, COLORREF color) {
    // The call is logged before painting, so the log keeps the requested rectangle even when
    // nothing is painted.
    if (DcCallLog::IsOpen()) {
        DcCall call = LogRecord(DcCallKind::FillSolidRect);
        call.rect = rect;
        call.color = color;
        DcCallLog::Record(std::move(call));
    }
    // Later OPAQUE text and ETO_OPAQUE fills use this colour as the back colour.
    SetBkColor(color);
    d_->Fill(rect, ToQColor(color));
}

void Dc::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    // Width and height become right and bottom: (10, 20, 5, 3) gives Rect(10, 20, 15, 23).
    FillSolidRect(Rect(x, y, x + cx, y + cy), color);
}

void Dc::FillRect(const Rect& rect, Brush* brush) {
    // Uses only the brush passed in, not the selected one, and paints nothing for a null or hollow
    // brush.
    if (!brush || brush->IsNull()) return;
    d_->Fill(rect, ToQColor(brush->Color()));
}

void Dc::FrameRect(const Rect& rect, Brush* brush) {
    if (!brush || brush->IsNull() || rect.IsRectEmpty()) return;
    QColor c = ToQColor(brush->Color());
    // Four one-pixel strips inside rect. For Rect(0, 0, 4, 3) they are the rows y = 0 and y = 2
    // and the columns x = 0 and x = 3.
    d_->Fill({rect.left, rect.top, rect.right, rect.top + 1}, c);
    d_->Fill({rect.left, rect.bottom - 1, rect.right, rect.bottom}, c);
    d_->Fill({rect.left, rect.top, rect.left + 1, rect.bottom}, c);
    d_->Fill({rect.right - 1, rect.top, rect.right, rect.bottom}, c);
}

bool Dc::Rectangle(const Rect& rect) {
    const DcState& st = d_->st;
    if (DcCallLog::IsOpen()) {
        DcCall call = LogRecord(DcCallKind::Rectangle);
        call.rect = rect;
        call.color = st.penColor;
        DcCallLog::Record(std::move(call));
    }
    // Logged even when empty, so the log shows every call made.
    if (rect.IsRectEmpty()) return true;
    bool outline = st.penStyle != PS_NULL;
    if (!outline) {
        // Without a pen the fill stops one pixel short on the right and bottom.
        if (!st.brushNull)
            d_->Fill({rect.left, rect.top, rect.right - 1, rect.bottom - 1},
                     ToQColor(st.brushColor));
        return true;
    }
    // A pen width of 0 or less still gives a one-pixel outline.
    int w = std::max(1, st.penWidth);
    if (!st.brushNull)
        d_->Fill({rect.left + w, rect.top + w, rect.right - w, rect.bottom - w},
                 ToQColor(st.brushColor));
    QColor c = ToQColor(st.penColor);
    // The min and max clamps keep each strip inside rect. With Rect(0, 0, 10, 6) and width 2, the
    // fill is (2, 2, 8, 4) and the strips are (0, 0, 10, 2), (0, 4, 10, 6), (0, 0, 2, 6) and (8,
    // 0, 10, 6).
    d_->Fill({rect.left, rect.top, rect.right, std::min(rect.bottom, rect.top + w)}, c);
    d_->Fill({rect.left, std::max(rect.top, rect.bottom - w), rect.right, rect.bottom}, c);
    d_->Fill({rect.left, rect.top, std::min(rect.right, rect.left + w), rect.bottom}, c);
    d_->Fill({std::max(rect.left, rect.right - w), rect.top, rect.right, rect.bottom}, c);
    return true;
}

void Dc::DrawFocusRect(const Rect& rect) {
    if (DcCallLog::IsOpen()) {
        DcCall call = LogRecord(DcCallKind::DrawFocusRect);
        call.rect = rect;
        DcCallLog::Record(std::move(call));
    }
    if (rect.IsRectEmpty() || !d_->Prepare()) return;
    // Every other pixel of the border, each exactly once, inverted.
    QPainter* p = d_->painter;
    // RasterOp_NotDestination inverts the target whatever colour is filled, which is why a second
    // call undoes the first.
    p->setCompositionMode(QPainter::RasterOp_NotDestination);
    auto dot = [&](int x, int y) {
        // Pixels with x + y even are drawn. For Rect(0, 0, 3, 1) that is x = 0 and x = 2 of the
        // single row.
        if (((x + y) & 1) == 0) p->fillRect(QRectF(x, y, 1, 1), Qt::black);
    };
    for (int x = rect.left; x < rect.right; ++x) {
        dot(x, rect.top);
        // For a one-row rectangle the bottom row is the top row, so it is skipped to avoid
        // inverting it twice. The side loop below leaves out the first and last rows for the same
        // reason.
        if (rect.bottom - 1 > rect.top) dot(x, rect.bottom - 1);
    }
    for (int y = rect.top + 1; y < rect.bottom - 1; ++y) {
        dot(rect.left, y);
        if (rect.right - 1 > rect.left) dot(rect.right - 1, y);
    }
    // The default composition is restored so that later painter calls blend normally.
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

bool Dc::DrawEdge(Rect* rect, UINT edge, UINT flags) {
    if (!rect) return false;
    Rect r = *rect;
    // Outer border first, then inner; each is one pixel on the sides asked for.
    struct Border {
        UINT raised, sunken;
        int raisedTopLeft, raisedBottomRight, sunkenTopLeft, sunkenBottomRight;
    };
    const Border borders[] = {
        {BDR_RAISEDOUTER, BDR_SUNKENOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNSHADOW,
         COLOR_BTNHIGHLIGHT},
        {BDR_RAISEDINNER, BDR_SUNKENINNER, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DDKSHADOW,
         COLOR_3DLIGHT},
    };
    for (const Border& b : borders) {
        // A border whose bits are absent from edge is neither drawn nor deflated. An empty
        // rectangle stops the drawing.
        if (!(edge & (b.raised | b.sunken)) || r.IsRectEmpty()) continue;
        bool raised = edge & b.raised;
        COLORREF tl = GetSysColor(raised ? b.raisedTopLeft : b.sunkenTopLeft);
        COLORREF br = GetSysColor(raised ? b.raisedBottomRight : b.sunkenBottomRight);
        // BF_FLAT paints both halves of a border in the shadow colour.
        if (flags & BF_FLAT) tl = br = GetSysColor(COLOR_BTNSHADOW);
        // Bottom and right own the corners they touch.
        if (flags & BF_BOTTOM) d_->Fill({r.left, r.bottom - 1, r.right, r.bottom}, ToQColor(br));
        if (flags & BF_RIGHT) d_->Fill({r.right - 1, r.top, r.right, r.bottom}, ToQColor(br));
        if (flags & BF_TOP) d_->Fill({r.left, r.top, r.right - 1, r.top + 1}, ToQColor(tl));
        if (flags & BF_LEFT) d_->Fill({r.left, r.top, r.left + 1, r.bottom - 1}, ToQColor(tl));
        // Each side drawn moves in by one pixel, so the inner border lies inside the outer. With
        // both raised bits, BF_RECT and Rect(0, 0, 10, 10), r ends as (2, 2, 8, 8).
        r.DeflateRect(flags & BF_LEFT ? 1 : 0, flags & BF_TOP ? 1 : 0, flags & BF_RIGHT ? 1 : 0,
                      flags & BF_BOTTOM ? 1 : 0);
    }
    if (flags & BF_MIDDLE) d_->Fill(r, ToQColor(GetSysColor(COLOR_BTNFACE)));
    if (flags & BF_ADJUST) *rect = r;
    return true;
}

bool Dc::DrawFrameControl(Rect* rect, UINT type, UINT state) {
    // The call is logged before the type check, so unsupported types appear in the log too.
    if (rect && DcCallLog::IsOpen()) {
        DcCall call = LogRecord(DcCallKind::DrawFrameControl);
        call.rect = *rect;
        call.flags = type;
        call.state = state;
        DcCallLog::Record(std::move(call));
    }
    // Only DFC_SCROLL is drawn; any other type returns false and paints nothing.
    if (!rect || type != DFC_SCROLL) return false;
    Rect r = *rect;
    if (r.IsRectEmpty()) return true;
    d_->Fill(r, ToQColor(GetSysColor(COLOR_BTNFACE)));
    Rect inner = r;
    int shift = 0;
    if (state & (DFCS_PUSHED | DFCS_FLAT)) {
        Brush frame(GetSysColor(COLOR_BTNSHADOW));
        FrameRect(r, &frame);
        inner.DeflateRect(1, 1);
        // Only a pushed button moves its arrow by one pixel; a flat button keeps it in place.
        shift = (state & DFCS_PUSHED) ? 1 : 0;
    } else {
        DrawEdge(&inner, EDGE_RAISED, BF_RECT | BF_ADJUST);
    }
    // A filled triangle, widest row first for a down arrow, centred in the face.
    int side = std::min(inner.Width(), inner.Height());
    // The arrow has a quarter of the face's smaller side in rows, at least 1, and is skipped when
    // it does not fit. For Rect(0, 0, 16, 16) the raised edge leaves inner = (2, 2, 14, 14), so
    // rows = 3, cx = 8 and top = 6.
    int rows = std::max(1, side / 4);
    if (2 * rows - 1 > inner.Width() || rows > inner.Height()) return true;
    int cx = (inner.left + inner.right) / 2 + shift;
    int top = (inner.top + inner.bottom - rows) / 2 + shift;
    QColor arrow = ToQColor(GetSysColor(state & DFCS_INACTIVE ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    // The arrow points down only when the low four bits of state equal DFCS_SCROLLDOWN; any other
    // value draws it pointing up.
    bool down = (state & 0xF) == DFCS_SCROLLDOWN;
    for (int i = 0; i < rows; ++i) {
        // In the 16x16 example, a down arrow has rows of widths 5, 3 and 1 at y = 6, 7 and 8.
        int half = down ? rows - 1 - i : i;
        Rect row(cx - half, top + i, cx + half + 1, top + i + 1);
        row.IntersectRect(row, inner);
        d_->Fill(row, arrow);
    }
    return true;
}

void Dc::InvertRect(const Rect& rect) {
    // Draws nothing while there is no painter, such as on a printer before StartDoc.
    if (rect.IsRectEmpty() || !d_->Prepare()) return;
    d_->Invert(ToQRectF(rect));
}

bool Dc::PatBlt(int x, int y, int width, int height, unsigned long rop) {
    // A negative width or height gives an inverted rectangle, which paints nothing.
    Rect r(x, y, x + width, y + height);
    switch (rop) {
    case PATCOPY:
        // With a hollow brush, PATCOPY paints nothing yet still reports success.
        if (!d_->st.brushNull) d_->Fill(r, ToQColor(d_->st.brushColor));
        return true;
    case DSTINVERT:
        InvertRect(r);
        return true;
    case BLACKNESS:
        d_->Fill(r, Qt::black);
        return true;
    case WHITENESS:
        d_->Fill(r, Qt::white);
        return true;
    default:
        return false;
    }
}

bool Dc::BitBlt(int x, int y, int width, int height, Dc* src, int xSrc, int ySrc,
                unsigned long rop) {
    if (rop != SRCCOPY || !src || width <= 0 || height <= 0) return false;
    QImage* image = src->Image();
    if (!image) return false;
    // The source rectangle is mapped through the source context's own transform, so xSrc and ySrc
    // are in its logical units.
    QRectF from = src->d_->Transform().mapRect(QRectF(xSrc, ySrc, width, height));
    // A copy first, so that a context may copy within its own image.
    QImage piece = image->copy(from.toAlignedRect());
    if (!d_->Prepare()) return false;
    // Source composition replaces the destination pixels, alpha included, instead of blending. The
    // piece is drawn into width by height logical units of this context, so it is stretched if the
    // two mappings differ.
    d_->painter->setCompositionMode(QPainter::CompositionMode_Source);
    d_->painter->drawImage(QRectF(x, y, width, height), piece);
    d_->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return true;
}

// ---- lines

Point Dc::MoveTo(int x, int y) {
    return std::exchange(d_->st.position, Point(x, y));
}

bool Dc::LineTo(int x, int y) {
    // The position moves to the end point first, so it updates even when nothing is drawn: a null
    // pen, a zero-length line or no painter.
    Point from = MoveTo(x, y);
    const DcState& st = d_->st;
    if (DcCallLog::IsOpen()) {
        DcCall call = LogRecord(DcCallKind::LineTo);
        call.from = from;
        call.to = Point(x, y);
        call.color = st.penColor;
        DcCallLog::Record(std::move(call));
    }
    if (st.penStyle == PS_NULL || from == Point(x, y) || !d_->Prepare()) return true;
    QPainter* p = d_->painter;
    QColor color = ToQColor(st.penColor);
    if (d_->PixelExact() && st.penWidth <= 1 && st.penStyle == PS_SOLID) {
        // Pixels from the start up to the end point, without it.
        int dx = std::abs(x - from.x), dy = -std::abs(y - from.y);
        int sx = from.x < x ? 1 : -1, sy = from.y < y ? 1 : -1;
        if (dy == 0) {
            // The span stops short of the end point. From (5, 2) to (1, 2), dx is 4 and pixels x =
            // 2 to 5 are filled.
            p->fillRect(QRectF(sx > 0 ? from.x : x + 1, y, dx, 1), color);
            return true;
        }
        if (dx == 0) {
            p->fillRect(QRectF(x, sy > 0 ? from.y : y + 1, 1, -dy), color);
            return true;
        }
        QPolygon points;
        int err = dx + dy, px = from.x, py = from.y;
        // The loop stops on reaching the end point, so that point is never added. From (0, 0) to
        // (2, 1), dx = 2, dy = -1 and err = 1, and the points added are (0, 0) and (1, 1).
        while (px != x || py != y) {
            points << QPoint(px, py);
            int e2 = 2 * err;
            if (e2 >= dy) err += dy, px += sx;
            if (e2 <= dx) err += dx, py += sy;
        }
        // Width 0 is Qt's cosmetic pen: exactly one device pixel per point.
        p->setPen(QPen(color, 0));
        p->drawPoints(points);
        return true;
    }
    QPen pen(color, st.penWidth);
    if (st.penStyle == PS_DASH)
        pen.setStyle(Qt::DashLine);
    else if (st.penStyle == PS_DOT)
        pen.setStyle(Qt::DotLine);
    // Flat caps stop a wide or styled line at its end points instead of extending past them.
    pen.setCapStyle(Qt::FlatCap);
    p->setPen(pen);
    p->drawLine(QPointF(from.x, from.y), QPointF(x, y));
    return true;
}

// ---- text

TextCoding Dc::SetTextCoding(TextCoding coding) {
    // The coding lives in st, so SaveDC and RestoreDC keep and restore it with the rest of the
    // state.
    return std::exchange(d_->st.textCoding, coding);
}

TextCoding Dc::GetTextCoding() const {
    return d_->st.textCoding;
}

bool Dc::TextOut(int x, int y, const char* text, int count) {
    // Unlike ExtTextOut, a null text fails here even with a count of 0.
    if (!text || count < 0) return false;
    DcText(*this).Out(x, y, d_->Text(text, count), -1);
    return true;
}

bool Dc::TextOut(int x, int y, const std::string& text) {
    return TextOut(x, y, text.data(), static_cast<int>(text.size()));
}

bool Dc::ExtTextOut(int x, int y, UINT options, const Rect* rect, const char* text, int count,
                    const int* dx) {
    (void)dx; // the characters keep the font's own advances
    // A null text is accepted only with a count of 0, which can still fill an ETO_OPAQUE
    // rectangle.
    if (count < 0 || (!text && count > 0)) return false;
    if (DcCallLog::IsOpen()) {
        DcCall call = LogRecord(DcCallKind::ExtTextOut);
        if (rect) call.rect = *rect;
        call.text.assign(text ? text : "", static_cast<std::size_t>(count));
        call.coding = d_->st.textCoding;
        call.flags = options;
        call.color = d_->st.bkColor;
        DcCallLog::Record(std::move(call));
    }
    // The opaque fill comes before the count check, so empty text with ETO_OPAQUE still paints the
    // rectangle in the back colour.
    if (rect && (options & ETO_OPAQUE)) d_->Fill(*rect, ToQColor(d_->st.bkColor));
    if (count == 0) return true;
    // rect becomes a clip only with ETO_CLIPPED; otherwise it only bounds the opaque fill.
    DcText(*this).Out(x, y, d_->Text(text, count), -1,
                      rect && (options & ETO_CLIPPED) ? rect : nullptr);
    return true;
}

bool Dc::ExtTextOut(int x, int y, UINT options, const Rect* rect, const std::string& text) {
    return ExtTextOut(x, y, options, rect, text.data(), static_cast<int>(text.size()));
}

Size Dc::TabbedTextOut(int x, int y, const char* text, int count, int nTabPositions,
                       const int* tabPositions, int tabOrigin) {
    // A null text or a negative count draws nothing and returns an empty size.
    if (!text || count < 0) return Size();
    return DcText(*this).Tabbed(x, y, d_->Text(text, count), nTabPositions, tabPositions, tabOrigin,
                                true);
}

Size Dc::TabbedTextOut(int x, int y, const std::string& text, int nTabPositions,
                       const int* tabPositions, int tabOrigin) {
    return TabbedTextOut(x, y, text.data(), static_cast<int>(text.size()), nTabPositions,
                         tabPositions, tabOrigin);
}

int Dc::DrawText(const char* text, int count, Rect* rect, UINT format) {
    if (!rect || count < 0 || (!text && count > 0)) return 0;
    // DT_CALCRECT only measures into *rect, so it is not logged as a drawing call.
    if (DcCallLog::IsOpen() && !(format & DT_CALCRECT)) {
        DcCall call = LogRecord(DcCallKind::DrawText);
        call.rect = *rect;
        call.text.assign(text ? text : "", static_cast<std::size_t>(count));
        call.coding = d_->st.textCoding;
        call.flags = format;
        call.color = d_->st.textColor;
        DcCallLog::Record(std::move(call));
    }
    return DcText(*this).Draw(d_->Text(text, count), rect, format);
}

int Dc::DrawText(const std::string& text, Rect* rect, UINT format) {
    return DrawText(text.data(), static_cast<int>(text.size()), rect, format);
}

Size Dc::GetTextExtent(const char* text, int count) const {
    if (count < 0 || (!text && count > 0)) return Size();
    // DcText is built from a non-const Dc, so this const method casts constness away to measure.
    return DcText(*const_cast<Dc*>(this)).Extent(d_->Text(text, count));
}

Size Dc::GetTextExtent(const std::string& text) const {
    return GetTextExtent(text.data(), static_cast<int>(text.size()));
}

bool Dc::GetTextMetrics(TextMetrics* metrics) const {
    if (!metrics) return false;
    *metrics = DcText(*const_cast<Dc*>(this)).Metrics();
    return true;
}

void Dc::DrawQImage(int x, int y, const QImage& image) {
    if (image.isNull() || !d_->Prepare()) return;
    // The painter's default SourceOver composition blends the image by its alpha.
    d_->painter->drawImage(QPointF(x, y), image);
}

// ---- device

namespace {
// Two colours: a one-bit device, a grey-scale image or a printer set to grey.
bool IsMonochromeDevice(const QPaintDevice* dev) {
    // Any one-bit device counts as monochrome. An image counts only in the two grey-scale formats,
    // and a printer only when set to grey scale.
    if (dev->depth() == 1) return true;
    if (dev->devType() == QInternal::Image) {
        const QImage::Format format = static_cast<const QImage*>(dev)->format();
        return format == QImage::Format_Grayscale8 || format == QImage::Format_Grayscale16;
    }
    if (dev->devType() == QInternal::Printer)
        return static_cast<const QPrinter*>(dev)->colorMode() == QPrinter::GrayScale;
    return false;
}
} // namespace

int Dc::GetDeviceCaps(int index) const {
    const QPaintDevice* dev = d_->device;
    // A context without a device reports 0 for every index.
    if (!dev) return 0;
    // The part of the device that can be painted, in device pixels: a
    // printer's page within its margins, the whole of any other device.
    QPrinter* printer = d_->printer;
    const QRect paintable = printer ? printer->pageLayout().paintRectPixels(printer->resolution())
                                    : QRect(0, 0, dev->width(), dev->height());
    switch (index) {
    case HORZRES:
        return paintable.width();
    case VERTRES:
        return paintable.height();
    case LOGPIXELSX:
        // A printer reports its own resolution rather than the logical DPI of the paint device.
        return printer ? printer->resolution() : dev->logicalDpiX();
    case LOGPIXELSY:
        return printer ? printer->resolution() : dev->logicalDpiY();
    case BITSPIXEL:
        return dev->depth();
    case NUMCOLORS:
        // Monochrome devices report 2; every other device reports -1.
        return IsMonochromeDevice(dev) ? 2 : -1;
    default:
        // An index not listed here returns 0.
        return 0;
    }
}

bool Dc::IsPrinting() const {
    return d_->printing;
}
void Dc::SetPrinting(bool printing) {
    // This flag is independent of the device: it is only what SetPrinting set, whether or not the
    // context is on a printer.
    d_->printing = printing;
}

// ---- printing

int Dc::StartDoc(const char* docName) {
    // The call is logged before the checks, so a failing StartDoc still appears in the log.
    DcCallLog::Record(DcCallKind::StartDoc, docName ? docName : "");
    Impl& d = *d_;
    // Needs a printer and no open job; a second StartDoc before EndDoc fails.
    if (!d.printer || d.docOpen) return -1;
    d.printer->setDocName(QString::fromLatin1(docName ? docName : ""));
    d.ownPainter = std::make_unique<QPainter>();
    // Each job makes a new painter. If begin fails, the painter is dropped so that none is left
    // half set up.
    if (!d.ownPainter->begin(d.printer)) {
        d.ownPainter.reset();
        return -1;
    }
    d.painter = d.ownPainter.get();
    d.docOpen = true;
    d.pagesStarted = 0;
    return JobIds();
}

int Dc::StartPage() {
    DcCallLog::Record(DcCallKind::StartPage);
    Impl& d = *d_;
    if (!d.docOpen) return -1;
    // Beginning the painter already opened the first page, so only later pages call newPage. A
    // failed newPage is not counted.
    if (d.pagesStarted > 0 && !d.printer->newPage()) return -1;
    ++d.pagesStarted;
    return 1;
}

int Dc::EndPage() {
    DcCallLog::Record(DcCallKind::EndPage);
    // Only reports whether a job is open; the page break itself happens in the next StartPage.
    return d_->docOpen ? 1 : -1;
}

int Dc::EndDoc() {
    DcCallLog::Record(DcCallKind::EndDoc);
    Impl& d = *d_;
    if (!d.docOpen) return -1;
    // Ending the painter finishes the job. ownPainter stays but is inactive, so the destructor
    // does not end it again.
    d.ownPainter->end();
    d.painter = nullptr;
    d.docOpen = false;
    return 1;
}

int Dc::AbortDoc() {
    DcCallLog::Record(DcCallKind::AbortDoc);
    Impl& d = *d_;
    if (!d.docOpen) return -1;
    // The printer is told to abort before its painter is ended.
    d.printer->abort();
    d.ownPainter->end();
    d.painter = nullptr;
    d.docOpen = false;
    // An aborted job leaves no half-written file behind.
    if (d.printer->outputFormat() == QPrinter::PdfFormat && !d.printer->outputFileName().isEmpty())
        QFile::remove(d.printer->outputFileName());
    return 1;
}

} // namespace platform
