// Names as the receiver means them: the text a stored name shows and the
// bytes a typed text becomes. The expected characters are the published code
// tables' (ISO 8859 parts, KS X 1001, GB 2312, Big5, ISO/IEC 10646), written
// here as code points, never read back through the converter.
#include "base/dvbname.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Bytes a stored service name occupies; a name that fills all of them has no terminating zero.
constexpr std::size_t kField = 22; // a service name's field
// Bytes a written name may take, selector included: Latin-1 keeps 21 of 25 typed characters, and
// the two-byte table keeps its selector plus 20 bytes.
constexpr std::size_t kRoom = 21;  // what a rename may fill

// A field of kField bytes holding bytes, the rest zero (or fill).
Bytes Field(const Bytes& bytes, unsigned char fill = 0) {
    // bytes must be no longer than kField; they are copied to the start, and the remaining bytes
    // keep fill.
    Bytes field(kField, fill);
    std::copy(bytes.begin(), bytes.end(), field.begin());
    return field;
}

// s repeated n times; an n of zero or less gives an empty string. It builds the repeated units of
// the cut cases.
std::string Times(const std::string& s, int n) {
    std::string out;
    while (n-- > 0)
        out += s;
    return out;
}

// Each char of b is appended as one byte, so escapes such as "\xD0" go in unchanged.
Bytes Concat(Bytes a, const std::string& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// fromUcs4 takes the count, so a case holding U+0000, such as "A\0B" built with length 3, keeps
// the zero in its text.
QString Text(std::u32string_view characters) {
    return QString::fromUcs4(characters.data(), static_cast<qsizetype>(characters.size()));
}

// Passes all kField bytes, as a stored name is read.
QString Shown(const Bytes& field) {
    return platform::DvbNameText(field.data(), field.size());
}

struct ShowCase {
    const char* what;
    Bytes field;
    std::u32string shown;
};

// A first byte that is one of the selectors here chooses the table and is not shown; any other
// first byte starts Latin-1 text. The 0x10 selector takes two more bytes and 0x1F one more, and
// none of them show. An unknown table still shows ASCII bytes, and other bytes as U+FFFD.
TEST(DvbNameTest, ShowsEachNameInTheTableItsSelectorChooses) {
    const std::vector<ShowCase> cases = {
        // No selector: Latin-1, as the editor always showed it.
        {"plain", Field(Concat({}, "News TV")), U"News TV"},
        {"Latin-1 above 0xA0", Field({'C', 'a', 'f', 0xE9, ' ', 0xA0, 0xA9, 0xFF}),
         U"Caf\u00E9 \u00A0\u00A9\u00FF"},
        // ISO 8859-5 to -15 by one byte.
        {"0x01 Cyrillic", Field({0x01, 0xBF, 0xD5, 0xE0, 0xD2, 0xEB, 0xD9}), U"Первый"},
        {"0x02 Arabic", Field({0x02, 0xC7}), U"\u0627"},
        {"0x03 Greek", Field({0x03, 0xC5, 0xEB, 0xEB, 0xDC, 0xE4, 0xE1}), U"Ελλάδα"},
        {"0x04 Hebrew", Field({0x04, 0xE0}), U"\u05D0"},
        {"0x05 Turkish", Field(Concat({0x05}, "Chan 013\xDD\xFD\xDE\xFE")),
         U"Chan 013\u0130\u0131\u015E\u015F"},
        {"0x06 Nordic", Field({0x06, 0xA1}), U"\u0104"},
        {"0x07 Thai", Field({0x07, 0xA1}), U"\u0E01"},
        {"0x09 Baltic", Field({0x09, 0xC0}), U"\u0104"},
        {"0x0A Celtic", Field({0x0A, 0xA1}), U"\u1E02"},
        {"0x0B Latin-9", Field({0x0B, 0xA4}), U"\u20AC"},
        // ISO 8859 by number: its zero bytes are no terminator.
        {"0x10 0x00 0x05", Field(Concat({0x10, 0x00, 0x05}, "Chan 013")), U"Chan 013"},
        {"0x10 0x00 0x05 high", Field({0x10, 0x00, 0x05, 0xB0, 0xA1, 0xF1}), U"\u0410\u0401\u0451"},
        {"0x10 0x00 0x01", Field({0x10, 0x00, 0x01, 'x', 0xE9}), U"x\u00E9"},
        // Two-byte characters: 0x00 0x41 is "A", 0x00 0x00 ends the name.
        {"0x11", Field({0x11, 0x04, 0x1F, 0x04, 0x35, 0x00, 0x41, 0x00, 0x00, 0x00, 0x42}),
         U"\u041F\u0435A"},
        {"0x15 UTF-8", Field(Concat({0x15}, "\xD0\x9F\xD0\xB5 TV")), U"Пе TV"},
        // The rest of the table: Korean, simplified and traditional Chinese.
        {"0x12 KS X 1001", Field({0x12, 0xC7, 0xD1, 0xB1, 0xB9}), U"\uD55C\uAD6D"},
        {"0x13 GB 2312", Field({0x13, 0xD6, 0xD0, 0xCE, 0xC4}), U"\u4E2D\u6587"},
        {"0x14 Big5", Field({0x14, 0xA4, 0xA4, 0xA4, 0xE5}), U"\u4E2D\u6587"},
        // Tables the editor does not know: ASCII shows, nothing else.
        {"0x08 (no 8859-12)", Field({0x08, 'A', 'B', 0xE0}), U"AB\uFFFD"},
        {"0x10 0x00 0x0C", Field({0x10, 0x00, 0x0C, 'A', 0xB0}), U"A\uFFFD"},
        {"0x10 0x01 0x05", Field({0x10, 0x01, 0x05, 'A'}), U"A"},
        {"0x0C reserved", Field({0x0C, 'A', 0x86, 'B'}), U"A\uFFFDB"},
        {"0x1F and its type byte", Field({0x1F, 0x41, 'A', 0xC0}), U"A\uFFFD"},
        // Empty names.
        {"empty", Field({}), U""},
        {"selector alone", Field({0x05}), U""},
    };
    for (const ShowCase& c : cases)
        EXPECT_EQ(Shown(c.field), Text(c.shown)) << c.what;
}

// Codes 0x80-0x9F in one-byte tables, and U+E080-U+E09F in the two-byte and UTF-8 tables, are
// dropped. The exception is the line break, 0x8A or U+E08A, which shows as a space, so "Line\x8A
// Two" shows two spaces.
TEST(DvbNameTest, ControlCodesDoNotShowAndTheLineBreakIsABlank) {
    const std::vector<ShowCase> cases = {
        // Single-byte tables: 0x80-0x9F.
        {"emphasis, no selector", Field(Concat({}, "Chan 009\x87")), U"Chan 009"},
        {"emphasis around", Field(Concat({}, "\x86Sport\x87 1")), U"Sport 1"},
        {"line break", Field(Concat({}, "Line\x8A Two")), U"Line  Two"},
        {"every code", Field({'<', 0x80, 0x85, 0x8B, 0x90, 0x9F, '>'}), U"<>"},
        {"0x05 emphasis", Field(Concat({0x05, 0x86}, "Chan 013\x87")), U"Chan 013"},
        {"0x01 line break", Field({0x01, 0xB0, 0x8A, 0xB1}), U"\u0410 \u0411"},
        {"0x10 0x00 0x07", Field({0x10, 0x00, 0x07, 0x86, 0xC1, 0x87}), U"\u0391"},
        // The tables beyond one byte: U+E080-U+E09F.
        {"0x11 emphasis", Field({0x11, 0xE0, 0x86, 0x00, 0x41, 0xE0, 0x87, 0xE0, 0x8A, 0x00, 0x42}),
         U"A B"},
        {"0x15 emphasis",
         Field(Concat({0x15}, "\xEE\x82\x86Sport\xEE\x82\x87\xEE\x82\x8A" + std::string("1"))),
         U"Sport 1"},
        // 0x80-0x9F are no codes in a two-byte character.
        {"0x11 bytes 0x80-0x9F", Field({0x11, 0x04, 0x86, 0x20, 0xAC}), U"\u0486\u20AC"},
    };
    for (const ShowCase& c : cases)
        EXPECT_EQ(Shown(c.field), Text(c.shown)) << c.what;
}

// An undefined byte, a lone lead byte, a surrogate or a sequence cut short each show as one
// U+FFFD, and decoding goes on after it. The cut case is 22 bytes with no Field padding: the
// selector, 20 'A' and a lead byte with nothing after it.
TEST(DvbNameTest, BytesTheTableCannotDecodeShowAsReplacementCharacters) {
    const std::vector<ShowCase> cases = {
        {"8859-7 0xD2 and 0xFF", Field({0x03, 0xC1, 0xD2, 0xC2, 0xFF}),
         U"\u0391\uFFFD\u0392\uFFFD"},
        {"8859-6 0xA1", Field({0x02, 0xA1, 'A'}), U"\uFFFDA"},
        {"8859-11 0xDB", Field({0x07, 0xDB, 'A'}), U"\uFFFDA"},
        {"UTF-8 stray bytes", Field({0x15, 'A', 0xFF, 'B', 0x80, 'C'}), U"A\uFFFDB\uFFFDC"},
        {"UTF-8 cut by the field", Concat({0x15}, std::string(20, 'A') + "\xD0"),
         U"AAAAAAAAAAAAAAAAAAAA\uFFFD"},
        {"two-byte surrogate", Field({0x11, 0xD8, 0x00, 0x00, 0x41}), U"\uFFFDA"},
        {"EUC-KR lead byte alone", Field({0x12, 0xC7, 'A'}), U"\uFFFDA"},
    };
    for (const ShowCase& c : cases)
        EXPECT_EQ(Shown(c.field), Text(c.shown)) << c.what;
}

// Each field is followed in memory by "XYZ" but only the field's length is passed, so the decoder
// must stop at that length.
TEST(DvbNameTest, ANameWithoutTerminatorEndsWithItsField) {
    // The bytes after each field must never show.
    const std::string tail = "XYZ";
    struct Case {
        const char* what;
        Bytes field;
        std::u32string shown;
    };
    // 22 Latin-1 bytes show 22 characters, and after a one-byte selector 21 remain. In the
    // two-byte case the 21 bytes after the selector are ten pairs, giving ten characters, and one
    // odd byte, which shows as U+FFFD.
    const std::vector<Case> cases = {
        {"Latin-1", Bytes(kField, 'A'), std::u32string(kField, U'A')},
        {"8859-5", Concat({0x01}, std::string(21, '\xB0')), std::u32string(21, U'\u0410')},
        {"two-byte, odd byte last",
         Concat({0x11}, std::string("\x04\x10", 2) + std::string(19, 'A')),
         U"\u0410\u4141\u4141\u4141\u4141\u4141\u4141\u4141\u4141\u4141\uFFFD"},
        {"UTF-8", Concat({0x15}, std::string(21, 'A')), std::u32string(21, U'A')},
    };
    for (const Case& c : cases) {
        Bytes memory = Concat(c.field, tail);
        EXPECT_EQ(platform::DvbNameText(memory.data(), c.field.size()), Text(c.shown)) << c.what;
    }
    // A field too short for its selector, and no field at all.
    const Bytes cut = {0x10, 0x00};
    // The 0x10 selector needs two more bytes, and this field has two bytes in all; it decodes to
    // QString(), as a null pointer does.
    EXPECT_EQ(platform::DvbNameText(cut.data(), cut.size()), QString());
    EXPECT_EQ(platform::DvbNameText(nullptr, kField), QString());
}

// stored supplies the table and room caps the written bytes, selector included.
struct EncodeCase {
    const char* what;
    Bytes stored; // the field whose table the text is written in
    std::u32string typed;
    std::size_t room;
    Bytes bytes;      // the name's bytes; empty when refused
    char32_t refused; // 0 when encoded
};

// The stored name's selector is kept and the typed text is written in its table, cut at a whole
// character. With room 21 the two-byte table fits ten pairs after its selector; with room 20 it
// fits nine. For UTF-8, the selector and 'A' leave 19 bytes, so nine two-byte characters fit.
// Three selector bytes leave 18 of 30 Cyrillic characters. Big5 with room 4 fits 'A' and one
// two-byte character. A refusal covers the whole text, even a character past the cut.
TEST(DvbNameTest, ATypedNameIsWrittenInTheStoredNamesTableAndCutAtAWholeCharacter) {
    // Ten Cyrillic characters, two bytes each in the two-byte table and in UTF-8.
    const std::u32string ten = U"ПППППППППП";
    const std::vector<EncodeCase> cases = {
        {"Latin-1", Field(Concat({}, "Old")), U"Caf\u00E9", kRoom, {'C', 'a', 'f', 0xE9}, 0},
        {"Latin-1 cut", Field(Concat({}, "Old")), std::u32string(25, U'x'), kRoom, Bytes(21, 'x'),
         0},
        {"8859-5",
         Field({0x01, 0xB0}),
         U"Первый",
         kRoom,
         {0x01, 0xBF, 0xD5, 0xE0, 0xD2, 0xEB, 0xD9},
         0},
        {"8859-7",
         Field({0x03, 0xC1}),
         U"Ελλάδα",
         kRoom,
         {0x03, 0xC5, 0xEB, 0xEB, 0xDC, 0xE4, 0xE1},
         0},
        {"8859-9 by number",
         Field({0x10, 0x00, 0x09, 'A'}),
         U"\u0130x",
         kRoom,
         {0x10, 0x00, 0x09, 0xDD, 'x'},
         0},
        {"8859 by number, cut", Field({0x10, 0x00, 0x05, 'A'}), std::u32string(30, U'\u0410'),
         kRoom, Concat({0x10, 0x00, 0x05}, std::string(18, '\xB0')), 0},
        {"two-byte", Field({0x11, 0x00, 0x41}), U"Пе", kRoom, {0x11, 0x04, 0x1F, 0x04, 0x35}, 0},
        {"two-byte, cut to 10", Field({0x11, 0x00, 0x41}), ten + U"П", kRoom,
         Concat({0x11}, Times("\x04\x1F", 10)), 0},
        {"two-byte, cut to 9", Field({0x11, 0x00, 0x41}), ten, 20,
         Concat({0x11}, Times("\x04\x1F", 9)), 0},
        {"UTF-8", Field({0x15, 'A'}), U"Пе 😀", kRoom,
         Concat({0x15}, "\xD0\x9F\xD0\xB5 \xF0\x9F\x98\x80"), 0},
        {"UTF-8, cut", Field({0x15, 'A'}), U"A" + ten + U"П", kRoom,
         Concat({0x15, 'A'}, Times("\xD0\x9F", 9)), 0},
        {"KS X 1001",
         Field({0x12, 0xC7, 0xD1}),
         U"\uD55C\uAD6D",
         kRoom,
         {0x12, 0xC7, 0xD1, 0xB1, 0xB9},
         0},
        {"Big5, cut", Field({0x14}), U"A\u4E2D\u6587", 4, {0x14, 'A', 0xA4, 0xA4}, 0},
        {"empty text keeps the selector", Field({0x05, 'A'}), U"", kRoom, {0x05}, 0},
        // Refused: the table has not the character, also past the cut.
        {"Latin-1 refuses Cyrillic", Field(Concat({}, "Old")), U"AЖ", kRoom, {}, U'Ж'},
        {"8859-5 refuses the euro", Field({0x01, 0xB0}), U"П€", kRoom, {}, U'€'},
        {"8859-7 refuses Cyrillic", Field({0x03, 0xC1}), U"ΑЖ", kRoom, {}, U'Ж'},
        {"two-byte refuses beyond the BMP", Field({0x11, 0x00, 0x41}), U"A😀", kRoom, {}, U'😀'},
        {"refused past the cut",
         Field({0x05, 'A'}),
         std::u32string(30, U'A') + U"Ж",
         kRoom,
         {},
         U'Ж'},
        {"a replacement character", Field({0x01, 0xB0}), U"\uFFFD", kRoom, {}, U'\uFFFD'},
    };
    // Refused cases check only result and refused; encoded cases also compare the bytes.
    for (const EncodeCase& c : cases) {
        const platform::DvbNameEncoding got =
            platform::DvbNameBytes(Text(c.typed), c.stored.data(), c.stored.size(), c.room);
        if (c.refused) {
            EXPECT_EQ(got.result, platform::DvbNameEncoding::unencodable) << c.what;
            EXPECT_EQ(got.refused, c.refused) << c.what;
            continue;
        }
        EXPECT_EQ(got.result, platform::DvbNameEncoding::encoded) << c.what;
        EXPECT_EQ(Bytes(got.bytes.begin(), got.bytes.end()), c.bytes) << c.what;
    }
}

// A text the name would not show as typed is refused, and nothing is
// encoded: a control character anywhere (also where the table would read it
// back, and past the cut), and a character the written bytes do not read
// back as.
TEST(DvbNameTest, ATypedNameThatWouldNotShowAsTypedIsRefused) {
    struct Case {
        const char* what;
        Bytes stored;
        std::u32string typed;
        char32_t refused;
    };
    // A stored name with no selector, so the typed text is written in Latin-1.
    const Bytes latin1 = Field(Concat({}, "Old"));
    const std::vector<Case> cases = {
        {"C1 in Latin-1, a code the name skips", latin1, U"A\u0085B", U'\u0085'},
        {"C1 in Latin-1, the line break", latin1, U"A\u008AB", U'\u008A'},
        {"zero mid-name, which would end it", latin1, std::u32string(U"A\0B", 3), U'\0'},
        {"C0 in Latin-1, which reads back", latin1, U"A\u001FB", U'\u001F'},
        {"a selector at the start of a Latin-1 name", latin1, U"\u0005AB", U'\u0005'},
        {"the two-byte selector at the start", latin1, U"\u0011AB", U'\u0011'},
        {"C0 after an ISO 8859-5 selector, which reads back", Field({0x01, 0xB0}), U"\u0005\u0411",
         U'\u0005'},
        {"C1 in UTF-8, which reads back", Field({0x15, 'A'}), U"\u0416\u0085", U'\u0085'},
        {"a control past the cut", latin1, std::u32string(30, U'A') + U"\u009F", U'\u009F'},
        {"a display code of UTF-8", Field({0x15, 'A'}), U"\u0416\uE085", U'\uE085'},
        {"the line break code of the two-byte table", Field({0x11, 0x00, 0x41}), U"A\uE08AB",
         U'\uE08A'},
    };
    // Each refusal returns notAsTyped, names the character, and leaves bytes empty. A zero would
    // end the name, and a leading selector byte would change its table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::DvbNameEncoding got =
            platform::DvbNameBytes(Text(c.typed), c.stored.data(), c.stored.size(), kRoom);
        EXPECT_EQ(got.result, platform::DvbNameEncoding::notAsTyped);
        EXPECT_EQ(got.refused, c.refused);
        EXPECT_TRUE(got.bytes.empty());
    }
}

