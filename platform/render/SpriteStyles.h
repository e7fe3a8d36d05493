#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace render {

// One shape of a sprite's picture, drawn over the shapes before it.
struct SpriteLayer {
    enum class Shape { Rect, Circle, Triangle, Arrow, Cross };
    enum class Direction { Right, Left, Up, Down };

    Shape shape = Shape::Rect;
    math::Color color = math::Color::white();
    // With a second colour the shape fades from `color` at its bottom to this one at its top.
    std::optional<math::Color> topColor;
    // Where the shape lies, as fractions of the picture (y up).
    math::Rect box{0.0f, 0.0f, 1.0f, 1.0f};
    float cornerRadius = 0.0f;               // rect corners, in pixels
    float thickness = 0.0f;                  // rect and circle: an outline this many pixels wide; 0 fills
    Direction direction = Direction::Right;  // where triangles and arrows point
};

// How a sprite looks: its picture's size in pixels, the border kept unstretched when it is
// drawn at another size (nine slices; 0 stretches the whole picture), and its shapes.
struct SpriteStyle {
    int width = 128;
    int height = 128;
    float border = 0.0f;
    std::vector<SpriteLayer> layers;

    // A white rounded rectangle: what a sprite without a usable style looks like.
    static SpriteStyle Fallback();
};

// The sprite styles of a sprites file: a JSON object from sprite name to style, e.g.
//   "ButtonRounded": {"size": [128, 128], "border": 32,
//                     "layers": [{"shape": "rect", "radius": 32, "color": [1, 1, 1, 1]}]}
// Layer keys: "shape" (rect, circle, triangle, arrow, cross), "color" and "topColor" ([r, g, b]
// or [r, g, b, a] in 0..1), "box" ([x, y, width, height] fractions), "radius", "thickness",
// "direction" (right, left, up, down). An unreadable file, a malformed entry and a name the file
// lacks are logged and fall back to SpriteStyle::Fallback.
class SpriteStyles {
  public:
    static SpriteStyles Load(const std::filesystem::path& file);
    static SpriteStyles Parse(std::string_view json, std::string_view origin);

    // The style of the name; a name a readable file lacks is logged on its first lookup.
    const SpriteStyle& Find(std::string_view name);

  private:
    std::map<std::string, SpriteStyle, std::less<>> styles_;
    bool fileRead_ = false;  // an unreadable file is logged once, not for every name
};

}  // namespace render
