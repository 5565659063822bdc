#include "base/dvbname.h"

#include <QList>
#include <QStringView>

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <map>
#include <optional>
#include <vector>

namespace platform {

namespace {

// How the characters of a table are laid out in bytes.
enum class Layout {
    latin1,     // no selector: one byte a character, read as Latin-1
    singleByte, // an ISO 8859 table
    twoByte,    // two bytes a character; the terminator is 0x00 0x00
    multiByte,  // one or more bytes a character, ASCII as itself
    unknown,    // a selector the editor does not know
};

struct Table {
    Layout layout = Layout::latin1;
    std::size_t selector = 0; // bytes the selector takes
    std::string iconvName;    // empty for latin1 and unknown
    QString displayName;
};

constexpr unsigned char kSingleByteControlFirst = 0x80;
constexpr unsigned char kSingleByteControlLast = 0x9F;
constexpr unsigned char kSingleByteLineBreak = 0x8A;
constexpr char32_t kControlFirst = 0xE080;
constexpr char32_t kControlLast = 0xE09F;
constexpr char32_t kLineBreak = 0xE08A;
constexpr char32_t kReplacement = 0xFFFD;

Table Iso8859(std::size_t selector, unsigned part) {
    // Part 12 was never published.
    if (part < 1 || part > 15 || part == 12) return {Layout::unknown, selector, {}, {}};
    return {Layout::singleByte, selector, "ISO-8859-" + std::to_string(part),
            QStringLiteral("ISO 8859-%1").arg(part)};
}

Table TableOf(const unsigned char* field, std::size_t size) {
    if (!field || size == 0 || field[0] == 0 || field[0] >= 0x20)
        return {Layout::latin1, 0, {}, QStringLiteral("Latin-1")};
    const unsigned char first = field[0];
    if (first <= 0x0B) return Iso8859(1, first + 4u);
    switch (first) {
    case 0x10:
        // 0x10, then the part of ISO 8859 as a 16-bit number.
        if (size < 3 || field[1] != 0)
            return {Layout::unknown, std::min<std::size_t>(size, 3), {}, {}};
        return Iso8859(3, field[2]);
    case 0x11:
        return {Layout::twoByte, 1, "UCS-2BE", QStringLiteral("ISO/IEC 10646 two-byte")};
    case 0x12:
        return {Layout::multiByte, 1, "EUC-KR", QStringLiteral("KS X 1001")};
    case 0x13:
        return {Layout::multiByte, 1, "GB2312", QStringLiteral("GB 2312")};
    case 0x14:
        return {Layout::multiByte, 1, "BIG5", QStringLiteral("Big5")};
    case 0x15:
        return {Layout::multiByte, 1, "UTF-8", QStringLiteral("UTF-8")};
    case 0x1F:
        // An encoding_type_id byte follows.
        return {Layout::unknown, std::min<std::size_t>(size, 2), {}, {}};
    default:
        return {Layout::unknown, 1, {}, {}};
    }
}

// The bytes of the name after its selector, up to its terminator or the
// field's end.
std::string Characters(const unsigned char* field, std::size_t size, const Table& table) {
    std::size_t end = table.selector;
    if (table.layout == Layout::twoByte) {
        while (end + 1 < size && (field[end] != 0 || field[end + 1] != 0))
            end += 2;
        // A last byte alone: a terminator when 0, else half a character.
        if (end + 1 == size && field[end] != 0) ++end;
    } else {
        while (end < size && field[end] != 0)
            ++end;
    }
    return std::string(reinterpret_cast<const char*>(field) + table.selector, end - table.selector);
}

// One conversion descriptor for each direction and table, opened on first
// use and kept for the thread's life.
class Converters {
  public:
    ~Converters() {
        for (auto& entry : m_open)
            if (entry.second != Invalid()) iconv_close(entry.second);
    }
    // Invalid() when glibc does not hold the table.
    iconv_t Get(const std::string& to, const std::string& from) {
        const std::string key = to + '\n' + from;
        auto found = m_open.find(key);
        if (found == m_open.end())
            found = m_open.emplace(key, iconv_open(to.c_str(), from.c_str())).first;
        if (found->second != Invalid()) iconv(found->second, nullptr, nullptr, nullptr, nullptr);
        return found->second;
    }
    static iconv_t Invalid() { return reinterpret_cast<iconv_t>(-1); }

