#pragma once

#include <span>

#include "platform/render/CameraView.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/SceneContents.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/TextTextures.h"

namespace render {

// Draws world texts through a camera, each as its picture facing the camera as particles do,
// centred on its object: its lines unbroken at the text's largest font size, in font units of
// kWorldUnitsPerFontUnit world units, scaled as its object is and tinted by its colour. Pictures
// are tested against the scene's depth without writing it, lifted towards the viewer by half
// their larger side (still showing where they were) so that the surface a text labels, which
// leans away from the plane facing the camera, does not cut into it. Needs the OpenGL context it
// was made in.
class WorldTextPass {
  public:
    static constexpr float kWorldUnitsPerFontUnit = 0.005f;

    void Draw(std::span<const SceneContents::TextDraw> texts, const CameraView& view, int drawableHeight);
    // Drops the pictures that have gone unused for a while.
    void EndFrame() { pictures_.EndFrame(); }

  private:
    void Add(const SceneContents::TextDraw& draw, const CameraView& view, int drawableHeight);

    TextRasterizer rasterizer_{kDejaVuFontDirectory};
    TextTextures pictures_{rasterizer_};
    QuadBatch batch_;
};

}  // namespace render
