/*
 * Checks how the three consent decisions travel from the saved preferences into the app model and
 * back. A test seeds integers in an in-memory store, launches the feature over a new model, then
 * compares the loaded statuses, the values written back and the captured log lines. The store
 * outlives each launch, so tests that loop over cases clear it themselves. The saved integers are
 * 0 for not affected, 1 for opt in and 2 for opt out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/prefs/PlayerPrefs.h"
#include "ecs/Contexts.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "services/consent/GdprFeature.h"
#include "services/consent/GdprMigration0390System.h"
#include "services/consent/GdprUserDataSystem.h"

namespace tessera::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr std::string_view OldKey = GdprMigration0390System::OldKey;
constexpr std::string_view Advertising = GdprAdvertisingUserDataSystem::Key;
constexpr std::string_view Analytics = GdprAnalyticsUserDataSystem::Key;
constexpr std::string_view Age = GdprAgeUserDataSystem::Key;

class GdprFeatureTest : public ::testing::Test {
  protected:
    // The default member initializers run before this body, so log_ already exists when it is
    // registered. The store has to be installed before a test touches PlayerPrefs.
    GdprFeatureTest() {
        PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
        logging::AddAppender(log_);
    }
    ~GdprFeatureTest() override {
        logging::RemoveAppender(log_);
        PlayerPrefs::Install(nullptr);
    }

    // Initialize phase and one pass of the feature, for a user affected by GDPR or not.
    // A fresh model each time, over the saved values as they are.
    void Launch(bool affected) {
        // The old feature goes first because it collects from the old model, which the next
        // assignment destroys.
        feature_.reset();
        contexts_ = std::make_unique<Contexts>();
        // Set before the feature is built, so that the status chosen for an absent or unusable
        // value can depend on it.
        contexts_->app().isUserAffectedByGdpr(affected);
        feature_ = std::make_unique<GdprFeature>(*contexts_);
        feature_->Initialize();
        // This pass writes the loaded statuses back, so Saved() is meaningful right after a
        // launch.
        feature_->Execute();
    }

    // The order is advertising, analytics, age, the same as in Saved(), so both can be compared by
    // position.
    std::vector<GdprStatus> Loaded() {
        AppContext& app = contexts_->app();
        return {app.gdprAdvertising().Value, app.gdprAnalytics().Value, app.gdprAge().Value};
    }

    // An absent key gives nullopt rather than 0, because 0 is itself a saved decision (not
    // affected).
    static std::vector<std::optional<std::int32_t>> Saved() {
        std::vector<std::optional<std::int32_t>> values;
        for (std::string_view key : {Advertising, Analytics, Age}) {
            values.push_back(PlayerPrefs::HasKey(key) ? std::optional(PlayerPrefs::GetInt(key))
                                                      : std::nullopt);
        }
        return values;
    }

    // Keeps the lines of the migration's own logger, so that messages from other systems cannot
    // upset the exact comparison of lines and their order.
    std::vector<std::string> MigrationLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : log_->Lines()) {
            if (line.find("tessera.GdprMigration0390System: ") != std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    std::unique_ptr<Contexts> contexts_;
    std::unique_ptr<GdprFeature> feature_;  // destroyed before the model it collects from
    std::shared_ptr<logging::MemoryAppender> log_ = std::make_shared<logging::MemoryAppender>();
};

TEST_F(GdprFeatureTest, AbsentDecisionsAreOptOutForAffectedUsersAndNotAffectedForOthers) {
    for (const bool affected : {false, true}) {
        SCOPED_TRACE(affected ? "affected" : "not affected");
        // Without this the second round would load the zeros written by the first one as
        // decisions, and the affected user would come out as not affected instead of opted out.
        PlayerPrefs::DeleteAll();
        Launch(affected);
        const GdprStatus expected = affected ? GdprStatus::OptOut : GdprStatus::NotAffected;
        EXPECT_THAT(Loaded(), ElementsAre(expected, expected, expected));
        const std::int32_t written = affected ? 2 : 0;
        EXPECT_THAT(Saved(), ElementsAre(written, written, written)) << "written back in the first pass";
    }
}

// The launch has saved 2 for all three. Two statuses are then replaced in the model, and one
// further pass has to save them as 1 while advertising keeps its 2.
TEST_F(GdprFeatureTest, EveryChangeIsSavedAtTheNextPass) {
    Launch(true);
    contexts_->app().ReplaceGdprAnalytics(GdprStatus::OptIn);
    contexts_->app().ReplaceGdprAge(GdprStatus::OptIn);
    feature_->Execute();
    EXPECT_THAT(Saved(), ElementsAre(2, 1, 1));
}

// The values 3 and -1 lie just outside the range 0 to 2 on either side. They are treated like an
// absent decision: opt out for an affected user, not affected for the others.
TEST_F(GdprFeatureTest, ASavedValueOutsideTheDecisionsNeverCountsAsConsent) {
    struct Case {
        bool affected;
        std::int32_t saved;
        GdprStatus loaded;
    };
    for (const Case& c :
         {Case{true, 3, GdprStatus::OptOut}, Case{true, -1, GdprStatus::OptOut},
          Case{false, 3, GdprStatus::NotAffected}, Case{false, -1, GdprStatus::NotAffected}}) {
        SCOPED_TRACE(std::to_string(c.saved) + (c.affected ? " affected" : " not affected"));
        PlayerPrefs::DeleteAll();
        log_->Clear();
        PlayerPrefs::SetInt(Analytics, c.saved);
        Launch(c.affected);
        EXPECT_EQ(contexts_->app().gdprAnalytics().Value, c.loaded);
        // The unusable number is replaced in the store as well: a saved 3 becomes 2 for an
        // affected user and 0 for another.
        EXPECT_EQ(PlayerPrefs::GetInt(Analytics), static_cast<std::int32_t>(c.loaded));
        EXPECT_THAT(
            log_->Lines(),
            ::testing::Contains(::testing::HasSubstr("The saved consent Tessera.Gdpr.Consent.Analytics = " +
                                                     std::to_string(c.saved) + " is no decision")));
    }
}

struct MigrationCase {
    const char* name;
    std::optional<std::int32_t> old;
    std::optional<std::int32_t> present;  // saved under each new key before the launch
    // Expected migration lines, in the order in which they are logged.
    std::vector<std::string> lines;
    std::vector<GdprStatus> loaded;  // for an affected user
};

// The same number means opposite things under the two kinds of key: an old 2 is a consent and
// turns into opt in, saved as 1, while a 2 under a new key is an opt out. In the last case both
// are 2, and the new key wins, so the result stays opt out.
TEST_F(GdprFeatureTest, TheMigrationTurnsAnOldConsentIntoOptInWithoutOverwritingADecision) {
    const std::string prefix = "[INFO]  tessera.GdprMigration0390System: Gdpr migration 0.39.0";
    const std::vector<std::string> optedIn = {prefix + ": opt in consent for " + std::string(Advertising),
                                              prefix + ": opt in consent for " + std::string(Analytics),
                                              prefix + ": opt in consent for " + std::string(Age)};
    // These lines name a key each and appear when an old key was found but changed nothing.
    // Without an old key there is a single line with a colon and no key name.
    const std::vector<std::string> notNecessary = {prefix + " - not necessary: " + std::string(Advertising),
                                                   prefix + " - not necessary: " + std::string(Analytics),
                                                   prefix + " - not necessary: " + std::string(Age)};
    const auto all = [](GdprStatus s) { return std::vector<GdprStatus>{s, s, s}; };
    const MigrationCase cases[] = {
        {"no old key, no new keys",
         std::nullopt,
         std::nullopt,
         {prefix + ": not necessary"},
         all(GdprStatus::OptOut)},
        {"no old key, new keys set", std::nullopt, 2, {prefix + ": not necessary"}, all(GdprStatus::OptOut)},
        {"old 1, no new keys", 1, std::nullopt, notNecessary, all(GdprStatus::OptOut)},
        {"old 1, new keys set", 1, 0, notNecessary, all(GdprStatus::NotAffected)},
        {"old 2, no new keys", 2, std::nullopt, optedIn, all(GdprStatus::OptIn)},
        {"old 2, new keys set", 2, 2, notNecessary, all(GdprStatus::OptOut)},
    };
    for (const MigrationCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        log_->Clear();
        if (c.old) {
            PlayerPrefs::SetInt(OldKey, *c.old);
        }
        if (c.present) {
            for (std::string_view key : {Advertising, Analytics, Age}) {
                PlayerPrefs::SetInt(key, *c.present);
            }
        }
        // With an affected user, a key that the migration leaves absent loads as opt out, which
        // tells it apart from a migrated opt in.
        Launch(true);
        EXPECT_THAT(MigrationLines(), ElementsAreArray(c.lines));
        // The old key is gone whether or not it was converted, so a later launch finds nothing to
        // migrate.
        EXPECT_FALSE(PlayerPrefs::HasKey(OldKey));
        EXPECT_THAT(Loaded(), ElementsAreArray(c.loaded));
    }
}

}  // namespace
}  // namespace tessera::testing
