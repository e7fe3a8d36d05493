/*
 * Runs LoadConfigs and ResourceDirectory on real files. The shipped resources have to load with
 * plausible values, and copies with one change each have to fail with a fitting ConfigError. Each
 * BrokenCase carries its change and a piece of the expected message; the fixture makes a new copy
 * of the resource folder, the single parameterised test applies the change and loads the copy, and
 * TearDown deletes it. The case tables all feed that one test, so a further failure needs just
 * another table entry.
 */
#include "app/config/ConfigLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include <sys/stat.h>

#include "app/config/ConfigError.h"
#include "app/config/IRemoteConfig.h"
#include "app/config/TextResources.h"
#include "platform/engine/Console.h"
#include "platform/log/Printable.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The scenes the app registers: the app scene and the game scene.
bool ShippedScenes(std::int32_t buildIndex) { return buildIndex == 0 || buildIndex == 1; }

// Sets three of the secrets to recognisable values, so the shipped configuration test can find
// them again in the service configuration.
ServiceSecrets TestSecrets() {
    ServiceSecrets secrets;
    secrets.AdjustAppToken = "token";
    secrets.AdjustSecretInfo4 = 44;
    secrets.MaxSdkKey = "key";
    return secrets;
}

TEST(ShippedConfigsTest, LoadFromTheResourceDirectory) {
    engine::Console console;
    const auto configs = LoadConfigs(ResourceDirectory(), console, TestSecrets(), ShippedScenes);

    EXPECT_EQ(configs.app->TargetFrameRate(), 60);
    // Bounds instead of exact numbers: the shipped asset can be retuned within the loader's own
    // rules without breaking this test.
    EXPECT_GE(configs.game->RatePopupLevelInterval(), 1);
    EXPECT_FALSE(configs.view->StackableObjects().empty());
    EXPECT_LT(configs.scene->StartIndex(), configs.scene->EndIndex());
    EXPECT_EQ(configs.service->AdjustAppToken(), "token");
    EXPECT_EQ(configs.service->AdjustSecretInfo4(), 44);
    EXPECT_EQ(configs.service->MaxSdkKey(), "key");

    std::vector<std::string> ids;
    for (const auto& theme : configs.themes->Themes()) {
        ids.push_back(theme->Id());
    }
    // ElementsAre checks the order as well as the ids. The lines below rely on it when they take
    // index 0 as the default theme and index 1 as the dark one.
    EXPECT_THAT(ids, ::testing::ElementsAre("Default", "Dark"));
    const auto& defaultTheme = *configs.themes->Themes()[0];
    EXPECT_NE(defaultTheme.CameraBackgroundColor(), configs.themes->Themes()[1]->CameraBackgroundColor());
    EXPECT_EQ(defaultTheme.PopupAnimationEase(), tween::Ease::OutBack);
    EXPECT_EQ(defaultTheme.Button().LabelStyle, UiLabelStyle::ButtonText);
}

TEST(ShippedConfigsTest, RemoteDefaultSetsEveryRemoteMember) {
    engine::Console console;
    // A remote member that finds no usable value writes an error line. The capture staying empty
    // therefore shows that the shipped default text serves each remote member of both
    // configurations.
    console.setCapturing(true);
    const auto configs = LoadConfigs(ResourceDirectory(), console, {}, ShippedScenes);
    // The activation is reached through the IRemoteConfig interface here. A cast to a reference
    // throws std::bad_cast if the object does not implement it, so the test cannot skip the app
    // configuration unnoticed.
    dynamic_cast<IRemoteConfig&>(*configs.app).ActivateFetched();
    configs.game->ActivateFetched();
    EXPECT_TRUE(console.captured().empty());
}

