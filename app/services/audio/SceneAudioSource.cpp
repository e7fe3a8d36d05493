/*
 * Keeps one map for the whole process from audio source to owning component, which lets Of find
 * the carrier from the source alone. The constructor adds the entry and the destructor removes it.
 */
#include "app/services/audio/SceneAudioSource.h"

#include <stdexcept>
#include <unordered_map>

namespace tessera {

namespace {

std::unordered_map<const audio::AudioSource*, SceneAudioSource*>& Carriers() {
    static std::unordered_map<const audio::AudioSource*, SceneAudioSource*> carriers;
    return carriers;
}

}  // namespace

SceneAudioSource::SceneAudioSource(std::unique_ptr<audio::AudioSource> source) : _source(std::move(source)) {
    if (_source == nullptr)
        throw std::invalid_argument("SceneAudioSource needs an audio source");
    Carriers().emplace(_source.get(), this);
}

// Runs before the _source member is destroyed, so the key is still valid and no entry outlives its
// component.
SceneAudioSource::~SceneAudioSource() { Carriers().erase(_source.get()); }

SceneAudioSource* SceneAudioSource::Of(const audio::AudioSource& source) {
    const auto found = Carriers().find(&source);
    return found == Carriers().end() ? nullptr : found->second;
}

}  // namespace tessera
