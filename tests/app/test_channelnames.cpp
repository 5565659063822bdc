// Service names as the receiver means them, through the real main window: the
// channel list, Channel Move and the printout show each name in the character
// table its first bytes choose; a name cell opened and closed without a change
// stores the bytes it found; a real rename writes the typed text in the name's
// own table, its selector kept, and a character that table has not, a pasted
// control character or a code the table skips is refused with a message.
// Expected characters and bytes are the published code tables' (ISO 8859-1,
// -5, -7, -9, ISO/IEC 10646), written out here.
#include "appfixture.h"

#include "base/dvbname.h"
#include "controls/listcontrol.h"
#include "dbstate.h"
#include "dialogs/dialogbase.h"
#include "draw/dccalllog.h"
#include "draw/recordingprintsurface.h"
#include "imagebuilder.h"
#include "listeditctrl.h"
#include "mysupergrid.h"
#include "resource.h"
#include "servicecells.h"
#include "smalllist.h"
#include "supervw.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::string;

// The 22-byte name field holding bytes, zero after them, its last byte last.
Bytes Field(const Bytes& bytes, char last = '\0') {
    Bytes field(SVC_NAME_LEN, '\0');
    std::copy(bytes.begin(), bytes.end(), field.begin());
    field[SVC_NAME_LEN - 1] = last;
    return field;
}

Bytes NameField(const SvcInfo& record) {
    return Bytes(reinterpret_cast<const char*>(record.name), SVC_NAME_LEN);
}

// One stored name and the text it shows.
struct StoredName {
    const char* what;
    Bytes field;
    QString shown;
};

const std::vector<StoredName>& StoredNames() {
    static const std::vector<StoredName> names = {
        {"ISO 8859-9 by 0x05", Field(Bytes("\x05") + "Chan 013", 'Z'), QStringLiteral("Chan 013")},
        {"UTF-8 by 0x15", Field("\x15\xD0\x9F\xD0\xB5 TV"), QString::fromUtf8("Пе TV")},
        {"emphasis codes", Field("\x86Sport\x87 1\x8A" + Bytes("2")), QStringLiteral("Sport 1 2")},
        {"bytes 0xA0-0xFF", Field("Caf\xE9 \xA0\xA9\xFF"), QString::fromUtf8("Café \u00A0©ÿ")},
        {"ISO 8859-5 by 0x01", Field("\x01\xBF\xD5\xE0\xD2\xEB\xD9"), QString::fromUtf8("Первый")},
        {"ISO 8859-7 by 0x03", Field("\x03\xC5\xEB\xEB\xDC\xE4\xE1"), QString::fromUtf8("Ελλάδα")},
        {"ISO 8859-5 by 0x10 0x00 0x05", Field(Bytes("\x10\x00\x05\xB0\xB1", 5)),
         QString::fromUtf8("АБ")},
        {"two-byte by 0x11", Field(Bytes("\x11\x04\x1F\x04\x35\x00\x41", 7)),
         QString::fromUtf8("ПеA")},
        {"Latin-1", Field("News TV"), QStringLiteral("News TV")},
    };
    return names;
}

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text);
}

} // namespace

class ChannelNamesTest : public AppTest {
  protected:
    // TP A of satellite "Astra" holds one TV service for each stored name,
    // in their order.
    static QByteArray Image(const std::vector<StoredName>& names) {
        DB_ResetAllState();
        ImageSpec spec = SmallListSpec(MakeSatellite("Astra", 192, 9750000), 0, {{11000}});
        tpA = spec.transponders[0];
        std::vector<std::string> placeholders;
        for (std::size_t i = 0; i < names.size(); ++i)
            placeholders.push_back("N" + std::to_string(i));
        AddTvServices(spec, 0, placeholders);
        for (std::size_t i = 0; i < names.size(); ++i)
            std::memcpy(spec.services[i].record.name, names[i].field.data(), SVC_NAME_LEN);
        EXPECT_TRUE(BuildImage(spec));
        QByteArray image = FlashImage();
        DB_ResetAllState();
        DB_DocumentInit();
        return image;
    }

