// Reads a list's services through the public surface alone, the way the
// views walk a list: its count, then the first service and each next one.
#pragma once

#include "slm.h"

#include <string>
#include <vector>

// The handles of a list's services of a type (SVC_TYPE_ANY for all), in
// list order; the walk ends early where the library gives no next service.
std::vector<SvcHandle> ServicesIn(SvcListId list, uint8_t type);
// A service's name as the list shows it, up to its terminator.
std::string ServiceName(SvcHandle handle);
// The records of the services on a transponder, in the channel list's
// order; the walk ends where the library gives no next service or record.
std::vector<SvcInfo> ServiceRecordsOn(const TpInfo& tp);
// The names of those services, each up to its terminator.
std::vector<std::string> ServiceNamesOn(const TpInfo& tp);
