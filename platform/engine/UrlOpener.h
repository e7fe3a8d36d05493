#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens a URL in the system browser or the store app. Headless, every URL asked for is recorded;
// it reaches the desktop's opener only when a display exists and its scheme is http, https or
// market. The opener (xdg-open) runs without a shell, with the URL as its one argument.
class UrlOpener {
  public:
    enum class Outcome {
        Opened,     // handed to the desktop's opener
        NoDisplay,  // recorded only: there is no display to open it on
        Refused,    // recorded only: not a web or store link
    };

    // The desktop side, replaceable for tests.
    class Desktop {
      public:
        virtual ~Desktop() = default;
        virtual bool HasDisplay() const = 0;
        // Whether the opener could be started.
        virtual bool Launch(const std::string& url) = 0;
    };

    UrlOpener() = delete;

    static Outcome Open(std::string_view url);
    // Whether the URL is an http, https or market link (the scheme in any case) with no control
    // characters.
    static bool IsOpenable(std::string_view url);

    // Every URL asked for, in order.
    static const std::vector<std::string>& Opened();
    static void ClearOpened();
    // Null restores the real desktop: a display when DISPLAY or WAYLAND_DISPLAY is set, xdg-open.
    static void UseDesktop(Desktop* desktop);
};

}  // namespace engine
