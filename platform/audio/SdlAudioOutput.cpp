#include "platform/audio/SdlAudioOutput.h"

namespace audio {

struct SdlAudioOutput::State {};

SdlAudioOutput::SdlAudioOutput(const std::filesystem::path& /*soundDirectory*/) : state_(std::make_unique<State>()) {}

SdlAudioOutput::~SdlAudioOutput() = default;

void SdlAudioOutput::Play(const std::vector<PlayEvent>& /*events*/) {}

}  // namespace audio
