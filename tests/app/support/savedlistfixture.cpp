/*
 * Loads a list into the editor from a scratch .cdl file and saves it back, returning each image so
 * tests can compare them byte for byte; both steps use the path listFile that SetUp sets.
 */
#include "savedlistfixture.h"

#include "resource.h"

#include <QApplication>
#include <QTest>

void SavedListTest::SetUp() {
    AppTest::SetUp();
    listFile = scratch.filePath(QStringLiteral("list.cdl"));
}

QByteArray SavedListTest::LoadList(const ImageSpec& spec) {
    const QByteArray image = ImageOf(spec);
    WriteFile(listFile, Container(image));
    Answer(listFile);
    Command(ID_LOAD_CHANNEL_DATA);
    EXPECT_EQ(frame()->m_bLoaded, 1);
    boxes.Clear();
    return image;
}

// The message-box count is taken before the command, so the check confirms exactly one new box,
// the save question.
QByteArray SavedListTest::SaveList() {
    const std::size_t told = boxes.Calls().size();
    Command(ID_SAVE_CHANNEL_DATA);
    EXPECT_EQ(boxes.Calls().size(), told + 1) << "the question, and nothing else";
    EXPECT_FALSE(CaptionMarked());
    return Decoded(listFile).value_or(QByteArray());
}

bool SavedListTest::CaptionMarked() const {
    return Caption().endsWith(QLatin1Char('*'));
}
