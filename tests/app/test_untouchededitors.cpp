// An editor of the channel list opened and closed without a change stores
// the bytes it found, whatever they hold: each row opens a list whose one
// service holds a value the cell cannot show as stored (a name with a
// character-table prefix or bytes past its end, a PID above the range, a
// type with no entry), opens the cell's editor as a user does, closes it,
// saves, and reads the file back from disk. A row with an input changes the
// cell instead, and the file then holds that one change (a rename written in
// the name's own character table, its prefix kept).
#include "savedlistfixture.h"

#include "controls/combobox.h"
#include "mysupergrid.h"
#include "resource.h"
#include "servicecells.h"
#include "smalllist.h"
#include "supervw.h"

#include <QApplication>
#include <QTest>

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;

// How the user opens a cell's editor.
enum class Open {
    f2,          // a click makes the cell current, then F2
    doubleClick, // a double click in the middle of the cell
    dropButton,  // a click into the drop button of a LOCK or TYPE cell
};

const char* OpenName(Open open) {
    switch (open) {
    case Open::f2:
        return "F2";
    case Open::doubleClick:
        return "double click";
    case Open::dropButton:
        return "drop button";
    }
    return "";
}

using Patch = std::function<void(SvcInfo&)>;

// One row of the table: the service as the file holds it, the cell, and
// what the user does there.
struct CellRow {
    const char* what;
    Patch stored; // applied to a TV service "Chan" with PIDs 256 and 257
    int column;
    // nullptr: the editor is opened and closed with Enter, nothing chosen or
    // typed. Else, in a LOCK or TYPE cell the entry chosen with the arrow
    // keys, in another cell the text (UTF-8) typed over the old one.
    const char* input = nullptr;
    // What the saved record holds then; nullptr: the saved file holds the
    // image as opened, byte for byte, and the caption never shows "*".
    Patch expect = nullptr;
};

// The name field: these bytes, zeros after them.
Patch Name(std::string_view bytes) {
    return [bytes](SvcInfo& r) {
        std::memset(r.name, 0, sizeof r.name);
        std::memcpy(r.name, bytes.data(), std::min(bytes.size(), sizeof r.name));
    };
}
Patch Type(uint32_t type) {
    return [type](SvcInfo& r) { r.flags = DB_SetBits(r.flags, SVCF_TYPE_LO, SVCF_TYPE_W, type); };
}
Patch Locked(bool locked) {
    return [locked](SvcInfo& r) { r.flags = locked ? r.flags | SVCF_LOCK : r.flags & ~SVCF_LOCK; };
}
Patch Both(Patch first, Patch second) {
    return [first, second](SvcInfo& r) {
        first(r);
        second(r);
    };
}

const std::vector<CellRow>& CellRows() {
    static const std::vector<CellRow> rows = {
        // Opened and closed untouched.
        {"LOCK TRUE", Locked(true), colLock},
        {"TYPE RADIO", Type(SVC_TYPE_RADIO), colType},
        {"TYPE ETC (type 2)", Type(2), colType},
        {"TYPE ETC (type 7), locked", Both(Type(7), Locked(true)), colType},
        {"name with the prefix 10 00 05", Name("\x10\x00\x05"
                                               "Chan 013"sv),
         colServiceName},
        {"name of two-byte characters (prefix 11)", Name("\x11\x00"
                                                         "C\x00h\x00"
                                                         "a\x00n"sv),
         colServiceName},
        {"name of 22 bytes, no terminator", Name("ABCDEFGHIJKLMNOPQRSTUV"sv), colServiceName},
        {"name with bytes after its terminator", Name("Chan 7\0old name"sv), colServiceName},
        {"name with the prefix 05", Name("\x05"
                                         "Chan 013"sv),
         colServiceName},
        {"name in UTF-8 (prefix 15)", Name("\x15\xD0\x9F\xD0\xB5 TV"sv), colServiceName},
        {"name in ISO 8859-5 (prefix 01)", Name("\x01\xBF\xD5\xE0\xD2\xEB\xD9"sv), colServiceName},
        {"name in ISO 8859-7 (prefix 03)", Name("\x03\xC5\xEB\xEB\xDC\xE4\xE1"sv), colServiceName},
        {"name with emphasis codes and a line break", Name("\x86Sport\x87 1\x8A"
                                                           "2"sv),
         colServiceName},
        {"name with bytes 0xA0-0xFF", Name("Caf\xE9 \xA0\xA9\xFF"sv), colServiceName},
        {"VID 9000", [](SvcInfo& r) { r.videoPid = 9000; }, colVid},
        {"AID 65535", [](SvcInfo& r) { r.audioPid = 65535; }, colAid},
        {"PCRPID 8193", [](SvcInfo& r) { r.pcrPid = 8193; }, colPcrPid},
        // Another entry chosen, another text typed: stored as the cell says.
        {"LOCK FALSE, TRUE chosen", Locked(false), colLock, "TRUE", Locked(true)},
        {"LOCK TRUE, FALSE chosen", Locked(true), colLock, "FALSE", Locked(false)},
        {"TYPE T V, RADIO chosen", Type(SVC_TYPE_TV), colType, "RADIO", Type(SVC_TYPE_RADIO)},
        {"TYPE RADIO, T V chosen", Type(SVC_TYPE_RADIO), colType, "T V", Type(SVC_TYPE_TV)},
        {"TYPE ETC, T V chosen", Type(2), colType, "T V", Type(SVC_TYPE_TV)},
        {"TYPE ETC, RADIO chosen", Type(2), colType, "RADIO", Type(SVC_TYPE_RADIO)},
        {"name in ISO 8859-7, renamed", Name("\x03\xC5\xEB\xEB\xDC\xE4\xE1"sv), colServiceName,
         "Αθήνα", Name("\x03\xC1\xE8\xDE\xED\xE1"sv)},
        {"name with the prefix 10 00 05, renamed", Name("\x10\x00\x05"
                                                        "Chan 013"sv),
         colServiceName, "Канал", Name("\x10\x00\x05\xBA\xD0\xDD\xD0\xDB"sv)},
        {"VID 9000, 100 typed", [](SvcInfo& r) { r.videoPid = 9000; }, colVid, "100",
         [](SvcInfo& r) { r.videoPid = 100; }},
    };
    return rows;
}

