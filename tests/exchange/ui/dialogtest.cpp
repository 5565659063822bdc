/*
 * Sets up and drives the modal transfer dialog for the tests. SetUp points the ports at the pty,
 * moves into the scratch folder, and installs a manual clock, a message box recorder and a Load
 * hook fed from loadAnswers; TearDown undoes these in turn. Run installs a modal hook so the steps
 * start once the dialog is shown and active, records the progress bar's peak, then checks that no
 * worker outlives the dialog. The other helpers send real QTest mouse and key events, or read
 * enabled state, combo selection and the two lines of the info static.
 */
#include "dialogtest.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTimer>
#include <QTimeZone>

#include <cstdlib>
#include <filesystem>

#include "base/appcommandline.h"
#include "base/trace.h"
#include "menubarclick.h"

void TransferDialogTest::SetUp() {
    ASSERT_TRUE(pty.IsOpen());
    SetPorts(pty.SlavePath());
    // Saved before the change so TearDown can return to it.
    m_previousFolder = std::filesystem::current_path().string();
    std::filesystem::current_path(dir.Path());
    const QDateTime local(QDate(2024, 3, 5), QTime(9, 7, 30), QTimeZone::utc());
    // The clock gets a time one hour before the fixed UTC instant and the instant itself; SetClock
    // hands back the clock it replaces, and TearDown puts that one back.
    m_clock = std::make_unique<ManualClock>(local.addSecs(-3600), local);
    m_previousClock = SetClock(m_clock.get());
    boxes = std::make_unique<MessageBoxRecorder>();
    // Each Load call is recorded, then answered from the front of loadAnswers; an empty string or
    // an empty queue gives nullopt, so one queued "" answers exactly one Load with Cancel.
    SetFileDialogHook([this](const FileDialogRequest& request) -> std::optional<QString> {
        loadRequests.push_back(request);
        const std::string answer = loadAnswers.empty() ? std::string() : loadAnswers.front();
        if (!loadAnswers.empty()) loadAnswers.pop_front();
        if (answer.empty()) return std::nullopt;
        return QString::fromStdString(answer);
    });
    TakeTraces();
}

void TransferDialogTest::TearDown() {
    // The hooks capture this fixture, so they are cleared before anything else goes, and no later
    // dialog reaches a finished fixture.
    DialogBase::SetModalHook(nullptr);
    SetFileDialogHook(nullptr);
    boxes.reset();
    SetClock(m_previousClock);
    // Some tests put a file on the command line; without clearing it, the next test's dialog would
    // open with that file.
    SetAppCommandLine("");
    std::filesystem::current_path(m_previousFolder);
    ::unsetenv("QUORVANDELIX_PORTS");
    // Checked last, so an assertion raised during teardown is counted too.
    EXPECT_EQ(FailedAssertionCount(), 0)
        << "an assertion fired (a notification off the UI thread?)";
}

void TransferDialogTest::AnswerLoad(const std::vector<std::string>& paths) {
    // Appended, so several calls queue their answers in call order.
    loadAnswers.insert(loadAnswers.end(), paths.begin(), paths.end());
}

void TransferDialogTest::SetPorts(const std::string& colonSeparated) {
    ::setenv("QUORVANDELIX_PORTS", colonSeparated.c_str(), 1);
}

int TransferDialogTest::Run(unsigned mode, const std::function<void(CSTBDownloadDlg&)>& steps,
                            Window* parent) {
    // The dialog lives on this frame; RunTransfer stays in its modal run while the hook runs the
    // steps, so Run returns only after the steps end the dialog.
    CSTBDownloadDlg dialog;
    // Reset on each Run, so a peak of 100 belongs to this dialog alone.
    progressPeak = 0;
    DialogBase::SetModalHook([&](DialogBase& shown) {
        EXPECT_EQ(&shown, &dialog);
        // Waiting for activation makes the later key events reach the dialog's focused control.
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown.GetWidget()));
        // The bar falls back to 0 when a transfer ends (Idle checks that), so only its peak value
        // shows how far the transfer got.
        if (QProgressBar* bar = dialog.GetDlgItem<ProgressCtrl>(IDC_PROGRESS)->Bar())
            QObject::connect(bar, &QProgressBar::valueChanged, bar,
                             [this](int value) { progressPeak = std::max(progressPeak, value); });
        steps(dialog);
    });
    const int result = dialog.RunTransfer(parent, mode, nullptr);
    // The hook holds the local dialog by reference, so it is removed before the dialog is
    // destroyed.
    DialogBase::SetModalHook(nullptr);
    // No worker outlives the dialog's end.
    EXPECT_FALSE(dialog.Link().IsWorkerRunning());
    return result;
}

