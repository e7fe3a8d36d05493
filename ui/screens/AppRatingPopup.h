#pragma once

#include <string_view>

#include "platform/engine/WeakRef.h"
#include "ui/presentation/IModalDelegate.h"
#include "ui/presentation/ModalUiViews.h"

namespace engine {
class Resources;
class SceneObject;
}  // namespace engine

namespace tessera {

class UiButton;
class UiButtonBase;

// The prompt to rate the app: rate now (the store page opens), later (asked again another time),
// or decline (never asked again). Each answer closes it.
class AppRatingPopup final : public ModalUiPopup, public IModalDelegate {
  public:
    static constexpr std::string_view ResourceName = "AppRatingPopup";

    engine::WeakRef<UiButton> RateButton;
    engine::WeakRef<UiButton> LaterButton;
    engine::WeakRef<UiButton> DeclineButton;

    // Registers the popup as the resource ResourceName.
    static void Register(engine::Resources& resources);
    // The popup's panel, texts and buttons on the resource's root object.
    static void Build(engine::SceneObject& root);

    void AddListeners() override;
    void RemoveListeners() override;

    void OnRate(UiButtonBase& button);
    void OnLater(UiButtonBase& button);
    void OnDecline(UiButtonBase& button);

  private:
    void Close();
};

}  // namespace tessera