  private:
    std::map<std::string, iconv_t> m_open;
};

iconv_t Converter(const std::string& to, const std::string& from) {
    thread_local Converters converters;
    return converters.Get(to, from);
}

void AppendUtf8(std::string& out, char32_t c) {
    out += QString::fromUcs4(&c, 1).toStdString();
}

// A table the editor does not know: what is ASCII in every table shows.
QString UnknownTableText(const std::string& bytes) {
    QString out;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += byte >= 0x20 && byte < 0x7F ? QChar(QLatin1Char(c))
                                           : QChar(QChar::ReplacementCharacter);
    }
    return out;
}

// The bytes in the table; each byte the table cannot decode, and
// a character cut off by the end, as U+FFFD. step: the bytes skipped past
// one that cannot be decoded.
QString Decode(const std::string& bytes, const std::string& table, std::size_t step) {
    iconv_t cd = Converter("UTF-8", table);
    if (cd == Converters::Invalid()) return UnknownTableText(bytes);
    std::string out;
    // Four bytes of UTF-8 at most for each byte read, U+FFFD taking three.
    std::vector<char> buffer(bytes.size() * 4 + 4);
    std::vector<char> input(bytes.begin(), bytes.end());
    char* in = input.data();
    std::size_t inLeft = input.size();
    while (inLeft > 0) {
        char* outStart = buffer.data();
        char* outPtr = outStart;
        std::size_t outLeft = buffer.size();
        const std::size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        const int error = errno;
        out.append(outStart, static_cast<std::size_t>(outPtr - outStart));
        if (done != static_cast<std::size_t>(-1)) break;
        AppendUtf8(out, kReplacement);
        if (error != EILSEQ) break; // a character cut off by the end
        const std::size_t skip = std::min(step, inLeft);
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return QString::fromStdString(out);
}

// The single-byte control codes taken out; the line break a blank.
std::string WithoutSingleByteControls(const std::string& bytes) {
    std::string out;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == kSingleByteLineBreak)
            out += ' ';
        else if (byte < kSingleByteControlFirst || byte > kSingleByteControlLast)
            out += c;
    }
    return out;
}

