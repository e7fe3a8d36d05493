#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/config/ConfigLoader.h"
#include "app/config/TextResources.h"
#include "app/scenes/AppSceneRoot.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "app/startup/AppControllerBehaviour.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace tessera::testing {

// The shipped configuration on a manual clock, over the process-wide SDK stand-ins with their
// headless answers; Launch builds the app scene's consent gate and start-up object and registers
// an empty game scene. Made inside a scenario's own process.
struct HeadlessGame {
    HeadlessGame() {
        host.console().setCapturing(true);
        PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
        logging::AddAppender(log);
    }
    ~HeadlessGame() { logging::RemoveAppender(log); }

    void Launch() {
        host.scenes().Register(1, "Game", [](engine::Scene&) {});
        host.CreateObject("AppSceneRoot").AddComponent<AppSceneRoot>(false);
        host.CreateObject("AppController")
            .AddComponent<AppControllerBehaviour>(AppControllerBehaviour::WithConfigs(configs));
    }

    // The messages written by the logger of that name, in order.
    std::vector<std::string> MessagesOf(std::string_view logger) const {
        const std::string prefix = std::string(logger) + ": ";
        std::vector<std::string> messages;
        for (const std::string& line : log->Lines()) {
            if (const auto at = line.find(prefix); at != std::string::npos) {
                messages.push_back(line.substr(at + prefix.size()));
            }
        }
        return messages;
    }

    engine::ManualClock clock;
    engine::Host host{clock};
    Configs configs =
        LoadConfigs(ResourceDirectory(), host.console(), ServiceSecrets{}, [](std::int32_t) { return true; });
    std::shared_ptr<logging::MemoryAppender> log = std::make_shared<logging::MemoryAppender>();
};

}  // namespace tessera::testing
