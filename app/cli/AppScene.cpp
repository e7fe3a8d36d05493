/*
 * Describes how the app's scenes are built and how a frame is closed. Registration hands the host
 * a build function that creates the app scene's objects in order and passes references to the
 * earlier ones into the start-up component at the end. Closing a frame brings the mixer up to
 * engine time, lets the presenter read it and then empties it, so those steps depend on their
 * order.
 */
#include "app/cli/AppScene.h"

#include <chrono>
#include <memory>
#include <string>

#include "app/config/MainCameraView.h"
#include "app/scenes/AppSceneRoot.h"
#include "app/services/audio/SceneAudioSource.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "app/startup/AppControllerBehaviour.h"
#include "app/views/EntityView.h"
#include "game/controller/GameScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "ui/screens/ScreenResources.h"

namespace tessera {
namespace {

// The unique_ptr hands the source over to the component, so the returned reference must not be
// used once the scene object is gone.
audio::AudioSource& AddAudioSource(engine::Scene& scene, std::string name, audio::Mixer& mixer) {
    return scene.CreateObject(std::move(name))
        .AddComponent<SceneAudioSource>(std::make_unique<audio::AudioSource>(mixer))
        .source();
}

}  // namespace

void RegisterAppScene(engine::Host& host, const Configs& configs, audio::Mixer& mixer, bool startRound) {
    // The configurations and the mixer are captured by reference and read when the scene is built,
    // so both must outlive this registration.
    host.scenes().Register(kAppSceneIndex, "App", [&configs, &mixer](engine::Scene& scene) {
        scene.CreateObject("EventSystem").AddComponent<ui::EventSystem>();
        engine::SceneObject& cameraObject = scene.CreateObject("MainCamera");
        cameraObject.AddComponent<engine::Camera>();
        auto& mainCamera = cameraObject.AddComponent<MainCameraView>();
        engine::SceneObject& appCanvasObject = scene.CreateObject("AppCanvas");
        appCanvasObject.AddComponent<ui::Canvas>();
        appCanvasObject.AddComponent<ui::RectTransform>();
        auto& appCanvas = appCanvasObject.AddComponent<EntityView>();
        ScreenResources::CreateSplashScreen(appCanvas.sceneObject());
        audio::AudioSource& appAudioSource = AddAudioSource(scene, "AppAudioSource", mixer);
        audio::AudioSource& gameAudioSource = AddAudioSource(scene, "GameAudioSource", mixer);
        scene.CreateObject("AppSceneRoot").AddComponent<AppSceneRoot>(false);
        auto fields = AppControllerBehaviour::WithConfigs(configs);
        fields.MainCamera = &mainCamera;
        fields.AppCanvas = &appCanvas;
        fields.AppAudioSource = engine::WeakRef(appAudioSource);
        fields.GameAudioSource = engine::WeakRef(gameAudioSource);
        // Created last, because its fields point at the camera, canvas and audio sources made
        // above.
        scene.CreateObject("AppController").AddComponent<AppControllerBehaviour>(fields);
    });
    RegisterGameScene(host, kGameSceneIndex, {.startRound = startRound});
    ScreenResources::Register(host.resources());
}

void EndAppFrame(const engine::Time& time, audio::Mixer& mixer, const FramePresenter& present) {
    // The step is the gap between the two clocks: with engine time at 50,000 and the mixer at
    // 33,000, it advances by 17,000 microseconds.
    mixer.Advance(std::chrono::microseconds(time.unscaledTimeMicros() - mixer.dspTimeMicros()));
    if (present) {
        present(mixer);
    }
    mixer.ClearEvents();
    PlayerPrefs::Save();
}

}  // namespace tessera
