/*
 * Runs AdsFeature against an in-memory preference store and checks both directions: saved values
 * reach the model at launch, and later changes of the model reach the store with the next
 * Execute(). Saved values have to be set before Launch(), which does the loading.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/services/prefs/PlayerPrefs.h"
#include "ecs/Contexts.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "services/ads/AdsUserDataSystems.h"

namespace tessera::testing {
namespace {

class AdsFeatureTest : public ::testing::Test {
  protected:
    // The members are constructed before this body runs, so the feature cannot use the store
    // before Launch().
    AdsFeatureTest() { PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>()); }
    ~AdsFeatureTest() override { PlayerPrefs::Install(nullptr); }

    void Launch() {
        feature_.Initialize();
        feature_.Execute();
    }

    Contexts contexts_;
    AdsFeature feature_{contexts_};
};

TEST_F(AdsFeatureTest, AbsentValuesLoadAsEnabledAndNoneSeen) {
    Launch();
    EXPECT_FALSE(contexts_.app().areAdsDisabled());
    EXPECT_EQ(contexts_.app().interstitialsSeen().Value, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(AdsDisabledUserDataSystem::Key))
        << "a flag that was never set changed nothing";
    // The default of -1 tells a stored 0 from a missing key: unlike the flag above, the counter is
    // written at the first launch.
    EXPECT_EQ(PlayerPrefs::GetInt(InterstitialsSeenUserDataSystem::Key, -1), 0);
}

TEST_F(AdsFeatureTest, SavedValuesLoadAndEveryChangeIsSaved) {
    PlayerPrefs::SetInt(AdsDisabledUserDataSystem::Key, 1);
    PlayerPrefs::SetInt(InterstitialsSeenUserDataSystem::Key, 24);
    Launch();
    EXPECT_TRUE(contexts_.app().areAdsDisabled());
    EXPECT_EQ(contexts_.app().interstitialsSeen().Value, 24);

    // Both are real changes, from true to false and from 24 to 25, and a single Execute() saves
    // them.
    contexts_.app().areAdsDisabled(false);
    contexts_.app().ReplaceInterstitialsSeen(25);
    feature_.Execute();
    EXPECT_EQ(PlayerPrefs::GetInt(AdsDisabledUserDataSystem::Key), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(InterstitialsSeenUserDataSystem::Key), 25);
}

TEST_F(AdsFeatureTest, OnlyASavedOneDisablesAdverts) {
    // A load that took any nonzero value as true would fail here.
    PlayerPrefs::SetInt(AdsDisabledUserDataSystem::Key, 2);
    Launch();
    EXPECT_FALSE(contexts_.app().areAdsDisabled());
}

}  // namespace
}  // namespace tessera::testing
