/*
 * Builds the scene's art settings from JSON and answers lookups by material or object name. Load
 * checks and reads the file and hands its text to Parse, which runs a Reader over the parsed tree;
 * the Reader validates each entry with the small parsing helpers and stores only those that pass.
 * Problems are logged rather than thrown, and whatever is refused leaves the default in place, so
 * callers get a usable SceneLooks either way. Lookups then fall back to those defaults, except for
 * shapes, where null means there is none.
 */
#include "platform/render/SceneLooks.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/log/Logging.h"
#include "platform/mesh/Primitives.h"

namespace render {
namespace {

using nlohmann::json;

const logging::Logger& Log() { return logging::GetLogger("render.SceneLooks"); }

constexpr int kCylinderSegments = 24;
// 1048576 bytes; a file of exactly this size is still accepted.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
// Under particles and trails, an entry of this name replaces the fallback look instead of being
// stored for an object.
constexpr const char* kDefaultEntry = "default";

// Accepts JSON numbers from -1e6 to 1e6, both ends included. Strings, booleans and null give
// nullopt, and the bound is checked as a double, before the value is narrowed to float.
std::optional<float> FiniteNumber(const json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const auto number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > 1.0e6) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

// All or nothing: a wrong element count or one unusable element refuses the whole array, so
// callers may index up to min without further checks.
std::optional<std::vector<float>> Numbers(const json& value, std::size_t min, std::size_t max) {
    if (!value.is_array() || value.size() < min || value.size() > max) {
        return std::nullopt;
    }
    std::vector<float> numbers;
    for (const json& element : value) {
        const auto number = FiniteNumber(element);
        if (!number) {
            return std::nullopt;
        }
        numbers.push_back(*number);
    }
    return numbers;
}

// Three channels get alpha 1, so [1, 0.5, 0] becomes (1, 0.5, 0, 1). Channels are not clamped to
// the range 0 to 1.
std::optional<math::Color> ColorOf(const json& value) {
    const auto channels = Numbers(value, 3, 4);
    if (!channels) {
        return std::nullopt;
    }
    const auto& c = *channels;
    return math::Color{c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f};
}

std::optional<math::Vector3> VectorOf(const json& value) {
    const auto axes = Numbers(value, 3, 3);
    if (!axes) {
        return std::nullopt;
    }
    return math::Vector3{(*axes)[0], (*axes)[1], (*axes)[2]};
}

// Zero is refused as well as negative numbers.
std::optional<float> PositiveNumber(const json& value) {
    const auto number = FiniteNumber(value);
    return number && *number > 0.0f ? number : std::nullopt;
}

// One primitive of a shape, `size` across, centred at `offset`.
struct ShapePart {
    std::string shape;
    math::Vector3 size;
    math::Vector3 offset;
    std::string material;
};

// All three extents must be positive for either shape. A cylinder takes its radius from half of x
// and its height from y, so size (2, 3, 2) passes radius 1 and height 3; z is checked but does not
// shape it. An unknown shape name gives nullopt.
std::optional<mesh::Mesh> PrimitiveOf(const std::string& shape, math::Vector3 size) {
    if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) {
        return std::nullopt;
    }
    if (shape == "box") {
        return mesh::primitives::Box(size);
    }
    if (shape == "cylinder") {
        return mesh::primitives::Cylinder(size.x * 0.5f, size.y, kCylinderSegments);
    }
    return std::nullopt;
}

// Checks only the form of a part: shape, size and material must be present and of the right type.
// Whether the shape name is known and the size positive is settled later by PrimitiveOf.
std::optional<ShapePart> PartOf(const json& value) {
    const auto shape = value.find("shape");  // end() for a value that is no object
    const auto size = value.find("size");
    const auto offset = value.find("offset");
    const auto material = value.find("material");
    if (shape == value.end() || !shape->is_string() || size == value.end() || material == value.end() ||
        !material->is_string()) {
        return std::nullopt;
    }
    ShapePart part{shape->get<std::string>(), {}, {}, material->get<std::string>()};
    const auto extent = VectorOf(*size);
    // A missing offset means the origin, whereas one that is present but malformed refuses the
    // part.
    const auto shift =
        offset != value.end() ? VectorOf(*offset) : std::optional<math::Vector3>(math::Vector3{});
    if (!extent || !shift) {
        return std::nullopt;
    }
    part.size = *extent;
    part.offset = *shift;
    return part;
}

// The parts as one mesh, each its own sub-mesh in its own material; null if a part is malformed.
std::optional<ShapeLook> ShapeOfParts(const std::vector<ShapePart>& parts) {
    std::vector<mesh::Vertex> vertices;
    std::vector<mesh::IndexList> subMeshes;
    ShapeLook look;
    for (const ShapePart& part : parts) {
        const auto primitive = PrimitiveOf(part.shape, part.size);
        if (!primitive) {
            return std::nullopt;
        }
        // The parts share one vertex list, so each part's indices are shifted by the number of
        // vertices before it: after a part with 24 vertices, index 0 of the next becomes 24.
        const auto first = static_cast<std::uint32_t>(vertices.size());
        // The vertex is copied by value because the offset is added to it while the primitive
        // stays const.
        for (mesh::Vertex vertex : primitive->vertices()) {
            vertex.position += part.offset;
            vertices.push_back(vertex);
        }
        const auto triangles = primitive->triangles(0);
        mesh::IndexList& indices = subMeshes.emplace_back();
        for (const std::uint32_t index : triangles) {
            indices.push_back(first + index);
        }
        // Pushed once per part, in step with subMeshes, so material i belongs to sub-mesh i as
        // SceneContents::AddSubMeshes expects.
        look.materials.push_back(part.material);
    }
    look.mesh = std::make_shared<const mesh::Mesh>(std::move(vertices), std::move(subMeshes));
    return look;
}

}  // namespace

