/*
 * Gives a hero's sound holder generated clips for the melee sounds it lacks, and two more to
 * Hurlane; lists that already hold a clip stay as they are.
 */
#include "heroes/roster/hero_melee_sounds.hpp"

#include <string>

#include "core/assets/generated_sounds.hpp"
#include "feedback/sound_holders.hpp"

namespace hero_melee_sounds {

namespace {
void FillIfEmpty(ClipArray& clips, const std::string& name) {
    if (!clips.empty()) return;
    // When no clip comes back the list stays empty, so nothing null is stored.
    if (auto c = generated_sounds::Clip(name)) clips.push_back(std::move(c));
}
}  // namespace

void Fill(SoundHolder& h, HeroType hero) {
    FillIfEmpty(h.meleeHitSound, "melee_hit");
    FillIfEmpty(h.alternateMeleeHitSound, "melee_kick_hit");
    FillIfEmpty(h.alternateMeleeMissSound, "melee_swish");
    FillIfEmpty(h.missSounds, "melee_swish");
    FillIfEmpty(h.meleeHitTerrainSound, "melee_hit_terrain");
    if (hero != HeroType::Hurlane) return;
    FillIfEmpty(h.defendSounds, "grenade_cook");
    FillIfEmpty(h.special3Sounds, "grenade_cook_rumble");
}

}  // namespace hero_melee_sounds
