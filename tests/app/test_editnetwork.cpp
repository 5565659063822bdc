// The satellite dialog through real keys and clicks: what an add stores
// untouched, the angle with its side, the LNB frequency and the other lists,
// the name's limit, stored values without an entry, a used slot that reads
// empty, and Cancel. Results are read back from the satellite table.
#include "editnetwork.h"
#include "resource.h"
#include "satdialogfixture.h"

#include <QString>

#include <cstring>

namespace satdialog_test {
namespace {

using namespace platform;

// Slots of the satellite table that SetUp fills; each test edits one of them through the dialog
// and reads the result back from the same slot.
constexpr uint32_t kAstra = 0;    // 13.0 East, LNB 9750
constexpr uint32_t kOddLnb = 1;   // LNB 5100 MHz, which the list does not have
constexpr uint32_t kOddLists = 2; // DiSEqC 9 and PID filter 3
constexpr uint32_t kGhost = 3;    // in use, but the table reads it as empty

// Reads the orbit field out of word 1 (`power`); West angles come back as 16-bit two's complement
// tenths, so 19.2 West is -192, or 0x10000 - 192 = 0xFF40.
uint32_t OrbitBits(const SatInfo& sat) {
    return DB_GetBits(sat.power, SAT_ORBIT_LO, SAT_ORBIT_W);
}

class EditNetworkTest : public SatDialogTest {
  protected:
    // Every test starts from this image: four satellites in the fixed slots, and addSlot read
    // afterwards so it counts what was just loaded.
    void SetUp() override {
        ImageSpec spec;
        spec.satellites[kAstra] = MakeSatellite("Astra", 130, 9750000);
        spec.satellites[kOddLnb] = MakeSatellite("Odd LNB", -50, 5100000);
        SatInfo odd = MakeSatellite("Odd lists", 0, 10600000);
        // DiSEqC 9 and PID filter 3 are written straight into the bit fields because neither list
        // offers those values; the lists test needs them to check that a list with no matching
        // entry keeps the stored value.
        odd.lnb = DB_SetBits(odd.lnb, SAT_DISEQC_LO, SAT_DISEQC_W, 9);
        odd.search = DB_SetBits(odd.search, SAT_PIDFILTER_LO, SAT_PIDFILTER_W, 3);
        spec.satellites[kOddLists] = odd;
        // Value-initialised, so every field but SAT_IN_USE stays zero, and so do the name bytes
        // after the five letters, which keeps the name terminated. The table then refuses to read
        // this slot back even though it counts as used.
        SatInfo ghost{};
        ghost.lnb = SAT_IN_USE;
        std::memcpy(ghost.name, "Ghost", 5);
        spec.satellites[kGhost] = ghost;
        Open(spec);
        // The add test uses this as the new slot and first checks that it is still unused.
        addSlot = SN_GetCurrentNumAntenna();
    }

    // Edits a slot with the steps, which end the dialog.
    static int Edit(uint32_t slot, const std::function<void(DialogBase&)>& steps) {
        // Mode 0 opens the dialog on an existing slot, and the add test passes 1 instead; the slot
        // is narrowed to uint8_t for Run.
        return RunDialog(
            [slot] { return CEditNetwork::Run(nullptr, 0, static_cast<uint8_t>(slot)); }, steps);
    }

