/*
 * Builds a unit's look and sound out of generated sprites and clips. Dress makes the body sprite,
 * tells the animation to use the generated layout and hands over to AddSounds, which fills one
 * holder for the voice and one for the footsteps. AddHalo and AddParachute hang optional gear on
 * further children. Each of these functions creates children under the unit's object and, the body
 * aside, stores a pointer to the new component or object in the unit, which is how other code
 * reaches it. SetSheet works on a sprite that exists already and swaps its material.
 */
#include "units/unit_looks.hpp"

#include "core/assets/generated_sounds.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/sound_holders.hpp"
#include "objects/parachute.hpp"
#include "terrain/theme_templates.hpp"
#include "units/character_controller.hpp"
#include "units/unit_components.hpp"

namespace unit_looks {

namespace {

// A name without a clip is dropped instead of leaving a null entry, so the result can be shorter
// than the list, or empty. A caller can thus index what it gets without testing each entry.
ClipArray Clips(std::initializer_list<std::string> names) {
    ClipArray out;
    for (const std::string& n : names)
        if (auto c = generated_sounds::Clip(n)) out.push_back(std::move(c));
    return out;
}

// The returned word is the ending of the voice clip names: Voice::Dog turns "hurt_" into
// "hurt_dog". A voice without a case of its own speaks as the hero.
const char* SpeakerOf(Voice v) {
    switch (v) {
        case Voice::Soldier:
            return "soldier";
        case Voice::Dog:
            return "dog";
        default:
            return "hero";
    }
}

}  // namespace

void Dress(engine::GameObject& go, TestMarvadiAnim& unit, const std::string& sheet,
           engine::Color tint, Voice voice) {
    auto& art = go.CreateChild("Sprite");
    // The body lies at depth -1, between the halo at -1.1 and the parachute at -0.9. Changing one
    // of the three can change which is drawn over the others.
    art.transform().SetLocalPosition({0, 0, -1});
    theme_templates::AddSprite(art, {sheet.c_str(), "idle", tint, 32}, true);
    unit.UseGeneratedSheetLayout();
    AddSounds(go, unit, voice);
}

// Each call creates new "Voice" and "Footsteps" children and points the unit at them, so call it
// once per unit.
void AddSounds(engine::GameObject& go, TestMarvadiAnim& unit, Voice voice) {
    const std::string who = SpeakerOf(voice);
    auto& v = go.CreateChild("Voice").AddComponent<SoundHolder>();
    v.hurtSounds = Clips({"hurt_" + who});
    v.hitSounds = Clips({"death_" + who});
    v.effortSounds = Clips({"effort_" + who});
    v.dizzieSounds = Clips({"dizzy_" + who});
    // One lookup serves three sets, so panic and muffled screams use the same clip as the freeze
    // scream.
    v.freezeScreamSounds = v.panic = v.muffledScreams = Clips({"scream_" + who});
    v.deathSounds = Clips({"slime_splat", "blood_squirt"});
    v.alienBurst = Clips({"slime_explosion"});
    v.frozenGibSounds = Clips({"glass"});
    v.fallHitSound = Clips({"land_stone"});
    v.dashSounds = Clips({"takeoff_dirt"});
    // There is no greeting clip of its own here; the effort clip stands in for it.
    v.greeting = Clips({"effort_" + who});
    unit.soundHolder = &v;
    auto& f = go.CreateChild("Footsteps").AddComponent<SoundHolderFootstep>();
    f.footStepDirtSounds = Clips({"step_dirt"});
    f.footStepConcreteSounds = Clips({"step_stone"});
    f.footStepMetalSounds = Clips({"step_metal"});
    f.footStepBridgeSounds = Clips({"step_wood"});
    f.footStepGrassSounds = Clips({"step_grass"});
    // Walking on gunk and shifting in it share one clip.
    f.footStepGunkSounds = f.shiftGunkSounds = Clips({"step_gunk"});
    f.landDirtSounds = Clips({"land_dirt"});
    f.landConcreteSounds = Clips({"land_stone"});
    f.landMetalSounds = Clips({"land_metal"});
    f.landBridgeSounds = Clips({"land_wood"});
    f.landGrassSounds = Clips({"land_grass"});
    f.landGunkSounds = Clips({"land_gunk"});
    f.exitGunkSounds = Clips({"quicksand_splash"});
    f.jumpDirtSounds = Clips({"takeoff_dirt"});
    f.jumpConcreteSounds = Clips({"takeoff_stone"});
    f.jumpMetalSounds = Clips({"takeoff_metal"});
    f.jumpBridgeSounds = Clips({"takeoff_wood"});
    f.jumpGrassSounds = Clips({"takeoff_grass"});
    f.jumpGunkSounds = Clips({"takeoff_gunk"});
    f.knifeWallSounds = Clips({"knife_wall"});
    // A hero sliding down a wall scrapes it: the generated scratchy scrape.
    if (voice == Voice::Hero) f.wallDragLoops = Clips({"brute_skid"});
    f.ladderSounds = Clips({"ladder_rung"});
    f.longGrassSounds = Clips({"grass_rustle"});
    f.bloodSounds = Clips({"blood_squirt"});
    unit.soundHolderFootSteps = &f;
}

// Does nothing for a unit without a sprite, and keeps the present material when the new sheet has
// none, so a failed swap leaves the unit looking as it did.
void SetSheet(TestMarvadiAnim& unit, const std::string& sheet) {
    engine::SpriteSM* s = unit.Sprite();
    if (s == nullptr) return;
    if (auto m = theme_templates::SheetMaterial(unit.gameObject().engine(), sheet))
        s->SetSharedMaterial(std::move(m));
}

namespace {
// Where the gear hangs over a unit's feet: the halo just over the head, the
// parachute's harness at the chest with its canopy a cell and a half higher.
constexpr float kHaloHeight = 24.0f, kHarnessHeight = 14.0f;
// The canopy's box (its 32 pixels wide, its dome's top ten rows), over the harness.
constexpr float kCanopyWidth = 28.0f, kCanopyHeight = 10.0f, kCanopyMiddle = 25.0f;
}  // namespace

void AddHalo(engine::GameObject& go, TestMarvadiAnim& unit) {
    auto& ring = go.CreateChild("Halo");
    ring.transform().SetLocalPosition({0.0f, kHaloHeight, -1.1f});
    theme_templates::AddSprite(ring, {"halo", "halo"});
    unit.halo = &ring.AddComponent<VekHalo>();
}

void AddParachute(engine::GameObject& go, TestMarvadiAnim& unit) {
    auto& chute = go.CreateChild("Parachute");
    chute.SetLayer(engine::LayerMask::NameToLayer("DirtyHippie"));
    chute.transform().SetLocalPosition({0.0f, kHarnessHeight, -0.9f});
    theme_templates::AddSprite(chute, {"parachute", "open", engine::Color::white(), 32}, true);
    auto& box = chute.AddComponent<engine::BoxCollider>();
    // The box is centred 25 above the harness, itself 14 above the unit's origin. With a height of
    // 10 it spans 34 to 44 over the origin, and 14 to either side.
    box.SetSize({kCanopyWidth, kCanopyHeight, 16.0f});
    box.SetCenter({0.0f, kCanopyMiddle, 0.0f});
    chute.AddComponent<Parachute>();
    // The whole child is switched off, not just its sprite, so the canopy's box goes with it.
    chute.SetActive(false);
    unit.parachute = &chute;
}

}  // namespace unit_looks
