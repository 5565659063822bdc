/*
 * Records printing instead of doing it. Each drawTabbed call splits its text at tabs, measures
 * every piece with a screen DC and stores the x each piece starts at. Each line is stored with the
 * page number that newPage advances. fitWidth draws nothing; it only stores a width that scales
 * the page size the surface reports.
 */
#include "draw/recordingprintsurface.h"

#include "base/muldiv.h"

namespace platform {

namespace {
// Default tab stops: every kTabAverageWidths average character widths.
constexpr int kTabAverageWidths = 8;
} // namespace

RecordingPrintSurface::RecordingPrintSurface(int pageHeight, int pageWidth)
    : pageHeight_(pageHeight), pageWidth_(pageWidth) {}

int RecordingPrintSurface::pageWidth() const {
    return fitted_ ? fitted_ : pageWidth_;
}

int RecordingPrintSurface::pageHeight() const {
    // The fitted height keeps the page's proportions. For example, a 10000x1000 page fitted to
    // 20000 reports 20000x2000.
    return fitted_ ? MulDiv(fitted_, pageHeight_, pageWidth_) : pageHeight_;
}

void RecordingPrintSurface::fitWidth(int width) {
    // A width that is not wider than the page, 0 included, clears the fit.
    fitted_ = width > pageWidth_ ? width : 0;
}

// As the drawing context expands a tab: one stop is the spacing of the
// stops; several are the stops themselves, a tab past the last moving one
// blank on; none are the default stops.
int RecordingPrintSurface::NextStop(int x, int spacing) const {
    const std::vector<int>& stops = tabStops();
    // With several stops, the first stop past x wins. A tab beyond the last stop advances by the
    // width of one blank.
    if (stops.size() > 1) {
        for (int stop : stops)
            if (stop > x) return stop;
        return x + textWidth(" ");
    }
    if (stops.size() == 1 && stops[0] > 0) spacing = stops[0];
    // Rounds up to the next multiple of the spacing. With spacing 64, x 70 goes to 128, and x 64
    // also goes to 128. A spacing of 0 or less leaves x unchanged.
    return spacing > 0 ? (x / spacing + 1) * spacing : x;
}

void RecordingPrintSurface::setTextCoding(TextCoding coding) {
    PrintSurface::setTextCoding(coding);
    measure_.SetTextCoding(coding);
}

int RecordingPrintSurface::textWidth(const std::string& text) const {
    return measure_.GetTextExtent(text).cx;
}

int RecordingPrintSurface::averageCharWidth() const {
    TextMetrics tm;
    // The const_cast is there because GetTextMetrics is called on the const member measure_.
    const_cast<ScreenDc&>(measure_).GetTextMetrics(&tm);
    return tm.tmAveCharWidth;
}

int RecordingPrintSurface::lineHeight() const {
    TextMetrics tm;
    const_cast<ScreenDc&>(measure_).GetTextMetrics(&tm);
    return tm.tmHeight + tm.tmExternalLeading;
}

int RecordingPrintSurface::TabSpacing() const {
    TextMetrics tm;
    const_cast<ScreenDc&>(measure_).GetTextMetrics(&tm);
    return kTabAverageWidths * tm.tmAveCharWidth;
}

void RecordingPrintSurface::drawTabbed(int x, int y, const std::string& text) {
    Line line{page_, x, y, text, {}};
    const int spacing = TabSpacing();
    int cur = x;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = text.find('\t', start);
        // When no tab is left, a length of npos takes the rest of the text. A trailing tab
        // therefore records one empty last piece at the next stop.
        std::string piece = text.substr(start, tab == std::string::npos ? tab : tab - start);
        line.pieces.push_back({cur, piece});
        cur += measure_.GetTextExtent(piece).cx;
        if (tab == std::string::npos) break;
        cur = NextStop(cur, spacing);
        start = tab + 1;
    }
    lines_.push_back(std::move(line));
}

bool RecordingPrintSurface::newPage() {
    ++page_;
    // Only counts pages and never fails.
    return true;
}

} // namespace platform
