/*
 * Opens the link under the pointer when a label is clicked. Awake fills in the handler and the
 * label and subscribes OnLinkClick, which finds the link in the text and passes it to the URL
 * opener. OnDestroy takes the subscription back.
 */
#include "ui/labels/UiLabelLink.h"

#include <optional>
#include <string>

#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UrlOpener.h"
#include "platform/log/Logging.h"
#include "platform/log/Printable.h"
#include "platform/ui/Text.h"
#include "ui/elements/OnPointerClickHandler.h"
#include "ui/labels/UiLabel.h"

namespace tessera {

namespace {

// Subscribing and unsubscribing both build the delegate here, so that Remove gets the same method
// and object that Add got.
UiDelegate<> ClickDelegate(UiLabelLink& link) { return UiDelegate<>::Of<&UiLabelLink::OnLinkClick>(link); }

}  // namespace

UiLabelLink& UiLabelLink::Create(UiLabel& label, bool useTextAsLink) {
    engine::SceneObject& object = label.sceneObject();
    // Added before the link, whose Awake looks for the handler on this object.
    object.AddComponent<OnPointerClickHandler>();
    auto& link = object.AddComponent<UiLabelLink>();
    link.UseTextAsLink = useTextAsLink;
    return link;
}

void UiLabelLink::OnLinkClick() {
    UiLabel* label = Label.get();
    ui::CanvasText* text = label != nullptr ? label->Label() : nullptr;
    if (text == nullptr) {
        return;
    }
    // Uses the pointer position at the time of the call, and a click beside the links ends here
    // without effect.
    const std::optional<ui::TextLink> link = text->FindLinkAt(sceneObject().host().input().pointerPosition());
    if (!link) {
        return;
    }
    const std::string& url = UseTextAsLink ? link->text : link->id;
    if (engine::UrlOpener::Open(url) == engine::UrlOpener::Outcome::Refused) {
        logging::GetLogger("UiLabelLink")
            .Warn("Not opening \"{}\": only web and store links open", logging::Printable(url));
    }
}

void UiLabelLink::Awake() {
    // References set earlier are kept, so the handler and the label may belong to other objects.
    if (!ClickHandler) {
        if (auto* own = sceneObject().GetComponent<OnPointerClickHandler>()) {
            ClickHandler = engine::WeakRef(*own);
        }
    }
    if (!Label) {
        if (auto* own = sceneObject().GetComponent<UiLabel>()) {
            Label = engine::WeakRef(*own);
        }
    }
    if (OnPointerClickHandler* handler = ClickHandler.get()) {
        handler->OnPointerClicked.Add(ClickDelegate(*this));
    }
}

void UiLabelLink::OnDestroy() {
    if (OnPointerClickHandler* handler = ClickHandler.get()) {
        handler->OnPointerClicked.Remove(ClickDelegate(*this));
    }
}

}  // namespace tessera
