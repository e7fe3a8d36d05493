#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "ecs/events/app/AppListeners.h"
#include "platform/ecs/EntityLink.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"
#include "platform/math/Vector.h"

namespace engine {
class Screen;
}

namespace tessera {

// The fields of SafeAreaFactor.
struct SafeAreaSizes {
    math::Vector2 BorderScreenSize;    // the insets, in screen pixels
    math::Vector2 BorderCanvasSize;    // the insets, in canvas units
    math::Vector2 RequiredCanvasSize;  // the canvas size that keeps the reference resolution free inside

    friend bool operator==(const SafeAreaSizes&, const SafeAreaSizes&) = default;
};

// Reads the screen's safe area once, publishes its top and bottom insets as SafeArea with the
// factors derived from them, and reports the raw values once the app is initialized.
class SafeAreaSystem final : public ecs::IInitializeSystem,
                             public ecs::ReactiveSystem<AppEntity>,
                             public IAnyAppInitializedListener {
  public:
    // Receives the safe-area report.
    using Tracker = std::function<void(const std::string& debugString)>;

    // A top inset above this many pixels counts as none.
    static constexpr std::int32_t MaxTopInset = 300;

    SafeAreaSystem(Contexts& contexts, const engine::Screen& screen, Tracker trackSafeArea);
    // Takes its listener entity with it.
    ~SafeAreaSystem() override;
    SafeAreaSystem(const SafeAreaSystem&) = delete;
    SafeAreaSystem& operator=(const SafeAreaSystem&) = delete;

    // Reads the safe area, listens for AppInitialized and sets SafeArea and SafeAreaFactor.
    void Initialize() override;
    // Reports "{screen height},{top edge},{top inset before the limit},{that inset read now}".
    void OnAnyAppInitialized(AppEntity* entity) override;

    // The factors of the insets on a screen of the given size for the game's reference resolution.
    // A screen without size is logged as an error and gets no canvas border.
    static SafeAreaSizes CalculateSafeAreaFactor(std::int32_t top, std::int32_t bottom, std::int32_t left,
                                                 std::int32_t right, std::int32_t screenWidth,
                                                 std::int32_t screenHeight, math::Vector2 referenceResolution);

  protected:
    bool Filter(AppEntity* entity) override;
    void Execute(std::vector<AppEntity*>& entities) override;

  private:
    void ReplaceSafeAreaFactor();
    std::int32_t TopInset(const math::Rect& safeArea) const;

    Contexts& _contexts;
    const engine::Screen& _screen;
    Tracker _trackSafeArea;
    math::Rect _safeArea;
    ecs::EntityHandle _appListener;
};

}  // namespace tessera