    // Starts the editor, loads the list of these names from X.cdl and shows TP A.
    void Open(const std::vector<StoredName>& names = StoredNames()) {
        image = Image(names);
        cdl = scratch.filePath(QStringLiteral("X.cdl"));
        WriteFile(cdl, Container(image));
        ASSERT_EQ(Start(), 1);
        Answer(cdl);
        Command(ID_LOAD_CHANNEL_DATA);
        ASSERT_EQ(frame()->m_bLoaded, 1);
        SelectTp(tpA);
        ASSERT_EQ(grid()->GetItemCount(), static_cast<int>(names.size()) + 1);
    }

    CMySuperGrid* grid() const { return frame()->GetSuperVw()->GetGrid(); }

    // The service of list row (from 1) and its record.
    SvcHandle RowService(int row) const {
        SvcHandle handle = SVC_HANDLE_INVALID;
        EXPECT_EQ(SLM_GetNthServiceHandleWithTpInfo(&tpA, static_cast<uint32_t>(row - 1), &handle),
                  DBERR_OK);
        return handle;
    }
    SvcInfo Record(int row) const {
        SvcInfo record{};
        EXPECT_EQ(SLM_GetServiceInfo(RowService(row), &record), DBERR_OK);
        return record;
    }
    // The list row of the service whose name field is field.
    int RowOf(const Bytes& field) const {
        for (int row = 1; row < grid()->GetItemCount(); ++row)
            if (NameField(Record(row)) == field) return row;
        return -1;
    }
    QString NameCell(int row) const { return Utf8(grid()->GetItemText(row, colServiceName)); }

