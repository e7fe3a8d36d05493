#pragma once

#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/services/prefs/PlayerPrefs.h"
#include "ecs/Contexts.h"
#include "services/consent/GdprUserDataSystem.h"
#include "tests/services/HeadlessGame.h"

namespace tessera::testing {

// The headless game of a player in `country` on a fresh install.
struct ConsentFlow : HeadlessGame {
    explicit ConsentFlow(const char* country) {
        ::setenv("TESSERA_COUNTRY", country, 1);
        Launch();
    }

    // The saved decisions: advertising, analytics, age; -1 where none is saved.
    static std::vector<int> Saved() {
        std::vector<int> saved;
        for (const std::string_view key : {GdprAdvertisingUserDataSystem::Key,
                                           GdprAnalyticsUserDataSystem::Key, GdprAgeUserDataSystem::Key}) {
            saved.push_back(PlayerPrefs::GetInt(key, -1));
        }
        return saved;
    }
    static int ConsentUpdates() { return app().GetGroup(AppMatcher::GdprConsentUpdated()).count(); }
};

}  // namespace tessera::testing
