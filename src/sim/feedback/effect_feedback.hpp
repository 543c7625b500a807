#pragma once
// What the simulation asks the effects to show and the sound to play: puffs,
// sprays, blood, explosions, gibs, sounds and reaction bubbles, each a virtual
// function that does nothing until the effects install their sink
// (view/effects/effects_feedback.hpp). Whatever the world needs back from one
// of them (an object it keeps, a value it reads) is not feedback and stays out.

#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "feedback/explosion_size.hpp"
#include "feedback/feedback_sink.hpp"
#include "units/unit_enums.hpp"

class Shrapnel;
class TestMarvadiAnim;
namespace engine {
class AudioClip;
class AudioSource;
class Material;
class Object;
class ParticleSystem;
class Transform;
}  // namespace engine

// The looks of an idle hero's kick bubble: waiting, a voter beside it, kicked.
enum class KickBubbleLook : int { Waiting = 0, VoterBeside = 1, Kicked = 2 };

// The looks a grid blast's template gives each cell it floods: puffs (its
// flame puff and the puffs it picks from), flashes (flickering flames) and puff
// spawners (a cloud that keeps letting go puffs a while).
enum class BlastPuffLook : int {
    FlameCandle1,
    FlameCandle2,
    WhiteFlashPopSmall,
    DisappearRing,
    SmokeSmall1,
    SmokeSmall2
};
enum class BlastFlashLook : int { Flame1, Flame2, Flame3 };
enum class BlastSpawnerLook : int { TearGasCloud };

