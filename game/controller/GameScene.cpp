/*
 * Describes how the game scene is put together and registers the named resources its views are
 * built from. The scene's objects are created by a stored builder, not by the registration call
 * itself. Within the builder, parts that others refer to come first: the canvas view before the
 * controller, the camera before the rig's behaviour. Play can begin once the controller has set
 * GameInitialized, which RoundStarter polls for when the options ask for it.
 */
#include "game/controller/GameScene.h"

#include <memory>
#include <string>

#include "app/views/EntityView.h"
#include "ecs/Contexts.h"
#include "game/camera/CameraPositionView.h"
#include "game/controller/GameControllerBehaviour.h"
#include "game/controller/GameSceneRoot.h"
#include "game/currency/CurrencyTemplates.h"
#include "game/destructible/DestructibleTemplates.h"
#include "game/hand/HandViewTemplate.h"
#include "game/hud/GameUiResources.h"
#include "game/input/InputViewTemplate.h"
#include "game/popups/LevelPopupResources.h"
#include "game/power/PowerIndicatorTemplate.h"
#include "game/stages/LevelCompleteParticles.h"
#include "game/upgrades/UpgradeViewTemplate.h"
#include "game/xpromo/XpromoPlacement.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/StaticBody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/elements/UiRect.h"

namespace tessera {
namespace {

// Sets StartRound once, in the first frame that finds the game initialized.
class RoundStarter final : public engine::Behaviour {
  protected:
    void Update() override {
        Contexts& contexts = Contexts::sharedInstance();
        // Without _started, each later frame that finds the game initialized would set StartRound
        // again.
        if (!_started && contexts.app().isGameInitialized()) {
            _started = true;
            contexts.gameState().isStartRound(true);
        }
    }

  private:
    bool _started = false;
};

// The rigid-body simulation of the game scene, for as long as the scene lives.
class PhysicsSimulation final : public engine::Behaviour {
  protected:
    void Awake() override { _world = std::make_unique<physics::PhysicsWorld>(sceneObject().host()); }
    // Ends the simulation when the object is destroyed, without waiting for the behaviour itself
    // to be freed.
    void OnDestroy() override { _world.reset(); }

  private:
    std::unique_ptr<physics::PhysicsWorld> _world;
};

// What debris and a fallen health bar land on.
constexpr math::Vector3 kGroundSize{100.0f, 1.0f, 100.0f};
// The game camera under its rig, which follows the stack's height.
constexpr math::Vector3 kCameraOffset{0.0f, 3.0f, -9.0f};
// Over the 9 units back to the rig's axis the line of sight drops 9 * tan(15°), about 2.4, so from
// height 3 it crosses the axis about 0.6 above the rig's origin.
constexpr float kCameraTiltDegrees = 15.0f;
constexpr math::Color kSkyColor{0.1f, 0.1f, 0.13f, 1.0f};

void RegisterGameResources(engine::Resources& resources) {
    RegisterInputView(resources);
    RegisterPowerIndicatorView(resources);
    RegisterHandView(resources);
    RegisterUpgradeView(resources);
    RegisterFlyingCurrencyView(resources);
    // GameSceneRoot asks for the view by this same constant, so the two names cannot drift apart.
    resources.Register(std::string(GameSceneRoot::GameUi), [](engine::SceneObject& root) {
        // Build has to run first: it returns the object that the coin counter is placed in.
        engine::SceneObject& coinCounterPlace = GameUiResources::Build(root);
        CreateBoostButton(root);
        CreateCurrencyUi(coinCounterPlace, UiRect::Stretch());
    });
    RegisterDestructibleTemplates(resources);
    LevelPopupResources::Register(resources);
}

}  // namespace

void RegisterGameScene(engine::Host& host, int buildIndex, GameSceneOptions options) {
    RegisterGameResources(host.resources());
    // The options are captured by value, so the builder does not depend on the caller's copy when
    // it runs.
    host.scenes().Register(buildIndex, "Game", [options](engine::Scene& scene) {
        scene.CreateObject("Physics").AddComponent<PhysicsSimulation>();
        engine::SceneObject& canvasObject = scene.CreateObject("GameCanvas");
        canvasObject.AddComponent<ui::Canvas>();
        canvasObject.AddComponent<ui::RectTransform>();
        auto& gameCanvas = canvasObject.AddComponent<EntityView>();
        XpromoPlacement::Place(canvasObject);
        // The behaviour keeps this pointer and hands it on in Initialize, so the canvas view must
        // still exist by then.
        scene.CreateObject("GameController").AddComponent<GameControllerBehaviour>(&gameCanvas);
        scene.CreateObject("GameSceneRoot").AddComponent<GameSceneRoot>(true);
        engine::SceneObject& ground = scene.CreateObject("Ground");
        // The box is centred on its object: with a height of 1 the centre lies at -0.5 and the box
        // spans -1 to 0.
        ground.transform().setPosition({0.0f, -0.5f * kGroundSize.y, 0.0f});  // its top at height 0
        ground.AddComponent<engine::BoxCollider>().setSize(kGroundSize);
        ground.AddComponent<physics::StaticBody>();
        engine::SceneObject& rig = scene.CreateObject("CameraRig");
        // As a child of the rig the camera follows its moves, while its own local position stays
        // free for the shake.
        engine::SceneObject& camera = scene.host().CreateObject("GameCamera", &rig.transform());
        // Behind the hand and a little above the stack's top, looking down on it.
        camera.transform().setLocalPosition(kCameraOffset);
        camera.transform().setLocalRotation(math::Quaternion::Euler({kCameraTiltDegrees, 0.0f, 0.0f}));
        auto& cameraLens = camera.AddComponent<engine::Camera>();
        cameraLens.setBackgroundColor(kSkyColor);
        // The behaviour holds the lens by reference, so the camera component is made before it.
        rig.AddComponent<CameraPositionView>(cameraLens);
        CreateLevelCompleteParticles(scene);
        // Off by default; the scene then leaves StartRound for something else to set.
        if (options.startRound) {
            scene.CreateObject("RoundStarter").AddComponent<RoundStarter>();
        }
    });
}

}  // namespace tessera
