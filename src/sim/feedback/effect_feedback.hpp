#pragma once
// What the simulation asks the effects to show and the sound to play: puffs,
// sprays, blood, explosions, gibs, sounds and reaction bubbles, each a virtual
// function that does nothing until the effects install their sink
// (view/effects/effects_feedback.hpp). Whatever the world needs back from one
// of them (an object it keeps, a value it reads) is not feedback and stays out.

#include <memory>
#include <string>

#include "engine/math/vector.hpp"
#include "feedback/explosion_size.hpp"
#include "feedback/feedback_sink.hpp"
#include "units/unit_enums.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class Material;
class Object;
class Transform;
}  // namespace engine
class Shrapnel;

// The defaults ignore what they are told.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class EffectFeedback : public FeedbackSink<EffectFeedback> {
  public:
    // ---- raised by units, heroes, players, the map, terrain, triggers, ai and projectiles ----

    // ---- raised by enemies, objects and vehicles ----

    // The clip sets a unit's voice holder carries, by role.
    enum class UnitSound {
        Attack,
        Defend,
        Hurt,
        Effort,
        Greeting,
        Confused,
        Attract,
        Knocked,
        DeathGargle,
        Fall,
        Special
    };

    // Fire and smoke.
    virtual void MuzzleFlash(float x, float y, float z, float xI, float yI,
                             engine::Transform* parent) {}
    virtual void TankCannonMuzzleFlash(float x, float y, float z, float xI, float yI) {}
    virtual void Plumes(float x, float y, int count, float radius, float force, float xI,
                        float yI) {}
    virtual void BlackPlumeParticle(float x, float y, float z, float force, float xI, float yI,
                                    float lifeM, float sizeM) {}
    virtual void FireSparks(float x, float y, int count, float offsetRadius, float force, float xI,
                            float yI, float redM) {}
    // One of the effects' flames over a burning body.
    virtual void BurningBodyFlame(float x, float y, float z) {}
    // A flame licking out of a burning door round (x, y), and the six a door
    // throws out as it blows up.
    virtual void EscapingDoorFlame(float x, float y) {}
    virtual void ExplodingDoorFlames(float x, float y) {}

    // Explosions (the damage is the caller's).
    virtual void Explosion(float x, float y, float offsetXRadius, float offsetYRadius,
                           float disturbRange, float delayM, float puffSpeed, float shakeM,
                           float volume, bool groundWave) {}
    virtual void ExplosionRangePop(float x, float y, float z, float range) {}
    virtual void ShaderExplosion(ExplosionSize size, engine::Vector3 position, float delay) {}

    // Blood, pieces and puffs.
    virtual void BloodParticles(BloodColor color, float x, float y, int count, float offsetXRadius,
                                float offsetYRadius, float force, float xI, float yI) {}
    virtual void BloodArtery(BloodColor color, float x, float y, int direction) {}
    // Pieces of a shrapnel template flung round (x, y).
    virtual void Shrapnel(::Shrapnel* original, float x, float y, float radius, float force,
                          float count, float xI, float yI) {}
    // The gibs of a gib holder (`holder`, the holder component, or null) flung from
    // (x, y), in the material given or their own.
    virtual void Gibs(engine::Object* holder, float x, float y, float xForce, float yForce,
                      float xI, float yI) {}
    virtual void Gibs(engine::Object* holder, std::shared_ptr<engine::Material> material, float x,
                      float y, float xForce, float yForce, float xI, float yI) {}
    // A broken doodad's gib holder: blown out from where it sits, thrown out of
    // the doodad it is nested in, or thrown from the doodad's middle (center) away
    // from the hit.
    virtual void ExplodeGibHolder(engine::Object* holder, float xI, float yI, float rotM) {}
    virtual void NestedGibs(engine::Object* holder, float hitX, float hitY, float xForce,
                            float yForce, float xI, float yI) {}
    virtual void Gibs(engine::Object* holder, float centerX, float centerY, float hitX, float hitY,
                      float xForce, float yForce, float xI, float yI) {}
    // One piece of a gib holder (`piece`, the gib component) flung from (x, y).
    virtual void ThrowGib(engine::Object* piece, std::shared_ptr<engine::Material> material,
                          float centerX, float centerY, float xForce, float yForce, float xI,
                          float yI, int flipDirection) {}
    virtual void FallPoof(float x, float y, int direction, BloodColor color) {}
    virtual void LandPoof(float x, float y, int direction, BloodColor color) {}
    virtual void PuffDisappear(float x, float y, float xI, float yI) {}
    virtual void SparkleDisappear(float x, float y, float xI, float yI) {}
    virtual void DistortionWobbleLargeRing(float x, float y, float delay) {}
    virtual void GlassShards(float x, float y, int count, float offsetXRadius, float offsetYRadius,
                             float disturbRange, float force, float xI, float yI, float shakeM,
                             float shakeSpeedM, float volume, float sizeM) {}

    // Signs.
    virtual void AmmoBubble(float x, float y) {}
    // A reaction bubble the world keeps (`bubble`, the bubble component, or null):
    // shown, shown again once it is gone, sent away, stopped.
    virtual void ShowBubble(engine::Object* bubble) {}
    virtual void RestartBubbleIfHidden(engine::Object* bubble) {}
    virtual void SendBubbleAway(engine::Object* bubble) {}
    virtual void StopBubble(engine::Object* bubble) {}
    // The bubble rests in place; never without one shown.
    virtual bool IsBubbleAtRest(engine::Object* bubble) { return false; }

    // Sounds. A unit's clip set from the voice holder it carries (`holder`, the
    // holder component, or null), played at `at`; null when nothing plays.
    virtual engine::AudioSource* PlayUnitSound(engine::Object* holder, UnitSound set, float volume,
                                               engine::Vector3 at, float pitch, bool bypassReverb,
                                               bool bypassEffects, bool neverPool) {
        return nullptr;
    }
    // Whether the holder has clips for a role; without sounds it has none.
    virtual bool HasUnitSound(engine::Object* holder, UnitSound set) { return false; }
    // A generated clip by name, played at `at`.
    virtual void PlaySound(const std::string& clip, float volume, engine::Vector3 at, float pitch) {
    }
    // The same at a pitch of `pitch` + `pitchSpread` × a draw of the effects' stream
    // (drawn only when it plays).
    virtual void PlaySoundSpread(const std::string& clip, float volume, engine::Vector3 at,
                                 float pitch, float pitchSpread) {}
    // A generated clip by name for a source the world plays itself; null without
    // sounds.
    virtual std::shared_ptr<engine::AudioClip> SoundClip(const std::string& name) {
        return nullptr;
    }
    virtual void FadeOutMusic() {}
    // The victory sting is playing; never without sounds.
    virtual bool IsVictoryStingPlaying() { return false; }
};

#pragma GCC diagnostic pop
