/*
 * Checks how the theme in use is chosen from the id saved in the player preferences and how that
 * id is written back. AddThemes puts themes on app entities, Initialize selects one into the
 * config context, and Execute saves the id of the selected theme, also after a replacement. The
 * preferences are reached through static calls, so the fixture installs an in-memory store for
 * each test.
 */
#include "app/config/ThemeUserDataSystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/config/ConfigError.h"
#include "app/config/TextResources.h"
#include "app/config/ThemeConfigTemplate.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "ecs/Contexts.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace tessera {
namespace {

// The shipped default theme under another id.
std::unique_ptr<ThemeConfigTemplate> ThemeWithId(const std::string& id) {
    nlohmann::json json;
    std::ifstream(ResourceDirectory() / "config" / "themes" / "DefaultTheme.json") >> json;
    // Only the id differs, so every other field stays that of a complete theme file.
    json["Id"] = id;
    return std::make_unique<ThemeConfigTemplate>(AssetValue(json));
}

class ThemeUserDataSystemTest : public ::testing::Test {
  protected:
    void SetUp() override { PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>()); }
    void TearDown() override { PlayerPrefs::Install(nullptr); }

    void AddThemes(const std::vector<std::string>& ids) {
        for (const auto& id : ids) {
            themes_.push_back(ThemeWithId(id));
            // The entity gets a bare pointer while themes_ keeps ownership. Since the vector holds
            // unique_ptrs, its growth does not move the themes themselves.
            contexts_.app().CreateEntity()->AddTheme(id, themes_.back().get());
        }
    }

    Contexts contexts_;
    std::vector<std::unique_ptr<ThemeConfigTemplate>> themes_;
    // Built from contexts_, so it must be declared after it. It exists before AddThemes runs, and
    // the themes need to be there only by Initialize.
    ThemeUserDataSystem system_{contexts_};
};

struct SelectionCase {
    const char* name;
    std::optional<std::string> saved;
    std::string selected;
};

// GoogleTest finds this by overload and prints the case's name instead of its raw bytes.
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

class ThemeSelectionTest : public ThemeUserDataSystemTest,
                           public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(ThemeSelectionTest, SelectsAndSavesInTheFirstPass) {
    AddThemes({"Dark", "Default", "Light"});
    if (GetParam().saved) {
        PlayerPrefs::SetString("Tessera.Theme.Id", *GetParam().saved);
    }
    system_.Initialize();
    ASSERT_TRUE(contexts_.config().hasThemeConfig());
    EXPECT_EQ(contexts_.config().theme()->Id(), GetParam().selected);
    // With nothing saved, Initialize selects "Default" but writes no key yet; the Execute below
    // does. In the "Blue" case that same Execute replaces the unknown id with "Default".
    EXPECT_EQ(PlayerPrefs::HasKey("Tessera.Theme.Id"), GetParam().saved.has_value());

    system_.Execute();
    EXPECT_EQ(PlayerPrefs::GetString("Tessera.Theme.Id"), GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(SavedIds, ThemeSelectionTest,
                         ::testing::Values(SelectionCase{"NothingSaved", std::nullopt, "Default"},
                                           SelectionCase{"Default", "Default", "Default"},
                                           SelectionCase{"AnotherTheme", "Dark", "Dark"},
                                           SelectionCase{"UnknownId", "Blue", "Default"},
                                           SelectionCase{"IdsAreCaseSensitive", "dark", "Default"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The function is static and reads the preferences alone: no theme has been added and Initialize
// has not run.
TEST_F(ThemeUserDataSystemTest, CurrentThemeIdIsTheSavedIdOrDefault) {
    EXPECT_EQ(ThemeUserDataSystem::CurrentThemeId(), "Default");
    PlayerPrefs::SetString("Tessera.Theme.Id", "Dark");
    EXPECT_EQ(ThemeUserDataSystem::CurrentThemeId(), "Dark");
}

TEST_F(ThemeUserDataSystemTest, SavesEveryReplacement) {
    AddThemes({"Default", "Dark"});
    system_.Initialize();
    system_.Execute();
    // Index 1 is "Dark", by the order given to AddThemes.
    contexts_.config().ReplaceThemeConfig(themes_[1].get());
    system_.Execute();
    EXPECT_EQ(PlayerPrefs::GetString("Tessera.Theme.Id"), "Dark");
}

TEST_F(ThemeUserDataSystemTest, WithoutADefaultThemeNoThemeCanBeSelected) {
    AddThemes({"Dark"});
    // Neither the saved "Blue" nor the fallback "Default" is among the themes, so nothing is left
    // to select.
    PlayerPrefs::SetString("Tessera.Theme.Id", "Blue");
    EXPECT_THROW(system_.Initialize(), ConfigError);
    EXPECT_FALSE(contexts_.config().hasThemeConfig());
}

}  // namespace
}  // namespace tessera
