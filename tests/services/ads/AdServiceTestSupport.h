/*
 * Builds an advert service over a recording fake back end, with a model, systems and engine host
 * of its own, for tests that derive from the fixture. Create() wires these up, Initialize() sets
 * the app flags that the service hears a frame later, and the frames run by the host drive the
 * systems through the FeatureDriver. Log lines, popups and the pending state are then read back
 * from the log appender and the model. Create() has to come before any helper that uses contexts_
 * or host_, which are null until then.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/config/TextResources.h"
#include "app/config/ThemeConfigTemplate.h"
#include "app/services/mainthread/QueueOnMainThreadSystem.h"
#include "app/services/time/TimeService.h"
#include "app/views/EntityView.h"
#include "ecs/Contexts.h"
#include "ecs/ContextsExtensions.h"
#include "ecs/Feature.h"
#include "ecs/events/app/AppCleanupSystems.h"
#include "ecs/events/app/AppEventSystems.h"
#include "ecs/events/config/ConfigEventSystems.h"
#include "ecs/events/game/GameCleanupSystems.h"
#include "platform/engine/AdvertisingIdentifier.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"
#include "services/ads/AdService.h"
#include "tests/app/scenes/FeatureDriver.h"
#include "tests/app/services/TestGameConfig.h"
#include "tests/services/ads/FakeAdProvider.h"

namespace tessera::testing {

// Adds nothing to EntityView; Build() needs a concrete view type to attach to the canvas entity.
class CanvasView final : public EntityView {};

// UTC time that the test sets.
class SettableTime final : public ITimeProvider {
  public:
    // Keeps a reference and no copy, so the caller's DateTime must outlive this object.
    // AdvanceSeconds() relies on it: it assigns the fixture's now_, and the next Now() reads the
    // new value.
    explicit SettableTime(const datetime::DateTime& now) : now_(now) {}

    // Local time and UTC are the same value, so the time zone of the machine plays no part.
    datetime::DateTime Now() const override { return now_; }
    datetime::DateTime UtcNow() const override { return now_; }
    float DeltaTime() const override { return 1.0f / 60.0f; }
    float TimeScale() const override { return 1.0f; }
    void TimeScale(float /*value*/) override {}

  private:
    const datetime::DateTime& now_;
};

// The shipped default theme with the given fade-in time of the loading overlay.
inline std::unique_ptr<ThemeConfigTemplate> ThemeWithFadeIn(float seconds) {
    nlohmann::json json;
    // A file that is missing or malformed makes the parse throw, so the test fails here and not
    // later with a half-filled theme.
    std::ifstream(ResourceDirectory() / "config" / "themes" / "DefaultTheme.json") >> json;
    json["AsyncLoadingFadeInDuration"] = seconds;
    // These components are exact in binary floating point: a red of 0.5 passed on to the fake back
    // end is recorded as "0.500000".
    json["BannerBackgroundColor"] = {0.5, 0.25, 0.0, 1.0};
    return std::make_unique<ThemeConfigTemplate>(AssetValue(json));
}

// The advert service over a fake back end, each on a host and model of its own: the main-thread
// queue, the App and Config event groups and the cleanup groups run every frame. Create() makes a
// fresh service, the first frame run.
class AdServiceFixture : public ::testing::Test {
  protected:
    AdServiceFixture() {
        // The advertising identifier, the log appenders and TimeService::Instance are shared by
        // the whole process, so the destructor undoes what is set here before the next test
        // starts.
        engine::AdvertisingIdentifier::Reset();
        logging::AddAppender(log_);
        TimeService::Instance = std::make_unique<TimeService>(std::make_unique<SettableTime>(now_));
    }
    ~AdServiceFixture() override {
        // The service and its systems go first, while the time service and the log appender are
        // still there for their destructors.
        Drop();
        TimeService::Instance.reset();
        logging::RemoveAppender(log_);
        engine::AdvertisingIdentifier::Reset();
    }

    void Create() {
        // A second call in one test takes the former service down before a new model is built. The
        // time, the theme, the game config and the log carry over.
        Drop();
        Build();
        auto provider = std::make_unique<FakeAdProvider>();
        // Taken before the move, since the service then owns the back end; the pointer is good
        // only as long as the service lives.
        provider_ = provider.get();
        service_ = std::make_unique<AdService>(*contexts_, std::move(provider));
        host_->runFrames(1);
    }

