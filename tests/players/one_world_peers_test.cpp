// Peers in one process keep one world where a peer's own word or its own draw
// used to part them: a disturbance of a block is taken only from a peer that
// could have caused it, a vehicle that arrives alerted names the same player
// on every peer without drawing from the level's shared stream, and every peer
// hardens the blocks of a level that records its destruction before its
// closing blasts, whoever's hero grabbed the ladder.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ai/polymorphic_ai.hpp"
#include "enemies/mook.hpp"
#include "engine/console/console.hpp"
#include "engine/math/random.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "players_fixture.hpp"
#include "rules/statistics_controller.hpp"
#include "terrain/falling_block.hpp"
#include "vehicles/helicopter_kinds.hpp"
#include "vehicles/tank.hpp"
#include "vehicles/vehicle_templates.hpp"

namespace {

using players_test::PlayerPeers;

// A floor with two spawn points at its left end and a falling block hanging
// in the air at column 10, row 4 (nothing holds it: a disturbance drops it).
const std::vector<std::string> kHangingBlock = {
    "................................", "................................",
    "..........F.....................", "................................",
    "................................", "..X.X...........................",
    "################################",
};

class OneWorldPeers : public PlayerPeers {
  protected:
    FallingBlock* HangingOn(std::size_t i) {
        return On(i, [] { return dynamic_cast<FallingBlock*>(Map::GetBlock(10, 4)); });
    }
    std::vector<bool> Disturbed() {
        return Each<bool>([] {
            auto* b = dynamic_cast<FallingBlock*>(Map::GetBlock(10, 4));
            return b == nullptr || b->disturbed;
        });
    }
    // Peer `from` tells every peer that the hanging block was disturbed.
    void SendDisturb(std::size_t from) {
        On(from, [] {
            if (Block* b = Map::GetBlock(10, 4))  // (gone once it has fallen here)
                Networking::RPC(PID::TargetAll(), RpcSignature(*b, "Disturb"), false);
            return 0;
        });
    }
};

// Peer 8 has no unit in the level, peer 7's hero stands a few cells from the
// block: the word of peer 8 is refused everywhere, that of peer 7 is taken,
// and the block drops on every peer.
TEST_F(OneWorldPeers, ADisturbanceIsTakenFromAPeerWithAUnitNearAndRefusedFromOneWithout) {
    StartLevel(kHangingBlock, 3);
    HostAndJoinerPlay(60);
    ASSERT_NE(HeroOn(0, 1), nullptr) << "peer 7's hero is in";
    for (std::size_t i = 0; i < 3; ++i) ASSERT_NE(HangingOn(i), nullptr) << i;
    peers.Step(60 * 2);  // past the blocks' start-up grace
    ASSERT_EQ(Disturbed(), (std::vector<bool>{false, false, false}));

    engine::ConsoleCapture console(peers.engines[0]->console());
    SendDisturb(2);
    peers.Step(30);
    EXPECT_TRUE(console.Contains("Refused a disturbance from peer 8")) << "the host says so";
    const std::vector<bool> refused = Disturbed();
    EXPECT_FALSE(refused[0]) << "the host took nothing";
    EXPECT_FALSE(refused[1]) << "peer 7 took nothing";

    SendDisturb(1);
    peers.Step(30);
    EXPECT_FALSE(console.Contains("Refused a disturbance from peer 7"));
    EXPECT_EQ(Disturbed(), (std::vector<bool>{true, true, true}));
    // It falls to the floor and lands in the same cell everywhere.
    peers.Step(60 * 2);
    const auto landed = Each<int>([] {
        for (int r = 0; r < Map::State().Height; ++r)
            if (dynamic_cast<FallingBlock*>(Map::GetBlock(10, r)) != nullptr) return r;
        return -1;
    });
    EXPECT_EQ(landed, (std::vector<int>{1, 1, 1}));
}

// A peer whose word the others would refuse disturbs the block for itself
// alone (each of the others meets the same cause itself) and sends nothing
// that the others would have to refuse.
TEST_F(OneWorldPeers, APeerWithNoUnitNearDisturbsABlockForItselfAndSendsNothing) {
    StartLevel(kHangingBlock, 3);
    HostAndJoinerPlay(60);
    peers.Step(60 * 2);
    engine::ConsoleCapture console(peers.engines[0]->console());
    On(2, [&] {
        HangingOn(2)->DisturbNetworked();
        return 0;
    });
    EXPECT_TRUE(On(2, [&] { return HangingOn(2)->disturbed; })) << "at once, here";
    peers.Step(30);
    EXPECT_FALSE(console.Contains("Refused a disturbance"));
    EXPECT_FALSE(Disturbed()[0]);
}

// Four rocket tanks arrive alerted on the host's word: each names the same
// living player on both peers, and the set-up draws nothing from the level's
// shared stream, wherever and whenever it runs.
TEST_F(OneWorldPeers, AnAlertedArrivalNamesOnePlayerEverywhereAndLeavesTheSharedStreamAlone) {
    StartLevel(players_test::kTwoSpawnFloor, 2);
    HostAndJoinerPlay(60);
    ASSERT_NE(HeroOn(0, 0), nullptr);
    ASSERT_NE(HeroOn(0, 1), nullptr);
    On(0, [] {
        engine::GameObject* prefab =
            engine::Engine::Current().FindTemplate(vehicle_templates::kTankRockets);
        EXPECT_NE(prefab, nullptr);
        if (prefab == nullptr) return 0;
        for (int k = 0; k < 4; ++k)
            MapController::SpawnVehicle_Networked(*prefab, 240.0f + 48.0f * k, 40.0f, 0.0f, 0.0f,
                                                  true);
        return 0;
    });
    ASSERT_TRUE(peers.StepUntilOnEvery(
        60, [] { return engine::Engine::Current().FindObjectsOfType<Tank>().size() == 4; }));
    peers.Step(2);
    // Each tank's named player by its id, and whether the set-up, run once more
    // here, moved the level's shared stream.
    struct Seen {
        std::vector<std::pair<std::uint32_t, int>> named;
        bool streamMoved = false;
    };
    const auto seen = Each<Seen>([] {
        Seen s;
        for (Tank* t : engine::Engine::Current().FindObjectsOfType<Tank>()) {
            s.named.emplace_back(Registry::GetNID(t->gameObject()).GameObjectID(),
                                 t->enemyAI ? t->enemyAI->seenEnemyNum : -2);
            engine::SeededStream before = engine::Random::stream();
            t->SetSpawnState(0.0f, 0.0f, true);
            if (engine::Random::stream().Next() != before.Next()) s.streamMoved = true;
        }
        std::sort(s.named.begin(), s.named.end());
        return s;
    });
    ASSERT_EQ(seen[0].named.size(), 4u);
    for (const auto& [id, player] : seen[0].named) EXPECT_TRUE(player == 0 || player == 1) << id;
    EXPECT_EQ(seen[1].named, seen[0].named) << "the same player for each tank on the joiner";
    EXPECT_FALSE(seen[0].streamMoved) << "the host's set-up drew from the shared stream";
    EXPECT_FALSE(seen[1].streamMoved) << "the joiner's set-up drew from the shared stream";
}

// The hero of peer `grabber` grabs the ladder of the helicopter in a level that
// records its destruction: every peer, the grabber's and the others, hardens
// every block before its closing blasts start.
class LevelEndPeers : public OneWorldPeers, public ::testing::WithParamInterface<std::size_t> {
  protected:
    // The helicopter comes in over the level on every peer and lets its ladder
    // down (in a level that records its destruction, or not).
    void LadderDownEverywhere(bool recordDestruction) {
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                if (recordDestruction) Map::GetMapData()->recordDestruction = true;
                Map::State().newestHelicopter->Enter({320.0f, 16.0f}, 0.0f);
                return 0;
            });
        ASSERT_TRUE(peers.StepUntilOnEvery(60 * 10, [] {
            Helicopter* h = Map::State().newestHelicopter.get();
            return h != nullptr && h->LadderTakesHeroes();
        })) << "the ladder is down on every peer";
    }
};