// The same for the codes of the tables beyond one byte.
QString WithoutControls(const QString& text) {
    QString out;
    for (char32_t c : text.toUcs4()) {
        if (c == kLineBreak)
            out += QLatin1Char(' ');
        else if (c < kControlFirst || c > kControlLast)
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

// One character in the table's bytes; false when the table has it not.
bool EncodeCharacter(char32_t c, const Table& table, std::string& out) {
    if (table.layout == Layout::latin1) {
        if (c > 0xFF) return false;
        out = std::string(1, static_cast<char>(c));
        return true;
    }
    iconv_t cd = Converter(table.iconvName, "UTF-8");
    if (cd == Converters::Invalid()) return false;
    std::string utf8;
    AppendUtf8(utf8, c);
    // Encoded a character takes a few bytes at most.
    char buffer[16];
    char* in = utf8.data();
    std::size_t inLeft = utf8.size();
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
        return false;
    // A table with shift states ends them here.
    if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
        return false;
    out.assign(buffer, static_cast<std::size_t>(outPtr - buffer));
    return !out.empty();
}

// The first character of text that bytes, read back as a name, do not
// show as typed (the last one when they show more than text); none when
// they show text itself.
std::optional<char32_t> FirstNotReadBack(const std::string& bytes, const QString& text) {
    const auto* written = reinterpret_cast<const unsigned char*>(bytes.data());
    const QList<uint> shown = DvbNameText(written, bytes.size()).toUcs4();
    const QList<uint> typed = text.toUcs4();
    if (shown == typed) return std::nullopt;
    const auto differs =
        std::mismatch(typed.begin(), typed.end(), shown.begin(), shown.end()).first;
    if (differs != typed.end()) return static_cast<char32_t>(*differs);
    return typed.isEmpty() ? kReplacement : static_cast<char32_t>(typed.back());
}

// The first count of the characters as text.
QString FirstCharacters(const QList<uint>& characters, qsizetype count) {
    QString out;
    for (qsizetype n = 0; n < count && n < characters.size(); ++n) {
        const auto c = static_cast<char32_t>(characters[n]);
        out += QString::fromUcs4(&c, 1);
    }
    return out;
}

DvbNameEncoding Refused(DvbNameEncoding::Result why, char32_t c) {
    DvbNameEncoding refused;
    refused.result = why;
    refused.refused = c;
    return refused;
}

} // namespace

bool IsControlCharacter(char32_t c) {
    return c <= 0x1F || (c >= 0x80 && c <= 0x9F);
}

std::optional<char32_t> FirstControlCharacter(const QString& text) {
    for (char32_t c : text.toUcs4())
        if (IsControlCharacter(c)) return c;
    return std::nullopt;
}

QString DvbNameText(const unsigned char* field, std::size_t fieldSize) {
    if (!field) return QString();
    const Table table = TableOf(field, fieldSize);
    const std::string bytes = Characters(field, fieldSize, table);
    switch (table.layout) {
    case Layout::latin1: {
        const std::string shown = WithoutSingleByteControls(bytes);
        return QString::fromLatin1(shown.data(), static_cast<qsizetype>(shown.size()));
    }
    case Layout::singleByte:
        return Decode(WithoutSingleByteControls(bytes), table.iconvName, 1);
    case Layout::twoByte:
        return WithoutControls(Decode(bytes, table.iconvName, 2));
    case Layout::multiByte:
        return WithoutControls(Decode(bytes, table.iconvName, 1));
    case Layout::unknown:
        break;
    }
    return UnknownTableText(bytes);
}

QString DvbTableName(const unsigned char* field, std::size_t fieldSize) {
    const Table table = TableOf(field, fieldSize);
    return table.layout == Layout::unknown ? QStringLiteral("an unknown table") : table.displayName;
}

DvbNameEncoding DvbNameBytes(const QString& text, const unsigned char* field, std::size_t fieldSize,
                             std::size_t room) {
    DvbNameEncoding result;
    const Table table = TableOf(field, fieldSize);
    if (table.layout == Layout::unknown) {
        result.result = DvbNameEncoding::unknownTable;
        return result;
    }
    // Also where the table reads it back: a name shows no control character.
    if (const auto control = FirstControlCharacter(text))
        return Refused(DvbNameEncoding::notAsTyped, *control);
    const QList<uint> typed = text.toUcs4();
    std::vector<std::string> characters;
    for (char32_t c : typed) {
        std::string bytes;
        if (!EncodeCharacter(c, table, bytes)) return Refused(DvbNameEncoding::unencodable, c);
        characters.push_back(std::move(bytes));
    }
    if (table.selector > room) return result;
    result.bytes.assign(reinterpret_cast<const char*>(field), table.selector);
    qsizetype kept = 0;
    for (const std::string& character : characters) {
        if (result.bytes.size() + character.size() > room) break;
        result.bytes += character;
        ++kept;
    }
    // What is stored reads back as typed, as far as it was kept; a code the
    // table skips would be stored and never shown.
    if (const auto differs = FirstNotReadBack(result.bytes, FirstCharacters(typed, kept)))
        return Refused(DvbNameEncoding::notAsTyped, *differs);
    return result;
}

namespace {

// The selectors a new name may be written with after those its neighbours
// use: the single-byte tables first (one byte a character), then the tables
// of two bytes a character, UTF-8 last.
const std::vector<std::string>& DefaultSelectors() {
    static const std::vector<std::string> selectors = [] {
        std::vector<std::string> out;
        for (char first = 0x01; first <= 0x0B; ++first)
            if (first != 0x08) out.emplace_back(1, first); // 0x08 would be 8859-12
        for (char part : {'\x02', '\x03', '\x04'})
            out.push_back(std::string("\x10\x00", 2) + part);
        for (char first : {'\x13', '\x14', '\x12', '\x11', '\x15'})
            out.emplace_back(1, first);
        return out;
    }();
    return selectors;
}

// The selectors the fields are written in, the most used first (the first
// seen on a tie); Latin-1 and unknown tables are left out.
std::vector<std::string> SelectorsUsedBy(const std::vector<std::string>& fields) {
    std::vector<std::pair<std::string, int>> used;
    for (const std::string& field : fields) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(field.data());
        const Table table = TableOf(bytes, field.size());
        if (table.layout == Layout::latin1 || table.layout == Layout::unknown) continue;
        const std::string selector = field.substr(0, table.selector);
        auto found = std::find_if(used.begin(), used.end(),
                                  [&](const auto& entry) { return entry.first == selector; });
        if (found == used.end())
            used.emplace_back(selector, 1);
        else
            ++found->second;
    }
    std::stable_sort(used.begin(), used.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::string> out;
    for (const auto& entry : used)
        out.push_back(entry.first);
    return out;
}

// The text in the table of selector, the selector first, each character's
// bytes apart; false when the table lacks a character or the bytes do not
// read back as the text.
bool WriteIn(const QString& text, const std::string& selector, std::vector<std::string>* characters,
             QString* tableName) {
    const auto* field = reinterpret_cast<const unsigned char*>(selector.data());
    const Table table = TableOf(selector.empty() ? nullptr : field, selector.size());
    if (table.layout == Layout::unknown) return false;
    *tableName = table.displayName;
    characters->clear();
    std::string whole = selector;
    for (char32_t c : text.toUcs4()) {
        std::string bytes;
        if (!EncodeCharacter(c, table, bytes)) return false;
        whole += bytes;
        characters->push_back(std::move(bytes));
    }
    return !FirstNotReadBack(whole, text);
}

} // namespace

DvbNewName DvbNewNameBytes(const QString& text, const std::vector<std::string>& neighbours,
                           std::size_t room) {
    // Refused before any table is tried: one that reads it back as typed
    // would still store a code no receiver shows as a letter.
    if (const auto control = FirstControlCharacter(text)) {
        DvbNewName refused;
        refused.result = DvbNewName::control;
        refused.refused = *control;
        return refused;
    }
    std::vector<std::string> selectors = {std::string()};
    for (const auto& list : {SelectorsUsedBy(neighbours), DefaultSelectors()})
        for (const std::string& selector : list)
            if (std::find(selectors.begin(), selectors.end(), selector) == selectors.end())
                selectors.push_back(selector);

    DvbNewName longest;
    std::size_t mostFitting = 0;
    bool held = false;
    for (const std::string& selector : selectors) {
        std::vector<std::string> characters;
        QString tableName;
        if (!WriteIn(text, selector, &characters, &tableName)) continue;
        std::string bytes = selector;
        std::size_t fitting = 0;
        while (fitting < characters.size() &&
               bytes.size() + characters[fitting].size() <= room)
            bytes += characters[fitting++];
        if (fitting == characters.size() && selector.size() <= room) {
            DvbNewName name;
            name.bytes = std::move(bytes);
            name.table = tableName;
            return name;
        }
        if (!held || fitting > mostFitting) {
            longest.result = DvbNewName::tooLong;
            longest.table = tableName;
            longest.refused = static_cast<char32_t>(text.toUcs4().value(static_cast<qsizetype>(fitting)));
            mostFitting = fitting;
        }
        held = true;
    }
    if (held) return longest;

    // No table holds it: name the first character that none holds alone.
    DvbNewName refused;
    refused.result = DvbNewName::unencodable;
    for (char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        const bool somewhere = std::any_of(selectors.begin(), selectors.end(), [&](const auto& s) {
            std::vector<std::string> characters;
            QString tableName;
            return WriteIn(one, s, &characters, &tableName);
        });
        if (!somewhere) {
            refused.refused = c;
            return refused;
        }
    }
    const QList<uint> all = text.toUcs4();
    refused.refused = all.isEmpty() ? 0 : static_cast<char32_t>(all.front());
    return refused;
}

} // namespace platform
