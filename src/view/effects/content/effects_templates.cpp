/*
 * Describes the level's effect templates and hands them out. Tables of looks (puffs, flickers,
 * rings, shrapnel) and a set of Build functions say how each object is put together;
 * RegisterTemplates gives the engine a named builder per slot, and FillSlots fetches the templates
 * by the same names and stores them in the controller's fields. The slot name links the two
 * halves, so it has to match in both. Registration is done once per engine, while FillSlots may
 * run again for another controller. Without art the builders still add their components, but the
 * quads that show sheet cells are missing.
 */
#include "effects/content/effects_templates.hpp"

#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "effects/blood/background_blood_spray.hpp"
#include "effects/content/effects_art.hpp"
#include "effects/effects_controller.hpp"
#include "effects/explosions/explosion_range_pop.hpp"
#include "effects/gibs/gib.hpp"
#include "effects/particle_spawner.hpp"
#include "effects/puffs/puff.hpp"
#include "effects/puffs/puff_two_layer.hpp"
#include "effects/small/doodad_piece.hpp"
#include "effects/sprites/distortion_grow.hpp"
#include "effects/sprites/fader_sprite.hpp"
#include "effects/sprites/flicker_fader.hpp"
#include "effects/trails/projectile_trail.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/trail_renderer.hpp"
#include "hud/reaction_bubble.hpp"
#include "presentation/animated_texture.hpp"
#include "presentation/lighting_camera.hpp"
#include "projectiles/shrapnel.hpp"
#include "terrain/theme_templates.hpp"

