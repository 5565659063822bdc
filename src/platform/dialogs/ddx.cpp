/*
 * Moves values between dialog members and controls for DoDataExchange: each step returns at once
 * once the exchange has failed, writes the member into the control when loading, and parses and
 * checks the control's text when saving. Failures go through pDX->Fail and leave the member as it
 * was. Numbers convert in a C locale made once.
 */
#include "dialogs/ddx.h"

#include "controls/button.h"
#include "controls/edit.h"
#include "base/frameworktext.h"
#include "base/text.h"
#include "base/trace.h"
#include "window/window.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace platform {

namespace {

// Text of a control as bytes; no control gives "".
std::string ControlText(const Window* control) {
    return control ? control->GetWindowText() : std::string();
}

// A text for a Latin-1 control that Latin-1 cannot hold: the character it
// has not, else 0. Read as typed (UTF-8), never through the control's '?'.
char32_t OutsideCoding(Window* control) {
    if (!control || control->GetTextCoding() != TextCoding::latin1) return 0;
    // The coding is switched to UTF-8 only for this one read, to see the typed characters, and set
    // back to Latin-1 at once.
    control->SetTextCoding(TextCoding::utf8);
    const std::string typed = control->GetWindowText();
    control->SetTextCoding(TextCoding::latin1);
    return FirstOutsideLatin1(QString::fromStdString(typed));
}

QString NotLatin1Message(char32_t c) {
    return QStringLiteral("This field takes Latin-1 characters only, which have no \"%1\".")
        .arg(QString::fromUcs4(&c, 1));
}

void SetControlText(Window* control, const std::string& text) {
    if (control) control->SetWindowText(text.c_str());
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The C locale for number conversions, made once.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

// Blanks, ASCII digits, blanks; no sign; at most 4294967295.
bool ParseUnsigned(const std::string& text, std::uint32_t* out) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    const std::size_t first = i;
    // The 64-bit total is tested after each digit, so it never wraps: "4294967296" fails on its
    // last digit.
    std::uint64_t value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
        if (value > 0xFFFFFFFFu) return false;
        ++i;
    }
    if (i == first) return false;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    if (i != text.size()) return false;
    *out = static_cast<std::uint32_t>(value);
    return true;
}

// strtod in the C locale over the whole text (trailing blanks allowed); the
// result must be a finite float.
bool ParseFloat(const std::string& text, float* out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    // uselocale changes only this thread's locale and is restored straight after strtod, so "1.5"
    // reads the same whatever the program's locale uses as its decimal separator.
    const locale_t previous = uselocale(CLocale());
    const double value = std::strtod(begin, &end);
    uselocale(previous);
    if (end == begin) return false;
    while (IsBlank(*end))
        ++end;
    // The length test also rejects a text holding a NUL: for "1.5\0x" strtod stops at 3 with *end
    // NUL, but the size is 5.
    if (*end != '\0' || static_cast<std::size_t>(end - begin) != text.size()) return false;
    // "1e39" is a finite double above FLT_MAX and fails here instead of becoming a float infinity;
    // "inf" and "nan" fail isfinite.
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return false;
    *out = static_cast<float>(value);
    return true;
}

} // namespace

QString FormatFloat(double value) {
    char buffer[64];
    const locale_t previous = uselocale(CLocale());
    // FLT_DIG is 6 for IEEE float, so 0.1f widened to double still prints as "0.1".
    std::snprintf(buffer, sizeof buffer, "%.*g", FLT_DIG, value);
    uselocale(previous);
    return QString::fromLatin1(buffer);
}

void DDX_Control(DataExchange* pDX, int id, Window& control) {
    if (pDX->Failed()) return;
    // A member without a window takes over the template's control.
    if (!control.IsWindow() && !control.SubclassDlgItem(static_cast<UINT>(id), pDX->m_pDlgWnd))
        TRACE("Data exchange: no control %d to bind", id);
    const bool bound =
        control.IsWindow() && control.GetParent() == pDX->m_pDlgWnd && control.GetDlgCtrlID() == id;
    if (!bound) TRACE("Data exchange: control %d is not the dialog's own", id);
    ASSERT(bound);
}