// The defaults ignore what they are told.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class EffectFeedback : public FeedbackSink<EffectFeedback> {
  public:
    // ---- raised by units, heroes, players, the map, terrain, triggers, ai and projectiles ----
    using V3 = engine::Vector3;
    // The default sink does nothing, so it names parameters it never reads.

    // Sparks: from a shot hitting, a rocket blowing up, metal ringing, a blade grinding.
    virtual void SparkShower(float x, float y, int count, float offsetRadius, float force, float xI,
                             float yI, float redM, float particlesFloatM) {}
    virtual void SuddenSparkShower(float x, float y, int count, float offsetRadius, float force,
                                   float xI, float yI, float redM) {}
    virtual void GrindingSparkShower(float x, float y, int count, float offsetRadius, float force,
                                     float xI, float yI, float redM) {}
    virtual void SparkParticle(float x, float y, float z, float offsetRadius, float force, float xI,
                               float yI, float redM) {}
    // A shot's end: the pop where it stops, and the puff where it breaks something fragile.
    virtual void ProjectilePop(float x, float y) {}
    virtual void ProjectilePopWhite(float x, float y) {}
    virtual void ProjectileLargePop(float x, float y) {}
    virtual void ProjectilePuff(float x, float y) {}
    virtual void BulletPoof(float x, float y) {}
    // The dust of a unit moving: steps, jumps, landings and dashes.
    virtual void FootPoof(float x, float y, float delay, V3 velocity, BloodColor color) {}
    virtual void JumpPoof(float x, float y, int direction, BloodColor color) {}
    virtual void LandPoof(float x, float y, int direction, BloodColor color) {}
    virtual void DashPoof(float x, float y, int direction) {}
    virtual void AirDashPoof(float x, float y, V3 velocity) {}
    // A gun going off, the flash following the gun's holder.
    virtual void MuzzleFlash(float x, float y, float z, float xI, float yI,
                             engine::Transform* parent) {}
    // Blood of every kind: splashes, gushes, sprayed droplets and an artery's spurt.
    virtual void BloodSplash(BloodColor color, float x, float y, float xI, float yI) {}
    virtual void BloodGush(BloodColor color, float x, float y, float xI, float yI, bool dots,
                           bool slimes) {}
    virtual void BloodArtery(BloodColor color, float x, float y, int direction) {}
    virtual void BloodParticles(BloodColor color, float x, float y, int count, float offsetXRadius,
                                float offsetYRadius, float force, float xI, float yI) {}
    virtual void BloodParticles(BloodColor color, float x, float y, float z, int count,
                                float offsetXRadius, float offsetYRadius, float force, float xI,
                                float yI) {}
    virtual void BloodParticlesSmall(BloodColor color, float x, float y, float z, int count,
                                     float offsetXRadius, float offsetYRadius, float force,
                                     float xI, float yI) {}
    virtual void BloodParticlesBig(BloodColor color, float x, float y, float z, int count,
                                   float offsetXRadius, float offsetYRadius, float force, float xI,
                                   float yI) {}
    // The same at the depth blood usually takes (a bloody egg's trail).
    virtual void BloodParticlesBig(BloodColor color, float x, float y, int count,
                                   float offsetXRadius, float offsetYRadius, float force, float xI,
                                   float yI) {}
    virtual void BloodParticlesDots(BloodColor color, float x, float y, float z, int count,
                                    float offsetXRadius, float offsetYRadius, float force, float xI,
                                    float yI, float scaleM) {}
    virtual void SlimeParticles(BloodColor color, float x, float y, float z, int count,
                                float offsetXRadius, float offsetYRadius, float force, float xI,
                                float yI) {}
    // A melee blow landing.
    virtual void MeleeStrike(float x, float y, float xI, float yI) {}
    // A zombie rising.
    virtual void ReviveZombie(float x, float y) {}
    // The aura a revived zombie gives off now and then, riding on it.
    virtual void RevivedZombieAura(float x, float y, float z, engine::Transform& unit) {}
    // A grenade about to go off, the warning riding on it.
    virtual void RedWarning(float x, float y, engine::Transform* parent) {}
    virtual void RedWarningDiamondHuge(float x, float y, engine::Transform* parent) {}
    // An explosion, and the ring showing its reach. With `groundWave` the blast
    // also sends a dust wave along the ground, which knocks units: that wave is
    // play, so this starts it in the simulation and then shows the rest.
    void Exploded(float x, float y, float offsetXRadius, float offsetYRadius, float disturbRange,
                  float delayM, float puffSpeed, float shakeM, float volume, bool groundWave);
    virtual void ShowExploded(float x, float y, float offsetXRadius, float offsetYRadius,
                              float disturbRange, float delayM, float puffSpeed, float shakeM,
                              float volume) {}
    virtual void ExplosionRangePop(float x, float y, float z, float range) {}
    // A unit torn apart: the gibs its template gives it thrown from (x, y) in the
    // body's material, and the frozen body's shards of ice as dust.
    virtual void GibsThrown(const TestMarvadiAnim& unit, std::shared_ptr<engine::Material> material,
                            float x, float y, float xForce, float yForce, float xI, float yI) {}
    virtual void FrozenShatterDust(float x, float y, float z, int count, float xOffsetRadius,
                                   float yOffsetRadius, float force, float xI, float yI) {}
    // A unit shocked: a spark riding on the unit, turned either way.
    virtual void ElectricShock(float x, float y, float z, float delay, V3 velocity,
                               engine::Transform& unit) {}
    // Acid on a unit: its body covered, its skeleton (standing, or lying when the
    // unit is dead) made once and kept on the unit, the skeleton bursting from a
    // hit, and the slime the unit melts into.
    virtual void CoveredInAcid(TestMarvadiAnim& unit) {}
    virtual void SkeletonMade(TestMarvadiAnim& unit, bool dead) {}
    virtual void SkeletonBurst(TestMarvadiAnim& unit, float hitX, float hitY, float hitXI,
                               float hitYI) {}
    virtual void Melting(TestMarvadiAnim& unit, bool dead) {}
    // Whether every piece of the skeleton the effects made for the unit has gone
    // (a unit has a skeleton only where there are effects).
    virtual bool SkeletonFallenApart(const TestMarvadiAnim& unit) { return false; }
    // A unit burnt, flashed or blinded.
    virtual void Smoke(float x, float y, float delay, V3 velocity) {}
    virtual void WhiteFlashPop(float x, float y) {}
    virtual void ShrapnelBlindStar(float x, float y, float radius, float force, float count,
                                   float xI, float yI, engine::Transform* unit) {}
    // Pieces thrown from a template (a gun's spent shells, ...).
    virtual void ShrapnelSpray(::Shrapnel* original, float x, float y, float radius, float force,
                               float count, float xI, float yI) {}
    // A hero earning a life.
    virtual void FreeLifeBubble(float x, float y) {}
    // A reaction bubble over a unit (one the effects made) shown again from its start.
    virtual void BubbleRestarted(engine::Behaviour& bubble) {}
    // A caged prisoner's call for rescue over `prisoner`, shown again from its
    // start for `life` seconds: the bubble made the first time (`bubble` null)
    // is given back to be passed in later (null without effects).
    virtual engine::GameObject* SaveMeBubble(engine::Transform& prisoner,
                                             engine::GameObject* bubble, float life) {
        return nullptr;
    }
    // The kick bubble over an idle hero: made over the hero and shown (the
    // bubble's object, or null without effects), shown again, sent away, and
    // given its look.
    virtual engine::GameObject* KickBubbleMade(engine::Transform& hero, float x, float y) {
        return nullptr;
    }
    virtual void KickBubbleShownAgain(engine::GameObject& bubble) {}
    virtual void KickBubbleGoesAway(engine::GameObject& bubble) {}
    virtual void KickBubbleLooks(engine::GameObject& bubble, KickBubbleLook look) {}
    // A level's trigger setting the victory fireworks off.
    virtual void FireworksForcedOn() {}
    // The level's map is going: every pooled effect still in use goes back to its bank.
    virtual void LevelMapGone() {}
    // Trails behind what flies. A fire trail is a particle system made at the
    // parent's offset, which the caller moves and lets die out; null without effects.
    virtual engine::ParticleSystem* FireTrail(engine::Transform* parent, V3 localOffset) {
        return nullptr;
    }
    virtual engine::ParticleSystem* SmallFireTrail(engine::Transform* parent, V3 localOffset) {
        return nullptr;
    }
    // One puff of a rocket's smoke trail, of the first or the second kind.
    virtual void SmokeTrailPuff(bool firstKind, float x, float y, V3 velocity) {}
    // A grenade's coloured trail: started (the trail, or null without effects),
    // then moved along while it lives.
    virtual engine::Behaviour* GrenadeTrailStarted(float x, float y, float z, float life,
                                                   engine::Color color) {
        return nullptr;
    }
    virtual void GrenadeTrailMoved(engine::Behaviour& trail, V3 position, float life) {}
    // The speed streak behind a hero: made on the hero, switched off, and left
    // off until it is shown (null without effects); then shown (a streak shown
    // again starts afresh) or switched off, and given its length in seconds.
    virtual engine::Behaviour* HeroTrailMade(engine::Transform& hero) { return nullptr; }
    virtual void HeroTrailShown(engine::Behaviour& trail, bool shown) {}
    virtual void HeroTrailLength(engine::Behaviour& trail, float seconds) {}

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
    virtual void TankCannonMuzzleFlash(float x, float y, float z, float xI, float yI) {}
    virtual void Plumes(float x, float y, int count, float radius, float force, float xI,
                        float yI) {}
    virtual void BlackPlumeParticle(float x, float y, float z, float force, float xI, float yI,
                                    float lifeM, float sizeM) {}
    // A puff of grey exhaust, as a jetpack's nozzle blows.
    virtual void PlumeParticle(float x, float y, float z, float force, float xI, float yI,
                               float lifeM, float sizeM) {}
    // The same at the plumes' own depth (a flare's or a shell's smoke trail).
    virtual void PlumeParticle(float x, float y, float force, float xI, float yI, float lifeM,
                               float sizeM) {}
    virtual void FireSparks(float x, float y, int count, float offsetRadius, float force, float xI,
                            float yI, float redM) {}
    // One of the effects' flames over a burning body.
    virtual void BurningBodyFlame(float x, float y, float z) {}
    // One flame of the sheet that burns behind what flies on fire (a lost soul's trail).
    virtual void BackgroundFlameParticle(float x, float y, float z) {}
    // One flame of a rolling flame wall at (x, y, z), lit `delay` seconds late.
    virtual void WallFlame(float x, float y, float z, float delay) {}
    // A grid blast's looks at a cell: a puff turned `angle` degrees about the
    // view axis (mirrored in x when asked), a flash, each shown `delay` seconds
    // late; and a puff spawner.
    virtual void GridBlastPuff(BlastPuffLook look, float x, float y, float delay, float angle,
                               bool mirrorX) {}
    virtual void GridBlastFlash(BlastFlashLook look, float x, float y, float delay) {}
    virtual void GridBlastPuffSpawner(BlastSpawnerLook look, float x, float y) {}
    // A flame licking out of a burning door round (x, y), and the six a door
    // throws out as it blows up.
    virtual void EscapingDoorFlame(float x, float y) {}
    virtual void ExplodingDoorFlames(float x, float y) {}

    // Explosions (the damage is the caller's; a ground wave is started here, as
    // with Exploded).
    void Explosion(float x, float y, float offsetXRadius, float offsetYRadius, float disturbRange,
                   float delayM, float puffSpeed, float shakeM, float volume, bool groundWave);
    virtual void ShowExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                               float disturbRange, float delayM, float puffSpeed, float shakeM,
                               float volume) {}
    virtual void ShaderExplosion(ExplosionSize size, engine::Vector3 position, float delay) {}

    // Blood, pieces and puffs.
    // Pieces of a shrapnel template flung round (x, y).
    virtual void Shrapnel(::Shrapnel* original, float x, float y, float radius, float force,
                          float count, float xI, float yI) {}
    // The gibs of a gib holder (`holder`, the holder component, or null) flung from
    // (x, y), in the material given or their own.
    virtual void Gibs(engine::Object* holder, float x, float y, float xForce, float yForce,
                      float xI, float yI) {}
    virtual void Gibs(engine::Object* holder, std::shared_ptr<engine::Material> material, float x,
                      float y, float xForce, float yForce, float xI, float yI) {}
    // A burst of `count` leaves (rounded up to odd) in the level's leaf colour,
    // flung from within `range` of (x, y) at depth z.
    virtual void LeafBurst(float x, float y, float z, int count, float range, float xI, float yI,
                           float force) {}
    // A broken doodad's gib holder: blown out from where it sits, thrown out of
    // the doodad it is nested in, or thrown from the doodad's middle (center) away
    // from the hit.
    virtual void ExplodeGibHolder(engine::Object* holder, float xI, float yI, float rotM) {}
    // The same holder's gibs flung out round the point (x, y, z) with `force`,
    // each as far out as it lies from the point, spinning away from it.
    virtual void ExplodeGibHolderCircular(engine::Object* holder, float x, float y, float z,
                                          float xI, float yI, float force, float rotM) {}
    virtual void NestedGibs(engine::Object* holder, float hitX, float hitY, float xForce,
                            float yForce, float xI, float yI) {}
    virtual void Gibs(engine::Object* holder, float centerX, float centerY, float hitX, float hitY,
                      float xForce, float yForce, float xI, float yI) {}
    // A broken doodad's whole picture (`sprite`, its sprite quad) drops as one
    // piece of the kind `gibsType` (a DoodadGibsType) at (x, y).
    virtual void DoodadGib(engine::Object* sprite, int gibsType,
                           std::shared_ptr<engine::Material> material, float x, float y, float xI,
                           float yI, float flipDirection) {}
    // One piece of a gib holder (`piece`, the gib component) flung from (x, y).
    virtual void ThrowGib(engine::Object* piece, std::shared_ptr<engine::Material> material,
                          float centerX, float centerY, float xForce, float yForce, float xI,
                          float yI, int flipDirection) {}
    virtual void FallPoof(float x, float y, int direction, BloodColor color) {}
    // The dust a rolling boulder throws up from the ground at (x, y), turned
    // the way `direction` says (mirrored below 0).
    virtual void BoulderRollPoof(float x, float y, int direction) {}
    virtual void PuffDisappear(float x, float y, float xI, float yI) {}
    virtual void SparkleDisappear(float x, float y, float xI, float yI) {}
    virtual void DistortionWobbleLargeRing(float x, float y, float delay) {}
    // Glass bursting from (x, y); its crash stirs the wildlife within
    // `disturbRange` on every peer, whether or not anything is drawn.
    void GlassShards(float x, float y, int count, float offsetXRadius, float offsetYRadius,
                     float disturbRange, float force, float xI, float yI, float shakeM,
                     float shakeSpeedM, float volume, float sizeM);
    virtual void ShowGlassShards(float x, float y, int count, float offsetXRadius,
                                 float offsetYRadius, float force, float xI, float yI, float shakeM,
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

    // ---- flex powers, hero perks and drones ----
    // The glow that follows a flexing hero (kind 1 golden light, 2 the shield,
    // 3 the air flex): made, its chime, gone. A hero has at most one.
    virtual void FlexEffectMade(engine::Transform& hero, int kind) {}
    virtual void FlexEffectSound(engine::Transform& hero, int kind) {}
    virtual void FlexEffectGone(engine::Transform& hero) {}
    // One dust poof of a ground wave, at the ground's surface: a shock wave's
    // (`shock`) or a blast's, its bottom cropped by `crop` pixels as the wave
    // fades, behind the ground when it is `inAir`.
    virtual void GroundWavePoof(bool shock, float x, float y, float crop, bool inAir) {}
    // A jetpack's flame puff, and a fart's green cloud.
    virtual void JetpackFlame(float x, float y, V3 velocity) {}
    virtual void FartCloud(float x, float y, V3 velocity) {}
    // ---- pocketed specials and steroids ----
    // A drop of water (a hero's sweat under steroids) spread over the radii,
    // falling from (x, y) at (xI, yI).
    virtual void WaterDrip(float x, float y, float xRadius, float yRadius, float xI, float yI) {}
    // The world's colours shift while time runs slow, for `time` seconds.
    virtual void SlowTimeEffect(float time) {}
    // A big explosion (the remote-control car's): the flash, the fire, `extra`
    // further blasts about it and `shrapnel` pieces flung at `shrapnelForce`; a
    // ground wave of `groundWaveDistance` (over 16) is started here. With a
    // `lowPassFrequencyLossM` above 0 the sound is muffled for a moment too.
    void HugeExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                       float disturbRange, float delayM, float puffSpeed, float shakeM,
                       float volume, int extra, int shrapnel, float shrapnelForce,
                       float groundWaveDistance, float flashM, float lowPassFrequencyLossM = 0.0f);
    virtual void ShowHugeExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                                   float disturbRange, float delayM, float puffSpeed, float shakeM,
                                   float volume, int extra, int shrapnel, float shrapnelForce,
                                   float flashM, float lowPassFrequencyLossM) {}
    // ---- raised by the grenades that burn, gas, split or break ----
    // Metal pieces flung from a grenade bursting at (x, y).
    virtual void GrenadeShrapnel(float x, float y, float radius, float force, int count, float xI,
                                 float yI) {}
    // One puff of a grenade's smoke (kind 1 or 2), or one flicker of its flames
    // (kind 1 to 3), `delay` seconds late and drifting at `velocity`.
    virtual void GrenadeSmoke(int kind, float x, float y, float delay, V3 velocity) {}
    virtual void GrenadeFlame(int kind, float x, float y, float delay, V3 velocity) {}
    // The same flicker at depth 0, scaled by (xScale, yScale): a fire shotgun's
    // pellet mirrors its flames the way it flies.
    virtual void ScaledFlame(int kind, float x, float y, float delay, float xScale, float yScale,
                             V3 velocity) {}
    // The pop of a small explosion that hurts nothing.
    virtual void SmallExplosion(float x, float y, float z, float shakeM, float volume) {}
    // A row of dust thrown up along a surface (a unit splashing into or out of
    // quicksand), in the tint of that colour of blood.
    virtual void DustParticlesRow(BloodColor color, float x, float y, int count, float offsetRadius,
                                  float xForce, float yForce, float xI, float yI) {}
    // Earth flung from where a coconut or a bag of rubbish breaks, plain or in two tints.
    virtual void DirtParticles(float x, float y, int count, float offsetRadius, float force,
                               float xI, float yI) {}
    virtual void DirtWhiteParticles(float x, float y, int count, float offsetRadius, float force,
                                    float xI, float yI, engine::Color color1,
                                    engine::Color color2) {}
    // White splashes (a coconut's milk).
    virtual void WhiteSplash(BloodColor color, float x, float y, float z, int count,
                             float offsetXRadius, float offsetYRadius, float force, float xI,
                             float yI) {}
    // One small float of evil sparks.
    virtual void EvilFloatParticle(float x, float y, float force, float xI, float yI) {}
    // The cloud of a tear-gas grenade over the centre of its cell.
    virtual void TearGasPuff(float x, float y) {}
    // ---- raised by satchel charges and the grenades that stick ----
    // The debris a satchel's blast throws out.
    virtual void SatchelShrapnel(float x, float y, float radius, float force, int count, float xI,
                                 float yI) {}
    // One of the three flames of a satchel's blast (kind 0 to 2), lit `delay` seconds late.
    virtual void SatchelFireFlicker(int kind, float x, float y, float delay, V3 velocity) {}
    // The turkey's huge blast: fire, extra blasts, debris, a ground wave (started
    // here, as with HugeExplosion) and a flash.
    void MassiveExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                          float disturbRange, float delayM, float puffSpeed, float shakeM,
                          float volume, int extraExplosionsCount, int shrapnelCount,
                          float shrapnelForce, float groundWaveDistance,
                          float lowPassFrequencyLossM, float flashEffectM);
    virtual void ShowMassiveExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                                      float disturbRange, float delayM, float puffSpeed,
                                      float shakeM, float volume, int extraExplosionsCount,
                                      int shrapnelCount, float shrapnelForce,
                                      float lowPassFrequencyLossM, float flashEffectM) {}
    // A puff of dust where a rolling bomb bounced, turned by `angle` degrees.
    virtual void BombBouncePuff(float x, float y, float z, float angle) {}
    // One particle of the alien lure's purple smoke.
    virtual void PurplePlumeParticle(float x, float y, float z, float force, float xI, float yI,
                                     float lifeM, float sizeM) {}

    // ---- the heroes' special bullets ----
    // The teleport's flash where the hero leaves, and its burst where he lands.
    virtual void TeleportFlexOut(float x, float y) {}
    // The burst where the teleported hero lands sends a small shock wave along
    // the ground (started here) whatever the level shows of it.
    void TeleportFlexExplosion(float x, float y);
    virtual void ShowTeleportFlexExplosion(float x, float y) {}
    // The plasma bolt's blue pop at a unit it has passed.
    virtual void XandruPlasmaPop(float x, float y) {}
    // One spark of the magic a warlock's orb trails, drifting at (xI, yI).
    virtual void SummonMagicParticle(float x, float y, float xI, float yI) {}
    // A gust of wind left by a whirling boomerang, riding on it (`parent`),
    // turned `rotation` degrees and spinning at `rotationSpeed`.
    virtual void BoomerangWind(float x, float y, float z, float xI, float yI,
                               engine::Transform* parent, float rotationSpeed, float rotation) {}
    // ---- the sword heroes ----
    // The large slash a dashing blade leaves where it cut something.
    virtual void MeleeStrikeLarge(float x, float y, float xI, float yI) {}
    // ---- the ground vehicles ----
    // Ice on a frozen vehicle, following it.
    virtual void FreezeDamage(float x, float y, engine::Transform* parent) {}
};

#pragma GCC diagnostic pop
