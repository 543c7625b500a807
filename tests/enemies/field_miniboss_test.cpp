// The miniboss soldier: he stands up again at 90 + 30 health a player after
// each death, his fall into a pit slows the world once on every peer (his
// owner says when; a joiner's word changes nothing), and tearing him apart
// wins the level on every peer.

#include <gtest/gtest.h>

#include <vector>

#include "ai/karskov_ai.hpp"
#include "enemies/field/karskev_soldier.hpp"
#include "enemy_fixture.hpp"
#include "net/networking.hpp"
#include "players/player_slots.hpp"
#include "rules/game_mode_controller.hpp"

namespace {
using namespace enemy_test;

class Miniboss : public EnemyTest {
  protected:
    void TearDown() override {
        for (bool& p : Slots().playersPlaying) p = false;
        engine::Time::SetTimeScale(1.0f);
    }
};

// With 1, 2 and 4 players playing he comes back at 120, 150 and 210 health,
// with a bonus of half that, 2 s after he fell.
TEST_F(Miniboss, HeRevivesAtNinetyAndThirtyAPlayer) {
    struct Case {
        int players, health;
    } cases[] = {{1, 120}, {2, 150}, {4, 210}};
    int column = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " players");
        for (int i = 0; i < 4; ++i) Slots().playersPlaying[i] = i < c.players;
        auto [boss, brain] = Place<KarskevSoldier, KarskovAI>(column, 1, 120);
        column += 10;
        Frames(2);
        boss->Damage(boss->health, DamageType::Bullet, 0, 0, 1, nullptr, boss->x, boss->y);
        ASSERT_LT(boss->health, 1);
        Frames(70);  // over a second down (60 frames a second): still dead
        EXPECT_LT(boss->health, 1);
        Frames(80);  // past two seconds
        EXPECT_EQ(boss->health, c.health);
        EXPECT_EQ(boss->deathCount, 1);
        EXPECT_GT(boss->bonusHealth, 0.0f);
        EXPECT_LE(boss->bonusHealth, c.health * 0.5f);
    }
}

// The bonus soaks up a hit smaller than itself; a hit as large or larger is
// not absorbed at all.
TEST_F(Miniboss, HisBonusSoaksUpOnlySmallerHits) {
    auto [boss, brain] = Place<KarskevSoldier, KarskovAI>(10, 1, 120);
    Frames(2);
    boss->health = 120;
    boss->bonusHealth = 20.0f;
    boss->Damage(10, DamageType::Bullet, 0, 0, 1, nullptr, boss->x, boss->y);
    EXPECT_EQ(boss->health, 120);
    EXPECT_FLOAT_EQ(boss->bonusHealth, 10.0f);
    boss->Damage(10, DamageType::Bullet, 0, 0, 1, nullptr, boss->x, boss->y);
    EXPECT_EQ(boss->health, 110);
}

// Revives 1, 2, 3 and 5 jump to safety; 4 and 6 call the bombardment.
TEST_F(Miniboss, HisBrainJumpsToSafetyOrCallsTheBombardment) {
    auto [boss, brain] = Place<KarskevSoldier, KarskovAI>(10, 1, 120);
    Frames(2);
    for (int revive = 1; revive <= 6; ++revive) {
        brain->wantToJumpToSafety = false;
        brain->Revived();
        const bool bombards = brain->ActionsContains(EnemyActionType::UseSpecial3);
        EXPECT_EQ(bombards, revive == 4 || revive == 6) << "revive " << revive;
        EXPECT_EQ(brain->ActionsContains(EnemyActionType::UseSpecial2), !bombards)
            << "revive " << revive;
    }
}

