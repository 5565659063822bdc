// Names typed into Add Channel, Add Network and Edit Network, in Latin-1,
// Cyrillic, Greek and Chinese, on transponders whose names are written with
// no selector, with 0x01 (ISO 8859-5) and with 0x13 (GB 2312). A channel name
// is stored in a table that holds all of it, the transponder's own first,
// and reads back as typed; a satellite name holds Latin-1 only. What cannot
// be stored so, or holds a control character (pasted), is refused with the
// character and why: the dialog stays open with the name selected, and
// nothing is added or changed. Expected bytes are the published code
// tables' (ISO 8859-1, -5, -7, GB 2312), written out.
#include "dialogfixture.h"
#include "editchannel.h"
#include "editnetwork.h"
#include "resource.h"

#include "base/dvbname.h"

#include <QLineEdit>
#include <QString>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace app_test {
namespace {

using namespace platform;
using Bytes = std::string;

// The names already on the transponder, in one table.
struct Neighbours {
    const char* what;
    std::vector<Bytes> names;
};

const std::array<Neighbours, 3> kLists = {{
    {"names without selector", {"News", "Sport"}},
    {"names by 0x01", {"\x01\xBF\xD5\xE0\xD2\xEB\xD9", "\x01\xB2\xE2\xDE\xE0\xDE\xD9"}},
    {"names by 0x13", {"\x13\xD6\xD0\xCE\xC4", "\x13\xD0\xC2\xCE\xC5"}},
}};

// How a name reaches its box: key by key, or pasted (no key types a
// control character).
enum class Entry { typed, pasted };

// A typed name: what Add Channel stores on each list of kLists (empty:
// refused with channelRefusal), and whether a satellite takes it.
struct TypedCase {
    const char* what;
    QString typed;
    std::array<Bytes, 3> channel;
    QString channelRefusal;
    QString satelliteRefusal; // empty: stored as its Latin-1 bytes
    Entry entry;
};

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

QString SatelliteRefusal(const char* name, const char* character) {
    return Utf8(name) + QStringLiteral(" cannot be stored: a satellite name is written in Latin-1, "
                                       "which has no character \"") +
           Utf8(character) + QStringLiteral("\".");
}

// A name holding a control character, for a name of kind ("channel",
// "satellite").
QString ControlRefusal(const char* code, const char* kind) {
    return QStringLiteral("The name cannot be stored: it holds the control character %1, which a "
                          "%2 name does not show.")
        .arg(QLatin1String(code), QLatin1String(kind));
}

std::vector<TypedCase> Cases() {
    const Bytes cafe = "Caf\xE9 1";
    const Bytes cyrillic = "\x01\xBA\xD0\xDD\xD0\xDB 1";
    const Bytes cyrillicGb = "\x13\xA7\xAC\xA7\xD1\xA7\xDF\xA7\xD1\xA7\xDD 1";
    const Bytes greek = "\x03\xCA\xE1\xED\xDC\xEB\xE9 1"; // GB 2312 has no accented Greek
    const Bytes chinese = "\x13\xD6\xD0\xCE\xC4\xCC\xA8";
    return {
        {"Latin-1", Utf8("Café 1"), {cafe, cafe, cafe}, {}, {}, Entry::typed},
        {"Cyrillic",
         Utf8("Канал 1"),
         {cyrillic, cyrillic, cyrillicGb},
         {},
         SatelliteRefusal("The name \"Канал 1\"", "К"),
         Entry::typed},
        {"Greek",
         Utf8("Κανάλι 1"),
         {greek, greek, greek},
         {},
         SatelliteRefusal("The name \"Κανάλι 1\"", "Κ"),
         Entry::typed},
        {"Chinese",
         Utf8("中文台"),
         {chinese, chinese, chinese},
         {},
         SatelliteRefusal("The name \"中文台\"", "中"),
         Entry::typed},
        {"Chinese, twelve characters",
         Utf8("一二三四五六七八九十百千"),
         {},
         Utf8("The name \"一二三四五六七八九十百千\" cannot be stored: written in GB 2312 it does "
              "not fit in the 21 bytes of a channel name, from the character \"百\" on."),
         SatelliteRefusal("The name \"一二三四五六七八九十百千\"", "一"),
         Entry::typed},
        // Control characters: none is stored, also where a table would
        // read it back.
        {"C1 mid-name",
         Utf8("A\u0085B"),
         {},
         ControlRefusal("U+0085", "channel"),
         ControlRefusal("U+0085", "satellite"),
         Entry::pasted},
        {"C0 mid-name, which Latin-1 reads back",
         Utf8("A\u0005B"),
         {},
         ControlRefusal("U+0005", "channel"),
         ControlRefusal("U+0005", "satellite"),
         Entry::pasted},
        {"zero mid-name",
         QStringLiteral("A") + QChar(0) + QStringLiteral("B"),
         {},
         ControlRefusal("U+0000", "channel"),
         ControlRefusal("U+0000", "satellite"),
         Entry::pasted},
        {"a selector first, which ISO 8859-5 would read back",
         Utf8("\u0005AB"),
         {},
         Utf8("The name cannot be stored: it begins with the control character U+0005, which at "
              "the start of a name would choose another character table."),
         ControlRefusal("U+0005", "satellite"),
         Entry::pasted},
    };
}

class TypedNamesTest : public DialogFixture {
  protected:
    // Satellite "Sat A" in the first user slot with one transponder that
    // holds the list's names; the next user slot is free.
    void OpenList(const Neighbours& list) {
        uint32_t antennas = 0;
        ASSERT_EQ(SN_GetNumAntenna(0, &antennas), DBERR_OK);
        satA = static_cast<uint8_t>(antennas);
        freeSlot = static_cast<uint8_t>(antennas + 1);
        ImageSpec spec;
        spec.satellites[satA] = MakeSatellite("Sat A", 192, 9750000);
        const TsInfo ts = MakeTs(11000, 27500, POL_VERTICAL, satA);
        spec.transponders.push_back(ts.tp);
        spec.transportStreams.push_back(ts);
        for (const Bytes& name : list.names)
            spec.services.push_back({MakeService(name.c_str(), SVC_TYPE_TV, 256, 257), 0});
        Open(Built(spec));
        ASSERT_EQ(Names().size(), list.names.size());
    }