// Reads the sections of the file into the looks, logging each entry it cannot use.
class SceneLooks::Reader {
  public:
    Reader(SceneLooks& looks, std::string_view source) : looks_(looks), source_(source) {}

    // Sections are independent: an absent one is skipped silently, and a bad one is logged without
    // stopping those after it. Only a root that is not an object ends the reading at once.
    void Read(const json& root) {
        if (!root.is_object()) {
            Error("the file", "is not a JSON object");
            return;
        }
        if (const auto found = root.find("defaultColor"); found != root.end()) {
            Read(*found, "defaultColor", looks_.defaultColor_, ColorOf);
        }
        ForEach(root, "materials", [this](const std::string& name, const json& value) {
            math::Color color;
            if (Read(value, "materials." + name, color, ColorOf)) {
                looks_.materials_.insert_or_assign(name, color);
            }
        });
        ForEach(root, "shapes",
                [this](const std::string& name, const json& value) { ReadShape(name, value); });
        ForEach(root, "particles", [this](const std::string& name, const json& value) {
            ReadSized(name, value, "particles", "size", &ParticleLook::size, looks_.particles_,
                      looks_.defaultParticles_);
        });
        ForEach(root, "trails", [this](const std::string& name, const json& value) {
            ReadSized(name, value, "trails", "width", &TrailLook::width, looks_.trails_,
                      looks_.defaultTrail_);
        });
        if (const auto found = root.find("light"); found != root.end()) {
            ReadLighting(*found);
        }
    }

  private:
    // Assigns target only when parse succeeds, so a malformed value leaves the default that was
    // there. The result tells callers whether target was set.
    template <class T, class Parse>
    bool Read(const json& value, const std::string& what, T& target, Parse parse) {
        const auto parsed = parse(value);
        if (!parsed) {
            Error(what, "is malformed: " + value.dump());
            return false;
        }
        target = *parsed;
        return true;
    }

    // Calls visit for each name and value of a section. A section that is not an object is logged
    // once as a whole and none of its content is read.
    template <class Visit>
    void ForEach(const json& root, const char* section, Visit visit) {
        const auto found = root.find(section);
        if (found == root.end()) {
            return;
        }
        if (!found->is_object()) {
            Error(section, "is not an object");
            return;
        }
        for (const auto& [name, value] : found->items()) {
            visit(name, value);
        }
    }

    // One part, or a list of them.
    void ReadShape(const std::string& name, const json& value) {
        const auto refuse = [&] {
            Error("shapes." + name,
                  "needs one or more parts, each of a shape (box or cylinder), a positive size, a material "
                  "and, "
                  "if any, an offset: " +
                      value.dump());
        };
        std::vector<ShapePart> parts;
        // A single part is wrapped in a one-element array so that both forms take the same path.
        for (const json& element : value.is_array() ? value : json::array({value})) {
            const auto part = PartOf(element);
            // One bad part refuses the whole shape; no partial shape is stored.
            if (!part) {
                refuse();
                return;
            }
            parts.push_back(*part);
        }
        // An empty list is refused here, so a stored shape has at least one part and thus at least
        // one material.
        const auto look = parts.empty() ? std::nullopt : ShapeOfParts(parts);
        if (!look) {
            refuse();
            return;
        }
        looks_.shapes_.insert_or_assign(name, *look);
    }

