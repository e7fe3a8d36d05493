/*
 * Turns the two consent flags into stored component values, reads stored values back with a
 * fallback, and keeps the one choice that travels between the opt-out popup and its confirmation
 * screen.
 */
#include "services/consent/popups/GdprChoice.h"

namespace tessera {

void GdprChoice::Save(AppContext& app) const {
    app.ReplaceGdprAdvertising(ToGdprStatus(Advertising));
    app.ReplaceGdprAnalytics(ToGdprStatus(Analytics));
}

GdprStatus SavedAdvertising(AppContext& app) {
    return app.hasGdprAdvertising() ? app.gdprAdvertising().Value : GdprStatus::NotAffected;
}

GdprStatus SavedAnalytics(AppContext& app) {
    return app.hasGdprAnalytics() ? app.gdprAnalytics().Value : GdprStatus::NotAffected;
}

GdprStatus SavedAge(AppContext& app) {
    return app.hasGdprAge() ? app.gdprAge().Value : GdprStatus::NotAffected;
}

std::optional<GdprChoice>& GdprChoice::AwaitingConfirmation() {
    // One instance for the whole process, empty until someone fills it. Callers get a reference,
    // so whoever takes the choice also has to reset it.
    static std::optional<GdprChoice> choice;
    return choice;
}

}  // namespace tessera
