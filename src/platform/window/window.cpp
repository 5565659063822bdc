/*
 * Wraps a Qt widget in a message-driven window. HandleQtEvent turns each Qt event into a message,
 * and DispatchQtMessage records that event in m_current before calling WindowProc. WindowProc
 * calls the virtual On* handlers. Their defaults call Default, which reaches DefWindowProc; that
 * either hands the recorded Qt event back to Qt or applies built-in behaviour. Painting goes
 * through a retained QImage, and the m_valid, m_invalid and m_eraseRegion regions decide what is
 * repainted, what is erased and what is only copied. Any handler may delete the window, so code
 * copies the shared m_alive flag before sending a message and checks it afterwards.
 */
#include "window/window.h"

#include "window/keyrouter.h"
#include "window/cursor.h"
#include "window/dropfiles.h"
#include "draw/font.h"
#include "base/keys.h"
#include "base/keystate.h"
#include "window/messagequeue.h"
#include "window/paintdc.h"
#include "base/text.h"
#include "window/timer.h"
#include "window/windowhost.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <utility>
#include <cstring>
#include <vector>

namespace platform {

namespace {
// Dots per meter from dots per inch.
constexpr double kInchesPerMeter = 0.0254;

// The window holding the mouse capture.
Window* g_capture = nullptr;
// The window that lost the keyboard focus last: the next OnSetFocus names it.
Window* g_lastFocusLost = nullptr;

// The kind of a WM_SIZE: how the top-level window holding widget is shown.
UINT SizeType(const QWidget* widget) {
    // widget->window() is the top-level widget, so a child window reports the minimised or
    // maximised state of the frame that holds it.
    const QWidget* top = widget->window();
    if (top->isMinimized()) return SIZE_MINIMIZED;
    if (top->isMaximized()) return SIZE_MAXIMIZED;
    return SIZE_RESTORED;
}

// Maps a Qt mouse event to a mouse message, or to 0 for buttons outside the table (for example a
// side button). HandleMouseEvent passes those 0 results to Qt untranslated.
UINT MouseMessage(const QMouseEvent* event) {
    struct ButtonMessages {
        Qt::MouseButton button;
        UINT down, up, dblclk;
    };
    static constexpr ButtonMessages kButtons[] = {
        {Qt::LeftButton, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
        {Qt::RightButton, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
        {Qt::MiddleButton, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK},
    };
    // Moves are tested before the table because a move's button() is Qt::NoButton, which matches
    // no row.
    if (event->type() == QEvent::MouseMove) return WM_MOUSEMOVE;
    for (const ButtonMessages& b : kButtons) {
        if (b.button != event->button()) continue;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            return b.down;
        case QEvent::MouseButtonRelease:
            return b.up;
        case QEvent::MouseButtonDblClick:
            return b.dblclk;
        default:
            return 0;
        }
    }
    return 0;
}

// These are the messages that EventMakes checks against the key event being handled.
bool IsKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR ||
           message == WM_SYSKEYDOWN || message == WM_SYSKEYUP || message == WM_IME_CHAR;
}

} // namespace

// The timer table's callback sends WM_TIMER through SendMessage, so timer ticks reach WindowProc
// and the handlers like any other message.
Window::Window()
    : m_alive(std::make_shared<bool>(true)),
      m_timers(std::make_unique<TimerTable>(
          [this](UINT_PTR id) { SendMessage(WM_TIMER, static_cast<WPARAM>(id), 0); })) {}

// Clearing the shared flag tells every frame still on the stack that this object is gone. The
// global capture and focus pointers are cleared so they cannot point at freed memory.
Window::~Window() {
    *m_alive = false;
    if (g_capture == this) g_capture = nullptr;
    if (g_lastFocusLost == this) g_lastFocusLost = nullptr;
    if (m_host) m_host->Detach();
    // A window deleted while its widget lives takes the widget along,
    // without handlers: the derived parts are gone already.
    if (m_widget && !m_destroying) {
        // deleteLater rather than delete, because the destructor may run inside one of the
        // widget's own event handlers.
        m_widget->hide();
        m_widget->deleteLater();
    }
}

// ---- creation and destruction ----

BOOL Window::Create(DWORD style, const Rect& rect, Window* parent, UINT id) {
    return CreateEx(0, nullptr, style, rect, parent, id);
}

BOOL Window::CreateEx(DWORD exStyle, const char* windowName, DWORD style, const Rect& rect,
                      Window* parent, UINT id) {
    // A window that already has a widget cannot be created again, and a parent must be a live
    // window.
    if (m_widget) return FALSE;
    if (parent && !parent->IsWindow()) return FALSE;
    KeyRouter::Install();
    // PreCreateWindow may change any field of cs, and the values it leaves are the ones the window
    // uses.
    CREATESTRUCT cs;
    cs.hwndParent = parent;
    cs.id = id;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.Width();
    cs.cy = rect.Height();
    cs.style = style;
    cs.dwExStyle = exStyle;
    cs.lpszName = windowName;
    // An override that returns FALSE cancels creation before any widget exists.
    if (!PreCreateWindow(cs)) return FALSE;

    m_style = cs.style;
    m_exStyle = cs.dwExStyle;
    m_id = cs.id;
    m_parent = parent;
    // Reset because a Window may be created again after DestroyWindow, which leaves m_destroying
    // set and m_widget null.
    m_destroying = false;
    // A child's widget goes inside the parent's client widget (a scroll area's viewport, for
    // instance), not inside its frame.
    m_widget = CreateWidget(parent ? parent->GetClientWidget() : nullptr);
    m_host = dynamic_cast<HostBase*>(m_widget);
    // The widget must also be a HostBase, because events come in through the host. A widget
    // without one is deleted and creation fails.
    if (!m_widget || !m_host) {
        delete m_widget;
        m_widget = nullptr;
        m_host = nullptr;
        return FALSE;
    }
    // Negative sizes are clamped: a rect from (10,10) to (5,5) gives a width of -5, which becomes
    // 0.
    m_widget->setGeometry(cs.x, cs.y, std::max(cs.cx, 0), std::max(cs.cy, 0));
    // Moves reach the window with no button held, as they always do there.
    GetClientWidget()->setMouseTracking(true);
    // The title is stored directly, not through WM_SETTEXT, because WM_CREATE has not been sent
    // yet.
    if (cs.lpszName) SetTextDirect(cs.lpszName);
    if (m_style & WS_DISABLED) m_widget->setEnabled(false);
    if (m_exStyle & WS_EX_ACCEPTFILES) DragAcceptFiles(TRUE);

    // The flag is copied before WM_CREATE, since the handler may delete this object.
    const std::shared_ptr<bool> alive = m_alive;
    const LRESULT created = SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
    if (!*alive) return FALSE;
    // Only -1 from OnCreate fails creation; any other value is taken as success.
    if (created == -1) {
        DestroyWindow();
        return FALSE;
    }
    // A child made without WS_VISIBLE stays hidden when its parent shows (a
    // hint shown later), where Qt would show it with the parent.
    if (m_widget && (m_style & WS_VISIBLE))
        m_widget->show();
    else if (m_widget)
        m_widget->hide();
    // m_widget is null here when the WM_CREATE handler destroyed the window itself.
    return m_widget ? TRUE : FALSE;
}

QWidget* Window::CreateWidget(QWidget* parent) {
    // The host forwards its Qt events to this window and is what FromWidget recognises.
    auto* host = new WindowHost<QWidget>(this, parent);
    // A plain window takes the focus from code (SetFocus) and, with
    // WS_TABSTOP, from the Tab key; a click alone does not give it.
    host->setFocusPolicy((m_style & WS_TABSTOP) ? Qt::TabFocus : Qt::NoFocus);
    return host;
}

// By default the creation parameters are accepted unchanged.
BOOL Window::PreCreateWindow(CREATESTRUCT&) {
    return TRUE;
}

// m_destroying is set first, so IsWindow turns false and a nested DestroyWindow returns FALSE.
// Timers are killed so no WM_TIMER arrives during teardown. The steps run in order: WM_DESTROY,
// the direct children, WM_NCDESTROY, then PostNcDestroy.
BOOL Window::DestroyWindow() {
    if (!m_widget || m_destroying) return FALSE;
    m_destroying = true;
    const std::shared_ptr<bool> alive = m_alive;
    QWidget* widget = m_widget;
    if (g_capture == this) g_capture = nullptr;
    m_timers->KillAll();

    SendMessage(WM_DESTROY);
    if (*alive) {
        // Children are collected with their alive flags before any is destroyed, because
        // destroying one child can delete another. Only windows whose parent is this are taken;
        // deeper windows are reached through their own parents.
        std::vector<std::pair<Window*, std::shared_ptr<bool>>> children;
        for (QWidget* child : widget->findChildren<QWidget*>()) {
            Window* w = FromWidget(child);
            if (w && w->GetParent() == this) children.emplace_back(w, w->m_alive);
        }
        for (auto& [child, childAlive] : children)
            if (*childAlive) child->DestroyWindow();
    }
    if (*alive) SendMessage(WM_NCDESTROY);
    if (*alive) {
        if (m_host) m_host->Detach();
        m_host = nullptr;
        m_widget = nullptr;
    }
    // The local pointer still holds the widget even if this object was deleted. The destructor
    // skips the widget while m_destroying is set, so the widget is hidden and deleted only here.
    widget->hide();
    widget->deleteLater();
    // Runs last, because a derived class may delete this object inside PostNcDestroy.
    if (*alive) PostNcDestroy();
    return TRUE;
}

// Clears m_host first, because the host widget is being deleted. If DestroyWindow is already under
// way, all that remains is to forget the widget.
void Window::HostGone() {
    // The widget was deleted by Qt (its parent widget went) without
    // DestroyWindow: the handlers still run, once.
    m_host = nullptr;
    if (m_destroying) {
        m_widget = nullptr;
        return;
    }
    m_destroying = true;
    const std::shared_ptr<bool> alive = m_alive;
    if (g_capture == this) g_capture = nullptr;
    // The same sequence as DestroyWindow, but children are not walked and the widget is not
    // deleted, because Qt is already deleting it.
    m_timers->KillAll();
    SendMessage(WM_DESTROY);
    if (*alive) SendMessage(WM_NCDESTROY);
    if (*alive) {
        m_widget = nullptr;
        PostNcDestroy();
    }
}

// Looks up the parent's item by id and takes over its widget. Fails when the parent is missing or
// not a live window.
BOOL Window::SubclassDlgItem(UINT id, Window* parent) {
    if (!parent || !parent->IsWindow()) return FALSE;
    return SubclassWindow(parent->GetDlgItem(static_cast<int>(id)));
}

// Moves the existing window's widget, host and state into this object, leaving the old one without
// a widget, so IsWindow is false for it. The host is repointed so events now reach this object.
// Timers are not carried over: the old object's are killed and this one starts with none.
BOOL Window::SubclassWindow(Window* existing) {
    if (m_widget || !existing || existing == this || !existing->IsWindow()) return FALSE;
    m_widget = std::exchange(existing->m_widget, nullptr);
    m_host = std::exchange(existing->m_host, nullptr);
    m_host->m_window = this;
    m_parent = existing->m_parent;
    m_owner = existing->m_owner;
    m_id = existing->m_id;
    m_style = existing->m_style;
    m_exStyle = existing->m_exStyle;
    m_text = existing->m_text;
    m_font = existing->m_font;
    m_acceptFiles = existing->m_acceptFiles;
    m_invalid = existing->m_invalid;
    m_eraseRegion = existing->m_eraseRegion;
    m_valid = existing->m_valid;
    m_surface = std::move(existing->m_surface);
    m_lastClientSize = existing->m_lastClientSize;
    m_destroying = false;
    existing->m_timers->KillAll();
    if (g_capture == existing) g_capture = this;
    if (g_lastFocusLost == existing) g_lastFocusLost = this;
    return TRUE;
}

// Returns false during teardown, even while the widget still exists.
BOOL Window::IsWindow() const {
    return m_widget && !m_destroying ? TRUE : FALSE;
}

// For a scroll-area host the client is the viewport; a plain widget is its own client.
QWidget* Window::GetClientWidget() const {
    return m_host ? m_host->ClientWidget() : m_widget;
}

// Only host widgets map to a Window. A plain Qt widget inside a control gives null here, which is
// why FromWidgetOrAncestor walks up through parents.
Window* Window::FromWidget(const QWidget* widget) {
    const auto* host = dynamic_cast<const HostBase*>(widget);
    return host ? host->HostedWindow() : nullptr;
}

Window* Window::FromWidgetOrAncestor(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget())
        if (Window* w = FromWidget(widget)) return w;
    return nullptr;
}

