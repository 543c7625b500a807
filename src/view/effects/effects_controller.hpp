#pragma once
// The level's store of effect templates: every static creator of the effects
// (puffs, shrapnel, sprays, blood, explosions, gibs) reads its templates,
// emitters, sound sets and colours from the one controller of the scene and does
// nothing when the scene has none. The controller itself shows the level's
// weather objects (fog, sun, rain and ash that follow the camera), launches
// victory fireworks, keeps the billboards counting the time since the last
// accident, owns the shared reaction bubbles and maps each blood colour to its
// tint.
//
// The creators are grouped by kind in the families below, each in its own file;
// they are reached as EffectsController::CreateX.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/singletons/singleton_mono.hpp"
#include "effects/creators/blood_creators.hpp"
#include "effects/creators/debris_sprays.hpp"
#include "effects/creators/earth_sprays.hpp"
#include "effects/creators/explosion_creators.hpp"
#include "effects/creators/fluid_sprays.hpp"
#include "effects/creators/gib_creators.hpp"
#include "effects/creators/misc_creators.hpp"
#include "effects/creators/particle_creators.hpp"
#include "effects/creators/puff_creators.hpp"
#include "effects/creators/shrapnel_creators.hpp"
#include "effects/effect_factory.hpp"
#include "engine/math/color.hpp"
#include "units/unit_enums.hpp"

namespace engine {
class ParticleEmitter;
class ParticleSystem;
class Material;
class SpriteSM;
}  // namespace engine

class Puff;
class PuffTwoLayer;
class PuffLaserBurn;
class FlickerFader;
class FaderSprite;
class FaderSpriteHaldorn;
class DistortionGrow;
class Shrapnel;
class Gib;
class GibHolder;
class ExplosionRangePop;
class ReactionBubble;
class AnimatedTexture;
class SoundHolder;
class ParticleSpawner;
class Explosion;
class FullScreenFlashEffect;
class OilAccidentTicker;
class BackgroundBloodSpray;
class Unit;
namespace Effects {
class ProjectileTrail;
}

