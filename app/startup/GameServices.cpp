/*
 * Derives the game's random seed from the app's generator, so a fixed app seed makes it
 * repeatable.
 */
#include "app/startup/GameServices.h"

#include <memory>

#include "app/services/random/RandomService.h"

namespace tessera {

void GameServices::Initialize(Contexts& /*contexts*/) {
    RandomService::Game = std::make_unique<RandomService>(RandomService::App->Int());
}

}  // namespace tessera
