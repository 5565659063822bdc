/*
 * Implements text output and measurement for a drawing context, reading its font, colours,
 * background mode, escapement and coding through the context's Impl. Width sums whole-pixel
 * advances from a TextMeasure for the font and device in force when the DcText was built. Out
 * paints one run; Tabbed and Draw lay text out in pieces or lines with Width before handing each
 * to Out, and Tabbed logs each drawn piece when a call log is open.
 */
#include "draw/dctext.h"

#include "draw/dcimpl.h"

#include <QStringList>

#include <algorithm>

namespace platform {

namespace {

// Tab stops without positions: every kTabAverageWidths average character widths.
constexpr int kTabAverageWidths = 8;

// "&&" shows one ampersand, "&x" shows x underlined; a last lone "&" shows nothing.
QString StripPrefix(const QString& text, int* underline) {
    QString out;
    *underline = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            out += text[i];
            continue;
        }
        // A trailing lone '&' ends the loop and is dropped.
        if (++i >= text.size()) break;
        // Only the first marked character is recorded, at its index in the stripped text: "&File"
        // gives "File" with underline 0, while "a&&b" gives "a&b" with none.
        if (text[i] != QLatin1Char('&') && *underline < 0)
            *underline = static_cast<int>(out.size());
        out += text[i];
    }
    return out;
}

QStringList SplitLines(const QString& text) {
    QString unified = text;
    // "\r\n" must be folded before lone '\r' is replaced, or it would become two line breaks.
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return unified.split(QLatin1Char('\n'));
}

} // namespace

// fm_ refers to metrics held by measure_, so measure_ has to be initialised first, which its
// earlier declaration ensures.
DcText::DcText(Dc& dc)
    : dc_(dc), d_(*dc.d_), measure_(TextMeasure::For(d_.st.qfont, d_.device)),
      fm_(measure_->Metrics()) {}

int DcText::Width(const QString& text) const {
    return measure_->Width(text);
}

Size DcText::Extent(const QString& text) const {
    return Size(Width(text), fm_.ascent() + fm_.descent());
}

TextMetrics DcText::Metrics() const {
    return measure_->Text();
}

void DcText::Out(int x, int y, const QString& text, int underline, const Rect* clip, bool opaque) {
    const DcState& st = d_.st;
    int width = Width(text);
    int height = fm_.ascent() + fm_.descent();
    // The fill is done before the empty-text check and only for unrotated text of nonzero width,
    // limited to clip when one is given.
    if (opaque && st.bkMode == OPAQUE && width > 0 && st.escapement == 0) {
        Rect cell(x, y, x + width, y + height);
        if (clip) cell.IntersectRect(cell, *clip);
        d_.Fill(cell, ToQColor(st.bkColor));
    }
    if (text.isEmpty() || !d_.Prepare(clip)) return;
    QPainter* p = d_.painter;
    p->setFont(st.qfont);
    p->setPen(ToQColor(st.textColor));
    // Prepare has already set the logical mapping, so the translation is in logical units and
    // rotation turns about the text's start.
    p->translate(x, y);
    // Escapement turns the text counter-clockwise about its start.
    if (st.escapement != 0) p->rotate(-st.escapement / 10.0);
    p->drawText(QPointF(0, fm_.ascent()), text);
    if (underline >= 0 && underline < text.size()) {
        // The underline spans the character's measured advance at its offset in the run, at least
        // one pixel thick.
        int from = Width(text.left(underline));
        int w = Width(QString(text[underline]));
        p->fillRect(
            QRectF(from, fm_.ascent() + fm_.underlinePos(), w, std::max(1, fm_.lineWidth())),
            ToQColor(st.textColor));
    }
}

