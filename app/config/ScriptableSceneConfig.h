#pragma once

#include "app/config/AssetValue.h"
#include "app/config/ISceneConfig.h"

namespace tessera {

class ScriptableSceneConfig final : public ISceneConfig {
  public:
    explicit ScriptableSceneConfig(const AssetValue& asset);

    std::int32_t StartIndex() const override { return _startIndex; }
    std::int32_t EndIndex() const override { return _endIndex; }

  private:
    std::int32_t _startIndex = 0;
    std::int32_t _endIndex = 0;
};

}  // namespace tessera
