/*
 * Builds the promo tile and runs its cycle of videos, taps and show animation. Awake fixes the
 * list of entries and the resting pose that later steps rely on; each enabling then picks an entry
 * and animates the tile back to that pose. From there the end of a clip moves to the next entry.
 * The current index ties the parts together: title, video and tapped store page all come from it.
 */
#include "ui/xpromo/XpromoView.h"

#include <utility>

#include "app/config/IServiceConfig.h"
#include "app/services/random/RandomService.h"
#include "app/services/rating/AppRating.h"
#include "ecs/Contexts.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UrlOpener.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/VideoPlayer.h"
#include "ui/elements/UiObjects.h"
#include "ui/elements/UiTweens.h"
#include "ui/labels/UiLabel.h"

namespace tessera {

namespace {

// What the player may be shown of the configured entries, in their order.
std::vector<XpromoEntry> ShownEntries(const std::string& ownPackageIdentifier) {
    // Without a service config the list is empty, which makes OnEnable hide the tile.
    Contexts& contexts = Contexts::sharedInstance();
    if (!contexts.config().hasServiceConfig()) {
        return {};
    }
    const bool affectedByGdpr = contexts.app().isUserAffectedByGdpr();
    std::vector<XpromoEntry> shown;
    for (const XpromoEntry& entry : contexts.config().serviceConfig().value->XpromoEntries()) {
        if (entry.GooglePlayAppId != ownPackageIdentifier && !(affectedByGdpr && entry.NonEuOnly)) {
            shown.push_back(entry);
        }
    }
    return shown;
}

}  // namespace

XpromoView& XpromoView::Create(engine::SceneObject& parent, std::string name, const UiRect& rect,
                               const video::VideoClipRegistry& clips, ClickTracking trackClick) {
    const UiConstruction construction(parent.host());
    engine::SceneObject& container = UiObjects::Create(parent, name, UiRect::Stretch());
    engine::SceneObject& tile = UiObjects::Create(container, name + " Tile", rect);
    tile.AddComponent<ui::CanvasGroup>();
    tile.AddComponent<ui::Image>();  // the video's surface
    auto& player = tile.AddComponent<video::VideoPlayer>(clips);
    const UiRect titleRect{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}, {}, {0.0f, 40.0f}};
    UiLabel& title = UiLabel::Create(tile, name + " Title", titleRect);
    title.IsLocalizable = false;
    auto& view = tile.AddComponent<XpromoView>();
    // Awake subscribes through VideoPlayer, so this link must be set before Awake runs; otherwise
    // the entries would never advance.
    view.VideoPlayer = engine::WeakRef(player);
    view.Title = engine::WeakRef(title);
    view.TrackClick = std::move(trackClick);
    return view;
}

void XpromoView::Awake() {
    // The resting pose is read once, before any animation displaces the tile, so a show that is
    // cut short cannot shift where the next one ends.
    _initialPosition = Rect().anchoredPosition();
    _initialRotation = transform().localRotation().eulerAngles();
    _initialScale = transform().localScale();
    _xpromoEntries = ShownEntries(sceneObject().host().application().identifier());
    if (video::VideoPlayer* player = VideoPlayer.get()) {
        player->AddClipEndedHandler(lifetime(), [this](video::VideoPlayer&) { OnClipEnded(); });
    }
    if (engine::Transform* container = transform().parent()) {
        container->sceneObject().SetActive(false);
    }
}

void XpromoView::OnEnable() {
    // Past this check the list has at least one entry, which the random pick, the modulo in
    // OnClipEnded and the lookup on a tap all need.
    if (Contexts::sharedInstance().app().areAdsDisabled() || _xpromoEntries.empty()) {
        sceneObject().SetActive(false);
        return;
    }
    // The pick is used directly as an index, so it has to stay below the size: with three entries,
    // 0 to 2.
    ShowEntry(static_cast<std::size_t>(RandomService::View->Int(0, static_cast<int>(_xpromoEntries.size()))));
    PlayShowAnimation();
}

