#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace tessera {

// The remote value "config": the text last activated after a fetch, or its default until then.
class RemoteConfigValue {
  public:
    static constexpr std::string_view kKey = "config";
    // The text resource that holds the default.
    static constexpr std::string_view kDefaultResource = "RemoteConfig";

    explicit RemoteConfigValue(std::string defaultText) : default_(std::move(defaultText)), text_(default_) {}

    const std::string& DefaultText() const { return default_; }
    const std::string& Text() const { return text_; }
    void Activate(std::string fetchedText) { text_ = std::move(fetchedText); }

  private:
    const std::string default_;
    std::string text_;
};

}  // namespace tessera