TEST(ResourceDirectoryTest, EnvironmentOverridesTheDefault) {
    // Read before the variable is touched, as the reference for the last check. The variable
    // belongs to the whole process, so it is removed again at the end, or later tests would load
    // from elsewhere.
    const auto shipped = ResourceDirectory();
    ::setenv("TESSERA_RESOURCES", "/elsewhere", 1);
    EXPECT_EQ(ResourceDirectory(), fs::path("/elsewhere"));
    ::setenv("TESSERA_RESOURCES", "", 1);
    EXPECT_EQ(ResourceDirectory(), shipped);
    ::unsetenv("TESSERA_RESOURCES");
}

// A copy of the shipped resources with one change.
struct BrokenCase {
    // Also the suffix of the gtest name and part of the folder name, so it must be unique within
    // its table and made of letters and digits.
    const char* name;
    // Gets the root of the copied resources, which holds the config and text folders, not the
    // config folder itself.
    std::function<void(const fs::path& resources)> change;
    // A part of the message, not the whole. Entries can start in the middle of a path, as in
    // GameConfig.json": ..., because the folder before it differs from run to run.
    std::string error;
};

// gtest finds this by argument-dependent lookup. Without it a failing case would be shown as the
// raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Both streams are temporaries that close at the end of their statement, so the file is read
// completely before the output stream truncates it. A mistyped file name gives an unreadable
// stream, at which the parser throws, so the case fails instead of creating a new file.
void EditJson(const fs::path& file, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json json;
    std::ifstream(file) >> json;
    edit(json);
    std::ofstream(file) << json.dump(2);
}

// The path is relative to the config folder, so "themes/DarkTheme.json" means
// config/themes/DarkTheme.json. Both arguments are captured by value because the tables are built
// when the tests are registered, long before the returned function runs.
std::function<void(const fs::path&)> Edit(std::string file, std::function<void(nlohmann::json&)> edit) {
    return [file, edit](const fs::path& resources) { EditJson(resources / "config" / file, edit); };
}

