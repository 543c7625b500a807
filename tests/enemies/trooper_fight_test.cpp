// A rifle soldier against a hero on three peers: the host's brain sees the hero,
// its queue reaches the others, every peer fires the same soldier's shots, and
// the hero's health falls alike everywhere; the hero's shots kill the soldier.
// A peer that is not the soldier's owner cannot feed its brain a queue.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../ai/seated_hero.hpp"
#include "../units/character_fixture.hpp"
#include "../units/recording_world.hpp"
#include "ai/alarm_system.hpp"
#include "ai/mook_trooper_ai.hpp"
#include "ai/path_agent.hpp"
#include "enemies/mook_trooper.hpp"
#include "enemy_fixture.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/base_weapon_heroes.hpp"
#include "net/connect.hpp"
#include "net/connection_layer.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"

namespace {
using namespace units_test;
using T = EnemyActionType;

const PID kHost(std::uint8_t{6});

class TrooperFight : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<engine::Ref<MookTrooper>> troopers;
    std::vector<MookTrooperAI*> brains;
    std::vector<Wystrel*> heroes;
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();

    void SetUp() override { enemy_test::FightPeers(peers, {6, 7, 8}, 40, 10); }
    // The soldier in column 10 facing right, the hero (player 1, the host's or
    // the peer `heroPeer`'s) in column `heroC` facing left.
    void Place(int heroC, std::size_t heroPeer = 0) {
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            peers.On(i, [&] {
                auto& e = engine::Engine::Current();
                auto& go = engine::GameObject::Create("soldier");
                go.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
                auto& s = go.AddComponent<MookTrooper>();
                s.projectile =
                    e.Template(projectile_templates::kMookBullet).GetComponent<Projectile>();
                s.SetXY(160.0f, kFloor);
                s.SetPosition();
                go.AddComponent<PathAgent>();
                brains.push_back(&go.AddComponent<MookTrooperAI>());
                RegisterDeterministic(go);
                troopers.push_back(engine::Ref<MookTrooper>(&s));

                auto& hg = engine::GameObject::Create("hero");
                auto& h = hg.AddComponent<Wystrel>();
                RegisterDeterministic(hg);
                h.SetOwner(PID(static_cast<std::uint8_t>(6 + heroPeer)));
                h.SetUpHero(0, HeroType::Wystrel, false);
                ai_test::SeatHero(h, 0);
                h.projectile =
                    e.Template(projectile_templates::kHeroBullet).GetComponent<Projectile>();
                h.SetXY(16.0f * heroC, kFloor);
                h.SetPosition();
                if (i == heroPeer) h.player = input;
                heroes.push_back(&h);
                Networking::SetSeed(31);
                return 0;
            });
        peers.Step(2);
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            peers.On(i, [&] {
                heroes[i]->SetInvulnerable(false);
                heroes[i]->health = 100;
                return 0;
            });
    }
};

// The hero's health is his owner's (the host's here): it falls there. Every
// peer fires the soldier's same shots, in the same order with the same seeds.
TEST_F(TrooperFight, TheSoldierSeesTheHeroAndEveryPeerFiresHisSameShots) {
    Place(16);
    std::vector<bool> sawFire(3, false);
    std::vector<std::vector<int>> seeds(3);
    for (int f = 0; f < 240; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                if (brains[i]->GetActionType() == T::Fire) sawFire[i] = true;
                for (Projectile* p : engine::Engine::Current().FindObjectsOfType<Projectile>())
                    if (std::find(seeds[i].begin(), seeds[i].end(), p->seed) == seeds[i].end())
                        seeds[i].push_back(p->seed);
                return 0;
            });
    }
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(brains[i]->mentalState, MentalState::Alerted);
        EXPECT_EQ(brains[i]->GetSeenPlayerNum(), 0);
        EXPECT_TRUE(sawFire[i]);
    }
    EXPECT_LT(heroes[0]->health, 100);
    ASSERT_GE(seeds[0].size(), 2u);
    for (std::size_t i = 1; i < 3; ++i) EXPECT_EQ(seeds[i], seeds[0]) << "peer " << i;
}

