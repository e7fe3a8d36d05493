#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace ui {

struct TextLink {
    std::string id;
    std::string text;  // the visible text inside the link
    friend bool operator==(const TextLink&, const TextLink&) = default;
};

// Where the glyphs of a rich text go, by a fixed headless rule:
// - A tag runs from '<' to the next '>' with no '<' between and takes no room; a '<' that opens
//   no tag is a glyph. `<link="id">` or `<link=id>` starts a link, `</link>` ends it; a link still
//   open at the end runs to the end, and a new link start ends the open one. Other tags only
//   vanish.
// - Every other code point but '\n' is one glyph: a cell fontSize / 2 wide and fontSize high.
// - Lines fill from the top-left corner of the area down; '\n' starts a new line, and so does a
//   glyph that would cross the right edge (a line holds at least one glyph).
class RichTextLayout {
  public:
    struct Glyph {
        math::Rect cell;
        int link = -1;  // index into links(), or -1
        // The glyph's code point: its bytes in the rich text.
        std::size_t textOffset = 0;
        std::size_t textLength = 0;
    };

    RichTextLayout(std::string_view richText, const math::Rect& area, float fontSize);

    const std::vector<TextLink>& links() const { return links_; }
    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    // The link whose glyph cell holds the point (min edges inclusive, max exclusive), or null.
    const TextLink* LinkAt(math::Vector2 point) const;

  private:
    // Applies the tag between the brackets.
    void ApplyTag(std::string_view tag);

    std::vector<TextLink> links_;
    std::vector<Glyph> glyphs_;
    int openLink_ = -1;
};

}  // namespace ui
