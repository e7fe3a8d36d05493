#pragma once

#include <functional>
#include <string>

namespace tessera {

class UiButtonBase;

// A rewarded video asked for with a press of `button`, which stays non-interactable until the show
// has ended. `onShown` gets the video's reward flag once one has been shown; when none could be,
// only the button comes back. A button destroyed meanwhile is left alone.
void ShowRewardedVideoFor(UiButtonBase& button, const std::string& trigger,
                          std::function<void(bool)> onShown);

}  // namespace tessera
