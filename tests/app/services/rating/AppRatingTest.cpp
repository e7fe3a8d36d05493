/*
 * Covers the "app rated" flag from saved preference to context and back, and what
 * AppRating::Rate() sets off. AppRatingUserDataSystem loads the flag in Initialize() and saves
 * changes to it when a frame runs. Rate() reports the rating, opens the store page and sets the
 * flag at once, while the preference follows with the next frame. The preference store, the opened
 * addresses and the report callback are static, so the fixture sets them up and clears them around
 * each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/services/prefs/PlayerPrefs.h"
#include "app/services/rating/AppRating.h"
#include "app/services/rating/AppRatingUserDataSystem.h"
#include "ecs/Feature.h"
#include "platform/engine/Host.h"
#include "platform/engine/UrlOpener.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "tests/game/FreshSharedContexts.h"

namespace tessera {
namespace {

using ::testing::ElementsAre;

// The rating preference in a root list of its own, over the shared model of a fresh host.
class AppRatingTest : public ::testing::Test {
  protected:
    AppRatingTest() {
        PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
        engine::UrlOpener::ClearOpened();
        host.application().setIdentifier("com.example.tessera");
        // The callback captures the fixture, so the destructor has to replace it before the
        // fixture is gone.
        AppRating::ReportRatingsTo([this] { ++ratingsReported; });
        systems.Add(std::make_unique<AppRatingUserDataSystem>(contexts()));
    }

    ~AppRatingTest() override {
        AppRating::ReportRatingsTo({});
        engine::UrlOpener::ClearOpened();
        PlayerPrefs::Install(nullptr);
    }

    static Contexts& contexts() { return Contexts::sharedInstance(); }
    static AppContext& app() { return contexts().app(); }
    // The default -1 tells an absent preference from a saved 0.
    static std::int32_t Saved() { return PlayerPrefs::GetInt(AppRatingUserDataSystem::Key, -1); }

    // One turn of the root list, in the order Execute() and then Cleanup().
    void Frame() {
        systems.Execute();
        systems.Cleanup();
    }

    // Declared first, and so destroyed last: the shared contexts have to be in place for the host
    // and the systems that follow.
    testing::FreshSharedContexts fresh;
    engine::ManualClock clock;
    engine::Host host{clock};
    Feature systems;
    int ratingsReported = 0;
};

struct SavedRatingCase {
    const char* name;
    std::optional<std::int32_t> saved;
    bool rated;
    std::int32_t savedAfterFirstFrame;
};

class SavedRatingTest : public AppRatingTest, public ::testing::WithParamInterface<SavedRatingCase> {};

// Only a loaded AppRated is a change, written back in the first frame; other values stay as saved.
TEST_P(SavedRatingTest, OnlyASavedOneCountsAsRated) {
    const SavedRatingCase& c = GetParam();
    // The absent case leaves the key unwritten, because even a saved 0 would differ from no entry.
    if (c.saved)
        PlayerPrefs::SetInt(AppRatingUserDataSystem::Key, *c.saved);
    // The preference has to be written before this call, which reads it.
    systems.Initialize();
    EXPECT_EQ(app().isAppRated(), c.rated);
    Frame();
    EXPECT_EQ(Saved(), c.savedAfterFirstFrame);
}

// Only the exact value 1 means rated. A saved 2 leaves the flag unset and is not normalised to 0
// either.
INSTANTIATE_TEST_SUITE_P(SavedValues, SavedRatingTest,
                         ::testing::Values(SavedRatingCase{"Absent", std::nullopt, false, -1},
                                           SavedRatingCase{"Zero", 0, false, 0},
                                           SavedRatingCase{"One", 1, true, 1},
                                           SavedRatingCase{"Two", 2, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppRatingTest, EveryChangeOfTheFlagIsSaved) {
    systems.Initialize();
    app().isAppRated(true);
    Frame();
    EXPECT_EQ(Saved(), 1);
    // Clearing the flag is a change too and has to overwrite the saved 1 with 0.
    app().isAppRated(false);
    Frame();
    EXPECT_EQ(Saved(), 0);
}

TEST_F(AppRatingTest, RateReportsOpensThisAppsStorePageAndIsSavedAsRated) {
    systems.Initialize();
    AppRating::Rate();
    EXPECT_EQ(ratingsReported, 1);
    // The identifier comes from the host's application, set in the fixture, so the address follows
    // the running app.
    EXPECT_THAT(engine::UrlOpener::Opened(), ElementsAre("market://details?id=com.example.tessera"));
    // Checked before a frame has run: the flag does not wait for the systems, only the saved value
    // does.
    EXPECT_TRUE(app().isAppRated());
    Frame();
    EXPECT_EQ(Saved(), 1);
}

// A flag that is already set does not suppress the report or the store page.
TEST_F(AppRatingTest, RatingAgainReportsAndOpensAgain) {
    systems.Initialize();
    AppRating::Rate();
    Frame();
    AppRating::Rate();
    EXPECT_EQ(ratingsReported, 2);
    EXPECT_EQ(engine::UrlOpener::Opened().size(), 2u);
    EXPECT_TRUE(app().isAppRated());
}

}  // namespace
}  // namespace tessera
