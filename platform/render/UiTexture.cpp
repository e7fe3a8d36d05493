/*
 * Builds plain images in memory and ties an OpenGL texture's lifetime to an object, which uploads
 * the pixels when made and deletes the texture when destroyed.
 */
#include "platform/render/UiTexture.h"

#include <cstring>
#include <utility>

namespace render {

RgbaImage RgbaImage::Filled(int width, int height, std::array<std::uint8_t, 4> pixel) {
    RgbaImage image{width, height, {}};
    // Widened before multiplying, so that large sizes do not overflow int.
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * pixel.size());
    for (std::size_t at = 0; at < image.pixels.size(); at += pixel.size()) {
        std::memcpy(&image.pixels[at], pixel.data(), pixel.size());
    }
    return image;
}

UiTexture::UiTexture(const RgbaImage& image, Mipmaps mipmaps) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // A mipmap filter on a texture without mipmaps would leave it incomplete, so this follows the
    // same choice as the generation below.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps == Mipmaps::Yes ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The first row in memory lands at v = 0.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    if (mipmaps == Mipmaps::Yes) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

UiTexture& UiTexture::operator=(UiTexture&& other) noexcept {
    // The old texture passes to `other`, whose destructor deletes it.
    std::swap(id_, other.id_);
    return *this;
}

UiTexture::~UiTexture() {
    if (id_ != 0) {
        glDeleteTextures(1, &id_);
    }
}

}  // namespace render
