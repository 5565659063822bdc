// Every check of the satellite, transponder and channel dialogs that keeps
// the dialog open: Enter pressed in another field shows the check's
// message, then the field at fault has the focus with its whole text
// selected, so that what the user types next replaces it.
#include "editchannel.h"
#include "editnetwork.h"
#include "edittransport.h"
#include "resource.h"
#include "satdialogfixture.h"

#include <QTest>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace satdialog_test {
namespace {

using namespace platform;

enum class Dialog { satellite, transponder, channel };

struct Check {
    const char* name;
    Dialog dialog;
    std::vector<std::pair<int, const char*>> typed; // field, text, in this order
    int enterIn;                                    // the field Enter is pressed in
    const char* message;
    int atFault;
};

class DialogChecksTest : public SatDialogTest {
  protected:
    // The image holds one satellite and one stored transponder at 11000 with symbol rate 27500,
    // horizontal; the "same as one stored" check types those two numbers to hit it.
    void SetUp() override {
        // The satellite goes in the slot the library reports as the current antenna count, and
        // every opener passes that same slot.
        slot = static_cast<uint8_t>(SN_GetCurrentNumAntenna());
        ImageSpec spec;
        spec.satellites[slot] = MakeSatellite("Sat", 192, 9750000);
        spec.transponders = {MakeTs(11000, 27500, POL_HORIZONTAL, slot).tp};
        Open(spec);
    }

    // Opens the dialog as the tree does: the satellite edited, a transponder
    // added to it, a channel added to its transponder.
    std::function<int()> Opener(Dialog dialog) const {
        // The lambdas capture a copy of the slot, so the opener they return does not read the
        // fixture's member when it runs.
        const uint8_t s = slot;
        switch (dialog) {
        case Dialog::satellite:
            // The second argument rises with the tree depth the dialog is opened at: 0 for the
            // satellite, 1 for its transponder, 2 for a channel.
            return [s] { return CEditNetwork::Run(nullptr, 0, s); };
        case Dialog::transponder:
            return [s] { return CEditTransport::Run(nullptr, 1, s, 0); };
        case Dialog::channel:
            // Channel leaves the switch and falls through to the return below, which also gives
            // any other value the channel dialog, so every path returns an opener.
            break;
        }
        return [s] { return CEditChannel::Run(0, 2, s, 0); };
    }