Size DcText::Tabbed(int x, int y, const QString& text, int nTabPositions, const int* tabPositions,
                    int tabOrigin, bool draw) {
    const int height = fm_.ascent() + fm_.descent();
    int spacing = kTabAverageWidths * fm_.averageCharWidth();
    // A single positive position sets a fixed spacing; otherwise stops fall every eight average
    // character widths.
    if (nTabPositions == 1 && tabPositions && tabPositions[0] > 0) spacing = tabPositions[0];
    auto nextStop = [&](int cur) {
        // With several positions the next stop is the first one past cur; beyond the last, a tab
        // advances one space width.
        if (nTabPositions > 1 && tabPositions) {
            for (int i = 0; i < nTabPositions; ++i)
                if (tabOrigin + tabPositions[i] > cur) return tabOrigin + tabPositions[i];
            return cur + Width(QStringLiteral(" "));
        }
        if (spacing <= 0) return cur;
        // The stop is always strictly ahead: with origin 0 and spacing 64, cur 64 gives steps 2
        // and stop 128, and cur 70 gives 128 too; a cur left of the origin jumps to the origin.
        int steps = (cur - tabOrigin) / spacing + 1;
        if (cur < tabOrigin) steps = 0;
        return tabOrigin + steps * spacing;
    };
    const QStringList pieces = text.split(QLatin1Char('\t'));
    // Place the pieces first, so that an opaque background covers the gaps too.
    std::vector<int> starts;
    int cur = x;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        starts.push_back(cur);
        cur += Width(pieces[i]);
        if (i + 1 < pieces.size()) cur = nextStop(cur);
    }
    if (draw) {
        // One fill spans from x to the end of the last piece, covering tab gaps, which is why
        // pieces are then drawn with opaque false.
        if (d_.st.bkMode == OPAQUE && cur > x)
            d_.Fill({x, y, cur, y + height}, ToQColor(d_.st.bkColor));
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            const int start = starts[static_cast<std::size_t>(i)];
            if (DcCallLog::IsOpen()) {
                DcCall call = dc_.LogRecord(DcCallKind::TabbedTextOut);
                call.rect = Rect(start, y, start + Width(pieces[i]), y + height);
                call.text = ToCoded(pieces[i], d_.st.textCoding);
                call.coding = d_.st.textCoding;
                call.color = d_.st.textColor;
                DcCallLog::Record(std::move(call));
            }
            Out(start, y, pieces[i], -1, nullptr, false);
        }
    }
    // The width is the same whether drawn or only measured.
    return Size(cur - x, height);
}

int DcText::Draw(const QString& text, Rect* rect, UINT format) {
    const bool prefix = !(format & DT_NOPREFIX);
    const bool single = format & DT_SINGLELINE;
    const int avail = rect->Width();
    auto shown = [&](const QString& s, int* underline) {
        int none = -1;
        return prefix ? StripPrefix(s, underline ? underline : &none) : s;
    };

    // Lines: one, or split at line ends and, with word breaks, at blanks.
    QStringList raw = single ? QStringList{text} : SplitLines(text);
    QStringList lines;
    for (const QString& line : raw) {
        if (single || !(format & DT_WORDBREAK)) {
            lines << line;
            continue;
        }
        QString cur;
        for (const QString& word : line.split(QLatin1Char(' '))) {
            QString candidate = cur.isEmpty() ? word : cur + QLatin1Char(' ') + word;
            // Widths are measured with prefixes stripped; the first word of a line is always
            // taken, so a word wider than the rectangle stands alone on its line.
            if (cur.isEmpty() || Width(shown(candidate, nullptr)) <= avail) {
                cur = candidate;
            } else {
                lines << cur;
                cur = word;
            }
        }
        lines << cur;
    }

    struct Line {
        QString text;
        int underline = -1;
        int width = 0;
    };
    std::vector<Line> out;
    // Ellipsis applies only when drawing lines that were not word-wrapped.
    const bool ellipsis = (format & DT_END_ELLIPSIS) && !(format & DT_CALCRECT) &&
                          (single || !(format & DT_WORDBREAK));
    for (const QString& line : lines) {
        Line l;
        l.text = shown(line, &l.underline);
        l.width = Width(l.text);
        if (ellipsis && l.width > avail) {
            const QString dots = QStringLiteral("...");
            qsizetype keep = l.text.size();
            // Characters are dropped until the text plus "..." fits, possibly down to "..." alone;
            // an underline on a dropped character is removed.
            while (keep > 0 && Width(l.text.left(keep) + dots) > avail)
                --keep;
            l.text = l.text.left(keep) + dots;
            if (l.underline >= keep) l.underline = -1;
            l.width = Width(l.text);
        }
        out.push_back(l);
    }

    const int lineHeight = fm_.ascent() + fm_.descent() +
                           ((format & DT_EXTERNALLEADING) ? std::max(0, fm_.leading()) : 0);
    const int total = lineHeight * static_cast<int>(out.size());
    // Only the rectangle's right and bottom change, to the widest line and the total height;
    // nothing is drawn.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& l : out)
            widest = std::max(widest, l.width);
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }

    int y = rect->top;
    // Only a single line is centred or bottom-aligned: top 0, bottom 30 and line height 16 give y
    // 7.
    if (single && (format & DT_VCENTER))
        y = (rect->top + rect->bottom - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM))
        y = rect->bottom - lineHeight;
    const Rect* clip = (format & DT_NOCLIP) ? nullptr : rect;
    for (const Line& l : out) {
        int x = rect->left;
        if (format & DT_CENTER)
            x = (rect->left + rect->right - l.width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - l.width;
        Out(x, y, l.text, l.underline, clip);
        y += lineHeight;
    }
    // For such a line the result is the text's bottom measured from the top, 23 in the example
    // above.
    if (single && (format & (DT_VCENTER | DT_BOTTOM))) return y - rect->top;
    return total;
}

} // namespace platform