    // Filled in SetUp; the zero here is only the default before SetUp runs.
    uint32_t addSlot = 0;
};

TEST_F(EditNetworkTest, AnAddOkWithoutChangesStoresTheNewSatellite) {
    // The add must land in an empty slot, otherwise the byte comparison below would be checking an
    // edit instead.
    ASSERT_EQ(SN_IsSatUsed(addSlot), 0u);
    const int result =
        RunDialog([this] { return CEditNetwork::Run(nullptr, 1, static_cast<uint8_t>(addSlot)); },
                  [](DialogBase& d) {
                      EXPECT_EQ(d.GetWindowText(), "Add Network");
                      EXPECT_EQ(EditOf(d, IDC_NETWORK_NAME)->GetWindowText(), "");
                      EXPECT_EQ(EditOf(d, IDC_NETWORK_ANGLE)->GetWindowText(), "0");
                      EXPECT_EQ(SelectedText(d, IDC_NETWORK_EAST_WEST), "West");
                      EXPECT_EQ(SelectedText(d, IDC_NETWORK_LNB_FREQ), "Universal");
                      EXPECT_EQ(SelectedText(d, IDC_NETWORK_DISEQC), "OFF");
                      EXPECT_EQ(SelectedText(d, IDC_NETWORK_LNB_POWER), "ON");
                      // Fifteen LNB frequencies; the lists test picks index 0 (Universal) and
                      // index 4 (9750) from them.
                      EXPECT_EQ(Entries(d, IDC_NETWORK_LNB_FREQ).size(), 15u);
                      EXPECT_EQ(Entries(d, IDC_NETWORK_PID_FILTER),
                                (std::vector<std::string>{"All", "TV Only", "Radio Only"}));
                      Click(d, IDOK);
                  });
    EXPECT_EQ(result, IDOK);
    // The whole record is compared as seven 32-bit words: word 0 holds SAT_IN_USE with
    // SAT_UNIVERSAL from the default Universal entry, word 1 is 0x21, and everything else is zero,
    // including the empty name.
    const uint32_t expected[7] = {SAT_IN_USE | SAT_UNIVERSAL, 0x21, 0, 0, 0, 0, 0};
    SatInfo stored{};
    ASSERT_EQ(SN_GetSatInfo(addSlot, &stored), DBERR_OK);
    EXPECT_EQ(std::memcmp(&stored, expected, sizeof stored), 0);
}

TEST_F(EditNetworkTest, TheAngleIsStoredInRoundedTenthsWithItsSide) {
    // Accepted angles are stored as rounded tenths, signed by side: 24.8 West is -248, stored as
    // 0xFF08. An angle of 0 reopens as West whichever side was chosen. Rejected input leaves
    // Astra's 130, which reopens as "13" East.
    struct Case {
        const char* text;
        int side;               // 0 East, 1 West
        const char* message;    // null: accepted
        uint32_t bits;          // word 1 bits 16-31 after OK
        const char* reopenText; // what the angle shows when reopened
        const char* reopenSide;
    } cases[] = {
        {"19.2", 0, nullptr, 192, "19.2", "East"},
        {"19.2", 1, nullptr, 0xFF40, "19.2", "West"},
        {"24.8", 1, nullptr, 0xFF08, "24.8", "West"},
        {"85.2", 0, nullptr, 852, "85.2", "East"},
        {"180", 0, nullptr, 1800, "180", "East"},
        {"0", 0, nullptr, 0, "0", "West"},
        {"200", 0, "Please enter a number between 0 and 180.", 130, "13", "East"},
        {"abc", 0, "Please enter a number.", 130, "13", "East"},
        {"", 0, "Please enter a number.", 130, "13", "East"},
    };
    const SatInfo before = StoredSat(kAstra);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Astra is restored before every case, so a rejected case reads back SetUp's 13.0 East and
        // not the previous case's angle.
        ASSERT_EQ(SN_SetSatInfo(kAstra, &before), DBERR_OK);
        MessageBoxRecorder boxes;
        const int result = Edit(kAstra, [&](DialogBase& d) {
            TypeInto(d, IDC_NETWORK_ANGLE, c.text);
            Choose(d, IDC_NETWORK_EAST_WEST, c.side);
            Click(d, IDOK);
            // An accepted OK has already closed the dialog, so there is nothing left to check
            // inside it.
            if (!c.message) return;
            EXPECT_EQ(boxes.Texts(), std::vector<QString>{c.message});
            EXPECT_TRUE(d.IsWindowVisible());
            // After the message the focus goes back to the angle field, and the dialog stays open
            // until Escape closes it without storing anything.
            EXPECT_EQ(Window::GetFocus(), EditOf(d, IDC_NETWORK_ANGLE));
            PressEscape(d);
        });
        EXPECT_EQ(result, c.message ? IDCANCEL : IDOK);
        const SatInfo stored = StoredSat(kAstra);
        EXPECT_EQ(OrbitBits(stored), c.bits);
        // The low half of word 1 (LNB power and the setting) stays.
        EXPECT_EQ(stored.power & 0xFFFF, before.power & 0xFFFF);
        // Reopening checks the reverse path, from stored bits back to text and side.
        Edit(kAstra, [&](DialogBase& d) {
            EXPECT_EQ(EditOf(d, IDC_NETWORK_ANGLE)->GetWindowText(), c.reopenText);
            EXPECT_EQ(SelectedText(d, IDC_NETWORK_EAST_WEST), c.reopenSide);
            Click(d, IDCANCEL);
        });
    }
}

TEST_F(EditNetworkTest, AnUnchangedOkKeepsTheStoredAngle) {
    // These include 1 and -1799, so the text the dialog builds from the tenths must convert back
    // to exactly the same tenths and side. An OK with no edits must then leave every byte of the
    // record as it was.
    for (int16_t tenths : {248, -248, 852, 1, -1799}) {
        SCOPED_TRACE(tenths);
        SatInfo sat = MakeSatellite("Astra", tenths, 9750000);
        ASSERT_EQ(SN_SetSatInfo(kAstra, &sat), DBERR_OK);
        EXPECT_EQ(Edit(kAstra, [](DialogBase& d) { Click(d, IDOK); }), IDOK);
        const SatInfo stored = StoredSat(kAstra);
        EXPECT_EQ(std::memcmp(&sat, &stored, sizeof sat), 0);
    }
}

TEST_F(EditNetworkTest, TheListsSetTheirFieldsAndKeepStoredValuesWithoutAnEntry) {
    struct Case {
        const char* what;
        uint32_t slot;
        int id;
        int choose; // -1: the list is left alone
        std::function<uint32_t(const SatInfo&)> field;
        uint32_t stored;      // the field after OK
        const char* reopened; // the list's selection when reopened
    } cases[] = {
        {"LNB 9750", kOddLnb, IDC_NETWORK_LNB_FREQ, 4,
         [](const SatInfo& s) { return s.lnb & (SAT_UNIVERSAL | 0xFFFFFF); }, 9750000, "9750"},
        {"LNB universal", kAstra, IDC_NETWORK_LNB_FREQ, 0,
         [](const SatInfo& s) { return s.lnb & (SAT_UNIVERSAL | 0xFFFFFF); }, SAT_UNIVERSAL,
         "Universal"},
        {"LNB 5100 kept", kOddLnb, IDC_NETWORK_LNB_FREQ, -1,
         [](const SatInfo& s) { return s.lnb & (SAT_UNIVERSAL | 0xFFFFFF); }, 5100000, ""},
        {"DiSEqC LNB4", kAstra, IDC_NETWORK_DISEQC, 6,
         [](const SatInfo& s) { return DB_GetBits(s.lnb, SAT_DISEQC_LO, SAT_DISEQC_W); }, 6,
         "LNB4"},
        {"DiSEqC Mini A", kAstra, IDC_NETWORK_DISEQC, 3,
         [](const SatInfo& s) { return DB_GetBits(s.lnb, SAT_DISEQC_LO, SAT_DISEQC_W); }, 3,
         "Mini A"},
        {"DiSEqC 9 kept", kOddLists, IDC_NETWORK_DISEQC, -1,
         [](const SatInfo& s) { return DB_GetBits(s.lnb, SAT_DISEQC_LO, SAT_DISEQC_W); }, 9, ""},
        {"Network Search ON", kAstra, IDC_NETWORK_SEARCH, 1,
         [](const SatInfo& s) { return s.search & SAT_NET_SEARCH; }, SAT_NET_SEARCH, "ON"},
        {"FTA Only ON", kAstra, IDC_NETWORK_FTA_ONLY, 1,
         [](const SatInfo& s) { return s.search & SAT_FTA_ONLY; }, SAT_FTA_ONLY, "ON"},
        {"22Khz Tone ON", kAstra, IDC_NETWORK_TONE_22K, 1,
         [](const SatInfo& s) { return s.lnb & SAT_TONE_22K; }, SAT_TONE_22K, "ON"},
        {"LNB Power OFF", kAstra, IDC_NETWORK_LNB_POWER, 0,
         [](const SatInfo& s) { return s.power & SAT_LNB_POWER; }, 0, "OFF"},
        {"PID Filter Radio Only", kAstra, IDC_NETWORK_PID_FILTER, 2,
         [](const SatInfo& s) { return DB_GetBits(s.search, SAT_PIDFILTER_LO, SAT_PIDFILTER_W); },
         2, "Radio Only"},
        {"PID Filter 3 kept", kOddLists, IDC_NETWORK_PID_FILTER, -1,
         [](const SatInfo& s) { return DB_GetBits(s.search, SAT_PIDFILTER_LO, SAT_PIDFILTER_W); },
         3, ""},
    };
    // Each case chooses one list, or leaves it alone, and then checks only that list's field. The
    // DiSEqC and PID filter indexes map to stored values one for one (6 stores 6, 2 stores 2).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SatInfo before = StoredSat(c.slot);
        EXPECT_EQ(Edit(c.slot,
                       [&](DialogBase& d) {
                           // A stored value that has no list entry opens the list with no
                           // selection (-1). OK must then keep the stored value rather than write
                           // whatever the first entry means, and the list reopens still empty.
                           if (c.choose < 0)
                               EXPECT_EQ(ComboOf(d, c.id)->GetCurSel(), -1);
                           else
                               Choose(d, c.id, c.choose);
                           Click(d, IDOK);
                       }),
                  IDOK);
        const SatInfo after = StoredSat(c.slot);
        EXPECT_EQ(c.field(after), c.stored);
        // Saving a list's field must not touch the name.
        EXPECT_EQ(std::string(after.name), std::string(before.name));
        Edit(c.slot, [&](DialogBase& d) {
            EXPECT_EQ(SelectedText(d, c.id), c.reopened);
            Click(d, IDCANCEL);
        });
        // Several cases share Astra, so the slot is put back to its state before this case.
        ASSERT_EQ(SN_SetSatInfo(c.slot, &before), DBERR_OK);
    }
}

