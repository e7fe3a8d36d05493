#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/math/Vector.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichTextLayout.h"

namespace ui {

// A rendered text: rich text, font and font material by asset name, colour (the Graphic's) and
// the largest size that automatic sizing may pick, at which it is laid out.
class TextBase : public Graphic {
  public:
    static constexpr float kDefaultFontSizeMax = 72.0f;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    const std::string& font() const { return font_; }
    void setFont(std::string font) { font_ = std::move(font); }
    const std::string& fontMaterial() const { return fontMaterial_; }
    void setFontMaterial(std::string material) { fontMaterial_ = std::move(material); }
    float fontSizeMax() const { return fontSizeMax_; }
    void setFontSizeMax(float size) { fontSizeMax_ = size; }

  private:
    std::string text_;
    std::string font_;
    std::string fontMaterial_;
    float fontSizeMax_ = kDefaultFontSizeMax;
};

// A text on a canvas, laid out in its object's rectangle by RichTextLayout at fontSizeMax.
class CanvasText : public TextBase {
  public:
    // The link drawn under the screen point, if any.
    std::optional<TextLink> FindLinkAt(math::Vector2 screenPoint) const;
};

// A text placed in the 3D scene; it takes no pointer events.
class WorldText : public TextBase {
  public:
    WorldText() { setRaycastTarget(false); }
};

}  // namespace ui
