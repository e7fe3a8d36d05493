#include "app/config/TextResources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tessera {
namespace {

class TextResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        directory_ = std::filesystem::path(::testing::TempDir()) /
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directories(directory_ / "text");
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::filesystem::path AddResource(const std::string& name, const std::string& text) {
        const auto path = directory_ / "text" / (name + ".txt");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path directory_;
};

TEST_F(TextResourcesTest, LoadsTheWholeTextOfANamedResource) {
    AddResource("base", "a=1\r\nb=2\n");
    const TextResources resources(directory_);
    EXPECT_TRUE(resources.Exists("base"));
    EXPECT_EQ(resources.Load("base"), "a=1\r\nb=2\n");
    EXPECT_FALSE(resources.Exists("German"));
    EXPECT_EQ(resources.Load("German"), std::nullopt);
}

TEST_F(TextResourcesTest, NamesThatLeaveTheDirectoryNameNothing) {
    AddResource("base", "a=1");
    std::ofstream(directory_ / "outside.txt") << "a=1";
    const TextResources resources(directory_);
    for (const char* name : {"", ".", "..", "../outside", "text/base", "..\\outside"}) {
        EXPECT_FALSE(resources.Exists(name)) << name;
        EXPECT_EQ(resources.Load(name), std::nullopt) << name;
    }
}

TEST_F(TextResourcesTest, AnUnreadableResourceIsNoEmptyText) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not bind the superuser";
    }
    const auto path = AddResource("base", "a=1");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    EXPECT_EQ(TextResources(directory_).Load("base"), std::nullopt);
    EXPECT_EQ(ReadWholeFile(path), std::nullopt);
}

}  // namespace
}  // namespace tessera