TEST_P(LevelEndPeers, EveryPeerHardensARecordedLevelBeforeItsClosingBlasts) {
    const std::size_t grabber = GetParam();
    const int slot = static_cast<int>(grabber);  // the host plays slot 0, peer 7 slot 1
    StartLevel(players_test::kTwoSpawnFloor, 3);
    HostAndJoinerPlay(60);
    ASSERT_NO_FATAL_FAILURE(LadderDownEverywhere(true));
    // Each peer, at the frame its blasts start, tells whether every block of
    // its grid was hardened by then (to a million; a blast of that frame may
    // have taken a little of it).
    constexpr int kHardened = 1000000 - 1000;
    std::vector<int> hardenedAtStart(3, -1);
    auto look = [&] {
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                Map* map = Map::Instance();
                if (hardenedAtStart[i] >= 0 || map == nullptr || !map->explosionsHaveStarted)
                    return 0;
                bool all = true;
                const MapState& s = Map::State();
                for (int c = 0; c < s.Width; ++c)
                    for (int r = 0; r < s.Height; ++r)
                        if (Block* b = Map::GetBlock(c, r); b && b->health < kHardened) all = false;
                hardenedAtStart[i] = all ? 1 : 0;
                return 0;
            });
        return hardenedAtStart[0] >= 0 && hardenedAtStart[1] >= 0 && hardenedAtStart[2] >= 0;
    };
    // The grabber's hero stands in the ladder's trigger; its own peer sees it.
    On(grabber, [&] {
        TestMarvadiAnim* hero = HeroOn(grabber, slot);
        const engine::Vector3 at =
            Map::State().newestHelicopter->ladderVictoryCollider->transform().position();
        hero->SetXY(at.x, at.y);
        hero->SetPosition();
        return 0;
    });
    bool started = false;
    for (int f = 0; f < 120 && !started; ++f) {
        peers.Step(1);
        started = look();
    }
    ASSERT_TRUE(started) << "the blasts start on every peer";
    EXPECT_EQ(hardenedAtStart, (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(On(grabber, [&] {
        return HeroOn(grabber, slot) == nullptr || HeroOn(grabber, slot)->isOnHelicopter;
    }));
}

// The grabber's hero grabs the ladder: every peer, the grabber's too, hangs it
// on the ladder and takes it out of its slot (player 5) on one frame, the
// decision delay after its owner saw it there. The owner boarded it at once and
// the others as the word came, seven frames later on two copies of the game on
// one machine, so for those frames the units part differed.
TEST_P(LevelEndPeers, TheHeroBoardsTheHelicopterOnOneFrameOnEveryPeer) {
    const std::size_t grabber = GetParam();
    const int slot = static_cast<int>(grabber);
    StartLevel(players_test::kTwoSpawnFloor, 3);
    HostAndJoinerPlay(60);
    ASSERT_NO_FATAL_FAILURE(LadderDownEverywhere(false));
    TestMarvadiAnim* heroes[3];
    for (std::size_t i = 0; i < 3; ++i) heroes[i] = HeroOn(i, slot);
    On(grabber, [&] {
        const engine::Vector3 at =
            Map::State().newestHelicopter->ladderVictoryCollider->transform().position();
        heroes[grabber]->SetXY(at.x, at.y);
        heroes[grabber]->SetPosition();
        return 0;
    });
    std::vector<int> boarded(3, -1);
    for (int f = 0; f < 60; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            if (boarded[i] < 0 &&
                On(i, [&] { return heroes[i]->isOnHelicopter && heroes[i]->playerNum() == 5; }))
                boarded[i] = f;
    }
    ASSERT_GE(boarded[grabber], 0) << "boarded on its owner's peer";
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(boarded[i], boarded[grabber]) << "peer " << 6 + i;
    // Where the hero hangs on the ladder is the owner's, on every peer.
    std::vector<engine::Vector3> hangs;
    for (std::size_t i = 0; i < 3; ++i)
        hangs.push_back(On(i, [&] { return heroes[i]->transform().localPosition(); }));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(hangs[i].x, hangs[grabber].x) << "peer " << 6 + i;
        EXPECT_FLOAT_EQ(hangs[i].y, hangs[grabber].y) << "peer " << 6 + i;
    }
}

