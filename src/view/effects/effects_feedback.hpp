/*
 * Declares the sink that receives effect calls from the simulation and plays them as visuals and
 * sound. Callers see only the EffectFeedback interface, and arguments are plain numbers, enums and
 * engine base types, so the simulation needs no effects headers. Methods either fire an effect and
 * forget it, or return an object that the caller keeps and passes back to move, show or end it. As
 * the sink has no fields, such handles live entirely with the caller.
 */
#pragma once
// The effects' side of the simulation's effect feedback: every call goes to the
// creators of the scene's EffectsController (which do nothing without one).
// Installed on its engine when an EffectsController wakes.

#include "feedback/effect_feedback.hpp"

// Every method except Shared is an override, so a signature that drifts from the interface stops
// the build instead of quietly adding a new function. The bodies are spread over several source
// files, named in the section comments. A field added here would be shared by every engine that
// uses the sink.
class EffectsFeedback final : public EffectFeedback {
  public:
    // The one sink of the effects; it keeps no state, so every engine shares it.
    static EffectsFeedback& Shared();

    // ---- raised by units, heroes, players, the map, terrain, triggers, ai and projectiles ----
    void SparkShower(float x, float y, int count, float offsetRadius, float force, float xI,
                     float yI, float redM, float particlesFloatM) override;
    void SuddenSparkShower(float x, float y, int count, float offsetRadius, float force, float xI,
                           float yI, float redM) override;
    void GrindingSparkShower(float x, float y, int count, float offsetRadius, float force, float xI,
                             float yI, float redM) override;
    // Makes a single spark, so it has a z but no count, unlike the showers above.
    void SparkParticle(float x, float y, float z, float offsetRadius, float force, float xI,
                       float yI, float redM) override;
    void ProjectilePop(float x, float y) override;
    void ProjectilePopWhite(float x, float y) override;
    void ProjectileLargePop(float x, float y) override;
    void ProjectilePuff(float x, float y) override;
    void BulletPoof(float x, float y) override;
    void FootPoof(float x, float y, float delay, engine::Vector3 velocity,
                  BloodColor color) override;
    void JumpPoof(float x, float y, int direction, BloodColor color) override;
    void LandPoof(float x, float y, int direction, BloodColor color) override;
    void DashPoof(float x, float y, int direction) override;
    void AirDashPoof(float x, float y, engine::Vector3 velocity) override;
    // The parent is a pointer and so may be null as far as the type goes, while methods that
    // cannot work without a unit, such as ElectricShock, take a reference.
    void MuzzleFlash(float x, float y, float z, float xI, float yI,
                     engine::Transform* parent) override;
    void BloodSplash(BloodColor color, float x, float y, float xI, float yI) override;
    void BloodGush(BloodColor color, float x, float y, float xI, float yI, bool dots,
                   bool slimes) override;
    void BloodArtery(BloodColor color, float x, float y, int direction) override;
    // The two forms differ only by the z in front of the count. Ints convert to float without a
    // cast, so a forgotten or extra argument can select the other form and shift every value after
    // y.
    void BloodParticles(BloodColor color, float x, float y, int count, float offsetXRadius,
                        float offsetYRadius, float force, float xI, float yI) override;
    void BloodParticles(BloodColor color, float x, float y, float z, int count, float offsetXRadius,
                        float offsetYRadius, float force, float xI, float yI) override;
    // The colour chooses between two tints only: quicksand has its own, and every other value
    // gives white dust.
    void DustParticlesRow(BloodColor color, float x, float y, int count, float offsetRadius,
                          float xForce, float yForce, float xI, float yI) override;
    void BloodParticlesSmall(BloodColor color, float x, float y, float z, int count,
                             float offsetXRadius, float offsetYRadius, float force, float xI,
                             float yI) override;
    void BloodParticlesBig(BloodColor color, float x, float y, float z, int count,
                           float offsetXRadius, float offsetYRadius, float force, float xI,
                           float yI) override;
    // Same pairing as BloodParticles, but with the z form declared first; check for the z before
    // copying a call.
    void BloodParticlesBig(BloodColor color, float x, float y, int count, float offsetXRadius,
                           float offsetYRadius, float force, float xI, float yI) override;
    void BloodParticlesDots(BloodColor color, float x, float y, float z, int count,
                            float offsetXRadius, float offsetYRadius, float force, float xI,
                            float yI, float scaleM) override;
    void SlimeParticles(BloodColor color, float x, float y, float z, int count, float offsetXRadius,
                        float offsetYRadius, float force, float xI, float yI) override;
    void MeleeStrike(float x, float y, float xI, float yI) override;
    void ReviveZombie(float x, float y) override;
    void RevivedZombieAura(float x, float y, float z, engine::Transform& unit) override;
    void RedWarning(float x, float y, engine::Transform* parent) override;
    void RedWarningDiamondHuge(float x, float y, engine::Transform* parent) override;
    void ShowExploded(float x, float y, float offsetXRadius, float offsetYRadius,
                      float disturbRange, float delayM, float puffSpeed, float shakeM,
                      float volume) override;
    void ExplosionRangePop(float x, float y, float z, float range) override;
    // The unit is only read, to find its gibs. The material is taken by value, so a caller that is
    // done with it can move it in.
    void GibsThrown(const TestMarvadiAnim& unit, std::shared_ptr<engine::Material> material,
                    float x, float y, float xForce, float yForce, float xI, float yI) override;
    void FrozenShatterDust(float x, float y, float z, int count, float xOffsetRadius,
                           float yOffsetRadius, float force, float xI, float yI) override;
    // The puff becomes a child of the unit and is mirrored at random, so it travels with the unit
    // after the call.
    void ElectricShock(float x, float y, float z, float delay, engine::Vector3 velocity,
                       engine::Transform& unit) override;
    // The acid methods change the unit's own looks instead of spawning something beside it, hence
    // the non-const reference. SkeletonFallenApart only asks a question and takes the unit as
    // const.
    void CoveredInAcid(TestMarvadiAnim& unit) override;
    void SkeletonMade(TestMarvadiAnim& unit, bool dead) override;
    void SkeletonBurst(TestMarvadiAnim& unit, float hitX, float hitY, float hitXI,
                       float hitYI) override;
    void Melting(TestMarvadiAnim& unit, bool dead) override;
    bool SkeletonFallenApart(const TestMarvadiAnim& unit) override;
    void Smoke(float x, float y, float delay, engine::Vector3 velocity) override;
    void WhiteFlashPop(float x, float y) override;
    // Here and in ShrapnelSpray the count is a float, whereas the particle methods take an int.
    void ShrapnelBlindStar(float x, float y, float radius, float force, float count, float xI,
                           float yI, engine::Transform* unit) override;
    void ShrapnelSpray(::Shrapnel* original, float x, float y, float radius, float force,
                       float count, float xI, float yI) override;
    void FreeLifeBubble(float x, float y) override;
    void BubbleRestarted(engine::Behaviour& bubble) override;
    // Pass null the first time and the returned object from then on. Each call restarts the bubble
    // with the given life, and the bubble is a child of the prisoner.
    engine::GameObject* SaveMeBubble(engine::Transform& prisoner, engine::GameObject* bubble,
                                     float life) override;
    // Returns null when no bubble could be made. The three methods below take the bubble by
    // reference, so the caller must keep the result and test it before calling them.
    engine::GameObject* KickBubbleMade(engine::Transform& hero, float x, float y) override;
    void KickBubbleShownAgain(engine::GameObject& bubble) override;
    void KickBubbleGoesAway(engine::GameObject& bubble) override;
    void KickBubbleLooks(engine::GameObject& bubble, KickBubbleLook look) override;
    void FireworksForcedOn() override;
    void LevelMapGone() override;
    engine::ParticleSystem* FireTrail(engine::Transform* parent,
                                      engine::Vector3 localOffset) override;
    engine::ParticleSystem* SmallFireTrail(engine::Transform* parent,
                                           engine::Vector3 localOffset) override;
    void SmokeTrailPuff(bool firstKind, float x, float y, engine::Vector3 velocity) override;
    // Starts a trail that GrenadeTrailMoved then drives, with a new position and life on each
    // call. The result is a plain pointer and can be null, so test it before passing it on as a
    // reference.
    engine::Behaviour* GrenadeTrailStarted(float x, float y, float z, float life,
                                           engine::Color color) override;
    void GrenadeTrailMoved(engine::Behaviour& trail, engine::Vector3 position, float life) override;
    // Call this first and keep the result, which is null where there is no EffectsController. The
    // trail starts hidden and with no length, so both HeroTrailShown and HeroTrailLength are
    // needed before a streak can be seen. It is a child of the hero, so it must not be used once
    // the hero is gone.
    engine::Behaviour* HeroTrailMade(engine::Transform& hero) override;
    void HeroTrailShown(engine::Behaviour& trail, bool shown) override;
    void HeroTrailLength(engine::Behaviour& trail, float seconds) override;

