#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/config/XpromoEntry.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PointerHandlers.h"
#include "ui/elements/UiRect.h"

namespace engine {
class SceneObject;
}

namespace ui {
class CanvasGroup;
class RectTransform;
}  // namespace ui

namespace video {
class VideoClipRegistry;
class VideoPlayer;
}  // namespace video

namespace tessera {

class UiLabel;

// A tile that plays the promotional videos of the maker's other apps one after another, titled by
// the app shown, and opens that app's store page when tapped, once the click is reported. It leaves
// out this app itself and, for players whom GDPR affects, the entries only for players outside the
// EU. Each enabling starts at a random entry and slides, turns and fades the tile in; with adverts
// disabled, or with nothing to show, the tile hides itself instead. During the first session it
// stays displaced, invisible and lets taps through. Its container is hidden once the tile is made.
class XpromoView final : public engine::Behaviour,
                         public ui::IPointerDownHandler,
                         public ui::IPointerUpHandler,
                         public ui::IPointerClickHandler {
  public:
    // Reports a click on `entry`, then calls onComplete.
    using ClickTracking = std::function<void(const XpromoEntry& entry, std::function<void()> onComplete)>;

    static constexpr float kPressedScale = 0.95f;
    static constexpr float kShowDelay = 0.15f;
    static constexpr float kShowMoveDuration = 0.8f;
    static constexpr float kShowFadeDuration = 0.3f;

    // Set in the scene.
    engine::WeakRef<video::VideoPlayer> VideoPlayer;
    engine::WeakRef<UiLabel> Title;
    math::Vector3 ShowAnimationPositionOffset{600.0f, -400.0f, 0.0f};  // z unused on the canvas
    math::Vector3 ShowAnimationRotationOffset{0.0f, 0.0f, -180.0f};    // Euler degrees
    ClickTracking TrackClick;

    // A container filling `parent` that holds the tile at `rect`: the canvas group, the video
    // surface and player (playing from `clips`, which must outlive the tile) and the title below.
    static XpromoView& Create(engine::SceneObject& parent, std::string name, const UiRect& rect,
                              const video::VideoClipRegistry& clips, ClickTracking trackClick);

    // The entries the tile shows, in the order it shows them.
    const std::vector<XpromoEntry>& Entries() const { return _xpromoEntries; }
    std::size_t CurrentEntry() const { return _currentEntry; }

    void OnPointerDown(const ui::PointerEventData& data) override;
    void OnPointerUp(const ui::PointerEventData& data) override;
    void OnPointerClick(const ui::PointerEventData& data) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

  private:
    ui::RectTransform& Rect();
    ui::CanvasGroup& Group();
    void ShowEntry(std::size_t index);
    void OnClipEnded();
    void PlayShowAnimation();

    math::Vector2 _initialPosition;
    math::Vector3 _initialRotation;  // Euler degrees
    math::Vector3 _initialScale = math::Vector3::one();
    std::vector<XpromoEntry> _xpromoEntries;
    std::size_t _currentEntry = 0;
    tween::Sequence _showTween;
    ui::RectTransform* _rect = nullptr;
    ui::CanvasGroup* _group = nullptr;
};

}  // namespace tessera