    // The name fields on the transponder, in the channel list's order.
    std::vector<Bytes> Names() const {
        uint16_t count = 0, constant = 0;
        EXPECT_EQ(SLM_LoadSatTpList(satA, 0, &count, &constant), DBERR_OK);
        TpRow row{};
        EXPECT_EQ(SLM_GetNthTp(0, &row), DBERR_OK);
        const TpInfo key = SLM_TpRowToKey(row, satA);
        std::vector<Bytes> names;
        SvcHandle handle = SVC_HANDLE_INVALID;
        for (uint32_t n = 0; SLM_GetNthServiceHandleWithTpInfo(&key, n, &handle) == DBERR_OK; ++n) {
            SvcInfo record{};
            EXPECT_EQ(SLM_GetServiceInfo(handle, &record), DBERR_OK);
            names.emplace_back(reinterpret_cast<const char*>(record.name), SVC_NAME_LEN);
        }
        return names;
    }

    static Bytes Satellite(uint8_t slot) {
        SatInfo sat{};
        SN_GetSatInfo(slot, &sat);
        return Bytes(reinterpret_cast<const char*>(&sat), sizeof sat);
    }

    static void Enter(Edit* box, const TypedCase& c) {
        if (c.entry == Entry::typed)
            TypeLetters(box, c.typed);
        else
            PasteLetters(box, c.typed);
        ASSERT_EQ(box->LineEdit()->text(), c.typed);
    }

