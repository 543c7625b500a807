/*
 * Builds one particle emitter per row of a table and stores it in the slot that row names, on the
 * effects controller or on the theme holder. AddEmitters walks the table once; MakeEmitter turns a
 * row into a child object with an emitter, dresses it through EffectsArt and sets its movement by
 * the row's Motion. Steps that read the filled slots come after that walk: the green and black
 * blood emitters get their stain colour, the spark shower gets two follower emitters, and the fire
 * sparks get wind. A plain new emitter therefore needs a row here and a field of that name.
 */
#include "effects/content/effects_emitters.hpp"

#include "effects/content/effects_art.hpp"
#include "effects/effects_controller.hpp"
#include "effects/effects_holder_theme.hpp"
#include "effects/particles/particle_animators.hpp"
#include "engine/particles/particle_emitter.hpp"

namespace effects_content {

namespace {

using engine::Color;
using engine::GameObject;
using Emitter = engine::Ref<engine::ParticleEmitter>;

// How the particles of an emitter move once out.
enum class Motion {
    Bleeds,  // fall, bounce off the terrain, stain it and splash
    Falls,   // fall and bounce off the terrain
    Floats,  // rise slowly, swell and fade
    Sparks,  // fly, sink a little and fade
    Hangs,   // stay and fade
    // Used by the two spark followers, whose looks are written in AddSparkFollowers rather than in
    // the table. MakeEmitter sets no force or colour fade for it, which leaves the particles to
    // the follow animator added afterwards.
    Copies,  // show what an animator on the emitter gives it
};

// One emitter's look, filled by position, so a new field has to go at the end with a default, as
// additive does, or the numbers in the rows shift. In a table row exactly one of the two member
// pointers is set; the follower looks leave both null, since no slot refers to them.
struct EmitterLook {
    const char* name;
    Emitter EffectsController::*controllerField;
    Emitter EffectsHolderTheme::*themeField;
    const char* sheet;
    const char* cell;
    Motion motion;
    Color tint;
    // Ranges, not start and end values: size0 to size1 and life0 to life1 become the emitter's
    // minimum and maximum. RedBloodParticlesBig, with 3, 4.5, 1.2 and 2.0, gives drops 3 to 4.5 in
    // size that live 1.2 to 2.0. Growth during a life is set apart, by sizeGrow or growSizeM.
    float size0, size1, life0, life1;
    bool additive = false;
};

// Expands to the first three members of a row: the field's name as text, which becomes the child
// object's name, then the controller pointer and a null theme pointer. Renaming a field therefore
// renames its object too.
#define C(field) #field, &EffectsController::field, nullptr
// The mirror of C for theme slots. The null in the controller's place is what sends a row to the
// theme object in AddEmitters.
#define H(field) #field, nullptr, &EffectsHolderTheme::field

constexpr Color kWhite = Color::white();
constexpr Color kRed{0.75f, 0.02f, 0.02f, 1}, kGreenBlood{0.3f, 0.8f, 0.1f, 1},
    kBlack{0.12f, 0.1f, 0.1f, 1}, kPoop{0.42f, 0.3f, 0.12f, 1};

// clang-format off
const EmitterLook kEmitters[] = {
    // Blood and fluids (the sprays tint their droplets a little; the colour is here).
    {C(RedBloodParticlesBig), "particles8", "blood_drop", Motion::Bleeds, kRed, 3, 4.5f, 1.2f, 2.0f},
    {C(RedBloodParticlesSmall), "particles8", "blood_small", Motion::Bleeds, kRed, 2, 3, 1.0f, 1.6f},
    {C(RedBloodParticlesDots), "particles8", "dot", Motion::Bleeds, kRed, 1, 2, 0.8f, 1.4f},
    {C(GreenBloodParticlesBig), "particles8", "blood_drop", Motion::Bleeds, kGreenBlood, 3, 4.5f, 1.2f, 2.0f},
    {C(GreenBloodParticlesSmall), "particles8", "blood_small", Motion::Bleeds, kGreenBlood, 2, 3, 1, 1.6f},
    {C(GreenBloodParticlesDots), "particles8", "dot", Motion::Bleeds, kGreenBlood, 1, 2, 0.8f, 1.4f},
    {C(BlackBloodParticlesBig), "particles8", "blood_drop", Motion::Bleeds, kBlack, 3, 4.5f, 1.2f, 2.0f},
    {C(BlackBloodParticlesSmall), "particles8", "blood_small", Motion::Bleeds, kBlack, 2, 3, 1, 1.6f},
    {C(BlackBloodParticlesDots), "particles8", "dot", Motion::Bleeds, kBlack, 1, 2, 0.8f, 1.4f},
    {C(PoopParticlesBig), "particles8", "blood_drop", Motion::Bleeds, kPoop, 3, 4.5f, 1.2f, 2.0f},
    {C(PoopParticlesSmall), "particles8", "blood_small", Motion::Bleeds, kPoop, 2, 3, 1, 1.6f},
    {C(PoopBloodParticlesDots), "particles8", "dot", Motion::Bleeds, kPoop, 1, 2, 0.8f, 1.4f},
    {C(bloodParticlesDripsRed), "particles8", "drip", Motion::Falls, kRed, 2, 3, 0.8f, 1.2f},
    {C(bloodParticlesDripsGreen), "particles8", "drip", Motion::Falls, kGreenBlood, 2, 3, 0.8f, 1.2f},
    {C(bloodParticlesDripsBlack), "particles8", "drip", Motion::Falls, kBlack, 2, 3, 0.8f, 1.2f},
    {C(waterParticlesDrip), "particles8", "drip", Motion::Falls, {0.6f, 0.8f, 1, 0.8f}, 2, 3, 0.8f, 1.2f},
    {C(semenParticlesDots), "particles8", "dot", Motion::Falls, kWhite, 1, 2, 0.8f, 1.4f},
    {C(semenParticlesSmall), "particles8", "blood_small", Motion::Falls, kWhite, 2, 3, 1, 1.6f},
    // Sparks, slime, plumes and trails.
    {C(sparkParticleShower), "particles8", "spark", Motion::Falls, {1, 0.9f, 0.6f, 1}, 2, 3.5f, 0.5f, 1.0f, true},
    {C(sparkParticleFloat), "particles8", "spark", Motion::Sparks, {1, 0.85f, 0.5f, 1}, 2, 3, 0.6f, 1.2f, true},
    {C(sparkParticleFire), "particles8", "ember", Motion::Sparks, kWhite, 2, 3.5f, 0.5f, 1.0f, true},
    {C(slimeParticles), "particles8", "blood_small", Motion::Bleeds, kWhite, 2, 3.5f, 1, 1.8f},
    {C(plumePuffParticle1), "particles16", "plume", Motion::Floats, {0.35f, 0.33f, 0.3f, 0.9f}, 6, 10, 0.6f, 1.0f},
    {C(plumePuffParticle2), "particles16", "smoke_soft", Motion::Floats, {0.4f, 0.38f, 0.35f, 0.9f}, 6, 10, 0.6f, 1.0f},
    {C(plumePuffBigParticle1), "particles16", "plume", Motion::Floats, {0.35f, 0.33f, 0.3f, 0.9f}, 12, 18, 0.8f, 1.3f},
    {C(plumePuffBigParticle2), "particles16", "smoke_soft", Motion::Floats, {0.4f, 0.38f, 0.35f, 0.9f}, 12, 18, 0.8f, 1.3f},
    {C(slimeTrailPuffParticle1), "particles16", "plume", Motion::Floats, {0.4f, 0.9f, 0.3f, 0.7f}, 4, 7, 0.4f, 0.7f},
    {C(slimeTrailPuffParticle2), "particles16", "smoke_soft", Motion::Floats, {0.4f, 0.9f, 0.3f, 0.7f}, 4, 7, 0.4f, 0.7f},
    {C(slimeTrailPuffBigParticle1), "particles16", "plume", Motion::Floats, {0.4f, 0.9f, 0.3f, 0.7f}, 8, 12, 0.5f, 0.9f},
    {C(slimeTrailPuffBigParticle2), "particles16", "smoke_soft", Motion::Floats, {0.4f, 0.9f, 0.3f, 0.7f}, 8, 12, 0.5f, 0.9f},
    {C(slimeTrailPuffBigParticle3), "particles16", "plume", Motion::Floats, {0.3f, 0.8f, 0.2f, 0.7f}, 10, 14, 0.5f, 0.9f},
    {C(bloodTrailPuffParticle1), "particles16", "plume", Motion::Floats, {0.7f, 0.05f, 0.05f, 0.7f}, 4, 7, 0.4f, 0.7f},
    {C(bloodTrailPuffParticle2), "particles16", "smoke_soft", Motion::Floats, {0.7f, 0.05f, 0.05f, 0.7f}, 4, 7, 0.4f, 0.7f},
    {C(bloodTrailPuffBigParticle1), "particles16", "plume", Motion::Floats, {0.7f, 0.05f, 0.05f, 0.7f}, 8, 12, 0.5f, 0.9f},
    {C(bloodTrailPuffBigParticle2), "particles16", "smoke_soft", Motion::Floats, {0.7f, 0.05f, 0.05f, 0.7f}, 8, 12, 0.5f, 0.9f},
    {C(bloodTrailPuffBigParticle3), "particles16", "plume", Motion::Floats, {0.6f, 0.03f, 0.03f, 0.7f}, 10, 14, 0.5f, 0.9f},
    {C(bubbleParticles), "particles8", "bubble", Motion::Floats, kWhite, 2, 4, 1, 2},
    {C(flameSheetBackgroundParticle1), "particles16", "flame_lick", Motion::Floats, kWhite, 8, 12, 0.4f, 0.7f, true},
    {C(flameSheetBackgroundParticle2), "particles16", "flame_lick", Motion::Floats, kWhite, 9, 13, 0.4f, 0.7f, true},
    {C(flameSheetBackgroundParticle3), "particles16", "flame_lick", Motion::Floats, kWhite, 10, 14, 0.4f, 0.7f, true},
    {C(flameSheetBackgroundParticle4), "particles16", "flame_lick", Motion::Floats, kWhite, 11, 15, 0.4f, 0.7f, true},
    {C(plumePuffParticleBlack1), "particles16", "plume", Motion::Floats, {0.15f, 0.14f, 0.13f, 0.9f}, 6, 10, 0.6f, 1.0f},
    {C(plumePuffParticleBlack2), "particles16", "smoke_soft", Motion::Floats, {0.18f, 0.17f, 0.16f, 0.9f}, 6, 10, 0.6f, 1.0f},
    {C(plumePuffParticlePitchBlack), "particles16", "plume", Motion::Floats, {0.06f, 0.06f, 0.06f, 0.9f}, 5, 9, 0.6f, 1.0f},
    {C(plumePuffParticleHell), "particles16", "plume", Motion::Floats, {0.6f, 0.15f, 0.05f, 0.85f}, 6, 10, 0.6f, 1.0f},
    {C(plumePuffParticlePurple), "particles16", "plume", Motion::Floats, {0.5f, 0.2f, 0.7f, 0.85f}, 6, 10, 0.6f, 1.0f},
    {C(plumePuffParticlePink), "particles16", "plume", Motion::Floats, {0.95f, 0.45f, 0.7f, 0.85f}, 6, 10, 0.6f, 1.0f},
    {C(summonMagicParticle), "particles8", "spark", Motion::Sparks, {0.7f, 0.4f, 1, 1}, 2, 4, 0.5f, 1.0f, true},
    {C(dustParticles), "particles8", "dot", Motion::Floats, {0.8f, 0.75f, 0.65f, 0.8f}, 1, 2, 0.6f, 1.2f},
    {C(evilFloatParticles), "particles8", "dot", Motion::Floats, kWhite, 1.5f, 3, 0.5f, 1.0f},
    {C(particlesGlassShards), "particles8", "glass", Motion::Falls, kWhite, 3, 5, 0.8f, 1.4f},
    // The theme's debris.
    {H(particlesAlienEarthDots), "particles8", "dot", Motion::Falls, {0.5f, 0.7f, 0.3f, 1}, 1, 2, 0.6f, 1.2f},
    {H(particlesDirtDots), "particles8", "dot", Motion::Falls, kWhite, 1, 2.5f, 0.6f, 1.2f},
    {H(particlesDirtSmall1), "particles8", "dirt", Motion::Falls, {0.48f, 0.38f, 0.24f, 1}, 3, 4, 0.8f, 1.4f},
    {H(particlesDirtSmall2), "particles8", "dirt", Motion::Falls, {0.4f, 0.31f, 0.2f, 1}, 3, 5, 0.8f, 1.4f},
    {H(particlesDirtSmall3), "particles8", "dirt", Motion::Falls, {0.55f, 0.44f, 0.28f, 1}, 2, 4, 0.8f, 1.4f},
    {H(particlesDirtSmallWhite), "particles8", "dirt", Motion::Falls, kWhite, 2, 4, 0.8f, 1.4f},
    {H(particlesDirtSmallerWhite), "particles8", "dot", Motion::Falls, kWhite, 1.5f, 3, 0.8f, 1.4f},
    {H(particlesSmallerWhite), "particles8", "dot", Motion::Falls, kWhite, 1, 2, 0.6f, 1.0f},
    {H(particlesFleshDots), "particles8", "dot", Motion::Falls, kWhite, 1, 2, 0.6f, 1.2f},
    {H(particlesFleshSmall1), "particles8", "blood_small", Motion::Bleeds, {0.65f, 0.2f, 0.2f, 1}, 2, 3, 0.8f, 1.4f},
    {H(particlesFleshSmall2), "particles8", "blood_small", Motion::Bleeds, {0.55f, 0.15f, 0.15f, 1}, 2, 3, 0.8f, 1.4f},
    {H(particlesFleshSmall3), "particles8", "dirt", Motion::Bleeds, {0.7f, 0.3f, 0.3f, 1}, 2, 3, 0.8f, 1.4f},
    {H(particlesFleshMedium1), "particles8", "blood_drop", Motion::Bleeds, {0.6f, 0.18f, 0.2f, 1}, 3, 5, 0.8f, 1.4f},
    {H(particlesSandDots), "particles8", "dot", Motion::Falls, kWhite, 1, 2, 0.6f, 1.2f},
    {H(particlesSandSmall1), "particles8", "dirt", Motion::Falls, {0.85f, 0.72f, 0.45f, 1}, 2, 3.5f, 0.8f, 1.3f},
    {H(particlesBoneDots), "particles8", "dot", Motion::Falls, kWhite, 1, 2, 0.6f, 1.2f},
    {H(particlesBoneSmall), "particles8", "dirt", Motion::Falls, {0.9f, 0.86f, 0.75f, 1}, 2, 3.5f, 0.8f, 1.3f},
    {H(particlesMetalSmall1), "particles8", "metal", Motion::Falls, kWhite, 2, 3.5f, 0.8f, 1.4f},
    {H(woodParticles1), "particles8", "wood", Motion::Falls, kWhite, 3, 5, 0.9f, 1.5f},
    {H(woodParticles2), "particles8", "wood", Motion::Falls, {0.85f, 0.8f, 0.7f, 1}, 3, 5, 0.9f, 1.5f},
    {H(woodParticles3), "particles8", "wood", Motion::Falls, {0.75f, 0.7f, 0.6f, 1}, 2, 4, 0.9f, 1.5f},
    {H(woodParticlesDots), "particles8", "dot", Motion::Falls, kWhite, 1, 2, 0.6f, 1.2f},
    {H(woodDarkParticles1), "particles8", "wood", Motion::Falls, {0.5f, 0.42f, 0.35f, 1}, 3, 5, 0.9f, 1.5f},
    {H(woodDarkParticles2), "particles8", "wood", Motion::Falls, {0.45f, 0.38f, 0.3f, 1}, 3, 5, 0.9f, 1.5f},
    {H(woodDarkParticles3), "particles8", "wood", Motion::Falls, {0.4f, 0.33f, 0.27f, 1}, 2, 4, 0.9f, 1.5f},
    {H(woodDarkParticles4), "particles8", "wood", Motion::Falls, {0.35f, 0.3f, 0.24f, 1}, 2, 4, 0.9f, 1.5f},
    {H(metalParticles1), "particles8", "metal", Motion::Falls, kWhite, 3, 4.5f, 0.9f, 1.5f},
    {H(metalParticles2), "particles8", "metal", Motion::Falls, {0.8f, 0.82f, 0.9f, 1}, 2, 4, 0.9f, 1.5f},
    {H(shinyMetalParticles1), "particles8", "metal", Motion::Falls, {1, 1, 1.0f, 1}, 3, 4, 0.9f, 1.5f, true},
    {H(shinyMetalParticles2), "particles8", "spark", Motion::Falls, {0.9f, 0.95f, 1, 1}, 2, 3, 0.5f, 0.9f, true},
    {H(scrapParticles1), "particles8", "scrap", Motion::Falls, kWhite, 4, 6, 1.0f, 1.8f},
    {H(scrapParticles2), "particles8", "scrap", Motion::Falls, {0.8f, 0.75f, 0.7f, 1}, 3, 5, 1.0f, 1.8f},
    {H(scrapParticles3), "particles8", "metal", Motion::Falls, {0.6f, 0.6f, 0.65f, 1}, 3, 5, 1.0f, 1.8f},
    {H(scrapParticles4), "particles8", "scrap", Motion::Falls, {0.5f, 0.5f, 0.5f, 1}, 3, 5, 1.0f, 1.8f},
    {H(scrapParticles5), "particles8", "metal", Motion::Falls, {0.7f, 0.5f, 0.35f, 1}, 3, 5, 1.0f, 1.8f},
    {H(scrapParticlesTiny1), "particles8", "dot", Motion::Falls, {0.5f, 0.5f, 0.55f, 1}, 1, 2, 0.8f, 1.3f},
    {H(scrapParticlesTiny2), "particles8", "dot", Motion::Falls, {0.35f, 0.35f, 0.35f, 1}, 1, 2, 0.8f, 1.3f},
    {H(alienScrapParticles1), "particles8", "scrap", Motion::Falls, {0.5f, 0.8f, 0.5f, 1}, 4, 6, 1.0f, 1.8f},
    {H(alienScrapParticles2), "particles8", "scrap", Motion::Falls, {0.45f, 0.7f, 0.55f, 1}, 3, 5, 1.0f, 1.8f},
    {H(alienScrapParticles3), "particles8", "metal", Motion::Falls, {0.4f, 0.6f, 0.5f, 1}, 3, 5, 1.0f, 1.8f},
    {H(alienScrapParticles4), "particles8", "scrap", Motion::Falls, {0.35f, 0.55f, 0.45f, 1}, 3, 5, 1.0f, 1.8f},
    {H(alienScrapParticles5), "particles8", "metal", Motion::Falls, {0.5f, 0.75f, 0.6f, 1}, 3, 5, 1.0f, 1.8f},
    {H(alienScrapParticlesTiny1), "particles8", "dot", Motion::Falls, {0.4f, 0.6f, 0.4f, 1}, 1, 2, 0.8f, 1.3f},
    {H(alienScrapParticlesTiny2), "particles8", "dot", Motion::Falls, {0.3f, 0.5f, 0.35f, 1}, 1, 2, 0.8f, 1.3f},
};
// clang-format on

#undef C
#undef H

// Makes a child of parent named after the look and returns the emitter that child holds. The
// caller decides where the reference is stored; the look is read here and not kept, so a local one
// will do.
engine::ParticleEmitter& MakeEmitter(GameObject& parent, const EmitterLook& l) {
    GameObject& go = parent.CreateChild(l.name);
    auto& e = go.AddComponent<engine::ParticleEmitter>();
    // Dress comes before the lines below because they build on what it sets: the strip's frame
    // count decides randomFrame. A strip of one frame has nothing to pick from, so the flag stays
    // off.
    EffectsArt::Get().Dress(e, l.sheet, l.cell, l.additive);
    e.randomFrame = e.sheetFrames > 1;
    e.minSize = l.size0;
    e.maxSize = l.size1;
    e.minEnergy = l.life0;
    e.maxEnergy = l.life1;
    e.maxParticles = 4000;
    switch (l.motion) {
        case Motion::Bleeds:
        case Motion::Falls: {
            // The movement of falling particles belongs to this animator, so the emitter's own
            // force and damping are left alone in this case. Its gravity of 420 is as strong as
            // the pull on the debris of the explosion templates.
            auto& a = go.AddComponent<ParticleCollisionAnimator>();
            a.gravity = 420.0f;
            a.dampeningM = 0.6f;
            a.growSizeM = 0.0f;
            a.fadeSize = true;
            a.leavesDecals = l.motion == Motion::Bleeds;
            a.createSplashParticles = l.motion == Motion::Bleeds;
            a.resetParticleAngleOnCollision = true;
            // A starting value; AddEmitters overwrites it for the green and black blood emitters
            // once the table has been walked, which is why the animator is looked up again there.
            a.color = BloodColor::Red;
            break;
        }
        case Motion::Floats:
            // The upward force of 18 works against the damping, so a puff lifts and slows instead
            // of speeding away. The alpha keys run 0.2, 1, 0, which lets a puff thicken before it
            // thins out; the white in these keys leaves the hue to the row's tint.
            e.force = {0, 18, 0};
            e.damping = 0.3f;
            e.sizeGrow = 0.8f;
            e.colorOverLife = {{1, 1, 1, 0.2f}, {1, 1, 1, 1}, {1, 1, 1, 0}};
            break;
        case Motion::Sparks:
            // Negative y, so sparks sink; at 60 against the 420 of falling debris they drift more
            // than drop. The colour keys lose green and blue while red stays at 1, so a spark
            // cools through orange to red as its alpha goes to 0.
            e.force = {0, -60, 0};
            e.damping = 0.4f;
            e.colorOverLife = {{1, 1, 1, 1}, {1, 0.6f, 0.3f, 0.6f}, {1, 0.3f, 0.1f, 0}};
            break;
        case Motion::Hangs:
            e.colorOverLife = {{1, 1, 1, 1}, {1, 1, 1, 0}};
            break;
        case Motion::Copies:
            break;
    }
    // The look's colour is the emitter's own; the sprays' colours multiply it.
    if (l.tint != kWhite) {
        // The tint goes on the material rather than on the particles, which keeps the particle
        // colour free for the spray that emits them. A droplet emitted at half brightness by the
        // red blood emitter shows 0.75 * 0.5 = 0.375 red. White looks skip this block and keep the
        // material as Dress gave it.
        auto& m = e.material();
        m.SetColor("_TintColor", l.tint);
        m.SetShader(l.additive ? engine::ShaderKind::Additive : engine::ShaderKind::UnlitTinted);
    }
    return e;
}

// A shower's sparks drag a short streak of themselves and leave thin smoke
// behind; both ride on emitters under the shower's own.
void AddSparkFollowers(engine::ParticleEmitter& shower) {
    GameObject& owner = shower.gameObject();
    // Same cell, sizes and lives as the shower's own row (2 to 3.5, 0.5 to 1.0), with a slightly
    // dimmer colour at 0.8 alpha, so a streak reads as the spark's own tail. A change to one calls
    // for a look at the other.
    const EmitterLook streakLook{
        "sparkStreak",         nullptr, nullptr, "particles8", "spark", Motion::Copies,
        {1, 0.8f, 0.5f, 0.8f}, 2,       3.5f,    0.5f,         1.0f,    true};
    auto& streak =
        MakeEmitter(owner, streakLook).gameObject().AddComponent<ParticleFollowAnimator>();
    streak.followingParticles = &shower;
    // additive is left at its default of false, so the vapour is blended as grey smoke while the
    // streak adds light.
    const EmitterLook vapourLook{"sparkVapour",
                                 nullptr,
                                 nullptr,
                                 "particles16",
                                 "smoke_soft",
                                 Motion::Copies,
                                 {0.55f, 0.52f, 0.5f, 0.5f},
                                 2,
                                 3,
                                 0.5f,
                                 1.0f};
    auto& vapour = MakeEmitter(owner, vapourLook)
                       .gameObject()
                       .AddComponent<ParticleVapourTrailFollowAnimator>();
    vapour.followingParticles = &shower;
    vapour.size = 3.0f;
}

}  // namespace

// Call it once the controller and theme components exist, since it writes their slots directly.
// Running it again would build a second set of emitters and leave the first under the objects with
// no slot pointing at them.
void AddEmitters(GameObject& root, EffectsController& controller, GameObject& themeObject,
                 EffectsHolderTheme& theme) {
    // The walk has to finish before the code below it, which dereferences slots the rows have
    // filled. Children are created in table order, controller emitters first.
    for (const EmitterLook& l : kEmitters) {
        // A non-null controllerField marks a row made by C. The else branch relies on themeField
        // being set, so a look without a slot belongs in a direct MakeEmitter call and not in the
        // table.
        if (l.controllerField)
            controller.*l.controllerField = &MakeEmitter(root, l);
        else
            theme.*l.themeField = &MakeEmitter(themeObject, l);
    }
    // Blood stains and splashes take the colour of their emitter.
    auto colourOf = [](const Emitter& em, BloodColor c) {
        // Looked up rather than assumed: an emitter whose Motion is changed to one without a
        // collision animator is then left alone.
        if (auto* a = em->GetComponent<ParticleCollisionAnimator>()) a->color = c;
    };
    for (auto f :
         {&EffectsController::GreenBloodParticlesBig, &EffectsController::GreenBloodParticlesSmall,
          &EffectsController::GreenBloodParticlesDots})
        colourOf(controller.*f, BloodColor::Green);
    // Black blood counts as Oil here: kBlack in the table colours the droplets, while this value
    // is the one their stains and splashes go by.
    for (auto f :
         {&EffectsController::BlackBloodParticlesBig, &EffectsController::BlackBloodParticlesSmall,
          &EffectsController::BlackBloodParticlesDots})
        colourOf(controller.*f, BloodColor::Oil);
    // Dereferences the slot, so the sparkParticleShower row must stay in the table; the same holds
    // for the sparkParticleFire row used just after.
    AddSparkFollowers(*controller.sparkParticleShower);
    // A fire's embers drift in the gusting wind.
    controller.sparkParticleFire->gameObject().AddComponent<ParticlesWind>();
}

}  // namespace effects_content
