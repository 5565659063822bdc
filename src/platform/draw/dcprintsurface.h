// A print surface over a printing drawing context in text mode; fitWidth
// scales with the context's anisotropic mapping, which the surface gives back
// when it goes.
#pragma once

#include "base/geometry.h"
#include "draw/printsurface.h"

namespace platform {

class Dc;

class DcPrintSurface : public PrintSurface {
  public:
    explicit DcPrintSurface(Dc& dc) : dc_(dc) {}
    ~DcPrintSurface() override;
    DcPrintSurface(const DcPrintSurface&) = delete;
    DcPrintSurface& operator=(const DcPrintSurface&) = delete;
    int lineHeight() const override;
    int pageWidth() const override;
    int pageHeight() const override;
    void fitWidth(int width) override;
    void drawTabbed(int x, int y, const std::string& text) override;
    void setTextCoding(TextCoding coding) override;
    int textWidth(const std::string& text) const override;
    int averageCharWidth() const override;
    bool newPage() override;

  private:
    // The printable page in the units of the mapping in force.
    Rect Page() const;
    void Unscale();

    Dc& dc_;
    int savedDc_ = 0; // the context's own state while scaled, else 0
};

} // namespace platform
