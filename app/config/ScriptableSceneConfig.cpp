#include "app/config/ScriptableSceneConfig.h"

namespace tessera {

ScriptableSceneConfig::ScriptableSceneConfig(const AssetValue& asset) {
    Read(asset["StartIndex"], _startIndex);
    Read(asset["EndIndex"], _endIndex);
}

}  // namespace tessera
