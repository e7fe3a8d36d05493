/*
 * Checks the entities that the request functions create: asset name, parent view, pooled flag and,
 * for modal requests, the category. A table of cases feeds one parameterised test, which makes
 * each request both pooled and unpooled, against the app canvas from ViewsTest or a game canvas
 * added by its own fixture. Other tests cover explicit parents, game requests without a game
 * canvas, and the overlay requested by AsyncLoadingSystem. Pass is not called here, so the
 * requests stay plain entities and are not turned into views.
 */
#include "app/views/ViewGameContextExtension.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/views/AsyncLoadingSystem.h"
#include "tests/app/views/ViewsTestSupport.h"

namespace tessera::testing {
namespace {

using Extension = ViewGameContextExtension;
enum class Canvas { App, Game };

struct RequestCase {
    const char* name;
    std::function<GameEntity*(GameContext&, bool pooled)> create;
    Canvas parent;
    std::optional<ModalCategory> category;  // none: not modal
};

class ViewRequestTest : public ViewsTest, public ::testing::WithParamInterface<RequestCase> {
  protected:
    // The game canvas is registered in this fixture and not in ViewsTest, so the tests below that
    // use ViewsTest directly still run without one.
    ViewRequestTest() {
        GameEntity* canvas = contexts_.game().CreateEntity();
        canvas->isGameCanvas(true);
        canvas->AddView(ViewRef(gameCanvas_));
    }

    // Initialised after the base class, whose host it needs, and before the constructor body that
    // links it to the canvas entity.
    PanelView* gameCanvas_ = MakeView("GameCanvas");
};

TEST_P(ViewRequestTest, CarriesTheNameTheParentAndTheFlags) {
    const RequestCase& request = GetParam();
    for (const bool pooled : {true, false}) {
        GameEntity* entity = request.create(contexts_.game(), pooled);
        EXPECT_EQ(entity->asset().Value, "Screen");
        ASSERT_TRUE(entity->hasParent());
        EXPECT_EQ(entity->parent().Value.get(),
                  request.parent == Canvas::App ? static_cast<IView*>(appCanvas_) : gameCanvas_);
        EXPECT_EQ(entity->isPooled(), pooled);
        EXPECT_EQ(entity->isModal(), request.category.has_value());
        // Asserted and not just expected, because the check below reads the component and needs it
        // to be there.
        ASSERT_EQ(entity->hasModalCategory(), request.category.has_value());
        if (request.category) {
            EXPECT_EQ(entity->modalCategory().Value, *request.category);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ViewRequestTest,
    ::testing::Values(
        RequestCase{"AppCanvasView",
                    [](GameContext& c, bool p) { return Extension::CreateAppCanvasView(c, "Screen", p); },
                    Canvas::App, std::nullopt},
        RequestCase{"GameCanvasView",
                    [](GameContext& c, bool p) { return Extension::CreateGameCanvasView(c, "Screen", p); },
                    Canvas::Game, std::nullopt},
        RequestCase{"AppScreen",
                    [](GameContext& c, bool p) { return Extension::CreateAppScreen(c, "Screen", p); },
                    Canvas::App, ModalCategory::Screen},
        RequestCase{"AppPopup",
                    [](GameContext& c, bool p) { return Extension::CreateAppPopup(c, "Screen", p); },
                    Canvas::App, ModalCategory::Popup},
        RequestCase{"ModalPopup",
                    [](GameContext& c, bool p) { return Extension::CreateModalPopup(c, "Screen", p); },
                    Canvas::App, ModalCategory::ModalPopup},
        RequestCase{"GameScreen",
                    [](GameContext& c, bool p) { return Extension::CreateGameScreen(c, "Screen", p); },
                    Canvas::Game, ModalCategory::Screen},
        RequestCase{"GamePopup",
                    [](GameContext& c, bool p) { return Extension::CreateGamePopup(c, "Screen", p); },
                    Canvas::Game, ModalCategory::Popup}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewsTest, AGivenParentIsKeptEvenWhenNull) {
    // A null parent is still stored as a Parent component, which keeps a request that was given no
    // view apart from an entity that has no Parent at all.
    GameEntity* plain = Extension::CreateCanvasView(contexts_.game(), "Screen", nullptr, false);
    ASSERT_TRUE(plain->hasParent());
    EXPECT_EQ(plain->parent().Value.get(), nullptr);
    EXPECT_FALSE(plain->isModal());

    GameEntity* modal = Extension::CreateModalCanvasView(contexts_.game(), "Screen", ViewRef(appCanvas_),
                                                         ModalCategory::Popup, true);
    EXPECT_EQ(modal->parent().Value.get(), appCanvas_);
    EXPECT_TRUE(modal->isModal());
    EXPECT_EQ(modal->modalCategory().Value, ModalCategory::Popup);
}

TEST_F(ViewsTest, GameRequestsBeforeTheGameCanvasExistsThrow) {
    EXPECT_THROW(Extension::CreateGameCanvasView(contexts_.game(), "Screen", true), std::logic_error);
    EXPECT_THROW(Extension::CreateGameScreen(contexts_.game(), "Screen", true), std::logic_error);
    EXPECT_THROW(Extension::CreateGamePopup(contexts_.game(), "Screen", true), std::logic_error);
    // A request that throws must leave no entity with an Asset behind, or the view system would
    // later pick it up.
    EXPECT_EQ(contexts_.game().GetGroup(GameMatcher::Asset()).count(), 0);
}

TEST_F(ViewsTest, TheLoadingFlagOpensOnePooledOverlayPerPass) {
    AsyncLoadingSystem system(contexts_);
    // The group is live, so its count can be read again after each step.
    ecs::Group<GameEntity>& requests = contexts_.game().GetGroup(GameMatcher::Asset());
    AppContext& app = contexts_.app();

    // Three changes before the system's first turn must still give a single request: they are
    // gathered into one pass, not answered one by one.
    app.isAsyncLoading(true);
    app.isAsyncLoading(false);
    app.isAsyncLoading(true);
    system.Execute();
    ASSERT_EQ(requests.count(), 1);
    GameEntity* overlay = requests.GetSingleEntity();
    EXPECT_EQ(overlay->asset().Value, "AsyncLoading");
    EXPECT_EQ(overlay->parent().Value.get(), appCanvas_);
    EXPECT_TRUE(overlay->isPooled());
    EXPECT_FALSE(overlay->isModal());

    // Neither a turn without a change nor one after the flag goes off adds a request, so the count
    // stays at 1.
    system.Execute();
    app.isAsyncLoading(false);
    system.Execute();
    EXPECT_EQ(requests.count(), 1);
}

}  // namespace
}  // namespace tessera::testing
