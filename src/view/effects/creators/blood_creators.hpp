#pragma once
// Blood on hits and deaths: splashes of three sizes, gushes, sprays, arterial
// squirts with their sound, drips, block overlays and background sprays that
// splat on the wall behind the scene.

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "units/unit_enums.hpp"

struct BloodCreators {
    static void CreateBloodSplashEffect(BloodColor color, float x, float y, float xI, float yI);
    static void CreateBloodSmallSplashEffect(BloodColor color, float x, float y, float xI,
                                             float yI);
    static void CreateBloodTinySplashEffect(BloodColor color, float x, float y, float xI, float yI);
    static void CreateBloodSprayExplodeEffect(BloodColor color, float x, float y, float xI,
                                              float yI);
    static void CreateBloodGushEffect(BloodColor color, float x, float y, float xI, float yI,
                                      bool dots, bool slimes);
    static void CreateLargeBloodGushEffect(BloodColor color, float x, float y, float xI, float yI);
    static void CreateBloodArteryEffect(BloodColor color, float x, float y, int direction);
    static void PlayBloodSquirtSound(float x, float y, float volume);
    static void CreateBloodParticlesDrip(float x, float y, float offsetXRadius, float offsetYRadius,
                                         float scaleM, BloodColor color);
    // The transform of a new random block overlay, or null.
    static engine::Transform* GetBloodOverlay();
};