void XpromoView::OnDisable() {
    if (video::VideoPlayer* player = VideoPlayer.get()) {
        player->Stop();
    }
    // A sequence left running would go on moving the tile and compete with the one the next
    // enabling starts. In the first session none has been started.
    _showTween.Kill();
}

void XpromoView::OnApplicationPause(bool paused) {
    if (video::VideoPlayer* player = VideoPlayer.get(); player != nullptr && !paused) {
        player->Play();
    }
}

void XpromoView::OnPointerDown(const ui::PointerEventData& /*data*/) {
    // Scaled from the stored value, not the current one, so repeated presses don't add up: a scale
    // of 1 gives 0.95 each time.
    transform().setLocalScale(_initialScale * kPressedScale);
}

void XpromoView::OnPointerUp(const ui::PointerEventData& /*data*/) {
    transform().setLocalScale(_initialScale);
}

void XpromoView::OnPointerClick(const ui::PointerEventData& /*data*/) {
    const XpromoEntry& entry = _xpromoEntries[_currentEntry];
    // The identifier is captured by value because the tracker may call back later, when another
    // entry is showing. With a tracker set, the page opens only once it calls back.
    auto openStorePage = [packageIdentifier = entry.GooglePlayAppId] {
        engine::UrlOpener::Open(AppRating::StoreLink(packageIdentifier));
    };
    if (TrackClick) {
        TrackClick(entry, std::move(openStorePage));
    } else {
        openStorePage();
    }
}

ui::RectTransform& XpromoView::Rect() {
    if (_rect == nullptr) {
        _rect = sceneObject().GetComponent<ui::RectTransform>();
    }
    return *_rect;
}

// Looked up once and then cached. The result is dereferenced without a check, so the tile needs a
// canvas group, which Create adds.
ui::CanvasGroup& XpromoView::Group() {
    if (_group == nullptr) {
        _group = sceneObject().GetComponent<ui::CanvasGroup>();
    }
    return *_group;
}

void XpromoView::ShowEntry(std::size_t index) {
    _currentEntry = index;
    const XpromoEntry& entry = _xpromoEntries[index];
    if (UiLabel* title = Title.get()) {
        title->SetText(entry.Name);
    }
    if (video::VideoPlayer* player = VideoPlayer.get()) {
        player->setClip(entry.VideoClip);
        player->Play();
    }
}

// Wraps at the end: with three entries, index 2 leads to (2 + 1) % 3 = 0. A single entry starts
// again.
void XpromoView::OnClipEnded() { ShowEntry((_currentEntry + 1) % _xpromoEntries.size()); }

void XpromoView::PlayShowAnimation() {
    Rect().setAnchoredPosition(_initialPosition +
                               math::Vector2{ShowAnimationPositionOffset.x, ShowAnimationPositionOffset.y});
    // The rotation offset is the starting angle itself, whereas the position offset is added to
    // the resting position.
    transform().setLocalRotation(math::Quaternion::Euler(ShowAnimationRotationOffset));
    ui::CanvasGroup& group = Group();
    group.setAlpha(0.0f);
    const bool firstSession = Contexts::sharedInstance().app().isFirstSession();
    group.setBlocksRaycasts(!firstSession);  // an invisible tile takes no taps
    if (firstSession) {
        return;
    }
    tween::Tweens& tweens = UiTweens::Instance();
    // All three tweens start together at 0.15: the fade ends at 0.45, the move and the turn at
    // 0.95.
    _showTween = tweens.NewSequence();
    _showTween
        .Insert(kShowDelay, tween::MoveAnchored(tweens, Rect(), _initialPosition, kShowMoveDuration)
                                .SetEase(tween::Ease::OutExpo))
        .Insert(kShowDelay, tween::RotateLocal(tweens, transform(), _initialRotation, kShowMoveDuration)
                                .SetEase(tween::Ease::OutExpo))
        .Insert(kShowDelay, tween::Fade(tweens, group, 1.0f, kShowFadeDuration));
}

}  // namespace tessera
