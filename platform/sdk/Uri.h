#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// An absolute link as the services hand it over, e.g. "https://example.page.link/open?level=12#top".
class Uri {
  public:
    // The link, when the text begins with a scheme (a letter, then letters, digits, "+", "-" or ".",
    // then ":"); nothing otherwise.
    static std::optional<Uri> Parse(std::string_view text);

    const std::string& OriginalString() const { return text_; }
    // The query component with its leading "?" ("?level=12"); empty when the link has none. It ends
    // at the fragment's "#".
    std::string_view Query() const;

  private:
    explicit Uri(std::string text) : text_(std::move(text)) {}

    std::string text_;
};

}  // namespace sdk
