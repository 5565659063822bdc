/*
 * Collects a service list's handles, names or records into vectors for tests. ServicesIn first
 * asks for the count, then for the first handle and each next one. ServiceRecordsOn asks for the
 * nth handle on a transponder until the library reports an error or gives an invalid handle. Names
 * are cut at the first zero byte within their fixed buffer.
 */
#include "servicewalk.h"

#include <cstring>

namespace {
constexpr uint16_t kAnyNumber = 0x3FFF;
} // namespace

std::vector<SvcHandle> ServicesIn(SvcListId list, uint8_t type) {
    std::vector<SvcHandle> handles;
    uint16_t count = 0;
    SLM_GetNumServicesInList(list, kAnyNumber, type, &count);
    SvcHandle handle = SVC_HANDLE_INVALID;
    for (uint16_t i = 0; i < count; ++i) {
        // Passes 0 on the first call and 1 on each later one, with the previous handle passed back
        // in.
        if (SLM_GetNextServiceHandle(handle, list, kAnyNumber, type, i == 0 ? 0 : 1, &handle) !=
            DBERR_OK)
            break;
        handles.push_back(handle);
    }
    return handles;
}

std::string ServiceName(SvcHandle handle) {
    uint8_t name[SVC_NAME_LEN] = {};
    SLM_GetServiceName(handle, name);
    const char* bytes = reinterpret_cast<const char*>(name);
    // strnlen stops at the buffer's end when a name fills it with no terminator.
    return std::string(bytes, strnlen(bytes, sizeof name));
}

std::vector<SvcInfo> ServiceRecordsOn(const TpInfo& tp) {
    std::vector<SvcInfo> records;
    // There is no count here; the loop ends only on an error or an invalid handle.
    for (uint32_t n = 0;; ++n) {
        SvcHandle handle = SVC_HANDLE_INVALID;
        if (SLM_GetNthServiceHandleWithTpInfo(&tp, n, &handle) != DBERR_OK ||
            handle == SVC_HANDLE_INVALID)
            break;
        SvcInfo info{};
        if (SLM_GetServiceInfo(handle, &info) != DBERR_OK) break;
        records.push_back(info);
    }
    return records;
}

std::vector<std::string> ServiceNamesOn(const TpInfo& tp) {
    std::vector<std::string> names;
    for (const SvcInfo& info : ServiceRecordsOn(tp)) {
        const char* name = reinterpret_cast<const char*>(info.name);
        names.emplace_back(name, strnlen(name, sizeof info.name));
    }
    return names;
}
