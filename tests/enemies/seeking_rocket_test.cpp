// The rocket soldier's seeking rocket: it re-aims 0.2 s after launch and then
// every 0.25 s, turns the short way across straight down, keeps its heading
// while it has no target, dips at the hero the soldier saw, and flies the same
// path on every peer.

#include <gtest/gtest.h>

#include <cmath>

#include "ai/mook_trooper_ai.hpp"
#include "enemies/mook_jetpack.hpp"
#include "enemy_fixture.hpp"
#include "net/networking.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/rockets/rocket_seeking.hpp"

namespace {
using namespace enemy_test;

constexpr float kDt = 1.0f / 60.0f;

class SeekingRocketTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        projectile_templates::Register(engine_);
        engine_.CreateObject("Projectile Controller").AddComponent<ProjectileController>();
        Frames(1);
    }
    engine::Ref<RocketSeeking> Launch(float x, float y, float xI, float yI) {
        Projectile* p = ProjectileController::SpawnProjectileLocally(
            engine_.Template(projectile_templates::kRocketSeeking), nullptr, x, y, xI, yI, -1, 0.0f,
            7);
        return engine::Ref<RocketSeeking>(dynamic_cast<RocketSeeking*>(p));
    }
};

TEST_F(SeekingRocketTest, ItReAimsAFifthOfASecondAfterLaunchThenEveryQuarter) {
    auto r = Launch(100.0f, 72.0f, 100.0f, 0.0f);
    r->Target(400.0f, 120.0f, -1);
    std::vector<float> reAims;
    float last = r->targetAngle;
    for (int f = 1; f <= 50 && r; ++f) {
        Frames(1);
        if (r->targetAngle != last) reAims.push_back(static_cast<float>(f) * kDt);
        last = r->targetAngle;
    }
    ASSERT_GE(reAims.size(), 3u);
    EXPECT_GE(reAims[0], 0.2f - 1e-4f);
    EXPECT_LE(reAims[0], 0.2f + kDt + 1e-4f);
    EXPECT_NEAR(reAims[1] - reAims[0], 0.25f, kDt + 1e-4f);
    EXPECT_NEAR(reAims[2] - reAims[1], 0.25f, kDt + 1e-4f);
}

// Headings read from straight up towards +x: a rocket diving a little to the
// left (just past -pi) with its target diving a little to the right (just
// short of pi) turns through straight down, never up.
TEST_F(SeekingRocketTest, ATargetAcrossStraightDownIsReachedTheShortWay) {
    auto r = Launch(300.0f, 120.0f, -30.0f, -100.0f);
    r->sinWobbleRadian = 0.0f;
    r->Target(300.0f + 30.0f * 40.0f, 120.0f - 100.0f * 40.0f, -1);
    bool wentUp = false;
    for (int f = 0; f < 45 && r; ++f) {
        Frames(1);
        if (r && r->yI >= 0.0f) wentUp = true;
    }
    ASSERT_TRUE(r);
    EXPECT_FALSE(wentUp);
    EXPECT_GT(r->xI, -20.0f) << "it turns towards the right";
}

// Given no target, a rocket keeps flying the way it was fired (steering at the
// level's corner would turn it round).
TEST_F(SeekingRocketTest, WithoutATargetItKeepsItsLaunchHeading) {
    auto r = Launch(100.0f, 72.0f, 100.0f, 0.0f);
    r->sinWobbleRadian = 0.0f;
    Frames(60);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->y, 72.0f, 0.5f);
    EXPECT_NEAR(r->xI, 100.0f, 0.5f);
}

// Turned back by a hero (the rocket now his), it stops following and flies away
// from its old target; one that had no target flies back the way it came.
TEST_F(SeekingRocketTest, TurnedBackByAHeroItFliesAwayFromItsOldTarget) {
    for (bool targeted : {true, false}) {
        SCOPED_TRACE(targeted ? "aimed at the hero" : "no target");
        auto r = Launch(300.0f, 110.0f, 100.0f, 0.0f);
        r->sinWobbleRadian = 0.0f;
        if (targeted) r->Target(500.0f, 118.0f, 0);
        Frames(5);
        r->playerNum = 0;
        r->ReverseProjectile();
        EXPECT_EQ(r->targettingPlayerNum, -1);
        // It aims back to the left and, turning at its easing rate, is past
        // straight down within a second and a half.
        bool away = false;
        for (int f = 0; f < 90 && r && !away; ++f) {
            Frames(1);
            away = r && std::sin(r->targetAngle) < -0.9f && r->xI < 10.0f;
        }
        EXPECT_TRUE(away);
        if (r) engine_.Destroy(r->gameObject());
        Frames(1);
    }
}

