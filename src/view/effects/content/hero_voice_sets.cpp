/*
 * Turns lists of clip names into a filled voice holder on a named child of the hero. AddVoiceSet
 * chooses the lines by hero type and hands them to AddVoiceLines, which other code can also call
 * with lines of its own.
 */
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

SoundHolderVoice& AddVoiceLines(engine::GameObject& hero, const char* child,
                                const hero_looks::VoiceLines& lines) {
    engine::Transform* t = hero.transform().Find(child);
    engine::GameObject& go = t ? t->gameObject() : hero.CreateChild(child);
    // The child may be there without a holder, so the two are checked apart; a second call refills
    // the same holder instead of adding another.
    auto* v = go.GetComponent<SoundHolderVoice>();
    if (v == nullptr) v = &go.AddComponent<SoundHolderVoice>();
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
    return *v;
}

SoundHolderVoice* AddVoiceSet(engine::GameObject& hero, HeroType type) {
    // Checked before anything is made, so a hero without a look gets no empty voice child.
    if (hero_looks::Find(type) == nullptr) return nullptr;
    return &AddVoiceLines(hero, "Hero voice", hero_looks::VoiceOf(type));
}

}  // namespace hero_voice_sets
