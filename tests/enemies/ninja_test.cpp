// The ninja: crouched until found, he notices only a player within 48 units
// beside him; found, he leaps out at his enemy once and fights as a rifle
// soldier; a hit before he is alerted gives him away. The tower has one.

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>
#include <vector>

#include "../map/level_fixture.hpp"
#include "ai/mook_ninja_ai.hpp"
#include "enemies/mook_ninja.hpp"
#include "enemy_fixture.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "units/unit_input_source.hpp"

namespace {
using namespace enemy_test;

class Ninja : public EnemyTest {
  protected:
    MookNinja* ninja = nullptr;
    MookNinjaAI* brain = nullptr;
    void SetUp() override {
        EnemyTest::SetUp();
        std::tie(ninja, brain) = Place<MookNinja, MookNinjaAI>(20, 1, 3);
        Frames(2);
    }
    // These are the values behind the brain's buttons: UnitBrainButtons is built over the fields,
    // and what GetInput writes there is read back from the returned copy.
    struct Pressed {
        bool left = false, right = false, up = false, down = false, jump = false, fire = false;
        bool s1 = false, s2 = false, s3 = false, s4 = false, climb = false;
    };
    // Reading the input is not a neutral look: the leap is given out on one read and gone on the
    // next, so each call counts as one turn of the brain.
    Pressed Input() {
        Pressed p;
        UnitBrainButtons b{p.left, p.right, p.up, p.down, p.jump, p.fire,
                           p.s1,   p.s2,    p.s3, p.s4,   p.climb};
        brain->GetInput(b);
        return p;
    }
};

TEST_F(Ninja, AHiddenNinjaNoticesOnlyAPlayerWithin48UnitsBesideHim) {
    const struct {
        float dx;
        bool noticed;
    } cases[] = {{40.0f, true}, {-40.0f, true}, {60.0f, false}, {-60.0f, false}};
    // One hero is moved about for all four cases, at 40 units inside the limit and at 60 outside
    // it, on both sides.
    Character hero = Hero(0);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.dx);
        // Being spotted and alerted both last, so they are cleared before each case; otherwise the
        // first success would make the later ones pass or fail for the wrong reason.
        brain->hasBeenSpotted = false;
        brain->mentalState = MentalState::Idle;
        hero.unit->SetXY(ninja->x + k.dx, ninja->y);
        hero.unit->SetPosition();
        brain->LookForEnemy();
        EXPECT_EQ(brain->hasBeenSpotted, k.noticed);
        EXPECT_EQ(brain->IsAlerted(), k.noticed);
    }
}

TEST_F(Ninja, HiddenHeCrouchesFoundHeLeapsAtHisEnemyOnce) {
    // The queue is emptied first so that the single action counted further down can only be the
    // pause that the alert itself adds.
    brain->ClearActionQueue(false);
    Pressed hidden = Input();
    EXPECT_TRUE(hidden.down);
    EXPECT_FALSE(hidden.left || hidden.right || hidden.jump || hidden.fire);
    // His enemy on his left, though he faced right.
    brain->FullyAlert(ninja->x - 30.0f, ninja->y, 0);
    EXPECT_TRUE(brain->IsRevealed());
    // A negative x scale means he faces left, toward the alert 30 units to that side.
    EXPECT_LT(ninja->transform().localScale().x, 0.0f);
    ASSERT_EQ(brain->actionQueue.size(), 1u);  // a pause before he fights
    EXPECT_GE(brain->actionQueue[0]->duration, 1.0f);
    EXPECT_LE(brain->actionQueue[0]->duration, 1.1f);
    Pressed leap = Input();
    EXPECT_TRUE(leap.jump && leap.left);
    EXPECT_FALSE(leap.right || leap.down);
    // The second read shows that the leap is spent and that he does not go back to crouching.
    Pressed after = Input();
    EXPECT_FALSE(after.jump || after.down);
}

TEST_F(Ninja, AHitBeforeHeIsAlertedGivesHimAway) {
    ASSERT_FALSE(brain->IsRevealed());
    // No player is near and nothing has called the alert, so the hit alone must reveal him.
    ninja->Damage(1, DamageType::Bullet, -100.0f, 0.0f, -1, nullptr, ninja->x, ninja->y);
    EXPECT_TRUE(brain->IsRevealed());
    // Revealed, he thinks as any rifle soldier: the idle routine patrols.
    brain->ClearActionQueue(false);
    // He is put back to idle by hand because the point is the idle routine: a ninja still hidden
    // would press down here, a revealed one does not.
    brain->mentalState = MentalState::Idle;
    brain->DoIdleThink();
    EXPECT_FALSE(Input().down);
}

