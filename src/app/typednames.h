// Names typed into the Add Channel and satellite dialogs: the bytes they are
// stored as, so that they read back as typed, or why they cannot be stored;
// and the message for a control character, which a rename tells as well.
// Nothing here stores; the dialogs do, once a name has its bytes.
#pragma once

#include "slm.h"

#include <QString>

#include <string>

// A typed name as its record field will hold it, or the refusal.
struct TypedName {
    bool stored = false; // false: refusal says why, bytes is empty
    std::string bytes;   // the field's bytes, zero-padded to its size
    QString refusal;
};

// What a typed name is the name of, as a message names it.
enum class NameKind { channel, satellite };

// Why the typed name holding the control character c cannot be stored, for
// a box: "The name cannot be stored: it holds the control character U+0085,
// which a channel name does not show." A channel name that begins with one
// of U+0001-U+001F is told that it would choose another character table.
QString ControlCharacterRefusal(const QString& typed, char32_t c, NameKind kind);

// A new service name for the transponder tp: Latin-1 when it holds the
// name, else the character table that holds all of it, with its selector,
// the tables of the names already on tp first (platform::DvbNewNameBytes),
// in at most 21 bytes so that the 22-byte field keeps a terminator. Never
// cut: a name no table holds whole in 21 bytes, or one holding a control
// character, is refused with the character that does not go and why.
TypedName ChannelNameField(const QString& typed, const TpInfo& tp);

// A satellite name: Latin-1 characters only (the field has no character
// table), at most 15 bytes and a terminator in the 16-byte field; any other
// character, and a control character, is refused, named in the message.
TypedName SatelliteNameField(const QString& typed);
