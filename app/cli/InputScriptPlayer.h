#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "app/cli/InputScript.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Input.h"

namespace engine {
class Host;
class SceneObject;
}  // namespace engine

namespace tessera {

// A window that a script plays into: its pointer and key steps go through the window's own event
// handling, as the mouse and the keyboard do, and it has a picture to take.
class ScriptWindow {
  public:
    virtual ~ScriptWindow() = default;

    virtual void PushPointer(engine::PointerEventType type, math::Vector2 screenPixels) = 0;
    virtual void PushBackKey() = 0;
    virtual void PushKeyDown(engine::KeyCode key) = 0;
    virtual void PushText(std::string_view text) = 0;
    // Writes the picture drawn this frame; throws std::runtime_error when it cannot.
    virtual void SaveScreenshot(const std::filesystem::path& file) = 0;
};

// Plays an input script into the host's input as frames begin. A step runs in the first frame
// that begins once the waits before it are over, and its events reach that very frame; a wait
// counts from the start of the frame in which the step before it ran (from time 0 for the first).
// Steps without a wait between them run in the same frame. Pointer steps at a named object aim at
// the centre of its on-screen rectangle, as laid out at the end of the frame before.
//
// Headless, the input goes straight into the host's; in a window, through the window. A screenshot
// step takes the picture of its frame once the frame is drawn (OnFrameDrawn); headless it cannot
// run.
//
// The script is finished one settle time (kSettleMicros) after its last step, or in the frame after
// a quit step; a step that cannot run (no such object, a wait until that times out) ends it with
// a failure.
class InputScriptPlayer {
  public:
    static constexpr std::int64_t kSettleMicros = 1'000'000;

    // Without a window the script plays headless.
    InputScriptPlayer(InputScript script, engine::Host& host, ScriptWindow* window = nullptr);

    // Runs every step due in the frame that begins at `frameStartMicros`.
    void OnFrameStart(std::int64_t frameStartMicros);
    // Takes the screenshot of the frame that has just been drawn, if a step asked for one.
    void OnFrameDrawn();

    bool finished() const { return finished_; }
    // Why a step could not run, with its line.
    const std::optional<InputScriptError>& failure() const { return failure_; }

  private:
    // Whether the step is done; false while it holds the script or when it failed.
    bool Run(const InputStep& step, std::int64_t now);
    // Where a pointer step aims; none, with the failure recorded, when it cannot aim.
    std::optional<math::Vector2> PointOf(const InputStep& step);
    void QueuePointer(engine::PointerEventType type, math::Vector2 point);
    void Fail(const InputStep& step, std::string message);
    engine::SceneObject* FindActiveObject(const std::string& name) const;

    InputScript script_;
    engine::Host& host_;
    ScriptWindow* window_;
    const InputStep* screenshot_ = nullptr;  // the screenshot step of this frame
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
