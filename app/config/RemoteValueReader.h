#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

// Reads members from one remote "config" text, a JSON object of "<Config>.<Member>" keys. A key
// that is missing or does not hold a value of the member's type leaves the member as it was and
// writes the error line "<prefix><reason>"; so does a text that is no JSON object.
class RemoteValueReader {
  public:
    using ErrorLog = std::function<void(const std::string& line)>;

    RemoteValueReader(std::string_view text, ErrorLog logError);

    // true or false.
    void Read(std::string_view key, std::string_view errorPrefix, bool& member) const;
    // An integer without a decimal point that fits in 32 bits.
    void Read(std::string_view key, std::string_view errorPrefix, std::int32_t& member) const;
    // A string, or null, which clears the member.
    void Read(std::string_view key, std::string_view errorPrefix, std::string& member) const;

  private:
    template <class T, class Convert>
    void Apply(std::string_view key, std::string_view errorPrefix, T& member, Convert convert) const;

    ErrorLog logError_;
    std::optional<nlohmann::json> object_;
    std::string failure_;  // why the text is no JSON object
};

}  // namespace tessera