    uint8_t slot = 0;
};

TEST_F(DialogChecksTest, AFailedCheckFocusesTheFieldAtFaultWithItsTextSelected) {
    // These two messages are shared by several rows; the audio PID's own message states a
    // different range and is written out in its row.
    const char* const kPidRange = "Please enter a pid between 1 and 8191";
    const char* const kNotANumber = "Please enter a positive integer.";
    const Check checks[] = {
        {"satellite: angle out of range",
         Dialog::satellite,
         {{IDC_NETWORK_ANGLE, "200"}},
         IDC_NETWORK_NAME,
         "Please enter a number between 0 and 180.",
         IDC_NETWORK_ANGLE},
        {"satellite: angle not a number",
         Dialog::satellite,
         {{IDC_NETWORK_ANGLE, "east"}},
         IDC_NETWORK_NAME,
         "Please enter a number.",
         IDC_NETWORK_ANGLE},
        {"transponder: frequency 0",
         Dialog::transponder,
         {{IDC_TRANSPORT_FREQUENCY, "0"}, {IDC_TRANSPORT_SYMBOLRATE, "27500"}},
         IDC_TRANSPORT_SYMBOLRATE,
         "Please enter a frequency between 1 and 65535",
         IDC_TRANSPORT_FREQUENCY},
        {"transponder: symbol rate too large",
         Dialog::transponder,
         {{IDC_TRANSPORT_FREQUENCY, "12000"}, {IDC_TRANSPORT_SYMBOLRATE, "70000"}},
         IDC_TRANSPORT_FREQUENCY,
         "Please enter a symbolrate between 1 and 65535",
         IDC_TRANSPORT_SYMBOLRATE},
        {"transponder: symbol rate not a number",
         Dialog::transponder,
         {{IDC_TRANSPORT_FREQUENCY, "12000"}, {IDC_TRANSPORT_SYMBOLRATE, "fast"}},
         IDC_TRANSPORT_FREQUENCY,
         kNotANumber,
         IDC_TRANSPORT_SYMBOLRATE},
        {"transponder: the same as one stored",
         Dialog::transponder,
         {{IDC_TRANSPORT_FREQUENCY, "11000"}, {IDC_TRANSPORT_SYMBOLRATE, "27500"}},
         IDC_TRANSPORT_SYMBOLRATE,
         "Same TP already exists.",
         IDC_TRANSPORT_FREQUENCY},
        {"channel: video PID 0",
         Dialog::channel,
         {{IDC_CHANNEL_NAME, "News"},
          {IDC_CHANNEL_VIDEO_PID, "0"},
          {IDC_CHANNEL_AUDIO_PID, "101"},
          {IDC_CHANNEL_PCR_PID, "102"}},
         IDC_CHANNEL_NAME,
         kPidRange,
         IDC_CHANNEL_VIDEO_PID},
        {"channel: PCR PID too large",
         Dialog::channel,
         {{IDC_CHANNEL_NAME, "News"},
          {IDC_CHANNEL_VIDEO_PID, "100"},
          {IDC_CHANNEL_AUDIO_PID, "101"},
          {IDC_CHANNEL_PCR_PID, "8192"}},
         IDC_CHANNEL_NAME,
         kPidRange,
         IDC_CHANNEL_PCR_PID},
        {"channel: audio PID too large",
         Dialog::channel,
         {{IDC_CHANNEL_NAME, "News"},
          {IDC_CHANNEL_VIDEO_PID, "100"},
          {IDC_CHANNEL_AUDIO_PID, "9000"},
          {IDC_CHANNEL_PCR_PID, "102"}},
         IDC_CHANNEL_NAME,
         "Please enter a pid between 0 and 8192",
         IDC_CHANNEL_AUDIO_PID},
        {"channel: video PID not a number",
         Dialog::channel,
         {{IDC_CHANNEL_NAME, "News"},
          {IDC_CHANNEL_VIDEO_PID, "1x"},
          {IDC_CHANNEL_AUDIO_PID, "101"},
          {IDC_CHANNEL_PCR_PID, "102"}},
         IDC_CHANNEL_PCR_PID,
         kNotANumber,
         IDC_CHANNEL_VIDEO_PID},
    };
    // Each check opens its own dialog on the same image; none of them stores anything, so one
    // check cannot change what the next one sees.
    for (const Check& check : checks) {
        SCOPED_TRACE(check.name);
        // A new recorder for each check, so the single box counted below is this check's own
        // message.
        MessageBoxRecorder boxes;
        // The steps run while the dialog is modal, and the result is the code the dialog ends
        // with.
        const int result = RunDialog(Opener(check.dialog), [&](DialogBase& d) {
            for (const auto& [field, text] : check.typed)
                TypeInto(d, field, text);
            // In every row enterIn differs from atFault, so passing the test means the focus moved
            // to the field at fault and did not stay where Enter was pressed.
            Edit* enter = EditOf(d, check.enterIn);
            ASSERT_NE(enter, nullptr);
            enter->SetFocus();
            // Return in an edit field asks the dialog to close as with OK; the failed check must
            // refuse that and show its message.
            QTest::keyClick(enter->GetWidget(), Qt::Key_Return);
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Calls()[0].text, check.message);
            Edit* fault = EditOf(d, check.atFault);
            ASSERT_NE(fault, nullptr);
            EXPECT_EQ(Window::GetFocus(), fault);
            int start = -1, end = -1;
            // Start and end begin at -1, so a selection that GetSel never fills fails both
            // expectations.
            fault->GetSel(start, end);
            EXPECT_EQ(start, 0);
            // A whole selection ends at the text's length: "200" typed in the angle field gives
            // start 0 and end 3.
            EXPECT_EQ(end, static_cast<int>(fault->GetWindowText().size()));
            // Non-empty text keeps an empty field with a 0 to 0 selection from passing as
            // whole-text selection.
            EXPECT_FALSE(fault->GetWindowText().empty());
            // Escape ends the dialog as Cancel, so the result IDCANCEL also shows the failed check
            // left the dialog open.
            PressEscape(d);
        });
        EXPECT_EQ(result, IDCANCEL);
    }
}

} // namespace
} // namespace satdialog_test
