/*
 * Turns one frame of the host's scenes into OpenGL calls. Draw collects the scenes' contents once,
 * sets the shared GL state, then has DrawThrough run for each collected camera over the same
 * contents; afterwards it resets part of that state and ends the frame for meshes and texts.
 * Meshes go straight to the mesh pass, while particles and trails gather in one batch that is
 * drawn once per camera, just before the texts.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <optional>

#include "platform/engine/Camera.h"
#include "platform/engine/Host.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Billboards.h"
#include "platform/render/CameraView.h"
#include "platform/render/ColorBatch.h"
#include "platform/render/MeshCache.h"
#include "platform/render/MeshPass.h"
#include "platform/render/SceneContents.h"
#include "platform/render/SceneLooks.h"
#include "platform/render/WorldTextPass.h"

namespace render {
namespace {

// The OpenGL objects, made on the first frame, when a context is sure to be current.
struct GlObjects {
    MeshCache meshes;
    MeshPass meshPass;
    ColorBatch effects;
    WorldTextPass texts;
};

}  // namespace

struct SceneRenderer::State {
    explicit State(SceneLooks loadedLooks) : looks(std::move(loadedLooks)), contents(looks) {}

    void DrawThrough(const engine::Camera& camera, float aspect, int height);

    // Must stay declared before contents, which is constructed from it: members are initialised in
    // declaration order.
    SceneLooks looks;
    SceneContents contents;
    std::optional<GlObjects> gl;
    // Scratch list refilled by each camera pass. It points at the elements of contents.meshes(),
    // so it means nothing outside the pass that filled it.
    std::vector<const SceneContents::MeshDraw*> translucent;
};

SceneRenderer::SceneRenderer(const std::filesystem::path& artDirectory)
    : state_(std::make_unique<State>(SceneLooks::Load(artDirectory / "scene" / "materials.json"))) {}

// Defined here because the unique_ptr needs the complete State to delete it.
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(engine::Host& host, int width, int height) {
    // A drawable without height would make the aspect below divide by zero.
    if (width <= 0 || height <= 0) {
        return;
    }
    State& state = *state_;
    if (!state.gl) {
        state.gl.emplace();
    }
    state.contents.Collect(host.scenes());
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The depth mask and the scissor test both limit glClear, so they are set before DrawThrough
    // clears.
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    for (const engine::Camera* camera : state.contents.cameras()) {
        state.DrawThrough(*camera, aspect, height);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    // Comes after the last camera, since each pass fetches its meshes from this cache.
    state.gl->meshes.Evict();
    state.gl->texts.EndFrame();
}

// Opaque meshes in scene order, then translucent ones from the farthest, then particles and trails,
// then world texts.
void SceneRenderer::State::DrawThrough(const engine::Camera& camera, float aspect, int height) {
    const math::Color background = camera.backgroundColor();
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const CameraView view = CameraView::Of(camera, aspect);
    gl->meshPass.Begin(view.viewProjection, looks.lighting());
    translucent.clear();
    for (const SceneContents::MeshDraw& draw : contents.meshes()) {
        // Only the alpha of the draw's colour decides: 1 is drawn at once, 0.99 waits for the
        // sorted pass.
        if (draw.color.a < 1.0f) {
            translucent.push_back(&draw);
        } else {
            gl->meshPass.Draw(gl->meshes.Get(draw.mesh), draw.subMesh, draw.model, draw.color);
        }
    }
    const auto depth = [&view](const SceneContents::MeshDraw* draw) {
        return view.DepthOf(draw->model.TransformPoint(draw->mesh->bounds().center));
    };
    // Farthest first, so that nearer surfaces blend over those behind: depths 2, 9, 5 are drawn as
    // 9, 5, 2. The sort is stable, so draws at equal depth keep their scene order.
    std::ranges::stable_sort(translucent, std::ranges::greater{}, depth);
    for (const SceneContents::MeshDraw* draw : translucent) {
        gl->meshPass.Draw(gl->meshes.Get(draw->mesh), draw->subMesh, draw->model, draw->color);
    }

    for (const SceneContents::ParticleDraw& draw : contents.particles()) {
        AddParticles(gl->effects, draw.system->particles(), *draw.look, view);
    }
    for (const SceneContents::TrailDraw& draw : contents.trails()) {
        AddTrail(gl->effects, draw.points, *draw.look, view);
    }
    gl->effects.Draw(view.viewProjection);
    gl->texts.Draw(contents.texts(), view, height);
}

}  // namespace render
