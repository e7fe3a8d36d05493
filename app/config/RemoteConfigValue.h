#pragma once

#include <string>
#include <string_view>

namespace tessera {

// The remote value "config": the text last activated after a fetch, or its default until then.
class RemoteConfigValue {
  public:
    static constexpr std::string_view kKey = "config";
    // The text resource that holds the default.
    static constexpr std::string_view kDefaultResource = "RemoteConfig";

    explicit RemoteConfigValue(std::string defaultText) : text_(std::move(defaultText)) {}

    const std::string& Text() const { return text_; }
    void Activate(std::string fetchedText) { text_ = std::move(fetchedText); }

  private:
    std::string text_;
};

}  // namespace tessera
