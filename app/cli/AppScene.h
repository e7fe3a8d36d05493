#pragma once

#include <functional>

#include "app/config/ConfigLoader.h"

namespace audio {
class Mixer;
}
namespace engine {
class Host;
class Time;
}  // namespace engine

namespace tessera {

inline constexpr int kAppSceneIndex = 0;
// The game scene, preloaded by the app.
inline constexpr int kGameSceneIndex = 1;

// Registers the app scene, the game scene and the UI kit's screens. The app scene: the event system (first
// among the behaviours), the main camera, the app canvas with the splash overlay, the two audio sources on
// the mixer, the scene root with the consent gate, and the start-up object, which references them and every
// configuration (read when the scene loads, so they may be loaded after this call). With `startRound` the
// round starts by itself, for a game that nobody plays at the screen.
void RegisterAppScene(engine::Host& host, const Configs& configs, audio::Mixer& mixer, bool startRound);

// Draws a frame and plays its sounds from the mixer's log (a window's part of the end of a frame).
using FramePresenter = std::function<void(const audio::Mixer&)>;

// The end of every frame: the frame's audio advances, `present` (if any) shows the frame, the mixer's
// log is cleared and the preferences are saved.
void EndAppFrame(const engine::Time& time, audio::Mixer& mixer, const FramePresenter& present = nullptr);

}  // namespace tessera
