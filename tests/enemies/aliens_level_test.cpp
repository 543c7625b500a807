// The hive, the shipped alien level, as the game loads it: its huggers and
// climbers hang from the cave's ceilings and its xenomorphs stand on the floor,
// each with its brain; a hero who walks under a hugger has it drop onto his
// face and dies of the hold; a hero who comes up to a xenomorph is clawed; a
// hero who brushes through the fronds by the start wakes the melters beyond,
// and the pair of linked fronds curls together at his first touch; the pod on
// the back wall beside the last tuft stirs with the melters.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "ai/alien_melter_ai.hpp"
#include "ai/facehugger_ai.hpp"
#include "ai/xenomorph_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/aliens/alien_melter.hpp"
#include "enemies/aliens/alien_xenomorph.hpp"
#include "engine/render/sprite_sm.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "net/registry.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/static_decorations.hpp"
#include "objects/vegetation.hpp"
#include "units/face_hugger.hpp"
#include "units/unit_input_source.hpp"

namespace {

class HiveLevel : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        RunSeeds::Fix(2026);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" /
                             "13_the_hive.bytes"));
        engine_.StepFrames(30);
    }
    TestMarvadiAnim& HeroAt(float x, float y) {
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                                {x, y, 0.0f}, engine::Quaternion::identity());
        auto* hero = go.GetComponent<TestMarvadiAnim>();
        Registry::RegisterDeterminsiticGameObject(go);  // the hold is a remote call to him
        hero->SetUpHero(0, HeroType::Wystrel, false);
        hero->player = std::make_shared<ScriptedUnitInput>();
        ai_test::SeatHero(*hero, 0);
        engine_.StepFrames(3);
        hero->SetInvulnerable(false);
        hero->health = 100;
        return *hero;
    }
    // Leaves `keep` the only enemy in the level.
    void OnlyEnemy(TestMarvadiAnim* keep) {
        for (TestMarvadiAnim* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
            if (u != keep && u->playerNum() < 0) engine_.Destroy(u->gameObject());
        engine_.StepFrames(1);
    }
};

TEST_F(HiveLevel, ItsHuggersAndClimbersHangFromTheCeilingsAndItsXenomorphsStandBelow) {
    int huggers = 0, climbers = 0, xenos = 0, melters = 0;
    for (AlienClimber* a : engine_.FindObjectsOfType<AlienClimber>()) {
        SCOPED_TRACE(a->gameObject().name());
        EXPECT_EQ(a->playerNum(), -2);
        if (dynamic_cast<AlienMelter*>(a) != nullptr) {
            ++melters;
            EXPECT_NE(a->GetComponent<AlienTelepathyTrigger>(), nullptr);
            continue;
        }
        if (dynamic_cast<AlienXenomorph*>(a) != nullptr) {
            ++xenos;
            EXPECT_NE(a->GetComponent<XenomorphAI>(), nullptr);
            EXPECT_EQ(a->wallAttachDirection, DirectionEnum::None);
            continue;
        }
        (dynamic_cast<AlienFaceHugger*>(a) != nullptr ? huggers : climbers) += 1;
        EXPECT_NE(a->GetComponent<FacehuggerAI>(), nullptr);
        EXPECT_EQ(a->wallAttachDirection, DirectionEnum::Up) << "hangs from the ceiling";
    }
    EXPECT_EQ(huggers, 4);
    EXPECT_EQ(climbers, 2);
    EXPECT_EQ(xenos, 2);
    EXPECT_EQ(melters, 2);
}

TEST_F(HiveLevel, AHuggerDropsOntoAHeroWalkingUnderItAndTheHoldKillsHim) {
    AlienFaceHugger* hugger = nullptr;
    for (AlienFaceHugger* h : engine_.FindObjectsOfType<AlienFaceHugger>())
        if (!hugger || h->x < hugger->x) hugger = h;
    ASSERT_NE(hugger, nullptr);
    OnlyEnemy(hugger);
    const float under = hugger->x;
    TestMarvadiAnim& hero = HeroAt(under - 30.0f, 56.0f);
    auto* input = static_cast<ScriptedUnitInput*>(hero.player.get());
    int caughtAt = -1;
    for (int f = 0; f < 600 && hero.health > 0; ++f) {
        // Walk under it, then stand.
        UnitButtons b;
        b.right = hero.x < under;
        input->Set(b);
        engine_.Step();
        if (caughtAt < 0 && hero.HasFaceHugger()) caughtAt = f;
    }
    ASSERT_GE(caughtAt, 0) << "it dropped onto his face";
    EXPECT_LE(hero.health, 0) << "the hold killed him";
}

