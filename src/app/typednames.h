// Names typed into the Add Channel and satellite dialogs: the bytes they are
// stored as, so that they read back as typed, or why they cannot be stored.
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

// A new service name for the transponder tp: Latin-1 when it holds the
// name, else the character table that holds all of it, with its selector,
// the tables of the names already on tp first (platform::DvbNewNameBytes),
// in at most 21 bytes so that the 22-byte field keeps a terminator. Never
// cut: a name no table holds whole in 21 bytes is refused with the
// character that does not go and why.
TypedName ChannelNameField(const QString& typed, const TpInfo& tp);

// A satellite name: Latin-1 characters only (the field has no character
// table), at most 15 bytes and a terminator in the 16-byte field; any other
// character is refused, named in the message.
TypedName SatelliteNameField(const QString& typed);
