#pragma once
// Effects that stick to something: a knife stuck in an enemy soldier, following
// his assassination frames until he tumbles or three seconds pass; the lightning
// that flashes on a force field at random intervals; a urine droplet that falls
// to its ground height and may splash back into a few smaller ones.

#include <vector>

#include "core/pools/poolable_effect.hpp"
#include "engine/engine.hpp"
#include "feedback/sound_holders.hpp"

namespace engine {
class SpriteSM;
}
class Mook;

class ThrowingKnifeEmbedded : public engine::Behaviour, public Effects::PoolableEffect {
    KAVOX_COMPONENT(ThrowingKnifeEmbedded, engine::Behaviour)

  public:
    float life = 3.0f;
    int frame = 0;
    engine::Ref<Mook> unit;
    engine::Ref<engine::SpriteSM> sprite;

    // A knife from `original` stuck in `soldier` (the thrown knife's entry).
    static ThrowingKnifeEmbedded* StickIn(const ThrowingKnifeEmbedded* original, Mook& soldier);

    void EffectResurrect() override;
    void EffectDie() override;
    void EffectFirstUpdate() override;
    void Start() override;
    void LateUpdate() override;
};

class ForcefieldElectricity : public engine::Behaviour {
    KAVOX_COMPONENT(ForcefieldElectricity, engine::Behaviour)

  public:
    float startSize = 1.0f;
    bool enableEmission = true;
    float MinTimeBetweenStrikes = 0.3f, MaxTimeBetweenStrikes = 1.5f;
    std::vector<engine::Ref<engine::GameObject>> spriteFrames;
    ClipArray LightningAudio;
    float ticker = 0.0f;
    // Strikes so far (what the field has shown).
    int strikes = 0;

    void Update() override;

  private:
    void Strike();
};

class UrineParticle : public engine::Behaviour {
    KAVOX_COMPONENT(UrineParticle, engine::Behaviour)

  public:
    float xI = 0.0f, yI = 0.0f;
    float groundHeight = 0.0f;
    bool makeSplashBack = false;
    engine::Ref<UrineParticle> splashBackPrefab;
    float gravity = -1.0f;

    void Awake() override;
    void Update() override;
};