bool TransferDialogTest::PumpUntil(const std::function<bool()>& done,
                                   std::chrono::milliseconds bound) {
    // For example, a bound of 10s gives a deadline 10000 ms out, and done is checked again after
    // each batch of events.
    const QDeadlineTimer deadline(bound.count());
    QTimer tick; // wakes the wait below when nothing is posted
    // With a 5 ms period, the wait wakes and sees an expired deadline within about 5 ms, even when
    // nothing else is posted.
    tick.start(5);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // One more pass delivers what was posted by the event that made done true.
    QCoreApplication::processEvents();
    return true;
}

void TransferDialogTest::Click(CSTBDownloadDlg& dialog, int id) {
    Window* control = dialog.GetDlgItem(id);
    ASSERT_NE(control, nullptr) << id;
    QTest::mouseClick(control->GetWidget(), Qt::LeftButton);
}

void TransferDialogTest::Key(CSTBDownloadDlg& dialog, int focusId, Qt::Key key) {
    Window* control = dialog.GetDlgItem(focusId);
    ASSERT_NE(control, nullptr) << focusId;
    control->SetFocus();
    QTest::keyClick(control->GetWidget(), key);
}

void TransferDialogTest::Choose(CSTBDownloadDlg& dialog, int comboId, int index) {
    auto* combo = dialog.GetDlgItem<ComboBox>(comboId);
    ASSERT_NE(combo, nullptr) << comboId;
    combo->SetFocus();
    // Each arrow key moves one item toward index. From 0 to 2 that takes two Down presses. guard
    // stops after 100 presses if the combo never gets there, and the ASSERT below then fails.
    for (int guard = 0; combo->GetCurSel() != index && guard < 100; ++guard)
        QTest::keyClick(combo->GetWidget(), combo->GetCurSel() < index ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(combo->GetCurSel(), index);
}

void TransferDialogTest::ClickMenuItem(CSTBDownloadDlg& dialog, UINT id) {
    ASSERT_NO_FATAL_FAILURE(ClickMenuBarItem(dialog.GetMenu().Bar(), dialog.GetMenu().Action(id)))
        << id;
    // The command is posted: it runs once the menu has closed.
    QCoreApplication::processEvents();
    // A second pass delivers work that the first pass posted in turn.
    QCoreApplication::processEvents();
}

bool TransferDialogTest::Enabled(CSTBDownloadDlg& dialog, int id) {
    Window* control = dialog.GetDlgItem(id);
    // A missing control counts as disabled.
    return control && control->IsWindowEnabled();
}

bool TransferDialogTest::MenuEnabled(CSTBDownloadDlg& dialog, UINT id) {
    // Any state without MF_GRAYED counts as enabled, whatever other flags are set.
    return (dialog.GetMenu().GetMenuState(id) & MF_GRAYED) == 0;
}

int TransferDialogTest::Selection(CSTBDownloadDlg& dialog, int comboId) {
    auto* combo = dialog.GetDlgItem<ComboBox>(comboId);
    // -2 is no valid index and stands for a missing combo.
    return combo ? combo->GetCurSel() : -2;
}

std::string TransferDialogTest::InfoLine(CSTBDownloadDlg& dialog, int line) {
    const QLabel* label = dialog.GetDlgItem<Static>(IDC_STATIC_INFO)->Label();
    const std::string text = label ? label->text().toStdString() : std::string();
    const size_t newline = text.find('\n');
    if (line == 0) return text.substr(0, newline);
    return newline == std::string::npos ? std::string() : text.substr(newline + 1);
}

// The idle state as the user sees it.
bool TransferDialogTest::Idle(CSTBDownloadDlg& dialog) {
    // Idle also needs the progress bar back at 0.
    return Enabled(dialog, ID_COM_CONNECT) && Enabled(dialog, IDC_COMBO_PORT) &&
           !Enabled(dialog, ID_COM_DISCONNECT) && !Enabled(dialog, ID_COM_ABORT) &&
           dialog.GetDlgItem<ProgressCtrl>(IDC_PROGRESS)->GetPos() == 0;
}

bool TransferDialogTest::Ended(CSTBDownloadDlg& dialog) {
    // Idle can already hold while the worker thread is still stopping; this also waits for the
    // thread to end.
    return Idle(dialog) && !dialog.Link().IsWorkerRunning();
}
