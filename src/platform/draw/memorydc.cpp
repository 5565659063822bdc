/*
 * MemDc draws into an off-screen ARGB image that covers the target's clip box in device pixels.
 * When it is destroyed, it copies that image back onto the target at the clip box's logical
 * position. For a printing target it shares the target's own implementation instead, so drawing
 * goes straight to the printer. The default constructor gives a lone 1x1 white image.
 */
#include "draw/memorydc.h"

#include "draw/dcimpl.h"
#include "base/trace.h"

namespace platform {

// Chooses the implementation before the Dc base exists. A null target or an empty clip box gets an
// implementation without an image, and a printing target hands over its own.
std::shared_ptr<Dc::Impl> MemDc::ImplFor(Dc* target) {
    if (!target) return MakeImpl(nullptr);
    if (target->IsPrinting()) return target->d_;
    Rect box;
    target->GetClipBox(&box);
    Rect device = box;
    // The image size comes from the clip box in device units. For example, a 100x50 logical box at
    // 2 device pixels per unit gives a 200x100 image.
    target->LPtoDP(&device);
    if (device.IsRectEmpty()) return MakeImpl(nullptr);
    auto image = std::make_unique<QImage>(device.Width(), device.Height(),
                                          QImage::Format_ARGB32_Premultiplied);
    if (QPaintDevice* dev = target->Device()) {
        // The target's logical DPI is turned into dots per metre, so the image reports the same
        // resolution as the target.
        image->setDotsPerMeterX(qRound(dev->logicalDpiX() / 0.0254));
        image->setDotsPerMeterY(qRound(dev->logicalDpiY() / 0.0254));
    }
    return MakeImpl(std::move(image));
}

MemDc::MemDc(Dc* target) : Dc(ImplFor(target)), target_(target) {
    ASSERT(target != nullptr);
    if (!target) return;
    // A shared implementation draws directly on the target, so its coding, origin and background
    // are left as they are.
    shared_ = target->d_ == d_;
    if (shared_) return;
    SetTextCoding(target->GetTextCoding());
    target->GetClipBox(&rect_);
    // The image covers the clip box in device pixels; drawing uses the
    // target's logical units from the box's corner.
    SetWindowOrg(rect_.left, rect_.top);
    // Filling first means any part left undrawn is copied back as the target's background colour.
    FillSolidRect(rect_, target->GetBkColor());
}

MemDc::MemDc() : Dc(MakeImpl(std::make_unique<QImage>(1, 1, QImage::Format_ARGB32_Premultiplied))) {
    if (QImage* image = Image()) image->fill(Qt::white);
}

MemDc::~MemDc() {
    if (!IsMemDc() || rect_.IsRectEmpty()) return;
    // The painter is ended before the blit so all drawing has reached the image.
    if (d_->ownPainter && d_->ownPainter->isActive()) d_->ownPainter->end();
    d_->painter = nullptr;
    // Source and destination use the same logical corner, because the window origin was set to it
    // in the constructor.
    target_->BitBlt(rect_.left, rect_.top, rect_.Width(), rect_.Height(), this, rect_.left,
                    rect_.top, SRCCOPY);
}

} // namespace platform
