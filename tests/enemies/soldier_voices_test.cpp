// What the soldiers of the shipped levels say, with the game's generated
// sounds: a rifle soldier who spots a hero calls out and shows the "!" over his
// head, and each of his three voice sets fires with its own rifle.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../map/level_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "effects/sound/sound_holders.hpp"
#include "enemies/mook_trooper.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/resources/asset_system.hpp"
#include "heroes/hero_templates.hpp"
#include "hud/reaction_bubble.hpp"
#include "map/level_file.hpp"
#include "units/unit_input_source.hpp"

namespace {

// A brain's sign as the reaction bubble the template made it.
const ReactionBubble& Bubble(const engine::Ref<engine::Behaviour>& sign) {
    return static_cast<const ReactionBubble&>(*sign);
}

class SoldierVoices : public level_test::LevelFixture {
  protected:
    SoldierVoices() {
        engine_.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
            KAVOX_SOURCE_DIR "/content/Resources", KAVOX_BINARY_DIR "/StreamingAssets"}));
    }
    // The level's first rifle soldier (not a jet pack or bazooka soldier).
    MookTrooper* FirstTrooper() {
        // The run's seeds are fixed: the level's seed decides its barrels (a
        // propane tank may take off beside the soldier) and the soldiers' kinds.
        RunSeeds::Fix(20261228);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                             "content/levels/01_first_steps.bytes"));
        engine_.StepFrames(30);  // the level's units stand on the ground
        for (MookTrooper* m : engine_.FindObjectsOfType<MookTrooper>())
            if (m->GetType().name() == std::string("MookTrooper")) return m;
        return nullptr;
    }
    // Whether a sound of this clip plays now.
    bool Playing(const std::string& clip) {
        for (auto* s : engine_.FindObjectsOfType<engine::AudioSource>())
            if (s->isPlaying() && s->clip() && s->clip()->name() == clip) return true;
        return false;
    }
};

TEST_F(SoldierVoices, ARifleSoldierWhoSpotsAHeroCallsOutUnderAnExclamationMark) {
    MookTrooper* m = FirstTrooper();
    ASSERT_NE(m, nullptr);
    PolymorphicAI* brain = m->enemyAI.get();
    ASSERT_NE(brain, nullptr);
    ASSERT_TRUE(brain->exclamationMark && brain->questionMark);
    EXPECT_TRUE(Bubble(brain->exclamationMark).IsHidden());
    // A hero three cells ahead of him, in his sight.
    const float facing = m->transform().localScale().x < 0.0f ? -1.0f : 1.0f;
    auto& go =
        engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                            {m->x + 48.0f * facing, m->y, 0.0f}, engine::Quaternion::identity());
    auto* hero = go.GetComponent<TestMarvadiAnim>();
    hero->SetUpHero(0, HeroType::Wystrel, false);
    hero->player = std::make_shared<ScriptedUnitInput>();
    bool called = false, marked = false;
    for (int f = 0; f < 240 && !(called && marked); ++f) {
        engine_.Step();
        called = called || Playing("soldier_greet");
        marked = marked || !Bubble(brain->exclamationMark).IsHidden();
    }
    EXPECT_EQ(brain->mentalState, MentalState::Alerted);
    EXPECT_TRUE(called) << "no greeting was heard";
    EXPECT_TRUE(marked) << "no exclamation mark showed";
    EXPECT_TRUE(Bubble(brain->questionMark).IsHidden());
}

TEST_F(SoldierVoices, EachOfTheTroopersThreeVoiceSetsFiresItsOwnRifle) {
    MookTrooper* m = FirstTrooper();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->secondSoundHolder && m->thirdSoundHolder);
    const char* rifles[] = {"soldier_rifle_a", "soldier_rifle_b", "soldier_rifle_c"};
    for (int set = 0; set < 3; ++set) {
        SCOPED_TRACE(set);
        engine_.StepFrames(30);  // the last shot has rung out
        m->soundHolderIndex = set;
        m->PlayAttackSound();
        for (int other = 0; other < 3; ++other) EXPECT_EQ(Playing(rifles[other]), other == set);
    }
}

}  // namespace
