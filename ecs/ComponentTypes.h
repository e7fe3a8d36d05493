#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ecs/Feature.h"
#include "ecs/GoBackAction.h"
#include "platform/ecs/ObjectPool.h"
#include "platform/engine/SceneHandle.h"
#include "platform/engine/WeakRef.h"
#include "platform/math/Vector.h"
#include "platform/time/DateTime.h"

// The types that component records hold. Objects of other subsystems and of the engine are only
// referred to, so they are declared here and defined by their owners.

namespace audio {
class AudioClip;
class AudioSource;
}  // namespace audio

namespace engine {
class AsyncOperation;
}  // namespace engine

namespace sdk {
class PushMessage;
class Uri;
}  // namespace sdk

namespace tessera {

class AppEntity;
class AudioEntity;
class ConfigEntity;
class GameEntity;
class GameStateEntity;
class InputEntity;

class BeatCounter;
class DynamicLinkSystems;
class IAppConfig;
class IGameConfig;
class ILevelConfig;
class ILevelProvider;
class ISceneConfig;
class IServiceConfig;
class IThemeConfig;
class IView;
class IViewConfig;
class LevelDynamicLinkProcessor;
class Localization;
class MainCameraView;
class MainThreadDispatcher;
class NotificationSystems;
class PatternCounter;

enum class ModalCategory : std::int32_t { Screen = 0, Popup = 1, ModalPopup = 2 };
enum class ModalState : std::int32_t { Show = 0, Hide = 1, Suspend = 2, Resume = 3 };
enum class GdprStatus : std::int32_t { NotAffected = 0, OptIn = 1, OptOut = 2 };
enum class Reachability : std::int32_t { None = 0, Online = 1, Offline = 2 };
enum class ImpactFeedback : std::int32_t { None = 0, Light = 1, Medium = 2, Heavy = 3 };
enum class NotificationFeedback : std::int32_t { None = 0, Success = 1, Warning = 2, Error = 3 };
enum class FlyingParticleType : std::int32_t { Currency = 0, Experience = 1 };
enum class Upgrade : std::int32_t { HandDamage = 0, HandSpeed = 1 };

}  // namespace tessera
