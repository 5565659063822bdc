// The transfer dialog without a transfer: the modes' presets, the keys and
// commands that end it, the file to send (Load, the command line), the one
// rule of the Load command, ports that do not exist, and minimising.
#include "dialogtest.h"

#include <QAction>
#include <QActionGroup>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <filesystem>

#include "base/appcommandline.h"
#include "cdltest.h"

namespace {

using namespace std::chrono_literals;

// The path in double quotes, as a shell hands a path with blanks over.
std::string Quoted(const std::string& path) {
    // For example, /tmp/a b.cdl becomes "/tmp/a b.cdl", with one quote at each end and nothing
    // inside escaped.
    std::string quoted(1, '"');
    quoted.append(path);
    quoted.push_back('"');
    return quoted;
}

// A filter of the Load dialog in Qt's form ("desc (p1 p2)") matches name.
bool FilterMatches(const QStringList& filters, const QString& name) {
    for (const QString& filter : filters) {
        // The part after the last '(' and up to the first ')' holds the patterns. "Lists (*.cdl
        // *.CDL)" gives "*.cdl *.CDL".
        const QString patterns = filter.section('(', -1).section(')', 0, 0);
        // Wildcard matches are anchored and case-sensitive, so the test's X.CDL check needs some
        // filter to carry an uppercase pattern.
        for (const QString& pattern : patterns.split(' ', Qt::SkipEmptyParts))
            if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
                    .match(name)
                    .hasMatch())
                return true;
    }
    // No pattern in any filter matched; this also happens when filters is empty.
    return false;
}

