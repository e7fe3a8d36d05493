/*
 * Turns the stored GDPR decisions into yes or no; the presence check comes first, so Value is read
 * only from a stored decision.
 */
#include "services/startup/ConsentDecisions.h"

namespace tessera {

bool HasAnalyticsConsent(AppContext& app) {
    return app.hasGdprAnalytics() && app.gdprAnalytics().Value != GdprStatus::OptOut;
}

bool HasAdvertisingConsent(AppContext& app) {
    return app.hasGdprAdvertising() && app.gdprAdvertising().Value != GdprStatus::OptOut;
}

}  // namespace tessera
