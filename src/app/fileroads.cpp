/*
 * Turns the global current-list, start-folder and temp paths into Qt paths and names, and writes
 * the temp image and opens it as the work image.
 */
#include "fileroads.h"

#include "cdlfile.h"
#include "mainfrm.h"
#include "savesteps.h"
#include "workfile.h"

#include <QFile>
#include <QFileInfo>

// A relative or empty current file name gives an empty QString rather than a folder.
QString CurrentListFolder() {
    const QFileInfo list(QFile::decodeName(QByteArray(g_szCurFileName)));
    return list.isAbsolute() ? list.absolutePath() : QString();
}

QByteArray StartDirFile(const char* name) {
    return QByteArray(g_szStartDir) + '/' + name;
}

QString Shown(const QByteArray& path) {
    return QFile::decodeName(path);
}

// Passes on SaveReplaceFile's result unchanged.
int WriteTempImage(const QByteArray& image) {
    return SaveReplaceFile(QByteArray(g_szTempPath), image, ReplaceOptions{LinkAtTarget::Replace});
}

bool OpenTempImage(int* error) {
    return OpenWorkImageFile(g_szTempPath, error, false);
}
