// What the soldiers say and the signs over their heads: every soldier's voice
// (the greeting, the puzzled and lured calls, the laugh, the panic, the shout
// out of hiding, the grunt of a throw, his rifle), the rifle soldier's two
// other voice sets, and the "!" and "?" bubbles his brain raises.

#include "ai/polymorphic_ai.hpp"
#include "effects/content/effects_art.hpp"
#include "effects/content/sound_content.hpp"
#include "effects/sound/sound_holders.hpp"
#include "enemies/enemy_templates.hpp"
#include "enemies/mook_trooper.hpp"
#include "engine/engine.hpp"
#include "hud/reaction_bubble.hpp"

namespace enemy_templates {

namespace {

ClipArray Clips(std::initializer_list<const char*> names) {
    ClipArray out;
    for (const char* n : names)
        if (auto c = effects_content::GeneratedClip(n)) out.push_back(std::move(c));
    return out;
}

ReactionBubble& Bubble(engine::GameObject& parent, const char* name, const char* cell,
                       float height) {
    engine::GameObject& go = parent.CreateChild(name);
    go.transform().SetLocalPosition({0.0f, height, -4.0f});
    EffectsArt::Get().AddSprite(go, "bubbles", cell, 12.0f);
    auto& b = go.AddComponent<ReactionBubble>();
    b.life = 1.5f;
    return b;
}

}  // namespace

void DressSoldierVoice(Mook& m) {
    SoundHolder* v = m.soundHolder.get();
    if (v == nullptr) return;
    v->greeting = Clips({"soldier_greet"});
    v->confused = Clips({"soldier_confused"});
    v->attractSounds = Clips({"soldier_attracted"});
    v->laughSounds = Clips({"soldier_laugh"});
    v->panic = Clips({"soldier_panic"});
    v->attack2Sounds = Clips({"soldier_shout"});
    v->throwSounds = Clips({"soldier_throw"});
    v->attackSounds = Clips({"soldier_rifle_a"});
    auto* trooper = dynamic_cast<MookTrooper*>(&m);
    if (trooper == nullptr) return;
    // The rifle soldier's two other sets: another rifle's report each.
    const char* rifles[] = {"soldier_rifle_b", "soldier_rifle_c"};
    engine::Ref<engine::Component>* sets[] = {&trooper->secondSoundHolder,
                                              &trooper->thirdSoundHolder};
    for (int i = 0; i < 2; ++i) {
        auto& set =
            m.gameObject().CreateChild(i == 0 ? "Voice 2" : "Voice 3").AddComponent<SoundHolder>();
        set.attackSounds = Clips({rifles[i]});
        *sets[i] = &set;
    }
}

void AddBubbles(engine::GameObject& go, PolymorphicAI& brain, float height) {
    brain.exclamationMark = &Bubble(go, "Exclamation mark", "exclamation", height);
    brain.questionMark = &Bubble(go, "Question mark", "question", height);
}

}  // namespace enemy_templates
