/*
 * Checks the default device description and that tests can replace it through static setters.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/SystemInfo.h"

namespace engine {
namespace {

TEST(SystemInfoTest, TheHeadlessHostIsADesktopNamingItsSystem) {
    EXPECT_EQ(SystemInfo::deviceType(), "Desktop");
    EXPECT_FALSE(SystemInfo::operatingSystem().empty());
}

TEST(SystemInfoTest, TestsMayChangeWhatTheDeviceSays) {
    // The values are static and outlive the test, so they are saved here and put back at the end
    // to keep later tests unaffected.
    const std::string type = SystemInfo::deviceType();
    const std::string system = SystemInfo::operatingSystem();
    SystemInfo::setDeviceType("Handheld");
    SystemInfo::setOperatingSystem("Android OS 13");
    EXPECT_EQ(SystemInfo::deviceType(), "Handheld");
    EXPECT_EQ(SystemInfo::operatingSystem(), "Android OS 13");
    SystemInfo::setDeviceType(type);
    SystemInfo::setOperatingSystem(system);
}

}  // namespace
}  // namespace engine
