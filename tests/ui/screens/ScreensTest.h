/*
 * Builds the world in which the screen tests run: preferences and time that start afresh, a theme
 * with fixed animation times, one canvas entity and the list of systems. The constructor fills all
 * this in but runs nothing; a test sets its state and then calls Start() once, after which each
 * host frame runs the systems. Tests create modal entities, the systems give them views, and
 * ViewOf() and ModalNamed() find the results. Taps are given as offsets from the screen's centre,
 * which OffsetOf() works out from a widget.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/services/audio/AudioSystems.h"
#include "app/services/haptics/VibrationUserDataSystem.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "app/services/time/EngineTimeProvider.h"
#include "app/services/time/TimeService.h"
#include "app/views/AddViewFromResourcesSystem.h"
#include "app/views/AssetCache.h"
#include "app/views/AsyncLoadingSystem.h"
#include "app/views/EntityView.h"
#include "app/views/ViewGameContextExtension.h"
#include "ecs/Feature.h"
#include "ecs/events/app/AppCleanupSystems.h"
#include "ecs/events/audio/AudioCleanupSystems.h"
#include "ecs/events/audio/AudioEventSystems.h"
#include "ecs/events/game/GameCleanupSystems.h"
#include "ecs/events/game/GameEventSystems.h"
#include "ecs/events/gamestate/GameStateCleanupSystems.h"
#include "ecs/events/gamestate/GameStateEventSystems.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "tests/ui/UiTest.h"
#include "ui/modals/GoBackSystem.h"
#include "ui/modals/ModalSystems.h"
#include "ui/screens/MainMenuView.h"
#include "ui/screens/ScreenResources.h"

namespace tessera::testing {

// Adds nothing to EntityView; it gives the canvas entity a view of its own to refer to.
class CanvasView final : public EntityView {};

// Notes the notification haptics requested in each pass, before the clean-up takes them away.
class NotificationHapticsRecorder final : public ecs::IExecuteSystem {
  public:
    explicit NotificationHapticsRecorder(std::vector<NotificationFeedback>& requests) : _requests(requests) {}
    void Execute() override {
        std::vector<AppEntity*> entities;
        Contexts::sharedInstance()
            .app()
            .GetGroup(AppMatcher::TapticNotificationFeedback())
            .GetEntities(entities);
        for (AppEntity* entity : entities) {
            // Values are appended and never cleared here, so the vector holds the requests of all
            // passes since the fixture was made.
            _requests.push_back(entity->tapticNotificationFeedback().Value);
        }
    }

  private:
    // Borrowed, so the vector has to outlive the recorder.
    std::vector<NotificationFeedback>& _requests;
};

// The screens' resources on a 400 x 300 canvas that is both the app and the game canvas, with the
// root list's systems that they need in its order: the saved sound and vibration choices, the back
// key, the loading overlay's request, the game state's events (the game's slot), the modal stacks,
// the view creation, the events and the clean-ups.
class ScreensTest : public UiTest {
  protected:
    ScreensTest() {
        Assets::Reset();
        // Each test gets a store of its own, so choices saved by one are not loaded by the next.
        PlayerPrefs::Install(std::make_unique<prefs::MemoryPreferenceStore>());
        // Time is read from the host and so advances with the frames that a test runs.
        TimeService::Instance =
            std::make_unique<TimeService>(std::make_unique<EngineTimeProvider>(host.time()));
        // This static outlives a test; set here, it makes the first menu of every test count as
        // the first show.
        MainMenuView::IsFirstShow = true;
        // Fixed times let tests count frames: 0.5 s is 30 frames for a screen and 0.25 s is 15 for
        // a popup. The linear ease makes a position midway easy to work out.
        theme.ScreenAnimationDurationValue = 0.5f;
        theme.ScreenAnimationEaseValue = tween::Ease::Linear;
        theme.PopupAnimationDurationValue = 0.25f;
        UseTheme(theme);

        canvas.AddComponent<ui::RectTransform>();
        auto& canvasView = canvas.AddComponent<CanvasView>();
        GameEntity* canvasEntity = game().CreateEntity();
        canvasEntity->isAppCanvas(true);
        canvasEntity->isGameCanvas(true);
        // The entity holds a weak reference, as the component belongs to the canvas object.
        canvasEntity->AddView(engine::WeakRef<IView>(canvasView));

        ScreenResources::Register(host.resources());
        // A bare modal without content, which is enough for tests that ask only whether the popup
        // was opened.
        host.resources().Register(std::string(ScreenResources::GdprOptOutPopup),
                                  [](engine::SceneObject& root) {
                                      root.AddComponent<ui::RectTransform>();
                                      root.AddComponent<ModalUiPopup>();
                                  });

        Contexts& contexts = Contexts::sharedInstance();
        // The order matters. Views are created before the app, game and audio events go out, so a
        // view made in a pass can already hear them. The recorder stands before the app clean-up,
        // since it would find no requests after it. The game state's events and clean-up both run
        // ahead of the modal systems.
        systems.Add(std::make_unique<VibrationUserDataSystem>(contexts));
        systems.Add(std::make_unique<MutedUserDataSystem>(contexts));
        systems.Add(std::make_unique<GoBackSystem>(contexts, host.input()));
        systems.Add(std::make_unique<AsyncLoadingSystem>(contexts));
        systems.Add(std::make_unique<GameStateEventSystems>(contexts));
        systems.Add(std::make_unique<GameStateCleanupSystems>(contexts));
        systems.Add(std::make_unique<ModalSystems>(
            contexts,
            std::initializer_list{ModalCategory::Screen, ModalCategory::Popup, ModalCategory::ModalPopup}));
        systems.Add(std::make_unique<AddViewFromResourcesSystem>(contexts));
        systems.Add(std::make_unique<AppEventSystems>(contexts));
        systems.Add(std::make_unique<GameEventSystems>(contexts));
        systems.Add(std::make_unique<AudioEventSystems>(contexts));
        systems.Add(std::make_unique<NotificationHapticsRecorder>(notificationHaptics));
        systems.Add(std::make_unique<AppCleanupSystems>(contexts));
        systems.Add(std::make_unique<GameCleanupSystems>(contexts));
        systems.Add(std::make_unique<AudioCleanupSystems>(contexts));
    }
    ~ScreensTest() override {
        // The time service refers to the host's time, so it goes while the base class still holds
        // the host. All three are static and would otherwise carry over into the next test.
        TimeService::Instance.reset();
        PlayerPrefs::Install(nullptr);
        Assets::Reset();
    }

    // Initializes the systems (the saved choices are loaded) and lets them run in every frame.
    void Start() {
        // Saved choices are loaded here, so preferences that a test wants loaded must be written
        // earlier. Initializing precedes the runner, so no frame can execute systems that are not
        // ready. A second call would add a second runner and execute the list twice in each frame.
        systems.Initialize();
        host.CreateObject("Systems").AddComponent<SystemsRunner>().systems = &systems;
    }

    static GameContext& game() { return Contexts::sharedInstance().game(); }
    static GameStateContext& gameState() { return Contexts::sharedInstance().gameState(); }

    // Gives null for a null entity, for one whose view is not made yet and for a view of another
    // type. A caller that dereferences the result relies on a frame having run since the entity
    // was created.
    template <class TView>
    static TView* ViewOf(GameEntity* entity) {
        return entity != nullptr && entity->hasView() ? dynamic_cast<TView*>(entity->view().Value.get())
                                                      : nullptr;
    }
    // The component's object must carry a RectTransform, as the result is dereferenced directly.
    static ui::RectTransform& RectOf(engine::Component& component) {
        return *component.sceneObject().GetComponent<ui::RectTransform>();
    }
    // The centre of a widget, from the screen's centre, as Tap takes it.
    static math::Vector2 OffsetOf(engine::Component& component) {
        return ui::ScreenCentre(component.sceneObject()) - kCentre;
    }
    // The open modal made from that resource; null when there is none.
    static GameEntity* ModalNamed(std::string_view asset) {
        std::vector<GameEntity*> modals;
        game().GetGroup(GameMatcher::Modal()).GetEntities(modals);
        for (GameEntity* modal : modals) {
            // Modals without an asset are passed over; if the same resource is open twice, the
            // first one found is returned.
            if (modal->hasAsset() && modal->asset().Value == asset) {
                return modal;
            }
        }
        return nullptr;
    }
    void TapOn(engine::Component& component) { Tap(OffsetOf(component)); }
    // The referenced component must still exist when this is called.
    template <class T>
    void TapOn(const engine::WeakRef<T>& component) {
        TapOn(*component.get());
    }
    template <class T>
    static ui::RectTransform& RectOf(const engine::WeakRef<T>& component) {
        return RectOf(*component.get());
    }
    void BackKey() {
        // The key is queued and GoBackSystem takes it up in the frame below. A closing animation
        // needs further frames from the caller.
        host.input().QueueBackKey();
        host.runFrames(1);
    }
    // Seconds of frames.
    void RunSeconds(float seconds) { host.runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    TestTheme theme;
    // Declared before `systems`, whose recorder keeps a reference to it, so that it is destroyed
    // after them.
    std::vector<NotificationFeedback> notificationHaptics;
    Feature systems;
};

}  // namespace tessera::testing
