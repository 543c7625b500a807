// The aliens' templates: the climber, the face-hugger and the xenomorph (also
// one wearing a brain box), each with its path follower (walls climbed, no
// ladders), its brain and its voice.

#include "ai/alien_brute_ai.hpp"
#include "ai/alien_melter_ai.hpp"
#include "ai/facehugger_ai.hpp"
#include "ai/path_agent.hpp"
#include "ai/xenomorph_ai.hpp"
#include "core/assets/generated_sounds.hpp"
#include "enemies/aliens/alien_brute.hpp"
#include "enemies/aliens/alien_climber.hpp"
#include "enemies/aliens/alien_melter.hpp"
#include "enemies/aliens/alien_xenomorph.hpp"
#include "enemies/aliens/snake_enemy.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "feedback/sound_holders.hpp"
#include "objects/level_object_kinds.hpp"
#include "projectiles/shrapnel.hpp"
#include "units/face_hugger.hpp"

namespace {

constexpr float kClimberBubbles = 16.0f, kXenomorphBubbles = 24.0f;

ClipArray Clips(std::initializer_list<const char*> names) {
    ClipArray out;
    for (const char* n : names)
        if (auto c = generated_sounds::Clip(n)) out.push_back(std::move(c));
    return out;
}

// `clings`: its routes run up and down walls and along ceilings.
template <class B>
B& AlienBrain(engine::GameObject& go, float bubbles, bool clings = false) {
    auto& agent = go.AddComponent<PathAgent>();
    agent.agentSize = 8.0f;
    agent.capabilities.jumpHeight = 2;
    agent.capabilities.canWallClimb = true;
    agent.capabilities.canRoofClimb = clings;
    agent.capabilities.canUseLadders = false;
    auto& brain = go.AddComponent<B>();
    enemy_templates::AddBubbles(go, brain, bubbles);
    return brain;
}

void Voice(TestMarvadiAnim& a, const char* hiss, const char* screech, const char* attack) {
    SoundHolder* voice = a.soundHolder.get();
    if (voice == nullptr) return;
    voice->greeting = Clips({screech});
    voice->confused = Clips({hiss});
    voice->panic = Clips({screech});
    voice->attackSounds = Clips({attack});
    voice->specialSounds = Clips({hiss});
    voice->special2Sounds = Clips({hiss});
    voice->special3Sounds = Clips({"alien_chitter"});
    voice->specialAttackSounds = Clips({screech});
    voice->fallSounds = Clips({hiss});
    voice->hitSounds = Clips({hiss});
    voice->deathSounds = Clips({"alien_death"});
}

void DressClimber(engine::Engine&, engine::GameObject& go) {
    if (auto* a = go.GetComponent<AlienClimber>()) {
        a->health = a->maxHealth = 3;
        a->bloodColor = BloodColor::Green;
        Voice(*a, "alien_hiss", "alien_screech", "alien_claw");
    }
    // It waits on ceilings as the hugger does, but bites rather than leaps.
    AlienBrain<FacehuggerAI>(go, kClimberBubbles, true).leaps = false;
}

void DressFaceHugger(engine::Engine&, engine::GameObject& go) {
    if (auto* a = go.GetComponent<AlienFaceHugger>()) {
        a->health = a->maxHealth = 1;
        a->bloodColor = BloodColor::Green;
        Voice(*a, "hugger_chitter", "hugger_squeal", "hugger_latch");
    }
    // On the ground it crouches and leaps (its special) rather than hops.
    auto& brain = AlienBrain<FacehuggerAI>(go, kClimberBubbles, true);
    brain.jumpWhileAttacking = false;
    brain.randomJumpsWhenAlert = false;
}

void DressXenomorph(engine::Engine&, engine::GameObject& go) {
    if (auto* a = go.GetComponent<AlienXenomorph>()) {
        a->health = a->maxHealth = 8;
        a->bloodColor = BloodColor::Green;
        a->awareRunSpeed = 150.0f;
        a->unawareRunSpeed = 90.0f;
        Voice(*a, "alien_hiss", "alien_screech", "alien_claw");
    }
    auto& brain = AlienBrain<XenomorphAI>(go, kXenomorphBubbles, true);
    brain.useAlertRangeWhenAlert = true;
    // It claws standing, not in a leap over its prey's head.
    brain.jumpWhileAttacking = false;
    brain.randomJumpsWhenAlert = false;
}

// The xenomorph that wears a brain box: it fights on the soldiers' side until a
// level trigger makes it drop the box.
void DressBoxedXenomorph(engine::Engine& e, engine::GameObject& go) {
    DressXenomorph(e, go);
    if (auto* a = go.GetComponent<AlienXenomorph>()) {
        a->hasBrainBox = true;
        a->brainBoxShrapnelPrefab = e.Template(kBrainBoxShrapnel).GetComponent<Shrapnel>();
    }
}

}  // namespace

