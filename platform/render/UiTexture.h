#pragma once

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <vector>

namespace render {

// Pixels as RGBA bytes, the top row first, alpha not premultiplied.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // Every pixel the same; sizes must not be negative.
    static RgbaImage Filled(int width, int height, std::array<std::uint8_t, 4> pixel);
};

// An OpenGL texture made from an image, filtered linearly and clamped at its edges; texture
// coordinate (0, 0) is the image's top-left corner. Needs the context it was made in.
class UiTexture {
  public:
    // Pictures drawn much smaller than they are made want mipmaps; ones drawn at their size not.
    enum class Mipmaps { No, Yes };

    UiTexture(const RgbaImage& image, Mipmaps mipmaps);
    UiTexture(UiTexture&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    UiTexture& operator=(UiTexture&& other) noexcept;
    UiTexture(const UiTexture&) = delete;
    UiTexture& operator=(const UiTexture&) = delete;
    ~UiTexture();

    GLuint id() const { return id_; }

  private:
    GLuint id_ = 0;
};

}  // namespace render