// Left alone, a hugger patrols its strip of the ceiling: it crawls off its
// first cell and back along the ceiling, never letting go.
TEST_F(HiveLevel, AnIdleHuggerPatrolsItsStripOfCeiling) {
    AlienFaceHugger* hugger = nullptr;
    for (AlienFaceHugger* h : engine_.FindObjectsOfType<AlienFaceHugger>())
        if (!hugger || h->x < hugger->x) hugger = h;
    ASSERT_NE(hugger, nullptr);
    OnlyEnemy(hugger);
    auto* brain = hugger->GetComponent<FacehuggerAI>();
    ASSERT_EQ(brain->mentalState, MentalState::Idle);
    const float startX = hugger->x, startY = hugger->y;
    ASSERT_GT(brain->availableGridPoints.size(), 1u) << "it has a strip to patrol";
    float lo = startX, hi = startX;
    int turns = 0, lastDir = 0;
    for (int f = 0; f < 60 * 20; ++f) {
        const float was = hugger->x;
        engine_.Step();
        ASSERT_EQ(hugger->wallAttachDirection, DirectionEnum::Up) << "frame " << f;
        EXPECT_NEAR(hugger->y, startY, 1.0f);
        lo = std::min(lo, hugger->x);
        hi = std::max(hi, hugger->x);
        const int dir = hugger->x > was + 0.01f ? 1 : (hugger->x < was - 0.01f ? -1 : 0);
        if (dir != 0 && lastDir != 0 && dir != lastDir) ++turns;
        if (dir != 0) lastDir = dir;
    }
    EXPECT_GE(hi - lo, 16.0f) << "it crawled at least a cell along the ceiling";
    EXPECT_GE(turns, 1) << "and came back";
}

TEST_F(HiveLevel, AXenomorphClawsTheHeroWhoComesNear) {
    AlienXenomorph* xeno = nullptr;
    for (AlienXenomorph* x : engine_.FindObjectsOfType<AlienXenomorph>())
        if (!xeno || x->x < xeno->x) xeno = x;
    ASSERT_NE(xeno, nullptr);
    OnlyEnemy(xeno);
    TestMarvadiAnim& hero = HeroAt(xeno->x - 40.0f, xeno->y);
    bool alerted = false;
    for (int f = 0; f < 900 && hero.health == 100; ++f) {
        engine_.Step();
        alerted |= xeno->enemyAI && xeno->enemyAI->IsAlerted();
    }
    EXPECT_TRUE(alerted);
    EXPECT_LT(hero.health, 100) << "clawed";
    EXPECT_GT(xeno->clawsLanded, 0);
}