// Returns the first direct child window with this id, in findChildren order. With duplicate ids
// the first one found wins; with no match the result is null.
Window* Window::GetDlgItem(int id) const {
    if (!m_widget) return nullptr;
    for (QWidget* child : m_widget->findChildren<QWidget*>()) {
        Window* w = FromWidget(child);
        if (w && w->GetParent() == this && w->GetDlgCtrlID() == id) return w;
    }
    return nullptr;
}

// ---- styles ----

BOOL Window::ModifyStyle(DWORD remove, DWORD add, UINT) {
    // Bits are removed before they are added, so a bit in both masks ends up set. For example,
    // WS_VISIBLE with remove WS_VISIBLE and add WS_DISABLED gives WS_DISABLED, and OnStyleChanged
    // hides and disables the widget. The third argument is ignored.
    const DWORD old = m_style;
    m_style = (m_style & ~remove) | add;
    if (m_style == old) return FALSE;
    OnStyleChanged(old, m_exStyle);
    return TRUE;
}

BOOL Window::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
    const DWORD old = m_exStyle;
    m_exStyle = (m_exStyle & ~remove) | add;
    if (m_exStyle == old) return FALSE;
    OnStyleChanged(m_style, old);
    return TRUE;
}

// The XOR picks out only the bits that changed, so unchanged bits never touch the widget.
void Window::OnStyleChanged(DWORD oldStyle, DWORD oldExStyle) {
    if (!m_widget) return;
    if ((oldStyle ^ m_style) & WS_VISIBLE) m_widget->setVisible(m_style & WS_VISIBLE);
    if ((oldStyle ^ m_style) & WS_DISABLED) m_widget->setEnabled(!(m_style & WS_DISABLED));
    if ((oldExStyle ^ m_exStyle) & WS_EX_ACCEPTFILES)
        DragAcceptFiles(m_exStyle & WS_EX_ACCEPTFILES);
}

