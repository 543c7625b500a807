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
}  // namespace

SoundHolderVoice* AddVoiceSet(engine::GameObject& hero, HeroType type) {
    if (hero_looks::Find(type) == nullptr) return nullptr;
    engine::Transform* child = hero.transform().Find("Hero voice");
    engine::GameObject& go = child ? child->gameObject() : hero.CreateChild("Hero voice");
    auto* v = go.GetComponent<SoundHolderVoice>();
    if (v == nullptr) v = &go.AddComponent<SoundHolderVoice>();
    const hero_looks::VoiceLines lines = hero_looks::VoiceOf(type);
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
    return v;
}

}  // namespace hero_voice_sets
