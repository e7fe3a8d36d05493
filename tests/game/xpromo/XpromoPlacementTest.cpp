/*
 * Builds the tile on a bare canvas under a test host and checks what it shows and what a tap
 * opens. The fixture loads the service configuration from disk, installs it together with a seeded
 * random service and a NoDisplay desktop, and clears the list of opened addresses. A test then
 * calls Place(), runs frames and inspects the returned view. The random service and the URL opener
 * are static state, so the destructor puts them back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/config/ScriptableServiceConfig.h"
#include "app/config/TextResources.h"
#include "app/services/random/RandomService.h"
#include "game/xpromo/XpromoPlacement.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UrlOpener.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/VideoPlayer.h"
#include "tests/ui/UiTest.h"
#include "ui/elements/UiObjects.h"
#include "ui/labels/UiLabel.h"
#include "ui/xpromo/XpromoView.h"

namespace tessera::testing {
namespace {

// The shipped service configuration, whose one entry is another app's.
class XpromoPlacementTest : public UiTest {
  protected:
    XpromoPlacementTest() {
        nlohmann::json json;
        std::ifstream(ResourceDirectory() / "config" / "ServiceConfig.json") >> json;
        // The config is handed only a raw pointer, so the fixture keeps the object alive in
        // serviceConfig.
        serviceConfig = std::make_unique<ScriptableServiceConfig>(AssetValue(json), ServiceSecrets{});
        config().SetServiceConfig(serviceConfig.get());
        RandomService::View = std::make_unique<RandomService>(3);
        canvas.AddComponent<ui::RectTransform>();
        engine::UrlOpener::UseDesktop(&desktop);
        engine::UrlOpener::ClearOpened();
    }
    ~XpromoPlacementTest() override {
        // desktop is a member of this fixture, so the opener must let go of it before it is
        // destroyed.
        engine::UrlOpener::UseDesktop(nullptr);
        engine::UrlOpener::ClearOpened();
        RandomService::View.reset();
    }

    // Places the tile as a scene's builder does: everything wakes once the scene is built.
    XpromoView& Place() {
        const UiConstruction scene(host);
        return XpromoPlacement::Place(canvas);
    }

    NoDisplay desktop;
    std::unique_ptr<ScriptableServiceConfig> serviceConfig;
};

TEST_F(XpromoPlacementTest, TheGameCanvasShowsTheTilePlayingTheConfiguredVideo) {
    XpromoView& tile = Place();
    host.runFrames(1);
    EXPECT_TRUE(tile.sceneObject().activeInHierarchy()) << "its container is shown again";
    EXPECT_THAT(tile.Entries(), ::testing::SizeIs(1));
    EXPECT_EQ(tile.sceneObject().GetComponentInChildren<UiLabel>()->Text(), "Tessera Blocks");
    const auto* player = tile.sceneObject().GetComponent<video::VideoPlayer>();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->clip(), "XpromoBlocksVideo");
}

TEST_F(XpromoPlacementTest, ATapWithoutATrackingServiceOpensTheStorePage) {
    XpromoView& tile = Place();
    host.runFrames(60);
    tile.OnPointerClick({});
    // ElementsAre with one entry also proves that a single tap opens the page once.
    EXPECT_THAT(engine::UrlOpener::Opened(),
                ::testing::ElementsAre("market://details?id=com.tessera.blocks"));
}

}  // namespace
}  // namespace tessera::testing