    enum class Opening { f2, doubleClick };
    // Opens the name cell's edit box as the user does: a click on the cell,
    // then F2, or a double click on it.
    void OpenNameBox(int row, Opening how) {
        frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
        platform::Rect cell;
        ASSERT_TRUE(grid()->GetSubItemRect(row, colServiceName, platform::LVIR_BOUNDS, cell));
        const QPoint at((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        QTest::mouseClick(grid()->GetClientWidget(), Qt::LeftButton, {}, at);
        Settle();
        if (how == Opening::f2)
            QTest::keyClick(grid()->GetClientWidget(), Qt::Key_F2);
        else
            QTest::mouseDClick(grid()->GetClientWidget(), Qt::LeftButton, {}, at);
        Settle();
        ASSERT_NE(grid()->GetEditBox(), nullptr);
    }
    enum class Entry { typed, pasted };
    // Renames the stored name to text, which is refused with message: the box
    // comes when the edit box with the refused text has gone and the cell
    // shows the stored name again; the whole field stays as it was.
    void ExpectRenameRefused(const StoredName& name, const QString& text, Entry how,
                             const QString& message) {
        const int row = RowOf(name.field);
        ASSERT_GT(row, 0);
        OpenNameBox(row, Opening::f2);
        if (how == Entry::typed)
            TypeText(text);
        else
            PasteText(text);
        ASSERT_EQ(grid()->GetEditBox()->LineEdit()->text(), text);
        std::vector<QString> told;
        std::vector<QString> cellWhenTold;
        const auto previous =
            platform::SetMessageBoxHook([&](const platform::MessageBoxCall& call) {
                EXPECT_EQ(call.caption, QStringLiteral("ERROR"));
                for (const QLineEdit* box : grid()->GetWidget()->findChildren<QLineEdit*>())
                    EXPECT_FALSE(box->isVisible()) << box->text().toStdString();
                told.push_back(call.text);
                cellWhenTold.push_back(NameCell(row));
                return platform::IDOK;
            });
        PressKey(Qt::Key_Return);
        platform::SetMessageBoxHook(previous);
        EXPECT_EQ(told, std::vector<QString>{message});
        EXPECT_EQ(cellWhenTold, std::vector<QString>{name.shown});
        SvcInfo record = Record(row);
        EXPECT_EQ(NameField(record), name.field);
        EXPECT_EQ(NameCell(row), name.shown);
        EXPECT_FALSE(Starred());
        // A rename stored all the same must not spoil the cases after it.
        if (NameField(record) != name.field) {
            std::memcpy(record.name, name.field.data(), SVC_NAME_LEN);
            ASSERT_EQ(SLM_SetServiceInfo(RowService(row), &record), DBERR_OK);
            SelectTp(tpA);
        }
    }
    bool Starred() const { return Caption().endsWith(QLatin1Char('*')); }

    QByteArray image;
    QString cdl;
};

// Every name shows its letters, and a box opened on it and closed with Enter
// shows the same text: the list, once saved, is the file as it was opened.
TEST_F(ChannelNamesTest, NamesShowTheirLettersAndAnUntouchedCellStoresWhatItFound) {
    Open();
    for (std::size_t i = 0; i < StoredNames().size(); ++i) {
        const StoredName& name = StoredNames()[i];
        SCOPED_TRACE(name.what);
        const int row = RowOf(name.field);
        ASSERT_GT(row, 0);
        EXPECT_EQ(NameCell(row), name.shown);
        OpenNameBox(row, i % 2 ? Opening::doubleClick : Opening::f2);
        EXPECT_EQ(Utf8(grid()->GetEditBox()->GetWindowText()), name.shown);
        EXPECT_EQ(grid()->GetEditBox()->LineEdit()->text(), name.shown);
        PressKey(Qt::Key_Return);
        EXPECT_EQ(grid()->GetEditBox(), nullptr);
        EXPECT_EQ(NameField(Record(row)), name.field);
        EXPECT_EQ(NameCell(row), name.shown);
        EXPECT_FALSE(Starred());
    }
    EXPECT_TRUE(boxes.Texts().empty());
    Command(ID_SAVE_CHANNEL_DATA);
    EXPECT_EQ(Decoded(cdl), std::optional<QByteArray>(image));
}

// A real rename is written in the name's own table with its selector, cut at
// a whole character to 21 bytes, zeros after it. The cell then shows the
// stored name, read back through the same decoder.
TEST_F(ChannelNamesTest, ARenameIsWrittenInTheNamesOwnTable) {
    struct Case {
        const char* what;
        std::size_t name; // in StoredNames()
        QString typed;
        Bytes stored; // the whole field afterwards
        QString shown;
    };
    const QString twentyFive = QString(25, QChar(0x0416)); // Ж
    const std::vector<Case> cases = {
        {"ISO 8859-9: its own letters, the old last byte cleared", 0, QString::fromUtf8("Kanal İş"),
         Field("\x05Kanal \xDD\xFE"), QString::fromUtf8("Kanal İş")},
        {"ISO 8859-5", 4, QString::fromUtf8("Второй"), Field("\x01\xB2\xE2\xDE\xE0\xDE\xD9"),
         QString::fromUtf8("Второй")},
        {"ISO 8859-5 cut to 20 letters after its selector", 4, twentyFive,
         Field("\x01" + Bytes(20, '\xB6')), QString(20, QChar(0x0416))},
        {"ISO 8859-7", 5, QString::fromUtf8("Άλφα"), Field("\x03\xB6\xEB\xF6\xE1"),
         QString::fromUtf8("Άλφα")},
        {"ISO 8859-5 by number", 6, QString::fromUtf8("Ёж"),
         Field(Bytes("\x10\x00\x05\xA1\xD6", 5)), QString::fromUtf8("Ёж")},
        {"UTF-8 cut at a whole letter", 1, twentyFive,
         Field("\x15" +
               [] {
                   Bytes letters;
                   for (int n = 0; n < 10; ++n)
                       letters += "\xD0\x96";
                   return letters;
               }()),
         QString(10, QChar(0x0416))},
        {"two-byte", 7, QString::fromUtf8("Жа"), Field(Bytes("\x11\x04\x16\x04\x30", 5)),
         QString::fromUtf8("Жа")},
        {"Latin-1, no selector", 8, QString::fromUtf8("Télé 1"), Field("T\xE9l\xE9 1"),
         QString::fromUtf8("Télé 1")},
    };
    Open();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const int row = RowOf(StoredNames()[c.name].field);
        ASSERT_GT(row, 0);
        OpenNameBox(row, i % 2 ? Opening::doubleClick : Opening::f2);
        TypeText(c.typed);
        PressKey(Qt::Key_Return);
        const SvcInfo record = Record(row);
        EXPECT_EQ(NameField(record), c.stored);
        EXPECT_EQ(NameCell(row), c.shown);
        EXPECT_EQ(NameCell(row), platform::DvbNameText(record.name, SVC_NAME_LEN));
        EXPECT_TRUE(Starred());
        // The next case renames another service of the list as loaded.
        SvcInfo original = record;
        std::memcpy(original.name, StoredNames()[c.name].field.data(), SVC_NAME_LEN);
        ASSERT_EQ(SLM_SetServiceInfo(RowService(row), &original), DBERR_OK);
        SelectTp(tpA);
    }
    EXPECT_TRUE(boxes.Texts().empty());
}

// Names that fill all 22 bytes of their field, renamed to a shorter name,
// one as long and a longer one: the field then holds exactly the typed name
// (cut at 21 bytes at a whole character) and zeros, never a byte of the old
// name after it.
TEST_F(ChannelNamesTest, ARenameOfAFullFieldStoresTheTypedNameAndZeros) {
    const auto times = [](const Bytes& bytes, int n) {
        Bytes out;
        while (n-- > 0)
            out += bytes;
        return out;
    };
    const Bytes zhe = "\xD0\x96";           // Ж in UTF-8
    const Bytes de = "\xD0\x94";            // Д in UTF-8
    const Bytes twoByteZhe("\x04\x16", 2); // Ж in the two-byte table
    const Bytes twoByteBe("\x04\x11", 2);  // Б
    const std::vector<StoredName> full = {
        {"Latin-1, 22 bytes", "ABCDEFGHIJKLMNOPQRSTUV", QStringLiteral("ABCDEFGHIJKLMNOPQRSTUV")},
        {"ISO 8859-9 by 0x05, 22 bytes", "\x05\xDD" + Bytes("BCDEFGHIJKLMNOPQRSTU"),
         QString::fromUtf8("İBCDEFGHIJKLMNOPQRSTU")},
        {"UTF-8 by 0x15, 22 bytes", "\x15" + times(zhe, 10) + "X",
         QString(10, QChar(0x0416)) + QLatin1Char('X')},
        {"two-byte by 0x11, a last byte after ten characters", "\x11" + times(twoByteZhe, 10) + "Q",
         QString(10, QChar(0x0416)) + QChar(QChar::ReplacementCharacter)},
    };
    for (const StoredName& name : full)
        ASSERT_EQ(name.field.size(), SVC_NAME_LEN) << name.what;
    struct Case {
        const char* what;
        std::size_t name; // in full
        QString typed;
        Bytes stored; // the name's bytes; zeros follow to the field's end
    };
    const QString letters26 = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    const std::vector<Case> cases = {
        {"Latin-1 shorter", 0, QStringLiteral("News"), "News"},
        {"Latin-1 as long", 0, letters26.left(22), letters26.left(21).toStdString()},
        {"Latin-1 longer", 0, letters26, letters26.left(21).toStdString()},
        {"ISO 8859-9 shorter", 1, QString::fromUtf8("Kanal İş"), "\x05Kanal \xDD\xFE"},
        {"ISO 8859-9 as long", 1, letters26.left(21), "\x05" + letters26.left(20).toStdString()},
        {"ISO 8859-9 longer", 1, letters26, "\x05" + letters26.left(20).toStdString()},
        {"UTF-8 shorter", 2, QString::fromUtf8("Пе"), "\x15\xD0\x9F\xD0\xB5"},
        {"UTF-8 as long", 2, QString(10, QChar(0x0414)) + QLatin1Char('Y'), "\x15" + times(de, 10)},
        {"UTF-8 longer", 2, QString(15, QChar(0x0414)), "\x15" + times(de, 10)},
        {"two-byte shorter", 3, QString::fromUtf8("Жа"), Bytes("\x11\x04\x16\x04\x30", 5)},
        {"two-byte as long", 3, QString(10, QChar(0x0411)), "\x11" + times(twoByteBe, 10)},
        {"two-byte longer", 3, QString(12, QChar(0x0411)), "\x11" + times(twoByteBe, 10)},
    };
    Open(full);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const int row = RowOf(full[c.name].field);
        ASSERT_GT(row, 0);
        ASSERT_EQ(NameCell(row), full[c.name].shown);
        OpenNameBox(row, i % 2 ? Opening::doubleClick : Opening::f2);
        TypeText(c.typed);
        PressKey(Qt::Key_Return);
        const SvcInfo record = Record(row);
        EXPECT_EQ(NameField(record), Field(c.stored));
        // What the decoder reads from the field is what was typed, as far as
        // the field holds it.
        const QString shown = platform::DvbNameText(record.name, SVC_NAME_LEN);
        EXPECT_TRUE(c.typed.startsWith(shown)) << shown.toStdString();
        EXPECT_EQ(shown, platform::DvbNameText(reinterpret_cast<const unsigned char*>(c.stored.data()),
                                               c.stored.size()));
        EXPECT_EQ(NameCell(row), shown);
        // The next case renames the name as loaded.
        SvcInfo original = record;
        std::memcpy(original.name, full[c.name].field.data(), SVC_NAME_LEN);
        ASSERT_EQ(SLM_SetServiceInfo(RowService(row), &original), DBERR_OK);
        SelectTp(tpA);
    }
    EXPECT_TRUE(boxes.Texts().empty());
}

