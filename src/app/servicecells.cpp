/*
 * Turns a service record into the texts of the channel list's cells, and committed cell texts back
 * into changes to the record. ServiceCellText chooses a formatter by column: decimals for numbers
 * and PIDs, the name decoder for the name, the flag bits for the type, and two database lookups
 * for the CA family. ApplyCellText works the other way: names go through SetName, PIDs through
 * ParsePidText, and lock and type are set from fixed strings. Display-only columns return write
 * and leave the record as it was. NameRefusal runs the same encoding call as SetName, so its
 * explanation matches the refusal.
 */
#include "servicecells.h"

#include "base/dvbname.h"
#include "typednames.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

std::string Decimal(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    return text;
}

// The name as its character table shows it, never read past its 22 bytes.
std::string NameText(const SvcInfo& record) {
    return platform::DvbNameText(record.name, SVC_NAME_LEN).toStdString();
}

const char* TypeText(const SvcInfo& record) {
    // DB_GetBits reads the type field out of the flags; any value other than TV or radio shows as
    // "ETC".
    switch (DB_GetBits(record.flags, SVCF_TYPE_LO, SVCF_TYPE_W)) {
    case SVC_TYPE_TV:
        return "T V";
    case SVC_TYPE_RADIO:
        return "RADIO";
    default:
        return "ETC";
    }
}

// The family name of the first CA id; "ETC" for none or an unknown family.
std::string CasText(const SvcInfo& record) {
    CasBit bit = CAS_BIT_NONE;
    const char* name = nullptr;
    // There are two lookups: the CA id gives the family bit, and the bit gives the name. A failure
    // at either step, or a null name, gives "ETC".
    if (SLM_GetCasBit(record.casId[0], &bit) != DBERR_OK) return "ETC";
    if (SLM_GetCasName(bit, &name) != DBERR_OK || name == nullptr) return "ETC";
    return name;
}

// The text in the stored name's own table, its selector kept, in at most
// 21 bytes, then zeros to the end of the field: a byte of the old name left
// behind would read as a character nobody typed. False, the record
// untouched, when the table cannot hold the text or it would not read back
// as typed.
bool SetName(const std::string& text, SvcInfo* record) {
    // The current name is passed in so the encoder keeps its table and selector; kNameCommitLength
    // (21) always leaves the field's last byte free for a zero.
    const platform::DvbNameEncoding name = platform::DvbNameBytes(
        QString::fromStdString(text), record->name, SVC_NAME_LEN, kNameCommitLength);
    if (name.result != platform::DvbNameEncoding::encoded) return false;
    // The whole field is cleared before the copy: 10 new bytes over an 18-byte old name leave
    // bytes 10 to 21 zero rather than old characters.
    std::memset(record->name, 0, SVC_NAME_LEN);
    std::memcpy(record->name, name.bytes.data(), name.bytes.size());
    return true;
}

} // namespace

std::string ServiceCellText(int column, int n, const SvcInfo& record, int number) {
    switch (column) {
    case colChannelNo:
        // n counts from 0 and the cell counts from 1, so row 0 shows "1".
        return Decimal(static_cast<unsigned>(n) + 1);
    case colServiceName:
        return NameText(record);
    case colVid:
        return Decimal(record.videoPid);
    case colAid:
        return Decimal(record.audioPid);
    case colPcrPid:
        return Decimal(record.pcrPid);
    case colServiceId:
        // A number of -1 (not known) gives an empty cell.
        return number < 0 ? std::string() : Decimal(static_cast<unsigned>(number));
    case colLock:
        return (record.flags & SVCF_LOCK) ? "TRUE" : "FALSE";
    case colType:
        return TypeText(record);
    case colCas:
        return CasText(record);
    default:
        return std::string();
    }
}

