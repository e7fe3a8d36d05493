/*
 * Checks that queued input becomes visible at the next BeginFrame and how long each kind of state
 * lasts. Edges, typed text and the event list hold for one frame, while the pressed state and the
 * pointer position stay until later events change them. The tests call BeginFrame by hand to move
 * from one frame to the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Input.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(InputTest, QueuedEventsArriveWithTheNextFrameAndEdgesLastOneFrame) {
    Input input;
    input.QueuePointerDown({10, 20});
    input.QueuePointerMove({15, 25});
    input.QueueBackKey();
    EXPECT_FALSE(input.pointerWentDown());

    input.BeginFrame();
    EXPECT_TRUE(input.pointerWentDown());
    EXPECT_TRUE(input.isPointerDown());
    EXPECT_FALSE(input.pointerWentUp());
    EXPECT_TRUE(input.backKeyWentDown());
    // The position comes from the last queued event, while the event list keeps both in order.
    EXPECT_EQ(input.pointerPosition(), (math::Vector2{15, 25}));
    EXPECT_THAT(input.pointerEvents(), ElementsAre(PointerEvent{PointerEventType::Down, {10, 20}},
                                                   PointerEvent{PointerEventType::Move, {15, 25}}));

    // With nothing queued, this frame ends the edges but not the press.
    input.BeginFrame();
    EXPECT_FALSE(input.pointerWentDown());
    EXPECT_TRUE(input.isPointerDown());
    EXPECT_FALSE(input.backKeyWentDown());
    EXPECT_THAT(input.pointerEvents(), IsEmpty());
    EXPECT_EQ(input.pointerPosition(), (math::Vector2{15, 25}));
}

TEST(InputTest, TapWithinOneFrameReportsBothEdges) {
    Input input;
    input.QueuePointerDown({1, 2});
    input.QueuePointerUp({3, 4});
    input.BeginFrame();
    // Both edges must survive when they fall in one frame, or a quick tap would be lost; the
    // pressed state follows the last event.
    EXPECT_TRUE(input.pointerWentDown());
    EXPECT_TRUE(input.pointerWentUp());
    EXPECT_FALSE(input.isPointerDown());
    EXPECT_EQ(input.pointerPosition(), (math::Vector2{3, 4}));
}

TEST(InputTest, AKeyGoesDownForTheOneFrameAfterItWasQueued) {
    Input input;
    input.QueueKeyDown(KeyCode::Space);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(input.backKeyWentDown());
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
}

TEST(InputTest, TypedTextArrivesWholeWithTheNextFrameAndIsGoneAfterIt) {
    Input input;
    input.QueueText("ab");
    input.QueueText("ü@c");
    EXPECT_EQ(input.typedText(), "");
    input.BeginFrame();
    // Texts queued apart are joined in order. The "ü" takes more than one byte in UTF-8, so the
    // text must not be cut or filtered byte by byte.
    EXPECT_EQ(input.typedText(), "abü@c");
    input.BeginFrame();
    EXPECT_EQ(input.typedText(), "");
}

}  // namespace
}  // namespace engine
