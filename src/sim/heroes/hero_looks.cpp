#include "heroes/hero_looks.hpp"

#include "core/assets/generated_sounds.hpp"
#include "feedback/sound_holders.hpp"

namespace hero_looks {

namespace {

ClipArray Clips(const std::vector<std::string>& names) {
    ClipArray out;
    for (const std::string& n : names)
        if (auto c = generated_sounds::Clip(n)) out.push_back(std::move(c));
    return out;
}

}  // namespace

const std::vector<HeroLook>& All() {
    static const std::vector<HeroLook> looks = {
        {HeroType::Vintrell, "vintrell", MeleeCells::Knife, "hero_vintrell_fire",
         "hero_melee_knife_hit"},
        {HeroType::Wystrel, "wystrel", MeleeCells::Knife, "hero_wystrel_fire",
         "hero_melee_knife_hit"},
        {HeroType::Velkis, "velkis", MeleeCells::Knife, "hero_velkis_fire", "hero_melee_knife_hit"},
        {HeroType::Gethwick, "gethwick", MeleeCells::Knife, "hero_gethwick_fire",
         "hero_melee_knife_hit"},
        {HeroType::Hesparo, "hesparo", MeleeCells::Kick, "hero_hesparo_fire",
         "hero_melee_kick_hit"},
        {HeroType::Hurlane, "hurlane", MeleeCells::Kick, "hero_hurlane_fire",
         "hero_melee_kick_hit"},
        {HeroType::Kordath, "kordath", MeleeCells::Knife, "hero_kordath_fire",
         "hero_melee_knife_hit"},
        {HeroType::Zephrin, "zephrin", MeleeCells::Knife, "hero_zephrin_fire",
         "hero_melee_knife_hit"},
        {HeroType::Cindrow, "cindrow", MeleeCells::Knife, "hero_cindrow_fire",
         "hero_melee_knife_hit"},
        {HeroType::Andrevo, "andrevo", MeleeCells::Kick, "hero_andrevo_fire",
         "hero_melee_kick_hit"},
        {HeroType::Daskove, "daskove", MeleeCells::Kick, "hero_daskove_fire",
         "hero_melee_kick_hit"},
        {HeroType::Parrox, "parrox", MeleeCells::Whip, "hero_parrox_fire", "hero_melee_whip_hit"},
        {HeroType::Sarrowins, "sarrowin", MeleeCells::Whip, "hero_sarrowin_fire",
         "hero_melee_whip_hit"},
        {HeroType::Tavrello, "tavrello", MeleeCells::Whip, "hero_tavrello_fire",
         "hero_melee_whip_hit"},
        // The great sword: its sheet carries the kick's cells and his own.
        {HeroType::Ulgarth, "ulgarth", MeleeCells::Kick, "hero_ulgarth_fire",
         "hero_melee_kick_hit"},
        {HeroType::Rukhan, "rukhan", MeleeCells::Knife, "hero_rukhan_fire", "hero_melee_knife_hit"},
        // The fist heroes: Kaltran knifes in melee, Kestova punches.
        {HeroType::Kaltran, "kaltran", MeleeCells::Knife, "hero_kaltran_fire",
         "hero_melee_knife_hit"},
        {HeroType::Kestova, "kestova", MeleeCells::Punch, "hero_kestova_fire",
         "hero_melee_kick_hit"},
        {HeroType::Shenvar, "shenvar", MeleeCells::Knife, "hero_shenvar_fire",
         "hero_melee_knife_hit"},
        {HeroType::Sivane, "sivane", MeleeCells::Knife, "hero_sivane_fire", "hero_melee_knife_hit"},
        {HeroType::Quennix, "quennix", MeleeCells::Knife, "hero_quennix_fire",
         "hero_melee_knife_hit"},
    };
    return looks;
}

const HeroLook* Find(HeroType type) {
    for (const HeroLook& l : All())
        if (l.type == type) return &l;
    return nullptr;
}

const char* PaletteOf(int playerNum) {
    switch (playerNum) {
        case 1:
            return "red";
        case 2:
            return "gold";
        case 3:
            return "green";
        default:
            return "blue";
    }
}

std::string SheetName(HeroType type, int playerNum) {
    const HeroLook* l = Find(type);
    if (l == nullptr) return std::string("hero_") + PaletteOf(playerNum);
    return std::string("hero_") + l->name + "_" + PaletteOf(playerNum);
}

std::string AvatarCell(HeroType type) {
    const HeroLook* l = Find(type);
    return l ? std::string("avatar_") + l->name : std::string();
}

std::string IconCell(HeroType type) {
    const HeroLook* l = Find(type);
    return l ? std::string("icon_") + l->name : std::string("icon_kordath");
}

std::string PocketIconCell(int pocketedType) {
    switch (pocketedType) {
        case 2:
            return "icon_hesparo";
        case 3:
            return "icon_daskove";
        case 4:
            return "icon_skelvin";
        case 5:
            return "icon_mech_drop";
        case 6:
            return "icon_alien_pheromones";
        case 7:
            return "icon_steroids";
        default:
            return {};
    }
}

namespace {
VoiceLines LinesNamed(const std::string& n) {
    VoiceLines v;
    v.yeahs = {n + "yeah"};
    v.flex = {n + "flex_a", n + "flex_b", n + "flex_c"};
    v.deaths = {n + "death"};
    v.jumpGrunt = {n + "jump"};
    v.climbGrunt = {n + "climb"};
    v.fallGrunt = {n + "fall"};
    v.throwLightGrunt = {n + "throw_light"};
    v.throwHeavyGrunt = {n + "throw_heavy"};
    v.pushBlockGrunt = {n + "push"};
    v.backflipGrunt = {n + "backflip"};
    v.meleeGrunt = {n + "melee"};
    v.effortGrunt = {n + "effort"};
    v.highFive = {n + "high_five"};
    return v;
}
}  // namespace

VoiceLines VoiceOf(HeroType type) {
    const HeroLook* l = Find(type);
    if (l == nullptr) return {};
    return LinesNamed(std::string("hero_") + l->name + "_");
}

VoiceLines PoisonedVoiceOf(const std::string& mood) {
    return LinesNamed("hero_tavrello_" + mood + "_");
}

std::string PartnerSheetName(int playerNum) {
    return std::string("hero_sarrowin_partner_") + PaletteOf(playerNum);
}

void FillSounds(SoundHolder& h, HeroType type) {
    const HeroLook* l = Find(type);
    if (l == nullptr) return;
    const std::string n = std::string("hero_") + l->name + "_";
    h.hurtSounds = Clips({n + "hurt"});
    h.hitSounds = Clips({n + "death"});
    h.effortSounds = Clips({n + "effort"});
    h.greeting = Clips({n + "yeah"});
    h.throwSounds = Clips({n + "throw_light"});
    h.attackSounds = Clips({l->fireSound});
    h.meleeHitSound = h.alternateMeleeHitSound = Clips({l->meleeHitSound});
    h.missSounds = h.alternateMeleeMissSound = Clips({"hero_melee_miss"});
    h.meleeHitTerrainSound = Clips({"hero_melee_terrain"});
    // The bass drop of a high five that slows the world and of the time-slow special.
    h.bassDrop = Clips({"bass_drop"});
    // The launcher hisses while a grenade cooks, and warns in its last half second.
    if (type == HeroType::Hurlane) {
        h.defendSounds = Clips({"hero_hurlane_cook"});
        h.special3Sounds = Clips({"hero_hurlane_cook_warning"});
    }
    // The rocket dive roars as it plunges and booms where it lands.
    if (type == HeroType::Zephrin) {
        h.specialAttackSounds = Clips({"hero_zephrin_dive"});
        h.special2Sounds = Clips({"hero_zephrin_dive_blast"});
    }
    // The serum's hiss; the pistol's cooling click after a burst and the
    // slowing of time.
    if (type == HeroType::Andrevo) h.special4Sounds = Clips({"hero_andrevo_serum"});
    if (type == HeroType::Daskove) {
        h.special2Sounds = Clips({"hero_daskove_burst_end"});
        h.special3Sounds = Clips({"hero_daskove_time_slow"});
    }
    // The poisoned heart: its beat, its panicked beat, and the poison going in.
    if (type == HeroType::Tavrello) {
        h.special4Sounds = Clips({"hero_tavrello_heartbeat"});
        h.panic = Clips({"hero_tavrello_heartbeat_panic"});
        h.special3Sounds = Clips({"hero_tavrello_poison"});
    }
    // The great sword: its slice through a unit and clang on stone, the slam's
    // boom, the full charge's ring and the leap's grunt.
    if (type == HeroType::Ulgarth) {
        h.special2Sounds = Clips({"hero_ulgarth_slice"});
        h.defendSounds = Clips({"hero_ulgarth_clang"});
        h.special3Sounds = Clips({"hero_ulgarth_slam"});
        h.special4Sounds = Clips({"hero_ulgarth_charged"});
        h.specialAttackSounds = Clips({"hero_ulgarth_leap"});
    }
    // The sword: its bite into a body, its clang on stone, and the dash's rush.
    if (type == HeroType::Rukhan) {
        h.special2Sounds = Clips({"hero_rukhan_slice"});
        h.attack2Sounds = Clips({"hero_rukhan_wall"});
        h.specialAttackSounds = Clips({"hero_rukhan_dash"});
    }
    // Kaltran's fist on flesh and on stone, his dash and its charge-up;
    // Kestova's blade biting and clanging, and his lightning's crack.
    if (type == HeroType::Kaltran) {
        h.special2Sounds = Clips({"hero_kaltran_punch_hit"});
        h.defendSounds = Clips({"hero_kaltran_punch_wall"});
        h.specialAttackSounds = Clips({"hero_kaltran_dash"});
        h.panic = Clips({"hero_kaltran_dash_charge"});
    }
    if (type == HeroType::Kestova) {
        h.special2Sounds = Clips({"hero_kestova_slice"});
        h.defendSounds = Clips({"hero_kestova_clang"});
        h.specialAttackSounds = Clips({"hero_kestova_zap"});
    }
    // The swords: the blade's swish (fire), its slice into a body, its clang on
    // a wall; Shenvar's shout and his flurry's rush; Sivane's palm strike and
    // its blow landing.
    if (type == HeroType::Shenvar || type == HeroType::Sivane) {
        h.special2Sounds = Clips({"hero_sword_slice"});
        h.attack2Sounds = Clips({"hero_sword_wall"});
    }
    if (type == HeroType::Shenvar) {
        h.attack3Sounds = Clips({"hero_shenvar_shout"});
        h.specialAttackSounds = Clips({"hero_shenvar_flurry"});
    }
    if (type == HeroType::Sivane) {
        h.specialAttackSounds = Clips({"hero_sivane_palm"});
        h.special3Sounds = Clips({"hero_sivane_palm_hit"});
    }
    // The sword: its slice through a unit, its clang on a wall or a turned
    // shot, and the dash's rush.
    if (type == HeroType::Quennix) {
        h.special2Sounds = Clips({"hero_quennix_slice"});
        h.defendSounds = Clips({"hero_quennix_clang"});
        h.specialAttackSounds = Clips({"hero_quennix_dash"});
    }
}

}  // namespace hero_looks
