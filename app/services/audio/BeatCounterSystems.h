#pragma once

#include <vector>

#include "ecs/Contexts.h"
#include "platform/audio/Mixer.h"
#include "platform/ecs/Systems.h"

namespace tessera {

// Checks every BeatCounter once per pass against one reading of the audio clock; each beat becomes
// a new Audio entity flagged with the counter's BeatType.
class BeatCounterSystem final : public ecs::IExecuteSystem {
  public:
    BeatCounterSystem(Contexts& contexts, const audio::Mixer& mixer);

    void Execute() override;

  private:
    AudioContext& _context;
    const audio::Mixer& _mixer;
    ecs::Group<AudioEntity>& _counters;
    std::vector<AudioEntity*> _buffer;
};

// Checks every PatternCounter once per pass against one reading of the audio clock; each beat
// becomes a new Audio entity flagged BeatPattern.
class PatternCounterSystem final : public ecs::IExecuteSystem {
  public:
    PatternCounterSystem(Contexts& contexts, const audio::Mixer& mixer);

    void Execute() override;

  private:
    AudioContext& _context;
    const audio::Mixer& _mixer;
    ecs::Group<AudioEntity>& _counters;
    std::vector<AudioEntity*> _buffer;
};

}  // namespace tessera
