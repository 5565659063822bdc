// The satellite, transponder and channel move dialogs closed untouched store
// the bytes they found, whatever they hold: each row opens a list whose
// satellite, transponder or service order holds what a control cannot show,
// opens the dialog through the editor's own command, acts as the user,
// saves, and reads the file back from disk. OK untouched, or a list opened
// and closed with Enter, leaves the file as it was opened; a control the
// user changes stores what it says, and the file then holds that change.
#include "savedlistfixture.h"

#include "controls/combobox.h"
#include "controls/listcontrol.h"
#include "dialogs/dialogbase.h"
#include "networktp.h"
#include "resource.h"
#include "satdialogfixture.h"
#include "smalllist.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;
using platform::DialogBase;
using satdialog_test::Choose;
using satdialog_test::Click;
using satdialog_test::TypeInto;

enum class Dialog { editNetwork, editTransport, channelMove };

const char* DialogName(Dialog dialog) {
    switch (dialog) {
    case Dialog::editNetwork:
        return "Edit Network";
    case Dialog::editTransport:
        return "Edit Transport";
    case Dialog::channelMove:
        return "Channel Move";
    }
    return "";
}

using SpecPatch = std::function<void(ImageSpec&)>;
using Steps = std::function<void(DialogBase&)>;

// One row: the list as its file holds it, the dialog, what the user does
// there (the steps end the dialog), and what the file holds after Save.
struct DialogRow {
    const char* what;
    Dialog dialog;
    SpecPatch stored;
    Steps steps; // they end the dialog
    // The list with the change the steps make; nullptr: the saved file holds
    // the image as opened, byte for byte, and the caption never shows "*".
    SpecPatch expect = nullptr;
};

// Slot 0 "Astra" 19.2 East with a fixed LNB of 9750 MHz; one transponder,
// 11000 MHz horizontal, holding the TV services stored before the radio
// ones. A load numbers each kind in stored order and lists them by number,
// TV 1, radio 1, TV 2, ...: the list's order is not the stored one.
const char* const kServices[] = {"T1", "T2", "T3", "T4", "R1", "R2", "R3"};

ImageSpec BaseList() {
    ImageSpec spec = SmallListSpec(MakeSatellite("Astra", 192, 9750000), 0, {{11000}});
    for (const char* name : kServices) {
        const bool radio = name[0] == 'R';
        spec.services.push_back(
            {MakeService(name, radio ? SVC_TYPE_RADIO : SVC_TYPE_TV, radio ? PID_NONE : 256, 257),
             0});
    }
    return spec;
}

// ---- the records a row changes ----

SpecPatch Satellite(std::function<void(SatInfo&)> patch) {
    return [patch](ImageSpec& spec) { patch(spec.satellites[0]); };
}
// The transponder and its copy in the transport stream alike.
SpecPatch Transponder(std::function<void(TpInfo&)> patch) {
    return [patch](ImageSpec& spec) {
        patch(spec.transponders[0]);
        patch(spec.transportStreams[0].tp);
    };
}
SpecPatch ServiceOrder(std::vector<std::string> names) {
    return [names](ImageSpec& spec) {
        std::vector<ImageService> ordered;
        for (const std::string& name : names)
            for (const ImageService& service : spec.services)
                if (name == reinterpret_cast<const char*>(service.record.name))
                    ordered.push_back(service);
        spec.services = ordered;
    };
}

void SatName(SatInfo& sat, std::string_view bytes) {
    std::memset(sat.name, 0, sizeof sat.name);
    std::memcpy(sat.name, bytes.data(), std::min(bytes.size(), sizeof sat.name));
}
void Lnb(SatInfo& sat, bool universal, uint32_t kHz) {
    sat.lnb = DB_SetBits(sat.lnb, SAT_LO_LO, SAT_LO_W, kHz);
    sat.lnb = universal ? sat.lnb | SAT_UNIVERSAL : sat.lnb & ~SAT_UNIVERSAL;
}

// ---- the user's hand ----

