/*
 * Switches the app's language on a timer by means of coroutines on one component. Enable reuses or
 * creates that component; Disable raises the generation number, which the running cycles compare
 * with the one they started in.
 */
#include "app/services/localization/LocalizationDebugger.h"

#include <string>
#include <vector>

#include "app/config/TextResources.h"
#include "app/services/localization/LanguageUtil.h"
#include "ecs/Contexts.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"

namespace tessera {

void LocalizationDebugger::Enable() {
    if (!_instance) {
        engine::Host* host = engine::Host::current();
        if (host == nullptr) {
            logging::GetLogger("tessera.LocalizationDebugger")
                .Error("No engine host runs: the debugger cannot start");
            return;
        }
        _instance =
            engine::WeakRef(host->CreateObject("LocalizationDebugger").AddComponent<LocalizationDebugger>());
    }
    _instance->StartLocationSwitcher();
}

void LocalizationDebugger::Disable() {
    if (_instance) {
        // A cycle sees the change when its current wait ends. A later Enable starts with the new
        // number, so it is not stopped by this one.
        ++_instance->_generation;
    }
    Contexts::sharedInstance().app().ReplaceLanguage("English");
}

void LocalizationDebugger::StartLocationSwitcher() { StartCoroutine(LanguageCycle(_generation)); }

engine::Task LocalizationDebugger::LanguageCycle(std::uint64_t generation) {
    auto languages = LanguageUtil::GetImplementedLanguages(TextResources(ResourceDirectory()));
    languages.emplace_back("double-length");
    co_await engine::WaitForSeconds{5.0f};
    for (std::size_t i = 0; _generation == generation; ++i) {
        // Wraps round at the end: with 4 languages, i = 5 gives index 1.
        const std::string& language = languages[i % languages.size()];
        AppContext& app = Contexts::sharedInstance().app();
        // Skips a language that is already set, since replacing it would log and save it again.
        if (!app.hasLanguage() || app.language().Value != language) {
            sceneObject().host().console().Log("Set language: " + language);
            app.ReplaceLanguage(language);
        }
        co_await engine::WaitForSeconds{0.5f};
    }
}

}  // namespace tessera