// ---- geometry ----

void Window::GetClientRect(Rect* rect) const {
    // The client rect always starts at 0,0 and has the client widget's size, which is the viewport
    // in a scroll area.
    const QWidget* client = GetClientWidget();
    *rect = client ? Rect(0, 0, client->width(), client->height()) : Rect();
}

void Window::GetWindowRect(Rect* rect) const {
    // The window rect is the frame widget's rect in screen coordinates, so it includes any scroll
    // bars.
    if (!m_widget) {
        *rect = Rect();
        return;
    }
    *rect = Rect(Point(m_widget->mapToGlobal(QPoint(0, 0))), Size(m_widget->size()));
}

void Window::ClientToScreen(Point* point) const {
    if (const QWidget* client = GetClientWidget())
        *point = Point(client->mapToGlobal(point->ToQPoint()));
}

void Window::ClientToScreen(Rect* rect) const {
    // Only the origin is mapped; the rect is shifted by the difference and keeps its size.
    Point tl = rect->TopLeft();
    ClientToScreen(&tl);
    rect->OffsetRect(tl.x - rect->left, tl.y - rect->top);
}

void Window::ScreenToClient(Point* point) const {
    if (const QWidget* client = GetClientWidget())
        *point = Point(client->mapFromGlobal(point->ToQPoint()));
}

void Window::ScreenToClient(Rect* rect) const {
    Point tl = rect->TopLeft();
    ScreenToClient(&tl);
    rect->OffsetRect(tl.x - rect->left, tl.y - rect->top);
}

// Maps each point through screen coordinates; a null target leaves the points in screen
// coordinates.
void Window::MapWindowPoints(const Window* to, Point* points, UINT count) const {
    for (UINT i = 0; i < count; ++i) {
        ClientToScreen(&points[i]);
        if (to) to->ScreenToClient(&points[i]);
    }
}

void Window::MapWindowPoints(const Window* to, Rect* rect) const {
    Point tl = rect->TopLeft();
    MapWindowPoints(to, &tl, 1);
    rect->OffsetRect(tl.x - rect->left, tl.y - rect->top);
}

// The repaint flag is ignored, because Qt schedules its own repaint after a geometry change.
void Window::MoveWindow(int x, int y, int width, int height, BOOL) {
    if (m_widget) m_widget->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
}

void Window::MoveWindow(const Rect& rect, BOOL repaint) {
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}

// ---- visibility and state ----

BOOL Window::ShowWindow(int cmdShow) {
    if (!m_widget) return FALSE;
    // The return value is the previous visibility according to the style bit, not the widget. Any
    // command other than SW_HIDE shows the window.
    const BOOL wasVisible = (m_style & WS_VISIBLE) ? TRUE : FALSE;
    if (cmdShow == SW_HIDE) {
        m_style &= ~WS_VISIBLE;
        m_widget->hide();
    } else {
        m_style |= WS_VISIBLE;
        m_widget->show();
    }
    return wasVisible;
}

BOOL Window::IsWindowVisible() const {
    return m_widget && m_widget->isVisible() ? TRUE : FALSE;
}

BOOL Window::EnableWindow(BOOL enable) {
    if (!m_widget) return FALSE;
    // Returns TRUE when the window was disabled before the call. Qt's isEnabled is also false when
    // an ancestor is disabled.
    const BOOL wasDisabled = m_widget->isEnabled() ? FALSE : TRUE;
    if (enable)
        m_style &= ~WS_DISABLED;
    else
        m_style |= WS_DISABLED;
    m_widget->setEnabled(enable);
    return wasDisabled;
}

BOOL Window::IsWindowEnabled() const {
    return m_widget && m_widget->isEnabled() ? TRUE : FALSE;
}

// ---- text and font ----

