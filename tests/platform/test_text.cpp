/*
 * Tests the conversions between Qt strings and the byte texts of fixed-size fields in Latin-1 or
 * UTF-8, and the byte counts that keep a cut at a whole character. It also tests the swappable
 * lead-byte test and the trace and assertion recorder. Records and the failure count stay until
 * TakeTraces takes them, so the trace test drains them first.
 */
#include "base/text.h"
#include "base/trace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(TextTest, FieldsAreReadAsLatin1WithinTheirSize) {
    // A full 22-byte name without a terminator, followed by bytes that must not show.
    char record[26];
    // The 22 'A's fill the field with no terminator, and "XYZ" with its zero follows at bytes 22
    // to 25; the size limit must stop reading before the X.
    std::memset(record, 'A', 22);
    std::memcpy(record + 22, "XYZ", 4);
    EXPECT_EQ(platform::FromLatin1Field(record, 22), QString(22, QChar('A')));

    const char latin[] = "Caf\xE9 \xA9";
    // sizeof latin is 7, which is six letters plus the zero, so reading stops at the terminator
    // inside the size.
    EXPECT_EQ(platform::FromLatin1Field(latin, sizeof latin), QString::fromUtf8("Café ©"));
    // A null pointer gives an empty QString whatever size is passed.
    EXPECT_EQ(platform::FromLatin1Field(static_cast<const char*>(nullptr), 5), QString());
}

TEST(TextTest, ConversionBackIsBoundedAndMarksForeignCharacters) {
    // é has a Latin-1 byte, but the euro sign has none and becomes '?'.
    EXPECT_EQ(platform::ToLatin1(QString::fromUtf8("é€x")), std::string("\xE9?x"));

    char field[6];
    std::memset(field, 'Z', sizeof field);
    // A 6-byte field keeps one byte for the terminator, so "ABCDEFGH" is cut to 5 letters; the
    // return counts the letters written, not the zero.
    EXPECT_EQ(platform::ToLatin1Field(QStringLiteral("ABCDEFGH"), field, sizeof field), 5u);
    EXPECT_STREQ(field, "ABCDE");
    EXPECT_EQ(platform::ToLatin1Field(QStringLiteral("A"), field, sizeof field), 1u);
    // Every byte after the text is zeroed, so nothing is left of the earlier "ABCDE".
    EXPECT_EQ(std::memcmp(field, "A\0\0\0\0\0", 6), 0);
    EXPECT_EQ(platform::ToLatin1Field(QStringLiteral("A"), field, 0), 0u);
}

TEST(TextTest, CodedTextsReadAndCutAtWholeCharacters) {
    using platform::TextCoding;
    // Ж takes 2 bytes, x takes 1 and € takes 3, which makes 6 bytes in all.
    const std::string utf8 = "\xD0\x96x\xE2\x82\xAC"; // Ж x €
    EXPECT_EQ(platform::FromCoded(utf8, TextCoding::utf8), QString::fromUtf8("Жx€"));
    // Read as Latin-1, each of the 6 bytes becomes one character.
    EXPECT_EQ(platform::FromCoded(utf8, TextCoding::latin1).size(), 6);
    EXPECT_EQ(platform::FromCoded("\xFF", 1, TextCoding::utf8),
              QString(QChar::ReplacementCharacter));
    EXPECT_EQ(platform::ToCoded(QString::fromUtf8("Жé"), TextCoding::utf8), "\xD0\x96\xC3\xA9");
    // Ж has no Latin-1 form, so it becomes '?'.
    EXPECT_EQ(platform::ToCoded(QString::fromUtf8("Жé"), TextCoding::latin1), "?\xE9");

    // The bytes of whole characters in the first n bytes, and of the first n characters.
    const struct {
        std::size_t n;
        std::size_t whole; // WholeCharacterBytes(utf8, n)
        std::size_t first; // CharacterBytes(utf8, n)
    } cases[] = {{0, 0, 0}, {1, 0, 2}, {2, 2, 3}, {3, 3, 6}, {4, 3, 6}, {5, 3, 6}, {6, 6, 6}};
    for (const auto& c : cases) {
        EXPECT_EQ(platform::WholeCharacterBytes(utf8.data(), c.n, TextCoding::utf8), c.whole)
            << c.n;
        EXPECT_EQ(platform::CharacterBytes(utf8.c_str(), c.n, TextCoding::utf8), c.first) << c.n;
        // In Latin-1 each byte is one character, so both counts equal n.
        EXPECT_EQ(platform::WholeCharacterBytes(utf8.data(), c.n, TextCoding::latin1), c.n);
        EXPECT_EQ(platform::CharacterBytes(utf8.c_str(), c.n, TextCoding::latin1), c.n);
    }

    // Into a field: whole characters only, the rest zeroed.
    char field[5];
    std::memset(field, 'Z', sizeof field);
    // Of 5 bytes, 4 remain after the terminator, and two whole Ж fill them exactly; the third is
    // dropped.
    EXPECT_EQ(
        platform::ToCodedField(QString::fromUtf8("ЖЖЖ"), field, sizeof field, TextCoding::utf8),
        4u);
    EXPECT_EQ(std::memcmp(field, "\xD0\x96\xD0\x96\0", 5), 0);
    // 3 bytes leave 2 usable; 'a' fits, but Ж needs 2 more, so only 'a' is written and the rest is
    // zeroed.
    EXPECT_EQ(platform::ToCodedField(QString::fromUtf8("aЖ"), field, 3, TextCoding::utf8), 1u);
    EXPECT_EQ(std::memcmp(field, "a\0\0", 3), 0);
}

TEST(TextTest, LeadBytePredicateIsInjectable) {
    EXPECT_FALSE(platform::IsDBCSLeadByte(0x81));
    platform::SetLeadBytePredicate([](unsigned char b) { return b >= 0x81 && b <= 0xFE; });
    EXPECT_TRUE(platform::IsDBCSLeadByte(0x81));
    // Passing null restores the default test, which is false for 0x81 as the first check shows.
    platform::SetLeadBytePredicate(nullptr);
    EXPECT_FALSE(platform::IsDBCSLeadByte(0x81));
}

TEST(TraceTest, AssertionsAreRecordedAndNeverAbort) {
    // Takes any earlier records, so the indexes below count only this test's records.
    platform::TakeTraces();
    TRACE("row %d", 5);
    ASSERT(1 + 1 == 3);
    ASSERT(true);
    EXPECT_EQ(platform::FailedAssertionCount(), 1);
    auto records = platform::TakeTraces();
    // The passing ASSERT(true) adds nothing, so there are two records: the trace and the failed
    // assertion.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].text, "row 5");
    EXPECT_TRUE(records[1].assertion);
    // Taking the records also sets the failure count back to zero.
    EXPECT_EQ(platform::FailedAssertionCount(), 0);
}

} // namespace
