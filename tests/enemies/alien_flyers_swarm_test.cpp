// "The swarm", the shipped mosquito level, as the game loads it: its
// mosquitoes stand or hover, each with its brain and scream; one that notices
// a hero takes off, climbs over him, dives and bursts once.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "ai/flying_alien_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/aliens/alien_mosquito.hpp"
#include "feedback/effect_feedback.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

// Stands in for the game's effect player while a test runs: each clip named "mosquito_burst" adds
// one to the count, whichever mosquito it came from, and other clips add nothing.
class Bursts : public EffectFeedback {
  public:
    int count = 0;
    void PlaySound(const std::string& clip, float, engine::Vector3, float) override {
        count += clip == "mosquito_burst";
    }
};

class SwarmLevel : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The seed is fixed before the load, so random draws made while loading or playing repeat
        // from run to run.
        RunSeeds::Fix(2026);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" /
                             "14_the_swarm.bytes"));
        // Installed after the load, so the count starts with the 30 settling frames.
        EffectFeedback::Install(&bursts);
        engine_.StepFrames(30);
    }
    void TearDown() override { EffectFeedback::Install(nullptr); }
    Bursts bursts;
};

TEST_F(SwarmLevel, ItsMosquitoesStandOrHoverEachWithItsBrain) {
    const auto mosquitoes = engine_.FindObjectsOfType<AlienMosquito>();
    EXPECT_EQ(mosquitoes.size(), 9u);
    int hovering = 0;
    for (AlienMosquito* m : mosquitoes) {
        EXPECT_NE(m->GetComponent<AlienMosquitoAI>(), nullptr);
        EXPECT_NE(m->GetComponent<AlienMosquitoScream>(), nullptr);
        hovering += m->flying;
    }
    EXPECT_EQ(hovering, 4) << "the four drawn in the air";
}

TEST_F(SwarmLevel, AMosquitoNoticesAHeroDivesAndBursts) {
    AlienMosquito* m = nullptr;
    for (AlienMosquito* c : engine_.FindObjectsOfType<AlienMosquito>())
        if (!c->flying && (!m || c->x < m->x)) m = c;
    ASSERT_NE(m, nullptr);
    engine::Ref<AlienMosquito> mosquito(m);
    auto& go = engine_.Instantiate(
        engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
        {m->x + 56.0f * m->FacingSign(), m->y, 0.0f}, engine::Quaternion::identity());
    auto* hero = go.GetComponent<TestMarvadiAnim>();
    hero->SetUpHero(0, HeroType::Wystrel, false);
    hero->player = std::make_shared<ScriptedUnitInput>();
    engine_.StepFrames(3);
    hero->SetInvulnerable(false);
    hero->health = 100;
    bool alerted = false, dived = false;
    for (int f = 0; f < 1200 && mosquito; ++f) {
        engine_.Step();
        // The step just run may have destroyed it, so the reference is tested again before its
        // fields are read.
        if (!mosquito) break;
        alerted = alerted || (mosquito->enemyAI && mosquito->enemyAI->IsAlerted());
        // diving is already true during the aiming pause, so a dive counts only once diveDelay has
        // run down to zero.
        dived = dived || (mosquito->diving && mosquito->diveDelay <= 0.0f);
    }
    EXPECT_TRUE(alerted);
    EXPECT_TRUE(dived);
    EXPECT_FALSE(mosquito) << "burst and gone";
    engine_.StepFrames(5);
    // At least one, not exactly one: the level's other mosquitoes share this counter.
    EXPECT_GE(bursts.count, 1);
}

}  // namespace
