// What the main window's file roads (mainfrmfiles.cpp: New, Load, a given
// file; mainfrmsave.cpp: Save) share: the file dialogs' filter and folder,
// the files of the start-up directory, how a path shows in a message, and
// the working copy "data.tmp", which is always the editor's own plain file.
#pragma once

#include <QByteArray>
#include <QString>

inline constexpr const char* kListFilter = "Channel List(*.cdl)|*.cdl||";
inline constexpr const char* kTemplateName = "Default.dat";

// The folder of the current list's file, where the file dialogs open; none
// for a new list, whose name has no folder yet.
QString CurrentListFolder();
// A file of the start-up directory.
QByteArray StartDirFile(const char* name);
// A path as the user reads it in a message.
QString Shown(const QByteArray& path);
// Makes the image the whole new contents of "data.tmp" through the safe
// save, as a plain file whatever lies at its name (a link there is replaced,
// never written through): 0, or the system's error number (the name then
// keeps what it held).
int WriteTempImage(const QByteArray& image);
// Opens "data.tmp" itself as the working image file, never a file a link
// at its name reaches: true, or false with *error the reason.
bool OpenTempImage(int* error);
