// The edit box: keys it takes before window shortcuts, select-all with the
// caret at the start, posted characters, the byte limit, alignment and
// Latin-1 text.
#include "controls/edit.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace platform_test {
namespace {

class EditTest : public ::testing::Test {
  protected:
    Log log;
    TopWindow top{&log};
    Edit edit;

    void SetUp() override {
        ASSERT_TRUE(top.active);
        // ES_AUTOHSCROLL lets the text run past the box's width, which the select-all test needs
        // so that there is something to scroll.
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                Rect(5, 5, 85, 30), &top.window, 4659));
        edit.SetFocus();
        ASSERT_EQ(GetFocus(), &edit);
    }
};

// A window-level shortcut on Delete must not take the key from the focused edit. The edit deletes
// the character after the caret, so "abc" becomes "bc", and the action's counter stays at zero.
TEST_F(EditTest, WindowShortcutOnDeleteDoesNotFireInside) {
    QAction action(top.window.GetWidget());
    action.setShortcut(QKeySequence(Qt::Key_Delete));
    action.setShortcutContext(Qt::WindowShortcut);
    top.window.GetWidget()->addAction(&action);
    int fired = 0;
    QObject::connect(&action, &QAction::triggered, [&] { ++fired; });

    edit.SetWindowText("abc");
    // The caret goes to position 0 so that Delete removes the first character.
    edit.SetSel(0, 0);
    QTest::keyClick(edit.GetWidget(), Qt::Key_Delete);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(edit.GetWindowText(), "bc");

    // The same key on a plain window is the window's shortcut.
    LogWindow plain("plain", &log);
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE, Rect(5, 40, 85, 60), &top.window, 1));
    plain.SetFocus();
    QTest::keyClick(plain.GetWidget(), Qt::Key_Delete);
    EXPECT_EQ(fired, 1);
}

// SetSel(0, -1) selects the whole text, but the caret must stay at 0 so that a long text shows
// from its start rather than scrolled to its end.
TEST_F(EditTest, SelectAllKeepsTheCaretAtTheStart) {
    edit.SetWindowText("a text much longer than the box is wide, to scroll");
    const int length = edit.GetWindowTextLength();
    edit.SetSel(0, -1);
    int start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, length);
    EXPECT_EQ(edit.LineEdit()->cursorPosition(), 0);

    edit.SetSel(2, 5);
    // The packed form holds the start in the low word and the end in the high word, so a selection
    // of (2, 5) reads back as MAKELPARAM(2, 5).
    EXPECT_EQ(edit.GetSel(), static_cast<DWORD>(MAKELPARAM(2, 5)));
    // A start of -1 removes the selection, which leaves start equal to end.
    edit.SetSel(-1, 0);
    edit.GetSel(start, end);
    EXPECT_EQ(start, end);
}

// Posted characters wait in the queue, so the text is still empty until processEvents delivers
// WM_CHAR and then WM_IME_CHAR, which type in the order they were posted.
TEST_F(EditTest, PostedCharactersType) {
    edit.SetWindowText("");
    edit.PostMessage(WM_CHAR, 'x');
    edit.PostMessage(WM_IME_CHAR, 'y');
    EXPECT_EQ(edit.GetWindowText(), "");
    QCoreApplication::processEvents();
    EXPECT_EQ(edit.GetWindowText(), "xy");
}

// A limit of 3 cuts typed "abcd" and pasted "12345" at three characters. SetWindowText is not held
// to the limit and keeps "longer" whole.
TEST_F(EditTest, LimitStopsTypingAndPastingButKeepsALongerText) {
    edit.SetWindowText("");
    edit.LimitText(3);
    EXPECT_EQ(edit.GetLimitText(), 3u);
    QTest::keyClicks(edit.GetWidget(), "abcd");
    EXPECT_EQ(edit.GetWindowText(), "abc");

    edit.SetWindowText("longer");
    EXPECT_EQ(edit.GetWindowText(), "longer");

    edit.SetWindowText("");
    QApplication::clipboard()->setText("12345");
    edit.Paste();
    EXPECT_EQ(edit.GetWindowText(), "123");
}

// By default the text is Latin-1 bytes: byte 0xE9 shows as é in the widget and comes back as the
// same byte.
TEST_F(EditTest, TextIsLatin1BytesAndAlignmentFollowsTheStyle) {
    edit.SetWindowText("\xE9t\xE9");
    EXPECT_EQ(edit.LineEdit()->text(), QString::fromUtf8("été"));
    EXPECT_EQ(edit.GetWindowText(), "\xE9t\xE9");
    char small[3];
    // A 3-byte buffer takes two characters plus the terminator. The return value counts the copied
    // bytes without the terminator.
    EXPECT_EQ(edit.GetWindowText(small, 3), 2);
    EXPECT_STREQ(small, "\xE9t");

    struct Case {
        DWORD style;
        Qt::Alignment alignment;
    };
    const Case cases[] = {
        {ES_LEFT, Qt::AlignLeft}, {ES_CENTER, Qt::AlignHCenter}, {ES_RIGHT, Qt::AlignRight}};
    for (const Case& c : cases) {
        // ModifyStyle clears both alignment bits before it sets the case's bit, so each case
        // starts from a clean alignment and ES_LEFT leaves neither bit set.
        edit.ModifyStyle(ES_CENTER | ES_RIGHT, c.style);
        EXPECT_EQ(edit.LineEdit()->alignment() & Qt::AlignHorizontal_Mask, c.alignment) << c.style;
    }
}

// In UTF-8 mode the length counts bytes: Ж takes two and x one, which makes 3.
TEST_F(EditTest, AUtf8BoxHoldsUtf8AndCutsAtWholeCharacters) {
    edit.SetTextCoding(TextCoding::utf8);
    edit.SetWindowText("\xD0\x96x");
    EXPECT_EQ(edit.LineEdit()->text(), QString::fromUtf8("Жx"));
    EXPECT_EQ(edit.GetWindowTextLength(), 3);
    char small[3];
    // Three bytes hold Ж and the terminator. Two bytes cannot hold Ж whole, so nothing is copied
    // and 0 is returned rather than half a character.
    EXPECT_EQ(edit.GetWindowText(small, 3), 2);
    EXPECT_STREQ(small, "\xD0\x96");
    char smaller[2];
    EXPECT_EQ(edit.GetWindowText(smaller, 2), 0);

    // Typed letters come back in UTF-8.
    edit.SetSel(2, 2); // positions count characters
    // Each letter is sent as a key event that carries only text and no key code. Both land after
    // "Жx" as two more two-byte sequences.
    for (const QChar ch : QString::fromUtf8("Ёж"))
        QTest::sendKeyEvent(QTest::Click, edit.GetWidget(), Qt::Key_unknown, QString(ch),
                            Qt::NoModifier);
    EXPECT_EQ(edit.GetWindowText(), "\xD0\x96x\xD0\x81\xD0\xB6");
}

} // namespace
} // namespace platform_test