class BrokenConfigTest : public ::testing::TestWithParam<BrokenCase> {
  protected:
    void SetUp() override {
        // The process id keeps runs of other checkouts, at the same time, out of each other's folder.
        resources_ = fs::path(::testing::TempDir()) /
                     ("configs-" + std::to_string(::getpid()) + "-" + std::string(GetParam().name));
        // Clears what an aborted run with the same process id may have left. Without an overwrite
        // option, fs::copy throws on files that already exist.
        fs::remove_all(resources_);
        fs::copy(ResourceDirectory(), resources_, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(resources_); }

    // Root of this case's private copy. Changes are made here and never in the shipped resources.
    fs::path resources_;
};

TEST_P(BrokenConfigTest, StopsWithAClearConfigurationError) {
    // Done outside the try block, so an exception while preparing the files fails the test and is
    // not mistaken for the expected error.
    GetParam().change(resources_);
    engine::Console console;
    try {
        LoadConfigs(resources_, console, {}, ShippedScenes);
        // Reached only if the broken resources load. An exception of a type other than ConfigError
        // is not caught below either, and gtest reports it as a failure.
        FAIL() << "loaded";
    } catch (const ConfigError& error) {
        EXPECT_THAT(error.what(), HasSubstr(GetParam().error));
    }
}

// Faults in the shape of an asset. The numbers sit just past their limits: 2147483648 is one above
// the largest 32-bit integer, -2147483649 one below the smallest, and 1e39 fits a double but not a
// float, which ends near 3.4e38. The value 80.0 is whole but is written back with its decimal
// point, which is what the integer check refuses.
INSTANTIATE_TEST_SUITE_P(
    Assets, BrokenConfigTest,
    ::testing::Values(
        BrokenCase{"MissingMember", Edit("GameConfig.json", [](auto& j) { j.erase("AdFreeSkips"); }),
                   "GameConfig.json\": the asset has no member \"AdFreeSkips\""},
        BrokenCase{"IntegerBeyond32Bits",
                   Edit("AppConfig.json", [](auto& j) { j["TargetFrameRate"] = 2147483648LL; }),
                   "AppConfig.json\": TargetFrameRate is out of range of a 32-bit integer"},
        BrokenCase{"NegativeBeyond32Bits",
                   Edit("SceneConfig.json", [](auto& j) { j["StartIndex"] = -2147483649LL; }),
                   "StartIndex is out of range of a 32-bit integer"},
        BrokenCase{"FloatWhereIntegerBelongs",
                   Edit("AppConfig.json", [](auto& j) { j["LoggingPort"] = 80.0; }),
                   "LoggingPort must be an integer"},
        BrokenCase{"FloatBeyondItsRange",
                   Edit("AppConfig.json", [](auto& j) { j["ReachabilityOnlineInterval"] = 1e39; }),
                   "ReachabilityOnlineInterval is out of range of a float"},
        BrokenCase{"TextWhereNumberBelongs",
                   Edit("ViewConfig.json", [](auto& j) { j["FlyingMoneyDelay"] = "0.1"; }),
                   "FlyingMoneyDelay must be a number"},
        BrokenCase{"NestedRecordMember",
                   Edit("ServiceConfig.json", [](auto& j) { j["XpromoEntries"][0]["NonEuOnly"] = "no"; }),
                   "XpromoEntries[0].NonEuOnly must be true or false"},
        BrokenCase{"ArrayElement",
                   Edit("GameConfig.json",
                        [](auto& j) {
                            // The braces build the array ["a", 2]; nlohmann makes an object only
                            // if each element is itself a pair starting with a string. The number
                            // is the second element, hence index 1 in the error.
                            j["AssociatedDomains"] = {"a", 2};
                        }),
                   "AssociatedDomains[1] must be a text"},
        BrokenCase{"UnknownEnumerator",
                   Edit("ServiceConfig.json", [](auto& j) { j["BannerPosition"] = "Middle"; }),
                   "BannerPosition \"Middle\" names no value"},
        BrokenCase{"ShortVector", Edit("GameConfig.json", [](auto& j) { j["ReferenceResolution"] = {1080}; }),
                   "ReferenceResolution must hold 2 numbers"},
        BrokenCase{"NotAnObject", Edit("LevelConfig.json", [](auto& j) { j = nlohmann::json::array(); }),
                   "LevelConfig.json\": the asset must be an object"},
        BrokenCase{"InvalidJson",
                   [](const fs::path&
                          r) { std::ofstream(r / "config" / "SceneConfig.json") << "{\"StartIndex\": 1,"; },
                   "SceneConfig.json\" is not valid JSON"},
        BrokenCase{"MissingAsset", [](const fs::path& r) { fs::remove(r / "config" / "ViewConfig.json"); },
                   "ViewConfig.json\" cannot be opened: No such file or directory"},
        BrokenCase{"MissingRemoteDefault",
                   [](const fs::path& r) { fs::remove(r / "text" / "RemoteConfig.txt"); },
                   "The text resource \"RemoteConfig\" cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds the text by which an error shows line feeds: two characters, backslash and n, for each.
// The limit on printed text counts these escaped characters, so HugeEnumeratorIsCut expects
// kPrintableLimit / 2 pairs and then the full size, 1 << 20 = 1048576 bytes.
std::string EscapedLineFeeds(std::size_t count) {
    std::string escaped;
    for (std::size_t i = 0; i < count; ++i) {
        escaped += "\\n";
    }
    return escaped;
}

// Replaces a file of the copy by something that is no readable asset.
std::function<void(const fs::path&)> Replace(std::string file, std::function<void(const fs::path&)> make) {
    return [file, make](const fs::path& resources) {
        // The old file has to go first: mkfifo, create_symlink and create_directory all fail on a
        // path that is taken. Unlike in Edit, the path is relative to the resource root, so text
        // files can be replaced too.
        fs::remove(resources / file);
        make(resources / file);
    };
}

// Files that would hang the start-up or fill the memory, and values beyond a double: each an error
// naming the file, found before anything is read.
INSTANTIATE_TEST_SUITE_P(
    Unreadable, BrokenConfigTest,
    ::testing::Values(
        BrokenCase{"Fifo",
                   Replace("config/AppConfig.json",
                           [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }),
                   "AppConfig.json\" is a FIFO"},
        BrokenCase{
            "LinkToDevZero",
            Replace("config/GameConfig.json", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }),
            "GameConfig.json\" is a device"},
        BrokenCase{"Directory",
                   Replace("config/LevelConfig.json", [](const fs::path& f) { fs::create_directory(f); }),
                   "LevelConfig.json\" is a directory"},
        BrokenCase{"Oversized",
                   Replace("config/themes/DarkTheme.json",
                           [](const fs::path& f) {
                               std::ofstream(f) << "{}";
                               // Grows the file with null bytes to 8388609, the smallest size
                               // above the limit of 8388608.
                               fs::resize_file(f, kMaxFileSize + 1);
                           }),
                   "DarkTheme.json\" is larger than 8388608 bytes"},
        BrokenCase{"NumberBeyondADouble",
                   [](const fs::path& r) {
                       // Written as raw text because a json value cannot carry 1e999: it lies
                       // beyond the largest double, about 1.8e308. Opening the stream truncates
                       // the old asset.
                       std::ofstream(r / "config" / "SceneConfig.json")
                           << R"({"StartIndex": 1e999, "EndIndex": 2})";
                   },
                   "SceneConfig.json\" is not valid JSON: [json.exception.out_of_range.406] number overflow"},
        BrokenCase{
            "OversizedRemoteDefault",
            [](const fs::path& r) { fs::resize_file(r / "text" / "RemoteConfig.txt", kMaxFileSize + 1); },
            "RemoteConfig.txt\" is larger than 8388608 bytes"},
        BrokenCase{"RemoteDefaultIsAFifo",
                   Replace("text/RemoteConfig.txt",
                           [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }),
                   "text/RemoteConfig.txt\" is a FIFO"},
        BrokenCase{
            "HugeEnumeratorIsCut",
            Edit("ServiceConfig.json", [](auto& j) { j["BannerPosition"] = std::string(1 << 20, '\n'); }),
            "BannerPosition \"" + EscapedLineFeeds(logging::kPrintableLimit / 2) +
                "... (1048576 bytes)\" names no value"}),
    [](const auto& info) { return std::string(info.param.name); });

// Values the game divides or counts by, which it does not check itself.
INSTANTIATE_TEST_SUITE_P(
    UnsoundValues, BrokenConfigTest,
    ::testing::Values(
        BrokenCase{"NoRatePopupInterval",
                   Edit("GameConfig.json", [](auto& j) { j["RatePopupLevelInterval"] = 0; }),
                   "RatePopupLevelInterval must be at least 1"},
        BrokenCase{"NoMaterialRepeatStreak",
                   Edit("GameConfig.json", [](auto& j) { j["MaterialRepeatStreak"] = -1; }),
                   "MaterialRepeatStreak must be at least 1"},
        BrokenCase{"NoShuffleGroups", Edit("LevelConfig.json", [](auto& j) { j["ShuffleGroups"] = 0; }),
                   "ShuffleGroups must be at least 1"},
        BrokenCase{"AllLowerLevelsRemoved",
                   Edit("LevelConfig.json", [](auto& j) { j["RemovedLowerLevels"] = 1.0; }),
                   "RemovedLowerLevels must be at least 0 and below 1"},
        BrokenCase{"EmptySceneRange",
                   Edit("SceneConfig.json",
                        [](auto& j) {
                            // Two pairs that start with strings become an object, which replaces
                            // the whole asset. EndIndex is exclusive, so 1 to 1 is an empty range.
                            j = {{"StartIndex", 1}, {"EndIndex", 1}};
                        }),
                   "SceneConfig.json\": EndIndex must be above StartIndex 1, or no scene is preloaded"},
        BrokenCase{"ReversedSceneRange",
                   Edit("SceneConfig.json",
                        [](auto& j) {
                            // The expected text stops after the start index, which is the part
                            // shared with the empty range.
                            j = {{"StartIndex", 1}, {"EndIndex", 0}};
                        }),
                   "SceneConfig.json\": EndIndex must be above StartIndex 1"},
        BrokenCase{"SceneRangeTooLargeToPreload",
                   Edit("SceneConfig.json",
                        [](auto& j) {
                            // Each bound fits in 32 bits and passes the range check, but their
                            // distance, 4294967295, does not. It must still be seen as more than
                            // 256 and not wrap to a small or negative number.
                            j = {{"StartIndex", -2147483648LL}, {"EndIndex", 2147483647}};
                        }),
                   "SceneConfig.json\": EndIndex lies more than 256 scenes above StartIndex -2147483648"},
        BrokenCase{
            "BuildIndicesWithoutAScene",
            Edit("SceneConfig.json",
                 [](auto& j) {
                     // The range covers 1, 2 and 3. ShippedScenes accepts only 0 and 1, so 2 and 3
                     // are listed as having no scene.
                     j = {{"StartIndex", 1}, {"EndIndex", 4}};
                 }),
            "SceneConfig.json\": EndIndex takes in build indices without a scene from StartIndex 1: 2, 3"},
        BrokenCase{"NoStackableObject",
                   Edit("ViewConfig.json", [](auto& j) { j["StackableObjects"] = nlohmann::json::array(); }),
                   "StackableObjects must name at least one template"}),
    [](const auto& info) { return std::string(info.param.name); });

// The Themes list holds template names, each leading to a file in config/themes, while the id
// stands inside that file. NoDefault therefore lists an existing template whose id is "Dark", and
// EmptyList ends in the same message. "../AppConfig" leads to a file that exists, so it has to be
// refused for its form, not as missing.
INSTANTIATE_TEST_SUITE_P(
    Themes, BrokenConfigTest,
    ::testing::Values(
        BrokenCase{"DuplicateId", Edit("themes/DarkTheme.json", [](auto& j) { j["Id"] = "Default"; }),
                   "The theme id \"Default\" is given to more than one theme"},
        BrokenCase{"NoDefault", Edit("ThemesConfig.json", [](auto& j) { j["Themes"] = {"DarkTheme"}; }),
                   "No theme has the id \"Default\""},
        BrokenCase{"EmptyList",
                   Edit("ThemesConfig.json", [](auto& j) { j["Themes"] = nlohmann::json::array(); }),
                   "No theme has the id \"Default\""},
        BrokenCase{"TemplateOutsideTheFolder",
                   Edit("ThemesConfig.json", [](auto& j) { j["Themes"] = {"../AppConfig"}; }),
                   "Themes holds \"../AppConfig\", which is no template name"},
        BrokenCase{"MissingTemplate",
                   Edit("ThemesConfig.json",
                        [](auto& j) {
                            // DefaultTheme stays in the list, so the absent Blue.json is the only
                            // thing wrong.
                            j["Themes"] = {"DefaultTheme", "Blue"};
                        }),
                   "Blue.json\" cannot be opened: No such file or directory"},
        BrokenCase{"TemplateMember",
                   Edit("themes/DarkTheme.json",
                        [](auto& j) {
                            // Three components, where a colour needs four.
                            j["CameraBackgroundColor"] = {0, 0, 0};
                        }),
                   "DarkTheme.json\": CameraBackgroundColor must hold 4 numbers"},
        BrokenCase{"UnknownEase",
                   Edit("themes/DarkTheme.json", [](auto& j) { j["ScreenAnimationEase"] = "Wobbly"; }),
                   "ScreenAnimationEase \"Wobbly\" names no value"},
        BrokenCase{"StyleRecordEnumerator",
                   Edit("themes/DefaultTheme.json", [](auto& j) { j["Button"]["LabelStyle"] = "Huge"; }),
                   "Button.LabelStyle \"Huge\" names no value"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessera
