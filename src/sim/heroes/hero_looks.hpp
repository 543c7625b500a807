#pragma once
// The one table from a hero type to how the hero looks and sounds: its sheet
// (one a player's colour, tools/artgen/hero_sheets.cpp), its HUD face and
// special icon, its voice set and its weapons' sounds (tools/soundgen/
// hero_sounds.cpp). The app dresses heroes from it and the HUD shows their
// faces and icons from it. A hero without its own look wears the plain hero
// sheet of its player's colour, the plain face and the plain grenade icon.

#include <string>
#include <vector>

#include "heroes/hero_type.hpp"

class SoundHolder;

namespace hero_looks {

// The melee move whose cells a hero's sheet carries.
enum class MeleeCells { Knife, Kick, Whip, Punch };

struct HeroLook {
    HeroType type;
    // The name its art and sounds go by: the sheet "hero_<name>_<colour>", the
    // face "avatar_<name>" of "hero_avatars", the icon "icon_<name>" of
    // "hero_icons", the voice lines "hero_<name>_<line>".
    const char* name;
    MeleeCells melee;
    // The weapon's sounds: the gun and the melee's blow.
    const char* fireSound;
    const char* meleeHitSound;
};

// Every hero with a look of its own.
const std::vector<HeroLook>& All();
// The hero's look, or none.
const HeroLook* Find(HeroType type);

// The player's colour as the sheets name it: 0 blue, 1 red, 2 gold, 3 green.
const char* PaletteOf(int playerNum);
// The sheet the hero wears for a player.
std::string SheetName(HeroType type, int playerNum);
// The cell of the hero's face in "hero_avatars"; empty for a hero without one
// (the plain face of its colour, "avatar_<colour>" of "avatars", serves).
std::string AvatarCell(HeroType type);
// The special icon's cell in "hero_icons": the hero's own, else the plain
// grenade's ("icon_kordath").
std::string IconCell(HeroType type);

// The special icon's cell in "hero_icons" for a pocketed special, by the
// value of its type (2 airstrike: Hesparo's icon, 3 time slow, 4 remote-control
// car, 5 mech drop, 6 alien pheromones, 7 steroids); empty for every other
// value (none, standard, piggy, perk, dollars, revive, damage), which keeps the
// icons as they are.
std::string PocketIconCell(int pocketedType);

// The voice set's lines, as the voice holder names them.
struct VoiceLines {
    std::vector<std::string> yeahs, flex, deaths, jumpGrunt, climbGrunt, fallGrunt, throwLightGrunt,
        throwHeavyGrunt, pushBlockGrunt, backflipGrunt, meleeGrunt, effortGrunt, highFive;
};
// The hero's voice set; empty lists for a hero without one.
VoiceLines VoiceOf(HeroType type);

// Puts the hero's own hurt, death and effort cries, its gun's and its melee's
// sounds (and the launcher's cooking) and the bass drop into the unit's clip
// set, which keeps its other clips.
void FillSounds(SoundHolder& holder, HeroType type);

// The pair of gunmen's partner wears a second look: its own sheet of the
// player's colour ("hero_sarrowin_partner_<colour>") and its own face in
// "hero_avatars".
std::string PartnerSheetName(int playerNum);
inline constexpr const char* kPairFirstAvatar = "avatar_sarrowin";
inline constexpr const char* kPairSecondAvatar = "avatar_sarrowin_partner";

// The faces of a hero whose face follows his heart (four moods each, in
// "hero_mood_avatars"): tired while his life timer runs low, frenzied while
// his heart races; his own face of "hero_avatars" is the normal one.
inline constexpr const char* kMoodAvatarSheet = "hero_mood_avatars";
inline constexpr const char* kTavrelloTiredAvatar = "avatar_tavrello_tired";
inline constexpr const char* kTavrelloFrenzyAvatar = "avatar_tavrello_frenzy";

// A poisoned heart's two voices, as the voice holder names their lines
// ("hero_tavrello_aroused_yeah", "hero_tavrello_drowsy_yeah", ...): `mood`
// is "aroused" or "drowsy".
VoiceLines PoisonedVoiceOf(const std::string& mood);

}  // namespace hero_looks
