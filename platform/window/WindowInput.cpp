/*
 * Drains SDL's event queue and passes input and size changes on to the engine. PollEvents gives
 * each event to Handle, which picks by type; mouse and finger events both end as pointer calls in
 * screen pixels, with finger_ remembering which touch holds the pointer. The constructor sends the
 * drawable's size once, so the screen has it before the first poll. A close request is only
 * recorded, for the caller to read.
 */
#include "platform/window/WindowInput.h"

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/window/ScreenPoints.h"

namespace window {

WindowInput::WindowInput(SDL_Window* window, engine::Input& input, engine::Screen& screen)
    : window_(window), input_(input), screen_(screen) {
    TakeDrawableSize();
}

void WindowInput::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
        Handle(event);
    }
}

void WindowInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes from touches carry SDL_TOUCH_MOUSEID; they are skipped
            // because HandleFinger takes the touch itself.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                const math::Vector2 at = WindowSizes::Of(window_).ToScreenPixels(
                    static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                event.type == SDL_MOUSEBUTTONDOWN ? input_.QueuePointerDown(at) : input_.QueuePointerUp(at);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input_.QueuePointerMove(WindowSizes::Of(window_).ToScreenPixels(
                    static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger);
            break;
        case SDL_KEYDOWN:
            HandleKey(event.key);
            break;
        case SDL_TEXTINPUT:
            input_.QueueText(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            // SIZE_CHANGED also comes when the program resizes the window, not only when the user
            // does.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                TakeDrawableSize();
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                closeRequested_ = true;
            }
            break;
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        default:
            break;
    }
}

void WindowInput::HandleFinger(const SDL_TouchFingerEvent& finger) {
    // While finger 5 holds the pointer, finger 6 going down fails this test and then differs from
    // finger_, so it is dropped. An empty finger_ equals no id, so motion or release without an
    // accepted press is dropped as well.
    if (finger.type == SDL_FINGERDOWN && !finger_) {
        finger_ = finger.fingerId;
    } else if (finger_ != finger.fingerId) {
        return;
    }
    const math::Vector2 at = WindowSizes::Of(window_).TouchToScreenPixels(finger.x, finger.y);
    if (finger.type == SDL_FINGERDOWN) {
        input_.QueuePointerDown(at);
    } else if (finger.type == SDL_FINGERMOTION) {
        input_.QueuePointerMove(at);
    } else {
        input_.QueuePointerUp(at);
        // Frees the pointer for the next finger that goes down; one already resting on the screen
        // must lift and touch again.
        finger_.reset();
    }
}

void WindowInput::HandleKey(const SDL_KeyboardEvent& key) {
    if (key.repeat != 0) {
        return;
    }
    // Scancodes name a key's place on the keyboard, so the user's layout does not change the
    // result.
    switch (key.keysym.scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            input_.QueueBackKey();
            break;
        case SDL_SCANCODE_SPACE:
            input_.QueueKeyDown(engine::KeyCode::Space);
            break;
        default:
            break;
    }
}

void WindowInput::TakeDrawableSize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    screen_.setSize(width, height);
}

}  // namespace window