// These selectors name tables whose text shows only as ASCII. Writing into them returns
// unknownTable, and DvbTableName names them "an unknown table".
TEST(DvbNameTest, ANameInATableTheEditorDoesNotKnowCannotBeWritten) {
    for (const Bytes& stored : {Field({0x08, 'A'}), Field({0x0C, 'A'}), Field({0x1F, 1, 'A'}),
                                Field({0x10, 0x00, 0x0C, 'A'})}) {
        const platform::DvbNameEncoding got =
            platform::DvbNameBytes(QStringLiteral("A"), stored.data(), stored.size(), kRoom);
        // The first byte is printed as a number when a check fails.
        EXPECT_EQ(got.result, platform::DvbNameEncoding::unknownTable) << int(stored[0]);
        EXPECT_EQ(platform::DvbTableName(stored.data(), stored.size()),
                  QStringLiteral("an unknown table"));
    }
}

// A field without a selector is named Latin-1, and each selector gets its table's name for
// messages.
TEST(DvbNameTest, TablesAreNamedForMessages) {
    const struct {
        Bytes stored;
        const char* name;
    } cases[] = {
        {Field(Concat({}, "A")), "Latin-1"},
        {Field({0x01}), "ISO 8859-5"},
        {Field({0x0B}), "ISO 8859-15"},
        {Field({0x10, 0x00, 0x02}), "ISO 8859-2"},
        {Field({0x11}), "ISO/IEC 10646 two-byte"},
        {Field({0x15}), "UTF-8"},
        {Field({0x12}), "KS X 1001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::DvbTableName(c.stored.data(), c.stored.size()),
                  QString::fromUtf8(c.name));
}

// What a name shows and what it is written back as agree: the text shown,
// written back in the name's table, shows the same again.
TEST(DvbNameTest, ShownTextWrittenBackShowsTheSame) {
    // Each field's shown text is written back into that field's table within kRoom, then shown
    // again, and the two texts must be equal.
    const std::vector<Bytes> stored = {
        Field(Concat({}, "Caf\xE9")),
        Field({0x01, 0xBF, 0xD5, 0xE0, 0xD2, 0xEB, 0xD9}),
        Field({0x03, 0xC5, 0xEB, 0xEB, 0xDC, 0xE4, 0xE1}),
        Field(Concat({0x10, 0x00, 0x05}, "Chan 013")),
        Field({0x11, 0x04, 0x1F, 0x00, 0x41}),
        Field(Concat({0x15}, "\xD0\x9F TV")),
        Field({0x13, 0xD6, 0xD0}),
    };
    for (const Bytes& field : stored) {
        const QString shown = Shown(field);
        const platform::DvbNameEncoding back =
            platform::DvbNameBytes(shown, field.data(), field.size(), kRoom);
        ASSERT_EQ(back.result, platform::DvbNameEncoding::encoded) << shown.toStdString();
        // back.bytes fits in kRoom, one byte under kField, so the padded field always ends with a
        // zero.
        EXPECT_EQ(Shown(Field(Bytes(back.bytes.begin(), back.bytes.end()))), shown);
    }
}

} // namespace

