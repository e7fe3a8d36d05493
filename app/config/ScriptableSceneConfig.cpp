/*
 * Reads a range of build indices and checks its direction, then its size, then each index against
 * the registry.
 */
#include "app/config/ScriptableSceneConfig.h"

#include <string>

namespace tessera {

ScriptableSceneConfig::ScriptableSceneConfig(const AssetValue& asset, const SceneRegistry& scenes) {
    Read(asset["StartIndex"], _startIndex);
    Read(asset["EndIndex"], _endIndex);
    const AssetValue end = asset["EndIndex"];
    const std::string start = "StartIndex " + std::to_string(_startIndex);
    if (_endIndex <= _startIndex) {
        end.Fail("must be above " + start + ", or no scene is preloaded");
    }
    // Subtracted in 64 bits, since two 32-bit ends can lie too far apart for 32. The limit also
    // bounds the loop below.
    if (std::int64_t{_endIndex} - _startIndex > kMaxPreloadedScenes) {
        end.Fail("lies more than " + std::to_string(kMaxPreloadedScenes) + " scenes above " + start);
    }
    std::string missing;
    // EndIndex is left out: 1 and 4 check 1, 2 and 3.
    for (std::int32_t index = _startIndex; index < _endIndex; ++index) {
        if (!scenes(index)) {
            missing += (missing.empty() ? "" : ", ") + std::to_string(index);
        }
    }
    if (!missing.empty()) {
        end.Fail("takes in build indices without a scene from " + start + ": " + missing);
    }
}

}  // namespace tessera
