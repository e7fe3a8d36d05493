#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/render/SpriteStyles.h"
#include "platform/render/UiTexture.h"

namespace render {

// The pictures of sprites by name, painted from their styles the first time one is asked for.
// Needs a current OpenGL context, the one they are made in.
class SpriteTextures {
  public:
    struct Picture {
        UiTexture texture;
        int width;
        int height;
        float border;  // in pixels, kept unstretched (see SpriteStyle)
    };

    explicit SpriteTextures(SpriteStyles styles) : styles_(std::move(styles)) {}

    const Picture& Find(std::string_view name);

  private:
    SpriteStyles styles_;
    std::map<std::string, Picture, std::less<>> pictures_;
};

}  // namespace render
