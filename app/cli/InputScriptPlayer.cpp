/*
 * Plays a parsed script against the running engine, one frame at a time. At each frame start it
 * runs steps until one has to wait, sending input through the window when there is one and
 * straight to the host's input queue when there is not. A screenshot is only noted then and saved
 * once the frame is drawn. A failing step records its line and message and finishes the player.
 * The clock wrapper ties this to the frame by calling the player as soon as the frame's start time
 * is known.
 */
#include "app/cli/InputScriptPlayer.h"

#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace tessera {
namespace {

using Kind = InputStep::Kind;

// The first object of the subtree, parents before children, that is active and has that name.
engine::SceneObject* FindIn(engine::SceneObject& object, const std::string& name) {
    // An inactive object hides its whole subtree, so its children are not searched.
    if (!object.activeInHierarchy()) {
        return nullptr;
    }
    if (object.name() == name) {
        return &object;
    }
    for (int i = 0; i < object.transform().childCount(); ++i) {
        if (engine::SceneObject* found = FindIn(object.transform().GetChild(i)->sceneObject(), name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script, engine::Host& host, ScriptWindow* window)
    : script_(std::move(script)), host_(host), window_(window) {}

// A step that is not done leaves next_ in place and is tried again on the next frame; steps that
// finish at once all run in the same frame.
void InputScriptPlayer::OnFrameStart(std::int64_t frameStartMicros) {
    if (finished_) {
        return;
    }
    if (endsAtMicros_) {
        // The first test demands that time has moved on since the last step. A quit at 2,000,000
        // sets the end to that same time, and the player finishes at the next later frame, say
        // 2,016,667.
        finished_ = frameStartMicros > stepStartMicros_ && frameStartMicros >= *endsAtMicros_;
        return;
    }
    for (; next_ < script_.steps.size(); ++next_) {
        const InputStep& step = script_.steps[next_];
        // False means either still waiting or failed; after a failure finished_ is set, so the
        // next call returns at the top.
        if (!Run(step, frameStartMicros)) {
            return;
        }
        // The next wait counts from this frame, not from the exact moment the last one was due.
        // With frames 400,000 apart, a one-second wait begun at 0 ends at 1,200,000, and the next
        // counts from there.
        stepStartMicros_ = frameStartMicros;
        if (step.kind == Kind::Quit) {
            endsAtMicros_ = frameStartMicros;
            return;
        }
    }
    // The steps have run out without a quit, so the session goes on for the settle time after the
    // last one.
    endsAtMicros_ = stepStartMicros_ + kSettleMicros;
}

bool InputScriptPlayer::Run(const InputStep& step, std::int64_t now) {
    using Type = engine::PointerEventType;
    engine::Input& input = host_.input();
    const auto atPoint = [this, &step](std::initializer_list<Type> types) {
        // The point is looked up once, so a tap presses and releases at the same place in the same
        // frame. Without a point nothing is queued, and PointOf has already recorded the failure.
        const std::optional<math::Vector2> point = PointOf(step);
        for (const Type type : types) {
            if (point) {
                QueuePointer(type, *point);
            }
        }
        return point.has_value();
    };
    switch (step.kind) {
        case Kind::Down:
            return atPoint({Type::Down});
        case Kind::Up:
            return atPoint({Type::Up});
        case Kind::Drag:
            return atPoint({Type::Move});
        case Kind::Tap:
            return atPoint({Type::Down, Type::Up});
        case Kind::Back:
            if (window_ != nullptr) {
                window_->PushBackKey();
            } else {
                input.QueueBackKey();
            }
            return true;
        case Kind::Space:
            if (window_ != nullptr) {
                window_->PushKeyDown(engine::KeyCode::Space);
            } else {
                input.QueueKeyDown(engine::KeyCode::Space);
            }
            return true;
        case Kind::Text:
            if (window_ != nullptr) {
                window_->PushText(step.text);
            } else {
                input.QueueText(step.text);
            }
            return true;
        case Kind::Screenshot:
            if (window_ == nullptr) {
                Fail(step, "a screenshot needs a window: run with --window");
                return false;
            }
            // Points into script_.steps, so the list must not change before OnFrameDrawn has used
            // it.
            screenshot_ = &step;
            return true;
        case Kind::Wait:
            return now - stepStartMicros_ >= step.micros;
        case Kind::WaitUntil:
            // Looked up before the time-out is tested, so an object that appears on the very frame
            // of the deadline still counts, and a limit of 0 allows one look.
            if (FindActiveObject(step.objectName) != nullptr) {
                return true;
            }
            if (now - stepStartMicros_ >= step.micros) {
                std::ostringstream message;
                message << "no active object named \"" << step.objectName << "\" appeared within "
                        << static_cast<double>(step.micros) / 1e6 << " s";
                Fail(step, message.str());
            }
            return false;
        case Kind::Quit:
            return true;
    }
    return false;
}

std::optional<math::Vector2> InputScriptPlayer::PointOf(const InputStep& step) {
    if (step.point) {
        return step.point;
    }
    const engine::SceneObject* object = FindActiveObject(step.objectName);
    if (object == nullptr) {
        Fail(step, "no active object named \"" + step.objectName + "\"");
        return std::nullopt;
    }
    // ScreenCentre is reached only for an object with a RectTransform or a Canvas; others end the
    // script with a message.
    if (object->GetComponent<ui::RectTransform>() == nullptr && object->GetComponent<ui::Canvas>() == nullptr) {
        Fail(step, "the object \"" + step.objectName + "\" has no rectangle on the screen");
        return std::nullopt;
    }
    return ui::ScreenCentre(*object);
}

void InputScriptPlayer::QueuePointer(engine::PointerEventType type, math::Vector2 point) {
    // The window's path passes through its event queue, as real input does; the switch below is
    // for running without one.
    if (window_ != nullptr) {
        window_->PushPointer(type, point);
        return;
    }
    engine::Input& input = host_.input();
    switch (type) {
        case engine::PointerEventType::Down:
            input.QueuePointerDown(point);
            break;
        case engine::PointerEventType::Up:
            input.QueuePointerUp(point);
            break;
        case engine::PointerEventType::Move:
            input.QueuePointerMove(point);
            break;
    }
}

void InputScriptPlayer::OnFrameDrawn() {
    // Clears the request before saving, so one step gives at most one attempt even if saving
    // throws. window_ is not null below, because Run notes a screenshot only when there is a
    // window.
    const InputStep* step = std::exchange(screenshot_, nullptr);
    if (step == nullptr) {
        return;
    }
    try {
        window_->SaveScreenshot(step->file);
    } catch (const std::runtime_error& error) {
        Fail(*step, error.what());
    }
}

// Only records the failure; the caller must still return false or nothing, so that no later step
// runs in this frame.
void InputScriptPlayer::Fail(const InputStep& step, std::string message) {
    failure_ = InputScriptError{step.line, std::move(message)};
    finished_ = true;
}

// Scenes are searched by index and their roots in the order given, so when several active objects
// share a name the first one found is used.
engine::SceneObject* InputScriptPlayer::FindActiveObject(const std::string& name) const {
    engine::SceneManager& scenes = host_.scenes();
    for (int i = 0; i < scenes.sceneCount(); ++i) {
        for (engine::SceneObject* root : scenes.GetSceneAt(i)->GetRootObjects()) {
            if (engine::SceneObject* found = FindIn(*root, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

std::int64_t InputScriptClock::BeginFrame(int targetFrameRate) {
    // Must come first, since the player measures its waits against this start time. The script's
    // input is then sent before the caller gets the frame.
    const std::int64_t frameStart = clock_.BeginFrame(targetFrameRate);
    if (player_ != nullptr) {
        player_->OnFrameStart(frameStart);
    }
    return frameStart;
}

}  // namespace tessera
