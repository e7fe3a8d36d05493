/*
 * Emits a fixed burst at each enable, while Awake decides whether the system also runs by itself.
 */
#include "game/destructible/ParticleEmitter.h"

#include "platform/particles/ParticleSystem.h"

namespace tessera {

void ParticleEmitter::Awake() {
    if (PlayOnAwake) {
        _particleSystem.Play();
    } else {
        _particleSystem.Stop();
    }
}

void ParticleEmitter::OnEnable() { _particleSystem.Emit(EmitOnEnable); }

}  // namespace tessera