namespace effects_content {

namespace {

// A slot of the effects controller: its name and its field.
#define S(field) #field, &EffectsController::field

using engine::Color;
using engine::GameObject;
using engine::SpriteAnchor;

// ---- puffs ----

struct PuffLook {
    const char* slot;
    // Null for a look that has no controller field of this kind, as with the boulder poof and the
    // laser burn in RegisterTemplates. Such a look must stay out of kPuffs, because FillSlots
    // writes through this pointer for each row.
    engine::Ref<Puff> EffectsController::*field;
    const char* sheet;
    const char* cell;
    float size;  // world units across
    float frameRate = 0.0667f;
    bool additive = false;
    Color tint = Color::white();
    SpriteAnchor anchor = SpriteAnchor::MiddleCenter;
    int loops = 0;  // whole-strip loops before it ends
};

constexpr Color kGreen{0.45f, 1.0f, 0.3f, 1};
constexpr Color kBloodRed{0.85f, 0.06f, 0.05f, 1};
// Poofs anchored here rest their lower edge on the spot where they are made, so a larger size
// grows upwards from the ground instead of sinking half into it. With a square cell, 24 units
// reach from 0 to 24, where a centred quad would span -12 to 12.
constexpr SpriteAnchor kFeet = SpriteAnchor::LowerCenter;

// Rows sharing a cell differ by size and often by speed, which gives the effects variants without
// more art: the three small smokes are 20, 24 and 28 units across. Fields are filled by position,
// so a row that needs an anchor has to spell out additive and tint before it. The builders in
// RegisterTemplates keep references to these rows, which works because the table lives as long as
// the program.
const PuffLook kPuffs[] = {
    // Explosions, slime and blood bursts.
    {S(explosion), "fx32", "explosion", 40, 0.05f},
    {S(explosionBig), "fx64", "explosion_big", 64, 0.05f},
    {S(explosionHuge), "fx64", "explosion_huge", 96, 0.055f},
    {S(explosionMassive), "fx64", "explosion_massive", 160, 0.06f},
    {S(slimeExplosion), "fx64", "slime_explosion", 64, 0.05f, false, kGreen},
    {S(slimeExplosionSmall), "fx32", "slime_small", 32, 0.05f, false, kGreen},
    {S(bloodExplosion), "fx64", "blood_explosion", 64, 0.05f, false, kBloodRed},
    {S(freezeDamageEffect), "fx32", "freeze", 24, 0.08f, true},
    {S(electricity1Prefab), "fx32", "electric1", 32, 0.05f, true},
    {S(electricity2Prefab), "fx32", "electric2", 32, 0.05f, true},
    {S(electricity3Prefab), "fx32", "electric3", 32, 0.05f, true},
    // Smoke, disappear and shine.
    {S(puffNinjaSmokePrefab), "fx32", "ninja_smoke", 32, 0.06f},
    {S(puffDisappearPrefab), "fx32", "smoke", 32, 0.05f},
    {S(puffDisappearRingPrefab), "fx32", "disappear_ring", 40, 0.04f, true},
    {S(sparkleDisappearPrefab), "fx32", "sparkle", 32, 0.06f, true},
    {S(puffPeckShinePrefab), "fx32", "white_pop", 24, 0.05f, true},
    {S(smokeSmall1Prefab), "fx32", "smoke", 20, 0.06f},
    {S(smokeSmall2Prefab), "fx32", "smoke", 24, 0.065f},
    {S(smokeSmall3Prefab), "fx32", "smoke", 28, 0.07f},
    // Muzzle flashes.
    {S(muzzleFlashPrefab), "fx32", "muzzle_flash", 24, 0.035f, true},
    {S(muzzleFlashMediumPrefab), "fx32", "muzzle_flash", 32, 0.035f, true},
    {S(muzzleFlashBigPrefab), "fx32", "muzzle_flash", 40, 0.04f, true},
    {S(muzzleFlashTankCannonPrefab), "fx32", "muzzle_flash", 56, 0.045f, true},
    {S(muzzleFlashRoundPrefab), "fx32", "muzzle_round", 24, 0.035f, true},
    {S(muzzleFlashVomitPrefab), "fx32", "muzzle_round", 24, 0.04f, false, kGreen},
    {S(blueMuzzleFlashRoundPrefab), "fx32", "muzzle_round", 24, 0.035f, true, {0.4f, 0.7f, 1, 1}},
    {S(boomerangWindPrefab), "fx32", "boomerang_wind", 32, 0.05f, true},
    // Blood (white, tinted by the blood colour when made).
    {S(bloodSplash1Prefab), "fx32", "blood_splash", 24, 0.05f},
    {S(bloodSplash2Prefab), "fx32", "blood_splash", 28, 0.055f},
    {S(bloodSmallSplash1Prefab), "fx32", "blood_splash", 16, 0.05f},
    {S(bloodSmallSplash2Prefab), "fx32", "blood_splash", 18, 0.05f},
    {S(bloodTinySplash1Prefab), "fx32", "blood_splash", 10, 0.045f},
    {S(bloodTinySplash2Prefab), "fx32", "blood_splash", 12, 0.045f},
    {S(bloodGush1Prefab), "fx32", "blood_gush", 24, 0.05f},
    {S(bloodGush2Prefab), "fx32", "blood_gush", 28, 0.05f},
    {S(bloodGush3Prefab), "fx32", "blood_gush", 32, 0.055f},
    {S(bloodSpurt1Prefab), "fx32", "blood_spurt", 20, 0.05f},
    {S(bloodSpurt2Prefab), "fx32", "blood_spurt", 24, 0.05f},
    {S(bloodSpurt3Prefab), "fx32", "blood_spurt", 28, 0.055f},
    {S(bloodLargeGush1Prefab), "fx64", "blood_large_gush", 48, 0.05f},
    {S(bloodLargeGush2Prefab), "fx64", "blood_large_gush", 56, 0.05f},
    {S(bloodLargeGush3Prefab), "fx64", "blood_large_gush", 64, 0.055f},
    {S(bloodSprayExplode1Prefab), "fx64", "blood_spray_explode", 40, 0.05f},
    {S(bloodSprayExplode2Prefab), "fx64", "blood_spray_explode", 48, 0.05f},
    {S(bloodArtery1Prefab), "fx32", "blood_artery", 24, 0.05f},
    {S(bloodArtery2Prefab), "fx32", "blood_artery", 28, 0.05f},
    {S(bloodGushGreen1Prefab), "fx32", "blood_gush", 24, 0.05f, false, kGreen},
    {S(bloodGushGreen2Prefab), "fx32", "blood_gush", 28, 0.05f, false, kGreen},
    {S(bloodGushGreen3Prefab), "fx32", "blood_gush", 32, 0.055f, false, kGreen},
    // Strikes and pops.
    {S(meleeStrikePrefab1), "fx32", "melee_strike", 24, 0.04f, true},
    {S(meleeStrikePrefabLarge), "fx32", "melee_strike", 40, 0.045f, true},
    {S(tinyPopPrefab), "fx32", "white_pop", 12, 0.04f, true},
    {S(redWarningPulsePrefab), "fx32", "warning_pulse", 32, 0.06f, true},
    {S(redWarningDiamondLargePrefab), "fx32", "warning_diamond", 32, 0.06f, true},
    {S(redWarningDiamondHugePrefab), "fx32", "warning_diamond", 48, 0.06f, true},
    {S(whiteFlashPopPrefab), "fx32", "white_pop", 32, 0.04f, true},
    {S(whiteFlashPopSmallPrefab), "fx32", "white_pop", 20, 0.04f, true},
    {S(xandruPlasmaPop), "fx32", "plasma_pop", 32, 0.045f, true},
    {S(whitePunchPopPrefab), "fx32", "white_pop", 20, 0.04f, true},
    {S(reviveZombiePrefab), "fx32", "revive", 32, 0.07f, true},
    {S(revivedZombiePassivePrefab), "fx32", "revive", 24, 0.09f, true, Color::white(),
     SpriteAnchor::MiddleCenter, 3},
    {S(undeadSelfRevivePrefab), "fx32", "revive", 40, 0.07f, true},
    // Movement poofs: they sit on the ground at the feet.
    {S(airDashPoofPrefab), "fx32", "air_dash", 32, 0.05f},
    {S(footPoof1Prefab), "fx32", "dust_poof", 16, 0.055f, false, Color::white(), kFeet},
    {S(footPoof2Prefab), "fx32", "dust_poof", 18, 0.06f, false, Color::white(), kFeet},
    {S(footPoof3Prefab), "fx32", "dust_poof", 20, 0.06f, false, Color::white(), kFeet},
    {S(jumpPoof1Prefab), "fx32", "dust_jump", 20, 0.055f, false, Color::white(), kFeet},
    {S(jumpPoof2Prefab), "fx32", "dust_jump", 24, 0.06f, false, Color::white(), kFeet},
    {S(fallPoof1Prefab), "fx32", "dust_land", 24, 0.055f, false, Color::white(), kFeet},
    {S(fallPoof2Prefab), "fx32", "dust_land", 28, 0.06f, false, Color::white(), kFeet},
    {S(landPoof1Prefab), "fx32", "dust_land", 28, 0.055f, false, Color::white(), kFeet},
    {S(landPoof2Prefab), "fx32", "dust_land", 32, 0.06f, false, Color::white(), kFeet},
    {S(landSplash1Prefab), "fx32", "blood_splash", 20, 0.05f, false, Color::white(), kFeet},
    {S(landSplash2Prefab), "fx32", "blood_splash", 24, 0.05f, false, Color::white(), kFeet},
    {S(dashPoof1Prefab), "fx32", "dust_dash", 32, 0.05f, false, Color::white(), kFeet},
    {S(groundExplodePoofPrefab), "fx32", "ground_explode", 32, 0.05f, false, Color::white(), kFeet},
    {S(shockWaveExplodePoofPrefab), "fx32", "shockwave_poof", 32, 0.05f, false, Color::white(),
     kFeet},
    {S(shellSpeedTrailPrefab), "fx32", "shell_trail", 24, 0.05f, true},
    {S(flameCandle1Prefab), "fx32", "flame_candle", 12, 0.06f, true, Color::white(), kFeet, 4},
    {S(flameCandle2Prefab), "fx32", "flame_candle", 14, 0.06f, true, Color::white(), kFeet, 4},
    {S(flameCandle3Prefab), "fx32", "flame_candle", 16, 0.065f, true, Color::white(), kFeet, 4},
    {S(flameCandle4Prefab), "fx32", "flame_candle", 18, 0.07f, true, Color::white(), kFeet, 4},
    {S(sparklePuff), "fx32", "sparkle", 16, 0.06f, true},
};

// Works without art too: the sprite is skipped, and the puff falls back to 8 frames and a 32-pixel
// cell so that its run still has a length. laserBurn picks the derived component, which FillSlots
// later asks for by its own type.
void BuildPuff(GameObject& go, const PuffLook& l, bool laserBurn) {
    EffectsArt& art = EffectsArt::Get();
    engine::SpriteSM* sprite = art.AddSprite(go, l.sheet, l.cell, l.size, l.additive, l.tint);
    if (sprite) {
        // A muzzle flash is centred first and then shifted by 0.28 of its size: at 24 units it
        // would span -12 to 12, and the offset of 6.72 makes that -5.28 to 18.72. The offset
        // scales with the size, so the four looks using that cell line up alike.
        sprite->SetAnchor(l.anchor);
        // A muzzle flash starts at the gun: its origin is a fifth into the picture.
        if (std::string(l.cell) == "muzzle_flash") sprite->SetOffset({l.size * 0.28f, 0, 0});
    }
    Puff& puff = laserBurn ? go.AddComponent<PuffLaserBurn>() : go.AddComponent<Puff>();
    const engine::SheetInfo* sheet = art.Sheet(l.sheet);
    const engine::SheetCell* cell = art.Cell(l.sheet, l.cell);
    puff.frameRate = l.frameRate;
    // Taken from the sheet's index so that the run matches the strip being shown. spriteSize is
    // the cell's width in pixels, not the world size the quad was given.
    puff.frames = cell ? cell->frames : 8;
    puff.spriteSize = sheet ? sheet->cellWidth : 32;
    if (l.loops > 0) {
        // The last frame counts from zero, so a strip of 8 frames loops over 0 to 7; frames must
        // be set before this. A look with no loops leaves the Puff's own loop fields as they are.
        puff.numLoops = l.loops;
        puff.loopStartFrame = 0;
        puff.loopEndFrame = puff.frames - 1;
    }
    // rfind with position 0 is a prefix test, so dust_poof, dust_jump, dust_land and dust_dash
    // qualify, as does the cell named exactly smoke; ninja_smoke does not. The choice hangs on
    // cell names, so renaming a cell in the art can switch it.
    if (std::string(l.cell).rfind("dust", 0) == 0 || std::string(l.cell) == "smoke")
        puff.useLightingMultiplier = true;
}

// ---- flicker sprites ----

struct FlickerLook {
    const char* slot;
    engine::Ref<FlickerFader> EffectsController::*field;
    const char* cell;
    // Written out here instead of read from the index, because FrameTextures must be told how many
    // entries to return even when no art is loaded.
    int frames;
    float size;
    float frameRate;
};

const FlickerLook kFlickers[] = {
    {S(flame1Prefab), "flame_a", 6, 16, 0.0667f},
    {S(flame2Prefab), "flame_b", 6, 16, 0.0667f},
    {S(flame3Prefab), "flame_c", 6, 18, 0.07f},
    {S(bulletPoofPrefab), "bullet_poof", 4, 12, 0.05f},
    {S(projectileFlickPuff), "flick", 4, 12, 0.04f},
    {S(projectileWhiteFlickPuff), "flick_white", 4, 12, 0.04f},
    {S(projectileLargeFlickPuff), "flick_large", 4, 20, 0.045f},
};

void BuildFlicker(GameObject& go, const FlickerLook& l) {
    EffectsArt& art = EffectsArt::Get();
    // The list has l.frames entries with or without art, so the number of flicker steps does not
    // depend on a renderer.
    std::vector<engine::Texture*> textures = art.FrameTextures("flick16", l.cell, l.frames);
    if (art.loaded()) {
        auto& sprite = go.AddComponent<engine::SpriteSM>();
        // A material of its own for each template, not the sheet's shared one: the frame is set as
        // the material's texture, and on a shared material that would change the picture of other
        // sprites using it.
        auto m = std::make_shared<engine::Material>(engine::ShaderKind::Additive, l.slot);
        m->SetMainTexture(textures.empty() ? nullptr : textures.front());
        sprite.Setup(l.size, l.size, {0, 16}, {16, 16}, m);
    }
    auto& f = go.AddComponent<FlickerFader>();
    f.flickerTextures = std::move(textures);
    f.frameRate = l.frameRate;
}

// ---- afterimages ----

// A blank quad standing on its feet, as the units' bodies do; the copy takes
// the live sprite's material, cell and size when it starts.
template <class F>
F& BuildFader(GameObject& go, float maxLife, float fadeM) {
    // The quad is added whether or not art is loaded, since its picture comes from the sprite
    // being copied and not from a sheet.
    auto& quad = go.AddComponent<engine::SpriteSM>();
    quad.Setup(32, 32, {0, 0}, {32, 32});
    quad.SetAnchor(engine::SpriteAnchor::LowerCenter);
    auto& f = go.AddComponent<F>();
    f.maxLife = f.life = maxLife;
    f.fadeM = fadeM;
    return f;
}

// ---- rings ----

struct RingLook {
    const char* slot;
    engine::Ref<DistortionGrow> EffectsController::*field;
    const char* cell;
    // A negative growRate makes a ring close in: distortionPinchGrowPrefab starts at 48 with -60
    // and shrinks, while the other rows widen.
    float startSize, growRate, alpha, alphaM;
};

const RingLook kRings[] = {
    {S(muzzleFlashSmallGlowPrefab), "glow", 8, 30, 0.3f, 0.6f},
    {S(muzzleFlashGlowPrefab), "glow", 12, 40, 0.35f, 0.7f},
    {S(muzzleFlashBigGlowPrefab), "glow", 28, 90, 0.45f, 0.8f},
    {S(muzzleFlashHugeGlowPrefab), "glow", 56, 180, 0.5f, 0.9f},
    {S(distortionWobbleSmallGrowPrefab), "ring_soft", 12, 40, 0.6f, 0.5f},
    {S(distortionWobbleGrowPrefab), "ring_soft", 24, 70, 0.6f, 0.5f},
    {S(distortionWobbleLargeGrowPrefab), "ring_soft", 48, 140, 0.7f, 0.5f},
    {S(distortionPinchGrowPrefab), "ring_soft", 48, -60, 0.6f, 0.5f},
    {S(distortionHeatWavePrefab), "ring_soft", 10, 20, 1.0f, 0.25f},
};

// Slots whose name starts with distortion move to the Displacement layer at the end; the glow ones
// stay where they are. If NameToLayer knows no such layer it gives a negative number, and the ring
// then keeps its layer instead of being sent to an invalid one.
void BuildRing(GameObject& go, const RingLook& l) {
    EffectsArt::Get().AddSprite(go, "fx64", l.cell, l.startSize, true);
    auto& ring = go.AddComponent<DistortionGrow>();
    ring.startSize = ring.size = l.startSize;
    ring.growRate = l.growRate;
    ring.alpha = l.alpha;
    ring.alphaM = l.alphaM;
    ring.fadeInTime = 0.05f;
    // The wobble rings bend the picture rather than show: they draw on the
    // layer only the level's displacement camera shows.
    if (std::string_view(l.slot).starts_with("distortion"))
        if (const int layer = engine::LayerMask::NameToLayer("Displacement"); layer >= 0)
            go.SetLayer(layer);
}

// ---- shrapnel ----

struct ShrapnelLook {
    const char* slot;
    engine::Ref<Shrapnel> EffectsController::*field;
    const char* cell;
    float size;
    bool additive;
    // Passed straight to the Shrapnel. Next to the stone's 1.0, 1.0, 0.4 the first leaf has 1.6,
    // 0.25, 0.1, so it lasts longer, falls more gently and hardly bounces.
    float lifeM, gravityM, bounceM;
    bool seeSaw = false;
    bool fades = false;
    float depth = 0.0f;  // drawn this far behind (background pieces)
};

const ShrapnelLook kShrapnel[] = {
    {S(shrapnelStonePrefab), "stone", 5, false, 1.0f, 1.0f, 0.4f},
    {S(fireSpark1Prefab), "ember", 4, true, 0.3f, 0.4f, 0.3f, false, true},
    {S(fireSpark2Prefab), "spark", 3, true, 0.25f, 0.3f, 0.3f, false, true},
    {S(explosionSparkShrapnel), "spark", 3, true, 0.35f, 0.6f, 0.3f, false, true},
    {S(leaf1Prefab), "leaf", 6, false, 1.6f, 0.25f, 0.1f, true},
    {S(leaf2Prefab), "leaf", 5, false, 1.4f, 0.25f, 0.1f, true},
    {S(backgroundWoodShrapnel1), "plank", 8, false, 1.0f, 1.0f, 0.3f, false, false, 6.0f},
    {S(backgroundWoodShrapnel2), "plank", 7, false, 1.0f, 1.0f, 0.3f, false, false, 6.0f},
    {S(backgroundWoodShrapnel3), "plank", 6, false, 1.0f, 1.0f, 0.3f, false, false, 6.0f},
    {S(backgroundWoodShrapnel4), "plank", 5, false, 1.0f, 1.0f, 0.3f, false, false, 6.0f},
};

void DressShrapnel(GameObject& go, Shrapnel& s, const char* cell, float size, bool additive) {
    if (engine::SpriteSM* sprite =
            EffectsArt::Get().AddSprite(go, "particles8", cell, size, additive))
        s.spritePixelHeight = static_cast<int>(sprite->pixelDimensions().y);
    // The component's own size, fixed at 2 whatever the drawn size is: a plank 8 units across and
    // a spark 3 across both get it. It is not the parameter of the same name.
    s.size = 2.0f;
}

void BuildShrapnel(GameObject& go, const ShrapnelLook& l) {
    auto& s = go.AddComponent<Shrapnel>();
    DressShrapnel(go, s, l.cell, l.size, l.additive);
    s.lifeM = l.lifeM;
    s.gravityM = l.gravityM;
    s.bounceM = l.bounceM;
    s.seeSawFalling = l.seeSaw;
    s.fades = l.fades;
    // Swaying pieces keep their size and are not held to right angles, the rest shrink and turn by
    // right angles, so one flag in the table decides three settings.
    s.shrink = !l.seeSaw;
    s.rotateAtRightAngles = !l.seeSaw;
    s.RandomizeSeed = true;
    // Looked up again because DressShrapnel adds the quad only when there is art. A plank's depth
    // of 6 puts its picture behind the scene; the other rows pass 0 and stay in place.
    if (auto* sprite = go.GetComponent<engine::SpriteSM>()) sprite->SetOffset({0, 0, l.depth});
}

// ---- gibs and skeletons ----

void BuildGib(GameObject& go, const char* cell, bool bloody) {
    auto& g = go.AddComponent<Gib>();
    DressShrapnel(go, g, cell, 7, false);
    g.doesRotate = true;
    g.rotateFrames = 8;
    if (auto* sprite = go.GetComponent<engine::SpriteSM>()) {
        // The gib keeps its first cell's place and size on the sheet as a base for its 8 turning
        // frames; without art these fields stay at their defaults.
        g.lowerLeftPixel = sprite->lowerLeftPixel();
        g.pixelDimensions = sprite->pixelDimensions();
    }
    g.hasBloodTrail = bloody;
    g.bloodyM = 1.2f;
    g.RandomizeSeed = true;
    g.randomiseGravityM = true;
}

// A skeleton: bones round the origin that fall apart one by one.
void BuildBones(GameObject& root, std::initializer_list<engine::Vector3> bones) {
    root.AddComponent<GibHolder>();
    auto& skeleton = root.AddComponent<SkeletonGibs>();
    for (const auto& at : bones) {
        GameObject& bone = root.CreateChild("Bone");
        bone.transform().SetLocalPosition(at);
        BuildGib(bone, "gib_bone", false);
        // The list's order is the order of collapse, so the first entry, the skull in the
        // skeletons below, leaves first. Reordering the points changes the fall, not just the
        // layout.
        skeleton.boneCollapseOrder.emplace_back(bone.GetComponent<Gib>());
    }
}

// A standing body's: skull, ribs, arms and legs.
void BuildSkeleton(GameObject& root) {
    BuildBones(root, {{0, 12, 0}, {0, 6, 0}, {-3, 6, 0}, {3, 6, 0}, {-2, 1, 0}, {2, 1, 0}});
}

// The mega dog's, over its 48-pixel body facing right: the skull at the front
// at its head height, the spine and the tail behind, four long legs under it.
void BuildBigDogSkeleton(GameObject& root) {
    BuildBones(root, {{14, 17, 0},
                      {6, 13, 0},
                      {-2, 13, 0},
                      {-10, 13, 0},
                      {-17, 15, 0},
                      {9, 4, 0},
                      {4, 4, 0},
                      {-6, 4, 0},
                      {-11, 4, 0}});
}

// The same bones of a mega dog that died first, lying on its side.
void BuildDeadBigDogSkeleton(GameObject& root) {
    // The nine entries match the standing dog's one for one, so both collapse in the same order.
    // Here the body lies low, its spine at 3, and the legs stick out above it at 9 and 10.
    BuildBones(root, {{15, 4, 0},
                      {6, 3, 0},
                      {-2, 3, 0},
                      {-10, 3, 0},
                      {-17, 2, 0},
                      {8, 9, 0},
                      {3, 10, 0},
                      {-5, 10, 0},
                      {-10, 9, 0}});
}

// ---- particle systems ----

// One layer of an explosion: a burst of particles of a cell.
engine::ParticleSystem& Burst(GameObject& go, const char* sheet, const char* cell, bool additive,
                              int count, float size0, float size1, float speed0, float speed1,
                              float life0, float life1, engine::Vector3 gravity, float damping,
                              std::vector<Color> colours, std::vector<float> sizes) {
    auto& s = go.AddComponent<engine::ParticleSystem>();
    EffectsArt::Get().Dress(s, sheet, cell, additive);
    s.duration = 0.1f;
    // Emits once: the single burst at time 0 has count as both its least and its most, so the
    // number is exact. The system is returned so that callers can add what the parameters do not
    // cover, such as startDelay, randomFrame or destroyWhenDone.
    s.bursts = {{0.0f, count, count}};
    s.minStartSize = size0;
    s.maxStartSize = size1;
    s.minStartSpeed = speed0;
    s.maxStartSpeed = speed1;
    s.minStartLifetime = life0;
    s.maxStartLifetime = life1;
    s.minStartRotation = -180.0f;
    s.maxStartRotation = 180.0f;
    s.gravity = gravity;
    s.damping = damping;
    s.colorOverLife = std::move(colours);
    s.sizeOverLife = std::move(sizes);
    // The spawn area grows with the particles: a smallest size of 14 gives a radius of 4.2. The
    // explosion's flash puts it back to 0.
    s.shapeRadius = size0 * 0.3f;
    return s;
}

// A shader explosion of `scale`: fire, then smoke rising, debris flying, and a
// white flash unless it is the darker kind.
void BuildExplosionSystem(GameObject& root, float scale, bool white) {
    const Color hot{1, 0.95f, 0.7f, 1}, fire{1, 0.6f, 0.15f, 1}, ember{0.8f, 0.2f, 0.05f, 0.8f},
        gone{0.3f, 0.05f, 0.0f, 0};
    // The counts are cut to whole numbers: at scale 0.8 this gives 8 flames, then 6 smoke puffs
    // from 6.4, 11 chips from 11.2 and 6 sparks from 6.4. Sizes and speeds scale as well, except
    // that chips and sparks keep their size and just fly faster.
    auto& fireLayer = Burst(root, "particles16", "fire_soft", true, static_cast<int>(10 * scale),
                            14 * scale, 26 * scale, 10 * scale, 50 * scale, 0.3f, 0.6f, {0, 10, 0},
                            0.2f, {hot, fire, ember, gone}, {0.6f, 1.2f, 1.4f});
    // Set on the root's own layer, because this is the system FillSlots stores and the one that
    // asks for the object's removal; the child layers do not carry the flag.
    fireLayer.destroyWhenDone = true;
    GameObject& smoke = root.CreateChild("Smoke");
    // Starts 0.08 late and from zero alpha, so the fire is seen before the smoke covers it; the
    // upward gravity then carries the smoke off.
    Burst(smoke, "particles16", "smoke_soft", false, static_cast<int>(8 * scale), 12 * scale,
          22 * scale, 8 * scale, 30 * scale, 0.9f, 1.6f, {0, 25, 0}, 0.4f,
          {{0.35f, 0.33f, 0.3f, 0},
           {0.3f, 0.28f, 0.26f, 0.85f},
           {0.45f, 0.44f, 0.42f, 0.5f},
           {0.55f, 0.55f, 0.55f, 0}},
          {0.7f, 1.3f, 1.8f})
        .startDelay = 0.08f;
    GameObject& debris = root.CreateChild("Debris");
    // Falls with the same 420 pull as the debris emitters. The empty list at the end gives no
    // change of size over life, and randomFrame lets the chips differ in shape.
    Burst(debris, "particles8", "dirt", false, static_cast<int>(14 * scale), 2.5f, 4.5f, 90 * scale,
          190 * scale, 0.6f, 1.1f, {0, -420, 0}, 0.7f,
          {{0.45f, 0.36f, 0.25f, 1}, {0.3f, 0.24f, 0.17f, 1}}, {})
        .randomFrame = true;
    GameObject& sparks = root.CreateChild("Sparks");
    Burst(sparks, "particles8", "spark", true, static_cast<int>(8 * scale), 2, 3.5f, 60 * scale,
          150 * scale, 0.3f, 0.6f, {0, -200, 0}, 0.5f, {{1, 0.9f, 0.5f, 1}, {1, 0.3f, 0.1f, 0}},
          {});
    // One still glow, not a cloud: speed 0 keeps it in place and the radius goes back to 0, since
    // Burst's own radius at scale 1.1 would be 34 * 1.1 * 0.3, about 11.2 units, and could put it
    // off centre.
    if (white) {
        GameObject& flash = root.CreateChild("Flash");
        // A soft glow centred on the blast, from the large sheet so it stays smooth.
        Burst(flash, "fx64", "glow", true, 1, 34 * scale, 40 * scale, 0, 0, 0.12f, 0.15f, {}, 1.0f,
              {{1, 1, 0.95f, 0.85f}, {1, 0.95f, 0.8f, 0}}, {1.0f, 1.4f})
            .shapeRadius = 0.0f;
    }
}

void BuildFireTrail(GameObject& root, float scale) {
    auto& s = root.AddComponent<engine::ParticleSystem>();
    EffectsArt::Get().Dress(s, "particles16", "fire_soft", true);
    // Loops instead of bursting, for something that keeps moving. The rate follows the scale, so
    // FireTrail at 1.4 gives 42 particles a second and FireTrailSmall at 0.8 gives 24; short lives
    // keep the flames close behind their carrier.
    s.looping = true;
    s.duration = 1.0f;
    s.rateOverTime = 30 * scale;
    s.minStartSize = 4 * scale;
    s.maxStartSize = 7 * scale;
    s.minStartLifetime = 0.2f;
    s.maxStartLifetime = 0.35f;
    s.minStartSpeed = 2;
    s.maxStartSpeed = 8;
    s.gravity = {0, 30, 0};
    s.colorOverLife = {{1, 0.9f, 0.5f, 1}, {1, 0.4f, 0.1f, 0.7f}, {0.3f, 0.1f, 0, 0}};
}

// ---- registration ----

template <class F>
void Register(engine::Engine& e, const std::string& slot, F build) {
    // The builder is copied into the lambda, but what it refers to must outlive this call: table
    // rows do, while locals have to be captured by value. TemplateName is applied here and again
    // on lookup, so the calls in RegisterTemplates deal in plain slot names.
    e.RegisterTemplate(TemplateName(slot), [build](GameObject& root) { build(root); });
}

}  // namespace

void BuildGibPiece(GameObject& go, const char* cell, bool bloody) {
    BuildGib(go, cell, bloody);
}

void RegisterTemplates(engine::Engine& e) {
    // The explosion template, the first row of kPuffs, stands for the whole set: if it is there,
    // registration has been done. AddToLevel and FillSlots can therefore both call this. Removing
    // or renaming that row would defeat the check.
    if (e.HasTemplate(TemplateName("explosion"))) return;
    for (const PuffLook& l : kPuffs)
        Register(e, l.slot, [&l](GameObject& g) { BuildPuff(g, l, false); });
    // Registered by hand, as its controller slot holds a template name and not a reference to a
    // Puff, so there is no field to give here.
    Register(e, "boulderRollPoof", [](GameObject& g) {
        BuildPuff(g,
                  {"boulderRollPoof", nullptr, "fx32", "dust_land", 32, 0.05f, false,
                   Color::white(), kFeet},
                  false);
    });
    Register(e, "laserBurnSprite", [](GameObject& g) {
        BuildPuff(g, {"laserBurnSprite", nullptr, "flick16", "flick", 8, 0.12f, true}, true);
    });
    // Stun stars: the back half of the orbit behind the unit, the front half before it.
    const Color starTints[] = {{1, 0.95f, 0.4f, 1}, {1, 1, 1, 1}, {1, 0.7f, 0.3f, 1}};
    // The names count from 1 while the loop counts from 0, giving stunnedStars1Prefab to
    // stunnedStars3Prefab, as FillSlots asks for them. The tint is captured by value because the
    // array is local.
    for (int k = 0; k < 3; ++k) {
        const Color tint = starTints[k];
        Register(e, "stunnedStars" + std::to_string(k + 1) + "Prefab", [tint](GameObject& g) {
            auto& two = g.AddComponent<PuffTwoLayer>();
            GameObject& back = g.CreateChild("Back");
            back.transform().SetLocalPosition({0, 0, 0.5f});
            GameObject& front = g.CreateChild("Front");
            front.transform().SetLocalPosition({0, 0, -0.5f});
            two.spriteLayer1 =
                EffectsArt::Get().AddSprite(back, "fx32", "stars_b", 32, false, tint);
            two.spriteLayer2 =
                EffectsArt::Get().AddSprite(front, "fx32", "stars_a", 32, false, tint);
            two.frames = 8;
            two.frameRate = 0.07f;
            two.loops = 2;
        });
    }
    for (const FlickerLook& l : kFlickers)
        Register(e, l.slot, [&l](GameObject& g) { BuildFlicker(g, l); });
    for (const RingLook& l : kRings) Register(e, l.slot, [&l](GameObject& g) { BuildRing(g, l); });
    // The heroes' trails: a quarter of a second from half seen to gone. The
    // undead's ghost images last half a second.
    Register(e, "faderSpritePrefab",
             [](GameObject& g) { BuildFader<FaderSprite>(g, 0.25f, 0.5f); });
    Register(e, "faderSpriteHaldornPrefab",
             [](GameObject& g) { BuildFader<FaderSpriteHaldorn>(g, 0.5f, 0.7f); });
    for (const ShrapnelLook& l : kShrapnel)
        Register(e, l.slot, [&l](GameObject& g) { BuildShrapnel(g, l); });
    Register(e, "plumeShrapnelPrefab", [](GameObject& g) {
        auto& p = g.AddComponent<Plume>();
        DressShrapnel(g, p, "plume_ball", 6, true);
        p.lifeM = 0.45f;
        p.gravityM = 0.5f;
        p.RandomizeSeed = true;
    });
    Register(e, "blankGibPrefab", [](GameObject& g) { BuildGib(g, "gib_flesh", true); });
    // The whole-sprite pieces of broken doodads: a quad the doodad's picture is
    // copied onto, falling and shattering; their bursts are set with the slots.
    for (const char* slot : {"blankDoodadGibPrefab", "fileCabinetGibPrefab", "metalDoodadGibPrefab",
                             "woodDoodadGibPiece"})
        Register(e, slot, [](GameObject& g) {
            // No picture is given here, so this builder does the same with or without art. The
            // shrapnels list is left for FillSlots, because it refers to components of other
            // templates.
            g.AddComponent<engine::SpriteSM>();
            auto& piece = g.AddComponent<DoodadPiece>();
            piece.size = 16.0f;
            piece.shrapnelCount = 7;
        });
    // One skeleton serves every kind of body until the bodies get their own.
    Register(e, "unitSkeletonPrefab", BuildSkeleton);
    Register(e, "bigDogSkeletonPrefab", BuildBigDogSkeleton);
    Register(e, "deadBigDogSkeletonPrefab", BuildDeadBigDogSkeleton);
    Register(e, "explosionRangePrefab", [](GameObject& g) {
        if (auto* s = EffectsArt::Get().AddSprite(g, "range_rings", "range_ring", 128, true))
            s->SetColor({1, 1, 1, 0.8f});
        g.AddComponent<ExplosionRangePop>();
    });
    // The glows over a flexing hero: golden, shielded, airborne. The overlay
    // sits on the hero; its picture a little above his middle, just in front.
    const std::pair<const char*, const char*> flexGlows[] = {
        {"muscleTempleFlexEffectGolden", "flex_golden"},
        {"muscleTempleFlexEffectInvulnerable", "flex_shield"},
        {"muscleTempleFlexEffectAir", "flex_air"}};
    // The capture copies the pointer out of the loop, since the array itself is gone once
    // registration returns; the text it points at is a literal and stays.
    for (const auto& [slot, cell] : flexGlows)
        Register(e, slot, [cell = cell](GameObject& g) {
            GameObject& glow = g.CreateChild("Glow");
            glow.transform().SetLocalPosition({0.0f, 12.0f, -1.0f});
            theme_templates::AddSprite(glow, {"flex_drones", cell});
        });
    const std::pair<const char*, float> trails[] = {
        {"grenadeTrail", 3.0f}, {"chakramTrail", 4.0f}, {"predictionTrail", 2.0f}};
    for (const auto& trail : trails)
        Register(e, trail.first, [width = trail.second](GameObject& g) {
            auto& t = g.AddComponent<Effects::ProjectileTrail>();
            auto& r = g.AddComponent<engine::TrailRenderer>();
            // The sheet's shared material, so a change to it would show on other additive users of
            // particles16. The trail narrows from its width to nothing along its length.
            r.SetSharedMaterial(EffectsArt::Get().Material("particles16", true));
            r.startWidth = width;
            r.endWidth = 0.0f;
            r.time = 0.3f;
            t.trailObject = &r;
        });
    Register(e, "waterDripSpawner", [](GameObject& g) { g.AddComponent<ParticleSpawner>(); });
    Register(e, "slimeDripSpawner",
             [](GameObject& g) { g.AddComponent<ParticleSpawner>().slime = true; });
    Register(e, "backgroundBloodSprayPrefab",
             [](GameObject& g) { g.AddComponent<BackgroundBloodSpray>(); });
    Register(e, "bloodSplatDecalSmallPrefab", [](GameObject& g) {
        if (auto* s = EffectsArt::Get().AddSprite(g, "fx32", "blood_splash", 10, false,
                                                  {0.45f, 0.02f, 0.02f, 0.9f}))
            s->SetOffset({0, 0, 8});  // on the wall behind the scene
    });
    // Numbered from 0, with sizes 16 and 18. FillSlots loops over the same two numbers, so a third
    // overlay means changing both loops.
    for (int k = 0; k < 2; ++k)
        Register(e, "bloodBlockOverlay" + std::to_string(k), [k](GameObject& g) {
            EffectsArt::Get().AddSprite(g, "fx32", "blood_splash", 16.0f + 2.0f * k, false,
                                        {0.6f, 0.03f, 0.03f, 0.9f});
        });
    Register(e, "AlienEggPop", [](GameObject& g) {
        EffectsArt::Get().AddSprite(g, "fx32", "slime_small", 24, false, kGreen);
        auto& a = g.AddComponent<AnimatedTexture>();
        a.frames = 10;
        a.frameRate = 0.05f;
        a.loop = false;
        a.useStartLowerPixel = true;  // a strip on its own row of the sheet
        a.destroyOnFinish = true;
    });
    // A body melting in acid: green slime runs down it once and stays on its
    // last frame until the skeleton has fallen apart.
    const std::pair<const char*, float> melts[] = {{"unitMeltingPrefab", 24.0f},
                                                   {"acidMeltBigDog", 48.0f}};
    for (const auto& [slot, size] : melts)
        Register(e, slot, [size = size](GameObject& g) {
            EffectsArt::Get().AddSprite(g, "fx32", "slime_small", size, false, kGreen);
            auto& a = g.AddComponent<AnimatedTexture>();
            a.frames = 10;
            a.frameRate = 0.08f;
            a.loop = false;
            a.useStartLowerPixel = true;
        });
    Register(e, "kickBubble", [](GameObject& g) {
        EffectsArt::Get().AddSprite(g, "interface", "arrow", 12);
        g.AddComponent<ReactionBubble>();
    });
    // Shader explosions and trails: plain copies that remove themselves.
    const std::tuple<const char*, float, bool> systems[] = {{"ExplosionTiny", 0.5f, false},
                                                            {"ExplosionSmall", 0.8f, true},
                                                            {"Explosion", 1.1f, true},
                                                            {"ExplosionLarge", 1.5f, true},
                                                            {"ExplosionLargeNoWhite", 1.5f, false},
                                                            {"ExplosionMassive", 2.6f, true},
                                                            {"ExplosionNuclear", 4.0f, true}};
    // Scale and flash are copied into the lambda, as the array is local. ExplosionLarge and
    // ExplosionLargeNoWhite share scale 1.5 and differ just in the flash.
    for (const auto& system : systems)
        Register(e, std::get<0>(system),
                 [scale = std::get<1>(system), white = std::get<2>(system)](GameObject& g) {
                     BuildExplosionSystem(g, scale, white);
                 });
    Register(e, "FireTrail", [](GameObject& g) { BuildFireTrail(g, 1.4f); });
    Register(e, "FireTrailSmall", [](GameObject& g) { BuildFireTrail(g, 0.8f); });
    // The explosion pack: one fire burst, and its rings and streaks.
    Register(e, "PackBurst", [](GameObject& g) {
        Burst(g, "particles16", "fire_soft", true, 3, 1, 1, 5, 20, 0.35f, 0.55f, {0, 15, 0}, 0.3f,
              {{1, 0.95f, 0.7f, 1}, {1, 0.5f, 0.1f, 0.8f}, {0.2f, 0.05f, 0, 0}}, {0.7f, 1.2f})
            .destroyWhenDone = true;
    });
    Register(e, "PackRing", [](GameObject& g) {
        // A single ring that does not travel; the growth from 0.3 to 1.6 of its size makes the
        // wave spread. AddToLevel uses this template for both the solid and the outline shockwave.
        Burst(g, "particles16", "shock_ring", true, 1, 1, 1, 0, 0, 0.25f, 0.25f, {}, 1.0f,
              {{1, 1, 0.9f, 0.8f}, {1, 1, 1, 0}}, {0.3f, 1.6f})
            .destroyWhenDone = true;
    });
    // A player's light: a pool drawn by the lighting camera, so it lifts the
    // night around its carrier and shows nothing by day.
    Register(e, "lightObject", [](GameObject& g) {
        g.SetLayer(LightingCamera::kLightsLayer);
        EffectsArt::Get().AddSprite(g, "backdrop", "glow", 128, false, engine::Color::black());
    });
    Register(e, "PackStreaks", [](GameObject& g) {
        // Fast and brief: at 220 a second for 0.35 of a second, the quickest and longest-lived
        // streak would cover 77 units before damping shortens that.
        auto& s = Burst(g, "particles16", "streak", true, 10, 1, 1, 120, 220, 0.2f, 0.35f, {}, 0.2f,
                        {{1, 0.9f, 0.6f, 1}, {1, 0.5f, 0.2f, 0}}, {});
        s.destroyWhenDone = true;
    });
}

}  // namespace effects_content