void Window::SetWindowText(const char* text) {
    // A null text becomes an empty string. The text goes through WM_SETTEXT so handlers see it,
    // and DefWindowProc stores it.
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int Window::GetWindowText(char* buffer, int maxCount) const {
    // Returns the number of characters copied, not counting the terminator, or 0 for a null buffer
    // or a count of 0 or less.
    if (!buffer || maxCount <= 0) return 0;
    return static_cast<int>(const_cast<Window*>(this)->SendMessage(
        WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

std::string Window::GetWindowText() const {
    const int length = GetWindowTextLength();
    // One extra byte holds the terminator, and the string is then cut to the count copied. For
    // "abc": length 3, buffer 4, 3 copied, result "abc".
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(text.data(), length + 1)));
    return text;
}

int Window::GetWindowTextLength() const {
    return static_cast<int>(const_cast<Window*>(this)->SendMessage(WM_GETTEXTLENGTH));
}

void Window::SetFont(Font* font, BOOL redraw) {
    // Only the pointer is stored (see WM_SETFONT below), so the font must stay alive while the
    // window uses it.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

Font* Window::GetFont() const {
    return reinterpret_cast<Font*>(const_cast<Window*>(this)->SendMessage(WM_GETFONT));
}

void Window::SetTextDirect(const char* text) {
    // The text always lives in m_text. Only a top-level widget shows it, as the window title,
    // decoded with m_textCoding.
    m_text = text ? text : "";
    if (m_widget && m_widget->isWindow()) m_widget->setWindowTitle(FromCoded(m_text, m_textCoding));
}

void Window::ApplyFont() {
    if (m_widget && m_font) m_widget->setFont(m_font->ToQFont());
}

// ---- painting ----

void Window::Invalidate(BOOL erase) {
    InvalidateRect(nullptr, erase);
}

void Window::InvalidateRect(const Rect* rect, BOOL erase) {
    QWidget* client = GetClientWidget();
    if (!client) return;
    // A null rect means the whole client area. The region is added to m_invalid and removed from
    // m_valid, so the next paint repaints it instead of copying it. With erase set it is also
    // added to m_eraseRegion.
    const QRegion region = rect ? QRegion(rect->ToQRect()) : QRegion(client->rect());
    if (region.isEmpty()) return;
    m_invalid |= region;
    m_valid -= region;
    if (erase) m_eraseRegion |= region;
    client->update(region);
}

void Window::UpdateWindow() {
    QWidget* client = GetClientWidget();
    // Repaints at once, only when something is invalid and the client is visible and allows
    // updates.
    if (!client || m_invalid.isEmpty() || !client->isVisible() || !client->updatesEnabled()) return;
    client->repaint(m_invalid);
}

void Window::SetRedraw(BOOL redraw) {
    // Applies to the frame widget, and Qt's updatesEnabled also covers its child widgets.
    if (m_widget) m_widget->setUpdatesEnabled(redraw != FALSE);
}

void Window::EnsureSurface() {
    QWidget* client = GetClientWidget();
    if (!client) return;
    // The surface is at least 1x1 and is rebuilt only when its size changes. Old pixels are copied
    // to the top-left and new area is filled with the Base colour. For example, growing from
    // 100x50 to 120x50 fills the rightmost 20 columns.
    const QSize size = client->size().expandedTo(QSize(1, 1));
    if (m_surface && m_surface->size() == size) return;
    auto surface = std::make_unique<QImage>(size, QImage::Format_RGB32);
    // Contexts on the client area measure at the screen's resolution.
    surface->setDotsPerMeterX(qRound(client->logicalDpiX() / kInchesPerMeter));
    surface->setDotsPerMeterY(qRound(client->logicalDpiY() / kInchesPerMeter));
    surface->fill(client->palette().color(QPalette::Base));
    if (m_surface) {
        QPainter p(surface.get());
        p.drawImage(0, 0, *m_surface);
    }
    m_surface = std::move(surface);
}

QImage* Window::BeginPaint(PAINTSTRUCT* paint) {
    // Works only inside a WM_PAINT dispatched by HandlePaintEvent; anywhere else it returns null.
    if (!m_paint.active) return nullptr;
    EnsureSurface();
    if (!m_surface) return nullptr;
    // Marks the surface as painted, so HandlePaintEvent may count the painted region as valid
    // afterwards.
    m_paint.drawn = true;
    const bool erase = !m_paint.erase.isEmpty();
    if (erase) {
        std::unique_ptr<QPainter> painter =
            detail::OpenClippedPainter(m_surface.get(), m_paint.erase);
        Dc dc(painter.get());
        // Erasing goes through WM_ERASEBKGND with a Dc clipped to the erase region. The region is
        // then cleared, so a second BeginPaint in the same paint does not erase again.
        SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&dc), 0);
        detail::CloseClippedPainter(painter);
    }
    m_paint.erase = QRegion();
    if (paint) {
        paint->fErase = erase ? TRUE : FALSE;
        // rcPaint is only the bounding box of the region to paint, which may be larger than the
        // region itself.
        paint->rcPaint = Rect(m_paint.region.boundingRect());
    }
    return m_surface.get();
}

void Window::EndPaint(const PAINTSTRUCT*) {}

Dc* Window::GetDC() {
    // Each Dc returned must be freed with ReleaseDC; a window that is not live gets null.
    return IsWindow() ? new ClientDc(this) : nullptr;
}

int Window::ReleaseDC(Dc* dc) {
    delete dc;
    return dc ? 1 : 0;
}

QImage* Window::GetSurface() {
    // For drawing outside a paint. ReleaseSurface then asks for a full update: valid parts are
    // copied from the surface and invalid parts are repainted first.
    EnsureSurface();
    return m_surface.get();
}

void Window::ReleaseSurface() {
    QWidget* client = GetClientWidget();
    if (!client || !m_surface) return;
    client->update();
}

// ---- focus ----

Window* Window::SetFocus() {
    // Returns the window that had the focus before. WM_SETFOCUS comes later, from Qt's FocusIn
    // event, not from this call.
    Window* old = GetFocus();
    if (m_widget) m_widget->setFocus(Qt::OtherFocusReason);
    return old;
}

Window* Window::GetFocus() {
    // A Qt widget nested inside a control resolves to that control.
    return FromWidgetOrAncestor(QApplication::focusWidget());
}

// ---- messages ----

LRESULT Window::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // A window that is gone (or never was) hears nothing.
    if (!m_widget) return 0;
    // A sent message has no Qt event behind it, so DefWindowProc cannot hand anything to Qt and
    // uses its built-in cases.
    return DispatchQtMessage(nullptr, nullptr, false, message, wParam, lParam);
}

BOOL Window::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Queued on the message queue; it runs after the caller returns.
    return MessageQueue::Post(this, message, wParam, lParam);
}

LRESULT Window::DispatchQtMessage(QEvent* event, QWidget* receiver, bool fromClient, UINT message,
                                  WPARAM wParam, LPARAM lParam) {
    // m_current is saved and restored, so a handler that sends another message does not lose the
    // event being handled. It is not restored when the window died meanwhile.
    const std::shared_ptr<bool> alive = m_alive;
    const Current saved = m_current;
    m_current = Current{event, receiver, message, wParam, lParam, fromClient, false};
    const LRESULT result = WindowProc(message, wParam, lParam);
    if (*alive) m_current = saved;
    return result;
}

LRESULT Window::Default() {
    // Always applies to the message currently being handled, with its original parameters.
    return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

BOOL Window::PreTranslateMessage(MSG*) {
    return FALSE;
}

LRESULT Window::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // GET_X_LPARAM and GET_Y_LPARAM read the coordinates as signed, so positions left of or above
    // the client, such as a captured drag, stay negative.
    const auto point = [lParam] { return Point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); };
    const UINT flags = static_cast<UINT>(wParam);
    const UINT repeat = LOWORD(static_cast<std::uintptr_t>(lParam));
    const UINT keyFlags = HIWORD(static_cast<std::uintptr_t>(lParam));
    switch (message) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<CREATESTRUCT*>(lParam));
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_NCDESTROY:
        OnNcDestroy();
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<Dc*>(wParam));
    case WM_SIZE:
        OnSize(flags, LOWORD(static_cast<std::uintptr_t>(lParam)),
               HIWORD(static_cast<std::uintptr_t>(lParam)));
        return 0;
    case WM_SHOWWINDOW:
        OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        return 0;
    case WM_SYSCOLORCHANGE:
        OnSysColorChange();
        return 0;
    case WM_SETFOCUS:
        OnSetFocus(reinterpret_cast<Window*>(wParam));
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus(reinterpret_cast<Window*>(wParam));
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(flags, repeat, keyFlags);
        return 0;
    case WM_KEYUP:
        OnKeyUp(flags, repeat, keyFlags);
        return 0;
    case WM_CHAR:
        OnChar(flags, repeat, keyFlags);
        return 0;
    case WM_SYSKEYDOWN:
        OnSysKeyDown(flags, repeat, keyFlags);
        return 0;
    case WM_SYSKEYUP:
        OnSysKeyUp(flags, repeat, keyFlags);
        return 0;
    case WM_GETDLGCODE:
        return OnGetDlgCode();
    case WM_IME_CHAR:
        return OnImeChar(wParam, lParam);
    case WM_SETFONT:
        return OnSetFont(wParam, lParam);
    case WM_GETFONT:
        return OnGetFont(wParam, lParam);
    case WM_MOUSEMOVE:
        OnMouseMove(flags, point());
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(flags, point());
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(flags, point());
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(flags, point());
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(flags, point());
        return 0;
    case WM_RBUTTONUP:
        OnRButtonUp(flags, point());
        return 0;
    case WM_RBUTTONDBLCLK:
        OnRButtonDblClk(flags, point());
        return 0;
    case WM_MOUSEWHEEL:
        return OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), point());
    case WM_SETCURSOR:
        return OnSetCursor(reinterpret_cast<Window*>(wParam),
                           LOWORD(static_cast<std::uintptr_t>(lParam)),
                           HIWORD(static_cast<std::uintptr_t>(lParam)));
    case WM_TIMER:
        OnTimer(static_cast<UINT_PTR>(wParam));
        return 0;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(reinterpret_cast<Window*>(lParam));
        return 0;
    case WM_HSCROLL:
        OnHScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<ScrollBar*>(lParam));
        return 0;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<ScrollBar*>(lParam));
        return 0;
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<DropFiles*>(wParam));
        return 0;
    case WM_COMMAND:
        // A command the reflection path does not take falls through to DefWindowProc, which
        // returns 0 for it.
        if (OnCommand(wParam, lParam)) return 0;
        return DefWindowProc(message, wParam, lParam);
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (OnNotify(wParam, lParam, &result)) return result;
        return DefWindowProc(message, wParam, lParam);
    }
    case WM_DRAWITEM:
        OnDrawItem(static_cast<int>(wParam), reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        // Draw and measure messages always report TRUE, whether a control handled them or Default
        // ran.
        return TRUE;
    case WM_MEASUREITEM:
        OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    default:
        return DefWindowProc(message, wParam, lParam);
    }
}

