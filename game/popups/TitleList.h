#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// A localized list of titles, written as one text with the entries separated by commas.
class TitleList {
  public:
    TitleList() = delete;

    // The entries in order: nothing between two commas (or at either end) is no entry; each entry
    // is trimmed of surrounding white space, so one of only spaces is an empty title.
    static std::vector<std::string> Split(std::string_view list);
    // One entry drawn by the View random service; an empty title, logged, when there is none.
    static std::string Pick(std::string_view list);
};

}  // namespace tessera
