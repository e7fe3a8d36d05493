/*
 * Adds each delta to one microsecond clock and passes it on to the attached sources, in the order
 * in which they were attached.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <limits>

#include "platform/audio/AudioSource.h"
#include "platform/log/Logging.h"

namespace audio {

void Mixer::Advance(std::chrono::microseconds delta) {
    const std::int64_t micros = delta.count();
    if (micros < 0) {
        logging::GetLogger("audio.Mixer").Error("Advance: negative delta of {} us ignored", micros);
        return;
    }
    // Since `micros` is not negative here, the subtraction cannot overflow, and a sum that would
    // overflow leaves the clock at its maximum.
    dspMicros_ = dspMicros_ > std::numeric_limits<std::int64_t>::max() - micros
                     ? std::numeric_limits<std::int64_t>::max()
                     : dspMicros_ + micros;
    for (AudioSource* source : sources_) source->Advance(micros);
}

void Mixer::Attach(AudioSource& source) { sources_.push_back(&source); }

void Mixer::Detach(AudioSource& source) { std::erase(sources_, &source); }

}  // namespace audio
