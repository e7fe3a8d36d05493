/*
 * Pushes hand-made SDL events into the queue and checks what the window's event handling makes of
 * them in the engine's input and screen: pointer, keys, text, resizes and close requests. A test
 * queues events with Push, then calls Deliver and reads the input of that frame. The window is 200
 * × 100 and its y runs down, while the engine's y runs up, so expected heights are 100 minus the
 * pushed ones. The last tests send input through the synthetic source and expect it back
 * unchanged.
 */
#include "platform/window/WindowInput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/window/GlWindow.h"
#include "platform/window/SyntheticInput.h"

namespace window {
namespace {

using engine::PointerEvent;
using engine::PointerEventType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A hidden 200 × 100 window whose events reach an input and a screen; Deliver polls what was
// pushed and begins an input frame.
class WindowInputTest : public ::testing::Test {
  protected:
    // The poll comes first so that the events belong to the frame that BeginFrame opens, which is
    // the one the tests read.
    void Deliver() {
        events.PollEvents();
        input.BeginFrame();
    }

    void Push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        // SDL returns 1 for a queued event, 0 for a filtered one and a negative number on an
        // error, so a dropped event fails here rather than in a later comparison.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // SDL_Event is a union, so the member to fill depends on the type: motion has its own fields
    // and no single button, which is why the button argument is not used for it.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.which = which;
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.which = which;
            event.button.button = button;
            event.button.x = x;
            event.button.y = y;
        }
        return event;
    }

    // Touch positions are fractions of the window from 0 to 1, with y running down, not pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    // A repeat other than 0 marks the events SDL sends while a key is held. The scancode is set
    // and the key symbol left at zero, so the key is told by its place on the keyboard.
    static SDL_Event Key(SDL_Scancode key, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.repeat = repeat;
        event.key.keysym.scancode = key;
        return event;
    }

    static SDL_Event WindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }

    // The event handling and the synthetic source take the SDL window, input and screen in their
    // initializers, so those have to be declared above them.
    GlWindow window{{.width = 200, .height = 100, .visible = false}};
    engine::Input input;
    engine::Screen screen;
    WindowInput events{window.sdlWindow(), input, screen};
    SyntheticInput synthetic{window.sdlWindow()};
};

TEST_F(WindowInputTest, TheScreenTakesTheDrawableSizeAtOnceAndOnEveryResize) {
    // No event has been delivered yet: constructing the event handling was enough to size the
    // screen.
    EXPECT_EQ(screen.width(), 200);
    EXPECT_EQ(screen.height(), 100);

    SDL_SetWindowSize(window.sdlWindow(), 120, 90);
    // Pushed by hand so that the test does not depend on SDL reporting the resize of a hidden
    // window.
    Push(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    Deliver();
    EXPECT_EQ(screen.width(), window.width());
    EXPECT_EQ(screen.height(), window.height());
    EXPECT_EQ(screen.width(), 120);
    EXPECT_EQ(screen.height(), 90);
}

TEST_F(WindowInputTest, TheLeftMouseButtonIsThePointerWithYUpFromTheBottomLeft) {
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    Push(Mouse(SDL_MOUSEMOTION, 30, 0));
    Push(Mouse(SDL_MOUSEBUTTONUP, 199, 99));
    Deliver();
    EXPECT_THAT(input.pointerEvents(), ElementsAre(PointerEvent{PointerEventType::Down, {10, 80}},
                                                   PointerEvent{PointerEventType::Move, {30, 100}},
                                                   PointerEvent{PointerEventType::Up, {199, 1}}));
    // A press and its release within one frame are both reported.
    EXPECT_TRUE(input.pointerWentDown());
    EXPECT_TRUE(input.pointerWentUp());
}

TEST_F(WindowInputTest, OtherButtonsAndTheMouseSdlMakesOfTouchesAreNotThePointer) {
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT));
    Push(Mouse(SDL_MOUSEBUTTONUP, 10, 20, SDL_BUTTON_MIDDLE));
    // SDL_TOUCH_MOUSEID marks mouse events that SDL derives from touches. Taking them as well
    // would count a touch twice, once as a finger and once as a mouse.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Push(Mouse(SDL_MOUSEMOTION, 10, 20, 0, SDL_TOUCH_MOUSEID));
    Deliver();
    EXPECT_THAT(input.pointerEvents(), IsEmpty());
}