    // ---- raised by enemies, objects and vehicles ----
    void TankCannonMuzzleFlash(float x, float y, float z, float xI, float yI) override;
    void Plumes(float x, float y, int count, float radius, float force, float xI,
                float yI) override;
    void BlackPlumeParticle(float x, float y, float z, float force, float xI, float yI, float lifeM,
                            float sizeM) override;
    void PlumeParticle(float x, float y, float z, float force, float xI, float yI, float lifeM,
                       float sizeM) override;
    void PlumeParticle(float x, float y, float force, float xI, float yI, float lifeM,
                       float sizeM) override;
    void FireSparks(float x, float y, int count, float offsetRadius, float force, float xI,
                    float yI, float redM) override;
    void BurningBodyFlame(float x, float y, float z) override;
    void BackgroundFlameParticle(float x, float y, float z) override;
    void WallFlame(float x, float y, float z, float delay) override;
    // The grid blast methods name their look by an enum, which keeps prefabs and materials out of
    // the caller's hands.
    void GridBlastPuff(BlastPuffLook look, float x, float y, float delay, float angle,
                       bool mirrorX) override;
    void GridBlastFlash(BlastFlashLook look, float x, float y, float delay) override;
    void GridBlastPuffSpawner(BlastSpawnerLook look, float x, float y) override;
    void EscapingDoorFlame(float x, float y) override;
    void ExplodingDoorFlames(float x, float y) override;
    // Takes the same values as ShowExploded and ends in the same creator.
    void ShowExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                       float disturbRange, float delayM, float puffSpeed, float shakeM,
                       float volume) override;
    void GroundWavePoof(bool shock, float x, float y, float crop, bool inAir) override;
    void ShaderExplosion(ExplosionSize size, engine::Vector3 position, float delay) override;
    // The type needs its leading colons because the method of the same name hides it within the
    // class.
    void Shrapnel(::Shrapnel* original, float x, float y, float radius, float force, float count,
                  float xI, float yI) override;
    // The holder may be any engine object; only a GibHolder is passed on as such. The overloads
    // are told apart by their number of arguments, the last one adding a hit point next to the
    // centre.
    void Gibs(engine::Object* holder, float x, float y, float xForce, float yForce, float xI,
              float yI) override;
    void Gibs(engine::Object* holder, std::shared_ptr<engine::Material> material, float x, float y,
              float xForce, float yForce, float xI, float yI) override;
    void LeafBurst(float x, float y, float z, int count, float range, float xI, float yI,
                   float force) override;
    // Throws the pieces from the holder's own position; the circular form takes the centre from
    // the caller.
    void ExplodeGibHolder(engine::Object* holder, float xI, float yI, float rotM) override;
    void ExplodeGibHolderCircular(engine::Object* holder, float x, float y, float z, float xI,
                                  float yI, float force, float rotM) override;
    void NestedGibs(engine::Object* holder, float hitX, float hitY, float xForce, float yForce,
                    float xI, float yI) override;
    void Gibs(engine::Object* holder, float centerX, float centerY, float hitX, float hitY,
              float xForce, float yForce, float xI, float yI) override;
    // The gibsType is the number of a DoodadGibsType value and is converted without a range check.
    void DoodadGib(engine::Object* sprite, int gibsType, std::shared_ptr<engine::Material> material,
                   float x, float y, float xI, float yI, float flipDirection) override;
    void ThrowGib(engine::Object* piece, std::shared_ptr<engine::Material> material, float centerX,
                  float centerY, float xForce, float yForce, float xI, float yI,
                  int flipDirection) override;
    void FallPoof(float x, float y, int direction, BloodColor color) override;
    void BoulderRollPoof(float x, float y, int direction) override;
    void PuffDisappear(float x, float y, float xI, float yI) override;
    void SparkleDisappear(float x, float y, float xI, float yI) override;
    void DistortionWobbleLargeRing(float x, float y, float delay) override;
    void ShowGlassShards(float x, float y, int count, float offsetXRadius, float offsetYRadius,
                         float force, float xI, float yI, float shakeM, float shakeSpeedM,
                         float volume, float sizeM) override;
    void AmmoBubble(float x, float y) override;
    // These five accept null and objects that are not bubbles. The actions then do nothing, and
    // the query answers false.
    void ShowBubble(engine::Object* bubble) override;
    void RestartBubbleIfHidden(engine::Object* bubble) override;
    void SendBubbleAway(engine::Object* bubble) override;
    void StopBubble(engine::Object* bubble) override;
    bool IsBubbleAtRest(engine::Object* bubble) override;
    // Null is a normal result, for instance when the holder has no clips for the set, so test it
    // before touching the source.
    engine::AudioSource* PlayUnitSound(engine::Object* holder, UnitSound set, float volume,
                                       engine::Vector3 at, float pitch, bool bypassReverb,
                                       bool bypassEffects, bool neverPool) override;
    // Tells whether the holder has clips for the set, not whether sound can be played at the
    // moment.
    bool HasUnitSound(engine::Object* holder, UnitSound set) override;
    void PlaySound(const std::string& clip, float volume, engine::Vector3 at, float pitch) override;
    // The pitch is raised by a random share of the spread, so pitch is the lower end of the range
    // when the spread is positive, not its middle.
    void PlaySoundSpread(const std::string& clip, float volume, engine::Vector3 at, float pitch,
                         float pitchSpread) override;
    // Returns shared ownership, so the caller may keep the clip as long as it likes, but should
    // check it for empty.
    std::shared_ptr<engine::AudioClip> SoundClip(const std::string& name) override;
    void FadeOutMusic() override;
    bool IsVictoryStingPlaying() override;
    // Flex powers, hero perks and drones (flex_perk_effects.cpp).
    void FlexEffectMade(engine::Transform& hero, int kind) override;
    void FlexEffectSound(engine::Transform& hero, int kind) override;
    void FlexEffectGone(engine::Transform& hero) override;
    void JetpackFlame(float x, float y, engine::Vector3 velocity) override;
    void FartCloud(float x, float y, engine::Vector3 velocity) override;
    void WaterDrip(float x, float y, float xRadius, float yRadius, float xI, float yI) override;
    void SlowTimeEffect(float time) override;
    // Here flashM comes before lowPassFrequencyLossM, while ShowMassiveExplosion ends with the
    // low-pass value and then the flash. All are floats, so swapped values would compile without a
    // warning.
    void ShowHugeExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                           float disturbRange, float delayM, float puffSpeed, float shakeM,
                           float volume, int extra, int shrapnel, float shrapnelForce, float flashM,
                           float lowPassFrequencyLossM) override;
    // The grenades' smoke, flames, pieces and splashes (grenade_effects_feedback.cpp).
    void GrenadeShrapnel(float x, float y, float radius, float force, int count, float xI,
                         float yI) override;
    void GrenadeSmoke(int kind, float x, float y, float delay, engine::Vector3 velocity) override;
    void GrenadeFlame(int kind, float x, float y, float delay, engine::Vector3 velocity) override;
    // Differs from GrenadeFlame by a separate scale for each axis, placed between the delay and
    // the velocity.
    void ScaledFlame(int kind, float x, float y, float delay, float xScale, float yScale,
                     engine::Vector3 velocity) override;
    void SmallExplosion(float x, float y, float z, float shakeM, float volume) override;
    void DirtParticles(float x, float y, int count, float offsetRadius, float force, float xI,
                       float yI) override;
    // Unlike DirtParticles, the caller supplies two colours here.
    void DirtWhiteParticles(float x, float y, int count, float offsetRadius, float force, float xI,
                            float yI, engine::Color color1, engine::Color color2) override;
    void WhiteSplash(BloodColor color, float x, float y, float z, int count, float offsetXRadius,
                     float offsetYRadius, float force, float xI, float yI) override;
    void EvilFloatParticle(float x, float y, float force, float xI, float yI) override;
    void TearGasPuff(float x, float y) override;

    // Satchel charges and sticky grenades (satchel_effects.cpp).
    void SatchelShrapnel(float x, float y, float radius, float force, int count, float xI,
                         float yI) override;
    void SatchelFireFlicker(int kind, float x, float y, float delay,
                            engine::Vector3 velocity) override;
    // Mind the end of the list when copying a call from ShowHugeExplosion: the low-pass value
    // stands before the flash value here.
    void ShowMassiveExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                              float disturbRange, float delayM, float puffSpeed, float shakeM,
                              float volume, int extraExplosionsCount, int shrapnelCount,
                              float shrapnelForce, float lowPassFrequencyLossM,
                              float flashEffectM) override;
    void BombBouncePuff(float x, float y, float z, float angle) override;
    void PurplePlumeParticle(float x, float y, float z, float force, float xI, float yI,
                             float lifeM, float sizeM) override;

    // The heroes' special bullets (bullet_effects_feedback.cpp).
    void TeleportFlexOut(float x, float y) override;
    void ShowTeleportFlexExplosion(float x, float y) override;
    void XandruPlasmaPop(float x, float y) override;
    void SummonMagicParticle(float x, float y, float xI, float yI) override;
    void BoomerangWind(float x, float y, float z, float xI, float yI, engine::Transform* parent,
                       float rotationSpeed, float rotation) override;

    // The sword heroes (blade_effects_feedback.cpp).
    void MeleeStrikeLarge(float x, float y, float xI, float yI) override;

    // The ground vehicles.
    void FreezeDamage(float x, float y, engine::Transform* parent) override;
};
