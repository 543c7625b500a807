// The field soldiers on three peers: the general's paratroopers are made once,
// by the host; a hero boards a killed armoured suit and every peer agrees on
// its owner and health; a joiner can neither climb in for another's hero nor
// throw a pilot out of a suit it does not own.

#include <gtest/gtest.h>

#include <vector>

#include "ai/big_guy_ai.hpp"
#include "enemies/field/mook_armoured_guy.hpp"
#include "enemies/mook_general.hpp"
#include "enemies/mook_suicide.hpp"
#include "enemies/mook_trooper.hpp"
#include "enemy_fixture.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "objects/switches.hpp"

namespace {
using namespace enemy_test;

constexpr std::size_t kHostPeer = 0, kJoiner = 1, kThird = 2;

class FieldPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    void SetUp() override { FightPeers(peers, {6, 7, 8}, 60, 12); }
    template <class F>
    void OnEvery(F&& f) {
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            peers.On(i, [&] {
                f(i);
                return 0;
            });
    }
    template <class U>
    std::size_t Count(std::size_t i) {
        return peers.On(i, [] { return engine::Engine::Current().FindObjectsOfType<U>().size(); });
    }
};

// ---- the general ----

class GeneralPeers : public FieldPeers {
  protected:
    std::vector<MookGeneral*> generals;
    void SetUp() override {
        FieldPeers::SetUp();
        OnEvery([&](std::size_t) {
            auto& e = engine::Engine::Current();
            e.RegisterTemplate("Test Paratrooper",
                               [](engine::GameObject& go) { go.AddComponent<MookTrooper>(); });
            e.RegisterTemplate("Test Suicide Paratrooper",
                               [](engine::GameObject& go) { go.AddComponent<MookSuicide>(); });
            InstantiationController::AddSpawnable({"Test Paratrooper", "Test Paratrooper"});
            InstantiationController::AddSpawnable(
                {"Test Suicide Paratrooper", "Test Suicide Paratrooper"});
            auto& go = engine::GameObject::Create("general");
            auto& g = go.AddComponent<MookGeneral>();
            g.health = g.maxHealth = 3;
            g.mookPrefab = "Test Paratrooper";
            g.mookSuicidePrefab = "Test Suicide Paratrooper";
            g.SetXY(480.0f, kFloor);
            g.SetPosition();
            RegisterDeterministic(go);
            generals.push_back(&g);
        });
        peers.Step(2);
    }
    // Every peer's general calls at once, as their shared queue has them do.
    void CallOnEvery() {
        OnEvery([&](std::size_t i) { generals[i]->UseSpecial(); });
        peers.Step(6);
    }
};

// Three soldiers a call, on every peer: the host alone spawns them.
TEST_F(GeneralPeers, ACallBringsThreeParatroopersToEveryPeer) {
    OnEvery([](std::size_t) { Map::GetMapData()->suicideMookSpawnProbability = 0.0f; });
    peers.Step(200);  // more than three seconds of game time
    CallOnEvery();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Count<MookTrooper>(i), 3u) << "peer " << i;
        EXPECT_EQ(Count<MookSuicide>(i), 0u) << "peer " << i;
    }
    EXPECT_EQ(generals[kHostPeer]->spawnedMooks, 3);
    EXPECT_EQ(generals[kJoiner]->spawnedMooks, 0);
}

// With the level's suicide chance at 1 every paratrooper is a suicide soldier.
TEST_F(GeneralPeers, AtASuicideChanceOfOneEveryParatrooperIsASuicideSoldier) {
    OnEvery([](std::size_t) { Map::GetMapData()->suicideMookSpawnProbability = 1.0f; });
    peers.Step(200);
    CallOnEvery();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Count<MookSuicide>(i), 3u) << "peer " << i;
        EXPECT_EQ(Count<MookTrooper>(i), 0u) << "peer " << i;
    }
}

// A second call 2 s after the first is refused; 4 s after it is heard.
TEST_F(GeneralPeers, CallsComeMoreThanThreeSecondsApart) {
    OnEvery([](std::size_t) { Map::GetMapData()->suicideMookSpawnProbability = 0.0f; });
    peers.Step(200);
    CallOnEvery();
    peers.StepAt(0.02f, 100);  // 2 s
    CallOnEvery();
    EXPECT_EQ(generals[kHostPeer]->spawnedMooks, 3);
    peers.StepAt(0.02f, 100);  // 4 s after the first
    CallOnEvery();
    EXPECT_EQ(generals[kHostPeer]->spawnedMooks, 6);
}

