/*
 * Turns play events into SDL2_mixer calls, with one table, indexed by channel number, that records
 * which source each busy channel serves. An event goes through `Apply`, which halts channels,
 * starts a cached chunk on a free one, or does both. Finished channels are not reported back:
 * their records are dropped when `Playing` next looks at them, so the table is read through that
 * method. Playing from a mixer also ends with a pass that silences voices of vanished sources and
 * refreshes mute; playing a bare event list does not.
 */
#include "platform/audio/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/audio/AudioSource.h"
#include "platform/log/Logging.h"
#include "platform/log/Printable.h"

namespace audio {

namespace {

const logging::Logger& Log() { return logging::GetLogger("audio.SdlAudioOutput"); }

constexpr int kSpeakers = 2;
constexpr int kBufferFrames = 1024;
// Channels added whenever every channel is busy.
constexpr int kChannelGrowth = 8;

// The SDL audio subsystem with the mixer's device open on it.
class Device {
  public:
    // A constructor that throws gets no destructor call, so the second failure has to shut the
    // subsystem down by hand. The error text is copied first, because the shutdown could replace
    // it.
    Device() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            throw std::runtime_error(std::string("SdlAudioOutput: no audio: ") + SDL_GetError());
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, kSpeakers, kBufferFrames) != 0) {
            const std::string error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            throw std::runtime_error("SdlAudioOutput: no sound device: " + error);
        }
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device() {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// A clip name that names a file right in the sound folder, nowhere else.
bool IsFileName(std::string_view name) {
    // The explicit length of 3 makes the zero byte part of the set; without it the view would end
    // at that byte, and a name with an embedded zero would pass.
    constexpr std::string_view kSeparators("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(kSeparators) == std::string_view::npos;
}

int ChannelVolume(float volume, bool mute) {
    // Written as a negated comparison so that NaN, which fails every comparison, also gives 0.
    // Otherwise 0.5 becomes 64 of the 128 steps, and anything above 1 becomes 128.
    if (mute || !(volume > 0.0f))
        return 0;
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

struct SdlAudioOutput::State {
    // What a channel plays, and for which source.
    struct Voice {
        const AudioSource* source;
        std::weak_ptr<void> lifetime;  // the source's, which tells it from a later one at its address
        bool own;                      // the source's own clip, not a one-shot
        float volume;
    };

    explicit State(std::filesystem::path soundDirectory) : directory(std::move(soundDirectory)) {}

    // The voice on `channel` while it plays; the channel's record is dropped once it has finished.
    Voice* Playing(int channel);
    // Owned by `chunks`, which keeps it until the state is destroyed; null when the sound cannot
    // be played.
    Mix_Chunk* Load(const std::string& name);
    // Returns -1 when no channel is free and no more can be had. May resize `channels`, which
    // invalidates pointers got from `Playing`.
    int FreeChannel();
    void Start(const PlayEvent& event, bool own);
    void Release(int channel);
    // Halts what `source` plays: its own clip only, or that and its one-shots.
    void Halt(const AudioSource* source, bool ownOnly);
    void Apply(const PlayEvent& event);
    // Halts the voices of sources that have gone and gives the others their source's mute.
    void Follow(const Mixer& mixer);

    std::filesystem::path directory;
    Device device;                                     // before the chunks, which need it
    std::map<std::string, Chunk, std::less<>> chunks;  // null when the file is missing or unreadable
    std::vector<std::optional<Voice>> channels;        // by channel number
};

SdlAudioOutput::State::Voice* SdlAudioOutput::State::Playing(int channel) {
    std::optional<Voice>& voice = channels[static_cast<std::size_t>(channel)];
    if (voice && Mix_Playing(channel) == 0)
        voice.reset();
    return voice ? &*voice : nullptr;
}

Mix_Chunk* SdlAudioOutput::State::Load(const std::string& name) {
    // A null entry counts as found too, so a sound that failed is neither tried nor logged again.
    if (const auto it = chunks.find(name); it != chunks.end())
        return it->second.get();
    Chunk chunk;
    if (!IsFileName(name)) {
        Log().Error("The sound \"{}\" is not a file name; it stays silent", logging::Printable(name));
    } else {
        const std::filesystem::path file = directory / (name + ".wav");
        // The file is closed here: SDL2_mixer leaves it open when it cannot read it.
        if (SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb")) {
            // The 0 tells the loader not to close the stream, which leaves the close below as the
            // only one.
            chunk.reset(Mix_LoadWAV_RW(stream, 0));
            SDL_RWclose(stream);
        }
        if (!chunk) {
            Log().Error("Could not load the sound \"{}\" from {}: {}; it stays silent",
                        logging::Printable(name), logging::Printable(file.string()), Mix_GetError());
        }
    }
    return chunks.emplace(name, std::move(chunk)).first->second.get();
}

int SdlAudioOutput::State::FreeChannel() {
    const int count = static_cast<int>(channels.size());
    for (int channel = 0; channel < count; ++channel) {
        if (Playing(channel) == nullptr)
            return channel;
    }
    // The call returns how many channels now exist. Growing from 8 gives 16, and the first new one
    // is channel 8, the old count; if the number did not rise, there is nothing to hand out.
    const int allocated = Mix_AllocateChannels(count + kChannelGrowth);
    channels.resize(static_cast<std::size_t>(allocated));
    return allocated > count ? count : -1;
}

void SdlAudioOutput::State::Start(const PlayEvent& event, bool own) {
    Mix_Chunk* chunk = Load(event.clip);
    if (chunk == nullptr)
        return;
    const int channel = FreeChannel();
    if (channel < 0) {
        Log().Error("No channel is left to play \"{}\"", logging::Printable(event.clip));
        return;
    }
    // Read at this point rather than when the event was recorded, so mute and loop are the
    // source's current ones, and the source must still exist.
    const AudioSource& source = *event.source;
    // Set before playback starts, because a channel keeps the volume of its previous sound and the
    // new one would begin at that level.
    Mix_Volume(channel, ChannelVolume(event.volume, source.mute()));
    // A loop count of -1 repeats without end and 0 plays once; one-shots get 0 even when their
    // source loops.
    if (Mix_PlayChannel(channel, chunk, own && source.loop() ? -1 : 0) < 0) {
        Log().Error("Could not play \"{}\": {}", logging::Printable(event.clip), Mix_GetError());
        return;
    }
    // Recorded only once playback has started, so a failed start leaves the channel free.
    channels[static_cast<std::size_t>(channel)] = Voice{&source, source.lifetime(), own, event.volume};
}

void SdlAudioOutput::State::Release(int channel) {
    Mix_HaltChannel(channel);
    channels[static_cast<std::size_t>(channel)].reset();
}

void SdlAudioOutput::State::Halt(const AudioSource* source, bool ownOnly) {
    for (int channel = 0; channel < static_cast<int>(channels.size()); ++channel) {
        const Voice* voice = Playing(channel);
        if (voice != nullptr && voice->source == source && (voice->own || !ownOnly)) {
            Release(channel);
        }
    }
}

void SdlAudioOutput::State::Apply(const PlayEvent& event) {
    switch (event.kind) {
        case PlayEvent::Kind::Play:
            // The old clip is halted before the new one is loaded, so it stops even when the new
            // sound turns out to be missing. One-shots of the source play on.
            Halt(event.source, true);
            Start(event, true);
            break;
        case PlayEvent::Kind::PlayOneShot:
            Start(event, false);
            break;
        case PlayEvent::Kind::Stop:
            Halt(event.source, false);
            break;
    }
}

void SdlAudioOutput::State::Follow(const Mixer& mixer) {
    const std::vector<AudioSource*>& sources = mixer.sources();
    for (int channel = 0; channel < static_cast<int>(channels.size()); ++channel) {
        const Voice* voice = Playing(channel);
        if (voice == nullptr)
            continue;
        // The lifetime settles whether the pointer may be followed, as a new source can sit at a
        // destroyed one's address. The list search also drops sources that belong to another
        // mixer. Only a voice that passes both has its source read below.
        if (voice->lifetime.expired() || std::ranges::find(sources, voice->source) == sources.end()) {
            Release(channel);
        } else {
            // Uses the volume stored from the event, so later volume changes on the source do not
            // reach a sound already playing, while mute does.
            Mix_Volume(channel, ChannelVolume(voice->volume, voice->source->mute()));
        }
    }
}

SdlAudioOutput::SdlAudioOutput(const std::filesystem::path& soundDirectory)
    : state_(std::make_unique<State>(soundDirectory)) {
    // An argument of -1 only asks for the current number of channels, so the table starts with one
    // empty record for each.
    state_->channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(-1)));
}

SdlAudioOutput::~SdlAudioOutput() = default;

void SdlAudioOutput::Play(const std::vector<PlayEvent>& events) {
    for (const PlayEvent& event : events) state_->Apply(event);
}

void SdlAudioOutput::Play(const Mixer& mixer) {
    const std::vector<AudioSource*>& sources = mixer.sources();
    for (const PlayEvent& event : mixer.events()) {
        // Compares addresses without following them, since the log may still name sources that
        // have been destroyed.
        if (std::ranges::find(sources, event.source) != sources.end())
            state_->Apply(event);
    }
    // Runs after the events, so voices they have just started are checked as well.
    state_->Follow(mixer);
}

}  // namespace audio