class EffectsController : public engine::Behaviour,
                          public EffectFactory,
                          public PuffCreators,
                          public ShrapnelCreators,
                          public ParticleCreators,
                          public EarthSprays,
                          public DebrisSprays,
                          public FluidSprays,
                          public BloodCreators,
                          public MiscCreators,
                          public ExplosionCreators,
                          public GibCreators {
    KAVOX_COMPONENT(EffectsController, engine::Behaviour)

  public:
    using ExplosionSize = ::ExplosionSize;

    template <class T>
    using R = engine::Ref<T>;
    using Emitter = R<engine::ParticleEmitter>;
    using System = R<engine::ParticleSystem>;
    using MaterialRef = std::shared_ptr<engine::Material>;

    EffectsController() = default;

    // ---- blood colours ----
    engine::Color RedBloodColor{1, 0, 0, 1}, GreenBloodColor{0, 1, 0, 1},
        QuicksandBloodColor{0.7f, 0.5f, 0.3f, 1}, OilBloodColor{0.1f, 0.1f, 0.1f, 1},
        FrozenBloodColor{0.19f, 0.7f, 1, 1};
    // ---- range ring ----
    R<ExplosionRangePop> explosionRangePrefab;
    // ---- stone, fire and leaf debris ----
    R<Shrapnel> shrapnelStonePrefab;
    R<FlickerFader> flame1Prefab, flame2Prefab, flame3Prefab;
    R<Shrapnel> fireSpark1Prefab, fireSpark2Prefab, leaf1Prefab, leaf2Prefab;
    R<Puff> flameCandle1Prefab, flameCandle2Prefab, flameCandle3Prefab, flameCandle4Prefab;
    // ---- blood and fluid emitters ----
    Emitter RedBloodParticlesBig, RedBloodParticlesSmall, RedBloodParticlesDots,
        GreenBloodParticlesBig, GreenBloodParticlesSmall, GreenBloodParticlesDots,
        BlackBloodParticlesBig, BlackBloodParticlesSmall, BlackBloodParticlesDots, PoopParticlesBig,
        PoopParticlesSmall, PoopBloodParticlesDots, bloodParticlesDripsRed,
        bloodParticlesDripsGreen, bloodParticlesDripsBlack, waterParticlesDrip, semenParticlesDots,
        semenParticlesSmall;
    // ---- spark, slime and trail emitters ----
    Emitter sparkParticleShower, sparkParticleFloat, sparkParticleFire, slimeParticles,
        plumePuffParticle1, plumePuffParticle2, plumePuffBigParticle1, plumePuffBigParticle2,
        slimeTrailPuffParticle1, slimeTrailPuffParticle2, slimeTrailPuffBigParticle1,
        slimeTrailPuffBigParticle2, slimeTrailPuffBigParticle3, bloodTrailPuffParticle1,
        bloodTrailPuffParticle2, bloodTrailPuffBigParticle1, bloodTrailPuffBigParticle2,
        bloodTrailPuffBigParticle3;
    // ---- flame licks ----
    System FlameLicks, OilyFlameLicks;
    // ---- more emitters ----
    Emitter bubbleParticles, flameSheetBackgroundParticle1, flameSheetBackgroundParticle2,
        flameSheetBackgroundParticle3, flameSheetBackgroundParticle4, plumePuffParticleBlack1,
        plumePuffParticleBlack2, plumePuffParticlePitchBlack, plumePuffParticleHell,
        plumePuffParticlePurple, plumePuffParticlePink, summonMagicParticle, dustParticles,
        evilFloatParticles, particlesGlassShards;
    // ---- explosion systems ----
    System ExplosionTiny, ExplosionSmall, Explosion, ExplosionLarge, ExplosionLargeNoWhite,
        ExplosionMassive, ExplosionNuclear, ExplosionTravelling, FireTrail, FireTrailSmall,
        SmokeTrail, ExplodeParticle;
    // ---- sounds ----
    R<SoundHolder> glassSoundHolder;
    // The blocks' sounds by the holder name a block carries ("Earth", "Brick", ...).
    std::map<std::string, R<SoundHolder>> blockSoundHolders;
    // ---- electricity ----
    R<Puff> electricity1Prefab, electricity2Prefab, electricity3Prefab;
    // ---- slime cover (built with the slime covers) ----
    R<engine::GameObject> slimeCoverPrefab, slimeCoverSidesPrefab;
    // ---- plume shrapnel, laser burn ----
    R<Shrapnel> plumeShrapnelPrefab;
    R<PuffLaserBurn> laserBurnSprite;
    // ---- gib templates (the doodad pieces come with the doodads) ----
    R<Gib> blankGibPrefab;
    R<engine::GameObject> blankDoodadGibPrefab, fileCabinetGibPrefab, metalDoodadGibPrefab,
        woodDoodadGibPiece;
    // ---- smoke, disappear and muzzle puffs ----
    R<Puff> puffNinjaSmokePrefab, puffDisappearPrefab, puffDisappearRingPrefab,
        sparkleDisappearPrefab, puffPeckShinePrefab, muzzleFlashPrefab, muzzleFlashMediumPrefab,
        muzzleFlashBigPrefab, muzzleFlashTankCannonPrefab, muzzleFlashRoundPrefab,
        muzzleFlashVomitPrefab, blueMuzzleFlashRoundPrefab, boomerangWindPrefab;
    // ---- muzzle glows ----
    R<DistortionGrow> muzzleFlashGlowPrefab, muzzleFlashBigGlowPrefab, muzzleFlashHugeGlowPrefab,
        muzzleFlashSmallGlowPrefab;
    // ---- trails ----
    R<Effects::ProjectileTrail> grenadeTrail, chakramTrail, predictionTrail;
    // ---- blood puffs ----
    R<Puff> bloodSplash1Prefab, bloodSplash2Prefab, bloodSmallSplash1Prefab,
        bloodSmallSplash2Prefab, bloodTinySplash1Prefab, bloodTinySplash2Prefab, bloodGush1Prefab,
        bloodGush2Prefab, bloodGush3Prefab, bloodSpurt1Prefab, bloodSpurt2Prefab, bloodSpurt3Prefab,
        bloodLargeGush1Prefab, bloodLargeGush2Prefab, bloodLargeGush3Prefab,
        bloodSprayExplode1Prefab, bloodSprayExplode2Prefab, bloodArtery1Prefab, bloodArtery2Prefab,
        bloodGushGreen1Prefab, bloodGushGreen2Prefab, bloodGushGreen3Prefab;
    R<SoundHolder> bloodSoundHolder;
    // ---- strike, pop and smoke puffs ----
    R<Puff> meleeStrikePrefab1, meleeStrikePrefabLarge, tinyPopPrefab, smokeSmall1Prefab,
        smokeSmall2Prefab, smokeSmall3Prefab;
    // ---- stun stars ----
    R<PuffTwoLayer> stunnedStars1Prefab, stunnedStars2Prefab, stunnedStars3Prefab;
    // ---- warning, flash and revive puffs ----
    R<Puff> redWarningPulsePrefab, redWarningDiamondLargePrefab, redWarningDiamondHugePrefab,
        whiteFlashPopPrefab, whiteFlashPopSmallPrefab, xandruPlasmaPop, whitePunchPopPrefab,
        airDashPoofPrefab, reviveZombiePrefab, revivedZombiePassivePrefab, undeadSelfRevivePrefab;
    // ---- distortions ----
    R<DistortionGrow> distortionWobbleSmallGrowPrefab, distortionWobbleGrowPrefab,
        distortionWobbleLargeGrowPrefab, distortionPinchGrowPrefab, distortionHeatWavePrefab;
    // ---- movement poofs ----
    R<Puff> footPoof1Prefab, footPoof2Prefab, footPoof3Prefab, jumpPoof1Prefab, jumpPoof2Prefab,
        fallPoof1Prefab, fallPoof2Prefab, landPoof1Prefab, landPoof2Prefab, landSplash1Prefab,
        landSplash2Prefab, dashPoof1Prefab, groundExplodePoofPrefab, shockWaveExplodePoofPrefab;
    // ---- boulder roll poof: a template loaded on first use ----
    std::string boulderRollPoofPrefab;
    R<Puff> boulderRollPoof;
    // ---- bullet poof, spark shrapnel ----
    R<FlickerFader> bulletPoofPrefab;
    R<Shrapnel> explosionSparkShrapnel;
    // ---- explosion puffs ----
    R<Puff> explosion, explosionBig, explosionHuge, explosionMassive, slimeExplosion,
        slimeExplosionSmall, bloodExplosion, freezeDamageEffect;
    R<SoundHolder> explosionSoundHolder, explosionHugeSoundHolder, explosionMassiveSoundHolder,
        explosionSlimeSoundHolder;
    // ---- reaction bubbles ----
    R<ReactionBubble> freeLifeBubble, ammoBubble, kickBubble, promotedBubble;
    MaterialRef kickdDefaultMaterial, kickConfirmMaterial, kickConfirmedMaterial;
    // ---- projectile flicks ----
    R<FlickerFader> projectileFlickPuff, projectileWhiteFlickPuff, projectileLargeFlickPuff;
    // ---- afterimages: the heroes' fading copies, the undead's ghost images ----
    R<FaderSprite> faderSpritePrefab;
    R<FaderSpriteHaldorn> faderSpriteHaldornPrefab;
    // ---- egg pop ----
    R<AnimatedTexture> AlienEggPop;
    // ---- weather ----
    R<engine::Behaviour> lightningController;
    R<FullScreenFlashEffect> fullScreenFlash;
    bool rainAndLightning = false;
    R<engine::Transform> rainHolder, fogObject, thickFogObject, hellFogObject, sunObject;
    bool fireAndAsh = false;
    R<engine::Transform> ashHolder, rainFollowTransform;
    // ---- background wood ----
    R<Shrapnel> backgroundWoodShrapnel1, backgroundWoodShrapnel2, backgroundWoodShrapnel3,
        backgroundWoodShrapnel4;
    R<engine::GameObject> lightObject;
    // ---- fireworks: pooled firework templates ----
    std::vector<R<engine::Component>> fireWorks;
    float fireWorksCounter = 0.0f;
    int fireWorksCount = 0;
    bool forceFireworksOn = false;
    // ---- acid materials, read by the character controller ----
    MaterialRef mookCoveredInAcidMaterial, vekCoveredInAcidMaterial, bigMookCoveredInAcidMaterial,
        grenadierMookCoveredInAcidMaterial, dogCoveredInAcidMaterial, bigDogCoveredInAcidMaterial,
        hellBoomerCoveredInAcidMaterial;
    // ---- skeletons, read by the character controller ----
    R<GibHolder> unitSkeletonPrefab, corpseSkeletonPrefab, bigMookSkeletonPrefab,
        deadBigMookSkeletonPrefab, dogSkeletonPrefab, deadDogSkeletonPrefab, bigDogSkeletonPrefab,
        deadBigDogSkeletonPrefab, grenadierSkeletonPrefab, deadGrenadierSkeletonPrefab,
        lostSoulSkeletonPrefab;
    // ---- melting bodies, read by the character controller ----
    R<engine::GameObject> unitMeltingPrefab, bigMookMeltingPrefab, meltingCorpsePrefab,
        meltingBigMookCorpsePrefab, meltingGrenadierCorpsePrefab, acidMeltDog, acidMeltBigDog,
        acidMeltDeadDog, acidMeltDeadBigDog, acidMeltGrenadier;
    // ---- background blood ----
    R<BackgroundBloodSpray> backgroundBloodSprayPrefab;
    R<engine::GameObject> bloodSplatDecalSmallPrefab;
    // ---- drip spawners ----
    R<ParticleSpawner> waterDripSpawner, slimeDripSpawner;
    // ---- wind, read by swaying level objects ----
    float windStrength = 0.0f, gustFrequency = 0.0f, gustM = 0.0f, offsetM = 1.0f;
    // ---- shell trail, hero indicator, blood overlays ----
    R<Puff> shellSpeedTrailPrefab;
    R<engine::SpriteSM> heroIndicator;
    std::vector<R<engine::SpriteSM>> bloodBlockOverlayPrefabs;
    R<engine::Transform> oilParticleParent;
    // ---- lift-off flames, explosion spawner ----
    R<engine::GameObject> liftOffBlastFlameWall;
    R<::Explosion> ExplosionSpawner;
    // ---- accident billboards ----
    std::vector<R<OilAccidentTicker>> _oilAccidentTickers;
    float _timeSinceAccident = 0.0f;
    // ---- temple flex effects ----
    R<AnimatedTexture> muscleTempleAvatarEffect;
    R<Puff> sparklePuff;
    R<engine::GameObject> muscleTempleFlexEffectGolden, muscleTempleFlexEffectInvulnerable,
        muscleTempleFlexEffectAir;
    R<AnimatedTexture> muscleTempleFlexTeleportExplosion, muscleTempleFlexTeleportOut;

    // ---- the controller ----
    // The scene's controller: the first one switched on, or found by one search
    // of the scene (repeated only once a controller is gone); null without one.
    static EffectsController* instance();
    // The layers "Ground", "LargeObjects" and "IndestructibleGround".
    static int groundLayer();
    // Running counter that picks the next stun-star template.
    static int& stunnedStarsCount();
    // The campaign fireworks switch; nothing sets it.
    static bool& fireworksOn();
    static int& meleeStrikeYScale();

    R<Puff> BoulderRollPoof();
    void StartRainAndLightning();
    void RegisterTickingBillboard(OilAccidentTicker& ticker);
    void DeregisterTickingBillboard(OilAccidentTicker& ticker);
    void ResetAccidentTicker();
    static engine::Color GetBloodColor(BloodColor color);
    static void CreateFreeLifeBubble(float x, float y);
    static void CreatePromotedBubble(float x, float y);
    static void CreateAmmoBubble(float x, float y);
    static ReactionBubble* CreateKickPlayerBubble(float x, float y);
    // A copy of the light object 6 units above `unit`, carried by it; null
    // without a controller or a light.
    static engine::GameObject* AttachLight(Unit& unit);
    // Blood flying behind the scene, and one splat it leaves on the wall (kept for the level).
    void CreateBackgroundBloodSpray(float x, float y, float xI, float yI);
    void CreateBackgroundBloodSplat(float x, float y);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void LaunchFirework();
};
