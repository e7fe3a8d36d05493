#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tessera {

// Sends the player to this app's store page and remembers that the app was rated (AppRated).
class AppRating {
  public:
    static constexpr std::string_view StoreLinkPrefix = "market://details?id=";

    AppRating() = delete;

    // Where ratings are reported; set at start-up. Empty reports nothing.
    static void ReportRatingsTo(std::function<void()> trackRate);

    // Reports the rating, opens this app's store page and sets AppRated.
    static void Rate();

    // The store page of the app with the Android package identifier `packageIdentifier`.
    static std::string StoreLink(std::string_view packageIdentifier);
};

}  // namespace tessera