void DDX_Text(DataExchange* pDX, int id, std::string& value) {
    if (pDX->Failed()) return;
    Window* control = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) return SetControlText(control, value);
    // Checked before the member is touched, so a failure leaves value unchanged.
    if (const char32_t c = OutsideCoding(control)) return pDX->Fail(NotLatin1Message(c));
    value = ControlText(control);
}

void DDX_Text(DataExchange* pDX, int id, char* field, std::size_t fieldSize) {
    if (pDX->Failed() || !field || fieldSize == 0) return;
    Window* control = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        // strnlen stops at fieldSize when the field has no NUL, so a full unterminated field is
        // shown whole.
        SetControlText(control, std::string(field, strnlen(field, fieldSize)));
        return;
    }
    if (const char32_t c = OutsideCoding(control)) return pDX->Fail(NotLatin1Message(c));
    const std::string text = ControlText(control);
    // With fieldSize 8, a 10-byte text copies 7 bytes plus one zero, and a 3-byte text copies 3
    // and zeroes the other 5, so the last byte is always NUL.
    const std::size_t n = std::min(text.size(), fieldSize - 1);
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, fieldSize - n);
}

void DDX_Text(DataExchange* pDX, int id, std::uint32_t& value) {
    if (pDX->Failed()) return;
    Window* control = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        SetControlText(control, std::to_string(value));
        return;
    }
    std::uint32_t parsed = 0;
    if (!ParseUnsigned(ControlText(control), &parsed))
        return pDX->Fail(GetFrameworkText(FrameworkText::ParseUnsigned));
    value = parsed;
}

void DDX_Text(DataExchange* pDX, int id, float& value) {
    if (pDX->Failed()) return;
    Window* control = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        SetControlText(control, FormatFloat(value).toStdString());
        return;
    }
    float parsed = 0;
    if (!ParseFloat(ControlText(control), &parsed))
        return pDX->Fail(GetFrameworkText(FrameworkText::ParseNumber));
    value = parsed;
}

void DDX_Check(DataExchange* pDX, int id, int& value) {
    if (pDX->Failed()) return;
    auto* button = dynamic_cast<Button*>(pDX->PrepareCtrl(id));
    if (!button) return;
    if (pDX->m_bSaveAndValidate) {
        value = button->GetCheck();
        return;
    }
    if (value < BST_UNCHECKED || value > BST_INDETERMINATE)
        TRACE("Data exchange: check box value %d out of range", value);
    button->SetCheck(value);
}

void DDV_MaxChars(DataExchange* pDX, const std::string& value, int count) {
    if (pDX->Failed()) return;
    if (!pDX->m_bSaveAndValidate) {
        // LastControl is the preceding step's control, so this must follow its DDX_Text; loading
        // only sets the edit's limit.
        if (auto* edit = dynamic_cast<Edit*>(pDX->LastControl())) edit->LimitText(count);
        return;
    }
    // Characters, as the edit's limit counts them: a name in UTF-8 takes
    // more bytes than it has letters.
    const Window* control = pDX->LastControl();
    const TextCoding coding = control ? control->GetTextCoding() : TextCoding::latin1;
    // "Zoë" in a UTF-8 control is 4 bytes but 3 characters, so a count of 3 passes.
    if (FromCoded(value, coding).size() > count)
        pDX->Fail(GetFrameworkText(FrameworkText::TooManyChars).arg(count));
}

void DDV_MinMaxFloat(DataExchange* pDX, float value, float minVal, float maxVal) {
    if (pDX->Failed()) return;
    // A NaN fails both comparisons and so reaches the failure, or the trace when loading.
    if (value >= minVal && value <= maxVal) return;
    if (!pDX->m_bSaveAndValidate) {
        TRACE("Data exchange: initial value %g outside %g..%g", static_cast<double>(value),
              static_cast<double>(minVal), static_cast<double>(maxVal));
        return;
    }
    pDX->Fail(
        GetFrameworkText(FrameworkText::NumberRange).arg(FormatFloat(minVal), FormatFloat(maxVal)));
}

} // namespace platform