// A character the name's table has not is refused with a message that
// names the table; the stored name stays and shows again.
TEST_F(ChannelNamesTest, ACharacterTheTableHasNotIsRefusedAndTheNameKept) {
    struct Case {
        const char* what;
        std::size_t name;
        QString typed;
        QString message;
    };
    const std::vector<Case> cases = {
        {"Cyrillic into ISO 8859-7", 5, QString::fromUtf8("ΑЖ"),
         QString::fromUtf8("The name \"Ελλάδα\" is written in ISO 8859-7, which has no character "
                           "\"Ж\". The name is kept as it was.")},
        {"Greek into ISO 8859-5", 4, QString::fromUtf8("Ω"),
         QString::fromUtf8("The name \"Первый\" is written in ISO 8859-5, which has no character "
                           "\"Ω\". The name is kept as it was.")},
        {"Cyrillic into a name without selector", 8, QString::fromUtf8("Новости"),
         QString::fromUtf8("The name \"News TV\" is written in Latin-1, which has no character "
                           "\"Н\". The name is kept as it was.")},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRenameRefused(StoredNames()[c.name], c.typed, Entry::typed, c.message);
    }
}

// A pasted control character is refused with a message naming its code, and
// so is a character the name's table would skip: the name would not read
// back as pasted. A control first in the text is told as the table it would
// choose. The whole field stays as it was, its last byte too.
TEST_F(ChannelNamesTest, AControlCharacterOrACodeTheTableSkipsIsRefusedAndTheNameKept) {
    struct Case {
        const char* what;
        std::size_t name; // in StoredNames()
        QString pasted;
        QString message;
    };
    const auto text = [](std::u16string_view characters) {
        return QString(reinterpret_cast<const QChar*>(characters.data()),
                       static_cast<qsizetype>(characters.size()));
    };
    const auto kept = [](std::size_t name) {
        return QStringLiteral(" The name \"%1\" is kept as it was.").arg(StoredNames()[name].shown);
    };
    const auto control = [&](const char* code, std::size_t name) {
        return QStringLiteral("The name cannot be stored: it holds the control character %1, "
                              "which a channel name does not show.")
                   .arg(QLatin1String(code)) +
               kept(name);
    };
    const auto selector = [&](const char* code, std::size_t name) {
        return QStringLiteral("The name cannot be stored: it begins with the control character "
                              "%1, which at the start of a name would choose another character "
                              "table.")
                   .arg(QLatin1String(code)) +
               kept(name);
    };
    const std::vector<Case> cases = {
        {"Latin-1: C1 mid-name", 8, text(u"A\u0085B"), control("U+0085", 8)},
        {"Latin-1: zero mid-name", 8, text(std::u16string_view(u"A\0B", 3)), control("U+0000", 8)},
        {"Latin-1: C0 mid-name", 8, text(u"A\u001FB"), control("U+001F", 8)},
        {"Latin-1: C1 last", 8, text(u"AB\u009F"), control("U+009F", 8)},
        {"Latin-1: ISO 8859-9 selector first", 8, text(u"\u0005AB"), selector("U+0005", 8)},
        {"Latin-1: two-byte selector first", 8, text(u"\u0011AB"), selector("U+0011", 8)},
        {"Latin-1: UTF-8 selector first", 8, text(u"\u0015AB"), selector("U+0015", 8)},
        {"ISO 8859-9 with its last byte: the line break", 0, text(u"A\u008AB"),
         control("U+008A", 0)},
        {"ISO 8859-5: a selector first", 4, text(u"\u0005\u0411"), selector("U+0005", 4)},
        {"ISO 8859-5: C1 mid-name", 4, text(u"\u0411\u0085\u0412"), control("U+0085", 4)},
        {"UTF-8: a selector first", 1, text(u"\u0015\u0416"), selector("U+0015", 1)},
        {"UTF-8: C1, which UTF-8 reads back", 1, text(u"\u0416\u0085"), control("U+0085", 1)},
        {"UTF-8: a display code", 1, text(u"\u0416\uE085"),
         QString::fromUtf8("The name \"Пе TV\" is written in UTF-8, which would not show the "
                           "character \"\uE085\" as typed. The name is kept as it was.")},
        {"two-byte: zero mid-name", 7, text(std::u16string_view(u"A\0B", 3)), control("U+0000", 7)},
        {"two-byte: the line break code", 7, text(u"A\uE08AB"),
         QString::fromUtf8("The name \"ПеA\" is written in ISO/IEC 10646 two-byte, which would "
                           "not show the character \"\uE08A\" as typed. The name is kept as it "
                           "was.")},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRenameRefused(StoredNames()[c.name], c.pasted, Entry::pasted, c.message);
    }
}

