// libFuzzer target: RemoteValueReader on arbitrary text. A member changes only to the value its key
// holds, and every member that keeps its value reports exactly one error line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "app/config/RemoteValueReader.h"

namespace {

// Yields null for a missing key and for anything but an object, which includes the discarded value
// of a failed parse. The pointer is valid only while the object lives unchanged.
const nlohmann::json* Find(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

template <class T>
bool HoldsValueOf(const nlohmann::json& value, const T& member) {
    if constexpr (std::is_same_v<T, bool>) {
        return value.is_boolean() && value.get<bool>() == member;
    } else if constexpr (std::is_same_v<T, std::string>) {
        // A JSON null counts as the empty string; any other value has to be a string with the same
        // text.
        return value.is_null() ? member.empty() : value.is_string() && value.get<std::string>() == member;
    } else {
        // Comparing as JSON avoids narrowing: 4294967297 does not match a member that was cut down
        // to 1. A number written as 3.0 is a float and is refused.
        return value.is_number_integer() && value == nlohmann::json(member);
    }
}

// Reads one key into a member that starts at the sentinel, then judges the result by the change in
// the error count and by the separately parsed JSON.
template <class T>
void Check(const tessera::RemoteValueReader& reader, const nlohmann::json& json, std::string_view key,
           T sentinel, int& errors) {
    T member = sentinel;
    const int before = errors;
    reader.Read(key, "prefix ", member);
    const bool failed = errors != before;
    // One read may report one error at most, and a failed read must leave the sentinel in place.
    if (errors - before > 1 || (failed && member != sentinel)) {
        std::abort();
    }
    if (!failed) {
        const auto* value = Find(json, key);
        if (value == nullptr || !HoldsValueOf(*value, member)) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int errors = 0;
    // Counts through a reference to the local counter. Check compares counts before and after its
    // own read, so earlier errors do not disturb it.
    const tessera::RemoteValueReader reader(text, [&errors](const std::string& line) {
        if (!line.starts_with("prefix ")) {
            std::abort();
        }
        ++errors;
    });
    // With exceptions off, malformed text gives a discarded value, in which Find sees no keys, so
    // every read must then report an error.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    Check<bool>(reader, json, "App.UseReachability", true, errors);
    Check<std::int32_t>(reader, json, "Game.AdFreeSeconds", 12345, errors);
    Check<std::int32_t>(reader, json, "Game.AdFreeSkips", -1, errors);
    Check<std::string>(reader, json, "Game.ABTest", "sentinel", errors);
    return 0;
}