bool ParsePidText(const char* text, std::uint16_t* pid) {
    if (text == nullptr || *text == '\0') return false;
    unsigned value = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        // Signs, spaces and any other non-digit are refused. "8193" is refused at its last digit
        // because 8193 > 8192, while "08192" is taken as 8192.
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + static_cast<unsigned>(*p - '0');
        if (value > kLargestPid) return false; // stops before the sum can grow past 32 bits
    }
    *pid = static_cast<std::uint16_t>(value);
    return true;
}

CellCommit ApplyCellText(int column, const std::string& text, SvcInfo* record) {
    if (record == nullptr) return CellCommit::refuse;
    switch (column) {
    case colServiceName:
        return SetName(text, record) ? CellCommit::write : CellCommit::refuse;
    case colVid:
        return ParsePidText(text.c_str(), &record->videoPid) ? CellCommit::write
                                                             : CellCommit::refuse;
    case colAid:
        return ParsePidText(text.c_str(), &record->audioPid) ? CellCommit::write
                                                             : CellCommit::refuse;
    case colPcrPid:
        return ParsePidText(text.c_str(), &record->pcrPid) ? CellCommit::write : CellCommit::refuse;
    case colLock:
        // Only the exact text "FALSE" clears the lock; "false", "" or "TRUE" all set it. The
        // comparison stops at the text's first zero byte.
        if (std::strcmp(text.c_str(), "FALSE") == 0)
            record->flags &= ~SVCF_LOCK;
        else
            record->flags |= SVCF_LOCK;
        return CellCommit::write;
    case colType: {
        // Only the exact "T V" makes the service TV. Any other text, including the "ETC" a cell
        // may show, stores the radio type.
        const uint32_t type = std::strcmp(text.c_str(), "T V") == 0 ? SVC_TYPE_TV : SVC_TYPE_RADIO;
        record->flags = DB_SetBits(record->flags, SVCF_TYPE_LO, SVCF_TYPE_W, type);
        return CellCommit::write;
    }
    case colChannelNo:
    case colServiceId:
    case colCas:
        // The record goes back exactly as it was read.
        return CellCommit::write; // shown only: the record goes back as it was
    default:
        return CellCommit::refuse;
    }
}

QString NameRefusal(const std::string& text, const SvcInfo& record) {
    const QString typed = QString::fromStdString(text);
    // This is the same encoder call SetName makes with the same arguments, so the result explains
    // exactly the refusal SetName gave.
    const platform::DvbNameEncoding name =
        platform::DvbNameBytes(typed, record.name, SVC_NAME_LEN, kNameCommitLength);
    const QString stored = platform::DvbNameText(record.name, SVC_NAME_LEN);
    switch (name.result) {
    case platform::DvbNameEncoding::unencodable:
        // %1 is the stored name, %2 the table's name, and %3 the refused character, built from its
        // single UCS-4 code point.
        return QStringLiteral("The name \"%1\" is written in %2, which has no character \"%3\". "
                              "The name is kept as it was.")
            .arg(stored, platform::DvbTableName(record.name, SVC_NAME_LEN),
                 QString::fromUcs4(&name.refused, 1));
    case platform::DvbNameEncoding::unknownTable:
        return QStringLiteral("The name \"%1\" is written in a character table this editor does "
                              "not know, so it cannot be renamed here. The name is kept as it was.")
            .arg(stored);
    case platform::DvbNameEncoding::notAsTyped:
        // A control character gets the message shared with other name kinds, followed by the
        // sentence about the kept name.
        if (platform::IsControlCharacter(name.refused))
            return ControlCharacterRefusal(typed, name.refused, NameKind::channel) +
                   QStringLiteral(" The name \"%1\" is kept as it was.").arg(stored);
        return QStringLiteral("The name \"%1\" is written in %2, which would not show the "
                              "character \"%3\" as typed. The name is kept as it was.")
            .arg(stored, platform::DvbTableName(record.name, SVC_NAME_LEN),
                 QString::fromUcs4(&name.refused, 1));
    case platform::DvbNameEncoding::encoded:
        break;
    }
    // An encodable text gives an empty string, meaning there is nothing to refuse.
    return QString();
}