// The melters are made blind, so only the fronds' wave can wake them: the hero
// walks through the tuft, each frond he stands on curls shut, and the melter
// within four columns of the last wakes and passes the wave to the other. Each
// wakes with the wave's count of hand-overs on its marker: 1 from a frond, 2
// from the other melter.
TEST_F(HiveLevel, AHeroBrushingThroughTheFrondsWakesTheMeltersBeyond) {
    std::vector<DoodadAlienFronds*> fronds = engine_.FindObjectsOfType<DoodadAlienFronds>();
    ASSERT_EQ(fronds.size(), 3u);
    std::vector<AlienMelterAI*> brains;
    for (AlienMelter* m : engine_.FindObjectsOfType<AlienMelter>())
        if (auto* brain = m->GetComponent<AlienMelterAI>()) {
            brain->sightRangeX = 0;
            brain->sightRangeY = 0;
            brains.push_back(brain);
        }
    ASSERT_EQ(brains.size(), 2u);
    // The huggers overhead would take his face first.
    for (TestMarvadiAnim* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
        if (u->playerNum() < 0 && dynamic_cast<AlienMelter*>(u) == nullptr)
            engine_.Destroy(u->gameObject());
    engine_.StepFrames(1);
    float farthest = 0.0f, first = 1e9f;
    for (DoodadAlienFronds* f : fronds) {
        EXPECT_FALSE(f->isDead);
        farthest = std::max(farthest, f->x);
        first = std::min(first, f->x);
    }
    const auto pods = engine_.FindObjectsOfType<DoodadAlienBackgroundDecoration>();
    ASSERT_EQ(pods.size(), 1u);
    ASSERT_NE(pods[0]->animatedTexture, nullptr);
    EXPECT_EQ(Map::GetCollumn(pods[0]->transform().position().x), 7) << "beside the last tuft";
    EXPECT_FALSE(pods[0]->animatedTexture->enabled());
    TestMarvadiAnim& hero = HeroAt(first - 40.0f, 56.0f);
    auto* input = static_cast<ScriptedUnitInput*>(hero.player.get());
    int curledAt = -1, wokenAt = -1;
    // How near the hero came to a melter before both woke: the hero's own
    // alarm reaches soldiers and aliens within 8 of him. And the hand-overs
    // the wave had made to each melter's marker when it woke.
    float nearest = 1e9f;
    std::vector<int> chainWhenWoken(brains.size(), -1);
    for (int f = 0; f < 360 && wokenAt < 0; ++f) {
        UnitButtons b;
        b.right = hero.x < farthest + 4.0f;
        input->Set(b);
        engine_.Step();
        int curled = 0;
        for (DoodadAlienFronds* fr : fronds) curled += fr->isDead && !fr->suckingIn;
        if (curledAt < 0 && curled > 0) curledAt = f;
        bool all = true;
        for (std::size_t i = 0; i < brains.size(); ++i) {
            AlienMelterAI* brain = brains[i];
            all = all && brain->IsAlerted();
            if (!brain->IsAlerted()) nearest = std::min(nearest, std::abs(brain->unit->x - hero.x));
            auto* marker = brain->unit->GetComponent<AlienTelepathyTrigger>();
            if (brain->IsAlerted() && chainWhenWoken[i] < 0 && marker)
                chainWhenWoken[i] = marker->chainCount;
        }
        if (all) wokenAt = f;
    }
    ASSERT_GE(curledAt, 0) << "the fronds he walked through curled shut";
    for (DoodadAlienFronds* fr : fronds) EXPECT_TRUE(fr->isDead);
    ASSERT_GE(wokenAt, 0) << "both melters woke";
    EXPECT_GT(wokenAt, curledAt) << "the wave takes time to reach them";
    EXPECT_GT(nearest, 8.0f) << "woken from afar, not by the hero coming up to them";
    std::sort(chainWhenWoken.begin(), chainWhenWoken.end());
    EXPECT_EQ(chainWhenWoken, (std::vector<int>{1, 2})) << "the fronds' wave, handed on once";
    EXPECT_TRUE(pods[0]->animatedTexture->enabled()) << "the wave woke the pod too";
}

// The two tufts at columns 4 and 5 name each other; the one at 6 stands
// alone. Walking right, the hero curls the pair the moment he touches the one
// at 4, before he comes to the one at 5, and the lone tuft only when he
// reaches it.
TEST_F(HiveLevel, TouchingOneOfTheLinkedFrondsCurlsTheOtherBeforeTheHeroReachesIt) {
    DoodadAlienFronds *near = nullptr, *far = nullptr, *alone = nullptr;
    for (DoodadAlienFronds* f : engine_.FindObjectsOfType<DoodadAlienFronds>()) {
        DoodadAlienFronds*& slot = f->collumn == 4 ? near : f->collumn == 5 ? far : alone;
        EXPECT_EQ(slot, nullptr) << "one tuft a column";
        slot = f;
    }
    ASSERT_TRUE(near && far && alone);
    EXPECT_EQ(alone->collumn, 6);
    EXPECT_EQ(far->row, near->row);
    // The melters stay blind and the huggers go: only the fronds are in play.
    for (AlienMelter* m : engine_.FindObjectsOfType<AlienMelter>())
        if (auto* brain = m->GetComponent<AlienMelterAI>()) brain->sightRangeX = 0;
    for (TestMarvadiAnim* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
        if (u->playerNum() < 0 && dynamic_cast<AlienMelter*>(u) == nullptr)
            engine_.Destroy(u->gameObject());
    engine_.StepFrames(1);
    TestMarvadiAnim& hero = HeroAt(near->x - 40.0f, 56.0f);
    auto* input = static_cast<ScriptedUnitInput*>(hero.player.get());
    int aloneAt = -1, nearAt = -1, farAt = -1, heroColumnAtFar = -1;
    for (int f = 0; f < 240 && aloneAt < 0; ++f) {
        UnitButtons b;
        b.right = true;
        input->Set(b);
        engine_.Step();
        if (aloneAt < 0 && alone->isDead) aloneAt = f;
        if (nearAt < 0 && near->isDead) nearAt = f;
        if (farAt < 0 && far->isDead) {
            farAt = f;
            heroColumnAtFar = Map::GetCollumn(hero.x);
        }
    }
    ASSERT_GE(farAt, 0) << "the far one of the pair curled";
    ASSERT_GE(aloneAt, 0);
    EXPECT_EQ(farAt, nearAt) << "the pair curls on one frame";
    EXPECT_GT(aloneAt, farAt) << "the lone tuft curls by itself, later";
    EXPECT_LT(heroColumnAtFar, far->collumn) << "before he reached it";
    EXPECT_TRUE(far->suckingIn || far->suckingFrame > 0) << "curled, not shot";
}

}  // namespace
