// The editor with a list the user loads from a ".cdl" file, edits and saves
// back to that file: the tests read the saved file from disk and compare its
// image with the image the list was opened from, byte for byte. Images are
// laid out by the database tests' image builder, as the editor's Save lays
// out the same records, so a list with one change saves as the builder's
// image of the list with that change.
#pragma once

#include "appfixture.h"
#include "imagebuilder.h"

#include <QByteArray>
#include <QString>

class SavedListTest : public AppTest {
  protected:
    void SetUp() override;

    // Writes the image of spec as the list's file and loads it as the user
    // does (Load Channel Data, the file chosen). Returns the image.
    QByteArray LoadList(const ImageSpec& spec);
    // Save Channel Data, the question answered OK; the image the list's file
    // then holds (empty when it does not decode).
    QByteArray SaveList();
    // Whether the caption marks changes not saved.
    bool CaptionMarked() const;

    QString listFile;
};
