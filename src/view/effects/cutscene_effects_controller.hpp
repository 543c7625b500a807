#pragma once
// The effects of the story and cutscene scenes: blood emitters that the blood
// sprays use, whatever the colour, when a scene has no level effects controller.

#include "engine/engine.hpp"
#include "engine/particles/particle_emitter.hpp"

class CutsceneEffectsController : public engine::Behaviour {
    KAVOX_COMPONENT(CutsceneEffectsController, engine::Behaviour)

  public:
    CutsceneEffectsController() = default;
    engine::Ref<engine::ParticleEmitter> bloodParticlesBig, bloodParticlesDots;

    static CutsceneEffectsController* instance();
    void Awake() override;
    void OnDestroy() override;
};
