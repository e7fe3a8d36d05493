#include "ui/buttons/UiSounds.h"

#include <set>

#include "app/services/audio/AudioRequests.h"
#include "platform/audio/AudioClip.h"
#include "platform/log/Logging.h"
#include "platform/log/Printable.h"

namespace tessera {

namespace {

const audio::ClipRegistry* clipRegistry = nullptr;

const logging::Logger& Log() { return logging::GetLogger("UiSounds"); }

AudioClipHandle FindClip(const std::string& sound) {
    const audio::AudioClip* clip = clipRegistry != nullptr ? clipRegistry->Find(sound) : nullptr;
    static std::set<std::string, std::less<>> reported;
    if (clip == nullptr && clipRegistry != nullptr && reported.insert(sound).second) {
        Log().Error("There is no sound clip \"{}\"", logging::Printable(sound));
    }
    // Requests hold clips by mutable pointer; nothing changes a clip through them.
    return const_cast<audio::AudioClip*>(clip);
}

}  // namespace

void UiSounds::UseClips(const audio::ClipRegistry* clips) { clipRegistry = clips; }

AudioEntity* UiSounds::RequestAppSound(const std::string& sound) {
    AudioContext& audio = Contexts::sharedInstance().audio();
    if (!audio.hasAppAudioSource()) {
        Log().Error("There is no App audio source to play \"{}\" on", logging::Printable(sound));
        return nullptr;
    }
    return AppAudioContextExtenstion::CreateAppAudio(audio, FindClip(sound));
}

}  // namespace tessera
