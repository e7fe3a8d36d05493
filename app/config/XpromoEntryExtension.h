#pragma once

#include <string>

#include "app/config/XpromoEntry.h"

namespace tessera {

// What the running platform reads of a cross-promotion record.
class XpromoEntryExtension {
  public:
    XpromoEntryExtension() = delete;

    // The attribution tracker token of the entry's click report on this platform.
    static const std::string& Tracker(const XpromoEntry& entry) { return entry.AndroidTracker; }
};

}  // namespace tessera
