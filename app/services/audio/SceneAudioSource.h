#pragma once

#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"

namespace tessera {

// An audio source carried by a scene object, as the pooled audio-source template's objects carry
// one. Main thread only.
class SceneAudioSource final : public engine::Component {
  public:
    // Throws std::invalid_argument when `source` is null.
    explicit SceneAudioSource(std::unique_ptr<audio::AudioSource> source);
    ~SceneAudioSource() override;

    audio::AudioSource& source() const { return *_source; }

    // The component that carries `source`, or null when no scene object carries it.
    static SceneAudioSource* Of(const audio::AudioSource& source);

  private:
    std::unique_ptr<audio::AudioSource> _source;
};

}  // namespace tessera
