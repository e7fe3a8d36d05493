/*
 * Rate runs the installed callback first, then opens the store page if a host is alive, and
 * finally sets the AppRated flag on the shared contexts.
 */
#include "app/services/rating/AppRating.h"

#include <utility>

#include "ecs/Contexts.h"
#include "platform/engine/Host.h"
#include "platform/engine/UrlOpener.h"
#include "platform/log/Logging.h"

namespace tessera {

namespace {

std::function<void()> trackRate;

}  // namespace

void AppRating::ReportRatingsTo(std::function<void()> track) { trackRate = std::move(track); }

void AppRating::Rate() {
    // Calling an empty std::function would throw, so an unset callback is skipped.
    if (trackRate) {
        trackRate();
    }
    if (engine::Host* host = engine::Host::current()) {
        engine::UrlOpener::Open(StoreLink(host->application().identifier()));
    } else {
        logging::GetLogger("tessera.AppRating").Error("Rate: no app to open the store page of");
    }
    // Reached with or without a host, so the flag records that Rate ran.
    Contexts::sharedInstance().app().isAppRated(true);
}

std::string AppRating::StoreLink(std::string_view packageIdentifier) {
    return std::string(StoreLinkPrefix).append(packageIdentifier);
}

}  // namespace tessera
