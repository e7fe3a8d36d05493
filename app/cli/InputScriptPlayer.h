#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "app/cli/InputScript.h"
#include "platform/engine/Clock.h"

namespace engine {
class Host;
class SceneObject;
}  // namespace engine

namespace tessera {

// Plays an input script into the host's input as frames begin. A step runs in the first frame
// that begins once the waits before it are over, and its events reach that very frame; a wait
// counts from the start of the frame in which the step before it ran (from time 0 for the first).
// Steps without a wait between them run in the same frame. Pointer steps at a named object aim at
// the centre of its on-screen rectangle, as laid out at the end of the frame before.
//
// The script is finished one settle time (kSettleMicros) after its last step, or in the frame after
// a quit step; a step that cannot run (no such object, a wait until that times out) ends it with
// a failure.
class InputScriptPlayer {
  public:
    static constexpr std::int64_t kSettleMicros = 1'000'000;

    InputScriptPlayer(InputScript script, engine::Host& host);

    // Runs every step due in the frame that begins at `frameStartMicros`.
    void OnFrameStart(std::int64_t frameStartMicros);

    bool finished() const { return finished_; }
    // Why a step could not run, with its line.
    const std::optional<InputScriptError>& failure() const { return failure_; }

  private:
    // Whether the step is done; false while it holds the script or when it failed.
    bool Run(const InputStep& step, std::int64_t now);
    // Where a pointer step aims; none, with the failure recorded, when it cannot aim.
    std::optional<math::Vector2> PointOf(const InputStep& step);
    void Fail(const InputStep& step, std::string message);
    engine::SceneObject* FindActiveObject(const std::string& name) const;

    InputScript script_;
    engine::Host& host_;
    std::size_t next_ = 0;
    std::int64_t stepStartMicros_ = 0;  // the frame in which the step before the next one ran
    std::optional<std::int64_t> endsAtMicros_;
    bool finished_ = false;
    std::optional<InputScriptError> failure_;
};

// A clock that plays an input script as each frame of the clock it wraps begins.
class InputScriptClock final : public engine::Clock {
  public:
    explicit InputScriptClock(engine::Clock& clock) : clock_(clock) {}

    // Null plays nothing.
    void Play(InputScriptPlayer* player) { player_ = player; }

    std::int64_t BeginFrame(int targetFrameRate) override;

  private:
    engine::Clock& clock_;
    InputScriptPlayer* player_ = nullptr;
};

}  // namespace tessera
