/*
 * Five systems turn the state of the Audio context into sound. Muted is restored from the
 * preferences, saved on change and copied to the app and game sources; Music and Audio entities
 * start clips, and pooled sources go back to their pool once they stop playing. The pool is put
 * into the context when PlayAudioSystem initializes, so pooled requests need that to have run.
 */
#include "app/services/audio/AudioSystems.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/config/IGameConfig.h"
#include "app/services/audio/SceneAudioSource.h"
#include "app/services/prefs/PlayerPrefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Logging.h"

namespace tessera {

namespace {

const logging::Logger& Log() { return logging::GetLogger("AudioSystems"); }

// Removal is collected too, because unmuting removes the flag.
std::unique_ptr<ecs::Collector<AudioEntity>> MutedChanges(AudioContext& context) {
    return context.CreateCollector(AudioMatcher::Muted(), ecs::GroupEvent::AddedOrRemoved);
}

// Makes a source by instantiating the named resource; null, with the error logged, when that fails.
AudioSourceHandle MakePooledSource(engine::Host& host, const std::string& templateName) {
    const auto prefab = host.resources().Load(templateName);
    if (!prefab) {
        Log().Error("There is no audio-source template \"{}\"", templateName);
        return nullptr;
    }
    engine::SceneObject* object = host.Instantiate(*prefab);
    SceneAudioSource* carrier = object == nullptr ? nullptr : object->GetComponent<SceneAudioSource>();
    if (carrier == nullptr) {
        Log().Error("The audio-source template \"{}\" made no audio source", templateName);
        // An instance without an audio source would otherwise stay in the scene unused.
        if (object != nullptr)
            host.Destroy(*object);
        return nullptr;
    }
    return AudioSourceHandle(carrier->source());
}

}  // namespace

MutedUserDataSystem::MutedUserDataSystem(Contexts& contexts)
    : ReactiveSystem(MutedChanges(contexts.audio())), _context(contexts.audio()) {}

// Only a stored 1 sets the flag; a missing key reads as 0 and leaves it alone. Setting it also
// wakes both muted systems, whose collectors exist since construction.
void MutedUserDataSystem::Initialize() {
    if (PlayerPrefs::GetInt(Key, 0) == 1)
        _context.isMuted(true);
}

// Passes everything, since after unmuting the entity no longer carries the flag; Execute reads the
// context instead.
bool MutedUserDataSystem::Filter(AudioEntity* /*entity*/) { return true; }

void MutedUserDataSystem::Execute(std::vector<AudioEntity*>& /*entities*/) {
    PlayerPrefs::SetInt(Key, _context.isMuted() ? 1 : 0);
}

MuteAudioSystem::MuteAudioSystem(Contexts& contexts)
    : ReactiveSystem(MutedChanges(contexts.audio())), _context(contexts.audio()) {}

bool MuteAudioSystem::Filter(AudioEntity* /*entity*/) { return true; }

void MuteAudioSystem::Execute(std::vector<AudioEntity*>& /*entities*/) {
    const bool muted = _context.isMuted();
    // Either source may be unset or destroyed, so each is tested first. Pooled sources are not
    // touched here; PlayAudioSystem's filter stops new requests on them.
    if (_context.hasAppAudioSource() && _context.appAudioSource().Value)
        _context.appAudioSource().Value->setMute(muted);
    if (_context.hasGameAudioSource() && _context.gameAudioSource().Value)
        _context.gameAudioSource().Value->setMute(muted);
}

MusicSystem::MusicSystem(Contexts& contexts)
    : ReactiveSystem(contexts.audio().CreateCollector(AudioMatcher::Music(), ecs::GroupEvent::Added)) {}

bool MusicSystem::Filter(AudioEntity* entity) { return entity->hasMusic(); }

void MusicSystem::Execute(std::vector<AudioEntity*>& entities) {
    for (AudioEntity* entity : entities) {
        const MusicComponent& music = entity->music();
        if (!music.AudioSource) {
            Log().Error("Music has no audio source to play on");
        } else if (music.AudioClip == nullptr) {
            music.AudioSource->Stop();
        } else {
            music.AudioSource->setClip(music.AudioClip);
            music.AudioSource->Play();
        }
    }
}

PlayAudioSystem::PlayAudioSystem(Contexts& contexts, engine::Host& host)
    : ReactiveSystem(contexts.audio().CreateCollector(AudioMatcher::Audio(), ecs::GroupEvent::Added)),
      _contexts(contexts),
      _host(host) {}

void PlayAudioSystem::Initialize() {
    const IGameConfig* gameConfig = _contexts.config().gameConfig().value;
    const std::string templateName = gameConfig == nullptr ? std::string() : gameConfig->PooledAudioSource();
    engine::Host& host = _host;
    // The lambda holds a reference to the host and a copy of the name, so the host must outlive
    // the pool's use while the configuration need not.
    _contexts.audio().ReplaceAudioSourcePool(std::make_shared<ecs::ObjectPool<AudioSourceHandle>>(
        [&host, templateName] { return MakePooledSource(host, templateName); }));
}

bool PlayAudioSystem::Filter(AudioEntity* entity) { return entity->hasAudio() && !_contexts.audio().isMuted(); }

void PlayAudioSystem::Execute(std::vector<AudioEntity*>& entities) {
    for (AudioEntity* entity : entities) {
        const AudioComponent& request = entity->audio();
        // Skipped before its clip is recorded, so a request without a source does not block a
        // later one for the same clip.
        if (request.AudioClip == nullptr || !request.AudioSource)
            continue;
        // A clip plays once per batch, whatever its source: of two requests at volumes 0.5 and
        // 1.0, the first wins and 0.5 is used.
        if (std::find(_alreadyPlayed.begin(), _alreadyPlayed.end(), request.AudioClip) != _alreadyPlayed.end())
            continue;
        _alreadyPlayed.push_back(request.AudioClip);
        request.AudioSource->PlayOneShot(request.AudioClip, entity->hasVolume() ? entity->volume().Value : 1.0f);
        // Goes back to 1.0 without Pitch, because the source is reused and would keep the previous
        // request's value.
        request.AudioSource->setPitch(entity->hasPitch() ? entity->pitch().Value : 1.0f);
    }
    _alreadyPlayed.clear();
}

PushPooledAudioSourceToPoolSystem::PushPooledAudioSourceToPoolSystem(Contexts& contexts)
    : _context(contexts.audio()), _pooled(_context.GetGroup(AudioMatcher::PooledAudioSource())) {}

void PushPooledAudioSourceToPoolSystem::Execute() {
    if (!_context.hasAudioSourcePool() || _context.audioSourcePool().Value == nullptr)
        return;
    ecs::ObjectPool<AudioSourceHandle>& pool = *_context.audioSourcePool().Value;
    for (AudioEntity* entity : _pooled.GetEntities(_buffer)) {
        const AudioSourceHandle source = entity->pooledAudioSource().Value;
        if (source && source->isPlaying())
            continue;
        // A destroyed source is not pooled, but its entity still goes.
        if (source) {
            if (SceneAudioSource* carrier = SceneAudioSource::Of(*source.get()))
                carrier->sceneObject().SetActive(false);
            pool.Push(source);
        }
        entity->Destroy();
    }
}

AudioSystems::AudioSystems(Contexts& contexts, engine::Host& host) {
    Add(std::make_unique<MutedUserDataSystem>(contexts));
    Add(std::make_unique<MuteAudioSystem>(contexts));
    Add(std::make_unique<MusicSystem>(contexts));
    // Must come before the push system: a source just taken is not playing until its request is
    // handled, and would otherwise be returned to the pool too early.
    Add(std::make_unique<PlayAudioSystem>(contexts, host));
    Add(std::make_unique<PushPooledAudioSourceToPoolSystem>(contexts));
}

}  // namespace tessera
