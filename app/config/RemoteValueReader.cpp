/*
 * Turns one JSON text into updates of typed members. The constructor parses the text once and
 * keeps either the object or the reason there is none. Each Read overload pairs its member type
 * with a converter and hands both to Apply, which writes the member or logs one line. A failed
 * conversion is a returned value rather than an exception, so the reads after it still run.
 */
#include "app/config/RemoteValueReader.h"

#include <utility>
#include <variant>

#include "app/config/JsonInteger.h"

namespace tessera {
namespace {

using Json = nlohmann::json;

struct Failure {
    std::string reason;
};

// The member's new value, or why the JSON value cannot be one.
template <class T>
using Conversion = std::variant<T, Failure>;

std::string Describe(const Json& value) {
    // The parser stores an integer too large for 64 bits as a float, so 2.0, 1e3 and
    // 99999999999999999999 all end up here.
    if (value.is_number_float()) {
        return "a number with a decimal point or an exponent, or beyond 64 bits";
    }
    if (value.is_number_integer()) {
        return "an integer";
    }
    const std::string_view type = value.type_name();
    return (type == "array" || type == "object" ? "an " : "a ") + std::string(type);
}

Failure Expected(std::string_view what, const Json& value) {
    return {"expected " + std::string(what) + ", got " + Describe(value)};
}

Conversion<bool> ToBool(const Json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    return Expected("true or false", value);
}

Conversion<std::int32_t> ToInt32(const Json& value) {
    if (const auto number = IntegerOf<std::int32_t>(value)) {
        return *number;
    }
    // 2147483648 gets here: it is an integer, so the message names its size and not its type.
    if (value.is_number_integer()) {
        return Failure{"integer " + value.dump() + " does not fit in 32 bits"};
    }
    return Expected("an integer", value);
}

Conversion<std::string> ToStringOrEmpty(const Json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_null()) {
        return std::string();
    }
    return Expected("a string or null", value);
}

}  // namespace

RemoteValueReader::RemoteValueReader(std::string_view text, ErrorLog logError)
    : logError_(std::move(logError)) {
    auto parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    // A syntax error yields a discarded value, which is no object either; tested second, it would
    // be described as "a discarded".
    if (parsed.is_discarded()) {
        failure_ = "the remote value \"config\" is not valid JSON";
    } else if (!parsed.is_object()) {
        failure_ = "the remote value \"config\" is " + Describe(parsed) + ", not a JSON object";
    } else {
        object_ = std::move(parsed);
    }
}

template <class T, class Convert>
void RemoteValueReader::Apply(std::string_view key, std::string_view errorPrefix, T& member,
                              Convert convert) const {
    // Empty when there is an object. Otherwise it holds the constructor's reason, which is then
    // logged for each key read.
    std::string failure = failure_;
    if (object_) {
        const auto found = object_->find(key);
        if (found == object_->end()) {
            failure = "the key \"" + std::string(key) + "\" is missing";
        } else {
            auto converted = convert(*found);
            if (auto* value = std::get_if<T>(&converted)) {
                member = std::move(*value);
                return;
            }
            failure = "\"" + std::string(key) + "\": " + std::get<Failure>(converted).reason;
        }
    }
    // With the prefix "aBTest " and the value 5 under "Game.ABTest", the line reads: aBTest
    // "Game.ABTest": expected a string or null, got an integer.
    logError_(std::string(errorPrefix) + failure);
}

void RemoteValueReader::Read(std::string_view key, std::string_view errorPrefix, bool& member) const {
    Apply(key, errorPrefix, member, ToBool);
}

void RemoteValueReader::Read(std::string_view key, std::string_view errorPrefix, std::int32_t& member) const {
    Apply(key, errorPrefix, member, ToInt32);
}

void RemoteValueReader::Read(std::string_view key, std::string_view errorPrefix, std::string& member) const {
    Apply(key, errorPrefix, member, ToStringOrEmpty);
}

}  // namespace tessera