TEST_F(TrooperFight, TheHerosShotsKillTheSoldierOnEveryPeer) {
    Place(14);
    UnitButtons b;
    b.left = true;
    input->Set(b);
    peers.Step(3);
    b.left = false;
    b.fire = true;
    input->Set(b);
    peers.Step(90);
    // Dead, or already torn apart and gone.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(!troopers[i] || troopers[i]->health < 1) << "peer " << i;
}

// Only the soldier's owner (the host) may send his brain its queue: a joiner's
// Sync is refused and the brain keeps its own queue.
TEST_F(TrooperFight, AJoinerCannotFeedTheSoldiersBrainAQueue) {
    Place(30);
    peers.On(1, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*brains[1], "Sync"), true,
                        std::vector<ActionObject>{ActionObject(T::BecomePanicked, 9.0f)},
                        MentalState::Panicking, 0.0f, 0.0f, 3, 0);
        return 0;
    });
    peers.Step(2);
    EXPECT_NE(brains[0]->mentalState, MentalState::Panicking);
    EXPECT_NE(brains[2]->mentalState, MentalState::Panicking);
    EXPECT_FALSE(brains[2]->ActionsContains(T::BecomePanicked));
}

// A sounding alarm calls in four soldiers once per call on three peers: the
// host (its owner) makes them with networked spawns, and no other peer makes
// its own.
TEST_F(TrooperFight, AnAlarmCallsInFourSoldiersOnceForEveryPeer) {
    std::vector<AlarmSystem*> alarms;
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] {
            engine::Engine::Current().RegisterTemplate(
                "Test Reinforcement",
                [](engine::GameObject& go) { go.AddComponent<MookTrooper>(); });
            InstantiationController::AddSpawnable({"Test Reinforcement", "Test Reinforcement"});
            auto& go = engine::GameObject::Create("alarm");
            go.transform().SetPosition({320.0f, 24.0f, 0.0f});
            auto& a = go.AddComponent<AlarmSystem>();
            a.callInParatroopers = true;
            a.activeMookThreshold = a.deadMookThreshold = 10;
            a.mookTemplate = "Test Reinforcement";
            RegisterDeterministic(go);
            alarms.push_back(&a);
            return 0;
        });
    auto count = [&](std::size_t i) {
        return peers.On(
            i, [] { return engine::Engine::Current().FindObjectsOfType<MookTrooper>().size(); });
    };
    peers.Step(170);  // the first call comes 3 s after the alarm wakes
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(count(i), 0u) << "peer " << i;
    peers.Step(20);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(count(i), 4u) << "peer " << i;
}

// The host leaves in the middle of the fight: the lowest remaining peer takes
// the soldier's brain over, and the two left go on agreeing on the soldier
// (where he is, his health, his mind and queue) and on his shots.
TEST_F(TrooperFight, AfterTheHostLeavesTheOthersStillAgreeOnTheSoldier) {
    Place(16, 1);  // the hero is the first joiner's
    peers.Step(150);
    peers.net.Leave(6);
    std::vector<std::vector<int>> seeds(3);
    int firstMismatch = -1;
    std::string what;
    for (int f = 0; f < 360; ++f) {
        peers.Step();  // the two still playing
        for (std::size_t i = 1; i < 3; ++i)
            peers.On(i, [&] {
                for (Projectile* p : engine::Engine::Current().FindObjectsOfType<Projectile>())
                    if (std::find(seeds[i].begin(), seeds[i].end(), p->seed) == seeds[i].end())
                        seeds[i].push_back(p->seed);
                return 0;
            });
        if (firstMismatch >= 0 || !troopers[1] || !troopers[2]) continue;
        auto state = [&](std::size_t i) {
            const MookTrooper& t = *troopers[i];
            return std::to_string(t.x) + " " + std::to_string(t.y) + " h" +
                   std::to_string(t.health) + " m" +
                   std::to_string(static_cast<int>(brains[i]->mentalState));
        };
        if (state(1) != state(2)) {
            firstMismatch = f;
            what = state(1) + " | " + state(2);
        }
    }
    EXPECT_EQ(firstMismatch, -1) << what;
    EXPECT_TRUE(peers.On(1, [&] { return brains[1]->IsMine(); }));
    EXPECT_EQ(seeds[1], seeds[2]);
}

}  // namespace
