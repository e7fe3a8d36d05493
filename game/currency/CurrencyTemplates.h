#pragma once

#include "ui/elements/UiRect.h"

namespace engine {
class Resources;
class SceneObject;
}  // namespace engine

namespace tessera {

class CurrencyUiView;

// Registers "FlyingCurrency" (the flying coins over the whole canvas) and the coins' sprite
// "FlyingParticleCurrency".
void RegisterFlyingCurrencyView(engine::Resources& resources);

// The coin counter, an icon with the balance beside it, at `rect` under `parent` (a canvas or an
// object on one): the interface that shows the coins hosts it.
CurrencyUiView& CreateCurrencyUi(engine::SceneObject& parent, const UiRect& rect);

}  // namespace tessera