// Whether the Qt event being handled is the one behind this message (a hook
// may have changed the key, or code may send another message meanwhile).
static bool EventMakes(const QEvent* event, UINT message, WPARAM wParam) {
    // Non-key messages always match. For a key message, the key event's character or virtual key
    // must equal wParam. For example, a handler that calls DefWindowProc for WM_KEYDOWN with 'B'
    // while 'A' was pressed gets no match, so the key is synthesised instead.
    if (!IsKeyMessage(message)) return true;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    if (message == WM_CHAR || message == WM_IME_CHAR) return CharFromKeyEvent(key) == wParam;
    return VirtualKeyFromQt(key->key(), key->modifiers()) == wParam;
}

// The Qt event goes back to Qt at most once per dispatch, which defaultDone enforces. For 'a',
// WM_KEYDOWN does not deliver and WM_CHAR does. For Enter (0x0D, below 0x20), WM_KEYDOWN delivers
// and a WM_CHAR for it does not.
LRESULT Window::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_current.event && m_current.message == message && !m_current.defaultDone &&
        EventMakes(m_current.event, message, wParam)) {
        m_current.defaultDone = true;
        // A key that types a character does its Qt work once, as the
        // character; every other key as the key.
        bool deliver = true;
        if (message == WM_KEYDOWN || message == WM_CHAR) {
            const bool typed = CharFromKeyEvent(static_cast<QKeyEvent*>(m_current.event)) >= 0x20;
            deliver = (message == WM_CHAR) == typed;
        }
        if (deliver) DeliverCurrentEvent();
        return 0;
    }
    // Reached for sent messages and mismatched keys: the built-in behaviour.
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_IME_CHAR:
        // A key sent from code is made into a Qt key event and handed to the frame widget.
        SynthesizeKey(message, wParam);
        return 0;
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_SETTEXT:
        SetTextDirect(reinterpret_cast<const char*>(lParam));
        return TRUE;
    case WM_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(lParam);
        // Copies at most wParam-1 bytes plus a terminator and returns the count. With wParam 4 and
        // text "hello", the buffer gets "hel" and the result is 3.
        const std::size_t max = static_cast<std::size_t>(wParam);
        if (!buffer || max == 0) return 0;
        const std::size_t n = std::min(m_text.size(), max - 1);
        std::memcpy(buffer, m_text.data(), n);
        buffer[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_text.size());
    case WM_SETFONT:
        m_font = reinterpret_cast<Font*>(wParam);
        ApplyFont();
        if (lParam) Invalidate();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_PAINT:
        // A class that paints natively does nothing here. Otherwise BeginPaint runs, so the erase
        // happens and the region counts as painted.
        if (!PaintsNatively()) {
            PAINTSTRUCT ps;
            BeginPaint(&ps);
            EndPaint(&ps);
        }
        return 0;
    case WM_ERASEBKGND:
        // Fills the clip box (the bounding box of the clip) with the Base colour. The TRUE result
        // tells the caller the background was erased.
        if (Dc* dc = reinterpret_cast<Dc*>(wParam); dc && GetClientWidget()) {
            Rect box;
            dc->GetClipBox(&box);
            dc->FillSolidRect(box, FromQColor(GetClientWidget()->palette().color(QPalette::Base)));
        }
        return TRUE;
    case WM_SETCURSOR:
        // The parent decides first, as the original platform asks it.
        if (m_parent && m_parent->IsWindow() && m_parent->SendMessage(message, wParam, lParam))
            return TRUE;
        SetCursor(nullptr); // the Qt class's own cursor
        return FALSE;
    case WM_MOUSEWHEEL:
        // An unhandled wheel goes up the parent chain, one SendMessage at a time.
        if (m_parent && m_parent->IsWindow()) return m_parent->SendMessage(message, wParam, lParam);
        return 0;
    default:
        return 0;
    }
}

// Key events go through KeyRouter. The host's own frame or client widget is delivered as the host,
// and an inner widget of a control gets the event directly. Other events go to the host's base
// handler, with the recorded frame or client side.
void Window::DeliverCurrentEvent() {
    QEvent* event = m_current.event;
    if (!event || !m_host) return;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        QWidget* receiver = m_current.receiver ? m_current.receiver : m_widget;
        const bool isHost = receiver == m_widget || receiver == GetClientWidget();
        KeyRouter::DeliverToQt(isHost ? m_widget : receiver, static_cast<QKeyEvent*>(event),
                               isHost);
        return;
    }
    m_host->BaseEvent(event, m_current.fromClient);
}

void Window::SynthesizeKey(UINT message, WPARAM wParam) {
    if (!m_widget) return;
    // A character's Qt key is the upper case of its low byte: 'a' (0x61) gives key 'A' (0x41) with
    // text from TextFromChar. A virtual key Qt has no code for (0) is dropped, and keypad keys
    // carry KeypadModifier.
    const bool isChar = message == WM_CHAR || message == WM_IME_CHAR;
    const bool release = message == WM_KEYUP || message == WM_SYSKEYUP;
    const UINT code = static_cast<UINT>(wParam);
    // Code sends characters as text; control codes type nothing in a field.
    if (isChar && code < 0x20) return;
    const int qtKey =
        isChar ? static_cast<int>(QChar(static_cast<char16_t>(code & 0xFF)).toUpper().unicode())
               : QtKeyFromVirtualKey(code);
    if (!isChar && qtKey == 0) return;
    const Qt::KeyboardModifiers modifiers =
        (!isChar && IsKeypadVirtualKey(code)) ? Qt::KeypadModifier : Qt::NoModifier;
    QKeyEvent key(release ? QEvent::KeyRelease : QEvent::KeyPress, qtKey, modifiers,
                  isChar ? TextFromChar(code) : QString());
    KeyRouter::DeliverToQt(m_widget, &key, true);
}

