/*
 * Reads sprite styles from JSON and hands them out by name. Load passes the file's text to Parse,
 * which converts each entry through StyleOf and LayerOf. The value readers throw
 * std::invalid_argument by way of Malformed at the first bad value, and Parse catches it per
 * entry, so a bad sprite costs only its own style. Find answers from the resulting map and adds a
 * fallback for a name it lacks.
 */
#include "platform/render/SpriteStyles.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/log/Logging.h"

namespace render {
namespace {

using nlohmann::json;

const logging::Logger& Log() { return logging::GetLogger("render.SpriteStyles"); }

[[noreturn]] void Malformed(const std::string& what) { throw std::invalid_argument(what); }

float Number(const json& value, const char* what, float low, float high) {
    if (!value.is_number()) {
        Malformed(std::string(what) + " is not a number");
    }
    // Compared as a double, so that 1e300 is refused before it is narrowed to float. The negated
    // test would refuse a NaN as well.
    const double number = value.get<double>();
    if (!(number >= low && number <= high)) {
        Malformed(std::string(what) + " is out of range");
    }
    return static_cast<float>(number);
}

math::Color ColorOf(const json& value) {
    if (!value.is_array() || value.size() < 3 || value.size() > 4) {
        Malformed("a colour is not [r, g, b] or [r, g, b, a]");
    }
    // A missing fourth channel means opaque, so [1, 0, 0] is solid red. Channels are fractions:
    // 255 is out of range.
    return {Number(value[0], "a colour channel", 0.0f, 1.0f),
            Number(value[1], "a colour channel", 0.0f, 1.0f),
            Number(value[2], "a colour channel", 0.0f, 1.0f),
            value.size() == 4 ? Number(value[3], "a colour channel", 0.0f, 1.0f) : 1.0f};
}

// The table's length is deduced from the array. Names match exactly, so "Rect" is as unknown as a
// number or null, and all of these end in Malformed.
template <class Enum, std::size_t N>
Enum Named(const json& value, const std::pair<const char*, Enum> (&names)[N], const char* what) {
    if (value.is_string()) {
        for (const auto& [name, item] : names) {
            if (value.get<std::string>() == name) {
                return item;
            }
        }
    }
    Malformed(std::string("unknown ") + what + " " + value.dump());
}

constexpr std::pair<const char*, SpriteLayer::Shape> kShapes[] = {{"rect", SpriteLayer::Shape::Rect},
                                                                  {"circle", SpriteLayer::Shape::Circle},
                                                                  {"triangle", SpriteLayer::Shape::Triangle},
                                                                  {"arrow", SpriteLayer::Shape::Arrow},
                                                                  {"cross", SpriteLayer::Shape::Cross}};
constexpr std::pair<const char*, SpriteLayer::Direction> kDirections[] = {
    {"right", SpriteLayer::Direction::Right},
    {"left", SpriteLayer::Direction::Left},
    {"up", SpriteLayer::Direction::Up},
    {"down", SpriteLayer::Direction::Down}};

// Limits sizes, borders, radii and thicknesses alike. At four bytes a pixel the largest picture
// takes 64 MiB.
constexpr float kMaxPixels = 4096.0f;

SpriteLayer LayerOf(const json& value) {
    if (!value.is_object()) {
        Malformed("a layer is not an object");
    }
    SpriteLayer layer;
    // value() falls back to its default only when the key is missing; "shape": null still reaches
    // Named and is refused.
    layer.shape = Named(value.value("shape", json("rect")), kShapes, "shape");
    if (value.contains("color")) {
        layer.color = ColorOf(value["color"]);
    }
    if (value.contains("topColor")) {
        layer.topColor = ColorOf(value["topColor"]);
    }
    if (value.contains("box")) {
        const json& box = value["box"];
        if (!box.is_array() || box.size() != 4) {
            Malformed("a box is not [x, y, width, height]");
        }
        // A box may start outside the picture or be larger than it. PaintLayer visits only the
        // picture's own pixels, so whatever hangs over is cut off.
        layer.box = {Number(box[0], "box x", -1.0f, 2.0f), Number(box[1], "box y", -1.0f, 2.0f),
                     Number(box[2], "box width", 0.0f, 2.0f), Number(box[3], "box height", 0.0f, 2.0f)};
    }
    layer.cornerRadius = Number(value.value("radius", json(0)), "radius", 0.0f, kMaxPixels);
    layer.thickness = Number(value.value("thickness", json(0)), "thickness", 0.0f, kMaxPixels);
    layer.direction = Named(value.value("direction", json("right")), kDirections, "direction");
    return layer;
}

SpriteStyle StyleOf(const json& value) {
    if (!value.is_object()) {
        Malformed("the entry is not an object");
    }
    SpriteStyle style;
    if (value.contains("size")) {
        const json& size = value["size"];
        if (!size.is_array() || size.size() != 2) {
            Malformed("size is not [width, height]");
        }
        // The cast drops fractions, 64.7 becoming 64. The lower bound of 1 keeps the result from
        // reaching 0.
        style.width = static_cast<int>(Number(size[0], "width", 1.0f, kMaxPixels));
        style.height = static_cast<int>(Number(size[1], "height", 1.0f, kMaxPixels));
    }
    style.border = Number(value.value("border", json(0)), "border", 0.0f, kMaxPixels);
    // value() returns a copy, which the const reference keeps alive. Without the key the style has
    // no layers, and its picture is wholly transparent.
    const json& layers = value.value("layers", json::array());
    if (!layers.is_array()) {
        Malformed("layers is not an array");
    }
    for (const json& layer : layers) {
        style.layers.push_back(LayerOf(layer));
    }
    return style;
}

}  // namespace

SpriteStyle SpriteStyle::Fallback() {
    constexpr float kRadius = 24.0f;
    SpriteLayer panel;
    panel.cornerRadius = kRadius;
    // The corner radius doubles as the border, so the round corners lie in the parts that are not
    // stretched.
    return {128, 128, kRadius, {panel}};
}

SpriteStyles SpriteStyles::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log().Error("Cannot read the sprites file {}; every sprite is a plain rounded rectangle",
                    file.string());
        // fileRead_ is still false in this result, which keeps Find from logging each name again.
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

SpriteStyles SpriteStyles::Parse(std::string_view text, std::string_view origin) {
    SpriteStyles styles;
    // With exceptions turned off a syntax error gives a discarded value, which is no object
    // either. The one test below thus covers both broken text and valid JSON of another kind, such
    // as an array.
    const json document = json::parse(text, nullptr, false);
    if (!document.is_object()) {
        Log().Error("The sprites file {} is not a JSON object; every sprite is a plain rounded rectangle",
                    origin);
        return styles;
    }
    styles.fileRead_ = true;
    for (const auto& [name, value] : document.items()) {
        // StyleOf finishes before emplace touches the map, so a throw leaves no partial entry and
        // the name is free for the fallback.
        try {
            styles.styles_.emplace(name, StyleOf(value));
        } catch (const std::invalid_argument& error) {
            Log().Error("Sprite \"{}\" in {}: {}; it is a plain rounded rectangle", name, origin,
                        error.what());
            styles.styles_.emplace(name, SpriteStyle::Fallback());
        }
    }
    return styles;
}

const SpriteStyle& SpriteStyles::Find(std::string_view name) {
    if (const auto found = styles_.find(name); found != styles_.end()) {
        return found->second;
    }
    if (fileRead_) {
        Log().Error("No style for sprite \"{}\"; it is a plain rounded rectangle", name);
    }
    // Storing the fallback makes the next lookup a hit, which is why a missing name is logged
    // once. Inserting into a std::map moves no other entry, so references returned earlier stay
    // valid.
    return styles_.emplace(std::string(name), SpriteStyle::Fallback()).first->second;
}

}  // namespace render
