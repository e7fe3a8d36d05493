/*
 * Builds SDL mouse, key and text events for one window and queues them through Push. Pointer
 * positions arrive as screen pixels and leave as window points, the reverse of what WindowInput
 * does when it takes the events out again. Text is cut into pieces that fit the fixed buffer of an
 * SDL text event.
 */
#include "platform/window/SyntheticInput.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/window/ScreenPoints.h"

namespace window {
namespace {

void Push(SDL_Event& event) {
    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // value on error, so a filtered event throws too.
    if (SDL_PushEvent(&event) != 1) {
        throw std::runtime_error(std::string("SDL did not take an input event: ") + SDL_GetError());
    }
}

// A window coordinate held to what an SDL mouse event can carry.
Sint32 ToEventCoordinate(float points) {
    // Up to 2^24 a float holds every whole number, and the result fits Sint32. NaN and infinities
    // become 0.
    constexpr auto kLimit = static_cast<float>(1 << 24);
    return static_cast<Sint32>(
        std::lround(std::isfinite(points) ? std::clamp(points, -kLimit, kLimit) : 0.0f));
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void SyntheticInput::PushPointer(engine::PointerEventType type, math::Vector2 screenPixels) {
    const math::Vector2 points = WindowSizes::Of(window_).ToWindowPoints(screenPixels);
    // Zeroing leaves the mouse id at 0, not SDL_TOUCH_MOUSEID, so WindowInput takes the event as a
    // real mouse.
    SDL_Event event{};
    if (type == engine::PointerEventType::Move) {
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(window_);
        event.motion.x = ToEventCoordinate(points.x);
        event.motion.y = ToEventCoordinate(points.y);
    } else {
        const bool down = type == engine::PointerEventType::Down;
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = SDL_GetWindowID(window_);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = ToEventCoordinate(points.x);
        event.button.y = ToEventCoordinate(points.y);
    }
    event.common.timestamp = SDL_GetTicks();
    Push(event);
}

void SyntheticInput::PushKey(SDL_Scancode key) {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        // The zeroed repeat field marks a first press; WindowInput ignores repeated ones.
        SDL_Event event{};
        event.type = type;
        event.key.timestamp = SDL_GetTicks();
        event.key.windowID = SDL_GetWindowID(window_);
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = key;
        event.key.keysym.sym = SDL_GetKeyFromScancode(key);
        Push(event);
    }
}

void SyntheticInput::PushText(std::string_view text) {
    // One byte stays free for the terminating null, which the zeroed event supplies.
    constexpr std::size_t kPieceBytes = sizeof(SDL_TextInputEvent::text) - 1;
    while (!text.empty()) {
        std::size_t piece = std::min(text.size(), kPieceBytes);
        // Steps back while the cut would fall inside a character: with a limit of 31, a two-byte
        // character at bytes 30 and 31 makes text[31] a continuation byte, so the piece ends at
        // 30.
        while (piece < text.size() && piece > 0 && IsContinuationByte(text[piece])) {
            --piece;
        }
        if (piece == 0) {  // no character boundary in reach: not UTF-8, taken byte by byte
            piece = std::min(text.size(), kPieceBytes);
        }
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.timestamp = SDL_GetTicks();
        event.text.windowID = SDL_GetWindowID(window_);
        std::memcpy(event.text.text, text.data(), piece);
        Push(event);
        text.remove_prefix(piece);
    }
}

}  // namespace window
