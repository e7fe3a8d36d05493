/*
 * Drives two input fields through a simulated host and checks focus, typed text, placeholders and
 * change notifications. Pointer and text events are queued on the host's input and take effect
 * when a frame runs, so Click and Type queue their events and then run one frame. By contrast,
 * setText updates the shown text and calls listeners at once. The first field alone has a
 * listener, which appends the new text to changes, an ordered log that the tests compare as a
 * whole.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

namespace ui::testing {
namespace {

using ::testing::ElementsAre;

// Two fields side by side on a canvas, each showing its text in a CanvasText of its own.
class InputFieldTest : public UiTest {
  protected:
    InputFieldTest() {
        host.CreateObject("EventSystem").AddComponent<EventSystem>();
        engine::SceneObject& canvas = MakeCanvas("Canvas");
        first = &Field(canvas, "First", {0.0f, 0.0f, 200.0f, 100.0f});
        second = &Field(canvas, "Second", {200.0f, 0.0f, 200.0f, 100.0f});
        first->AddValueChangedListener([this](const std::string& text) { changes.push_back(text); });
        host.runFrames(1);
    }

    InputField& Field(engine::SceneObject& canvas, const std::string& name, math::Rect area) {
        engine::SceneObject& object = MakeImage(name, canvas, area);
        auto& field = object.AddComponent<InputField>();
        field.setPlaceholder(name + " here");
        // The text is a child of the field's object, so its area starts at (0, 0) and repeats just
        // the width and height.
        field.setTextComponent(MakeElement(name + " Text", object, {0.0f, 0.0f, area.width, area.height})
                                   .AddComponent<CanvasText>());
        return field;
    }

    void Click(math::Vector2 point) {
        host.input().QueuePointerDown(point);
        host.input().QueuePointerUp(point);
        host.runFrames(1);
    }

    void Type(std::string_view text) {
        host.input().QueueText(text);
        host.runFrames(1);
    }

    // The lookup is dereferenced unchecked, so the field needs a CanvasText below it, as Field
    // gives it.
    const std::string& Shown(InputField& field) {
        return field.sceneObject().GetComponentInChildren<CanvasText>()->text();
    }

    InputField* first = nullptr;
    InputField* second = nullptr;
    std::vector<std::string> changes;
};

TEST_F(InputFieldTest, TheFocusedFieldTakesTheTypedTextAndShowsItOrItsPlaceholder) {
    EXPECT_EQ(Shown(*first), "First here");
    Type("ignored");  // nothing focused
    EXPECT_EQ(first->text(), "");

    Click({50.0f, 50.0f});
    EXPECT_TRUE(first->isFocused());
    Type("a@b");
    Type(".cz");
    EXPECT_EQ(first->text(), "a@b.cz");
    EXPECT_EQ(Shown(*first), "a@b.cz");

    Click({250.0f, 50.0f});
    EXPECT_FALSE(first->isFocused());
    Type("x");
    EXPECT_EQ(first->text(), "a@b.cz");
    EXPECT_EQ(second->text(), "x");

    first->setText("");
    EXPECT_EQ(Shown(*first), "First here");
    // The "x" is absent because it went to the second field, and a typed string makes one entry,
    // not one per character.
    EXPECT_THAT(changes, ElementsAre("a@b", "a@b.cz", ""));
}

TEST_F(InputFieldTest, ANonInteractableFieldTakesNoText) {
    first->Focus();
    first->setInteractable(false);
    Type("a");
    // The field's own flag goes back on first, so that the group is the sole reason for it being
    // non-interactable.
    first->setInteractable(true);
    first->sceneObject().AddComponent<CanvasGroup>().setInteractable(false);
    Type("b");
    EXPECT_EQ(first->text(), "");
    EXPECT_TRUE(changes.empty());
}

TEST_F(InputFieldTest, ListenersGoAllAtOnceAndSettingTheSameTextIsNoChange) {
    first->setText("same");
    first->setText("same");
    first->RemoveAllValueChangedListeners();
    first->setText("other");
    EXPECT_THAT(changes, ElementsAre("same"));
}

}  // namespace
}  // namespace ui::testing
