/*
 * Converts between QStrings and byte texts in Latin-1 or UTF-8, never reading or writing past a
 * given length or field size. ToCodedField encodes with ToCoded, then trims with
 * WholeCharacterBytes so that a UTF-8 character is never cut at the field's end; ToLatin1Field is
 * its Latin-1 case. The lead-byte answer is a file-wide function pointer that SetLeadBytePredicate
 * swaps and IsDBCSLeadByte reads.
 */
#include "base/text.h"

#include <QList>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {
bool NoLeadBytes(unsigned char) { return false; }
// Starts at the default, so IsDBCSLeadByte can be called before any predicate is set.
LeadBytePredicate g_leadByte = NoLeadBytes;
} // namespace

QString FromLatin1Field(const char* field, std::size_t fieldSize) {
    if (!field) return QString();
    return QString::fromLatin1(field, static_cast<qsizetype>(strnlen(field, fieldSize)));
}

QString FromLatin1(const std::string& bytes) {
    return FromLatin1Field(bytes.data(), bytes.size());
}

std::string ToLatin1(const QString& text) {
    std::string out;
    // One byte for each UTF-16 unit, which is exactly the size the loop produces.
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text)
        out.push_back(c.unicode() <= 0xFF ? static_cast<char>(c.unicode()) : '?');
    return out;
}

char32_t FirstOutsideLatin1(const QString& text) {
    // Converted to UCS-4 so that a surrogate pair is returned as its whole code point, not as half
    // of it.
    for (char32_t c : text.toUcs4())
        if (c > 0xFF) return c;
    return 0;
}

std::size_t ToLatin1Field(const QString& text, char* field, std::size_t fieldSize) {
    return ToCodedField(text, field, fieldSize, TextCoding::latin1);
}

QString FromCoded(const char* text, std::size_t length, TextCoding coding) {
    if (!text) return QString();
    const auto size = static_cast<qsizetype>(length);
    return coding == TextCoding::utf8 ? QString::fromUtf8(text, size)
                                      : QString::fromLatin1(text, size);
}

std::string ToCoded(const QString& text, TextCoding coding) {
    return coding == TextCoding::utf8 ? text.toStdString() : ToLatin1(text);
}

namespace {
bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
} // namespace

std::size_t WholeCharacterBytes(const char* text, std::size_t length, TextCoding coding) {
    // Latin-1 and empty texts keep their length as it is; a null text has no bytes.
    if (!text || coding == TextCoding::latin1 || length == 0) return text ? length : 0;
    // Back to the start of the last character, then keep it if it is whole.
    std::size_t start = length - 1;
    while (start > 0 && IsUtf8Continuation(text[start]))
        --start;
    const auto lead = static_cast<unsigned char>(text[start]);
    // For example, "é" is C3 A9; with length 1, start is 0, the lead byte C3 needs 2 bytes, only 1
    // is there, so 0 is returned.
    const std::size_t needed = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    return length - start >= needed ? length : start;
}

std::size_t CharacterBytes(const char* text, std::size_t count, TextCoding coding) {
    return text ? CharacterBytes(text, std::strlen(text), count, coding) : 0;
}

std::size_t CharacterBytes(const char* text, std::size_t length, std::size_t count,
                           TextCoding coding) {
    if (!text) return 0;
    if (coding == TextCoding::latin1) return std::min(count, length);
    std::size_t bytes = 0;
    // Stops at length even before count characters, so a short text gives all of its bytes.
    for (std::size_t n = 0; n < count && bytes < length; ++n) {
        ++bytes; // a character's first byte, then the ones that continue it
        while (bytes < length && IsUtf8Continuation(text[bytes]))
            ++bytes;
    }
    return bytes;
}

std::size_t ToCodedField(const QString& text, char* field, std::size_t fieldSize,
                         TextCoding coding) {
    if (!field || fieldSize == 0) return 0;
    const std::string bytes = ToCoded(text, coding);
    const std::size_t n =
        WholeCharacterBytes(bytes.data(), std::min(bytes.size(), fieldSize - 1), coding);
    std::memset(field, 0, fieldSize);
    std::memcpy(field, bytes.data(), n);
    return n;
}

bool IsDBCSLeadByte(unsigned char byte) { return g_leadByte(byte); }

void SetLeadBytePredicate(LeadBytePredicate predicate) {
    // A null predicate is replaced, so g_leadByte is never null and IsDBCSLeadByte calls it
    // without a check.
    g_leadByte = predicate ? predicate : NoLeadBytes;
}

} // namespace platform
