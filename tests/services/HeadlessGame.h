#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/config/ConfigLoader.h"
#include "app/config/TextResources.h"
#include "app/scenes/AppSceneRoot.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "app/startup/AppControllerBehaviour.h"
#include "app/views/EntityView.h"
#include "ecs/Contexts.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace tessera::testing {

// The shipped configuration on a manual clock, over the process-wide SDK stand-ins with their
// headless answers; Launch builds the app scene's event system, app canvas, consent gate and
// start-up object and registers an empty game scene. Made inside a scenario's own process.
struct HeadlessGame {
    HeadlessGame() {
        host.console().setCapturing(true);
        PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
        logging::AddAppender(log);
    }
    ~HeadlessGame() { logging::RemoveAppender(log); }

    void Launch() {
        host.scenes().Register(1, "Game", [](engine::Scene&) {});
        host.CreateObject("EventSystem").AddComponent<ui::EventSystem>();
        engine::SceneObject& appCanvas = host.CreateObject("AppCanvas");
        appCanvas.AddComponent<ui::Canvas>();
        appCanvas.AddComponent<ui::RectTransform>();
        host.CreateObject("AppSceneRoot").AddComponent<AppSceneRoot>(false);
        auto fields = AppControllerBehaviour::WithConfigs(configs);
        fields.AppCanvas = &appCanvas.AddComponent<EntityView>();
        host.CreateObject("AppController").AddComponent<AppControllerBehaviour>(fields);
    }

    static AppContext& app() { return Contexts::sharedInstance().app(); }
    static GameContext& game() { return Contexts::sharedInstance().game(); }

    // The view of the top modal when it is a TView, else null.
    template <class TView>
    static TView* Top() {
        std::vector<GameEntity*> entities;
        for (GameEntity* entity : game().GetGroup(GameMatcher::TopModal()).GetEntities(entities)) {
            if (auto* view = entity->hasView() ? dynamic_cast<TView*>(entity->view().Value.get()) : nullptr) {
                return view;
            }
        }
        return nullptr;
    }
    // Runs until a TView lies on top, then lets its transition end; that view.
    template <class TView>
    TView& AwaitTop() {
        EXPECT_TRUE(host.runUntil([] { return Top<TView>() != nullptr; }, 600)) << "no view on top";
        Settle();
        auto* view = Top<TView>();
        if (view == nullptr) {
            throw std::runtime_error("the view is not on top");
        }
        return *view;
    }
    // Frames enough for any transition to end.
    void Settle() { host.runFrames(60); }

    // A touch on the middle of the object, each half in a frame of its own.
    void Tap(engine::SceneObject& object) {
        const math::Vector2 point = object.GetComponent<ui::RectTransform>()->screenPosition();
        host.input().QueuePointerDown(point);
        host.runFrames(1);
        host.input().QueuePointerUp(point);
        host.runFrames(1);
    }
    template <class TComponent>
    void Tap(const engine::WeakRef<TComponent>& component) {
        Tap(component->sceneObject());
    }
    void BackKey() {
        host.input().QueueBackKey();
        host.runFrames(1);
        Settle();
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
