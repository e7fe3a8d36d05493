/*
 * Lays rich text out in a single pass of the constructor, which cuts the text into tags, newlines
 * and code points and gives each code point a cell. Tags go to ApplyTag, which moves openLink_;
 * the glyphs that follow carry that index, and their bytes are added to that link's text. LinkAt
 * then needs only the finished cells to map a point to a link.
 */
#include "platform/ui/RichTextLayout.h"

namespace ui {
namespace {

constexpr std::string_view kLinkStart = "link=";
constexpr std::string_view kLinkEnd = "/link";

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace

RichTextLayout::RichTextLayout(std::string_view richText, const math::Rect& area, float fontSize) {
    // Written as a negation so that a NaN size is refused too; the layout then has no glyphs and
    // no links.
    if (!(fontSize > 0.0f)) {
        return;
    }
    const float advance = fontSize / 2.0f;
    const float top = area.y + area.height;
    int line = 0;
    int column = 0;
    std::size_t at = 0;
    while (at < richText.size()) {
        if (richText[at] == '<') {
            // Searching for either bracket lets a second '<' end the attempt: in "a<b<link=x>" the
            // first '<' becomes a glyph and the second opens the tag.
            const std::size_t close = richText.find_first_of("<>", at + 1);
            if (close != std::string_view::npos && richText[close] == '>') {
                ApplyTag(richText.substr(at + 1, close - at - 1));
                at = close + 1;
                continue;
            }
        }
        if (richText[at] == '\n') {
            ++line;
            column = 0;
            ++at;
            continue;
        }
        std::size_t end = at + 1;
        while (end < richText.size() && IsContinuationByte(richText[end])) {
            ++end;
        }
        // With fontSize 20 and width 35 the advance is 10, so three glyphs fit and the fourth,
        // needing 40, wraps. Without column > 0 an area narrower than one cell would leave its
        // first line empty.
        if (column > 0 && static_cast<float>(column + 1) * advance > area.width) {
            ++line;
            column = 0;
        }
        // y grows upward, so the cell's min edge lies one full line below its top.
        const math::Rect cell{area.x + static_cast<float>(column) * advance,
                              top - static_cast<float>(line + 1) * fontSize, advance, fontSize};
        glyphs_.push_back({cell, openLink_, at, end - at});
        if (openLink_ >= 0) {
            links_[static_cast<std::size_t>(openLink_)].text += richText.substr(at, end - at);
        }
        ++column;
        at = end;
    }
}

void RichTextLayout::ApplyTag(std::string_view tag) {
    if (tag == kLinkEnd) {
        openLink_ = -1;
    } else if (tag.starts_with(kLinkStart)) {
        links_.push_back({std::string(Unquoted(tag.substr(kLinkStart.size()))), {}});
        // An index rather than a pointer, because a later push_back may move the links.
        openLink_ = static_cast<int>(links_.size()) - 1;
    }
}

const TextLink* RichTextLayout::LinkAt(math::Vector2 point) const {
    for (const Glyph& glyph : glyphs_) {
        const math::Rect& cell = glyph.cell;
        if (glyph.link >= 0 && point.x >= cell.x && point.x < cell.x + cell.width && point.y >= cell.y &&
            point.y < cell.y + cell.height) {
            return &links_[static_cast<std::size_t>(glyph.link)];
        }
    }
    return nullptr;
}

}  // namespace ui
