#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"

namespace tessera {

class OnPointerClickHandler;
class UiLabel;

// Opens the link that the player taps inside a label's text, with the platform's URL opener.
class UiLabelLink final : public engine::Behaviour {
  public:
    // Those on its own object unless set before it wakes.
    engine::WeakRef<OnPointerClickHandler> ClickHandler;
    engine::WeakRef<UiLabel> Label;
    // Open the link's visible text instead of its identifier.
    bool UseTextAsLink = false;

    // Makes `label`'s object open its links: adds a click handler and the link.
    static UiLabelLink& Create(UiLabel& label, bool useTextAsLink = false);

    void OnLinkClick();

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tessera
