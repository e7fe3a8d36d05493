#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/mesh/Mesh.h"

namespace render {

// How particles of a system are drawn: camera-facing squares of `size` world units.
struct ParticleLook {
    math::Color color = math::Color::white();
    float size = 0.1f;
};

// How a trail is drawn: a strip of `width` world units along its points.
struct TrailLook {
    math::Color color = math::Color::white();
    float width = 0.2f;
};

// A look for an object that has no mesh of its own: primitives, each a sub-mesh of one mesh drawn
// in its material.
struct ShapeLook {
    std::shared_ptr<const mesh::Mesh> mesh;
    std::vector<std::string> materials;
};

// One directional light (shining along `direction`) and an ambient term.
struct Lighting {
    math::Vector3 direction{0.3f, -1.0f, 0.6f};
    math::Color color{0.7f, 0.7f, 0.7f, 1.0f};
    math::Color ambient{0.35f, 0.35f, 0.38f, 1.0f};
};

// The scene's art: material colours by material name, shapes (one primitive or a list of them, each
// with a size, a material and an offset from the object's origin) for objects without a mesh, particle
// and trail looks by object name (or the "default" entry), and the lighting. Read from a JSON
// file; a missing or malformed file or entry is logged and left to the defaults, and a material
// not found is drawn in the default colour (logged once per name).
class SceneLooks {
  public:
    static constexpr math::Color kDefaultColor{1.0f, 0.0f, 1.0f, 1.0f};

    SceneLooks() = default;
    static SceneLooks Load(const std::filesystem::path& file);
    static SceneLooks Parse(std::string_view text, std::string_view source);

    math::Color MaterialColor(const std::string& material) const;
    // Null when the object has no shape.
    const ShapeLook* ShapeOf(const std::string& objectName) const;
    const ParticleLook& ParticlesOf(const std::string& objectName) const;
    const TrailLook& TrailOf(const std::string& objectName) const;
    const Lighting& lighting() const { return lighting_; }

  private:
    class Reader;

    math::Color defaultColor_ = kDefaultColor;
    std::map<std::string, math::Color, std::less<>> materials_;
    std::map<std::string, ShapeLook, std::less<>> shapes_;
    std::map<std::string, ParticleLook, std::less<>> particles_;
    std::map<std::string, TrailLook, std::less<>> trails_;
    ParticleLook defaultParticles_;
    TrailLook defaultTrail_;
    Lighting lighting_;
    mutable std::set<std::string, std::less<>> reportedMaterials_;
};

}  // namespace render
