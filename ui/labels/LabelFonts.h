#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// The font (or font material) a label shows: that of the first replacement record for the
// language (exact, case-sensitive match), else the style's when the label is themeable, else the
// one the label was built with.
template <class Overwrite>
const std::string& ChooseFont(const std::vector<Overwrite>& overwrites, std::string Overwrite::*member,
                              std::string_view language, const std::string& styleFont, bool isThemeable,
                              const std::string& initialFont) {
    for (const Overwrite& overwrite : overwrites) {
        if (overwrite.Language == language) {
            return overwrite.*member;
        }
    }
    return isThemeable ? styleFont : initialFont;
}

}  // namespace tessera
