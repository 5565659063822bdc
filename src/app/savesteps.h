// The steps of Save Channel Data that can fail, as one replaceable set: the
// editor runs the real ones; a test replaces one step to make it fail there,
// or to act between two steps as another program would. Each step gives 0 on
// success, else the system's error number of its failure (EIO when the
// system named none), which Save shows under its message. The commit before
// them fails through the database library's own seam.
#pragma once

#include "replacementfile.h"

#include <QByteArray>

#include <functional>

class QFile;

struct SaveSteps {
    // Writes the whole image at the start of an open file (the working copy
    // "data.tmp"): every byte into the file's buffer, or a failure.
    std::function<int(QFile& file, const QByteArray& image)> writeImage;
    // Hands the file's buffer to the system, so that another reader of the
    // file sees the bytes.
    std::function<int(QFile& file)> flush;
    // Wraps the image, as it is in memory, into the named container through
    // the safe save (CdlEncodeImageFile); the container keeps its old
    // contents on a failure. options: whether a link at the name is followed,
    // and where the file put in place is told.
    std::function<int(const char* name, const QByteArray& image, const ReplaceOptions& options)>
        writeContainer;
    // Makes bytes the whole new contents of the file at path (file-system
    // bytes) through the safe save: a temporary beside it, flushed to the
    // device, renamed over it, the folder synced (ReplaceFileContents). The
    // file keeps its old contents on a failure. options as above.
    std::function<int(const QByteArray& path, const QByteArray& bytes,
                      const ReplaceOptions& options)>
        replaceFile;
};

// The editor's own steps.
SaveSteps DefaultSaveSteps();
// The steps in use; an empty entry runs the default one.
const SaveSteps& CurrentSaveSteps();
// Installs a set (a test's); returns the one it replaces.
SaveSteps SetSaveSteps(SaveSteps steps);

// The calls Save makes; each goes to the current step.
int SaveWriteImage(QFile& file, const QByteArray& image);
int SaveFlush(QFile& file);
int SaveWriteContainer(const char* name, const QByteArray& image,
                       const ReplaceOptions& options = {});
int SaveReplaceFile(const QByteArray& path, const QByteArray& bytes,
                    const ReplaceOptions& options = {});