// Channel Move lists and draws every name in its own table; the printout
// writes them so too.
TEST_F(ChannelNamesTest, ChannelMoveAndThePrintoutShowTheNamesLetters) {
    Open();
    std::vector<QString> expected;
    for (const StoredName& name : StoredNames())
        expected.push_back(name.shown);
    std::sort(expected.begin(), expected.end());

    std::vector<QString> held;
    std::vector<QString> drawn;
    const auto previous = platform::DialogBase::SetModalHook([&](platform::DialogBase& d) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.GetWidget()));
        auto& list = *d.GetDlgItem<platform::ListControl>(IDC_ORDER_LIST);
        for (int row = 0; row < list.GetItemCount(); ++row)
            held.push_back(Utf8(list.GetItemText(row, 1)));
        // What the list draws, read as the drawing context read it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.GetWidget()));
        platform::DcCallLog log;
        list.Invalidate();
        list.GetClientWidget()->grab();
        for (const platform::DcCall& call : log.Calls(platform::DcCallKind::DrawText)) {
            const QString text = platform::FromCoded(call.text, call.coding);
            if (std::find(expected.begin(), expected.end(), text) != expected.end())
                drawn.push_back(text);
        }
        QTest::mouseClick(d.GetDlgItem(platform::IDOK)->GetWidget(), Qt::LeftButton);
    });
    Command(ID_MOVE_CHANNEL);
    platform::DialogBase::SetModalHook(previous);
    std::sort(held.begin(), held.end());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(held, expected);
    EXPECT_EQ(drawn, expected);

    SelectTp(tpA);
    ClickRow(0);
    platform::RecordingPrintSurface surface;
    grid()->PrintRows(surface);
    // The service lines: neither the root nor the column titles.
    std::vector<QString> printed;
    for (const auto& line : surface.Lines())
        if (line.pieces.size() > 2 && line.pieces[0].text != "Astra | 11000" &&
            line.pieces[0].text != "Channel No.")
            printed.push_back(platform::FromCoded(line.pieces[1].text, surface.textCoding()));
    std::sort(printed.begin(), printed.end());
    EXPECT_EQ(printed, expected);
}
