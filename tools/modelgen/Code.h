#pragma once

#include <string>
#include <string_view>

namespace modelgen {

// Builds the text of one generated file.
class Code {
  public:
    static constexpr std::size_t kColumnLimit = 110;

    void Line(std::string_view text = {}) {
        text_ += text;
        text_ += '\n';
    }

    // A member function with a one-statement body: on one line when it fits, else on three.
    void Function(std::string_view indent, std::string_view signature, std::string_view body) {
        const std::string oneLine =
            std::string(indent) + std::string(signature) + " { " + std::string(body) + " }";
        if (oneLine.size() <= kColumnLimit) {
            Line(oneLine);
            return;
        }
        Line(std::string(indent) + std::string(signature) + " {");
        Line(std::string(indent) + "    " + std::string(body));
        Line(std::string(indent) + "}");
    }

    const std::string& str() const noexcept { return text_; }

  private:
    std::string text_;
};

inline constexpr std::string_view kGeneratedNotice =
    "// Generated from the component declarations (ecs/components.decl) by tools/modelgen; do not edit.";

}  // namespace modelgen