KAVOX_ENEMY(AlienClimber, "Alien Climber", "Jungle", &ThemeHolder::alienClimber,
            {"alien_climber", "idle"}, DressClimber);
KAVOX_ENEMY(AlienFaceHugger, "Alien Face Hugger", "Jungle", &ThemeHolder::alienFaceHugger,
            {"alien_hugger", "idle"}, DressFaceHugger);
KAVOX_ENEMY(AlienXenomorph, "Alien Xenomorph", "Jungle", &ThemeHolder::alienXenomorph,
            {"xenomorph_wild", "idle"}, DressXenomorph);
KAVOX_ENEMY(AlienXenomorph, "Alien Xenomorph Brain Box", "Jungle",
            &ThemeHolder::mookXenomorphBrainbox, {"xenomorph", "idle"}, DressBoxedXenomorph);
// The jungle's snake: the face-hugger's body and brain, hissing, in snake skin.
KAVOX_ENEMY(SnakeEnemy, "Jungle Snake", "Jungle", &ThemeHolder::snake, {"jungle_snake", "idle"},
            [](engine::Engine& e, engine::GameObject& go) {
                DressFaceHugger(e, go);
                if (auto* a = go.GetComponent<SnakeEnemy>())
                    Voice(*a, "alien_hiss", "hugger_squeal", "hugger_latch");
            });

// ---- the brute and the melter, each with a telepathy marker ----

namespace {

// Brutes and melters sleep in clusters: the one that sees a hero wakes those
// whose markers cover its cell, each passing the wave on once.
void AddTelepathy(engine::GameObject& go) {
    go.AddComponent<AlienTelepathyTrigger>().retriggerAlienTelepathy = true;
}

void DressBrute(engine::Engine&, engine::GameObject& go) {
    if (auto* a = go.GetComponent<AlienBrute>()) {
        a->health = a->maxHealth = 25;
        a->bloodColor = BloodColor::Green;
        a->awareRunSpeed = 110.0f;
        a->awareMegaRunSpeed = 170.0f;
        a->unawareRunSpeed = 55.0f;
        a->skidToHaltDecel = 500.0f;
        a->width = 20.0f;
        a->height = 22.0f;
        Voice(*a, "brute_growl", "brute_roar", "brute_roar");
        if (SoundHolder* voice = a->soundHolder.get()) {
            voice->special3Sounds = Clips({"brute_skid"});
            voice->special4Sounds = Clips({"brute_crash"});
            voice->deathSounds = Clips({"brute_death"});
        }
    }
    auto& brain = AlienBrain<AlienBruteAI>(go, kXenomorphBubbles);
    brain.jumpWhileAttacking = false;
    brain.randomJumpsWhenAlert = false;
    brain.jumpAtEdges = false;
    brain.attackRangeX = 128.0f;
    brain.attackRangeY = 24.0f;
    AddTelepathy(go);
}

void DressMelter(engine::Engine&, engine::GameObject& go) {
    if (auto* a = go.GetComponent<AlienMelter>()) {
        a->health = a->maxHealth = 2;
        a->bloodColor = BloodColor::Green;
        a->awareRunSpeed = 120.0f;
        a->awareMegaRunSpeed = 160.0f;
        a->unawareRunSpeed = 70.0f;
        Voice(*a, "melter_gurgle", "melter_squeal", "melter_squeal");
        if (SoundHolder* voice = a->soundHolder.get()) {
            voice->special4Sounds = Clips({"melter_roll_up"});
            voice->dashSounds = Clips({"melter_roll"});
            voice->deathSounds = Clips({"melter_burst"});
            voice->hitSounds = Clips({"melter_burst"});
        }
    }
    auto& brain = AlienBrain<AlienMelterAI>(go, kClimberBubbles);
    brain.jumpWhileAttacking = false;
    brain.randomJumpsWhenAlert = false;
    AddTelepathy(go);
    go.AddComponent<AlienMelterScream>();
}

}  // namespace

KAVOX_ENEMY(AlienBrute, "Alien Brute", "Jungle", &ThemeHolder::alienBrute, {"alien_brute", "idle"},
            DressBrute);
KAVOX_ENEMY(AlienMelter, "Alien Melter", "Jungle", &ThemeHolder::alienBaneling,
            {"alien_melter", "idle"}, DressMelter);
