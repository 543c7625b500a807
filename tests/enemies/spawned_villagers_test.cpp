// Civilians the host spawns over the network, on three loopback peers: every
// copy is set up by the spawner's call, burning when spawned on fire and armed
// for the player it names when that player's hero lives; a client's forged
// set-up is refused everywhere. An alarm a player raised calls four of the
// theme's civilians under parachutes, once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/alarm_system.hpp"
#include "ai/civilian_ai.hpp"
#include "ai/follower_minion.hpp"
#include "enemies/field/villager.hpp"
#include "enemy_fixture.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/theme_holder.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"

namespace {
using namespace enemy_test;

class SpawnedVillagers : public ::testing::Test {
  protected:
    PeerGroup peers;

    void SetUp() override {
        FightPeers(peers, {6, 7, 8}, 40, 10);
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            peers.On(i, [] { InstantiationController::AddSpawnable({"Villager", "villager"}); });
        for (auto& e : peers.engines)
            e->RegisterTemplate("Villager", [](engine::GameObject& go) {
                auto& v = go.AddComponent<Villager>();
                v.health = v.maxHealth = 1;
                go.AddComponent<PathAgent>();
                go.AddComponent<VillagerAI>();
                go.AddComponent<FollowerMinion>();
            });
        peers.OnEach<MapController>("Map");
        // Player 0's hero lives on every peer; no other player has one.
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            peers.On(i, [&] {
                PeerHero(PID(std::uint8_t{6}), 16.0f * 8);
                return 0;
            });
        peers.Step(2);
    }
    NID Spawn(bool onFire, int armedPlayerNum) {
        return peers.On(0, [&] {
            auto& prefab = engine::Engine::Current().Template("Villager");
            Villager* v = MapController::SpawnVillager_Networked(prefab, 16.0f * 24, kFloor, 0.0f,
                                                                 0.0f, false, false, false, onFire,
                                                                 false, armedPlayerNum);
            return v ? Registry::GetNID(*v) : NID::NoID();
        });
    }
    Villager* Copy(std::size_t i, NID id) {
        return peers.On(i, [&] { return dynamic_cast<Villager*>(Registry::GetObject(id)); });
    }
};

TEST_F(SpawnedVillagers, EveryCopyIsSetUpByTheSpawnersCall) {
    struct Case {
        const char* what;
        bool onFire;
        int armedFor;
        int side;  // the player it plays for: 5 is no one
        bool armed, burning;
    };
    const Case cases[] = {
        {"unarmed", false, -1, 5, false, false},
        {"armed for player 0, whose hero lives", false, 0, 0, true, false},
        {"armed for player 2, who has no hero", false, 2, 5, false, false},
        {"spawned on fire", true, -1, 5, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NID id = Spawn(c.onFire, c.armedFor);
        ASSERT_NE(id, NID::NoID());
        peers.Step(12);
        for (std::size_t i = 0; i < peers.engines.size(); ++i) {
            SCOPED_TRACE("peer " + std::to_string(i));
            Villager* v = Copy(i, id);
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(peers.On(i, [&] { return v->playerNum(); }), c.side);
            EXPECT_EQ(v->hasGun, c.armed);
            EXPECT_EQ(v->burnTime > 0.0f, c.burning);
        }
    }
}

// A client cannot arm the host's villager for a player by replaying the
// spawner's call: only the villager's owner sets it up.
TEST_F(SpawnedVillagers, AClientsForgedSetUpIsRefused) {
    const NID id = Spawn(false, -1);
    peers.Step(3);
    peers.On(2, [&] {
        Villager* v = dynamic_cast<Villager*>(Registry::GetObject(id));
        Networking::RPC(PID::TargetAll(), RpcSignature(*v, "SetSpawnState"), true, 0.0f, 0.0f,
                        false, false, false, false, false, 0);
        return 0;
    });
    peers.Step(6);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_FALSE(Copy(i, id)->hasGun);
        EXPECT_EQ(peers.On(i, [&] { return Copy(i, id)->playerNum(); }), 5);
    }
}

TEST_F(SpawnedVillagers, APlayersAlarmCallsFourCiviliansOnceOnEveryPeer) {
    std::vector<AlarmSystem*> alarms;
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] {
            auto& theme = engine::GameObject::Create("theme").AddComponent<ThemeHolder>();
            theme.villager1 = {"Villager"};
            engine::GameObject::Create("map").AddComponent<Map>().activeTheme = &theme;
            auto& go = engine::GameObject::Create("alarm");
            go.transform().SetPosition({16.0f * 20, kFloor, 0.0f});
            auto& alarm = go.AddComponent<AlarmSystem>();
            alarm.alarmOn = false;
            alarm.callInParatroopers = true;
            alarm.paratrooperRate = 0.3f;
            alarm.paratrooperCounter = 0.1f;
            RegisterDeterministic(go);
            alarms.push_back(&alarm);
            return 0;
        });
    peers.Step(2);
    // Player 0's hero sets it off: every peer hears the same call.
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] {
            alarms[i]->SetAlarmOnRPC(HeroController::GetPlayer(0)->character.get());
            return 0;
        });
    peers.Step(120);  // two seconds: the call comes a tenth of a second in, then never again
    for (std::size_t i = 0; i < peers.engines.size(); ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        const auto found = peers.On(i, [&] {
            std::vector<Villager*> out;
            for (Villager* v : engine::Engine::Current().FindObjectsOfType<Villager>())
                out.push_back(v);
            return out;
        });
        ASSERT_EQ(found.size(), 4u);
        for (Villager* v : found) {
            EXPECT_FALSE(v->hasGun);
            EXPECT_EQ(peers.On(i, [&] { return v->playerNum(); }), 5);
        }
        EXPECT_TRUE(alarms[i]->calledVillagers || i != 0) << "the host's alarm called them";
    }
}

}  // namespace
