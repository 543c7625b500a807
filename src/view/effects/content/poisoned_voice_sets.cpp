// The poisoned pistol hero's aroused and drowsy voices, each a whole voice set
// of its own lines ("hero_tavrello_aroused_yeah", ...).
#include "effects/content/hero_voice_sets.hpp"
#include "effects/content/sound_content.hpp"
#include "effects/sound/sound_holders.hpp"
#include "heroes/hero_looks.hpp"

namespace hero_voice_sets {

namespace {
ClipArray Clips(const std::vector<std::string>& names) {
    ClipArray out;
    for (const std::string& n : names)
        if (auto c = effects_content::GeneratedClip(n)) out.push_back(std::move(c));
    return out;
}

void AddSet(engine::GameObject& hero, const char* child, const std::string& mood) {
    engine::Transform* t = hero.transform().Find(child);
    engine::GameObject& go = t ? t->gameObject() : hero.CreateChild(child);
    auto* v = go.GetComponent<SoundHolderVoice>();
    if (v == nullptr) v = &go.AddComponent<SoundHolderVoice>();
    const hero_looks::VoiceLines lines = hero_looks::PoisonedVoiceOf(mood);
    v->yeahs = Clips(lines.yeahs);
    v->flex = Clips(lines.flex);
    v->deaths = Clips(lines.deaths);
    v->jumpGrunt = Clips(lines.jumpGrunt);
    v->climbGrunt = Clips(lines.climbGrunt);
    v->fallGrunt = Clips(lines.fallGrunt);
    v->throwLightGrunt = Clips(lines.throwLightGrunt);
    v->throwHeavyGrunt = Clips(lines.throwHeavyGrunt);
    v->pushBlockGrunt = Clips(lines.pushBlockGrunt);
    v->backflipGrunt = Clips(lines.backflipGrunt);
    v->meleeGrunt = Clips(lines.meleeGrunt);
    v->effortGrunt = Clips(lines.effortGrunt);
    v->highFive = v->highFiveGrunt = Clips(lines.highFive);
}
}  // namespace

void AddPoisonedVoiceSets(engine::GameObject& hero) {
    AddSet(hero, "Hero voice aroused", "aroused");
    AddSet(hero, "Hero voice drowsy", "drowsy");
}

}  // namespace hero_voice_sets
