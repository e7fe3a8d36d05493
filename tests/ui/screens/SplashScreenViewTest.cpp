/*
 * Checks when the splash screen goes away: on GameReady, or already on GameInitialized, with an
 * error in the log, if no main menu resource is registered. The fixture runs no list of systems in
 * its frames, so SetAndRun() sends the events itself after each flag. The tests see the splash's
 * end as their weak reference turning null.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/views/AssetCache.h"
#include "platform/engine/WeakRef.h"
#include "tests/ui/UiTest.h"
#include "ui/screens/ScreenResources.h"
#include "ui/screens/SplashScreenView.h"

namespace tessera::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class SplashScreenViewTest : public UiTest {
  protected:
    SplashScreenViewTest() {
        Assets::Reset();
        splash = engine::WeakRef(ScreenResources::CreateSplashScreen(canvas));
        host.runFrames(1);
    }
    ~SplashScreenViewTest() override { Assets::Reset(); }

    // One frame in which the flag is set and the listeners hear it.
    void SetAndRun(void (*set)(AppContext&)) {
        set(app());
        // The flag must be set before this pass, or the listeners hear nothing; the frame after it
        // lets the splash be destroyed.
        RunEvents();
        host.runFrames(1);
    }

    engine::WeakRef<SplashScreenView> splash;
};

TEST_F(SplashScreenViewTest, TheSplashStaysUntilGameReady) {
    // An empty builder will do, as the resource only has to be registered.
    host.resources().Register(std::string(ScreenResources::MainMenu), [](engine::SceneObject&) {});
    SetAndRun([](AppContext& app) { app.isGameInitialized(true); });
    EXPECT_NE(splash.get(), nullptr);
    SetAndRun([](AppContext& app) { app.isGameReady(true); });
    EXPECT_EQ(splash.get(), nullptr);
    EXPECT_THAT(log->Lines(), Not(Contains(HasSubstr("ERROR"))));
}

TEST_F(SplashScreenViewTest, AGameWithoutAMainMenuLogsTheErrorAndLosesTheSplash) {
    SetAndRun([](AppContext& app) { app.isGameInitialized(true); });
    EXPECT_EQ(splash.get(), nullptr);
    EXPECT_THAT(log->Lines(), Contains(HasSubstr("The main menu \"MainMenu\" is missing")));
}

}  // namespace
}  // namespace tessera::testing