    // The app initialized at the current time, heard in the next frame.
    void Initialize(bool firstSession) {
        // Set before isAppInitialized, so that whatever hears the initialization already reads the
        // right session flag.
        contexts_->app().isFirstSession(firstSession);
        contexts_->app().isAppInitialized(true);
        host_->runFrames(1);
    }

    // Moves the time given by TimeService only. The host runs on clock_, so its frame time stays
    // where it was.
    void AdvanceSeconds(std::int64_t seconds) { now_ = now_ + datetime::TimeSpan::FromSeconds(seconds); }

    // The service's debug lines since the last call.
    std::vector<std::string> TakeServiceLines() {
        std::vector<std::string> lines;
        for (const std::string& line : log_->Lines()) {
            // The level and the logger name must match from the start of the line. They are cut
            // off, so "[DEBUG] tessera.AdService: x" comes back as "x".
            const std::string prefix = "[DEBUG] tessera.AdService: ";
            if (line.starts_with(prefix)) {
                lines.push_back(line.substr(prefix.size()));
            }
        }
        // Clears the whole log, lines of other loggers included; a test that wants those has to
        // read them first.
        log_->Clear();
        return lines;
    }

    // An entity flagged as destroyed may stay in the model until a cleanup runs, so it is skipped
    // here. OpenPopups() is therefore 0 straight after ClosePopups(), without a frame in between.
    std::vector<GameEntity*> Popups(const std::string& asset) {
        std::vector<GameEntity*> entities;
        std::vector<GameEntity*> popups;
        for (GameEntity* entity : contexts_->game().GetEntities(entities)) {
            if (entity->hasAsset() && entity->asset().Value == asset && !entity->isDestroyed()) {
                popups.push_back(entity);
            }
        }
        return popups;
    }
    int OpenPopups(const std::string& asset) { return static_cast<int>(Popups(asset).size()); }
    void ClosePopups(const std::string& asset) {
        for (GameEntity* popup : Popups(asset)) {
            popup->isDestroyed(true);
        }
    }

    // Finds the entity by the address of the service, so service_ must still be held here and not
    // moved elsewhere.
    bool Pending() {
        return ContextsExtensions::GetEntityWithPendingInitialization(contexts_->app(), service_.get()) !=
               nullptr;
    }

    datetime::DateTime now_{datetime::DateTime::kUnixEpochTicks, datetime::DateTimeKind::Utc};
    TestGameConfig game_;
    std::unique_ptr<ThemeConfigTemplate> theme_ = ThemeWithFadeIn(0.0f);
    engine::ManualClock clock_;
    std::shared_ptr<logging::MemoryAppender> log_ = std::make_shared<logging::MemoryAppender>();
    // The model, its systems and the host of the current service.
    std::unique_ptr<Contexts> contexts_;
    std::unique_ptr<Feature> systems_;
    std::unique_ptr<engine::Host> host_;
    FakeAdProvider* provider_ = nullptr;
    std::unique_ptr<AdService> service_;

  private:
    void Build() {
        contexts_ = std::make_unique<Contexts>();
        // The model gets plain pointers. game_ and theme_ are declared before contexts_ and so
        // outlive it.
        contexts_->config().SetGameConfig(&game_);
        contexts_->config().SetThemeConfig(theme_.get());
        host_ = std::make_unique<engine::Host>(clock_);
        GameEntity* canvas = contexts_->game().CreateEntity();
        canvas->isGameCanvas(true);
        canvas->AddView(ViewRef(host_->CreateObject("GameCanvas").AddComponent<CanvasView>()));
        systems_ = std::make_unique<Feature>();
        // The calling thread is registered as the main thread, so Create() has to be called on the
        // thread that runs the frames.
        systems_->Add(std::make_unique<QueueOnMainThreadSystem>(*contexts_, std::this_thread::get_id()));
        systems_->Add(std::make_unique<AppEventSystems>(*contexts_));
        systems_->Add(std::make_unique<ConfigEventSystems>(*contexts_));
        systems_->Add(std::make_unique<AppCleanupSystems>(*contexts_));
        systems_->Add(std::make_unique<GameCleanupSystems>(*contexts_));
        // The driver is handed the model and the systems by reference, which is why Drop()
        // destroys the host before either of them.
        host_->CreateObject("Driver").AddComponent<FeatureDriver>(*contexts_, *systems_);
    }

    // The service, then the host with its views, then the systems, then the model they use.
    void Drop() {
        service_.reset();
        // The back end went with the service, so the plain pointer is cleared instead of being
        // left dangling.
        provider_ = nullptr;
        host_.reset();
        systems_.reset();
        contexts_.reset();
    }
};

}  // namespace tessera::testing
