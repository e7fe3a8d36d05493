/*
 * Checks the path from a registered factory to live objects: Register stores a factory under a
 * name, Load turns the name into a prefab, and Instantiate runs the factory on a new root before
 * anything wakes. The fixture's log shows the order of these steps, and its error list shows what
 * happens when a factory throws. Sprites are tested alongside because they are registered and
 * loaded by name in the same way, but kept apart from prefabs.
 */
#include <cmath>
#include <stdexcept>

#include "tests/platform/engine/EngineFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Carries text that shows which factory ran or that a child exists, and adds nothing to the log.
struct Label : Component {
    std::string text;
};

class ResourcesTest : public EngineTest {};

TEST_F(ResourcesTest, LoadFindsOnlyRegisteredNames) {
    host.resources().Register("Popup", [](SceneObject&) {});
    ASSERT_TRUE(host.resources().Load("Popup").has_value());
    EXPECT_EQ(host.resources().Load("Popup")->name(), "Popup");
    // Names are case-sensitive.
    EXPECT_FALSE(host.resources().Load("popup").has_value());
    EXPECT_FALSE(host.resources().Load("").has_value());
    EXPECT_THROW(host.resources().Register("Empty", nullptr), std::invalid_argument);
}

TEST_F(ResourcesTest, InstantiateBuildsUnderTheParentAndWakesAfterTheFactory) {
    host.resources().Register("Card", [this](SceneObject& root) {
        log.push_back("factory begins");
        Record(root, "root",
               {{"Awake", [this](Recorder& r) {
                     // siblings and children exist by the time anything wakes
                     log.push_back("found " + r.sceneObject().GetComponentInChildren<Label>()->text);
                 }}});
        // Created after the recorder, so the root's Awake can find this label only if waking waits
        // for the factory to return. Waking earlier would make the lookup in that callback
        // dereference null.
        host.CreateObject("caption", &root.transform()).AddComponent<Label>().text = "caption";
        log.push_back("factory ends");
    });
    SceneObject& parent = Create("canvas");

    SceneObject* card = host.Instantiate(*host.resources().Load("Card"), &parent.transform());

    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->name(), "Card");
    EXPECT_EQ(card->transform().parent(), &parent.transform());
    EXPECT_EQ(card->transform().childCount(), 1);
    EXPECT_THAT(
        log, ElementsAre("factory begins", "factory ends", "root.Awake", "found caption", "root.OnEnable"));
}

TEST_F(ResourcesTest, EachInstantiationIsAFreshCopy) {
    int built = 0;
    host.resources().Register("Coin", [&built](SceneObject& root) {
        ++built;
        root.AddComponent<Label>();
    });
    // One loaded prefab serves both calls, and each call runs the factory again.
    const Prefab coin = *host.resources().Load("Coin");
    SceneObject* first = host.Instantiate(coin);
    SceneObject* second = host.Instantiate(coin);
    EXPECT_NE(first, second);
    EXPECT_EQ(built, 2);
    // With no parent given, both copies become roots of the active scene.
    EXPECT_EQ(host.scenes().activeScene().rootCount(), 2);
}

TEST_F(ResourcesTest, FailingFactoryLeavesNothingBehind) {
    host.resources().Register("Broken", [this](SceneObject& root) {
        Record(root, "root");
        host.CreateObject("child", &root.transform());
        // Thrown when the root already has a recorder and a child, so the cleanup has a half-built
        // tree to remove.
        throw std::runtime_error("missing sprite");
    });
    SceneObject& parent = Create("canvas");

    // The exception does not reach the caller; it turns into a null result and a logged error.
    EXPECT_EQ(host.Instantiate(*host.resources().Load("Broken"), &parent.transform()), nullptr);
    EXPECT_EQ(parent.transform().childCount(), 0);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_THAT(Errors(), ElementsAre("Exception in factory of 'Broken': missing sprite"));
}

TEST_F(ResourcesTest, RegisteringAgainReplacesTheFactory) {
    host.resources().Register("View", [](SceneObject& root) { root.AddComponent<Label>().text = "old"; });
    host.resources().Register("View", [](SceneObject& root) { root.AddComponent<Label>().text = "new"; });
    EXPECT_EQ(host.Instantiate(*host.resources().Load("View"))->GetComponent<Label>()->text, "new");
}

TEST_F(ResourcesTest, SpritesKeepTheirNativeSizeUnderNamesOfTheirOwn) {
    host.resources().RegisterSprite("Coin", {64.0f, 48.0f});
    host.resources().Register("Popup", [](SceneObject&) {});
    ASSERT_TRUE(host.resources().LoadSprite("Coin").has_value());
    EXPECT_EQ(host.resources().LoadSprite("Coin")->name, "Coin");
    EXPECT_EQ(host.resources().LoadSprite("Coin")->nativeSize, (math::Vector2{64.0f, 48.0f}));
    // A prefab name is not a sprite name and the reverse, so both kinds may use the same name
    // without clashing.
    EXPECT_FALSE(host.resources().LoadSprite("Popup").has_value());
    EXPECT_FALSE(host.resources().Load("Coin").has_value());

    host.resources().RegisterSprite("Coin", {32.0f, 32.0f});
    EXPECT_EQ(host.resources().LoadSprite("Coin")->nativeSize, (math::Vector2{32.0f, 32.0f}));
    // NaN needs its own case because every ordered comparison with it is false, so a plain check
    // for a negative size would let it through.
    for (const math::Vector2 size : {math::Vector2{-1.0f, 1.0f}, math::Vector2{1.0f, NAN}}) {
        EXPECT_THROW(host.resources().RegisterSprite("Bad", size), std::invalid_argument);
    }
    EXPECT_FALSE(host.resources().LoadSprite("Bad").has_value());
}

TEST_F(ResourcesTest, UnloadUnusedAssetsIsRecorded) {
    EXPECT_EQ(host.resources().unloadUnusedAssetsCalls(), 0);
    host.resources().UnloadUnusedAssets();
    host.resources().UnloadUnusedAssets();
    EXPECT_EQ(host.resources().unloadUnusedAssetsCalls(), 2);
}

}  // namespace
}  // namespace engine::testing