BOOL Window::OnCommand(WPARAM wParam, LPARAM lParam) {
    // lParam names the control that sent the command. The control gets the first chance through
    // OnChildNotify, and a refusal falls back to DefWindowProc in WindowProc.
    Window* control = reinterpret_cast<Window*>(lParam);
    if (!control || control == this || !control->IsWindow()) return FALSE;
    LRESULT result = 0;
    return control->OnChildNotify(WM_COMMAND, wParam, lParam, &result);
}

BOOL Window::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // The notifying control comes from the header's hwndFrom. A null header, the window itself, or
    // a dead control is refused.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header) return FALSE;
    Window* control = header->hwndFrom;
    if (!control || control == this || !control->IsWindow()) return FALSE;
    return control->OnChildNotify(WM_NOTIFY, wParam, lParam, result);
}

void Window::OnDrawItem(int id, DRAWITEMSTRUCT* dis) {
    // The control comes from hwndItem. When no control takes it, Default runs.
    Window* control = dis ? dis->hwndItem : nullptr;
    LRESULT result = 0;
    if (control && control != this && control->IsWindow() &&
        control->OnChildNotify(WM_DRAWITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(dis),
                               &result))
        return;
    Default();
}

void Window::OnMeasureItem(int id, MEASUREITEMSTRUCT* mis) {
    // The measure structure carries only the control id, so the control is found with GetDlgItem.
    Window* control = mis ? GetDlgItem(static_cast<int>(mis->CtlID)) : nullptr;
    LRESULT result = 0;
    if (control && control->OnChildNotify(WM_MEASUREITEM, static_cast<WPARAM>(id),
                                          reinterpret_cast<LPARAM>(mis), &result))
        return;
    Default();
}

// Reflection: the parent passes a child's message back to the child. For WM_COMMAND only the
// notification code, the high word, is passed on.
BOOL Window::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_NOTIFY:
        return OnNotifyReflect(reinterpret_cast<NMHDR*>(lParam), result);
    case WM_COMMAND:
        return OnCommandReflect(HIWORD(wParam));
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    default:
        return FALSE;
    }
}

// The default reflect handlers refuse, so the parent's own handling continues.
BOOL Window::OnNotifyReflect(NMHDR*, LRESULT*) {
    return FALSE;
}
BOOL Window::OnCommandReflect(UINT) {
    return FALSE;
}
void Window::DrawItem(DRAWITEMSTRUCT*) {}
void Window::MeasureItem(MEASUREITEMSTRUCT*) {}

LRESULT Window::SendNotify(UINT code, NMHDR* header) {
    // The header is filled even when there is no live owner; in that case the result is 0.
    header->hwndFrom = this;
    header->idFrom = m_id;
    header->code = code;
    Window* owner = GetOwner();
    if (!owner || !owner->IsWindow()) return 0;
    return owner->SendMessage(WM_NOTIFY, m_id, reinterpret_cast<LPARAM>(header));
}

LRESULT Window::SendCommandToOwner(UINT code) {
    Window* owner = GetOwner();
    if (!owner || !owner->IsWindow()) return 0;
    // The control id goes in the low word and the code in the high word. For id 1001 and code 5,
    // wParam is (5 << 16) | 1001.
    return owner->SendMessage(WM_COMMAND, MAKEWPARAM(m_id, code), reinterpret_cast<LPARAM>(this));
}

BOOL Window::PostCommandToOwner(UINT code) {
    Window* owner = GetOwner();
    if (!owner || !owner->IsWindow()) return FALSE;
    // Posted, so the owner sees it only after the caller has returned; FALSE without a live owner.
    return owner->PostMessage(WM_COMMAND, MAKEWPARAM(m_id, code), reinterpret_cast<LPARAM>(this));
}

// ---- Qt events to messages ----

bool Window::HandleQtEvent(QEvent* event, bool fromClient) {
    // Events of the frame of a scroll area are its own; a plain widget is
    // its own client area.
    const bool frame = !fromClient || GetClientWidget() == m_widget;
    // Returns true when the event was turned into a message or otherwise consumed; false leaves it
    // to the caller. Focus, show, state and close events count only on the frame side.
    switch (event->type()) {
    case QEvent::Paint:
        // Paint and mouse events from the frame (a scroll area's border or bars) are left to Qt.
        if (!fromClient) return false;
        HandlePaintEvent(event);
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (!fromClient) return false;
        HandleMouseEvent(event);
        return true;
    case QEvent::Wheel: {
        if (!fromClient) return false;
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // lParam carries the screen point and the high word of wParam carries the delta.
        // GET_WHEEL_DELTA_WPARAM reads the delta back signed, so -120 survives.
        const QPoint screen = wheel->globalPosition().toPoint();
        DispatchQtMessage(event, GetClientWidget(), true, WM_MOUSEWHEEL,
                          MAKEWPARAM(MouseKeyFlags(wheel->buttons(), wheel->modifiers()),
                                     static_cast<unsigned>(wheel->angleDelta().y())),
                          MAKELPARAM(screen.x(), screen.y()));
        return true;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (!frame) return false;
        HandleFocusEvent(event);
        return true;
    case QEvent::Resize: {
        const std::shared_ptr<bool> alive = m_alive;
        // The base handler runs first, so Qt's own layout (a scroll area resizing its viewport) is
        // done before the client size is read. WM_SIZE is sent only when the client size really
        // changed. The valid region is clipped to the new size.
        m_host->BaseEvent(event, fromClient);
        if (!*alive || !m_widget) return true;
        const Size client(GetClientWidget()->size());
        if (client == m_lastClientSize) return true;
        m_lastClientSize = client;
        if (m_surface) EnsureSurface();
        m_valid &= QRegion(0, 0, client.cx, client.cy);
        SendMessage(WM_SIZE, SizeType(m_widget), MAKELPARAM(client.cx, client.cy));
        return true;
    }
    case QEvent::WindowStateChange: {
        // A top-level window minimised, maximised or restored: WM_SIZE with
        // the new kind, its client size as it is.
        if (!frame || !m_widget || !m_widget->isWindow()) return false;
        const std::shared_ptr<bool> alive = m_alive;
        m_host->BaseEvent(event, fromClient);
        if (!*alive || !m_widget) return true;
        const Size client(GetClientWidget()->size());
        SendMessage(WM_SIZE, SizeType(m_widget), MAKELPARAM(client.cx, client.cy));
        return true;
    }
    case QEvent::Show:
    case QEvent::Hide: {
        // Show and hide events from the window system (spontaneous) make no WM_SHOWWINDOW; only
        // those from code do.
        if (!frame || event->spontaneous()) return false;
        const std::shared_ptr<bool> alive = m_alive;
        m_host->BaseEvent(event, fromClient);
        if (*alive) SendMessage(WM_SHOWWINDOW, event->type() == QEvent::Show ? TRUE : FALSE, 0);
        return true;
    }
    case QEvent::ApplicationPaletteChange: {
        if (!frame) return false;
        const std::shared_ptr<bool> alive = m_alive;
        m_host->BaseEvent(event, fromClient);
        // The system colours changed: a top-level window hears it and passes
        // it on to every window inside, as the original's frames do.
        if (*alive && m_widget && m_widget->isWindow()) {
            // The list is built with alive flags before any message is sent, since a handler may
            // destroy windows. findChildren reaches nested windows at any depth.
            std::vector<std::pair<Window*, std::shared_ptr<bool>>> windows{{this, m_alive}};
            for (QWidget* child : m_widget->findChildren<QWidget*>())
                if (Window* w = FromWidget(child)) windows.emplace_back(w, w->m_alive);
            for (auto& [w, wAlive] : windows)
                if (*wAlive && w->IsWindow()) w->SendMessage(WM_SYSCOLORCHANGE);
        }
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        // A drag is accepted only when DragAcceptFiles is on and the data holds URLs.
        if (!m_acceptFiles || !drag->mimeData()->hasUrls()) return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (!m_acceptFiles || !drag->mimeData()->hasUrls()) return false;
        DropFiles drop;
        // Only local files are kept, converted to 8-bit paths with QFile::encodeName. A drop with
        // no local files is still accepted but sends no message.
        for (const QUrl& url : drag->mimeData()->urls())
            if (url.isLocalFile())
                drop.paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
        const QPoint at = drag->position().toPoint();
        // The drop point is given in client coordinates, mapped from the frame when the event
        // arrived there.
        drop.point = Point(fromClient ? at : GetClientWidget()->mapFrom(m_widget, at));
        drag->acceptProposedAction();
        if (!drop.paths.empty()) SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(&drop));
        return true;
    }
    case QEvent::Close:
        if (!frame) return false;
        // The Qt close is ignored, so closing happens only through WM_CLOSE. Its default is
        // DestroyWindow.
        SendMessage(WM_CLOSE);
        event->ignore();
        return true;
    default:
        return false;
    }
}

