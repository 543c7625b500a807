// What the soldiers say and the signs over their heads: the rifle soldier's two
// other voice sets are made here, and the clips of every set and the "!" and
// "?" bubbles his brain raises are the looks what is shown dresses him in.

#include "ai/enemy_ai.hpp"
#include "ai/polymorphic_ai.hpp"
#include "enemies/enemy_templates.hpp"
#include "enemies/mook_trooper.hpp"
#include "engine/engine.hpp"
#include "feedback/sound_holders.hpp"
#include "feedback/template_dressing.hpp"

namespace enemy_templates {

void DressSoldierVoice(Mook& m) {
    if (m.soundHolder.get() == nullptr) return;
    if (auto* trooper = dynamic_cast<MookTrooper*>(&m)) {
        // The rifle soldier's two other sets: another rifle's report each.
        engine::Ref<engine::Component>* sets[] = {&trooper->secondSoundHolder,
                                                  &trooper->thirdSoundHolder};
        for (int i = 0; i < 2; ++i)
            *sets[i] = &m.gameObject()
                            .CreateChild(i == 0 ? "Voice 2" : "Voice 3")
                            .AddComponent<SoundHolder>();
    }
    template_dressing::Dress(kSoldierVoiceDressing, m.gameObject(), &m);
}

void AddBubbles(engine::GameObject& go, PolymorphicAI& brain, float height) {
    template_dressing::Dress(kBubblesDressing, go, &brain, height);
}

void AddBubbles(engine::GameObject& go, EnemyAI& brain, float height) {
    template_dressing::Dress(kBubblesDressing, go, &brain, height);
}

}  // namespace enemy_templates
