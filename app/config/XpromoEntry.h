#pragma once

#include <string>

namespace tessera {

// One cross-promotion record of the service configuration.
struct XpromoEntry {
    std::string Name;
    std::string AppStoreAppId;
    std::string GooglePlayAppId;
    std::string AndroidTracker;
    std::string iOSTracker;
    std::string VideoClip;  // asset name
    bool NonEuOnly = false;
};

}  // namespace tessera
