#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace ui::testing {

// A fresh host with a 400 x 300 screen for every test, the console captured.
class UiTest : public ::testing::Test {
  public:
    UiTest() {
        host.console().setCapturing(true);
        host.screen().setSize(400, 300);
    }

    engine::SceneObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::SceneObject& object = host.CreateObject(name);
        object.AddComponent<Canvas>().setSortingOrder(sortingOrder);
        return object;
    }

    // An element whose rectangle is `area` measured from the min corner of its parent's rect.
    engine::SceneObject& MakeElement(const std::string& name, engine::SceneObject& parent, math::Rect area) {
        engine::SceneObject& object = host.CreateObject(name, &parent.transform());
        auto& rect = object.AddComponent<RectTransform>();
        rect.setAnchorMin({0.0f, 0.0f});
        rect.setAnchorMax({0.0f, 0.0f});
        rect.setPivot({0.0f, 0.0f});
        rect.setAnchoredPosition(area.position());
        rect.setSizeDelta(area.size());
        return object;
    }

    // An element drawn with an image that catches the pointer.
    engine::SceneObject& MakeImage(const std::string& name, engine::SceneObject& parent, math::Rect area) {
        engine::SceneObject& object = MakeElement(name, parent, area);
        object.AddComponent<Image>();
        return object;
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const engine::ConsoleLine& line : host.console().captured()) {
            if (line.level == engine::LogLevel::Error) {
                errors.push_back(line.text);
            }
        }
        return errors;
    }

    engine::ManualClock clock;
    mutable engine::Host host{clock};
};

}  // namespace ui::testing