INSTANTIATE_TEST_SUITE_P(ByWhoseHero, LevelEndPeers, ::testing::Values(0u, 1u),
                         [](const auto& info) {
                             return info.param == 0 ? std::string("TheHosts")
                                                    : std::string("AJoiners");
                         });

}  // namespace

namespace {

// A soldier standing on the floor right of the spawn points.
const std::vector<std::string> kSoldier = {
    "................................",
    "................................",
    "..X.X...............M...........",
    "################################",
};

class UnawareKillPeers : public PlayerPeers {
  protected:
    Mook* SoldierOn(std::size_t i) {
        return On(i, [] {
            auto all = engine::Engine::Current().FindObjectsOfType<Mook>();
            return all.size() == 1 ? all.front() : nullptr;
        });
    }
    void SetAlerted(std::size_t i, bool alerted) {
        On(i, [&] {
            SoldierOn(i)->enemyAI->SetMentalState(alerted ? MentalState::Alerted
                                                          : MentalState::Idle);
            return 0;
        });
    }
    std::vector<int> Unaware() {
        return Each<int>([] { return StatisticsController::Stats().mooksKilledUnawares; });
    }
    // The host's brain and the joiner's copy of it think differently of the
    // soldier when the host kills it: both peers count what the host's brain
    // thought, the owner's.
    void KillWithMinds(bool hostAlerted, bool joinerAlerted, int unaware) {
        StartLevel(kSoldier, 2);
        HostAndJoinerPlay(30);
        for (std::size_t i = 0; i < 2; ++i) {
            ASSERT_NE(SoldierOn(i), nullptr) << i;
            ASSERT_NE(SoldierOn(i)->enemyAI.get(), nullptr) << i;
        }
        SetAlerted(1, joinerAlerted);
        SetAlerted(0, hostAlerted);
        On(0, [&] {
            SoldierOn(0)->Death(0.0f, 0.0f, nullptr);
            return 0;
        });
        peers.Step(30);
        EXPECT_EQ(Each<int>([] { return StatisticsController::Stats().mooksKilled; }),
                  (std::vector<int>{1, 1}));
        EXPECT_EQ(Unaware(), (std::vector<int>{unaware, unaware}));
    }
};

TEST_F(UnawareKillPeers, ASoldierUnawareOnItsOwnerCountsUnawareEverywhere) {
    KillWithMinds(false, true, 1);
}

TEST_F(UnawareKillPeers, ASoldierAlertedOnItsOwnerCountsAlertedEverywhere) {
    KillWithMinds(true, false, 0);
}

// The host's word of a soldier killed unaware leaves with the next batch and
// reaches the joiner some frames after the host counted it; both count it
// the decision delay after the kill, on the same frame of the host's clock.
TEST_F(UnawareKillPeers, ASoldierKilledUnawareCountsOnOneFrameOnEveryPeer) {
    StartLevel(kSoldier, 2);
    HostAndJoinerPlay(30);
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_NE(SoldierOn(i), nullptr) << i;
        On(i, [&] {
            // Each reads the other's clock as it is.
            Connect::SetPeerClock(PID(static_cast<std::uint8_t>(7 - i)), 0.0, 0.1);
            return 0;
        });
    }
    SetAlerted(0, false);
    On(0, [&] {
        SoldierOn(0)->Death(0.0f, 0.0f, nullptr);
        return 0;
    });
    int apart = 0, counted = 0;
    for (int f = 0; f < 30; ++f) {
        peers.Step();
        const std::vector<int> unaware = Unaware();
        if (unaware[0] != unaware[1]) ++apart;
        if (unaware[0] == 1) ++counted;
    }
    EXPECT_EQ(apart, 0) << "frames the two counts stood apart";
    EXPECT_GT(counted, 0);
    EXPECT_EQ(Unaware(), (std::vector<int>{1, 1}));
}

