/*
 * Polls the counters held by Audio entities and announces each beat by creating a new entity with
 * a flag on it. The counters keep the timing state, while the systems supply the clock reading and
 * the entity.
 */
#include "app/services/audio/BeatCounterSystems.h"

#include "app/services/audio/BeatCounter.h"
#include "app/services/audio/PatternCounter.h"

namespace tessera {

namespace {

void FlagBeat(AudioEntity& entity, BeatType type) {
    // A value outside the four cases sets no flag, so a new beat type needs its own case here.
    switch (type) {
        case BeatType::OffBeat:
            entity.isOffBeat(true);
            break;
        case BeatType::OnBeat:
            entity.isOnBeat(true);
            break;
        case BeatType::UpBeat:
            entity.isUpBeat(true);
            break;
        case BeatType::DownBeat:
            entity.isDownBeat(true);
            break;
    }
}

}  // namespace

BeatCounterSystem::BeatCounterSystem(Contexts& contexts, const audio::Mixer& mixer)
    : _context(contexts.audio()), _mixer(mixer), _counters(_context.GetGroup(AudioMatcher::BeatCounter())) {}

void BeatCounterSystem::Execute() {
    // Read before the loop, so counters with the same schedule fire in the same pass.
    const auto dspTime = static_cast<float>(_mixer.dspTime());
    for (AudioEntity* entity : _counters.GetEntities(_buffer)) {
        BeatCounter* counter = entity->beatCounter().value;
        // CheckBeat moves the counter on when it returns true, so a second call in the pass could
        // use up another beat.
        if (counter != nullptr && counter->CheckBeat(dspTime)) {
            FlagBeat(*_context.CreateEntity(), counter->BeatType);
        }
    }
}

PatternCounterSystem::PatternCounterSystem(Contexts& contexts, const audio::Mixer& mixer)
    : _context(contexts.audio()),
      _mixer(mixer),
      _counters(_context.GetGroup(AudioMatcher::PatternCounter())) {}

void PatternCounterSystem::Execute() {
    const auto dspTime = static_cast<float>(_mixer.dspTime());
    for (AudioEntity* entity : _counters.GetEntities(_buffer)) {
        PatternCounter* counter = entity->patternCounter().value;
        if (counter != nullptr && counter->CheckBeat(dspTime))
            _context.CreateEntity()->isBeatPattern(true);
    }
}

}  // namespace tessera