TEST_F(WindowInputTest, TheFirstFingerDownIsThePointerUntilItLifts) {
    Push(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    Push(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));  // a second finger is ignored
    Push(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f));
    Push(Finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f));
    Push(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f));
    Push(Finger(SDL_FINGERUP, 7, 1.0f, 1.0f));
    Push(Finger(SDL_FINGERDOWN, 8, 0.0f, 0.0f));  // once it lifted, the next finger down is the pointer
    Deliver();
    // The first press is (0.5 * 200, (1 - 0.25) * 100) = (100, 75). The last comes from finger 8,
    // whose earlier moves and lift left no trace.
    EXPECT_THAT(input.pointerEvents(), ElementsAre(PointerEvent{PointerEventType::Down, {100, 75}},
                                                   PointerEvent{PointerEventType::Move, {150, 50}},
                                                   PointerEvent{PointerEventType::Up, {200, 0}},
                                                   PointerEvent{PointerEventType::Down, {0, 100}}));
}

TEST_F(WindowInputTest, EscapeAndTheAndroidBackKeyAreTheBackKeyAndSpaceIsSpace) {
    struct Case {
        SDL_Scancode key;
        Uint8 repeat;
        bool back;
        bool space;
    };
    // The cases share one input, so a key that stayed down past its frame would fail the next
    // case.
    for (const Case& c :
         {Case{SDL_SCANCODE_ESCAPE, 0, true, false}, Case{SDL_SCANCODE_AC_BACK, 0, true, false},
          Case{SDL_SCANCODE_SPACE, 0, false, true}, Case{SDL_SCANCODE_SPACE, 1, false, false},
          Case{SDL_SCANCODE_ESCAPE, 1, false, false}, Case{SDL_SCANCODE_A, 0, false, false}}) {
        SCOPED_TRACE(std::string(SDL_GetScancodeName(c.key)) + (c.repeat != 0 ? " held" : ""));
        Push(Key(c.key, c.repeat));
        Deliver();
        EXPECT_EQ(input.backKeyWentDown(), c.back);
        EXPECT_EQ(input.GetKeyDown(engine::KeyCode::Space), c.space);
    }
}

TEST_F(WindowInputTest, TheCloseButtonAndAQuitRequestAskToClose) {
    for (const Uint32 type : {SDL_WINDOWEVENT, SDL_QUIT}) {
        // A new handler for each kind of event starts without a request, so the second pass cannot
        // succeed on what the first one left.
        WindowInput fresh(window.sdlWindow(), input, screen);
        SDL_Event event = WindowEvent(SDL_WINDOWEVENT_CLOSE);
        // For SDL_QUIT just the type counts; the window fields filled above belong to the other
        // kind of event.
        event.type = type;
        Push(event);
        EXPECT_FALSE(fresh.closeRequested());
        fresh.PollEvents();
        EXPECT_TRUE(fresh.closeRequested());
    }
    // The fixture's own handler has not polled, so the requests went to the fresh ones alone.
    EXPECT_FALSE(events.closeRequested());
}

// Pushed input comes back through the window's event handling as it went in.
TEST_F(WindowInputTest, SyntheticPointerInputArrivesAtTheScreenPixelsItWasPushedAt) {
    // Height 90 goes into the queue as window y 10 and is flipped back on arrival.
    synthetic.PushPointer(PointerEventType::Down, {40, 90});
    synthetic.PushPointer(PointerEventType::Move, {41, 10});
    synthetic.PushPointer(PointerEventType::Up, {0, 100});
    Deliver();
    EXPECT_THAT(input.pointerEvents(), ElementsAre(PointerEvent{PointerEventType::Down, {40, 90}},
                                                   PointerEvent{PointerEventType::Move, {41, 10}},
                                                   PointerEvent{PointerEventType::Up, {0, 100}}));
}

TEST_F(WindowInputTest, SyntheticKeysAndTextArriveWhole) {
    synthetic.PushKey(SDL_SCANCODE_ESCAPE);
    synthetic.PushKey(SDL_SCANCODE_SPACE);
    // Longer than one text event holds, with a two-byte character across the first boundary.
    const std::string text = std::string(30, 'a') + "\xC3\xA9" + std::string(40, 'b') + " \"quoted\"";
    // SDL's text event has room for 32 bytes with the closing zero, so 31 of text. After 30
    // letters just one byte is left, which would cut the two-byte character in half.
    synthetic.PushText(text);
    SDL_Event first{};
    // Peeking leaves the event in the queue, so Deliver still gets the whole text.
    ASSERT_EQ(SDL_PeepEvents(&first, 1, SDL_PEEKEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT), 1);
    EXPECT_EQ(std::string(first.text.text), std::string(30, 'a'));  // the character goes whole into the next
    Deliver();
    EXPECT_TRUE(input.backKeyWentDown());
    EXPECT_TRUE(input.GetKeyDown(engine::KeyCode::Space));
    EXPECT_EQ(input.typedText(), text);
}

}  // namespace
}  // namespace window