// For a natively painting class, the whole region counts as painted. Otherwise, take a client
// where only the top half was invalidated without erase. Of a full paint, only the top half is in
// toPaint and the bottom half is copied; erase is empty, so the handler draws over the retained
// pixels. Invalidating with erase, or an area never painted, puts that area in erase.
void Window::HandlePaintEvent(QEvent* event) {
    const QRegion region = static_cast<QPaintEvent*>(event)->region();
    const std::shared_ptr<bool> alive = m_alive;
    if (PaintsNatively()) {
        // The Qt class paints; the region is painted whatever the reason.
        m_invalid -= region;
        m_eraseRegion -= region;
        const PaintState saved = m_paint;
        m_paint = PaintState{true, false, region, QRegion()};
        DispatchQtMessage(event, GetClientWidget(), true, WM_PAINT, 0, 0);
        if (*alive) m_paint = saved;
        return;
    }
    // The retained image is the screen: what it shows correctly is only
    // copied; the rest is painted (and erased where it was never painted or
    // the invalidation asked for it).
    const QRegion toPaint = region - m_valid;
    const QRegion erase = toPaint & ((toPaint - m_invalid) | m_eraseRegion);
    m_invalid -= region;
    m_eraseRegion -= region;

    const PaintState saved = m_paint;
    m_paint = PaintState{true, false, toPaint, erase};
    // WM_PAINT is sent only when something needs painting; the copy to the screen below runs
    // either way.
    if (!toPaint.isEmpty()) DispatchQtMessage(event, GetClientWidget(), true, WM_PAINT, 0, 0);
    if (!*alive) return;
    // What the painting itself invalidated again (a drawer that changed a
    // row) stays invalid for the paint that follows.
    if (m_paint.drawn) m_valid |= toPaint - m_invalid;
    m_paint = saved;
    // The whole Qt region is copied from the surface: both what was just painted and what was
    // already valid.
    if (m_surface && GetClientWidget()) {
        QPainter p(GetClientWidget());
        p.setClipRegion(region);
        p.drawImage(0, 0, *m_surface);
    }
}

void Window::HandleMouseEvent(QEvent* event) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Messages are sent in order: WM_SETCURSOR (for moves and button presses, with HTCLIENT and
    // the mouse message), then the mouse message. The cursor handler may destroy the window, hence
    // the check between them.
    const UINT message = MouseMessage(mouse);
    if (message == 0) {
        m_host->BaseEvent(event, true);
        return;
    }
    const QPoint p = mouse->position().toPoint();
    const std::shared_ptr<bool> alive = m_alive;
    SetCursorWidget(GetClientWidget());
    if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN ||
        message == WM_MBUTTONDOWN) {
        SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(this), MAKELPARAM(HTCLIENT, message));
        if (!*alive || !IsWindow()) return;
    }
    DispatchQtMessage(event, GetClientWidget(), true, message,
                      MouseKeyFlags(mouse->buttons(), mouse->modifiers()),
                      MAKELPARAM(p.x(), p.y()));
}

void Window::HandleFocusEvent(QEvent* event) {
    const auto* focus = static_cast<QFocusEvent*>(event);
    // A pop-up opening or closing (a combo box's list) does not move the
    // focus away from the window.
    if (focus->reason() == Qt::PopupFocusReason) {
        m_host->BaseEvent(event, false);
        return;
    }
    if (event->type() == QEvent::FocusOut) {
        // The gaining window is whatever Qt reports as the focus widget while this FocusOut is
        // handled, mapped up to its Window.
        Window* gaining = FromWidgetOrAncestor(QApplication::focusWidget());
        if (gaining == this) {
            m_host->BaseEvent(event, false);
            return;
        }
        g_lastFocusLost = this;
        DispatchQtMessage(event, m_widget, false, WM_KILLFOCUS, reinterpret_cast<WPARAM>(gaining),
                          0);
        return;
    }
    // WM_SETFOCUS names the last window that lost the focus, or null when that was this window
    // itself.
    Window* losing = g_lastFocusLost == this ? nullptr : g_lastFocusLost;
    DispatchQtMessage(event, m_widget, false, WM_SETFOCUS, reinterpret_cast<WPARAM>(losing), 0);
}

void Window::LoseFocusTo(Window* gaining) {
    // Nothing for a window that is gone.
    if (!m_widget) return;
    // Sends WM_KILLFOCUS from code and records this window as the loser that the next WM_SETFOCUS
    // names.
    g_lastFocusLost = this;
    SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(gaining), 0);
}