TEST_F(TransferDialogTest, ModesPresetCaptionKindDirectionAndLoad) {
    struct Case {
        unsigned mode;
        const char* caption;
        int kind;
        int direction;
        bool load; // the Load button and File > Load
    };
    // Modes 3 and 7 come last and preset the same as mode 4.
    const Case cases[] = {
        {1, "Upload Channel Data Sat->Pc", XFER_KIND_CHANNEL, XFER_DIR_UPLOAD, false},
        {2, "Download Channel Data Pc->Sat", XFER_KIND_CHANNEL, XFER_DIR_DOWNLOAD, true},
        {4, "Download Program Pc->Sat", XFER_KIND_PROGRAM, XFER_DIR_DOWNLOAD, true},
        {5, "Upload Key Data Sat->PC", XFER_KIND_KEY, XFER_DIR_UPLOAD, false},
        {6, "Download Key Data Pc->Sat", XFER_KIND_KEY, XFER_DIR_DOWNLOAD, true},
        {3, "Download Program Pc->Sat", XFER_KIND_PROGRAM, XFER_DIR_DOWNLOAD, true},
        {7, "Download Program Pc->Sat", XFER_KIND_PROGRAM, XFER_DIR_DOWNLOAD, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Every case ends with Escape, which is why each Run must return IDCANCEL.
        const int result = Run(c.mode, [&](CSTBDownloadDlg& d) {
            EXPECT_EQ(d.GetWindowText(), c.caption);
            EXPECT_EQ(Selection(d, IDC_COMBO_KIND), c.kind);
            EXPECT_EQ(Selection(d, IDC_COMBO_DIRECTION), c.direction);
            EXPECT_EQ(Enabled(d, ID_FILE_LOAD), c.load);
            EXPECT_EQ(MenuEnabled(d, ID_FILE_LOAD), c.load);
            EXPECT_FALSE(Enabled(d, ID_COM_ABORT));
            EXPECT_FALSE(Enabled(d, ID_COM_DISCONNECT));
            EXPECT_TRUE(Enabled(d, ID_COM_CONNECT));
            // The port combo lists 50 entries, whatever SetPorts named, and opens on index 0; the
            // baud combo opens on index 4.
            EXPECT_EQ(d.GetDlgItem<ComboBox>(IDC_COMBO_PORT)->GetCount(), 50);
            EXPECT_EQ(Selection(d, IDC_COMBO_PORT), 0);
            EXPECT_EQ(Selection(d, IDC_COMBO_BAUD), 4);
            EXPECT_FALSE(d.GetDlgItem(IDC_STATIC_STATUS)->IsWindowVisible());
            EXPECT_FALSE(d.GetWidget()->windowIcon().isNull());
            // The minimise button is what the minimising test relies on.
            EXPECT_TRUE(d.GetWidget()->windowFlags() & Qt::WindowMinimizeButtonHint);
            // "Keep channel list" checked as a radio item; the link's option stays 0.
            QAction* keep = d.GetMenu().Action(ID_OPTION_KEEP_CHANNEL_LIST);
            ASSERT_NE(keep, nullptr);
            EXPECT_TRUE(keep->isChecked());
            ASSERT_NE(keep->actionGroup(), nullptr);
            // A shared action group makes the two Option items exclude each other, as radio items.
            EXPECT_EQ(keep->actionGroup(),
                      d.GetMenu().Action(ID_OPTION_CLEAR_CHANNEL_LIST)->actionGroup());
            EXPECT_EQ(d.Link().m_nListOption, 0);
            Key(d, IDC_COMBO_PORT, Qt::Key_Escape);
        });
        EXPECT_EQ(result, IDCANCEL);
    }
}

// With no worker, every way out ends the dialog at once; Enter on a combo box
// is OK, and the Option items switch the link's option.
TEST_F(TransferDialogTest, KeysCloseBoxAndExitEndTheDialogAtOnce) {
    struct Case {
        const char* name;
        std::function<void(CSTBDownloadDlg&)> end;
        int result;
    };
    const Case cases[] = {
        {"Escape", [](CSTBDownloadDlg& d) { Key(d, IDC_COMBO_KIND, Qt::Key_Escape); }, IDCANCEL},
        {"Enter on a combo box", [](CSTBDownloadDlg& d) { Key(d, IDC_COMBO_KIND, Qt::Key_Return); },
         IDOK},
        {"close box", [](CSTBDownloadDlg& d) { d.GetWidget()->close(); }, IDCANCEL},
        {"File > Exit", [](CSTBDownloadDlg& d) { ClickMenuItem(d, IDCANCEL); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer took;
        // Mode 2 is a download and nothing connects, so no worker ever starts.
        const int result = Run(2, [&](CSTBDownloadDlg& d) {
            // At open, Keep is checked and the option is 0; after Clear and then Keep it reads 1,
            // so the option follows the clicks and not the preset check.
            ClickMenuItem(d, ID_OPTION_CLEAR_CHANNEL_LIST);
            EXPECT_TRUE(d.GetMenu().GetMenuState(ID_OPTION_CLEAR_CHANNEL_LIST) & MF_CHECKED);
            EXPECT_FALSE(d.GetMenu().GetMenuState(ID_OPTION_KEEP_CHANNEL_LIST) & MF_CHECKED);
            ClickMenuItem(d, ID_OPTION_KEEP_CHANNEL_LIST);
            EXPECT_EQ(d.Link().m_nListOption, 1);
            EXPECT_TRUE(d.GetMenu().GetMenuState(ID_OPTION_KEEP_CHANNEL_LIST) & MF_CHECKED);
            // Started only now, so the menu clicks are not timed, only the way out.
            took.start();
            c.end(d);
        });
        EXPECT_EQ(result, c.result);
        // A worker's stop would take around a second; 1000 ms shows that none was waited for.
        EXPECT_LT(took.elapsed(), 1000) << "no worker to wait for";
    }
}

// The file to send: from the command line (quotes removed, never cut), then
// from the Load dialog by button and by menu. A file gone clears the path and
// keeps what the info text showed.
TEST_F(TransferDialogTest, FileToSendShowsItsSizeAndAVanishedOneIsDropped) {
    // These sizes show up in the info lines checked below.
    WriteFileBytes(Cwd("x.cdl"), Bytes(655581, 0x11));
    WriteFileBytes(Cwd("cmd.cdl"), Bytes(1234, 0x22));
    // A path longer than 260 bytes whose first 260 name another file.
    std::string deep = dir.Path().string();
    // The loop adds 22-character segments until the folder reaches 250 characters; the file name
    // then pushes the path past 260.
    while (deep.size() < 250)
        deep += "/folder_of_a_long_path";
    std::filesystem::create_directories(deep);
    const std::string longPath = deep + "/channels_with_a_long_name.cdl";
    ASSERT_GT(longPath.size(), 260u);
    WriteFileBytes(longPath, Bytes(777, 0x33));

    struct Case {
        const char* name;
        std::string commandLine;
        std::string path; // at open
        std::string info;
    };
    // "gone" names a file that was never written, so the path and the info stay empty.
    const Case cases[] = {
        {"quoted", Quoted(Cwd("cmd.cdl")), Cwd("cmd.cdl"), "cmd.cdl  1234 Bytes"},
        {"longer than 260", longPath, longPath, "channels_with_a_long_name.cdl  777 Bytes"},
        {"gone", Cwd("gone.cdl"), "", ""},
        {"none", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before each Run, because the dialog reads the command line when it opens.
        SetAppCommandLine(c.commandLine);
        Run(2, [&](CSTBDownloadDlg& d) {
            EXPECT_EQ(d.TransferPath(), c.path);
            EXPECT_EQ(InfoLine(d, 0), c.info);
            Key(d, IDC_COMBO_PORT, Qt::Key_Escape);
        });
    }

    SetAppCommandLine(Quoted(Cwd("cmd.cdl")));
    // A name outside Latin-1, as the file system names it.
    const std::string cyrillic = Cwd("\xD0\xA1\xD0\xBF\xD0\xB8\xD1\x81\xD0\xBE\xD0\xBA.cdl");
    WriteFileBytes(cyrillic, Bytes(4321, 0x44));
    // One answer per Load below, in order: a missing file, x.cdl, Cancel, the non-Latin-1 file,
    // and Cancel.
    AnswerLoad({Cwd("vanished.cdl"), Cwd("x.cdl"), "", cyrillic, ""});
    Run(2, [&](CSTBDownloadDlg& d) {
        // The answered file does not exist, so the path clears but the info line still shows the
        // command-line file.
        Click(d, ID_FILE_LOAD);
        EXPECT_EQ(d.TransferPath(), "");
        EXPECT_EQ(InfoLine(d, 0), "cmd.cdl  1234 Bytes");
        ClickMenuItem(d, ID_FILE_LOAD);
        EXPECT_EQ(d.TransferPath(), Cwd("x.cdl"));
        EXPECT_EQ(InfoLine(d, 0), "x.cdl  655581 Bytes");
        Click(d, ID_FILE_LOAD); // cancelled: nothing changes
        EXPECT_EQ(d.TransferPath(), Cwd("x.cdl"));
        Click(d, ID_FILE_LOAD);
        EXPECT_EQ(d.TransferPath(), cyrillic);
        EXPECT_EQ(InfoLine(d, 0), "Список.cdl  4321 Bytes");
        Click(d, ID_FILE_LOAD); // opens on that file; cancelled
        EXPECT_EQ(d.TransferPath(), cyrillic);
        Key(d, IDC_COMBO_PORT, Qt::Key_Escape);
    });
    // Five requests, one per Load click, the cancelled ones included.
    ASSERT_EQ(loadRequests.size(), 5u);
    // The last Load opened on the file chosen before it.
    EXPECT_EQ(loadRequests[4].initialName, QString::fromStdString(cyrillic));
    EXPECT_EQ(loadRequests[0].title, "File Open");
    EXPECT_TRUE(loadRequests[0].open);
    EXPECT_TRUE(FilterMatches(loadRequests[0].nameFilters, "x.cdl"));
    EXPECT_TRUE(FilterMatches(loadRequests[0].nameFilters, "X.CDL"));
    EXPECT_FALSE(FilterMatches(loadRequests[0].nameFilters, "x.kdl"));
    // Loading from the dialog leaves the process's current folder as SetUp set it.
    EXPECT_EQ(std::filesystem::current_path(), dir.Path()) << "the current folder stays";
}

TEST_F(TransferDialogTest, LoadFollowsTheDirectionAndStaysOffWhileBusy) {
    Run(2, [&](CSTBDownloadDlg& d) {
        const struct {
            int direction;
            bool load;
        } steps[] = {{XFER_DIR_UPLOAD, false}, {XFER_DIR_DOWNLOAD, true}, {XFER_DIR_UPLOAD, false}};
        for (const auto& step : steps) {
            // Arrow keys go through the combo's own selection handling, as a user's choice would.
            Choose(d, IDC_COMBO_DIRECTION, step.direction);
            EXPECT_EQ(Enabled(d, ID_FILE_LOAD), step.load) << step.direction;
            EXPECT_EQ(MenuEnabled(d, ID_FILE_LOAD), step.load) << step.direction;
        }
        Choose(d, IDC_COMBO_DIRECTION, XFER_DIR_DOWNLOAD);
        // No receiver answers, so the dialog stays busy, waiting for a hello.
        Click(d, ID_COM_CONNECT);
        ASSERT_TRUE(d.IsBusy());
        EXPECT_FALSE(Enabled(d, ID_FILE_LOAD));
        EXPECT_FALSE(MenuEnabled(d, ID_FILE_LOAD));
        EXPECT_FALSE(Enabled(d, IDC_COMBO_DIRECTION));
        Click(d, ID_COM_DISCONNECT);
        // With no receiver, idle arrives only once the worker notices the stop; 10 s bounds that
        // wait.
        EXPECT_TRUE(PumpUntil([&] { return Idle(d); }, 10s));
        EXPECT_TRUE(Enabled(d, ID_FILE_LOAD));
        EXPECT_TRUE(MenuEnabled(d, ID_FILE_LOAD));
        Key(d, IDC_COMBO_PORT, Qt::Key_Escape);
    });
}

// Static 1003's second line names the device behind the chosen port; a port
// past the list fails with the link's message and "OPEN ERROR", still idle.
TEST_F(TransferDialogTest, PortsPastTheListFailAndTheDeviceLineFollows) {
    // Neither device exists, so any open fails; COM3 is past the two listed.
    SetPorts("/dev/qv-test-none-a:/dev/qv-test-none-b");
    Run(2, [&](CSTBDownloadDlg& d) {
        const struct {
            int port;
            const char* line;
        } cases[] = {
            {0, "COM1: /dev/qv-test-none-a"},
            {1, "COM2: /dev/qv-test-none-b"},
            {2, "COM3: no such port"},
        };
        // Before any Choose, the line already names COM1, at index 0.
        EXPECT_EQ(InfoLine(d, 1), cases[0].line);
        for (const auto& c : cases) {
            Choose(d, IDC_COMBO_PORT, c.port);
            EXPECT_EQ(InfoLine(d, 1), c.line);
        }
        const struct {
            std::vector<QString> boxes;
            const char* line; // the port line then says why
        } failures[] = {
            {{"CreateFile FAIL", "OPEN ERROR"}, "COM3: no such port"},
            {{"CreateFile FAIL", "OPEN ERROR"}, "COM1: /dev/qv-test-none-a - no such port"},
        };
        // The first Connect tries COM3, chosen last in the loop above. The second tries COM1,
        // whose device is missing. Both give the same two boxes and leave the dialog idle.
        for (const auto& failure : failures) {
            boxes->Clear();
            Click(d, ID_COM_CONNECT);
            EXPECT_EQ(boxes->Texts(), failure.boxes);
            EXPECT_EQ(InfoLine(d, 1), failure.line);
            ASSERT_EQ(boxes->Calls().size(), 2u);
            EXPECT_EQ(boxes->Calls()[0].caption, "Quorvandelix");
            EXPECT_EQ(boxes->Calls()[1].caption, "ERROR");
            EXPECT_TRUE(Idle(d));
            EXPECT_FALSE(d.IsBusy());
            // Back to index 0, so the second failure is on COM1.
            Choose(d, IDC_COMBO_PORT, 0);
        }
        Key(d, IDC_COMBO_PORT, Qt::Key_Escape);
    });
}

TEST_F(TransferDialogTest, MinimisingHidesTheMainWindowAndRestoringShowsIt) {
    // A plain top-level window serves as the parent whose visibility follows the dialog's
    // minimising.
    Window main;
    ASSERT_TRUE(main.CreateEx(0, "Quorvandelix", WS_OVERLAPPED, Rect(0, 0, 300, 200), nullptr, 0));
    main.ShowWindow(SW_SHOW);
    Run(
        2,
        [&](CSTBDownloadDlg& d) {
            d.GetWidget()->showMinimized();
            // Hiding is asynchronous, so the test pumps events until the parent is gone.
            EXPECT_TRUE(PumpUntil([&] { return !main.IsWindowVisible(); }, 5s));
            d.GetWidget()->showNormal();
            EXPECT_TRUE(PumpUntil([&] { return main.IsWindowVisible() == TRUE; }, 5s));
            // Minimised again, so closing happens while the parent is hidden.
            d.GetWidget()->showMinimized();
            EXPECT_TRUE(PumpUntil([&] { return !main.IsWindowVisible(); }, 5s));
            // WM_CLOSE ends the dialog while it is minimised; the check after Run shows that the
            // parent came back.
            d.SendMessage(WM_CLOSE);
        },
        &main);
    EXPECT_TRUE(main.IsWindowVisible()) << "shown again when the dialog goes";
    // Destroyed here because the window lives on this test's frame.
    main.DestroyWindow();
}

} // namespace
