#pragma once

#include <string>

namespace engine {

// What the device says of itself. The headless host is a desktop; the operating-system text is
// the kernel's name and release as the system reports them. Both are settable for tests.
// Main thread only.
class SystemInfo {
  public:
    // The engine's device-type name: "Handheld", "Console", "Desktop" or "Unknown".
    static const std::string& deviceType();
    static const std::string& operatingSystem();

    static void setDeviceType(std::string value);
    static void setOperatingSystem(std::string value);
};

}  // namespace engine
