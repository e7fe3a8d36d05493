/*
 * Turns a sound name into a request entity on one of two audio sources. Both public requests go
 * through one helper, which checks the source first and then looks the name up in the shared clip
 * registry.
 */
#include "ui/buttons/UiSounds.h"

#include <set>

#include "app/services/audio/AudioRequests.h"
#include "platform/audio/AudioClip.h"
#include "platform/log/Logging.h"
#include "platform/log/Printable.h"

namespace tessera {

namespace {

// Not owned: the registry must outlive its use here, or be replaced through UseClips.
const audio::ClipRegistry* clipRegistry = nullptr;

const logging::Logger& Log() { return logging::GetLogger("UiSounds"); }

AudioClipHandle FindClip(const std::string& sound) {
    const audio::AudioClip* clip = clipRegistry != nullptr ? clipRegistry->Find(sound) : nullptr;
    static std::set<std::string, std::less<>> reported;
    // insert().second is true only the first time, so a missing name requested three times is
    // logged once. Without a registry nothing is recorded, and the name can still be reported
    // later.
    if (clip == nullptr && clipRegistry != nullptr && reported.insert(sound).second) {
        Log().Error("There is no sound clip \"{}\"", logging::Printable(sound));
    }
    // Requests hold clips by mutable pointer; nothing changes a clip through them.
    return const_cast<audio::AudioClip*>(clip);
}

AudioEntity* RequestOn(const char* source, bool hasSource,
                       AudioEntity* (*create)(AudioContext&, AudioClipHandle), const std::string& sound) {
    // This comes before the lookup, so without a source no missing clip is reported.
    if (!hasSource) {
        Log().Error("There is no {} audio source to play \"{}\" on", source, logging::Printable(sound));
        return nullptr;
    }
    return create(Contexts::sharedInstance().audio(), FindClip(sound));
}

}  // namespace

void UiSounds::UseClips(const audio::ClipRegistry* clips) { clipRegistry = clips; }

AudioEntity* UiSounds::RequestAppSound(const std::string& sound) {
    AudioContext& audio = Contexts::sharedInstance().audio();
    return RequestOn("App", audio.hasAppAudioSource(), &AppAudioContextExtenstion::CreateAppAudio, sound);
}

AudioEntity* UiSounds::RequestGameSound(const std::string& sound) {
    AudioContext& audio = Contexts::sharedInstance().audio();
    return RequestOn("Game", audio.hasGameAudioSource(), &GameAudioContextExtenstion::CreateGameAudio, sound);
}

}  // namespace tessera