    // A particle or trail look: a colour and a positive extent named `extentKey`.
    template <class Look>
    void ReadSized(const std::string& name, const json& value, const char* section, const char* extentKey,
                   float Look::*extentMember, std::map<std::string, Look, std::less<>>& looks,
                   Look& fallback) {
        const std::string what = std::string(section) + "." + name;
        std::optional<math::Color> color;
        std::optional<float> extent;
        // Both keys are tested first because operator[] on a const json object requires the key to
        // exist. A missing key leaves its optional empty and is refused below together with
        // malformed values.
        if (value.is_object() && value.contains("color") && value.contains(extentKey)) {
            color = ColorOf(value["color"]);
            extent = PositiveNumber(value[extentKey]);
        }
        if (!color || !extent) {
            Error(what, std::string("needs a color and a positive ") + extentKey + ": " + value.dump());
            return;
        }
        // Built completely before it is stored, so an entry with only one usable value changes
        // nothing.
        Look look;
        look.color = *color;
        look.*extentMember = *extent;
        // The fallback is read at lookup time, so it also serves objects whose names are absent,
        // wherever this entry stands in the section.
        if (name == kDefaultEntry) {
            fallback = look;
        } else {
            looks.insert_or_assign(name, look);
        }
    }

    void ReadLighting(const json& value) {
        if (!value.is_object()) {
            Error("light", "is not an object");
            return;
        }
        // Each key is applied on its own: a bad color still lets a good direction or ambient
        // through, and a missing key keeps its default without a log line.
        Lighting& lighting = looks_.lighting_;
        if (value.contains("direction")) {
            math::Vector3 direction;
            if (Read(value["direction"], "light.direction", direction, VectorOf)) {
                // A zero vector has no direction, and MeshPass::Begin divides by the magnitude. It
                // is read into a local first so that the default direction survives the refusal.
                if (direction.magnitude() > 0.0f) {
                    lighting.direction = direction;
                } else {
                    Error("light.direction", "is zero");
                }
            }
        }
        if (value.contains("color")) {
            Read(value["color"], "light.color", lighting.color, ColorOf);
        }
        if (value.contains("ambient")) {
            Read(value["ambient"], "light.ambient", lighting.ambient, ColorOf);
        }
    }

    // The logged text ends by saying that the default is used, so callers must leave the target
    // unchanged when they report an error.
    void Error(const std::string& what, const std::string& problem) {
        Log().Error("{}: {} {}; the default look is used", source_, what, problem);
    }

    SceneLooks& looks_;
    std::string source_;
};

// The error_code overload reports a missing file through error instead of throwing. The size is
// checked before the content is read into memory, and each failure returns a default SceneLooks.
SceneLooks SceneLooks::Load(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in) {
        Log().Error("{}: cannot be read; every material is drawn in the default colour", file.string());
        return {};
    }
    if (bytes > kMaxFileBytes) {
        Log().Error("{}: is larger than {} bytes; every material is drawn in the default colour",
                    file.string(), kMaxFileBytes);
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

// source only labels log messages. With exceptions turned off in json::parse, invalid text yields
// a discarded value, which is tested before the Reader sees it.
SceneLooks SceneLooks::Parse(std::string_view text, std::string_view source) {
    SceneLooks looks;
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        Log().Error("{}: is not valid JSON; every material is drawn in the default colour", source);
        return looks;
    }
    Reader(looks, source).Read(root);
    return looks;
}

// An unknown material is remembered in reportedMaterials_, so a name looked up for every draw of
// every frame is logged only the first time. The method is const but may change that set, so calls
// from several threads need outside locking.
math::Color SceneLooks::MaterialColor(const std::string& material) const {
    if (const auto found = materials_.find(material); found != materials_.end()) {
        return found->second;
    }
    if (reportedMaterials_.insert(material).second) {
        Log().Error("no colour for the material '{}'; it is drawn in the default colour", material);
    }
    return defaultColor_;
}

// The pointer leads into the map and stays valid as long as this SceneLooks lives and the entry is
// not removed.
const ShapeLook* SceneLooks::ShapeOf(const std::string& objectName) const {
    const auto found = shapes_.find(objectName);
    return found != shapes_.end() ? &found->second : nullptr;
}

// Returns a reference into this object, either to the named entry or to the fallback.
// SceneContents keeps its address in the draw list, so the SceneLooks must outlive that list.
const ParticleLook& SceneLooks::ParticlesOf(const std::string& objectName) const {
    const auto found = particles_.find(objectName);
    return found != particles_.end() ? found->second : defaultParticles_;
}

// As with ParticlesOf, the reference is to a member of this object and SceneContents stores its
// address.
const TrailLook& SceneLooks::TrailOf(const std::string& objectName) const {
    const auto found = trails_.find(objectName);
    return found != trails_.end() ? found->second : defaultTrail_;
}

}  // namespace render
