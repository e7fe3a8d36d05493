#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/links/LinkProcessors.h"

namespace tessera {

// Starts the level that a link's "level" names (a level number, from 0). The level is started
// only when it lies within 0..LevelService::MaxLevelNumber and takes no saved progress back: it is
// neither below the completed levels nor below the highest level reached.
class LevelDynamicLinkProcessor final : public AbstractDynamicLinkProcessor {
  public:
    static constexpr std::int32_t NoLevel = -1;

    std::vector<std::string> RequiredKeys() const override { return {"level"}; }
    // Data["level"] as a decimal integer (optional sign, surrounding white space); NoLevel when it
    // is none or lies outside int.
    std::int32_t Level() const;
    void Execute(Contexts& contexts) override;
};

}  // namespace tessera