// ---- handler defaults ----

int Window::OnCreate(CREATESTRUCT*) {
    // The handler defaults all call Default, so unhandled messages reach DefWindowProc. Its
    // default result of 0 lets creation succeed here. An override that skips Default keeps the Qt
    // event from reaching Qt.
    return static_cast<int>(Default());
}
void Window::OnDestroy() {
    Default();
}
void Window::OnNcDestroy() {
    Default();
}
void Window::OnClose() {
    Default();
}
void Window::OnPaint() {
    Default();
}
BOOL Window::OnEraseBkgnd(Dc*) {
    return static_cast<BOOL>(Default());
}
void Window::OnSize(UINT, int, int) {
    Default();
}
void Window::OnShowWindow(BOOL, UINT) {
    Default();
}
void Window::OnSysColorChange() {
    Default();
}
void Window::OnSetFocus(Window*) {
    Default();
}
void Window::OnKillFocus(Window*) {
    Default();
}
void Window::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void Window::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void Window::OnChar(UINT, UINT, UINT) {
    Default();
}
void Window::OnSysKeyDown(UINT, UINT, UINT) {
    Default();
}
void Window::OnSysKeyUp(UINT, UINT, UINT) {
    Default();
}
LRESULT Window::OnImeChar(WPARAM, LPARAM) {
    return Default();
}
LRESULT Window::OnSetFont(WPARAM, LPARAM) {
    return Default();
}
LRESULT Window::OnGetFont(WPARAM, LPARAM) {
    return Default();
}
UINT Window::OnGetDlgCode() {
    return static_cast<UINT>(Default());
}
void Window::OnMouseMove(UINT, Point) {
    Default();
}
void Window::OnLButtonDown(UINT, Point) {
    Default();
}
void Window::OnLButtonUp(UINT, Point) {
    Default();
}
void Window::OnLButtonDblClk(UINT, Point) {
    Default();
}
void Window::OnRButtonDown(UINT, Point) {
    Default();
}
void Window::OnRButtonUp(UINT, Point) {
    Default();
}
void Window::OnRButtonDblClk(UINT, Point) {
    Default();
}
BOOL Window::OnMouseWheel(UINT, short, Point) {
    return static_cast<BOOL>(Default());
}
BOOL Window::OnSetCursor(Window*, UINT, UINT) {
    return static_cast<BOOL>(Default());
}
void Window::OnTimer(UINT_PTR) {
    Default();
}
void Window::OnCaptureChanged(Window*) {
    Default();
}
void Window::OnHScroll(UINT, UINT, ScrollBar*) {
    Default();
}
void Window::OnVScroll(UINT, UINT, ScrollBar*) {
    Default();
}
void Window::OnDropFiles(DropFiles*) {
    Default();
}

// ---- timers ----

UINT_PTR Window::SetTimer(UINT_PTR id, UINT elapse, void*) {
    // Returns the id given, or 0 when the window is not live. The last argument is ignored; ticks
    // come as WM_TIMER.
    if (!IsWindow()) return 0;
    m_timers->Set(id, elapse);
    return id;
}

BOOL Window::KillTimer(UINT_PTR id) {
    return m_timers->Kill(id);
}

UINT Window::GetTimerPeriod(UINT_PTR id) const {
    return m_timers->Period(id);
}

BOOL Window::FireTimer(UINT_PTR id) {
    // Delivers one WM_TIMER now, only for an id with a nonzero period in the table.
    if (!IsWindow() || m_timers->Period(id) == 0) return FALSE;
    SendMessage(WM_TIMER, static_cast<WPARAM>(id), 0);
    return TRUE;
}

// ---- mouse capture ----

Window* Window::SetCapture() {
    // There is one capture holder for the whole program. The previous holder hears
    // WM_CAPTURECHANGED naming the new one; taking the capture again sends nothing.
    Window* old = g_capture;
    g_capture = this;
    if (old && old != this) old->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(this));
    return old;
}

bool Window::RouteMouseToCapture(QWidget* receiver, QEvent* event) {
    // While the holder handles an event handed to it below, Qt offers the
    // event (in a copy of its own) to the holder's parents when the holder
    // leaves it unaccepted: those copies must not be handed back again.
    static bool routing = false;
    // The static flag stops the copies Qt makes for parent widgets from being routed a second
    // time.
    if (routing) return false;
    Window* holder = g_capture;
    if (!holder || !holder->IsWindow()) return false;
    QWidget* client = holder->GetClientWidget();
    // Returning false leaves the event alone: there is no live holder, or the event is already at
    // the holder's client.
    if (receiver == client) return false;
    // Qt cannot grab the pointer on every platform: the holder gets the
    // event here, at its own client coordinates.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The position is remapped from the global point into the holder's client, which may lie
    // outside it, for example at negative coordinates.
    const QPointF local = client->mapFromGlobal(mouse->globalPosition());
    QMouseEvent moved(mouse->type(), local, local, mouse->globalPosition(), mouse->button(),
                      mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
    routing = true;
    QCoreApplication::sendEvent(client, &moved);
    routing = false;
    return true;
}

Window* Window::GetCapture() {
    return g_capture;
}

void Window::DragAcceptFiles(BOOL accept) {
    // The stored flag is what the drag and drop cases of HandleQtEvent test.
    m_acceptFiles = accept != FALSE;
    if (m_widget) m_widget->setAcceptDrops(m_acceptFiles);
}

// ---- free forms ----

BOOL IsWindow(const Window* window) {
    return window && window->IsWindow();
}

BOOL ReleaseCapture() {
    Window* old = g_capture;
    // Always returns TRUE. The previous holder hears WM_CAPTURECHANGED with lParam 0, naming no
    // new holder.
    if (!old) return TRUE;
    g_capture = nullptr;
    old->SendMessage(WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

Window* GetCapture() {
    return Window::GetCapture();
}

Window* GetFocus() {
    return Window::GetFocus();
}

LRESULT DispatchMessage(const MSG* msg) {
    // A null message or a message without a window gives 0.
    if (!msg || !msg->hwnd) return 0;
    return KeyRouter::DispatchRouted(msg);
}

BOOL TranslateMessage(const MSG* msg) {
    // Only key-down messages translate. KeyRouter gets the first chance. Without it, WM_KEYDOWN
    // maps the key with the current Shift state and posts WM_CHAR with the same lParam, so repeat
    // count and flags carry over. A key with no character (0) posts nothing.
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    if (KeyRouter::TranslateRouted(msg)) return TRUE;
    if (msg->message != WM_KEYDOWN || !msg->hwnd) return FALSE;
    const UINT ch = CharFromVirtualKey(static_cast<UINT>(msg->wParam), GetKeyState(VK_SHIFT) < 0);
    if (ch == 0) return FALSE;
    return msg->hwnd->PostMessage(WM_CHAR, ch, msg->lParam);
}

} // namespace platform
