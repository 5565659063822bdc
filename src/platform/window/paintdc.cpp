/*
 * PaintDc and ClientDc each open a painter on a window's surface image, limited by a system clip.
 * PaintDc works between BeginPaint and EndPaint and is clipped to the paint region. ClientDc
 * covers the whole surface and releases it afterwards. Each destructor closes the painter before
 * returning the surface to the window.
 */
#include "window/paintdc.h"

#include "window/window.h"

#include <QImage>
#include <QPaintEngine>

namespace platform {

namespace detail {

std::unique_ptr<QPainter> OpenClippedPainter(QImage* image, const QRegion& region) {
    if (!image) return nullptr;
    // The system clip is set before the painter begins, so it applies to this painting.
    if (QPaintEngine* engine = image->paintEngine()) engine->setSystemClip(region);
    return std::make_unique<QPainter>(image);
}

void CloseClippedPainter(std::unique_ptr<QPainter>& painter) {
    if (!painter) return;
    QPaintDevice* device = painter->device();
    // The painter is ended before the clip is cleared. Clearing it keeps later painters on the
    // same image from inheriting the restriction.
    painter->end();
    painter.reset();
    if (device && device->paintEngine()) device->paintEngine()->setSystemClip(QRegion());
}

} // namespace detail

detail::SurfacePainter PaintDc::Open(Window* window) {
    detail::SurfacePainter opened;
    if (!window) return opened;
    QImage* surface = window->BeginPaint(&opened.m_ps);
    opened.painter = detail::OpenClippedPainter(surface, window->GetPaintRegion());
    return opened;
}

PaintDc::PaintDc(Window* window)
    : detail::SurfacePainter(Open(window)), Dc(painter.get()), m_window(window) {
    if (window) SetTextCoding(window->GetTextCoding());
}

PaintDc::~PaintDc() {
    detail::CloseClippedPainter(painter);
    // EndPaint comes after the painter has closed, so the window gets the surface back with all
    // drawing done.
    if (m_window) m_window->EndPaint(&m_ps);
}

detail::SurfacePainter ClientDc::Open(Window* window) {
    detail::SurfacePainter opened;
    if (!window) return opened;
    QImage* surface = window->GetSurface();
    // Without a surface there is no painter, and the Dc gets null.
    if (surface) opened.painter = detail::OpenClippedPainter(surface, QRegion(surface->rect()));
    return opened;
}

ClientDc::ClientDc(Window* window)
    : detail::SurfacePainter(Open(window)), Dc(painter.get()), m_window(window) {
    if (window) SetTextCoding(window->GetTextCoding());
}

ClientDc::~ClientDc() {
    detail::CloseClippedPainter(painter);
    if (m_window) m_window->ReleaseSurface();
}

} // namespace platform