namespace effects_content {

namespace {
// Gives the component on the template object itself, not on a copy, so what is changed through it
// shows in copies made later. It is null when the template has no T, which for a SpriteSM is the
// case without art.
template <class T>
T* Part(engine::Engine& e, const std::string& slot) {
    return e.Template(TemplateName(slot)).GetComponent<T>();
}
}  // namespace

void FillSlots(EffectsController& c) {
    engine::Engine& e = c.gameObject().engine();
    // The controller must already be on an object, as the engine is reached through it.
    // Registration comes first because the Template lookups below need the names.
    RegisterTemplates(e);
    // The row's slot picks the template and its field the place to store it, so a new row in one
    // of these four tables needs no change here.
    for (const PuffLook& l : kPuffs) c.*l.field = Part<Puff>(e, l.slot);
    for (const FlickerLook& l : kFlickers) c.*l.field = Part<FlickerFader>(e, l.slot);
    for (const RingLook& l : kRings) c.*l.field = Part<DistortionGrow>(e, l.slot);
    // These must be filled before the doodad pieces below, which read backgroundWoodShrapnel1 and
    // shrapnelStonePrefab from the controller.
    for (const ShrapnelLook& l : kShrapnel) c.*l.field = Part<Shrapnel>(e, l.slot);
    c.boulderRollPoofPrefab = TemplateName("boulderRollPoof");
    c.laserBurnSprite = Part<PuffLaserBurn>(e, "laserBurnSprite");
    c.stunnedStars1Prefab = Part<PuffTwoLayer>(e, "stunnedStars1Prefab");
    c.stunnedStars2Prefab = Part<PuffTwoLayer>(e, "stunnedStars2Prefab");
    c.stunnedStars3Prefab = Part<PuffTwoLayer>(e, "stunnedStars3Prefab");
    c.plumeShrapnelPrefab = Part<Shrapnel>(e, "plumeShrapnelPrefab");
    c.blankGibPrefab = Part<Gib>(e, "blankGibPrefab");
    const std::pair<engine::Ref<engine::GameObject> EffectsController::*, const char*> pieces[] = {
        {&EffectsController::blankDoodadGibPrefab, "blankDoodadGibPrefab"},
        {&EffectsController::fileCabinetGibPrefab, "fileCabinetGibPrefab"},
        {&EffectsController::metalDoodadGibPrefab, "metalDoodadGibPrefab"},
        {&EffectsController::woodDoodadGibPiece, "woodDoodadGibPiece"}};
    for (const auto& [field, slot] : pieces) {
        GameObject& t = e.Template(TemplateName(slot));
        c.*field = &t;
        // Wood bursts into planks, the rest into chips.
        if (auto* piece = t.GetComponent<DoodadPiece>()) {
            // Edits the template, so pieces made later carry the list. Assigning a list of one,
            // not appending, keeps it at one entry when another level fills its slots again.
            const bool wood = field == &EffectsController::woodDoodadGibPiece;
            piece->shrapnels = {wood ? c.backgroundWoodShrapnel1 : c.shrapnelStonePrefab};
        }
    }
    // Nine kinds of body share the one small skeleton. Giving one its own means a new Build
    // function and template, and taking its field out of this list.
    for (auto field :
         {&EffectsController::unitSkeletonPrefab, &EffectsController::corpseSkeletonPrefab,
          &EffectsController::bigMookSkeletonPrefab, &EffectsController::deadBigMookSkeletonPrefab,
          &EffectsController::dogSkeletonPrefab, &EffectsController::deadDogSkeletonPrefab,
          &EffectsController::grenadierSkeletonPrefab,
          &EffectsController::deadGrenadierSkeletonPrefab,
          &EffectsController::lostSoulSkeletonPrefab})
        c.*field = Part<GibHolder>(e, "unitSkeletonPrefab");
    // The mega dog has a look of its own: its bones, a melt as wide as it is and
    // its sheet dripping with acid.
    c.bigDogSkeletonPrefab = Part<GibHolder>(e, "bigDogSkeletonPrefab");
    c.deadBigDogSkeletonPrefab = Part<GibHolder>(e, "deadBigDogSkeletonPrefab");
    // The live and the dead mega dog melt alike, from one template 48 units wide, twice the 24 of
    // the common melt.
    c.acidMeltBigDog = c.acidMeltDeadBigDog = &e.Template(TemplateName("acidMeltBigDog"));
    c.bigDogCoveredInAcidMaterial = EffectsArt::Get().Material("dog_mega_acid", false);
    for (auto field :
         {&EffectsController::unitMeltingPrefab, &EffectsController::bigMookMeltingPrefab,
          &EffectsController::meltingCorpsePrefab, &EffectsController::meltingBigMookCorpsePrefab,
          &EffectsController::meltingGrenadierCorpsePrefab, &EffectsController::acidMeltDog,
          &EffectsController::acidMeltDeadDog, &EffectsController::acidMeltGrenadier})
        c.*field = &e.Template(TemplateName("unitMeltingPrefab"));
    c.explosionRangePrefab = Part<ExplosionRangePop>(e, "explosionRangePrefab");
    c.faderSpritePrefab = Part<FaderSprite>(e, "faderSpritePrefab");
    c.faderSpriteHaldornPrefab = Part<FaderSpriteHaldorn>(e, "faderSpriteHaldornPrefab");
    c.grenadeTrail = Part<Effects::ProjectileTrail>(e, "grenadeTrail");
    c.chakramTrail = Part<Effects::ProjectileTrail>(e, "chakramTrail");
    c.muscleTempleFlexEffectGolden = &e.Template(TemplateName("muscleTempleFlexEffectGolden"));
    c.muscleTempleFlexEffectInvulnerable =
        &e.Template(TemplateName("muscleTempleFlexEffectInvulnerable"));
    c.muscleTempleFlexEffectAir = &e.Template(TemplateName("muscleTempleFlexEffectAir"));
    c.predictionTrail = Part<Effects::ProjectileTrail>(e, "predictionTrail");
    c.waterDripSpawner = Part<ParticleSpawner>(e, "waterDripSpawner");
    c.slimeDripSpawner = Part<ParticleSpawner>(e, "slimeDripSpawner");
    c.backgroundBloodSprayPrefab = Part<BackgroundBloodSpray>(e, "backgroundBloodSprayPrefab");
    c.bloodSplatDecalSmallPrefab = &e.Template(TemplateName("bloodSplatDecalSmallPrefab"));
    c.lightObject = &e.Template(TemplateName("lightObject"));
    // Emptied first so that filling the same controller twice does not double the entries. Without
    // art the overlays have no sprite and are skipped, so the list can be empty and its users have
    // to allow for that.
    c.bloodBlockOverlayPrefabs.clear();
    for (int k = 0; k < 2; ++k)
        if (auto* s = Part<engine::SpriteSM>(e, "bloodBlockOverlay" + std::to_string(k)))
            c.bloodBlockOverlayPrefabs.emplace_back(s);
    c.AlienEggPop = Part<AnimatedTexture>(e, "AlienEggPop");
    c.kickBubble = Part<ReactionBubble>(e, "kickBubble");
    // For the explosions the stored system is the fire layer on the root; smoke, debris, sparks
    // and, where there is one, the flash hang under it as children.
    c.ExplosionTiny = Part<engine::ParticleSystem>(e, "ExplosionTiny");
    c.ExplosionSmall = Part<engine::ParticleSystem>(e, "ExplosionSmall");
    c.Explosion = Part<engine::ParticleSystem>(e, "Explosion");
    c.ExplosionLarge = Part<engine::ParticleSystem>(e, "ExplosionLarge");
    c.ExplosionLargeNoWhite = Part<engine::ParticleSystem>(e, "ExplosionLargeNoWhite");
    c.ExplosionMassive = Part<engine::ParticleSystem>(e, "ExplosionMassive");
    c.ExplosionNuclear = Part<engine::ParticleSystem>(e, "ExplosionNuclear");
    c.FireTrail = Part<engine::ParticleSystem>(e, "FireTrail");
    c.FireTrailSmall = Part<engine::ParticleSystem>(e, "FireTrailSmall");
}

}  // namespace effects_content