    // OK refused with the message: the dialog is still open, the name has
    // the focus with all its text selected; then Cancel.
    void RefusedWith(DialogBase& d, int nameId, const QString& message) {
        boxes.Clear();
        Click(d.GetDlgItem(IDOK));
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text, message);
        EXPECT_EQ(boxes.Calls()[0].caption, QStringLiteral("ERROR"));
        EXPECT_EQ(boxes.Calls()[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(d.IsWindowVisible());
        auto* name = d.GetDlgItem<Edit>(nameId);
        EXPECT_EQ(Window::GetFocus(), name);
        int start = -1, end = -1;
        name->GetSel(start, end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, name->LineEdit()->text().size());
        Click(d.GetDlgItem(IDCANCEL));
    }

    uint8_t satA = 0;
    uint8_t freeSlot = 0;
};

TEST_F(TypedNamesTest, AddChannelStoresANameThatReadsBackAsTypedOrRefusesIt) {
    for (std::size_t l = 0; l < kLists.size(); ++l) {
        for (const TypedCase& c : Cases()) {
            SCOPED_TRACE(testing::Message() << kLists[l].what << ", " << c.what);
            OpenList(kLists[l]);
            boxes.Clear();
            const std::vector<Bytes> before = Names();
            const Bytes& expected = c.channel[l];
            const int result = RunModal(
                [&] { return CEditChannel::Run(1, 2, satA, 0); },
                [&](DialogBase& d) {
                    Enter(d.GetDlgItem<Edit>(IDC_CHANNEL_NAME), c);
                    Type(d.GetDlgItem<Edit>(IDC_CHANNEL_VIDEO_PID), "100");
                    Type(d.GetDlgItem<Edit>(IDC_CHANNEL_AUDIO_PID), "101");
                    Type(d.GetDlgItem<Edit>(IDC_CHANNEL_PCR_PID), "102");
                    if (expected.empty())
                        RefusedWith(d, IDC_CHANNEL_NAME, c.channelRefusal);
                    else
                        Click(d.GetDlgItem(IDOK));
                });
            const std::vector<Bytes> after = Names();
            if (expected.empty()) {
                EXPECT_EQ(result, IDCANCEL);
                EXPECT_EQ(after, before);
                continue;
            }
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(boxes.Calls().empty());
            ASSERT_EQ(after.size(), before.size() + 1);
            Bytes field = expected;
            field.resize(SVC_NAME_LEN, '\0');
            EXPECT_EQ(after.back(), field);
            EXPECT_EQ(DvbNameText(reinterpret_cast<const unsigned char*>(after.back().data()),
                                  SVC_NAME_LEN),
                      c.typed);
        }
    }
}

TEST_F(TypedNamesTest, TheSatelliteDialogsStoreALatin1NameOrRefuseIt) {
    struct Road {
        const char* what;
        bool add;
    };
    for (const Road road : {Road{"Add Network", true}, Road{"Edit Network", false}}) {
        for (std::size_t l = 0; l < kLists.size(); ++l) {
            for (const TypedCase& c : Cases()) {
                SCOPED_TRACE(testing::Message()
                             << road.what << ", " << kLists[l].what << ", " << c.what);
                OpenList(kLists[l]);
                const uint8_t slot = road.add ? freeSlot : satA;
                const Bytes before = Satellite(slot);
                const int result = RunModal(
                    [&] { return CEditNetwork::Run(nullptr, road.add ? 1 : 0, slot); },
                    [&](DialogBase& d) {
                        Enter(d.GetDlgItem<Edit>(IDC_NETWORK_NAME), c);
                        if (c.satelliteRefusal.isEmpty())
                            Click(d.GetDlgItem(IDOK));
                        else
                            RefusedWith(d, IDC_NETWORK_NAME, c.satelliteRefusal);
                    });
                if (!c.satelliteRefusal.isEmpty()) {
                    EXPECT_EQ(result, IDCANCEL);
                    EXPECT_EQ(Satellite(slot), before);
                    EXPECT_EQ(SN_IsSatUsed(freeSlot), 0u);
                    continue;
                }
                EXPECT_EQ(result, IDOK);
                SatInfo stored{};
                ASSERT_EQ(SN_GetSatInfo(slot, &stored), DBERR_OK);
                Bytes field = c.typed.toLatin1().toStdString();
                field.resize(SAT_NAME_LEN, '\0');
                EXPECT_EQ(Bytes(stored.name, SAT_NAME_LEN), field);
                EXPECT_EQ(QString::fromLatin1(SN_GetSatName(slot)), c.typed);
            }
        }
    }
}

} // namespace
} // namespace app_test
