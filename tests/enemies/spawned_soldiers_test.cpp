// Soldiers the host spawns alerted, on three loopback peers: the host's brain is
// fully alerted to the one living player's hero and every copy turns to face
// him, the others' brains hearing the alert by the sync; with no player alive
// the soldier only faces left.

#include <gtest/gtest.h>

#include <vector>

#include "ai/mook_trooper_ai.hpp"
#include "enemies/mook_trooper.hpp"
#include "enemy_fixture.hpp"
#include "map/map_controller.hpp"
#include "net/instantiation_controller.hpp"
#include "net/registry.hpp"

namespace {
using namespace enemy_test;

class SpawnedSoldiers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<Wystrel*> heroes;

    void SetUp() override {
        FightPeers(peers, {6, 7, 8}, 40, 10);
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            peers.On(i, [] { InstantiationController::AddSpawnable({"Trooper", "trooper"}); });
        for (auto& e : peers.engines)
            e->RegisterTemplate("Trooper", [](engine::GameObject& go) {
                auto& s = go.AddComponent<MookTrooper>();
                s.health = s.maxHealth = 3;
                go.AddComponent<PathAgent>();
                go.AddComponent<MookTrooperAI>();
            });
        peers.OnEach<MapController>("Map");
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            peers.On(i, [&] {
                heroes.push_back(&PeerHero(PID(std::uint8_t{6}), 16.0f * 8));
                return 0;
            });
        peers.Step(2);
    }
    // The host spawns a soldier standing right of the hero, facing right.
    NID Spawn(bool isAlert) {
        return peers.On(0, [&] {
            auto& prefab = engine::Engine::Current().Template("Trooper");
            TestMarvadiAnim* s = MapController::SpawnTestMarvadi_Networked(
                prefab, 16.0f * 24, kFloor, 0.0f, 0.0f, false, false, false, false, isAlert);
            return s ? Registry::GetNID(*s) : NID::NoID();
        });
    }
    MookTrooper* Copy(std::size_t i, NID id) {
        return peers.On(i, [&] { return dynamic_cast<MookTrooper*>(Registry::GetObject(id)); });
    }
};

TEST_F(SpawnedSoldiers, AnAlertedSpawnIsAlertedToAPlayerAndFacesHimOnEveryPeer) {
    const NID calm = Spawn(false), alerted = Spawn(true);
    ASSERT_NE(alerted, NID::NoID());
    peers.Step(10);
    for (std::size_t i = 0; i < peers.engines.size(); ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        MookTrooper* s = Copy(i, alerted);
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->FacingSign(), -1.0f);  // the hero is on his left
        ASSERT_NE(s->enemyAI.get(), nullptr);
        EXPECT_EQ(s->enemyAI->seenEnemyNum, 0);
        EXPECT_NE(s->enemyAI->mentalState, MentalState::Idle);
        MookTrooper* c = Copy(i, calm);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->enemyAI->mentalState, MentalState::Idle);
    }
}

TEST_F(SpawnedSoldiers, WithNoPlayerAliveAnAlertedSpawnOnlyFacesLeft) {
    // Still brains: an idle one would patrol off either way.
    PolymorphicAI::thinkingEnabled = false;
    struct Restore {
        ~Restore() { PolymorphicAI::thinkingEnabled = true; }
    } restore;
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] {
            Slots().players[0] = {};  // the hero's player has left
            return 0;
        });
    const NID alerted = Spawn(true);
    peers.Step(10);
    for (std::size_t i = 0; i < peers.engines.size(); ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        MookTrooper* s = Copy(i, alerted);
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->FacingSign(), -1.0f);
        EXPECT_EQ(s->enemyAI->mentalState, MentalState::Idle);
    }
}

}  // namespace
