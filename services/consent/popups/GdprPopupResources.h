#pragma once

namespace engine {
class Resources;
}

namespace tessera {

// Registers the consent views as the named resources they are opened from: "GdprPopup",
// "GdprOptOutPopup", "GdprOptOutConfirmationScreen", "GdprDetailsPopup", "GdprPrivacyPolicyPopup",
// "GdprAdvertisingPartnersPopup", "GdprAnalyticsPartnersPopup", "GdprFailPopup", "GdprAccessDataPopup" and "GdprDeleteDataPopup".
void RegisterGdprResources(engine::Resources& resources);

}  // namespace tessera
