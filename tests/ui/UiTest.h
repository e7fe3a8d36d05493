#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "ecs/events/app/AppEventSystems.h"
#include "ecs/events/config/ConfigEventSystems.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UrlOpener.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "tests/ui/TestTheme.h"
#include "ui/buttons/UiSounds.h"
#include "ui/elements/UiTweens.h"

namespace tessera::testing {

// A desktop without a display: links are only recorded.
class NoDisplay final : public engine::UrlOpener::Desktop {
  public:
    bool HasDisplay() const override { return false; }
    bool Launch(const std::string& /*url*/) override { return false; }
};

// Runs a system list once per frame, in the behaviour step.
class SystemsRunner final : public engine::Behaviour {
  public:
    Feature* systems = nullptr;

  protected:
    void Update() override {
        systems->Execute();
        systems->Cleanup();
    }
};

// A fresh model and a host with a 400 x 300 screen and one canvas whose centre is the screen's
// centre, its event system first among the behaviours; the UI tweens run in the host's frames.
class UiTest : public ::testing::Test {
  protected:
    static constexpr math::Vector2 kCentre{200.0f, 150.0f};

    UiTest() {
        host.console().setCapturing(true);
        host.screen().setSize(400, 300);
        host.CreateObject("EventSystem").AddComponent<ui::EventSystem>();
        canvas.AddComponent<ui::Canvas>();
        UiTweens::AttachTo(host);
        clips.Add(audio::AudioClip("ButtonClick", 441, 44100, 1));
        clips.Add(audio::AudioClip("RewardClick", 441, 44100, 1));
        UiSounds::UseClips(&clips);
        audio().SetAppAudioSource({});
        logging::AddAppender(log);
    }

    ~UiTest() override {
        logging::RemoveAppender(log);
        UiSounds::UseClips(nullptr);
    }

    static AppContext& app() { return Contexts::sharedInstance().app(); }
    static AudioContext& audio() { return Contexts::sharedInstance().audio(); }
    static ConfigContext& config() { return Contexts::sharedInstance().config(); }

    // Sets (or replaces) the current theme and lets the listeners hear it.
    void UseTheme(TestTheme& theme) {
        if (config().hasThemeConfig()) {
            config().ReplaceThemeConfig(&theme);
        } else {
            config().SetThemeConfig(&theme);
        }
        RunEvents();
    }

    // The listener calls of one pass.
    void RunEvents() {
        configEvents.Execute();
        appEvents.Execute();
    }

    // A press and release at `offset` from the screen's centre, each in its own frame.
    void Tap(math::Vector2 offset = {}) {
        Press(offset);
        Release(offset);
    }
    void Press(math::Vector2 offset = {}) {
        host.input().QueuePointerDown(kCentre + offset);
        host.runFrames(1);
    }
    void Move(math::Vector2 offset) {
        host.input().QueuePointerMove(kCentre + offset);
        host.runFrames(1);
    }
    void Release(math::Vector2 offset = {}) {
        host.input().QueuePointerUp(kCentre + offset);
        host.runFrames(1);
    }

    // The clip names and pitches (0 for none) of the sound requests made so far.
    struct SoundRequest {
        std::string clip;
        float pitch = 0.0f;
        friend bool operator==(const SoundRequest&, const SoundRequest&) = default;
    };
    static std::vector<SoundRequest> SoundRequests() {
        std::vector<AudioEntity*> entities;
        audio().GetGroup(AudioMatcher::Audio()).GetEntities(entities);
        std::sort(entities.begin(), entities.end(),
                  [](AudioEntity* a, AudioEntity* b) { return a->creationIndex() < b->creationIndex(); });
        std::vector<SoundRequest> requests;
        for (AudioEntity* entity : entities) {
            const audio::AudioClip* clip = entity->audio().AudioClip;
            requests.push_back(
                {clip != nullptr ? clip->name() : "", entity->hasPitch() ? entity->pitch().Value : 0.0f});
        }
        return requests;
    }
    static int HapticRequests() { return app().GetGroup(AppMatcher::TapticSelectionFeedback()).count(); }

    // A fresh shared model for the test's whole life: made first, gone last.
    struct SharedContexts {
        SharedContexts() { Contexts::sharedInstance(std::make_unique<Contexts>()); }
        ~SharedContexts() { Contexts::sharedInstance(nullptr); }
    };

    SharedContexts sharedContexts;
    engine::ManualClock clock;
    engine::Host host{clock};
    engine::SceneObject& canvas = host.CreateObject("Canvas");
    audio::ClipRegistry clips;
    std::shared_ptr<logging::MemoryAppender> log = std::make_shared<logging::MemoryAppender>();
    AppEventSystems appEvents{Contexts::sharedInstance()};
    ConfigEventSystems configEvents{Contexts::sharedInstance()};
};

}  // namespace tessera::testing
