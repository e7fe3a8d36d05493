/*
 * Sets up one plank of a stack, then on its first crack swaps the whole mesh for two pieces and
 * throws debris. Setup sizes and places everything and stores the index, depth and material that
 * Crack and SprayDebris read later, so it has to run first. Both paths go through
 * SetCrackedPieces, which keeps the visible objects and their physics in step.
 */
#include "game/planks/PlankView.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "app/services/geometry/RendererExtensions.h"
#include "game/planks/Breakage.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/log/Logging.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/physics/Rigidbody.h"

namespace tessera {
namespace {

using math::Vector3;

// Has to stay at 2 or more, because SprayDebris divides by this number less one.
constexpr int kDebrisPieces = 10;

void SetMesh(engine::SceneObject& object, std::shared_ptr<const mesh::Mesh> shape) {
    if (auto* filter = object.GetComponent<mesh::MeshFilter>()) {
        filter->setMesh(std::move(shape));
    }
}

// -1 for the left piece (index 0), +1 for the others.
float SideOf(std::size_t index) { return index == 0 ? -1.0f : 1.0f; }

}  // namespace

PlankView::PlankView(Fields fields) : _fields(std::move(fields)) {
    // Crack indexes pieces 0 and 1 and SprayDebris dereferences the template without further
    // checks, so they rely on this test. Separators and renderers may be empty lists.
    if (_fields.Plank == nullptr || _fields.CrackedPieces.size() < 2 || !_fields.Debris) {
        throw std::invalid_argument(
            "PlankView needs the whole plank, two cracked pieces and a debris template");
    }
}

void PlankView::Setup(std::int32_t stackIndex, float plankThickness, PlankVisualData visualData) {
    _visualData = std::move(visualData);
    _stackIndex = stackIndex;
    _mpb = engine::MaterialPropertyBlock();
    _mpb.SetFloat(FixedOffset, sceneObject().host().random().Range(0.0f, 0.05f));
    for (mesh::MeshRenderer* renderer : _fields.Renderers) {
        renderer->setMaterial(_visualData.Material);
    }
    RendererExtensions::SetPropertyBlock(_fields.Renderers, _mpb);

    // Clearing the flag along with the pieces lets a plank that is set up again crack again.
    _isCracked = false;
    SetCrackedPieces(false);
    _xSize = 5.2f;
    _zSize = 2.6f;
    // The plank takes the upper three quarters of its slot and the separators the lowest quarter.
    // With unit-sized, centred meshes and a thickness of 1, the plank is 0.75 high around 0.625,
    // so it spans 0.25 to 1, and the separators span 0 to 0.25.
    _ySize = plankThickness * 0.75f;

    if (_visualData.BrokenMeshes.size() < 2) {
        logging::GetLogger("tessera.PlankView")
            .Error("plank {} has {} broken meshes of the two its pieces show", stackIndex,
                   _visualData.BrokenMeshes.size());
    }
    SetMesh(_fields.Plank->sceneObject(), _visualData.WholeMesh);
    for (std::size_t i = 0; i < _fields.CrackedPieces.size(); ++i) {
        engine::Transform& piece = _fields.CrackedPieces[i]->transform();
        // Only the first two pieces take a broken mesh; one that is absent from the data is passed
        // as null.
        if (i < 2) {
            SetMesh(piece.sceneObject(),
                    i < _visualData.BrokenMeshes.size() ? _visualData.BrokenMeshes[i] : nullptr);
        }
        // The centre lies at 5.2 * 0.25 + 0.1 = 1.4 and the width is 5.2 * 0.5 - 0.2 = 2.4, so the
        // right piece runs from 0.2 to 2.6. Its outer end meets the whole plank's end, and a gap
        // of 0.4 is left in the middle.
        piece.setLocalPosition({SideOf(i) * (_xSize * 0.25f + 0.1f), plankThickness - _ySize * 0.5f, 0.0f});
        piece.setLocalScale({_xSize * 0.5f - 0.2f, _ySize, _zSize});
    }
    const float b = plankThickness * 0.25f;
    for (std::size_t i = 0; i < _fields.Separators.size(); ++i) {
        engine::Transform& separator = _fields.Separators[i]->transform();
        separator.setLocalScale({b, b, _zSize * 0.8f});
        separator.setLocalPosition({SideOf(i) * (_xSize * 0.5f - b), b * 0.5f, 0.0f});
    }
    _fields.Plank->setLocalScale({_xSize, _ySize, _zSize});
    _fields.Plank->setLocalPosition({0.0f, plankThickness - _ySize * 0.5f, 0.0f});
    transform().setPosition({0.0f, static_cast<float>(stackIndex) * plankThickness, 0.0f});
}

// Separators stay visible in both states; only their physics is switched, so they hold still until
// the crack.
void PlankView::SetCrackedPieces(bool isActive) {
    _fields.Plank->sceneObject().SetActive(!isActive);
    for (physics::Rigidbody* piece : _fields.CrackedPieces) {
        piece->sceneObject().SetActive(isActive);
        piece->setKinematic(!isActive);
    }
    for (physics::Rigidbody* separator : _fields.Separators) {
        separator->setKinematic(!isActive);
    }
}

void PlankView::Crack(bool /*isFatal*/) {
    if (_isCracked) {
        return;
    }
    SprayDebris();
    _isCracked = true;
    // Has to come before the kick: forces do not move a kinematic body.
    SetCrackedPieces(true);
    // Higher planks are thrown harder: index 0 gives a lift of 5, index 5 gives 10.
    const float lift = 10.0f * (static_cast<float>(_stackIndex) * 0.1f + 0.5f);
    KickApart(*_fields.CrackedPieces[0], *_fields.CrackedPieces[1], {0.0f, lift, 0.0f},
              sceneObject().host().random());
}

// Ten pieces across the plank's depth; the middle ones fly up fastest, the two end ones do not rise.
void PlankView::SprayDebris() {
    engine::Host& host = sceneObject().host();
    engine::Random& random = host.random();
    const Vector3 position = transform().position();
    for (int i = 0; i < kDebrisPieces; ++i) {
        // d runs from -0.5 to 0.5. Piece 0 gets a top speed of (1 - 1) * 50 = 0, while piece 4,
        // with d near -0.056, can reach about 44.
        const float d = static_cast<float>(i) / static_cast<float>(kDebrisPieces - 1) - 0.5f;
        const float speed = random.Range(0.0f, (1.0f - 2.0f * std::fabs(d)) * 50.0f);
        const float size = random.Range(0.1f, 0.3f);
        // Debris becomes a sibling of the plank, not its child, so the plank's own transform does
        // not affect it.
        engine::SceneObject* piece = host.Instantiate(*_fields.Debris, transform().parent());
        if (piece == nullptr) {
            continue;  // the failed factory is logged
        }
        piece->transform().setPosition(position + Vector3::forward() * (d * _zSize));
        piece->transform().setLocalScale(Vector3::one() * size);
        if (auto* body = piece->GetComponent<physics::Rigidbody>()) {
            body->setVelocity(Vector3::up() * speed);
        }
        if (auto* renderer = piece->GetComponent<mesh::MeshRenderer>()) {
            renderer->setMaterial(_visualData.Material);
        }
    }
}

}  // namespace tessera
