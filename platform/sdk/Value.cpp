/*
 * Writes recorded values and calls as text. A call joins the texts of its arguments, and a
 * dictionary joins its entries by calling ToString again for each value, so nesting may go to any
 * depth. Secrets are replaced at the value level, which hides them inside dictionaries and calls
 * too.
 */
#include "platform/sdk/Value.h"

#include <fmt/core.h>

#include <type_traits>

#include "platform/log/Printable.h"

namespace sdk {
namespace {

// Merges several lambdas into one callable, so that std::visit picks the one whose parameter
// matches the held type.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Spelled out for compilers without aggregate deduction (clang 14).
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The separator depends on the text so far, so a leading item that formats to nothing would get
// none; both formats used here always give some text.
std::string Join(const auto& items, const auto& format) {
    std::string text;
    for (const auto& item : items) {
        if (!text.empty()) {
            text += ", ";
        }
        text += format(item);
    }
    return text;
}

}  // namespace

std::string ToString(const Value& value) {
    // std::visit needs one return type from all lambdas, hence the explicit std::string where a
    // literal is returned.
    return std::visit(Overloaded{
                          [](None) -> std::string { return "none"; },
                          [](bool flag) -> std::string { return flag ? "true" : "false"; },
                          [](std::int32_t number) { return fmt::format("{}i32", number); },
                          [](std::int64_t number) { return fmt::format("{}i64", number); },
                          [](float number) { return fmt::format("{}f", number); },
                          [](double number) { return fmt::format("{}d", number); },
                          [](const std::string& text) { return fmt::format("\"{}\"", logging::Printable(text)); },
                          [](const math::Color& color) {
                              return fmt::format("rgba({}, {}, {}, {})", color.r, color.g, color.b, color.a);
                          },
                          [](const Secret&) -> std::string { return "<secret>"; },
                          [](const Parameters& parameters) {
                              // An int32 3 named "level" and a Secret named "key" give
                              // {level=3i32, key=<secret>}.
                              return "{" +
                                     Join(parameters,
                                          [](const Parameter& parameter) {
                                              return parameter.name + "=" + ToString(parameter.value);
                                          }) +
                                     "}";
                          },
                      },
                      value);
}

std::string ToString(const Call& call) {
    return call.name + "(" + Join(call.arguments, [](const Value& value) { return ToString(value); }) + ")";
}

}  // namespace sdk
