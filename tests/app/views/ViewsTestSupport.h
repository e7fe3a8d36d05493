/*
 * Gives view tests a fixture with its own contexts, host, log and systems. A test creates request
 * entities and calls Pass to have them turned into views, retired and cleaned up, then reads the
 * result through small queries. The asset cache and the log appenders are shared beyond one test,
 * so the constructor sets them up and the destructor undoes it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/views/AddViewFromResourcesSystem.h"
#include "app/views/AssetCache.h"
#include "app/views/EntityView.h"
#include "ecs/Contexts.h"
#include "ecs/ContextsExtensions.h"
#include "ecs/Feature.h"
#include "ecs/events/game/GameCleanupSystems.h"
#include "ecs/events/game/GameEventSystems.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"

namespace tessera::testing {

class PanelView final : public EntityView {};

// A host with the resource "Panel" (a PanelView), the app canvas and the view systems:
// AddViewFromResourcesSystem, then the Game event and cleanup groups.
class ViewsTest : public ::testing::Test {
  protected:
    ViewsTest() {
        Assets::Reset();
        logging::AddAppender(log_);
        host_.resources().Register("Panel", [this](engine::SceneObject& root) {
            root.AddComponent<PanelView>();
            // Counts builds from the resource; reused views and those from MakeView do not add to
            // it.
            ++built_;
        });
        appCanvas_ = MakeView("AppCanvas");
        GameEntity* canvas = contexts_.game().CreateEntity();
        canvas->isAppCanvas(true);
        canvas->AddView(ViewRef(appCanvas_));
        // Added first and still empty: systems that a test puts into it later run ahead of the
        // view system.
        systems_.Add(before_);
        systems_.Add(std::make_unique<AddViewFromResourcesSystem>(contexts_));
        systems_.Add(std::make_unique<GameEventSystems>(contexts_));
        systems_.Add(std::make_unique<GameCleanupSystems>(contexts_));
    }
    ~ViewsTest() override {
        logging::RemoveAppender(log_);
        Assets::Reset();
    }

    // Systems standing before the view system join the pass through this group.
    Feature& before() { return before_; }

    void Pass() {
        // All systems execute before cleanup starts, so events can still read entities that
        // cleanup then removes.
        systems_.Execute();
        systems_.Cleanup();
    }

    PanelView* MakeView(std::string name) {
        return &host_.CreateObject(std::move(name)).AddComponent<PanelView>();
    }

    static IView* ViewOf(GameEntity* entity) {
        return entity->hasView() ? entity->view().Value.get() : nullptr;
    }

    // Gives -1 when no pool has this name and 0 when one exists with nothing parked.
    int Pooled(const std::string& name) {
        GameEntity* pool = ContextsExtensions::GetEntityWithObjectPool(contexts_.game(), name);
        return pool == nullptr ? -1 : pool->objectPool().Value->count();
    }

    bool Logged(const std::string& text) const {
        for (const std::string& line : log_->Lines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    Contexts contexts_;  // outlives the host, whose views stay linked to its entities
    engine::ManualClock clock_;
    engine::Host host_{clock_};
    std::shared_ptr<logging::MemoryAppender> log_ = std::make_shared<logging::MemoryAppender>();
    PanelView* appCanvas_ = nullptr;
    int built_ = 0;

  private:
    // Declared ahead of systems_, which uses it, and therefore destroyed after it.
    Feature before_;
    Feature systems_;
};

}  // namespace tessera::testing