// The host's ninja is found (his sight decides); the joiner's copy, with no
// hero near it there, learns it from the host's word and leaps out too.
TEST(NinjaPeers, AJoinersCopyLeapsOutWhenTheHostsNinjaIsFound) {
    PeerGroup peers;
    FightPeers(peers, {6, 7}, 40, 10);
    std::vector<MookNinja*> ninjas;
    std::vector<MookNinjaAI*> brains;
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] {
            auto& go = engine::GameObject::Create("ninja");
            auto& m = go.AddComponent<MookNinja>();
            m.health = m.maxHealth = 3;
            m.SetXY(16.0f * 20, kFloor);
            m.SetPosition();
            go.AddComponent<PathAgent>();
            brains.push_back(&go.AddComponent<MookNinjaAI>());
            // The object is registered only after its unit, path agent and brain are all on it,
            // and in the same way on both peers, so that messages about the brain find their
            // match.
            RegisterDeterministic(go);
            ninjas.push_back(&m);
            // The hero stands at 32 and the ninja at 320, so 288 units lie between them, far
            // beyond the 48 at which he would notice on his own.
            PeerHero(PID(std::uint8_t{6}), 16.0f * 2);  // far off, on every peer
            return 0;
        });
    peers.Step(10);
    // Neither copy may be revealed yet, or the leap below would prove nothing about the host's
    // word.
    for (std::size_t i = 0; i < 2; ++i) ASSERT_FALSE(brains[i]->IsRevealed()) << "peer " << i;
    peers.On(0, [&] {
        brains[0]->FullyAlert(ninjas[0]->x - 40.0f, ninjas[0]->y, 0);
        return 0;
    });
    bool leapt = false;
    // The leap is caught while he is still rising, so every frame is checked and the loop stops at
    // the first that shows it; a single look after 60 frames could find him back on the ground.
    for (int f = 0; f < 60 && !leapt; ++f) {
        peers.Step(1);
        leapt = peers.On(1, [&] { return ninjas[1]->yI > 0.0f && !ninjas[1]->IsOnGround(); });
    }
    EXPECT_TRUE(brains[1]->IsRevealed());
    EXPECT_TRUE(leapt) << "the joiner's copy stayed crouched";
    EXPECT_LT(ninjas[1]->transform().localScale().x, 0.0f) << "toward the hero on his left";
}

class NinjaInTheTower : public level_test::LevelFixture {};

TEST_F(NinjaInTheTower, TheTowersNinjaWaitsCrouchedAndLeapsAtAHeroWhoComesNear) {
    Load(
        LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/03_tower.bytes"));
    // Half a second lets the level's objects start and the brain's crouch reach the soldier, whose
    // own down button is read below.
    engine_.StepFrames(30);
    const auto ninjas = engine_.FindObjectsOfType<MookNinja>();
    ASSERT_EQ(ninjas.size(), 1u);
    MookNinja* ninja = ninjas.front();
    auto* brain = ninja->GetComponent<MookNinjaAI>();
    ASSERT_NE(brain, nullptr);
    EXPECT_TRUE(ninja->down) << "a hidden ninja crouches";
    EXPECT_FALSE(brain->IsRevealed());
    // The hero appears 32 units to the left, inside the 48, and no alert is called: the ninja has
    // to find him by his own sight.
    auto& go =
        engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                            {ninja->x - 32.0f, ninja->y, 0.0f}, engine::Quaternion::identity());
    auto* hero = go.GetComponent<TestMarvadiAnim>();
    hero->SetUpHero(0, HeroType::Wystrel, false);
    // The hero gets an input source of his own before he is seated in slot 0, the same slot he was
    // set up with.
    hero->player = std::make_shared<ScriptedUnitInput>();
    ai_test::SeatHero(*hero, 0);
    bool leapt = false;
    // Two seconds are the most he is given to notice the hero and leave the ground.
    for (int f = 0; f < 120 && !leapt; ++f) {
        engine_.Step();
        leapt = ninja->yI > 0.0f && !ninja->IsOnGround();
    }
    EXPECT_TRUE(brain->IsRevealed());
    EXPECT_TRUE(leapt) << "he never leapt out";
    EXPECT_LT(ninja->transform().localScale().x, 0.0f) << "he leapt away from the hero, not at him";
}

}  // namespace