// A joiner that says the host's living soldier died unaware is refused.
TEST_F(UnawareKillPeers, OnlyTheSoldiersOwnerSaysItDiedUnaware) {
    StartLevel(kSoldier, 2);
    HostAndJoinerPlay(30);
    ASSERT_NE(SoldierOn(0), nullptr);
    engine::ConsoleCapture console(peers.engines[0]->console());
    On(1, [&] {
        Networking::RPC(PID::TargetAll(),
                        RpcSignature::Static<StatisticsController>("KilledUnawareRPC"), false,
                        SoldierOn(1)->Nid());
        return 0;
    });
    peers.Step(30);
    EXPECT_TRUE(console.Contains("Refused a soldier killed unaware from peer 7"));
    EXPECT_EQ(On(0, [] { return StatisticsController::Stats().mooksKilledUnawares; }), 0);
}

}  // namespace

namespace {

// A joiner's bot: the slot is a bot's in every peer's tables, not in its
// maker's alone (every peer's score screen readies a bot at once), and a
// player's slot is no bot's.
TEST_F(PlayerPeers, AJoinersBotIsABotInEveryPeersSlotTables) {
    StartLevel(players_test::kTwoSpawnFloor, 3);
    HostAndJoinerPlay(30);
    On(1, [] {
        HeroController::AddLocalBot();
        return 0;
    });
    ASSERT_TRUE(peers.StepUntilOnEvery(300, [] { return HeroController::GetPlayer(2) != nullptr; }))
        << "the bot's player reaches every peer";
    peers.Step(2);
    const auto bots = Each<std::string>([] {
        std::string out;
        for (int p = 0; p < PlayerSlots::kSlots; ++p) out += Slots().UseBotBrain[p] ? '1' : '0';
        return out;
    });
    EXPECT_EQ(bots, std::vector<std::string>(3, "0010"));
    EXPECT_EQ(Owners(2), "6 7 7 -");
}

// Peer 7 asks the host for a slot under the name "BO": the host gives it the
// slot, and every peer's slot tables name the player "BO", peer 8's too,
// which did not ask.
TEST_F(PlayerPeers, AJoinersNameReachesEveryPeersSlotTables) {
    StartLevel(players_test::kTwoSpawnFloor, 3);
    On(0, [] {
        HeroController::AutoJoinLocalHost();
        return 0;
    });
    peers.Step(6);
    On(1, [] {
        Networking::RPC(PID::TargetServer(),
                        RpcSignature(*HeroController::Instance(), "RequestJoinGame"), true, 0,
                        PID::MyID(), std::string("BO"));
        return 0;
    });
    ASSERT_TRUE(
        peers.StepUntilOnEvery(300, [] { return HeroController::GetPlayer(1) != nullptr; }));
    EXPECT_EQ(Owners(2), "6 7 - -");
    EXPECT_EQ(Each<std::string>([] { return Slots().names[1]; }),
              (std::vector<std::string>{"BO", "BO", "BO"}));
}

// A joiner's bot follows the joiner's own player, as the joiner chose on its
// machine: every peer's slot tables name that leader. Peer 8, which does not
// own the bot, names another leader for it: every peer refuses it and keeps
// the owner's choice.
TEST_F(PlayerPeers, ABotsLeaderReachesEveryPeerFromTheBotsOwnerOnly) {
    StartLevel(players_test::kTwoSpawnFloor, 3);
    HostAndJoinerPlay(30);
    On(1, [] {
        HeroController::AddLocalBot();
        return 0;
    });
    ASSERT_TRUE(
        peers.StepUntilOnEvery(300, [] { return HeroController::GetPlayer(2) != nullptr; }));
    On(1, [] {
        HeroController::GetPlayer(2)->SetBotbrainLeader(1);
        return 0;
    });
    peers.Step(30);
    const auto leaders = [&] { return Each<int>([] { return Slots().BotBrainLeader[2]; }); };
    EXPECT_EQ(leaders(), (std::vector<int>{1, 1, 1})) << "the owner's choice, on every peer";

    engine::ConsoleCapture console(peers.engines[0]->console());
    On(2, [] {
        Networking::RPC(PID::TargetAll(),
                        RpcSignature(*HeroController::GetPlayer(2), "SetBotLeaderRPC"), false, 0);
        return 0;
    });
    peers.Step(30);
    EXPECT_EQ(leaders(), (std::vector<int>{1, 1, 1})) << "peer 8's word is taken nowhere";
    EXPECT_TRUE(console.Contains("from peer 8")) << "the host says it refused it";
}

}  // namespace
