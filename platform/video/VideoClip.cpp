/*
 * Checks a clip's length as the clip is made and keeps clips in a map by name, each in its own
 * heap allocation, so that references and pointers given out stay good as more are added.
 */
#include "platform/video/VideoClip.h"

#include <stdexcept>
#include <utility>

namespace video {

VideoClip::VideoClip(std::string name, std::chrono::microseconds length)
    : name_(std::move(name)), length_(length) {
    if (length_.count() < 0) {
        throw std::invalid_argument("VideoClip \"" + name_ + "\": negative length");
    }
}

const VideoClip& VideoClipRegistry::Add(VideoClip clip) {
    std::string name = clip.name();
    // try_emplace leaves the entry of a taken name alone, so a duplicate throws with the first
    // clip still in place.
    const auto [entry, added] = clips_.try_emplace(std::move(name), nullptr);
    if (!added) {
        throw std::invalid_argument("VideoClipRegistry: a clip named \"" + entry->first +
                                    "\" exists already");
    }
    entry->second = std::make_unique<const VideoClip>(std::move(clip));
    return *entry->second;
}

const VideoClip* VideoClipRegistry::Find(std::string_view name) const {
    const auto entry = clips_.find(name);
    return entry != clips_.end() ? entry->second.get() : nullptr;
}

}  // namespace video