bool ComboColumn(int column) {
    return column == colLock || column == colType;
}

class UntouchedCellTest : public SavedListTest {
  protected:
    // The list of one satellite with one transponder holding the one service.
    static ImageSpec List(const Patch& patch) {
        ImageSpec spec = SmallListSpec(MakeSatellite("Astra", 192, 9750000), 0, {{11000}});
        SvcInfo service = MakeService("Chan", SVC_TYPE_TV, 256, 257);
        patch(service);
        spec.services.push_back({service, 0});
        return spec;
    }

    CMySuperGrid* grid() const { return frame()->GetSuperVw()->GetGrid(); }

    QPoint CellPoint(int row, int column, bool dropButton) const {
        platform::Rect cell;
        EXPECT_TRUE(grid()->GetSubItemRect(row, column, platform::LVIR_BOUNDS, cell));
        const int x = dropButton ? cell.right - 1 : (cell.left + cell.right) / 2;
        return QPoint(x, (cell.top + cell.bottom) / 2);
    }

    // The user clicks the row's name, walks to the column with the Right
    // key (the list scrolls it into view) and opens its editor.
    void OpenEditor(int row, int column, Open open) {
        frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
        QWidget* list = grid()->GetClientWidget();
        QTest::mouseClick(list, Qt::LeftButton, {}, CellPoint(row, colServiceName, false));
        Settle();
        for (int n = colServiceName; n < column; ++n)
            QTest::keyClick(list, Qt::Key_Right);
        Settle();
        switch (open) {
        case Open::f2:
            QTest::keyClick(list, Qt::Key_F2);
            break;
        case Open::doubleClick:
            QTest::mouseDClick(list, Qt::LeftButton, {}, CellPoint(row, column, false));
            break;
        case Open::dropButton:
            QTest::mouseClick(list, Qt::LeftButton, {}, CellPoint(row, column, true));
            break;
        }
        Settle();
    }

    // The entry chosen with the arrow keys (none: the keys stay off the
    // list), then Enter.
    void CloseCombo(const char* entry) {
        auto* combo = dynamic_cast<platform::ComboBox*>(grid()->GetDlgItem(IDC_COMBOINLISTVIEW));
        ASSERT_NE(combo, nullptr);
        if (!entry) return PressKey(Qt::Key_Return);
        ASSERT_NE(combo->FindStringExact(-1, entry), platform::CB_ERR);
        ChooseInCombo(*combo, entry);
    }

    // The text typed over the whole old one (none: left as it is), then Enter.
    void CloseEditBox(const char* text) {
        ASSERT_NE(grid()->GetEditBox(), nullptr);
        if (text) {
            QWidget* box = QApplication::focusWidget();
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
            QTest::keyClick(box, Qt::Key_Delete);
            TypeText(QString::fromUtf8(text));
        }
        PressKey(Qt::Key_Return);
    }

    void Run(const CellRow& row, Open open) {
        const QByteArray opened = LoadList(List(row.stored));
        SelectTp(tpA);
        ASSERT_EQ(ListRows(), 2);

        OpenEditor(1, row.column, open);
        if (ComboColumn(row.column))
            CloseCombo(row.input);
        else
            CloseEditBox(row.input);
        EXPECT_EQ(grid()->GetOpenEditor(), nullptr);
        EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front().toStdString();
        EXPECT_EQ(CaptionMarked(), row.expect != nullptr);

        const QByteArray saved = SaveList();
        if (!row.expect) {
            EXPECT_TRUE(saved == opened) << "the saved image differs from the one opened";
            return;
        }
        const QByteArray changed = ImageOf(List(Both(row.stored, row.expect)));
        EXPECT_TRUE(saved == changed) << "the saved image is not the list with the change";
    }
};

TEST_F(UntouchedCellTest, AnEditorClosedUntouchedStoresWhatItFoundAndAChoiceStoresTheChange) {
    ASSERT_EQ(Start(), 1);
    for (const CellRow& row : CellRows()) {
        std::vector<Open> opens = {Open::f2, Open::doubleClick};
        if (ComboColumn(row.column)) opens.push_back(Open::dropButton);
        for (Open open : opens) {
            SCOPED_TRACE(std::string(row.what) + ", " + OpenName(open));
            Run(row, open);
        }
    }
}

} // namespace
