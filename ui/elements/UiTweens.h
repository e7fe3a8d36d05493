#pragma once

#include "app/services/tweens/AppTweens.h"

namespace tessera {

// The UI kit's widgets and animations run on the app's tween manager.
using UiTweens = AppTweens;

}  // namespace tessera
