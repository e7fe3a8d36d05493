/*
 * Checks sound assets on construction and stores them by unique name, each in its own allocation
 * so its address stays fixed.
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>
#include <utility>

namespace audio {

AudioClip::AudioClip(std::string name, int samples, int frequency, int channels)
    : name_(std::move(name)), samples_(samples), frequency_(frequency), channels_(channels) {
    // A clip of zero samples is allowed, but a zero frequency would make length() divide by zero.
    if (samples_ < 0 || frequency_ <= 0 || channels_ <= 0) {
        throw std::invalid_argument("AudioClip \"" + name_ +
                                    "\": samples must not be negative, frequency and "
                                    "channels must be positive");
    }
}

const AudioClip& ClipRegistry::Add(AudioClip clip) {
    // Copied first because the clip itself is moved into the map entry below.
    std::string name = clip.name();
    auto [it, added] = clips_.try_emplace(std::move(name), nullptr);
    // try_emplace leaves an existing entry untouched, so a duplicate throws without harming the
    // registered clip.
    if (!added)
        throw std::invalid_argument("AudioClip \"" + it->first + "\" is registered already");
    it->second = std::make_unique<const AudioClip>(std::move(clip));
    return *it->second;
}

const AudioClip* ClipRegistry::Find(std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

}  // namespace audio
