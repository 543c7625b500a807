// The flying aliens' templates: the mosquito (the jungle's alien of variation
// 4) and, in hell, the lost soul in its place. Each gets its brain with a path
// follower and bubbles, its scream, its voice and its values.

#include "ai/flying_alien_ai.hpp"
#include "ai/path_agent.hpp"
#include "core/assets/generated_sounds.hpp"
#include "enemies/aliens/alien_mosquito.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "enemies/hell/hell_lost_soul.hpp"
#include "feedback/sound_holders.hpp"

namespace {

// A name with no generated clip is skipped, so the array can come out shorter than the list, or
// empty.
ClipArray Clips(std::initializer_list<const char*> names) {
    ClipArray out;
    for (const char* n : names)
        if (auto c = generated_sounds::Clip(n)) out.push_back(std::move(c));
    return out;
}

// Adds the parts both flyers share and hands back the brain. Sight is 48 high for both; only the
// sideways range comes from the caller, 180 for the mosquito and 128 for the lost soul.
template <class Brain>
Brain& AddFlyingBrain(engine::GameObject& go, int sightRangeX) {
    auto& agent = go.AddComponent<PathAgent>();
    agent.agentSize = 6.0f;
    auto& brain = go.AddComponent<Brain>();
    brain.sightRangeX = sightRangeX;
    brain.sightRangeY = 48;
    enemy_templates::AddBubbles(go, brain, 24.0f);
    return brain;
}

// The soldier voice is put on first, and only then are these four sets replaced; the other way
// round it could overwrite them. Without a sound holder nothing is replaced.
void DressFlyerVoice(Mook& m, const char* buzz, const char* attack) {
    enemy_templates::DressSoldierVoice(m);
    if (SoundHolder* voice = m.soundHolder.get()) {
        voice->greeting = Clips({buzz});
        voice->confused = Clips({buzz});
        voice->attack2Sounds = Clips({attack});
        voice->specialSounds = Clips({attack});
    }
}

void DressMosquito(engine::Engine&, engine::GameObject& go) {
    if (auto* m = go.GetComponent<AlienMosquito>()) {
        enemy_templates::SoldierSwitches(*m);
        m->canBeAssasinated = false;
        // With one point of health, acid of damage 1 or more takes the melting branch in
        // AlienMosquito::Damage.
        m->health = m->maxHealth = 1;
        m->speed = 60.0f;
        m->bloodColor = BloodColor::Green;
        DressFlyerVoice(*m, "mosquito_buzz", "mosquito_scream");
    }
    // Added outside the test above, so the object gets its brain even when the component lookup
    // finds nothing.
    AddFlyingBrain<AlienMosquitoAI>(go, 180);
    go.AddComponent<AlienMosquitoScream>();
}

void DressLostSoul(engine::Engine&, engine::GameObject& go) {
    if (auto* m = go.GetComponent<HellLostSoul>()) {
        enemy_templates::SoldierSwitches(*m);
        m->canBeAssasinated = false;
        m->health = m->maxHealth = 1;
        m->speed = 60.0f;
        m->canBeSetOnFire = false;
        DressFlyerVoice(*m, "lost_soul_cackle", "lost_soul_shriek");
    }
    AddFlyingBrain<LostSoulAI>(go, 128);
    go.AddComponent<LostSoulScream>();
}

}  // namespace

KAVOX_ENEMY(AlienMosquito, "Alien Mosquito", "Jungle", &ThemeHolder::alienMosquito,
            {"alien_mosquito", "idle"}, DressMosquito);
// Shares the mosquito's theme slot: both entries point at the same ThemeHolder member.
KAVOX_ENEMY(HellLostSoul, "Hell Lost Soul", "Hell", &ThemeHolder::alienMosquito,
            {"hell_lost_soul", "idle"}, DressLostSoul);
