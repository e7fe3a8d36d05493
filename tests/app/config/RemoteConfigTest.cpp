/*
 * Checks how a remote text overrides asset values in the app and game configurations, and what is
 * logged for values that cannot be used. The fixture builds both configurations on one
 * RemoteConfigValue and one capturing console; Activate stores a text and then lets the app and
 * the game configuration read it, in that order. The table tests compare all eight remote members
 * and the order of the error lines with the expected ones, and the remaining tests check complete
 * error lines and repeated activation.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/config/RemoteConfigValue.h"
#include "app/config/ScriptableAppConfig.h"
#include "app/config/ScriptableGameConfig.h"
#include "platform/engine/Console.h"

namespace tessera {
namespace {

// UseReachability is the one remote member here, and its value must match the default in
// RemoteMembers.
const nlohmann::json kAppAsset = {{"TargetFrameRate", 60},
                                  {"LoggingHost", ""},
                                  {"LoggingPort", 0},
                                  {"UseReachability", true},
                                  {"ReachabilityHost", "https://host"},
                                  {"ReachabilityOnlineInterval", 30.0},
                                  {"ReachabilityOfflineInterval", 5.0}};

// The seven remote members in this asset must match the defaults in RemoteMembers, or a case that
// expects no change would fail.
const nlohmann::json kGameAsset = {{"MaterialRepeatStreak", 4},
                                   {"CurrencyFromLevelCompleteMin", 20},
                                   {"CurrencyFromLevelCompleteMax", 40},
                                   {"ABTest", "asset-test"},
                                   {"ABGroup", "asset-group"},
                                   {"MinLevelForAds", 3},
                                   {"FirstAdFreeSeconds", 60},
                                   {"AdFreeSeconds", 30},
                                   {"AdFreeSkips", 1},
                                   {"RatePopupLevelStart", 3},
                                   {"RatePopupLevelInterval", 5},
                                   {"PooledAudioSource", "PooledAudioSource"},
                                   {"AssociatedDomains", nlohmann::json::array()},
                                   {"UseRemoteConfig", true},
                                   {"GdprAccessDataUrl", "https://asset/access"},
                                   {"GdprDeleteDataUrl", "https://asset/delete"},
                                   {"ReferenceResolution", {1080.0, 1920.0}}};

// The remote members of both configurations.
struct RemoteMembers {
    // The defaults repeat the asset values, so a default-constructed RemoteMembers means that
    // nothing was overridden.
    bool UseReachability = true;
    std::string ABTest = "asset-test";
    std::string ABGroup = "asset-group";
    std::int32_t FirstAdFreeSeconds = 60;
    std::int32_t AdFreeSeconds = 30;
    std::int32_t AdFreeSkips = 1;
    std::string GdprAccessDataUrl = "https://asset/access";
    std::string GdprDeleteDataUrl = "https://asset/delete";
    // Compares each field, including one added later. Such a field also has to be filled in
    // Members() and printed in PrintTo.
    friend bool operator==(const RemoteMembers&, const RemoteMembers&) = default;
};

// Prints every field, so that a mismatch always shows as a difference between the two texts.
void PrintTo(const RemoteMembers& m, std::ostream* os) {
    *os << "{" << m.UseReachability << ", \"" << m.ABTest << "\", \"" << m.ABGroup << "\", "
        << m.FirstAdFreeSeconds << ", " << m.AdFreeSeconds << ", " << m.AdFreeSkips << ", \""
        << m.GdprAccessDataUrl << "\", \"" << m.GdprDeleteDataUrl << "\"}";
}

// In the order in which the members report: the app configuration first, then the game
// configuration. Error lines start with the member name in lower camel case, unlike the key, and
// the trailing space is kept because ErrorPrefixes keeps it.
const std::vector<std::string> kAllPrefixes = {"useReachability ",    "aBTest ",           "aBGroup ",
                                               "firstAdFreeSeconds ", "adFreeSeconds ",    "adFreeSkips ",
                                               "gdprAccessDataUrl ",  "gdprDeleteDataUrl "};

class RemoteConfigFixture {
  protected:
    RemoteConfigFixture() { console_.setCapturing(true); }

    // Activates the app configuration, then the game configuration, as the fetch does.
    void Activate(std::string text) {
        // The text must be stored before the configurations read it. Swapping the two calls below
        // would change the order of the error lines and break the expected lists.
        remote_.Activate(std::move(text));
        app_.ActivateFetched();
        game_.ActivateFetched();
    }

    RemoteMembers Members() const {
        // Filled by position, so the order must be that of the fields in RemoteMembers. Swapping
        // two texts or two integers would still compile.
        return {app_.UseReachability(),     game_.ABTest(),           game_.ABGroup(),
                game_.FirstAdFreeSeconds(), game_.AdFreeSeconds(),    game_.AdFreeSkips(),
                game_.GdprAccessDataUrl(),  game_.GdprDeleteDataUrl()};
    }

    // The error prefix (up to and with the first space) of each console line, in order.
    std::vector<std::string> ErrorPrefixes() const {
        std::vector<std::string> prefixes;
        for (const auto& line : console_.captured()) {
            EXPECT_EQ(line.level, engine::LogLevel::Error) << line.text;
            // The line aBTest the key "Game.ABTest" is missing gives "aBTest ". In a line without
            // a space, npos + 1 wraps to 0 and the prefix is empty, which matches no expected
            // entry.
            prefixes.push_back(line.text.substr(0, line.text.find(' ') + 1));
        }
        return prefixes;
    }

    engine::Console console_;
    // Declared before the two configurations, since members are initialised in order and both are
    // constructed with it. They share this one object, which is how a text stored by Activate
    // reaches them.
    RemoteConfigValue remote_{"{}"};
    ScriptableAppConfig app_{AssetValue(kAppAsset), remote_, console_};
    ScriptableGameConfig game_{AssetValue(kGameAsset), remote_, console_};
};

// Starts from the asset values and applies the differences, so a case states only what it changes.
// The parameter is a plain function pointer, so the lambdas passed in cannot capture anything.
RemoteMembers Changed(void (*change)(RemoteMembers&)) {
    RemoteMembers members;
    change(members);
    return members;
}

struct RemoteCase {
    const char* name;
    std::string text;
    RemoteMembers expected;
    // Prefixes of the members that fail, in order of activation. A missing key is a failure as
    // well, so a text with one usable key still expects seven entries.
    std::vector<std::string> errors;
};

void PrintTo(const RemoteCase& c, std::ostream* os) { *os << c.name; }

// The shared setup is kept in a class that is no gtest fixture itself, so it can be combined with
// TestWithParam here and with the plain Test further down.
class RemoteConfigTest : public RemoteConfigFixture, public ::testing::TestWithParam<RemoteCase> {};

TEST_P(RemoteConfigTest, Activates) {
    Activate(GetParam().text);
    // In IntegersBeyond32BitsNeverWrap, 4294967326 is 2^32 + 30. Cut to 32 bits it would give 30
    // instead of the expected 60, so a silent wrap shows up here.
    EXPECT_EQ(Members(), GetParam().expected);
    // Checked besides the values, because a member that kept its asset value without reporting it
    // would pass the comparison above.
    EXPECT_EQ(ErrorPrefixes(), GetParam().errors);
}

// Holds all eight remote keys and two that no remote member reads. App.TargetFrameRate is a real
// asset member but not a remote one, and like the unknown key it must not cause an error. The
// integers include a negative one and 2147483647, the largest that fits.
const std::string kEveryKey = R"({
    "App.UseReachability": false, "Game.ABTest": "t", "Game.ABGroup": "g", "Game.FirstAdFreeSeconds": 5,
    "Game.AdFreeSeconds": -7, "Game.AdFreeSkips": 2147483647, "Game.GdprAccessDataUrl": "https://a",
    "Game.GdprDeleteDataUrl": "https://d", "Game.Unknown": 1, "App.TargetFrameRate": 1})";

// Given by position, in the order of the fields in RemoteMembers, not by key.
const RemoteMembers kEveryKeyMembers{false, "t", "g", 5, -7, 2147483647, "https://a", "https://d"};

INSTANTIATE_TEST_SUITE_P(
    Values, RemoteConfigTest,
    ::testing::Values(RemoteCase{"EveryKeyAppliedOthersIgnored", kEveryKey, kEveryKeyMembers, {}},
                      RemoteCase{
                          "NullClearsStrings",
                          R"({"Game.ABTest": null, "Game.ABGroup": null, "Game.GdprAccessDataUrl": null,
                       "Game.GdprDeleteDataUrl": null})",
                          Changed([](auto& m) {
                              // Null counts as a value for the four texts. Only the boolean and
                              // the three integers, whose keys are absent, are left in the error
                              // list.
                              m.ABTest = m.ABGroup = m.GdprAccessDataUrl = m.GdprDeleteDataUrl = "";
                          }),
                          {"useReachability ", "firstAdFreeSeconds ", "adFreeSeconds ", "adFreeSkips "}},
                      RemoteCase{"SmallestInteger",
                                 R"({"Game.AdFreeSkips": -2147483648})",
                                 Changed([](auto& m) { m.AdFreeSkips = -2147483648; }),
                                 {"useReachability ", "aBTest ", "aBGroup ", "firstAdFreeSeconds ",
                                  "adFreeSeconds ", "gdprAccessDataUrl ", "gdprDeleteDataUrl "}},
                      RemoteCase{"EmptyObjectChangesNothing", "{}", {}, kAllPrefixes}),
    [](const auto& info) { return std::string(info.param.name); });

// Each value of the wrong type or range fails alone; the others in the same text still apply.
INSTANTIATE_TEST_SUITE_P(
    WrongValues, RemoteConfigTest,
    ::testing::Values(
        RemoteCase{"IntegerWithDecimalPoint",
                   R"({"Game.AdFreeSeconds": 30.0, "Game.AdFreeSkips": 4})",
                   Changed([](auto& m) { m.AdFreeSkips = 4; }),
                   {"useReachability ", "aBTest ", "aBGroup ", "firstAdFreeSeconds ", "adFreeSeconds ",
                    "gdprAccessDataUrl ", "gdprDeleteDataUrl "}},
        RemoteCase{"WrongTypes",
                   R"({"App.UseReachability": "true", "Game.ABTest": 5, "Game.ABGroup": false,
                       "Game.FirstAdFreeSeconds": "10", "Game.AdFreeSeconds": null, "Game.AdFreeSkips": [1],
                       "Game.GdprAccessDataUrl": {}, "Game.GdprDeleteDataUrl": ["x"]})",
                   {},
                   kAllPrefixes},
        RemoteCase{"BooleanNullFails",
                   R"({"App.UseReachability": null, "Game.ABTest": "kept"})",
                   Changed([](auto& m) { m.ABTest = "kept"; }),
                   {"useReachability ", "aBGroup ", "firstAdFreeSeconds ", "adFreeSeconds ", "adFreeSkips ",
                    "gdprAccessDataUrl ", "gdprDeleteDataUrl "}},
        RemoteCase{"IntegersBeyond32BitsNeverWrap",
                   R"({"Game.FirstAdFreeSeconds": 4294967326, "Game.AdFreeSeconds": -2147483649,
                       "Game.AdFreeSkips": 2147483648})",
                   {},
                   kAllPrefixes},
        RemoteCase{
            "IntegersBeyond64Bits",
            R"({"Game.FirstAdFreeSeconds": 9223372036854775808, "Game.AdFreeSeconds": 18446744073709551616,
                       "Game.AdFreeSkips": -9223372036854775809})",
            {},
            kAllPrefixes},
        RemoteCase{"Exponent", R"({"Game.AdFreeSkips": 1e3})", {}, kAllPrefixes}),
    [](const auto& info) { return std::string(info.param.name); });

// A text that is no JSON object changes nothing; every member reports it.
INSTANTIATE_TEST_SUITE_P(
    NoObject, RemoteConfigTest,
    ::testing::Values(RemoteCase{"InvalidJson", R"({"Game.AdFreeSkips": 3)", {}, kAllPrefixes},
                      RemoteCase{"TrailingText", R"({"Game.AdFreeSkips": 3} x)", {}, kAllPrefixes},
                      RemoteCase{"EmptyText", "", {}, kAllPrefixes},
                      RemoteCase{"Array", R"([{"Game.AdFreeSkips": 3}])", {}, kAllPrefixes},
                      RemoteCase{"Number", "42", {}, kAllPrefixes},
                      RemoteCase{"Null", "null", {}, kAllPrefixes}),
    [](const auto& info) { return std::string(info.param.name); });

class RemoteConfigActivationTest : public RemoteConfigFixture, public ::testing::Test {};

TEST_F(RemoteConfigActivationTest, ErrorLineNamesTheMemberAndTheCause) {
    Activate(
        R"({"App.UseReachability": "true", "Game.AdFreeSeconds": 30.0, "Game.AdFreeSkips": 2147483648})");
    const auto& lines = console_.captured();
    // One line for each remote member. It is an ASSERT because the indices below would otherwise
    // run past the end of a shorter list.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].text,
              R"(useReachability "App.UseReachability": expected true or false, got a string)");
    EXPECT_EQ(lines[1].text, R"(aBTest the key "Game.ABTest" is missing)");
    // The parser stores 30.0, 1e3 and integers beyond 64 bits alike as floating-point numbers.
    // After parsing they cannot be told apart, so the message names each possible cause.
    EXPECT_EQ(
        lines[4].text,
        R"(adFreeSeconds "Game.AdFreeSeconds": expected an integer, got a number with a decimal point or an exponent, or beyond 64 bits)");
    // 2147483648 is one above the 32-bit maximum but still an integer to the parser, so this error
    // can quote it.
    EXPECT_EQ(lines[5].text, R"(adFreeSkips "Game.AdFreeSkips": integer 2147483648 does not fit in 32 bits)");
}

TEST_F(RemoteConfigActivationTest, ErrorLinesNameTheTypeFound) {
    Activate(R"({"App.UseReachability": [true], "Game.ABTest": {"a": 1}, "Game.ABGroup": 1,
                 "Game.FirstAdFreeSeconds": null, "Game.AdFreeSeconds": false})");
    const auto& lines = console_.captured();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].text,
              R"(useReachability "App.UseReachability": expected true or false, got an array)");
    EXPECT_EQ(lines[1].text, R"(aBTest "Game.ABTest": expected a string or null, got an object)");
    EXPECT_EQ(lines[2].text, R"(aBGroup "Game.ABGroup": expected a string or null, got an integer)");
    // Null is refused for an integer, while the messages for the texts above list it as allowed.
    EXPECT_EQ(lines[3].text,
              R"(firstAdFreeSeconds "Game.FirstAdFreeSeconds": expected an integer, got a null)");
    EXPECT_EQ(lines[4].text, R"(adFreeSeconds "Game.AdFreeSeconds": expected an integer, got a boolean)");

    Activate("[1]");
    // The capture is not emptied between activations: the second one adds eight more lines, so
    // index 8 is its first.
    ASSERT_EQ(console_.captured().size(), 16u);
    EXPECT_EQ(console_.captured()[8].text,
              R"(useReachability the remote value "config" is an array, not a JSON object)");
}

TEST_F(RemoteConfigActivationTest, ALaterActivationTriesAgain) {
    Activate("not json");
    // The failed attempt before must not stop the members from reading the new text.
    Activate(kEveryKey);
    EXPECT_EQ(Members(), kEveryKeyMembers);
}

TEST_F(RemoteConfigActivationTest, ReadsTheDefaultUntilAFetchIsActivated) {
    // Separate from the fixture's remote value. The text given to the constructor is the default,
    // which is read without any call to Activate.
    RemoteConfigValue remote(R"({"Game.AdFreeSkips": 9})");
    ScriptableGameConfig game(AssetValue(kGameAsset), remote, console_);
    game.ActivateFetched();
    EXPECT_EQ(game.AdFreeSkips(), 9);
    // Replaces the default. Each ActivateFetched reads the text held at that moment, so the member
    // goes from 9 to 2.
    remote.Activate(R"({"Game.AdFreeSkips": 2})");
    game.ActivateFetched();
    EXPECT_EQ(game.AdFreeSkips(), 2);
}

}  // namespace
}  // namespace tessera