TEST_F(EditNetworkTest, TheNameTakesFifteenCharacters) {
    EXPECT_EQ(Edit(kAstra,
                   [](DialogBase& d) {
                       EXPECT_EQ(EditOf(d, IDC_NETWORK_NAME)->GetWindowText(), "Astra");
                       // Sixteen letters are typed, but the edit box takes only the first fifteen.
                       TypeInto(d, IDC_NETWORK_NAME, "ABCDEFGHIJKLMNOP");
                       EXPECT_EQ(EditOf(d, IDC_NETWORK_NAME)->GetWindowText(), "ABCDEFGHIJKLMNO");
                       Click(d, IDOK);
                   }),
              IDOK);
    const SatInfo stored = StoredSat(kAstra);
    // The array is zero past the fifteen letters, so comparing SAT_NAME_LEN bytes also checks the
    // terminator and padding that were stored.
    const char expected[SAT_NAME_LEN] = "ABCDEFGHIJKLMNO";
    EXPECT_EQ(std::memcmp(stored.name, expected, SAT_NAME_LEN), 0);
    EXPECT_STREQ(SN_GetSatName(kAstra), "ABCDEFGHIJKLMNO");
}

TEST_F(EditNetworkTest, AUsedSlotThatReadsEmptyKeepsItsUseAndName) {
    SatInfo read{};
    // Reading the slot fails, yet the slot counts as used; the dialog must still open it as an
    // edit and show its name.
    ASSERT_EQ(SN_GetSatInfo(kGhost, &read), DBERR_TABLE_INDEX);
    ASSERT_EQ(SN_IsSatUsed(kGhost), 1u);
    EXPECT_EQ(Edit(kGhost,
                   [](DialogBase& d) {
                       EXPECT_EQ(d.GetWindowText(), "Edit Network");
                       EXPECT_EQ(EditOf(d, IDC_NETWORK_NAME)->GetWindowText(), "Ghost");
                       Click(d, IDOK);
                   }),
              IDOK);
    // OK on a record that cannot be read must neither free the slot nor lose its name.
    EXPECT_EQ(SN_IsSatUsed(kGhost), 1u);
    EXPECT_STREQ(SN_GetSatName(kGhost), "Ghost");
    // Untouched, its LNB fields stay as they were: all zero.
    EXPECT_EQ(SN_GetSatInfo(kGhost, &read), DBERR_TABLE_INDEX);
}

TEST_F(EditNetworkTest, CancelAndEscapeStoreNothing) {
    const SatInfo before = StoredSat(kAstra);
    // Both endings must return IDCANCEL, after the name, the angle and a list have all been
    // changed.
    const std::function<void(DialogBase&)> ends[] = {
        [](DialogBase& d) { Click(d, IDCANCEL); },
        [](DialogBase& d) { PressEscape(d); },
    };
    for (const auto& end : ends) {
        EXPECT_EQ(Edit(kAstra,
                       [&](DialogBase& d) {
                           TypeInto(d, IDC_NETWORK_NAME, "Changed");
                           TypeInto(d, IDC_NETWORK_ANGLE, "45");
                           Choose(d, IDC_NETWORK_DISEQC, 2);
                           end(d);
                       }),
                  IDCANCEL);
        const SatInfo after = StoredSat(kAstra);
        // A byte comparison of the whole record shows that none of the three changes reached the
        // table.
        EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    }
}

} // namespace
} // namespace satdialog_test
