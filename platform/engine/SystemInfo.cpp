/*
 * Keeps two process-wide strings, each created on first use and shared by its getter and setter,
 * so a reference handed out earlier shows a value set later.
 */
#include "platform/engine/SystemInfo.h"

#include <sys/utsname.h>

#include <utility>

namespace engine {
namespace {

std::string ReadOperatingSystem() {
    utsname name{};
    if (uname(&name) != 0) {
        return "Unknown";
    }
    return std::string(name.sysname) + " " + name.release;
}

std::string& DeviceType() {
    static std::string value = "Desktop";
    return value;
}

std::string& OperatingSystem() {
    // Asks the system once, on the first call, even when that call comes from the setter.
    static std::string value = ReadOperatingSystem();
    return value;
}

}  // namespace

const std::string& SystemInfo::deviceType() { return DeviceType(); }

const std::string& SystemInfo::operatingSystem() { return OperatingSystem(); }

void SystemInfo::setDeviceType(std::string value) { DeviceType() = std::move(value); }

void SystemInfo::setOperatingSystem(std::string value) { OperatingSystem() = std::move(value); }

}  // namespace engine
