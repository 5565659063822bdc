/*
 * Keeps one process-wide set of save steps, which starts as the defaults, and sends each Save call
 * to the matching step of that set. An empty entry falls back to a default step built for that
 * call. Each default clears errno before it acts and reports a failure as the library's own error
 * number, else errno, else EIO. SetSaveSteps swaps the whole set and hands back the old one, so a
 * test can put it back afterwards.
 */
#include "savesteps.h"

#include "cdlfile.h"
#include "replacementfile.h"

#include <QFile>

#include <cerrno>
#include <utility>

namespace {

SaveSteps& Current() {
    // A function-local static, built on first use, so the steps exist even when the first call
    // comes before this file's other statics are ready.
    static SaveSteps steps = DefaultSaveSteps();
    return steps;
}

const uint8_t* BytesOf(const QByteArray& bytes) {
    return reinterpret_cast<const uint8_t*>(bytes.constData());
}

// The error number of a failure just seen: errno, or EIO when it is not set.
int Failure() {
    return errno != 0 ? errno : EIO;
}

} // namespace

// A short write is a failure: the file would hold part of the new image.
SaveSteps DefaultSaveSteps() {
    SaveSteps steps;
    steps.writeImage = [](QFile& file, const QByteArray& image) {
        // errno is cleared first so that Failure reports this call's error and not an older one; a
        // short write that sets no errno gives EIO.
        errno = 0;
        // The seek puts the image at the file's start; write returning fewer bytes than
        // image.size() counts as a failure.
        return file.seek(0) && file.write(image) == image.size() ? 0 : Failure();
    };
    steps.flush = [](QFile& file) {
        errno = 0;
        return file.flush() ? 0 : Failure();
    };
    steps.writeContainer = [](const char* name, const QByteArray& image,
                              const ReplaceOptions& options) {
        int error = 0;
        errno = 0;
        if (CdlEncodeImageFile(name, BytesOf(image), static_cast<size_t>(image.size()), &error,
                               options) == 0)
            return 0;
        // The library's error number comes first, then errno; only when both are zero is EIO
        // returned.
        return error != 0 ? error : Failure();
    };
    steps.replaceFile = [](const QByteArray& path, const QByteArray& bytes,
                           const ReplaceOptions& options) {
        int error = 0;
        errno = 0;
        if (ReplaceFileContents(path.constData(), bytes.constData(),
                                static_cast<std::size_t>(bytes.size()), &error, options) == 0)
            return 0;
        return error != 0 ? error : Failure();
    };
    return steps;
}

const SaveSteps& CurrentSaveSteps() {
    return Current();
}

SaveSteps SetSaveSteps(SaveSteps steps) {
    // std::exchange installs the new set and returns the one it replaced, for the caller to
    // restore.
    return std::exchange(Current(), std::move(steps));
}

int SaveWriteImage(QFile& file, const QByteArray& image) {
    const auto& step = Current().writeImage;
    // An empty entry builds the defaults anew on each call instead of caching them.
    return step ? step(file, image) : DefaultSaveSteps().writeImage(file, image);
}

int SaveFlush(QFile& file) {
    const auto& step = Current().flush;
    return step ? step(file) : DefaultSaveSteps().flush(file);
}

int SaveWriteContainer(const char* name, const QByteArray& image, const ReplaceOptions& options) {
    const auto& step = Current().writeContainer;
    return step ? step(name, image, options)
                : DefaultSaveSteps().writeContainer(name, image, options);
}

int SaveReplaceFile(const QByteArray& path, const QByteArray& bytes,
                    const ReplaceOptions& options) {
    const auto& step = Current().replaceFile;
    return step ? step(path, bytes, options) : DefaultSaveSteps().replaceFile(path, bytes, options);
}