namespace {

// A stored name field of kField bytes holding bytes.
std::string Neighbour(const Bytes& bytes) {
    // A full field of kField bytes as a std::string, zero bytes included; DvbNewNameBytes takes
    // neighbours in this form.
    const Bytes field = Field(bytes);
    return std::string(field.begin(), field.end());
}

struct NewNameCase {
    const char* what;
    std::u32string typed;
    std::vector<std::string> neighbours;
    platform::DvbNewName::Result result;
    Bytes bytes;          // encoded
    const char* table;    // encoded and tooLong
    char32_t refused;     // unencodable, tooLong and control
};

} // namespace

// Latin-1 is chosen when the text fits it with no selector, even among names in other tables.
// Otherwise the table most neighbours use is chosen if it holds the name within kRoom. If not, a
// table that holds the name is used: GB 2312, Big5 or KS X 1001 by script, the two-byte table for
// mixed scripts, and UTF-8 beyond the BMP. Eleven Cyrillic characters in UTF-8 take 22 bytes plus
// the selector, over 21, so ISO 8859-5 is used with 12 bytes.
TEST(DvbNameTest, ANewNameIsWrittenWholeInATableThatHoldsItTheNeighboursFirst) {
    using R = platform::DvbNewName;
    const std::string none = Neighbour(Concat({}, "News"));
    const std::string cyrillic = Neighbour({0x01, 0xBF, 0xD5});
    const std::string gb = Neighbour({0x13, 0xD6, 0xD0});
    const std::string utf8 = Neighbour({0x15, 'A'});
    // In GB 2312 these twelve take the selector plus 24 bytes, 25 in all. Ten fit in 21 bytes, so
    // the eleventh, 百, is what tooLong reports.
    const std::u32string twelveHan = U"一二三四五六七八九十百千";
    const std::vector<NewNameCase> cases = {
        {"Latin-1", U"Caf\u00E9", {}, R::encoded, {'C', 'a', 'f', 0xE9}, "Latin-1", 0},
        {"Latin-1 among Cyrillic names", U"TV", {cyrillic}, R::encoded, {'T', 'V'}, "Latin-1", 0},
        {"empty", U"", {gb}, R::encoded, {}, "Latin-1", 0},
        {"Cyrillic, no neighbours", U"Пе", {none}, R::encoded, {0x01, 0xBF, 0xD5},
         "ISO 8859-5", 0},
        {"Cyrillic among GB 2312 names", U"Пе", {gb, none}, R::encoded,
         {0x13, 0xA7, 0xB1, 0xA7, 0xD6}, "GB 2312", 0},
        {"the table most neighbours use", U"Пе", {cyrillic, utf8, utf8}, R::encoded,
         Concat({0x15}, "\xD0\x9F\xD0\xB5"), "UTF-8", 0},
        {"the neighbours' table passed over when the name does not fit in it",
         std::u32string(11, U'Ж'), {utf8}, R::encoded, Concat({0x01}, std::string(11, '\xB6')),
         "ISO 8859-5", 0},
        {"Greek with an accent, which GB 2312 has not", U"\u0386", {gb}, R::encoded, {0x03, 0xB6},
         "ISO 8859-7", 0},
        {"simplified Chinese", U"中", {}, R::encoded, {0x13, 0xD6, 0xD0}, "GB 2312", 0},
        {"traditional Chinese", U"中華", {}, R::encoded, {0x14, 0xA4, 0xA4, 0xB5, 0xD8}, "Big5", 0},
        {"Korean", U"\uD55C\uAD6D", {}, R::encoded, {0x12, 0xC7, 0xD1, 0xB1, 0xB9}, "KS X 1001",
         0},
        {"Cyrillic and Arabic: the two-byte table", U"Жب", {}, R::encoded,
         {0x11, 0x04, 0x16, 0x06, 0x28}, "ISO/IEC 10646 two-byte", 0},
        {"beyond the BMP: UTF-8", U"A😀", {}, R::encoded, Concat({0x15}, "A\xF0\x9F\x98\x80"),
         "UTF-8", 0},
        {"too long in every table", twelveHan, {}, R::tooLong, {}, "GB 2312", U'百'},
        {"too long among UTF-8 names", twelveHan, {utf8}, R::tooLong, {}, "GB 2312", U'百'},
        {"a display code no table writes back", U"A\uE08A", {}, R::unencodable, {}, "", U'\uE08A'},
        // Control characters, which other tables would read back as typed.
        {"C0 mid-name", U"A\u0005B", {}, R::control, {}, "", U'\u0005'},
        {"a selector at the start", U"\u0005AB", {}, R::control, {}, "", U'\u0005'},
        {"zero mid-name", std::u32string(U"A\0B", 3), {}, R::control, {}, "", U'\0'},
        {"C1 in a name only UTF-8 holds", U"A\U0001F600\u0085", {}, R::control, {}, "", U'\u0085'},
    };
    // refused is checked unless the name was encoded, table only for encoded and tooLong, and the
    // bytes and round trip only for encoded.
    for (const NewNameCase& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::DvbNewName got = platform::DvbNewNameBytes(Text(c.typed), c.neighbours, kRoom);
        EXPECT_EQ(got.result, c.result);
        if (c.result != R::encoded) {
            EXPECT_EQ(got.refused, c.refused);
        }
        if (c.result == R::encoded || c.result == R::tooLong) {
            EXPECT_EQ(got.table, QString::fromUtf8(c.table));
        }
        if (c.result != R::encoded) continue;
        EXPECT_EQ(Bytes(got.bytes.begin(), got.bytes.end()), c.bytes);
        // The expected bytes, padded to a field, must show exactly the typed text in the chosen
        // table.
        EXPECT_EQ(Shown(Field(c.bytes)), Text(c.typed));
    }
}