// A theme without the kind drawn spawns nothing in its place.
TEST_F(GeneralPeers, AMissingTemplateSpawnsNothing) {
    OnEvery([&](std::size_t i) {
        Map::GetMapData()->suicideMookSpawnProbability = 1.0f;
        generals[i]->mookSuicidePrefab.clear();
    });
    peers.Step(200);
    CallOnEvery();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Count<MookSuicide>(i), 0u);
        EXPECT_EQ(Count<MookTrooper>(i), 0u);
    }
}

// ---- the armoured suit ----

class SuitPeers : public FieldPeers {
  protected:
    std::vector<MookArmouredGuy*> suits;
    std::vector<Wystrel*> heroes;  // the joiner's hero, on every peer
    void SetUp() override {
        FieldPeers::SetUp();
        OnEvery([&](std::size_t) {
            auto& go = engine::GameObject::Create("suit");
            auto& s = go.AddComponent<MookArmouredGuy>();
            s.health = s.maxHealth = 50;
            s.SetXY(320.0f, kFloor);
            s.SetPosition();
            go.AddComponent<PathAgent>();
            go.AddComponent<ArmouredMookAI>();
            RegisterDeterministic(go);
            suits.push_back(&s);
            heroes.push_back(&PeerHero(PID(7), 300.0f));
        });
        peers.Step(2);
    }
    // The suit's copy on each peer, as (owner, health, pilot is the hero).
    std::vector<std::string> Suits() {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < 3; ++i)
            out.push_back(peers.On(i, [&] {
                const auto& s = *suits[i];
                return std::to_string(s.Owner().ID()) + " h" + std::to_string(s.health) + " " +
                       (s.pilotUnit.get() == heroes[i] ? "piloted" : "empty");
            }));
        return out;
    }
    void Board(std::size_t from, std::size_t heroPeer) {
        peers.On(from, [&] {
            Networking::RPC(PID::TargetAll(), RpcSignature(*suits[from], "PilotUnitRPC"), false,
                            static_cast<engine::Object*>(heroes[heroPeer]));
            return 0;
        });
        peers.Step(6);
    }
};

// A living enemy suit refuses its pilot; killed, it takes the joiner's hero,
// comes back at full health under the hero's player and passes to the joiner,
// alike on all three peers.
TEST_F(SuitPeers, AHeroBoardsAKilledSuitAndEveryPeerAgrees) {
    Board(kJoiner, kJoiner);
    for (const std::string& s : Suits()) EXPECT_EQ(s, "0 h50 empty");
    OnEvery(
        [&](std::size_t i) { suits[i]->Damage(50, DamageType::Crush, 0, 0, 1, nullptr, 0, 0); });
    peers.Step(4);
    Board(kJoiner, kJoiner);
    for (const std::string& s : Suits()) EXPECT_EQ(s, "7 h50 piloted");
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(peers.On(i, [&] { return suits[i]->playerNum(); }), 0);
        EXPECT_FALSE(peers.On(i, [&] { return static_cast<bool>(suits[i]->enemyAI); }))
            << "an empty suit never thinks again";
    }
}

// The joiner's hero uses the switch over the killed suit on its own peer, and
// climbs in on every peer.
TEST_F(SuitPeers, TheSwitchOverAKilledSuitTakesTheHeroInOnEveryPeer) {
    OnEvery(
        [&](std::size_t i) { suits[i]->Damage(50, DamageType::Crush, 0, 0, 1, nullptr, 0, 0); });
    peers.Step(4);
    peers.On(kJoiner, [&] {
        suits[kJoiner]->pilotSwitch->Activate(heroes[kJoiner]);
        return 0;
    });
    peers.Step(8);
    for (const std::string& s : Suits()) EXPECT_EQ(s, "7 h50 piloted");
}

