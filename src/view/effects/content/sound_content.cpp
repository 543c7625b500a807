/*
 * Builds the level's sound objects from clips looked up by name among the generated sounds.
 * AddSounds hangs the effect and block holders under the effects controller and leaves pointers to
 * them there, then makes separate objects for the music player, the looper and the announcer. The
 * looper and the announcer are made only while no instance exists, but the holders and the player
 * are made anew on each call. The player and the announcer are filled while switched off and
 * switched on last. A name without a clip drops out of its list, while a single clip field takes
 * whatever the lookup returns, null included.
 */
#include "effects/content/sound_content.hpp"

#include <filesystem>

#include "core/assets/generated_sounds.hpp"
#include "effects/content/effects_templates.hpp"
#include "effects/effects_controller.hpp"
#include "effects/gibs/gib.hpp"
#include "effects/sound/announcer.hpp"
#include "effects/sound/sound.hpp"
#include "effects/sound/sound_holders.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/resources/asset_bundle.hpp"
#include "engine/resources/asset_system.hpp"

namespace effects_content {

namespace {

// Keeps the order and the repeats of the names but skips those without a clip, so a list may come
// out shorter or empty but holds no null.
ClipArray Clips(std::initializer_list<const char*> names) {
    ClipArray out;
    for (const char* n : names)
        if (auto c = GeneratedClip(n)) out.push_back(std::move(c));
    return out;
}

// Makes a new child each time without looking for one of that name, so each name is meant to be
// used once per parent.
SoundHolder& Holder(engine::GameObject& parent, const char* name) {
    return parent.CreateChild(name).AddComponent<SoundHolder>();
}

// The hero name lines, one a hero, made by the sound tool from each name.
std::string HeroClipName(const char* hero) {
    // The name keeps its capitals: "Kordath" gives "announcer_hero_Kordath", and the generated
    // clip must be spelt the same.
    return std::string("announcer_hero_") + hero;
}

void FillAnnouncer(SoundHolderAnnouncer& h) {
    h.kavox = Clips({"announcer_kavox"});
    // The calm and the desperate countdown share one clip per number; to tell them apart, split
    // the chained assignment.
    h.start3 = h.start3Desperate = Clips({"announcer_three"});
    h.start2 = h.start2Desperate = Clips({"announcer_two"});
    h.start1 = h.start1Desperate = Clips({"announcer_one"});
    // Repeated names stay as separate entries. Of these five, one is "announcer_go" and two each
    // are the other calls, so an even pick would take either of those twice as often.
    h.go = Clips({"announcer_go", "announcer_lets_go", "announcer_lets_go", "announcer_go_go_go",
                  "announcer_go_go_go"});
    h.goDesperate = Clips({"announcer_go_go_go"});
    h.missionFailed = h.missionFailedDesperate = Clips({"announcer_mission_failed"});
    h.chooseYourVek = h.deathMatch = h.race = Clips({"announcer_choose"});
    h.celebration = h.rightOn = Clips({"announcer_cheer"});
    h.encouragement = Clips({"announcer_again"});
    h.edit = Clips({"announcer_edit"});
    h.testYourLevel = Clips({"announcer_test"});
    h.satanLaugh = Clips({"announcer_laugh"});
    h.explosionBig = Clips({"explosion_big"});
    struct Name {
        const char* hero;
        // A pointer to member lets one loop fill fields that differ only in name.
        ClipArray SoundHolderAnnouncer::*field;
    };
// Makes the text and the member pointer from one word, so N(Velkis) becomes {"Velkis",
// &SoundHolderAnnouncer::Velkis}. Renaming a field therefore also changes the clip name that is
// looked up.
#define N(f) \
    { #f, &SoundHolderAnnouncer::f }
    const Name names[] = {N(Kordath), N(Velkis),         N(Tarnuk),   N(Hesparo),  N(Quennix),
                          N(Ostrelo), N(Fildrak),        N(Zentaro),  N(Gulvane),  N(Parrox),
                          N(Wendrik), N(Coravel),        N(Isskar),   N(Lothmar),  N(Nyvette),
                          N(Kaltran), N(Sarrowins),      N(Jeskan),   N(Ulgarth),  N(Mireth),
                          N(Pellica), N(TimeCopMarvadi), N(Hurlane),  N(Andrevo),  N(Sivane),
                          N(Elvaro),  N(Xandru),         N(Merrovin), N(Haldorn),  N(Zephrin),
                          N(Ivalde),  N(Kestova),        N(Shenvar),  N(Dallomir), N(Gorrum),
                          N(Wystrel), N(Ayrenne),        N(Pyrrhan),  N(Lusette),  N(Ondrevo),
                          N(Harvock), N(Tavrello),       N(Ruskar),   N(Gethwick), N(Falvoren),
                          N(Skelvin), N(Oxmara),         N(Vintrell), N(Rukhan),   N(Galdric)};
#undef N
    // A hero whose clip is found gets a list of just that one; otherwise the field stays as it
    // was.
    for (const Name& n : names)
        if (auto c = GeneratedClip(HeroClipName(n.hero))) h.*n.field = {c};
}

}  // namespace

// The lookup that the other content code uses too. The result may be null, so callers that build
// lists test it before they add it.
std::shared_ptr<engine::AudioClip> GeneratedClip(const std::string& name) {
    return generated_sounds::Clip(name);
}

void AddSounds(engine::Engine& e, EffectsController& c) {
    engine::GameObject& root = c.gameObject();
    SoundHolder& explosion = Holder(root, "Explosion sounds");
    // Filled before the blocks below, because "Barrel" and "Propane" copy this list; a later
    // change here would not reach them.
    explosion.deathSounds = Clips({"explosion_big", "explosion"});
    explosion.attack2Sounds = Clips({"explosion_small"});
    c.explosionSoundHolder = &explosion;
    SoundHolder& huge = Holder(root, "Huge explosion sounds");
    huge.deathSounds = Clips({"explosion_huge"});
    c.explosionHugeSoundHolder = &huge;
    SoundHolder& massive = Holder(root, "Massive explosion sounds");
    massive.deathSounds = Clips({"explosion_massive"});
    c.explosionMassiveSoundHolder = &massive;
    SoundHolder& slime = Holder(root, "Slime explosion sounds");
    slime.deathSounds = Clips({"slime_explosion"});
    slime.greeting = Clips({"slime_splat"});
    c.explosionSlimeSoundHolder = &slime;
    SoundHolder& blood = Holder(root, "Blood sounds");
    blood.effortSounds = Clips({"blood_squirt"});
    c.bloodSoundHolder = &blood;
    SoundHolder& glass = Holder(root, "Glass sounds");
    glass.deathSounds = Clips({"glass"});
    c.glassSoundHolder = &glass;
    SoundHolder& gib = Holder(root, "Gib sounds");
    gib.fallHitSound = Clips({"gib_bounce"});
    // The blank gib must already be in its slot when this runs; with the slot empty the holder is
    // made but no gib is given it.
    if (c.blankGibPrefab) c.blankGibPrefab->soundHolder = &gib;
    // The blocks': a crumble or a crack when they break, a knock when they are hit
    // or land, the boom of a barrel.
    const auto knock = Clips({"block_knock"});
    // Makes one kind's holder and files it under `name`, with the child named after it, as in
    // "Earth block sounds". Every kind starts with the same knock for three of its sounds, and the
    // lines after a call replace only what differs. So a kind's block() call has to come before
    // any lookup of its holder.
    const auto block = [&](const char* name, ClipArray death) {
        SoundHolder& h = Holder(root, (std::string(name) + " block sounds").c_str());
        h.deathSounds = std::move(death);
        h.defendSounds = h.hitSounds = h.effortSounds = knock;
        c.blockSoundHolders[name] = &h;
    };
    block("Earth", Clips({"block_crumble"}));
    block("Brick", Clips({"block_crack"}));
    block("Wood", Clips({"block_splinter"}));
    // Passed by value, so the barrel gets its own copy of both explosion clips.
    block("Barrel", explosion.deathSounds);
    // The village's: a sandbag soaks up a hit with a thump, a tent tears, a statue
    // cracks, a crate of ammunition rattles as it cooks off.
    block("Sandbag", Clips({"block_sand_thud"}));
    // Takes the place of the knock for this sound alone; hitSounds and effortSounds still knock.
    c.blockSoundHolders["Sandbag"]->defendSounds = Clips({"block_sand_thud"});
    block("Tent", Clips({"tent_tear"}));
    block("Statue", Clips({"statue_crack"}));
    block("Ammunition", Clips({"block_splinter"}));
    c.blockSoundHolders["Ammunition"]->specialSounds = Clips({"ammunition_rattle"});
    c.blockSoundHolders["Ammunition"]->attackSounds = Clips({"shot"});
    // The oil works: sand runs away, quicksand gulps when hit, a propane tank
    // hisses as it takes off and booms as a barrel.
    block("Sand", Clips({"sand_pour"}));
    block("Quicksand", Clips({"block_crumble"}));
    c.blockSoundHolders["Quicksand"]->defendSounds = Clips({"quicksand_splash"});
    block("Propane", explosion.deathSounds);
    c.blockSoundHolders["Propane"]->effortSounds = Clips({"propane_thrust"});
    block("Vent", Clips({"vent_flame"}));
    // Borrows the slime explosion's list, so that holder has to be filled earlier.
    block("Tube", slime.deathSounds);
    // Doors creak open, slam shut and splinter; lifts start and stop with a clunk.
    block("Door", Clips({"block_splinter"}));
    c.blockSoundHolders["Door"]->hitSounds = Clips({"door_creak"});
    c.blockSoundHolders["Door"]->defendSounds = Clips({"door_slam"});
    block("Elevator", Clips({"block_crack"}));
    // Both fields are set because block() gave each of them the knock; defendSounds keeps it.
    c.blockSoundHolders["Elevator"]->hitSounds = c.blockSoundHolders["Elevator"]->effortSounds =
        Clips({"lift_clunk"});
    // The city's props: a chain jangles, a sign creaks, skulls clatter.
    block("Chain", Clips({"block_knock"}));
    // block() doesn't touch specialSounds, so a kind has clips there only when a line like this
    // one adds them.
    c.blockSoundHolders["Chain"]->specialSounds = Clips({"chain_jangle"});
    block("Sign", Clips({"block_splinter"}));
    c.blockSoundHolders["Sign"]->specialSounds = Clips({"sign_creak"});
    block("Skulls", Clips({"bone_clatter"}));
    c.blockSoundHolders["Skulls"]->hitSounds = Clips({"bone_clatter"});
    // The alien ground: earth bursts in acid; flesh tears, creeps back and closes.
    block("AlienEarth", Clips({"alien_acid_burst"}));
    block("AlienFlesh", Clips({"alien_flesh_tear"}));
    c.blockSoundHolders["AlienFlesh"]->specialSounds = Clips({"alien_flesh_grow"});
    c.blockSoundHolders["AlienFlesh"]->special2Sounds = Clips({"alien_flesh_close"});
    // An egg pulses, peels open, and bursts in acid when shot.
    // The back-wall pod's call when the aliens' wave wakes it.
    block("AlienPod", Clips({"alien_acid_burst"}));
    c.blockSoundHolders["AlienPod"]->greeting = Clips({"alien_egg_pulse"});
    block("AlienEgg", Clips({"alien_acid_burst"}));
    // Shares its pulse clip with the pod above, which holds it as a greeting instead.
    c.blockSoundHolders["AlienEgg"]->specialSounds = Clips({"alien_egg_pulse"});
    c.blockSoundHolders["AlienEgg"]->attackSounds = Clips({"alien_egg_open"});
    c.blockSoundHolders["AlienEgg"]->splashGunkSound = Clips({"alien_slime_drip"});
    // A tube mouth gulps what it swallows and spits it out at the far end.
    block("TubeMouth", Clips({"tube_spit"}));
    c.blockSoundHolders["TubeMouth"]->attackSounds = Clips({"tube_swallow"});
    c.blockSoundHolders["TubeMouth"]->specialSounds = Clips({"tube_spit"});
    // The desert's sand drum knocks hollow as it bounces in a storm and bursts
    // in a pour of sand.
    block("SandstormBarrel", Clips({"sandstorm_barrel_burst"}));
    c.blockSoundHolders["SandstormBarrel"]->hitSounds = Clips({"sandstorm_barrel_bounce"});

    // The sound player: built switched off, so that its clips are in place when it wakes.
    engine::GameObject& player = e.CreateObject("Sound");
    player.SetActive(false);
    player.AddComponent<engine::AudioListener>();
    auto& filter = player.AddComponent<engine::AudioLowPassFilter>();
    Sound& s = player.AddComponent<Sound>();
    s.audioLowPass = &filter;
    // One sky or theme's two music fields with the middle part of their clip names.
    struct Pair {
        Sound::Clip Sound::*low;
        Sound::Clip Sound::*high;
        const char* name;
    };
    const Pair pairs[] = {
        {&Sound::lowOriginalMusicClip, &Sound::highOriginalMusicClip, "original"},
        {&Sound::lowJungleBlueSkyClip, &Sound::highJungleBlueSkyClip, "jungle_blue"},
        {&Sound::lowJungleRedSkyClip, &Sound::highJungleRedSkyClip, "jungle_red"},
        {&Sound::lowFactoryClip, &Sound::highFactoryClip, "factory"},
        {&Sound::lowHellClip, &Sound::highHellClip, "hell"},
        {&Sound::lowAlienClip, &Sound::highAlienClip, "alien"},
        {&Sound::lowDesertClip, &Sound::highDesertClip, "desert"}};
    // Each name gives two clips: "jungle_blue" fills its fields from "music_jungle_blue_low" and
    // "music_jungle_blue_high".
    for (const Pair& p : pairs) {
        s.*p.low = GeneratedClip(std::string("music_") + p.name + "_low");
        s.*p.high = GeneratedClip(std::string("music_") + p.name + "_high");
    }
    // Copied from a field the loop has just filled, so it has to come after it.
    s.musicClip = s.lowOriginalMusicClip;
    // Three tracks serve nine fields, three each. Every track is looked up once and its pointer
    // shared, so giving one boss music of its own means taking its field out of the chain.
    const auto bossA = GeneratedClip("music_boss_a"), bossB = GeneratedClip("music_boss_b"),
               bossC = GeneratedClip("music_boss_c");
    s.bossFightClipJungle = s.bossFightClipCharlie = s.vekdownMusic = bossA;
    s.bossFightClipForest = s.bossFightClipDelta = s.bossFightClipHell = bossB;
    s.bossFightClipAlien = s.bossFightClipFinal = s.bossFightClipDesert = bossC;
    s.victorySting = GeneratedClip("music_victory");
    // Reads the sting set just above; all seven boss victories play that same clip.
    s.bossVictoryClipJungle = s.bossVictoryClipForest = s.bossVictoryClipAlien =
        s.bossVictoryClipHell = s.bossVictoryClipCharlie = s.bossVictoryClipDelta =
            s.bossVictoryClipDesert = s.victorySting;
    s.deathClip = GeneratedClip("music_defeat");
    const auto pulseA = GeneratedClip("music_pulse_a"), pulseB = GeneratedClip("music_pulse_b");
    // The braced list is deduced as a single type, so only fields of the same type can join it.
    // The eight fields here share the first pulse, and the eight in the next loop share the
    // second.
    for (auto field : {&Sound::bossPulseKarsk, &Sound::bossPulseMammoth, &Sound::bossPulseElevator,
                       &Sound::bossPulseHeavy, &Sound::bossPulseAlien, &Sound::bossPulseChaseHell,
                       &Sound::bossPulseMuscleTemple, &Sound::shopMusicElevatorJingle})
        s.*field = pulseA;
    for (auto field :
         {&Sound::bossPulseGoliath, &Sound::bossPulseHelicockter, &Sound::bossPulseSatan,
          &Sound::bossPulseTerrorkockter, &Sound::bossPulseSuperSatan, &Sound::bossPulseSwissArmy,
          &Sound::starSpangledBanner, &Sound::bossPulseAlienEpic})
        s.*field = pulseB;
    // The loop's name serves twice, as the clip to look up and as the name of the child that holds
    // it.
    struct Ambient {
        engine::Ref<SoundHolderAmbient> Sound::*field;
        const char* loop;
    };
    const Ambient ambients[] = {
        {&Sound::soundholderAmbientCity, "ambience_city"},
        {&Sound::soundholderAmbientJungle, "ambience_jungle"},
        {&Sound::soundholderAmbientRainy, "ambience_rain"},
        {&Sound::soundholderAmbientHeavyRain, "ambience_heavy_rain"},
        {&Sound::soundholderAmbientCave, "ambience_cave"},
        {&Sound::soundholderAmbientCaveAlien, "ambience_alien_cave"},
        {&Sound::soundholderAmbientHell, "ambience_hell"},
        {&Sound::soundholderAmbientHellFirey, "ambience_hell_fire"},
        {&Sound::soundholderAmbientJungleBurning, "ambience_jungle_burning"},
        {&Sound::soundholderAmbientDesert, "ambience_desert"}};
    for (const Ambient& a : ambients) {
        auto& h = player.CreateChild(a.loop).AddComponent<SoundHolderAmbient>();
        h.background = Clips({a.loop});
        // The same three far calls go into every ambience, the caves, rain and hell included; a
        // place that needs its own has to be given them after this.
        h.effects = Clips({"ambience_call_bird", "ambience_call_low", "ambience_call_far"});
        s.*a.field = &h;
    }
    // Whatever Sound needs on waking has to be set above this line.
    player.SetActive(true);

    // The squelches of what the alien tubes carry, a few at a time.
    if (!SoundLooper::instance()) {
        // Made apart from the player, and only once, so a later call leaves the existing looper
        // and its clips alone.
        engine::GameObject& l = e.CreateObject("SoundLooper");
        auto& looper = l.AddComponent<SoundLooper>();
        looper.clips = Clips({"tube_squelch_a", "tube_squelch_b", "tube_squelch_c"});
        looper.cityAssMouthClips = Clips({"pipe_gurgle_a", "pipe_gurgle_b", "pipe_gurgle_c"});
    }

    if (!Announcer::instance()) {
        engine::GameObject& a = e.CreateObject("Announcer");
        // Off until the holder is filled and linked, so that the announcer doesn't wake without
        // its lines.
        a.SetActive(false);
        auto& holder = a.AddComponent<SoundHolderAnnouncer>();
        FillAnnouncer(holder);
        // The holder sits on the same object as the announcer that points to it, so the two go
        // together.
        a.AddComponent<Announcer>().soundHolder = &holder;
        a.SetActive(true);
    }
}

}  // namespace effects_content
