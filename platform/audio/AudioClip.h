#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace audio {

// A sound asset: `samples` frames per channel at `frequency` frames per second.
class AudioClip {
  public:
    // Throws std::invalid_argument unless samples >= 0, frequency > 0 and channels > 0.
    AudioClip(std::string name, int samples, int frequency, int channels);

    const std::string& name() const { return name_; }
    int samples() const { return samples_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Seconds of sound at pitch 1.
    float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }

  private:
    std::string name_;
    int samples_;
    int frequency_;
    int channels_;
};

// Clips by asset name. A clip keeps its address for the registry's lifetime.
class ClipRegistry {
  public:
    // Throws std::invalid_argument when a clip of that name is registered already.
    const AudioClip& Add(AudioClip clip);
    // The clip of that name, or nullptr.
    const AudioClip* Find(std::string_view name) const;

  private:
    std::map<std::string, std::unique_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace audio