// The jet pack rocket soldier hovering over the ground fires at a hero he has
// seen on the ground ahead: his rocket dips at the hero; with nobody seen it
// flies level.
TEST_F(SeekingRocketTest, TheRocketSoldiersRocketDipsAtTheHeroHeSaw) {
    Character hero = Hero(26);
    for (bool seen : {false, true}) {
        SCOPED_TRACE(seen ? "the hero seen" : "nobody seen");
        auto [m, b] = Place<MookJetpackBazooka, MookTrooperAI>(8, 1, 3);
        m->rocket = &engine_.Template(projectile_templates::kRocketSeeking);
        Frames(2);
        b->ClearActionQueue(false);
        b->AddAction(EnemyActionType::Wait, 60.0f);
        b->seenEnemyNum = seen ? 0 : -10;
        m->SetXY(m->x, kFloor + 80.0f);
        m->UseFire();
        auto* r = engine_.FindObjectOfType<RocketSeeking>();
        ASSERT_NE(r, nullptr);
        engine::Ref<RocketSeeking> rocket(r);
        const float startY = rocket->y;
        rocket->sinWobbleRadian = 0.0f;
        Frames(90);
        ASSERT_TRUE(rocket);
        if (seen)
            EXPECT_LT(rocket->y, startY - 12.0f);
        else
            EXPECT_NEAR(rocket->y, startY, 4.0f);
        engine_.Destroy(rocket->gameObject());
        engine_.Destroy(m->gameObject());
        Frames(1);
    }
}

// The host's rocket, aimed by the host, is at the same place on all three peers
// after a second of wobbling flight; a joiner's aim is refused.
TEST(SeekingRocketPeers, TheHostsRocketFliesTheSamePathOnEveryPeerAndOnlyTheHostAimsIt) {
    PeerGroup peers;
    FightPeers(peers, {6, 7, 8}, 48, 12);
    peers.On(0, [&] {
        ProjectileController::SpawnProjectileOverNetwork(
            engine::Engine::Current().Template(projectile_templates::kRocketSeeking), nullptr,
            100.0f, 90.0f, 100.0f, 0.0f, false, -1, false, true, 0.0f);
        return 0;
    });
    peers.Step(4);
    const auto rocketOn = [&](std::size_t i) {
        return peers.On(i,
                        [] { return engine::Engine::Current().FindObjectOfType<RocketSeeking>(); });
    };
    // A joiner may not aim the host's rocket: the host and the other joiner
    // ignore its call.
    ASSERT_NE(rocketOn(1), nullptr);
    peers.On(1, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*rocketOn(1), "Target"), true, 0.0f, 0.0f,
                        -1);
        return 0;
    });
    peers.Step(2);
    for (std::size_t i : {0u, 2u}) {
        ASSERT_NE(rocketOn(i), nullptr);
        EXPECT_FALSE(rocketOn(i)->hasTarget) << "peer " << i;
    }
    peers.On(0, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*rocketOn(0), "Target"), true, 500.0f,
                        150.0f, -1);
        return 0;
    });
    // A joiner's copy starts a frame or two later: compare where each copy is
    // when it has flown to x = 260.
    std::vector<float> yAt(3, -1.0f);
    for (int f = 0; f < 100; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                auto* r = engine::Engine::Current().FindObjectOfType<RocketSeeking>();
                if (r && yAt[i] < 0.0f && r->x >= 260.0f) {
                    EXPECT_TRUE(r->hasTarget) << "peer " << i;
                    yAt[i] = r->y;
                }
                return 0;
            });
    }
    EXPECT_GT(yAt[0], 95.0f) << "it climbs towards its target";
    for (std::size_t i = 1; i < 3; ++i) EXPECT_NEAR(yAt[i], yAt[0], 0.3f) << "peer " << i;
}

}  // namespace
