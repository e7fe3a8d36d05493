#pragma once

#include <memory>
#include <string>

namespace engine {
class Host;
class Resources;
class Transform;
}  // namespace engine
namespace mesh {
class AsyncMeshSlicer;
class Mesh;
}  // namespace mesh

namespace tessera {

class DamageModel;

// The templates of the plank stack and the cube block, for scenes that show them:
//   "Plank"           a PlankView: the whole plank (solid while it stands), two cracked pieces,
//                     two separators, debris
//   "PlankDebris"     one debris piece: a small box with a rigid body
//   "Cube"            one cube of a block: a unit box with a rigid body
//   "PlankStackView"  a StackView with its impact particles, building "Plank"s
//   "CubeBlock"       a LevelContainer building "Cube"s
void RegisterPlankTemplates(engine::Resources& resources);

// A damage model under `parent` whose child "Block" shows `shape` in `material`, stands still (a
// kinematic rigid body with a box collider) and is cut on `slicer`, which must outlive its cuts.
// Throws std::invalid_argument without a shape.
DamageModel& CreateDamageModel(engine::Host& host, engine::Transform* parent, mesh::AsyncMeshSlicer& slicer,
                               std::shared_ptr<const mesh::Mesh> shape, const std::string& material);

}  // namespace tessera
