/*
 * Runs the localization systems against real text files in a temporary folder and checks the
 * table, the saved language and the log. Start only initializes, which sets the language; a table
 * is built and the language saved when Execute handles that change. Tests therefore change the
 * language or a file first, then execute, then look. When a resource cannot be used, the error is
 * logged and the table stays as it was, or absent if there was none.
 */
#include "app/services/localization/LocalizationSystems.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/services/localization/Localization.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "platform/log/Printable.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;

class LocalizationSystemsTest : public ::testing::Test {
  protected:
    // The appender and the preference store are registered globally, so TearDown has to take both
    // out again.
    void SetUp() override {
        PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
        logging::AddAppender(log_);
        fs::remove_all(resources_);
        fs::create_directories(resources_ / "text");
        Write("base", "Settings.Title=Settings\nGreeting=Hello\nOnlyBase=from base");
        Write("German", "Settings.Title=Einstellungen\nGreeting=Hallo");
        // The second line has no equals sign, which makes the whole resource invalid although its
        // first line is fine.
        Write("Broken", "Settings.Title=Kaputt\nno equals sign here");
    }
    void TearDown() override {
        logging::RemoveAppender(log_);
        PlayerPrefs::Install(nullptr);
        fs::remove_all(resources_);
    }

    void Write(const std::string& name, const std::string& text) {
        std::ofstream(resources_ / "text" / (name + ".txt")) << text;
    }
    // Stops after Initialize so that a test can look at the state before the first Execute.
    void Start(const std::string& systemLanguage) {
        systems_ =
            std::make_unique<LocalizationSystems>(contexts_, systemLanguage, TextResources(resources_));
        systems_->Initialize();
    }
    // Null until a table has been built. Comparing this pointer before and after a change shows
    // whether the table was replaced.
    Localization* Current() {
        return contexts_.app().hasLocalization() ? contexts_.app().localization().value : nullptr;
    }
    std::string Saved() { return PlayerPrefs::GetString("Tessera.Localization.Language", "<none>"); }

    const fs::path resources_ =
        fs::path(::testing::TempDir()) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::shared_ptr<logging::MemoryAppender> log_ = std::make_shared<logging::MemoryAppender>();
    Contexts contexts_;
    // Declared after the contexts it was built with, so it is destroyed before them.
    std::unique_ptr<LocalizationSystems> systems_;
};

// After Initialize the language is known, but there is no table and nothing is saved; both follow
// in the first Execute. OnlyBase is missing from the German file and so comes from the base texts.
TEST_F(LocalizationSystemsTest, StartsWithTheSystemLanguageAndBuildsInTheFirstPass) {
    Start("German");
    EXPECT_EQ(contexts_.app().language().Value, "German");
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(Saved(), "<none>");

    systems_->Execute();
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->SettingsTitle(), "Einstellungen");
    EXPECT_EQ(Current()->Item("OnlyBase"), "from base");
    EXPECT_EQ(Saved(), "German");
}

// A language without a file is no error: the base texts alone make the table, and a key they lack
// is returned as its own text.
TEST_F(LocalizationSystemsTest, LanguageWithoutResourceReadsTheBaseTexts) {
    Start("English");
    systems_->Execute();
    EXPECT_EQ(Current()->SettingsTitle(), "Settings");
    EXPECT_EQ(Current()->Item("Missing"), "Missing");
}

TEST_F(LocalizationSystemsTest, EveryChangeSavesAndRebuilds) {
    Start("English");
    systems_->Execute();
    contexts_.app().ReplaceLanguage("German");
    systems_->Execute();
    EXPECT_EQ(Current()->Item("Greeting"), "Hallo");
    EXPECT_EQ(Saved(), "German");
    contexts_.app().ReplaceLanguage("English");
    systems_->Execute();
    EXPECT_EQ(Current()->Item("Greeting"), "Hello");
    EXPECT_EQ(Saved(), "English");
}

// The language and the table part ways here: "Broken" is saved as the language, while the texts
// are still the German ones from the same table object.
TEST_F(LocalizationSystemsTest, InvalidTextKeepsThePreviousTable) {
    Start("German");
    systems_->Execute();
    Localization* before = Current();

    contexts_.app().ReplaceLanguage("Broken");
    systems_->Execute();
    EXPECT_EQ(Current(), before);
    EXPECT_EQ(Current()->SettingsTitle(), "Einstellungen");
    EXPECT_EQ(Saved(), "Broken");
    EXPECT_THAT(log_->Lines(), ::testing::Contains(::testing::AllOf(
                                   ::testing::HasSubstr("[ERROR]"),
                                   ::testing::HasSubstr("Invalid key: no equals sign here"))));
}

TEST_F(LocalizationSystemsTest, InvalidTextAtStartLeavesNoTable) {
    Start("Broken");
    systems_->Execute();
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(LocalizationSystemsTest, MissingBaseIsLoggedAndLeavesNoTable) {
    // Removed before Start, so the base is missing on the first build. The German file is still
    // there, but it cannot make a table alone.
    fs::remove(resources_ / "text" / "base.txt");
    Start("German");
    systems_->Execute();
    EXPECT_EQ(Current(), nullptr);
    EXPECT_THAT(log_->Lines(), ::testing::Contains(::testing::HasSubstr("\"base\" is missing")));
}

TEST_F(LocalizationSystemsTest, OversizedTextKeepsThePreviousTable) {
    Start("English");
    systems_->Execute();
    Localization* before = Current();
    // One byte over the limit, which the message gives as 8388608, or 8 * 1024 * 1024. Starting in
    // English means the German file is first needed after it has grown.
    fs::resize_file(resources_ / "text" / "German.txt", kMaxFileSize + 1);
    contexts_.app().ReplaceLanguage("German");
    systems_->Execute();
    EXPECT_EQ(Current(), before);
    EXPECT_THAT(log_->Lines(), ::testing::Contains(::testing::HasSubstr(
                                   "German.txt\" is larger than 8388608 bytes; the texts stay as they were")));
}

// An invalid entry is quoted in the error; one of a megabyte is cut to a line of sane length.
TEST_F(LocalizationSystemsTest, AHugeInvalidEntryIsLoggedCut) {
    // The second entry is 1048576 escape characters without an equals sign. Printed as \x1B they
    // take four characters each, so the uncut line would exceed four million.
    Write("Broken", "Greeting=Hallo\n" + std::string(1 << 20, '\x1B'));
    Start("Broken");
    systems_->Execute();
    ASSERT_EQ(log_->Lines().size(), 1u);
    EXPECT_LT(log_->Lines()[0].size(), 2 * logging::kPrintableLimit);
    EXPECT_THAT(log_->Lines()[0], ::testing::HasSubstr("Invalid key: \\x1B\\x1B"));
    // The cut line ends with a size in bytes, so the reader can tell that text was left out.
    EXPECT_THAT(log_->Lines()[0], ::testing::EndsWith(" bytes)"));
}

// Joined to the text folder, this name would lead back to secret.txt, which exists. It is handled
// like a language without a file: "Hello" comes from the base, so the table was rebuilt and is
// neither the German one nor the secret text.
TEST_F(LocalizationSystemsTest, LanguageNameNeverLeavesTheTextFolder) {
    Write("secret", "Greeting=leaked");
    fs::create_directories(resources_ / "text" / "sub");
    Start("German");
    systems_->Execute();
    contexts_.app().ReplaceLanguage("../text/secret");
    systems_->Execute();
    EXPECT_EQ(Current()->Item("Greeting"), "Hello");
}

}  // namespace
}  // namespace tessera
