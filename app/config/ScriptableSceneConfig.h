#pragma once

#include <functional>

#include "app/config/AssetValue.h"
#include "app/config/ISceneConfig.h"

namespace tessera {

// Whether a scene is registered under the build index.
using SceneRegistry = std::function<bool(std::int32_t buildIndex)>;

// The range of build indices preloaded at start-up. Throws ConfigError when the range is empty or
// reversed, holds more than kMaxPreloadedScenes indices, or holds an index without a scene.
class ScriptableSceneConfig final : public ISceneConfig {
  public:
    static constexpr std::int64_t kMaxPreloadedScenes = 256;

    ScriptableSceneConfig(const AssetValue& asset, const SceneRegistry& scenes);

    std::int32_t StartIndex() const override { return _startIndex; }
    std::int32_t EndIndex() const override { return _endIndex; }

  private:
    std::int32_t _startIndex = 0;
    std::int32_t _endIndex = 0;
};

}  // namespace tessera
