// The poisoned pistol hero's aroused and drowsy voices, each a whole voice set
// of its own lines ("hero_tavrello_aroused_yeah", ...).
#include "effects/content/hero_voice_sets.hpp"
#include "heroes/hero_looks.hpp"

namespace hero_voice_sets {

void AddPoisonedVoiceSets(engine::GameObject& hero) {
    AddVoiceLines(hero, "Hero voice aroused", hero_looks::PoisonedVoiceOf("aroused"));
    AddVoiceLines(hero, "Hero voice drowsy", hero_looks::PoisonedVoiceOf("drowsy"));
}

}  // namespace hero_voice_sets
