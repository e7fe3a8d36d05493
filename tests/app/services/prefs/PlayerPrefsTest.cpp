/*
 * Checks that the static PlayerPrefs functions work on whichever store was installed last, and
 * that they throw std::logic_error when none is installed.
 */
#include "app/services/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/prefs/MemoryPreferenceStore.h"

namespace tessera {
namespace {

class PlayerPrefsTest : public ::testing::Test {
  protected:
    // The installed store is static state, so it is removed after each test to keep it from
    // reaching the next.
    ~PlayerPrefsTest() override { PlayerPrefs::Install(nullptr); }
};

TEST_F(PlayerPrefsTest, ReachesTheInstalledStore) {
    auto owned = std::make_unique<prefs::MemoryPreferenceStore>();
    // Taken before the move: ownership passes to PlayerPrefs, but the object stays where it is.
    prefs::MemoryPreferenceStore& store = *owned;
    PlayerPrefs::Install(std::move(owned));

    PlayerPrefs::SetInt("Tessera.Audio.Muted", 1);
    PlayerPrefs::SetString("Tessera.Localization.Language", "German");
    EXPECT_EQ(store.GetInt("Tessera.Audio.Muted"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("Tessera.Localization.Language"), "German");
    // This key was never set, so the given default comes back.
    EXPECT_EQ(PlayerPrefs::GetInt("Tessera.Theme.Id", 7), 7);

    PlayerPrefs::DeleteKey("Tessera.Audio.Muted");
    EXPECT_FALSE(PlayerPrefs::HasKey("Tessera.Audio.Muted"));
    EXPECT_EQ(&PlayerPrefs::Store(), &store);
}

TEST_F(PlayerPrefsTest, WithoutAStoreEveryAccessThrows) {
    // Removing the store explicitly makes the test independent of what ran before it.
    PlayerPrefs::Install(nullptr);
    EXPECT_THROW(PlayerPrefs::GetInt("Game.Currency"), std::logic_error);
    EXPECT_THROW(PlayerPrefs::Save(), std::logic_error);
}

}  // namespace
}  // namespace tessera
