/*
 * Builds the cross-promotion tile on a canvas and supplies what it needs: a video registry filled
 * from the service configuration and a callback for taps. Place creates the tile first and a
 * helper object second, and this order matters because the helper undoes the hiding that the tile
 * does on waking. The registry is shared by every tile placed during the run.
 */
#include "game/xpromo/XpromoPlacement.h"

#include <chrono>
#include <functional>
#include <utility>

#include "app/config/IServiceConfig.h"
#include "ecs/Contexts.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/video/VideoClip.h"
#include "services/tracking/TrackingService.h"
#include "ui/xpromo/XpromoView.h"

namespace tessera {

namespace {

// Shows the tile's container once the tile, made before it, has hidden it on waking.
class ShowContainer final : public engine::Behaviour {
  public:
    // Holds the tile weakly, so a tile destroyed before Awake is skipped instead of dereferenced.
    explicit ShowContainer(engine::WeakRef<XpromoView> tile) : _tile(std::move(tile)) {}

  protected:
    void Awake() override {
        if (XpromoView* tile = _tile.get()) {
            if (engine::Transform* container = tile->transform().parent()) {
                container->sceneObject().SetActive(true);
            }
        }
    }

  private:
    engine::WeakRef<XpromoView> _tile;
};

// The promotional videos of the configured entries, for the whole run.
const video::VideoClipRegistry& Clips() {
    // Static because the tile receives the registry by reference and it must outlive the call.
    // Each call adds entries the configuration has gained since; the Find check skips a video
    // named by two entries.
    static video::VideoClipRegistry clips;
    ConfigContext& config = Contexts::sharedInstance().config();
    if (config.hasServiceConfig()) {
        for (const XpromoEntry& entry : config.serviceConfig().value->XpromoEntries()) {
            if (!entry.VideoClip.empty() && clips.Find(entry.VideoClip) == nullptr) {
                clips.Add(
                    video::VideoClip(entry.VideoClip, std::chrono::seconds(XpromoPlacement::kClipSeconds)));
            }
        }
    }
    return clips;
}

void TrackClick(const XpromoEntry& entry, std::function<void()> onComplete) {
    if (TrackingService::Instance != nullptr) {
        TrackingService::Instance->TrackXpromo(entry, std::move(onComplete));
    } else {
        // Without a tracking service the completion still runs, at once, so the tap is not left
        // waiting.
        onComplete();
    }
}

}  // namespace

XpromoView& XpromoPlacement::Place(engine::SceneObject& canvas) {
    const UiRect corner{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {20.0f, 120.0f}, {160.0f, 90.0f}};
    XpromoView& tile = XpromoView::Create(canvas, "Xpromo", corner, Clips(), TrackClick);
    canvas.host()
        .CreateObject("XpromoShow", &canvas.transform())
        .AddComponent<ShowContainer>(engine::WeakRef(tile));
    return tile;
}

}  // namespace tessera