void Ok(DialogBase& d) {
    Click(d, platform::IDOK);
}
// Opens a list with a click and closes it with Enter, choosing nothing.
void DropAndEnter(DialogBase& d, int id) {
    QTest::mouseClick(satdialog_test::ComboOf(d, id)->GetWidget(), Qt::LeftButton);
    Settle();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the list is open";
    PressKey(Qt::Key_Return);
}
Steps Then(Steps first, Steps second) {
    return [first, second](DialogBase& d) {
        first(d);
        second(d);
    };
}
Steps Typed(int id, const char* text) {
    return [id, text](DialogBase& d) { TypeInto(d, id, text); };
}
Steps Chosen(int id, int position) {
    return [id, position](DialogBase& d) { Choose(d, id, position); };
}
Steps Dropped(int id) {
    return [id](DialogBase& d) { DropAndEnter(d, id); };
}
// Channel Move: a click on each TV row in turn.
Steps Picks(std::vector<int> rows) {
    return [rows](DialogBase& d) {
        auto* list = d.GetDlgItem<platform::ListControl>(IDC_ORDER_LIST);
        ASSERT_NE(list, nullptr);
        for (int row : rows) {
            platform::Rect rect;
            ASSERT_TRUE(list->GetItemRect(row, &rect, platform::LVIR_LABEL)) << "row " << row;
            QTest::mouseClick(list->GetClientWidget(), Qt::LeftButton, {},
                              QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
        }
    };
}

const std::vector<DialogRow>& DialogRows() {
    using D = Dialog;
    static const std::vector<DialogRow> rows = {
        // ---- Edit Network, untouched ----
        {"LNB frequency under the universal bit", D::editNetwork,
         Satellite([](SatInfo& s) { Lnb(s, true, 9750000); }), Ok},
        {"a fixed LNB whose setting is not 16", D::editNetwork,
         Satellite([](SatInfo& s) {
             s.power = DB_SetBits(s.power, SAT_SETTING_LO, SAT_SETTING_W, 5);
         }),
         Ok},
        {"bytes after the name's terminator", D::editNetwork,
         Satellite([](SatInfo& s) { SatName(s, "Astra\0old\x01\xFF"sv); }), Ok},
        {"a name of 16 bytes, no terminator", D::editNetwork,
         Satellite([](SatInfo& s) { SatName(s, "ABCDEFGHIJKLMNOP"sv); }), Ok},
        {"an angle of 200.0 East", D::editNetwork,
         Satellite([](SatInfo& s) { s.power = DB_SetBits(s.power, SAT_ORBIT_LO, SAT_ORBIT_W, 2000); }),
         Ok},
        {"DiSEqC 9, its list opened and closed with Enter", D::editNetwork,
         Satellite([](SatInfo& s) { s.lnb = DB_SetBits(s.lnb, SAT_DISEQC_LO, SAT_DISEQC_W, 9); }),
         Then(Dropped(IDC_NETWORK_DISEQC), Ok)},
        // ---- Edit Network, changed ----
        {"9750 chosen over a universal LNB", D::editNetwork,
         Satellite([](SatInfo& s) { Lnb(s, true, 0); }), Then(Chosen(IDC_NETWORK_LNB_FREQ, 4), Ok),
         Satellite([](SatInfo& s) { Lnb(s, false, 9750000); })},
        {"Universal chosen over a fixed LNB", D::editNetwork, nullptr,
         Then(Chosen(IDC_NETWORK_LNB_FREQ, 0), Ok),
         Satellite([](SatInfo& s) { Lnb(s, true, 0); })},
        {"a name typed over bytes after the terminator", D::editNetwork,
         Satellite([](SatInfo& s) { SatName(s, "Astra\0old"sv); }),
         Then(Typed(IDC_NETWORK_NAME, "Hot"), Ok),
         Satellite([](SatInfo& s) { SatName(s, "Hot"sv); })},
        {"19.2 West typed", D::editNetwork, nullptr,
         Then(Then(Typed(IDC_NETWORK_ANGLE, "19.2"), Chosen(IDC_NETWORK_EAST_WEST, 1)), Ok),

         Satellite([](SatInfo& s) {
             s.power = DB_SetBits(s.power, SAT_ORBIT_LO, SAT_ORBIT_W, 0xFF40);
         })},
        {"LNB4 chosen over DiSEqC 9", D::editNetwork,
         Satellite([](SatInfo& s) { s.lnb = DB_SetBits(s.lnb, SAT_DISEQC_LO, SAT_DISEQC_W, 9); }),
         Then(Chosen(IDC_NETWORK_DISEQC, 6), Ok),
         Satellite([](SatInfo& s) { s.lnb = DB_SetBits(s.lnb, SAT_DISEQC_LO, SAT_DISEQC_W, 6); })},
        // ---- Edit Transport, untouched ----
        {"polarisation 2, shown as Auto", D::editTransport,
         Transponder([](TpInfo& tp) { tp.polarisation = 2; }), Ok},
        {"symbol rate 0", D::editTransport, Transponder([](TpInfo& tp) { tp.symbolRate = 0; }),
         Ok},
        {"pilot 2, its list opened and closed with Enter", D::editTransport,
         Transponder([](TpInfo& tp) { tp.pilot = 2; }), Then(Dropped(IDC_TRANSPORT_PILOT), Ok)},
        {"modulation 3 and FEC 9, the list opened and closed with Enter", D::editTransport,
         Transponder([](TpInfo& tp) {
             tp.modulation = 3;
             tp.fec = 9;
         }),
         Then(Dropped(IDC_TRANSPORT_DEMODULATION), Ok)},
        // ---- Edit Transport, changed ----
        {"Vertical chosen over polarisation 2", D::editTransport,
         Transponder([](TpInfo& tp) { tp.polarisation = 2; }),
         Then(Chosen(IDC_TRANSPORT_POLARITY, 2), Ok),
         Transponder([](TpInfo& tp) { tp.polarisation = POL_VERTICAL; })},
        {"ON chosen over pilot 2", D::editTransport, Transponder([](TpInfo& tp) { tp.pilot = 2; }),
         Then(Chosen(IDC_TRANSPORT_PILOT, 1), Ok),
         Transponder([](TpInfo& tp) { tp.pilot = 1; })},
        {"a frequency typed over polarisation 2", D::editTransport,
         Transponder([](TpInfo& tp) { tp.polarisation = 2; }),
         Then(Typed(IDC_TRANSPORT_FREQUENCY, "11010"), Ok),
         Transponder([](TpInfo& tp) { tp.frequency = 11010; })},
        // ---- Channel Move, no move ----
        {"no pick, OK", D::channelMove, nullptr, Ok},
        {"no pick, Cancel", D::channelMove, nullptr,
         [](DialogBase& d) { Click(d, platform::IDCANCEL); }},
        {"a pick without a target", D::channelMove, nullptr, Then(Picks({2}), Ok)},
        {"a row picked twice", D::channelMove, nullptr, Then(Picks({2, 2}), Ok)},
        // ---- Channel Move, a move ----
        // Stored in the list's new order, TV 1, radio 1, TV 2, ...
        {"T3 moved to the top", D::channelMove, nullptr, Then(Picks({2, 0}), Ok),
         ServiceOrder({"T3", "R1", "T1", "R2", "T2", "R3", "T4"})},
    };
    return rows;
}

class UntouchedDialogTest : public SavedListTest {
  protected:
    // Opens the dialog as the user does (the tree's command on the satellite
    // or the transponder, the main window's for Channel Move); the steps act
    // once it is up and must close it.
    void Run(Dialog dialog, const Steps& steps) {
        int shown = 0;
        const auto previous = DialogBase::SetModalHook([&](DialogBase& d) {
            ++shown;
            EXPECT_TRUE(QTest::qWaitForWindowActive(d.GetWidget()));
            steps(d);
            if (d.IsWindowVisible()) {
                ADD_FAILURE() << "the steps left the dialog open";
                d.EndDialog(platform::IDABORT);
            }
        });
        CNetworkTp* tree = frame()->GetNetworkTp();
        switch (dialog) {
        case Dialog::editNetwork:
            SelectSatellite(0);
            tree->ExecuteCommand(ID_EDIT_NETWORK);
            break;
        case Dialog::editTransport:
            SelectTp(tpA);
            tree->ExecuteCommand(ID_EDIT_TRANSPORT);
            break;
        case Dialog::channelMove:
            Command(ID_MOVE_CHANNEL);
            break;
        }
        DialogBase::SetModalHook(previous);
        EXPECT_EQ(shown, 1);
    }
};

TEST_F(UntouchedDialogTest, ADialogClosedUntouchedStoresWhatItFoundAndAChangeStoresItself) {
    ASSERT_EQ(Start(), 1);
    for (const DialogRow& row : DialogRows()) {
        SCOPED_TRACE(std::string(DialogName(row.dialog)) + ": " + row.what);
        const auto list = [&](const SpecPatch& change) {
            ImageSpec spec = BaseList();
            if (row.stored) row.stored(spec);
            if (change) change(spec);
            return spec;
        };
        const QByteArray opened = LoadList(list(nullptr));
        Run(row.dialog, row.steps);
        EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front().toStdString();
        EXPECT_EQ(CaptionMarked(), row.expect != nullptr);

        const QByteArray saved = SaveList();
        if (!row.expect) {
            EXPECT_TRUE(saved == opened) << "the saved image differs from the one opened";
            continue;
        }
        EXPECT_TRUE(saved == ImageOf(list(row.expect)))
            << "the saved image is not the list with the change";
    }
}

} // namespace
