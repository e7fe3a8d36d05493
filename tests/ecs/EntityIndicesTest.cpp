/*
 * Checks the entity indices through the lookup functions that take a context and a key. Primary
 * indices map a key to at most one entity and refuse a second holder, while the flying-particle
 * index maps a key to a set of entities. The tests never update an index themselves: adding,
 * replacing or removing the component, or destroying the entity, has to keep it current.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/ContextsExtensions.h"

namespace tessera {
namespace {

// GoogleTest builds a new fixture for each test, so keys taken in one test are free in the next.
// The contexts member must stay first, because members are initialised in declaration order and
// the references below bind to parts of it.
class EntityIndices : public ::testing::Test {
  protected:
    Contexts contexts;
    AppContext& app = contexts.app();
    GameContext& game = contexts.game();
};

TEST_F(EntityIndices, ThemesAreFoundByTheirExactIdUntilItChanges) {
    AppEntity* theme = app.CreateEntity();
    theme->AddTheme("Default", nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityWithTheme(app, "Default"), theme);
    EXPECT_EQ(ContextsExtensions::GetEntityWithTheme(app, "default"), nullptr);

    // Replacing the component moves the entity to its new key: the old key must be released, or a
    // lookup for Default would still find an entity that no longer has that id.
    theme->ReplaceTheme("Dark", nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityWithTheme(app, "Default"), nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityWithTheme(app, "Dark"), theme);

    theme->ReplaceTheme("Dark", nullptr);  // the same key passes through
    EXPECT_EQ(ContextsExtensions::GetEntityWithTheme(app, "Dark"), theme);
    // Destroying the entity frees its key as well, without an explicit removal of the component.
    theme->Destroy();
    EXPECT_EQ(ContextsExtensions::GetEntityWithTheme(app, "Dark"), nullptr);
}

TEST_F(EntityIndices, APrimaryKeyHeldByAnotherEntityIsRefused) {
    AppEntity* first = app.CreateEntity();
    first->AddTheme("Default", nullptr);
    AppEntity* second = app.CreateEntity();
    // A plain try block is used instead of EXPECT_THROW because the message is checked too: it has
    // to contain the key that was already taken.
    try {
        second->AddTheme("Default", nullptr);
        ADD_FAILURE() << "no error";
    } catch (const ecs::EntityIndexError& error) {
        EXPECT_NE(error.message().find("Default"), std::string::npos);
    }
    // The refused add must not displace the entity that held the key first.
    EXPECT_EQ(ContextsExtensions::GetEntityWithTheme(app, "Default"), first);

    // The same refusal applies to an enum key and to the string key of a pool.
    game.CreateEntity()->AddUpgrade(Upgrade::HandDamage);
    EXPECT_THROW(game.CreateEntity()->AddUpgrade(Upgrade::HandDamage), ecs::EntityIndexError);
    game.CreateEntity()->AddObjectPool("Coin", nullptr);
    EXPECT_THROW(game.CreateEntity()->AddObjectPool("Coin", nullptr), ecs::EntityIndexError);
}

TEST_F(EntityIndices, EachPrimaryIndexFindsItsEntityByKey) {
    AppEntity* popups = app.CreateEntity();
    popups->AddModalStack(ModalCategory::Popup, std::make_shared<std::vector<GameEntity*>>());
    EXPECT_EQ(ContextsExtensions::GetEntityWithModalStack(app, ModalCategory::Popup), popups);
    // A key that no entity holds gives a null pointer, not an error, so callers must check the
    // result.
    EXPECT_EQ(ContextsExtensions::GetEntityWithModalStack(app, ModalCategory::Screen), nullptr);

    GameEntity* pool = game.CreateEntity();
    pool->AddObjectPool("Coin", nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityWithObjectPool(game, "Coin"), pool);

    GameEntity* speed = game.CreateEntity();
    speed->AddUpgrade(Upgrade::HandSpeed);
    EXPECT_EQ(ContextsExtensions::GetEntityWithUpgrade(game, Upgrade::HandSpeed), speed);
    EXPECT_EQ(ContextsExtensions::GetEntityWithUpgrade(game, Upgrade::HandDamage), nullptr);
}

TEST_F(EntityIndices, PendingInitializationsAreFoundByTheVeryObject) {
    // Two objects of one type with equal contents. The key is the address, so only the object that
    // was registered is found.
    struct Service {
        int id = 0;
    } service, sameKind;
    AppEntity* pending = app.CreateEntity();
    pending->AddPendingInitialization(&service);
    EXPECT_EQ(ContextsExtensions::GetEntityWithPendingInitialization(app, &service), pending);
    EXPECT_EQ(ContextsExtensions::GetEntityWithPendingInitialization(app, &sameKind), nullptr);
}

TEST_F(EntityIndices, TargetsOfOneTypeAreALiveSet) {
    // The set is fetched before any target exists and the reference is kept. Later adds and
    // removals show up in it, so callers can hold on to it instead of asking again, but must
    // expect its contents to change under them.
    ecs::EntitySet<GameEntity>& targets =
        ContextsExtensions::GetEntitiesWithTargetFlyingParticles(game, FlyingParticleType::Currency);
    EXPECT_TRUE(targets.empty());

    GameEntity* first = game.CreateEntity();
    GameEntity* second = game.CreateEntity();
    // The position is stored as a function and is worked out when called, as the check of
    // ScreenPosition below does. Both entities share one type, which a primary index would refuse.
    first->AddTargetFlyingParticles(FlyingParticleType::Currency, [] { return math::Vector2{1.0f, 2.0f}; });
    second->AddTargetFlyingParticles(FlyingParticleType::Currency, [] { return math::Vector2{}; });
    EXPECT_EQ(&ContextsExtensions::GetEntitiesWithTargetFlyingParticles(game, FlyingParticleType::Currency),
              &targets);
    EXPECT_EQ(targets.size(), 2u);
    EXPECT_EQ(first->targetFlyingParticles().ScreenPosition(), (math::Vector2{1.0f, 2.0f}));

    // Losing the component is enough to leave the set; the entity itself lives on. The other
    // member is untouched, and another type has a set of its own.
    first->RemoveTargetFlyingParticles();
    EXPECT_FALSE(targets.contains(first));
    EXPECT_TRUE(targets.contains(second));
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithTargetFlyingParticles(game, FlyingParticleType::Experience)
                    .empty());
}

}  // namespace
}  // namespace tessera