// The third peer asks to put the joiner's hero in the suit, and later to
// throw it out: neither is its to send, and no peer changes.
TEST_F(SuitPeers, AHostilePeerNeitherBoardsAnothersHeroNorThrowsItOut) {
    OnEvery(
        [&](std::size_t i) { suits[i]->Damage(50, DamageType::Crush, 0, 0, 1, nullptr, 0, 0); });
    peers.Step(4);
    Board(kThird, kJoiner);
    for (const std::string& s : Suits()) EXPECT_EQ(s, "0 h0 empty");
    Board(kJoiner, kJoiner);
    peers.On(kThird, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*suits[kThird], "DisChargePilotRPC"), false,
                        150.0f, true, static_cast<engine::Object*>(nullptr));
        return 0;
    });
    peers.Step(6);
    for (std::size_t i : {kHostPeer, kJoiner}) EXPECT_EQ(Suits()[i], "7 h50 piloted") << i;
}

// The pilot leaves: the suit dies of its pride and is empty on every peer. A
// second discharge after it finds no pilot and changes nothing.
TEST_F(SuitPeers, ThePilotLeavesAndASecondDischargeFindsNobody) {
    OnEvery(
        [&](std::size_t i) { suits[i]->Damage(50, DamageType::Crush, 0, 0, 1, nullptr, 0, 0); });
    peers.Step(4);
    Board(kJoiner, kJoiner);
    for (int twice = 0; twice < 2; ++twice) {
        peers.On(kJoiner, [&] {
            Networking::RPC(PID::TargetAll(), RpcSignature(*suits[kJoiner], "DisChargePilotRPC"),
                            false, 150.0f, false, static_cast<engine::Object*>(nullptr));
            return 0;
        });
        peers.Step(6);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(peers.On(i, [&] { return suits[i]->health; }), 0) << i;
        EXPECT_EQ(peers.On(i, [&] { return suits[i]->pilotUnit.get(); }), nullptr) << i;
        EXPECT_TRUE(peers.On(i, [&] { return suits[i]->hasBeenPiloted; })) << i;
    }
}

// Every state the owner sends names the pilot inside; only a change of pilot
// boards the suit again (boarding clears the armour's tally).
TEST_F(SuitPeers, AStateNamingTheSamePilotDoesNotBoardAgain) {
    OnEvery(
        [&](std::size_t i) { suits[i]->Damage(50, DamageType::Crush, 0, 0, 1, nullptr, 0, 0); });
    peers.Step(4);
    Board(kJoiner, kJoiner);
    peers.On(kHostPeer, [&] {
        VantorStream out(Registry::Resolver());
        suits[kHostPeer]->PackState(out);  // names the pilot inside, as the owner's do
        suits[kHostPeer]->shieldDamage = 30;
        VantorStream in(out.ByteArray(), Registry::Resolver());
        suits[kHostPeer]->UnpackState(in);
        return 0;
    });
    EXPECT_EQ(peers.On(kHostPeer, [&] { return suits[kHostPeer]->pilotUnit.get(); }),
              heroes[kHostPeer]);
    EXPECT_EQ(peers.On(kHostPeer, [&] { return suits[kHostPeer]->shieldDamage; }), 30);
}

// In a networked game the pilot's special only throws the pilot out: no peer
// starts the self-destruct. A third peer's forged stage is refused, so no
// suit counts down.
TEST_F(SuitPeers, OnlineTheSpecialNeverStartsTheSelfDestructAndAForgedOneIsRefused) {
    OnEvery(
        [&](std::size_t i) { suits[i]->Damage(50, DamageType::Crush, 0, 0, 1, nullptr, 0, 0); });
    peers.Step(4);
    Board(kJoiner, kJoiner);
    peers.On(kJoiner, [&] {
        suits[kJoiner]->PressSpecial();
        return 0;
    });
    peers.Step(6);
    peers.On(kThird, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*suits[kThird], "SetDeathCountRpc"), false,
                        MookArmouredGuy::kSelfDestruct);
        return 0;
    });
    peers.Step(6);
    for (std::size_t i : {kHostPeer, kJoiner}) {
        EXPECT_EQ(peers.On(i, [&] { return suits[i]->deathCount; }), 0) << i;
        EXPECT_EQ(peers.On(i, [&] { return suits[i]->pilotUnit.get(); }), nullptr) << i;
    }
}

}  // namespace
