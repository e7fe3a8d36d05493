/*
 * Checks the fixed list of platform languages and the narrower list of those that have a text
 * resource. The second is found by looking into a folder, so the fixture gives each test a
 * directory of its own and fills it with tiny files.
 */
#include "app/services/localization/LanguageUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/config/TextResources.h"

namespace tessera {
namespace {

class LanguageUtilTest : public ::testing::Test {
  protected:
    void SetUp() override {
        directory_ = std::filesystem::path(::testing::TempDir()) /
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Removes what an interrupted earlier run may have left, since a stray file would count as
        // a language.
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directories(directory_ / "text");
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    void AddResource(const std::string& name) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before anything reads it.
        std::ofstream(directory_ / "text" / (name + ".txt")) << "a=1\n";
    }

    std::filesystem::path directory_;
};

TEST_F(LanguageUtilTest, AvailableLanguagesInPlatformOrder) {
    const auto& languages = LanguageUtil::GetAvailableLanguages();
    ASSERT_EQ(languages.size(), 43u);
    EXPECT_EQ(languages.front(), "Afrikaans");
    EXPECT_EQ(languages[10], "English");
    EXPECT_EQ(languages[31], "SerboCroatian");
    EXPECT_EQ(languages[40], "ChineseSimplified");
    EXPECT_EQ(languages.back(), "Unknown");
}

// The files are added out of order, yet the result follows the platform list. "base" and
// "double-length" are no platform languages and drop out. English is appended regardless, so here
// it appears twice.
TEST_F(LanguageUtilTest, ImplementedAreThoseWithResourcesInOrderThenEnglish) {
    AddResource("Polish");
    AddResource("German");
    AddResource("English");
    AddResource("base");
    AddResource("double-length");
    EXPECT_EQ(LanguageUtil::GetImplementedLanguages(TextResources(directory_)),
              (std::vector<std::string>{"English", "German", "Polish", "English"}));
}

TEST_F(LanguageUtilTest, EnglishEvenWithoutResources) {
    EXPECT_EQ(LanguageUtil::GetImplementedLanguages(TextResources(directory_ / "absent")),
              std::vector<std::string>{"English"});
}

}  // namespace
}  // namespace tessera
