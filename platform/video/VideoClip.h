#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace video {

// A video asset and how long it plays.
class VideoClip {
  public:
    // Throws std::invalid_argument when `length` is negative.
    VideoClip(std::string name, std::chrono::microseconds length);

    const std::string& name() const { return name_; }
    std::chrono::microseconds length() const { return length_; }

  private:
    std::string name_;
    std::chrono::microseconds length_;
};

// Clips by asset name. A clip keeps its address for the registry's lifetime.
class VideoClipRegistry {
  public:
    // Throws std::invalid_argument when a clip of that name is registered already.
    const VideoClip& Add(VideoClip clip);
    // The clip of that name, or nullptr.
    const VideoClip* Find(std::string_view name) const;

  private:
    std::map<std::string, std::unique_ptr<const VideoClip>, std::less<>> clips_;
};

}  // namespace video
