#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "platform/math/Vector.h"

// What the SDK stand-ins record: every call with its arguments, each kept at the type it was passed
// with (an int32 stays an int32, a float a float).
namespace sdk {

// A value passed to an SDK that must never be written out (a key, a token, a secret number). It
// compares by value, so a test can check what was passed; its text form is always "<secret>".
struct Secret {
    std::variant<std::string, std::int64_t> value;
    friend bool operator==(const Secret&, const Secret&) = default;
};

// An argument that was left out (an optional value or dictionary not passed).
struct None {
    friend bool operator==(None, None) = default;
};

struct Parameter;
// A dictionary or array of named values, in the order they were added.
using Parameters = std::vector<Parameter>;

using Value = std::variant<None, bool, std::int32_t, std::int64_t, float, double, std::string, math::Color,
                           Secret, Parameters>;

struct Parameter {
    std::string name;
    Value value;
    friend bool operator==(const Parameter&, const Parameter&) = default;
};

struct Call {
    std::string name;
    std::vector<Value> arguments;
    friend bool operator==(const Call&, const Call&) = default;
};

// Text forms for logs and test failures: strings quoted, numbers with their type ("3i32", "3i64",
// "0.01f", "0.5d"), dictionaries as {name=value, ...}, secrets as <secret>.
std::string ToString(const Value& value);
std::string ToString(const Call& call);

inline void PrintTo(const Value& value, std::ostream* out) { *out << ToString(value); }
inline void PrintTo(const Call& call, std::ostream* out) { *out << ToString(call); }

}  // namespace sdk