// His call shells eleven points 48 apart about the hero he fights, the first
// at once and then one a second.
TEST_F(Miniboss, HisBombardmentShellsElevenPointsAboutTheHeroOneASecond) {
    auto [boss, brain] = Place<KarskevSoldier, KarskovAI>(10, 1, 120);
    Character hero = Hero(14);  // 64 off
    Frames(2);
    brain->seenEnemyNum = 0;
    brain->StartBombardment();
    ASSERT_EQ(brain->bombardmentPositions.size(), 11u);
    for (int i = 0; i < 11; ++i)
        EXPECT_FLOAT_EQ(brain->bombardmentPositions[static_cast<std::size_t>(i)].x,
                        hero.unit->x + 48.0f * static_cast<float>(i - 5))
            << i;
    Frames(1);
    EXPECT_EQ(brain->shellsFired, 1) << "the first at once";
    Frames(60 * 5 + 30);  // 5.5 s on
    EXPECT_EQ(brain->shellsFired, 6) << "then one a second";
    Frames(60 * 8);
    EXPECT_EQ(brain->shellsFired, 11) << "and no more than eleven";
}

// ---- on three peers ----

class MinibossPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<KarskevSoldier*> bosses;
    void SetUp() override {
        FightPeers(peers, {6, 7, 8}, 40, 12);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                auto& go = engine::GameObject::Create("miniboss");
                auto& b = go.AddComponent<KarskevSoldier>();
                b.health = b.maxHealth = 120;
                b.SetXY(320.0f, kFloor);
                b.SetPosition();
                go.AddComponent<PathAgent>();
                go.AddComponent<KarskovAI>();
                RegisterDeterministic(go);
                bosses.push_back(&b);
                return 0;
            });
        peers.Step(2);
    }
    void TearDown() override {
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [] {
                engine::Time::SetTimeScale(1.0f);
                return 0;
            });
    }
    // Peer `from` slows the world for the soldier, 60 up and falling on every
    // peer, three frames on.
    void SlowFrom(std::size_t from) {
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                bosses[i]->SetXY(320.0f, 60.0f);
                bosses[i]->SetPosition();
                bosses[i]->yI = -300.0f;
                return 0;
            });
        peers.On(from, [&] {
            Networking::RPC(PID::TargetAll(), RpcSignature(*bosses[from], "SlowMotionRPC"), true,
                            static_cast<double>(Connect::Timef()) + 0.05);
            return 0;
        });
        peers.Step(5);
    }
};

// A joiner's slow motion is refused; the owner's slows every peer once, and a
// second call slows nobody again.
TEST_F(MinibossPeers, TheOwnersFallSlowsEveryPeerOnceAndAForgeryNone) {
    SlowFrom(1);
    for (std::size_t i : {std::size_t{0}, std::size_t{2}})
        EXPECT_EQ(peers.On(i, [&] { return bosses[i]->slowMotionsStarted; }), 0) << i;
    SlowFrom(0);
    SlowFrom(0);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(peers.On(i, [&] { return bosses[i]->slowMotionsStarted; }), 1) << i;
        EXPECT_LT(peers.On(i, [] { return engine::Time::timeScale(); }), 1.0f) << i;
    }
}

// A soldier that goes while the world is slowed for him (his word to bring it
// back to speed would wait on him, and go with him) leaves every peer's world
// at its speed.
TEST_F(MinibossPeers, ASoldierThatGoesWhileTheWorldIsSlowedGivesItBackItsSpeed) {
    SlowFrom(0);
    for (std::size_t i = 0; i < 3; ++i)
        ASSERT_LT(peers.On(i, [] { return engine::Time::timeScale(); }), 1.0f) << i;
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            engine::Engine::Current().Destroy(bosses[i]->gameObject());
            return 0;
        });
    peers.Step(2);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(peers.On(i, [] { return engine::Time::timeScale(); }), 1.0f) << i;
}

// Torn apart, he wins the level on every peer.
TEST_F(MinibossPeers, HisGibWinsTheLevelOnEveryPeer) {
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            bosses[i]->Gib(DamageType::Explosion, 0.0f, 100.0f);
            return 0;
        });
    peers.Step(8);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(peers.On(i, [] { return GameModeController::IsLevelFinished(); })) << i;
}

}  // namespace
