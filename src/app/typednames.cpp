/*
 * Turns a typed channel or satellite name into the zero-padded bytes of its record field, or into
 * a refusal that names the character that does not fit. Channel names are encoded by
 * platform::DvbNewNameBytes, given the names already on the same transponder. Satellite names are
 * checked for control characters, then for Latin-1, and then copied.
 */
#include "typednames.h"

#include "base/dvbname.h"
#include "base/text.h"
#include "servicecells.h"

#include <vector>

namespace {

QString Character(char32_t c) {
    return QString::fromUcs4(&c, 1);
}

// "U+0085": a control character shows nothing between quotes.
QString CodePoint(char32_t c) {
    // Gives "U+" and at least four hex digits, zero-padded and upper-cased: 0x85 gives U+0085.
    return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
}

// The name fields of the services on tp, in the channel list's order.
std::vector<std::string> NamesOn(const TpInfo& tp) {
    std::vector<std::string> names;
    SvcHandle handle = SVC_HANDLE_INVALID;
    // Walks the services by index until the lookup stops returning DBERR_OK; a service whose
    // record cannot be read is skipped rather than ending the walk.
    for (uint32_t n = 0; SLM_GetNthServiceHandleWithTpInfo(&tp, n, &handle) == DBERR_OK; ++n) {
        SvcInfo record{};
        if (SLM_GetServiceInfo(handle, &record) != DBERR_OK) continue;
        // Keeps all SVC_NAME_LEN bytes, terminator and padding included, not only those up to the
        // first zero.
        names.emplace_back(reinterpret_cast<const char*>(record.name), SVC_NAME_LEN);
    }
    return names;
}

} // namespace

QString ControlCharacterRefusal(const QString& typed, char32_t c, NameKind kind) {
    // The first byte of a channel name chooses its table.
    if (kind == NameKind::channel && typed.startsWith(Character(c)) && c >= 0x01 && c <= 0x1F)
        return QStringLiteral("The name cannot be stored: it begins with the control character "
                              "%1, which at the start of a name would choose another character "
                              "table.")
            .arg(CodePoint(c));
    // Reached for a control character that is not at the start, one outside 0x01-0x1F, or any
    // satellite name.
    return QStringLiteral("The name cannot be stored: it holds the control character %1, which a "
                          "%2 name does not show.")
        .arg(CodePoint(c),
             kind == NameKind::channel ? QStringLiteral("channel") : QStringLiteral("satellite"));
}

TypedName ChannelNameField(const QString& typed, const TpInfo& tp) {
    TypedName name;
    const platform::DvbNewName encoded =
        platform::DvbNewNameBytes(typed, NamesOn(tp), kNameCommitLength);
    switch (encoded.result) {
    case platform::DvbNewName::encoded:
        name.stored = true;
        name.bytes = encoded.bytes;
        // Pads the encoded bytes with zeros to the field's full SVC_NAME_LEN.
        name.bytes.resize(SVC_NAME_LEN, '\0');
        return name;
    case platform::DvbNewName::unencodable:
        name.refusal = QStringLiteral("The name \"%1\" cannot be stored: no character table a "
                                      "channel name can be written in has the character \"%2\".")
                           .arg(typed, Character(encoded.refused));
        return name;
    case platform::DvbNewName::control:
        name.refusal = ControlCharacterRefusal(typed, encoded.refused, NameKind::channel);
        return name;
    case platform::DvbNewName::tooLong:
        name.refusal = QStringLiteral("The name \"%1\" cannot be stored: written in %2 it does not "
                                      "fit in the %3 bytes of a channel name, from the character "
                                      "\"%4\" on.")
                           .arg(typed, encoded.table)
                           .arg(static_cast<int>(kNameCommitLength))
                           .arg(Character(encoded.refused));
        return name;
    }
    return name;
}

TypedName SatelliteNameField(const QString& typed) {
    TypedName name;
    // Control characters are checked first because the low ones lie inside Latin-1 and would pass
    // the second check.
    if (const auto c = platform::FirstControlCharacter(typed)) {
        name.refusal = ControlCharacterRefusal(typed, *c, NameKind::satellite);
        return name;
    }
    if (const char32_t c = platform::FirstOutsideLatin1(typed)) {
        name.refusal = QStringLiteral("The name \"%1\" cannot be stored: a satellite name is "
                                      "written in Latin-1, which has no character \"%2\".")
                           .arg(typed, Character(c));
        return name;
    }
    name.stored = true;
    // The dialog's length check comes first; the field keeps its terminator.
    name.bytes = typed.toLatin1().toStdString();
    // Both resizes pad with zeros, and the first cuts a longer name, so the last byte is always a
    // terminator: in a 16-byte field a 5-byte name gets 11 zeros.
    name.bytes.resize(SAT_NAME_LEN - 1);
    name.bytes.resize(SAT_NAME_LEN, '\0');
    return name;
}
