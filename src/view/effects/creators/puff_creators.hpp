#pragma once
// The generic creators of one puff, flicker sprite or distortion ring from a
// template, and the named pops, poofs, smoke, rings, bubbles and drips built on
// them: the small visual feedback dropped where units jump, land, dash and shoot.

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "units/unit_enums.hpp"

class Puff;
class PuffTwoLayer;
class PuffLaserBurn;
class FlickerFader;
class FaderSprite;
class DistortionGrow;
class AnimatedTexture;

struct PuffCreators {
    using V3 = engine::Vector3;

    // ---- generic creators ----
    // The core: at (x, y, z), the velocity (depth dropped) when not zero, the delay
    // when above 0, parented to `parent` (world position kept) when given.
    static Puff* CreateEffect(Puff* original, float x, float y, float z, float delay, V3 velocity,
                              engine::Transform* parent);
    // The core without a parent, tinted by the blood colour (white for sewerage,
    // none and frozen).
    static Puff* CreateEffect(Puff* original, float x, float y, float z, float delay, V3 velocity,
                              BloodColor color);
    // At (x, y, z), tinted (untouched for sewerage and none), then scaled.
    static Puff* CreateEffect(Puff* original, float x, float y, float z, int xScale, int yScale,
                              BloodColor color);
    // The core at depth 0 (z unused), then scaled.
    static void CreateEffect(Puff* original, float x, float y, float z, float delay, float xScale,
                             float yScale, V3 velocity);
    static PuffTwoLayer* CreateEffect(PuffTwoLayer* original, float x, float y, float delay,
                                      V3 velocity, BloodColor color);
    static PuffLaserBurn* CreateEffect(PuffLaserBurn* original, float x, float y, float z,
                                       float delay, V3 velocity);
    static void CreateEffect(FlickerFader* original, float x, float y);
    static FlickerFader* CreateEffect(FlickerFader* original, float x, float y, float z);
    static FlickerFader* CreateEffect(FlickerFader* original, float x, float y, float z,
                                      float delay, V3 velocity);
    static FlickerFader* CreateEffect(FlickerFader* original, float x, float y, float delay,
                                      V3 velocity);
    static void CreateEffect(FlickerFader* original, float x, float y, float z, float delay,
                             float xScale, float yScale, V3 velocity);
    static DistortionGrow* CreateEffect(DistortionGrow* original, float x, float y, float delay,
                                        float z);
    // A fader sprite at (x, y, z); null when the template is none.
    static FaderSprite* CreateEffect(FaderSprite* original, float x, float y, float z);

    // ---- named creators ----
    static void CreateProjectilePopEffect(float x, float y);
    static void CreateProjectileLargePopEffect(float x, float y);
    static void CreateProjectilePopWhiteEffect(float x, float y);
    static void CreateProjectileDaskovePopEffect(float x, float y);
    static void CreateEggPopEffect(float x, float y, float z);
    static void CreateBlindedEffect(float x, float y, float delay, V3 velocity);
    static void CreateSmoke(float x, float y, float delay, V3 velocity);
    static void CreateWhiteFlashPop(float x, float y);
    static void CreateWhiteFlashPopSmall(float x, float y);
    static void CreateXandruPlasmaPop(float x, float y);
    static void CreatePunchPopEffect(float x, float y, V3 velocity);
    static void CreateDistortionWobbleSmallRingEffect(float x, float y, float delay);
    static void CreateDistortionWobbleRingEffect(float x, float y, float delay);
    static void CreateDistortionWobbleLargeRingEffect(float x, float y, float delay);
    static void CreateDistortionWobblePinchEffect(float x, float y, float delay);
    static void CreateDistortionWobbleLargeRingFullScreenEffect(float x, float y, float delay);
    static DistortionGrow* CreateDistortionHeatWaveEffect(float x, float y, float z);
    static void CreateAirDashPoofEffect(float x, float y, V3 velocity);
    static void CreateFootPoofEffect(float x, float y, float delay, V3 velocity, BloodColor color);
    static void CreateJumpPoofEffect(float x, float y, int direction, BloodColor color);
    static void CreateFallPoofEffect(float x, float y, int direction, BloodColor color);
    static void CreateLandPoofEffect(float x, float y, int direction, BloodColor color);
    static void CreateLandSplashEffect(float x, float y, int direction, BloodColor color);
    // Allowed as a remote call from any peer: it only draws.
    static void CreateDashPoofEffect_Local(float x, float y, int direction);
    // Sends the dash poof to every peer, this one included.
    static void CreateDashPoofEffect_Networked(float x, float y, int direction);
    static void CreateBoulderRollPoof_Local(float x, float y, int direction);
    static void CreateGroundExplodePoofEffect(float x, float y, int direction);
    static Puff* CreateGroundExplodePoofEffect(Puff* original, float x, float y, int direction);
    static void CreateFreezeDamageEffect(float x, float y, engine::Transform* parent);
    static void CreateBulletPoofEffect(float x, float y);
    static void CreateLaserParticle(float x, float y, engine::GameObject* attached);
};
