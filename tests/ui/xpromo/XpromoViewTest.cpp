/*
 * Exercises a tile that promotes other apps by their videos: which entries it lists, how it moves
 * on, how it enters and what a tap does. MakeTile() writes the entries into a service config,
 * installs a random service with a fixed draw and creates the tile under a container that starts
 * hidden; activating the container starts the video and, outside the first session, the entrance.
 * A tap goes to a click callback, which records the entry and keeps its completion, and the store
 * page opens when the test runs that completion. App flags are set before the tile is made.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/config/ScriptableServiceConfig.h"
#include "app/config/TextResources.h"
#include "app/services/random/RandomService.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UrlOpener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "tests/ui/UiTest.h"
#include "ui/labels/UiLabel.h"
#include "ui/xpromo/XpromoView.h"

namespace tessera::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr float kTolerance = 1e-3f;
// Neither coordinate is zero, so a tile that came to rest at the origin would be noticed.
constexpr math::Vector2 kTilePosition{20.0f, 10.0f};

// Always draws `value`, and remembers the ranges asked for.
class FixedRandom final : public RandomService {
  public:
    explicit FixedRandom(int value) : RandomService(0), _value(value) {}
    // The value is returned even when it lies outside the range asked for, so a test must choose
    // one that fits the number of entries shown.
    int Int(int minValue, int maxValue) override {
        ranges.emplace_back(minValue, maxValue);
        return _value;
    }
    std::vector<std::pair<int, int>> ranges;

  private:
    int _value;
};

struct Entry {
    const char* name;
    const char* packageIdentifier;
    bool nonEuOnly = false;
};

// This app is "com.tessera.game" (the host's default identifier).
const std::vector<Entry> kConfigured{{"Alpha", "com.other.alpha"},
                                     {"Self", "com.tessera.game"},
                                     {"Beta", "com.other.beta", true},
                                     {"Gamma", "com.other.gamma"}};

// A tile over the configured entries, each with a video "{Name}Video" of five seconds.
class XpromoViewTest : public UiTest {
  protected:
    XpromoViewTest() {
        theme.CopyValue = {"CopyFont", {1, 1, 1, 1}, 20.0f};
        UseTheme(theme);
        for (const Entry& entry : kConfigured) {
            // The name must match the VideoClip field that MakeTile() writes, as it is the link
            // between an entry and its video.
            clips.Add(video::VideoClip(std::string(entry.name) + "Video", 5s));
        }
        engine::UrlOpener::ClearOpened();
    }

    ~XpromoViewTest() override {
        engine::UrlOpener::ClearOpened();
        // The static owns the FixedRandom behind `random`, so that pointer is dead from here on.
        RandomService::View.reset();
    }

    // Configures `entries`, makes the tile and starts the view random service at `start`.
    XpromoView& MakeTile(const std::vector<Entry>& entries = kConfigured, int start = 0) {
        nlohmann::json json;
        // The real config supplies all the other fields, and only the list of entries is replaced.
        std::ifstream(ResourceDirectory() / "config" / "ServiceConfig.json") >> json;
        json["XpromoEntries"] = nlohmann::json::array();
        for (const Entry& entry : entries) {
            json["XpromoEntries"].push_back({{"Name", entry.name},
                                             {"AppStoreAppId", ""},
                                             {"GooglePlayAppId", entry.packageIdentifier},
                                             {"AndroidTracker", std::string("tr_") + entry.name},
                                             {"iOSTracker", ""},
                                             {"VideoClip", std::string(entry.name) + "Video"},
                                             {"NonEuOnly", entry.nonEuOnly}});
        }
        serviceConfig = std::make_unique<ScriptableServiceConfig>(AssetValue(json), ServiceSecrets{});
        // The context gets a plain pointer, so the fixture keeps the config alive for as long as
        // the tile may read it.
        config().SetServiceConfig(serviceConfig.get());
        auto random = std::make_unique<FixedRandom>(start);
        // Taken before ownership moves to the static below; it stays valid until another
        // MakeTile() or the destructor replaces the service.
        this->random = random.get();
        RandomService::View = std::move(random);
        XpromoView& view =
            XpromoView::Create(canvas, "Xpromo", UiRect::Centered(kTilePosition, {200, 200}), clips,
                               [this](const XpromoEntry& entry, std::function<void()> onComplete) {
                                   clicked.push_back(entry.Name);
                                   // Only the completion of the latest tap is kept, and nothing
                                   // happens until a test calls it.
                                   pendingClick = std::move(onComplete);
                               });
        tile = &view.sceneObject();
        return view;
    }

    // The tile's parent. Tests switch this object and not the tile, so the tile's own activeSelf
    // still tells whether it hid itself.
    engine::SceneObject& Container() { return tile->transform().parent()->sceneObject(); }
    video::VideoPlayer& Player() { return *tile->GetComponent<video::VideoPlayer>(); }
    std::string Title() { return tile->GetComponentInChildren<UiLabel>()->Text(); }
    math::Vector2 Position() { return tile->GetComponent<ui::RectTransform>()->anchoredPosition(); }
    // In (-180, 180].
    float RotationZ() {
        const float z = tile->transform().localRotation().eulerAngles().z;
        // Folds the upper half of the turn: 350 becomes -10. An angle of 180 stays, but rounding
        // can put a half turn on either side, so the tests compare its absolute value.
        return z > 180.0f ? z - 360.0f : z;
    }
    float Alpha() { return tile->GetComponent<ui::CanvasGroup>()->alpha(); }
    float Scale() { return tile->transform().localScale().x; }
    // Rounds to the nearest frame at 60 a second: 0.15 s gives 9 frames.
    void RunSeconds(float seconds) { host.runFrames(static_cast<int>(std::lround(seconds * 60.0f))); }

    static std::vector<std::string> Names(const std::vector<XpromoEntry>& entries) {
        std::vector<std::string> names;
        for (const XpromoEntry& entry : entries) {
            names.push_back(entry.Name);
        }
        return names;
    }

    TestTheme theme;
    video::VideoClipRegistry clips;
    std::unique_ptr<ScriptableServiceConfig> serviceConfig;
    FixedRandom* random = nullptr;
    engine::SceneObject* tile = nullptr;
    std::vector<std::string> clicked;
    std::function<void()> pendingClick;
};

struct ShownCase {
    const char* name;
    bool affectedByGdpr;
    // The names in the order in which the tile goes through them.
    std::vector<std::string> shown;
};

class XpromoShownEntriesTest : public XpromoViewTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(XpromoShownEntriesTest, ThisAppIsNeverShownAndNonEuEntriesOnlyToPlayersGdprDoesNotAffect) {
    app().isUserAffectedByGdpr(GetParam().affectedByGdpr);
    const XpromoView& view = MakeTile();
    EXPECT_THAT(Names(view.Entries()), ElementsAreArray(GetParam().shown));
}

// Four entries are configured. Self has this app's own identifier and drops out for everyone,
// which leaves three; Beta is marked nonEuOnly and drops out too for a player under GDPR, which
// leaves two.
INSTANTIATE_TEST_SUITE_P(Players, XpromoShownEntriesTest,
                         ::testing::Values(ShownCase{"NotAffected", false, {"Alpha", "Beta", "Gamma"}},
                                           ShownCase{"AffectedByGdpr", true, {"Alpha", "Gamma"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(XpromoViewTest, MakingTheTileHidesItsContainer) {
    MakeTile();
    EXPECT_FALSE(Container().activeSelf());
    EXPECT_TRUE(tile->activeSelf());
    EXPECT_FALSE(Player().isPlaying());
}

TEST_F(XpromoViewTest, ThreeEntriesStartingAtTheLastGoOnWithTheFirst) {
    const XpromoView& view = MakeTile(kConfigured, 2);
    Container().SetActive(true);
    // The range ends at 3, the number of entries shown, not at the four configured. Self is not
    // counted, so index 2 is Gamma.
    EXPECT_THAT(random->ranges, ElementsAre(std::pair(0, 3)));
    EXPECT_EQ(view.CurrentEntry(), 2u);
    EXPECT_EQ(Title(), "Gamma");
    EXPECT_EQ(Player().clip(), "GammaVideo");
    EXPECT_TRUE(Player().isPlaying());

    // A clip lasts five seconds, or 300 frames. After 299 Gamma still plays; the next frame moves
    // on and wraps from index 2 to 0.
    host.runFrames(5 * 60 - 1);
    EXPECT_EQ(Player().clip(), "GammaVideo");
    host.runFrames(1);
    EXPECT_EQ(view.CurrentEntry(), 0u);
    EXPECT_EQ(Title(), "Alpha");
    EXPECT_EQ(Player().clip(), "AlphaVideo");
    EXPECT_TRUE(Player().isPlaying());
}

TEST_F(XpromoViewTest, EnablingSlidesTurnsAndFadesTheTileIn) {
    MakeTile();
    Container().SetActive(true);
    // With its rest at (20, 10) the tile starts at (620, -390), half a turn round and fully
    // transparent.
    EXPECT_NEAR(Position().x, kTilePosition.x + 600.0f, kTolerance);
    EXPECT_NEAR(Position().y, kTilePosition.y - 400.0f, kTolerance);
    EXPECT_NEAR(std::abs(RotationZ()), 180.0f, kTolerance);
    EXPECT_EQ(Alpha(), 0.0f);

    RunSeconds(0.15f);
    EXPECT_NEAR(Position().x, kTilePosition.x + 600.0f, kTolerance) << "the tweens start at 0.15 s";
    // This is frame 27, or 0.45 s: the fade is complete while the slide still has some way to go.
    // The 30 frames after it reach 0.95 s, when everything is in place.
    RunSeconds(0.3f);
    EXPECT_NEAR(Alpha(), 1.0f, kTolerance);
    EXPECT_GT(Position().x, kTilePosition.x);
    RunSeconds(0.5f);
    EXPECT_NEAR(Position().x, kTilePosition.x, kTolerance);
    EXPECT_NEAR(Position().y, kTilePosition.y, kTolerance);
    EXPECT_NEAR(RotationZ(), 0.0f, kTolerance);
}

TEST_F(XpromoViewTest, ATapReportsTheEntryShownAndItsStorePageOpensOnceReported) {
    MakeTile(kConfigured, 2);
    Container().SetActive(true);
    // The entrance is over by 0.95 s; until then the tile is not where the press lands.
    RunSeconds(1.0f);

    Press();
    EXPECT_NEAR(Scale(), 0.95f, kTolerance);
    Release();
    EXPECT_NEAR(Scale(), 1.0f, kTolerance);
    EXPECT_THAT(clicked, ElementsAre("Gamma"));
    EXPECT_THAT(engine::UrlOpener::Opened(), IsEmpty()) << "not before the report is done";
    // Stands for the click report being done, which is what releases the store page.
    pendingClick();
    EXPECT_THAT(engine::UrlOpener::Opened(), ElementsAre("market://details?id=com.other.gamma"));
}

TEST_F(XpromoViewTest, WithAdvertsDisabledTheTileHidesItself) {
    app().areAdsDisabled(true);
    MakeTile();
    Container().SetActive(true);
    EXPECT_FALSE(tile->activeSelf());
    EXPECT_FALSE(Player().isPlaying());
    // The tile hides before it draws a starting entry, so the random service is not asked at all.
    EXPECT_THAT(random->ranges, IsEmpty());
}

// Nothing left to show: the tile stays hidden, plays nothing and takes no tap.
TEST_F(XpromoViewTest, AnEmptyListKeepsTheTileHiddenAndIgnoresTaps) {
    // The one entry is this app itself, so nothing is left once it is filtered out.
    MakeTile({{"Self", "com.tessera.game"}});
    Container().SetActive(true);
    EXPECT_FALSE(tile->activeSelf());
    EXPECT_FALSE(Player().isPlaying());
    RunSeconds(1.0f);
    Tap();
    EXPECT_THAT(clicked, IsEmpty());
    EXPECT_THAT(engine::UrlOpener::Opened(), IsEmpty());
}

// In the first session the tile stays displaced and invisible. Shown in place here, a tap where it
// lies is not its own.
TEST_F(XpromoViewTest, InTheFirstSessionTheInvisibleTileTakesNoTaps) {
    app().isFirstSession(true);
    MakeTile();
    RunSeconds(0.1f);
    auto& view = *tile->GetComponent<XpromoView>();
    // The offsets are cleared before the container is activated, because enabling applies them. A
    // displaced tile would be missed by the tap anyway, and the test would prove nothing about
    // invisibility.
    view.ShowAnimationPositionOffset = {};
    view.ShowAnimationRotationOffset = {};
    Container().SetActive(true);
    RunSeconds(2.0f);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_TRUE(Player().isPlaying()) << "enabled, though invisible";

    Tap();
    EXPECT_NEAR(Scale(), 1.0f, kTolerance);
    EXPECT_THAT(clicked, IsEmpty());
    EXPECT_THAT(engine::UrlOpener::Opened(), IsEmpty());
}

TEST_F(XpromoViewTest, InTheFirstSessionTheTileStaysDisplaced) {
    app().isFirstSession(true);
    MakeTile();
    Container().SetActive(true);
    // Twice the time an ordinary entrance needs, so a tile still displaced is not merely late.
    RunSeconds(2.0f);
    EXPECT_NEAR(Position().x, kTilePosition.x + 600.0f, kTolerance);
    EXPECT_NEAR(std::abs(RotationZ()), 180.0f, kTolerance);
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(XpromoViewTest, DisablingStopsTheVideoAndTheShowWhereTheyAre) {
    MakeTile();
    Container().SetActive(true);
    RunSeconds(0.3f);
    // At 0.3 s the fade is under way. A value above zero here shows that the zero read after
    // enabling again is a fresh start and not a fade that never began.
    const float alpha = Alpha();
    Container().SetActive(false);
    EXPECT_FALSE(Player().isPlaying());
    Container().SetActive(true);
    EXPECT_EQ(Alpha(), 0.0f) << "each enabling replays the show";
    EXPECT_GT(alpha, 0.0f);
    // One draw for each enabling: the tile picks its starting entry anew and does not resume the
    // old one.
    EXPECT_THAT(random->ranges, ElementsAre(std::pair(0, 3), std::pair(0, 3)));
}

TEST_F(XpromoViewTest, AResumedAppPlaysTheVideoAgain) {
    MakeTile();
    Container().SetActive(true);
    RunSeconds(0.5f);
    host.pause();
    EXPECT_FALSE(Player().isPlaying());
    host.resume();
    EXPECT_TRUE(Player().isPlaying());
    EXPECT_EQ(Player().clip(), "AlphaVideo");
    // The 30 frames before the pause are half a second, or 500000 microseconds; a video restarted
    // from its beginning would read 0.
    EXPECT_EQ(Player().time(), 500000us) << "on from where it was";
}

}  // namespace
}  // namespace tessera::testing
