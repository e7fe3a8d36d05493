/*
 * Checks that the main camera's background follows the theme held by the shared config context.
 * Tests set or replace the theme there, run a host frame in which the view finds its camera and
 * starts to listen, and then execute ConfigEventSystems to deliver later changes. The contexts are
 * shared by the whole process, so the fixture resets them around each test.
 */
#include "app/config/MainCameraView.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/config/TextResources.h"
#include "app/config/ThemeConfigTemplate.h"
#include "ecs/Contexts.h"
#include "ecs/events/config/ConfigEventSystems.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"

namespace tessera {
namespace {

// Parses a shipped theme directly, without LoadConfigs, so these tests depend on the theme file
// alone.
std::unique_ptr<ThemeConfigTemplate> Theme(const char* file) {
    nlohmann::json json;
    std::ifstream(ResourceDirectory() / "config" / "themes" / file) >> json;
    return std::make_unique<ThemeConfigTemplate>(AssetValue(json));
}

class MainCameraViewTest : public ::testing::Test {
  protected:
    void SetUp() override { Contexts::sharedInstance(nullptr); }
    void TearDown() override { Contexts::sharedInstance(nullptr); }

    // The camera object with the view added after the camera, as a scene would hold them; the
    // camera's background starts clear, a colour no theme has.
    MainCameraView& AddCameraView(bool withCamera = true) {
        auto& object = host_.CreateObject("Main Camera");
        if (withCamera) {
            camera_ = &object.AddComponent<engine::Camera>();
            camera_->setBackgroundColor(math::Color::clear());
        }
        return object.AddComponent<MainCameraView>();
    }
    static ConfigContext& config() { return Contexts::sharedInstance().config(); }

    // The context is handed bare pointers to the themes, so the fixture owns them for the length
    // of the test.
    std::unique_ptr<ThemeConfigTemplate> default_ = Theme("DefaultTheme.json");
    std::unique_ptr<ThemeConfigTemplate> dark_ = Theme("DarkTheme.json");
    engine::ManualClock clock_;
    // Must stay below clock_, which it is constructed with.
    engine::Host host_{clock_};
    // Stays null when AddCameraView is told to leave the camera out.
    engine::Camera* camera_ = nullptr;
};

TEST_F(MainCameraViewTest, TakesTheThemeColourInItsFirstFrame) {
    config().SetThemeConfig(default_.get());
    auto& view = AddCameraView();
    // The camera is looked up in the first frame, not when the component is added.
    EXPECT_EQ(view.Cam(), nullptr);
    host_.runFrames(1);
    EXPECT_EQ(view.Cam(), camera_);
    EXPECT_EQ(camera_->backgroundColor(), default_->CameraBackgroundColor());
}

TEST_F(MainCameraViewTest, FollowsEveryThemeChange) {
    config().SetThemeConfig(default_.get());
    AddCameraView();
    host_.runFrames(1);
    ConfigEventSystems events(Contexts::sharedInstance());

    config().ReplaceThemeConfig(dark_.get());
    events.Execute();
    EXPECT_EQ(camera_->backgroundColor(), dark_->CameraBackgroundColor());
}

TEST_F(MainCameraViewTest, ThemeSetLaterReachesTheCamera) {
    AddCameraView();
    host_.runFrames(1);
    // A frame without a theme leaves the colour as it was.
    EXPECT_EQ(camera_->backgroundColor(), math::Color::clear());
    ConfigEventSystems events(Contexts::sharedInstance());
    config().SetThemeConfig(dark_.get());
    events.Execute();
    EXPECT_EQ(camera_->backgroundColor(), dark_->CameraBackgroundColor());
}

TEST_F(MainCameraViewTest, WithoutCameraNothingBreaks) {
    config().SetThemeConfig(default_.get());
    auto& view = AddCameraView(/*withCamera=*/false);
    host_.runFrames(1);
    EXPECT_EQ(view.Cam(), nullptr);
    ConfigEventSystems events(Contexts::sharedInstance());
    config().ReplaceThemeConfig(dark_.get());
    // No check follows: the test passes if delivering the change without a camera does not crash.
    events.Execute();
}

TEST_F(MainCameraViewTest, StopsListeningWhenDestroyed) {
    AddCameraView();
    host_.runFrames(1);
    auto& listeners = config().GetGroup(ConfigMatcher::AnyThemeConfigListener());
    EXPECT_EQ(listeners.count(), 1);
    // The view sits on the same object as the camera, so it is destroyed at once and must take its
    // listener with it.
    host_.DestroyImmediate(camera_->sceneObject());
    EXPECT_EQ(listeners.count(), 0);
}

}  // namespace
}  // namespace tessera
