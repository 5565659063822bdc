// Names as the receiver means them. A service name is DVB text: its first
// bytes may choose a character table, the characters follow in that table,
// and some codes steer the display instead of showing. Here, and nowhere
// else, such a name becomes the text a window shows, and a text the user
// typed becomes the name's bytes again, in the name's own table.
//
// The tables, by the first byte of the name:
//   0x01-0x0B       ISO 8859-5 to -15 (0x08, which would be 8859-12, is none)
//   0x10 0x00 nn    ISO 8859-nn (nn 1 to 15, not 12)
//   0x11            two-byte characters (ISO/IEC 10646 BMP, big-endian)
//   0x12            KS X 1001 (Korean, EUC form)
//   0x13            GB 2312 (simplified Chinese, EUC form)
//   0x14            Big5 (traditional Chinese)
//   0x15            UTF-8
//   0x20 and above  no selector: the bytes are Latin-1, as the editor has
//                   always shown them
//   any other       a table the editor does not know (0x1F takes one byte
//                   more): its ASCII shows, every other byte as U+FFFD
// The conversions are glibc's iconv, never the user's locale.
//
// Codes that are not shown: 0x80-0x9F in the single-byte tables and
// U+E080-U+E09F in the others; the line break among them (0x8A, U+E08A)
// shows as a blank. A byte the table cannot decode shows as U+FFFD.
//
// A name ends at its terminator (0x00, in the two-byte table 0x00 0x00 at a
// character's place) or at the end of its field, whichever comes first;
// nothing past the field is read.
#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// C0 and C1 control characters (U+0000-U+001F, U+0080-U+009F): no name
// holds one as typed. In a name's bytes they end it, choose its table or
// steer the display.
bool IsControlCharacter(char32_t c);
// The first control character of text; none when it holds none.
std::optional<char32_t> FirstControlCharacter(const QString& text);

// The text a name field of fieldSize bytes shows. A null field is empty.
QString DvbNameText(const unsigned char* field, std::size_t fieldSize);

// The table the name in a field is written in, as a message names it
// ("ISO 8859-5", "UTF-8", "Latin-1" ...; "an unknown table" for one the
// editor does not know).
QString DvbTableName(const unsigned char* field, std::size_t fieldSize);

// What DvbNameBytes made of a text.
struct DvbNameEncoding {
    enum Result {
        encoded,      // bytes holds the name
        unencodable,  // refused holds a character the table has not
        unknownTable, // the name's table is none the editor can write
        notAsTyped,   // refused holds a character the name would not show as
                      // typed: a control character, or the first one the bytes
                      // would not read back as
    };
    Result result = encoded;
    std::string bytes;
    char32_t refused = 0;
};

// The bytes of text written as a name in the table of the name stored in
// field: the stored selector, then the characters in its table, cut to at
// most room bytes at a whole character (a selector longer than room gives
// no bytes). Every character of text must be one the table holds, also
// those past the cut: the first one that is not is refused and nothing is
// encoded. So is a text that would not show as typed: one holding a control
// character (its first), or whose bytes do not read back through DvbNameText
// as the text, cut where the bytes are (the first character that differs).
// The stored name itself is not changed.
DvbNameEncoding DvbNameBytes(const QString& text, const unsigned char* field, std::size_t fieldSize,
                             std::size_t room);

// What DvbNewNameBytes made of a text.
struct DvbNewName {
    enum Result {
        encoded,     // bytes holds the whole name, table names its table
        unencodable, // refused holds a character no table writes so that it reads back
        tooLong,     // every character has a table, but no table holds the whole
                     // name in room bytes: table is the one that holds the most
                     // of it, refused the first character that does not fit there
        control,     // refused holds the first control character of text
    };
    Result result = encoded;
    std::string bytes;
    QString table;
    char32_t refused = 0;
};

// The bytes of text as a new name of at most room bytes, whole, that read
// back through DvbNameText as text itself. Latin-1 without selector when it
// holds the text; otherwise the first table that holds all of it and fits,
// its selector first: the tables the stored name fields in neighbours are
// written in (the most used first), then ISO 8859-5 to -15, -2, -3, -4,
// GB 2312, Big5, KS X 1001, the two-byte table and UTF-8. Never cuts a
// name and never puts anything in place of a character: a text no table
// can hold in room bytes is refused (see DvbNewName), and so is a text
// holding a control character, whatever table would read it back.
DvbNewName DvbNewNameBytes(const QString& text, const std::vector<std::string>& neighbours,
                           std::size_t room);

} // namespace platform
