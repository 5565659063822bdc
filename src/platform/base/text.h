// Text at the Qt boundary. Records hold texts as bytes; they become QStrings
// here, read as Latin-1 and never past the field that holds them. A window
// that shows names decoded from their own character tables (base/dvbname.h)
// holds its texts as UTF-8 instead: its TextCoding says which.
#pragma once

#include <QString>

#include <cstddef>
#include <string>

namespace platform {

// Bytes of a record field: stops at the first NUL or at fieldSize, whichever
// comes first, so an unterminated field is never over-read. A null pointer
// gives an empty string.
QString FromLatin1Field(const char* field, std::size_t fieldSize);
inline QString FromLatin1Field(const unsigned char* field, std::size_t fieldSize) {
    return FromLatin1Field(reinterpret_cast<const char*>(field), fieldSize);
}
QString FromLatin1(const std::string& bytes);

// Back to bytes: characters outside Latin-1 become '?'. For texts that are
// shown or looked up, never for a typed text that is stored: check that one
// with FirstOutsideLatin1 and refuse it, or keep it in UTF-8.
std::string ToLatin1(const QString& text);
// The first character of text that Latin-1 has not; 0 when Latin-1 holds
// all of it.
char32_t FirstOutsideLatin1(const QString& text);

// Into a field of fieldSize bytes: at most fieldSize - 1 bytes and a NUL, the
// rest of the field zeroed. Returns the number of text bytes written; writes
// nothing when fieldSize is 0 or field is null.
std::size_t ToLatin1Field(const QString& text, char* field, std::size_t fieldSize);

// How the byte texts of a window, a drawing context or a print surface read
// as characters: Latin-1, one byte a character (every window's texts unless
// it is told otherwise), or UTF-8.
enum class TextCoding { latin1, utf8 };

// Bytes in a coding as text; UTF-8 that is not well formed shows U+FFFD.
QString FromCoded(const char* text, std::size_t length, TextCoding coding);
inline QString FromCoded(const std::string& text, TextCoding coding) {
    return FromCoded(text.data(), text.size(), coding);
}
// Text as bytes in a coding: in Latin-1 a character outside it becomes '?'
// (see ToLatin1).
std::string ToCoded(const QString& text, TextCoding coding);
// The most bytes of text[0, length) that hold whole characters: in UTF-8 a
// character cut at length is left out; Latin-1 cuts anywhere.
std::size_t WholeCharacterBytes(const char* text, std::size_t length, TextCoding coding);
// The bytes the first count characters of a zero-terminated text take.
std::size_t CharacterBytes(const char* text, std::size_t count, TextCoding coding);
// The same in the length bytes of text, where a zero is a character too.
std::size_t CharacterBytes(const char* text, std::size_t length, std::size_t count,
                           TextCoding coding);
// As ToLatin1Field, in a coding: at most fieldSize - 1 bytes of whole
// characters and a NUL, the rest of the field zeroed.
std::size_t ToCodedField(const QString& text, char* field, std::size_t fieldSize,
                         TextCoding coding);

// The editor's own texts (captions, messages) are UTF-8 in the source.
inline QString FromUtf8(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Lead bytes of a double-byte character set. The records use Latin-1, which
// has none, so the default predicate always answers false; a test may install
// another one. Passing nullptr restores the default.
using LeadBytePredicate = bool (*)(unsigned char byte);
bool IsDBCSLeadByte(unsigned char byte);
void SetLeadBytePredicate(LeadBytePredicate predicate);

} // namespace platform
