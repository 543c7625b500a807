// Lives, deaths and respawns across peers: a dead hero's owner reports the
// death and every peer takes the life, the slot comes back after the shared
// delay at the checkpoint on every peer alike, and the host ends the level as
// lost when nobody is alive and no life is left.

#include "players_fixture.hpp"

#include "net/parameter_list.hpp"
#include "objects/level_object_kinds.hpp"
#include "players/input_reader.hpp"
#include "vehicles/helicopter_kinds.hpp"
#include "vehicles/hero_transports.hpp"

namespace {

using players_test::PlayerPeers;

// Spawn points at x 32 and 64; a checkpoint at column 20 (x 320).
const std::vector<std::string> kLevel = {
    "................................",
    "................................",
    "..X.X...............P...........",
    "################################",
};

constexpr std::size_t kHost = 0, kJoiner = 1;  // peers 6, 7

class LivesAndRespawns : public PlayerPeers {
  protected:
    // Slot 0 the host's keyboard, slot 1 the joiner's keyboard; both heroes stand.
    void TwoPeersTwoHeroes() {
        StartLevel(kLevel, 2);
        HostAndJoinerPlay(60);
        for (std::size_t i : {kHost, kJoiner})
            for (int p : {0, 1}) ASSERT_NE(HeroOn(i, p), nullptr) << "peer " << i << " slot " << p;
    }
    static int LivesOf(Player* p) { return p ? p->Lives() : -1; }
};

// The host's hero starts on its slot's spawn point; the joiner, who comes once
// the heroes are out, drops in where the first living hero stands.
TEST_F(LivesAndRespawns, TheFirstHeroStandsOnItsSpawnPointAndALateJoinerDropsInBesideIt) {
    TwoPeersTwoHeroes();
    for (std::size_t i : {kHost, kJoiner}) {
        EXPECT_NEAR(HeroOn(i, 0)->x, On(i, [&] { return Map::GetSpawnPointPosition(0).x; }), 0.5f);
        EXPECT_TRUE(On(i, [] { return HeroController::VeksReleased(); }));
        EXPECT_NEAR(HeroOn(i, 1)->x, HeroOn(i, 0)->x, 0.5f);
        // A campaign player starts with one life.
        EXPECT_EQ(LivesOf(PlayerOn(i, 0)), 1);
        EXPECT_EQ(LivesOf(PlayerOn(i, 1)), 1);
    }
}

// The joiner's hero reaches the checkpoint, dies with a life to spare, and
// comes back 1.8 s later beside the checkpoint, 8 units right of it, as every
// peer sees it.
TEST_F(LivesAndRespawns, ADeadHeroRespawnsAtTheCheckpointOnEveryPeerAlike) {
    TwoPeersTwoHeroes();
    On(kJoiner, [] {
        HeroController::SetLives(1, 2);
        return 0;
    });
    peers.Step(10);
    EXPECT_EQ(LivesOf(PlayerOn(kHost, 1)), 2) << "the owner's count reaches the host";
    On(kJoiner, [&] {
        HeroOn(kJoiner, 1)->SetXY(320.0f, 8.0f);
        HeroOn(kJoiner, 1)->SetPosition();
        return 0;
    });
    peers.Step(30);
    for (std::size_t i : {kHost, kJoiner})
        EXPECT_EQ(On(i, [] { return HeroController::GetCurrentCheckPointID(); }), 0) << i;
    // The host's hero walks along, so the dead player may come back at the point.
    On(kHost, [&] {
        HeroOn(kHost, 0)->SetXY(300.0f, 8.0f);
        HeroOn(kHost, 0)->SetPosition();
        return 0;
    });
    peers.Step(10);
    TestMarvadiAnim* first = HeroOn(kJoiner, 1);
    Kill(kJoiner, 1);
    peers.Step(6);
    for (std::size_t i : {kHost, kJoiner}) {
        EXPECT_EQ(LivesOf(PlayerOn(i, 1)), 1) << i;
        EXPECT_EQ(On(i, [] { return HeroController::Instance()->playerDeathOrder; }),
                  std::vector<int>{1});
    }
    peers.Step(90);  // 1.6 s after the death: still waiting
    EXPECT_EQ(HeroOn(kJoiner, 1), first);
    peers.Step(40);
    for (std::size_t i : {kHost, kJoiner}) {
        SCOPED_TRACE(i);
        TestMarvadiAnim* again = HeroOn(i, 1);
        ASSERT_NE(again, nullptr);
        EXPECT_NE(again, i == kJoiner ? first : nullptr);
        EXPECT_GT(again->health, 0);
        EXPECT_NEAR(again->x, 320.0f + 8.0f, 0.5f);
    }
}

// Both peers' trucks stop at the same place, and its drop point becomes the
// checkpoint on both, but the host sends it only once (it sent it once for
// each peer's truck); a checkpoint reached before the truck stops is kept.
TEST_F(LivesAndRespawns, TheTrucksStopBecomesTheCheckpointSentOnce) {
    spawnMode = HeroSpawnMode::Truck;
    StartLevel({"................................", "................................",
                "................................", "################################"},
               2);
    int sent = 0;
    peers.net.inspect = [&](LoopbackNetwork::Packet& p) {
        VantorStream s(p.bytes);
        while (!s.Finished()) {
            WireValue v = s.DeserializeNext();
            if (auto* call = std::any_cast<NonStaticRPCObject>(&v);
                call && call->methodName == "SetCheckPointInternal")
                ++sent;
        }
    };
    HostAndJoinerPlay(400);
    std::vector<engine::Vector2> points;
    for (std::size_t i : {kHost, kJoiner}) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(On(i, [] { return Map::HeroTransportHasEntered(); }));
        // 32 past where the truck stopped (it parks on its destination).
        const float truckX = On(i, [] { return HeroTransport::instance()->x; });
        points.push_back(On(i, [] { return Slots().checkPointStart; }));
        EXPECT_NEAR(points.back().x, truckX + 32.0f, 2.0f);
        EXPECT_EQ(On(i, [] { return HeroController::GetCurrentCheckPointID(); }), -1);
    }
    EXPECT_EQ(points[0].x, points[1].x);
    EXPECT_EQ(points[0].y, points[1].y);
    EXPECT_EQ(sent, 1) << "one call from the host to the joiner";
}

// Every checkpoint change clears the checkpoint flag: a checkpoint reached
// (id 0 at 300, 24) before the truck stops is replaced by the truck's drop point
// 32 past where it stopped, with id -1.
TEST_F(LivesAndRespawns, ATrucksStopReplacesACheckpointReachedBefore) {
    spawnMode = HeroSpawnMode::Truck;
    StartLevel({"................................", "................................",
                "................................", "################################"},
               1);
    On(kHost, [] {
        HeroController::SetCheckPoint({300.0f, 24.0f}, 0);
        return 0;
    });
    peers.Step(5);
    EXPECT_EQ(On(kHost, [] { return HeroController::GetCurrentCheckPointID(); }), 0);
    On(kHost, [] {
        HeroController::AutoJoinLocalHost();
        return 0;
    });
    peers.Step(400);
    On(kHost, [] {
        EXPECT_TRUE(Map::HeroTransportHasEntered());
        EXPECT_NEAR(Slots().checkPointStart.x, HeroTransport::instance()->x + 32.0f, 2.0f);
        EXPECT_EQ(HeroController::GetCurrentCheckPointID(), -1);
        return 0;
    });
}

// The shared delay counts down once a frame however many players the peer
// plays: two local players wait the same 1.8 s as one.
TEST_F(LivesAndRespawns, TheRespawnDelayDoesNotRunFasterWithMoreLocalPlayers) {
    StartLevel(kLevel, 1);
    On(kHost, [] {
        HeroController::AutoJoinLocalHost();
        HeroController::AddLocalPlayer(-1, 1);
        return 0;
    });
    peers.Step(60);
    On(kHost, [] {
        HeroController::SetLives(5, 2);
        return 0;
    });
    TestMarvadiAnim* first = HeroOn(kHost, 0);
    ASSERT_NE(first, nullptr);
    On(kHost, [&] {
        // Both heroes dead: the delay alone decides when the first slot comes back.
        first->Death(0.0f, 0.0f, nullptr);
        HeroOn(kHost, 1)->Death(0.0f, 0.0f, nullptr);
        return 0;
    });
    int frames = 0;
    while (HeroOn(kHost, 0) == first && frames < 400) {
        peers.Step(1);
        ++frames;
    }
    // 1.8 s at 60 frames a second, not half or a third of it.
    EXPECT_GE(frames, 105);
    EXPECT_LE(frames, 112);
}

// A respawn place left of the level (here a respawn point at x -200) puts the
// hero where its owner's camera looks, and every peer puts it there too, not
// under its own camera.
TEST_F(LivesAndRespawns, AHeroWithNowhereToStandAppearsUnderItsOwnersCameraOnEveryPeer) {
    TwoPeersTwoHeroes();
    On(kJoiner, [] {
        HeroController::SetLives(1, 2);
        Slots().checkPointStart = {-200.0f, 40.0f};
        return 0;
    });
    On(kHost, [] {
        engine::Engine::Current().Find("Main Camera")->transform().SetPosition({900, 90, -10});
        return 0;
    });
    peers.Step(10);
    Kill(kHost, 0);
    Kill(kJoiner, 1);
    peers.Step(150);
    const float ownersView = On(kJoiner, [] {
        return engine::Engine::Current().Find("Main Camera")->transform().position().x;
    });
    ASSERT_LT(ownersView, 800.0f);
    for (std::size_t i : {kHost, kJoiner}) {
        SCOPED_TRACE(i);
        ASSERT_NE(HeroOn(i, 1), nullptr);
        EXPECT_GT(HeroOn(i, 1)->health, 0);
        EXPECT_NEAR(HeroOn(i, 1)->x, ownersView, 1.0f);
    }
}

TEST_F(LivesAndRespawns, TheLastLifeLostEndsTheLevelAsLostOnTheHost) {
    TwoPeersTwoHeroes();
    Kill(kHost, 0);
    peers.Step(10);
    EXPECT_FALSE(On(kHost, [] { return GameModeController::IsLevelFinished(); }))
        << "the joiner's hero still lives";
    Kill(kJoiner, 1);
    peers.Step(10);
    EXPECT_EQ(On(kHost, [] { return GameModeController::GetLevelResult(); }), LevelResult::Fail);
    for (std::size_t i : {kHost, kJoiner})
        EXPECT_EQ(On(i, [] { return HeroController::GetTotalLives(); }), 0);
}

// A death reported for a slot by a peer that does not own it takes no life.
TEST_F(LivesAndRespawns, AForgedDeathTakesNoLife) {
    TwoPeersTwoHeroes();
    On(kJoiner, [] {
        Networking::RPC(PID::TargetAll(),
                        RpcSignature(*HeroController::Instance(), "PlayerHasDiedRPC"), false, 0,
                        static_cast<double>(Connect::Timef()));
        return 0;
    });
    peers.Step(10);
    EXPECT_EQ(LivesOf(PlayerOn(kHost, 0)), 1);
    EXPECT_TRUE(On(kHost, [] { return HeroController::Instance()->playerDeathOrder.empty(); }));
}

// The respawn queue is the host's to send: a joiner's queue is refused
// everywhere, and the host's own is taken only with at most four slots.
TEST_F(LivesAndRespawns, OnlyTheHostsRespawnQueueOfSlotsIsTaken) {
    TwoPeersTwoHeroes();
    auto send = [](std::vector<int> queue) {
        Networking::RPC(PID::TargetOthers(),
                        RpcSignature(*HeroController::Instance(), "SyncRespawnQueue"), false,
                        std::move(queue));
        return 0;
    };
    auto queueOn = [&](std::size_t i) {
        return On(i, [] { return HeroController::Instance()->deathmatchSpawnQueue; });
    };
    On(kJoiner, [&] { return send({1, 0}); });
    peers.Step(10);
    EXPECT_TRUE(queueOn(kHost).empty()) << "a joiner's queue";
    On(kHost, [&] { return send({0, 1, 2, 3, 0}); });
    On(kHost, [&] { return send({1, 7}); });
    peers.Step(10);
    EXPECT_TRUE(queueOn(kJoiner).empty()) << "five entries, or a number that is no slot";
    On(kHost, [&] { return send({1, 0}); });
    peers.Step(10);
    EXPECT_EQ(queueOn(kJoiner), (std::vector<int>{1, 0}));
}

TEST_F(LivesAndRespawns, QueriesAboutLivesAndTheLiving) {
    TwoPeersTwoHeroes();
    On(kHost, [&] {
        EXPECT_EQ(HeroController::GetFirstHeroAlive(), 0);
        HeroController::SetLives(4, 7);  // 4 is no slot and not "everyone"
        EXPECT_EQ(HeroController::GetPlayerLives(0), 1);
        HeroController::SetLives(5, 3);
        EXPECT_EQ(HeroController::GetPlayerLives(0), 3);
        EXPECT_EQ(HeroController::GetPlayerLives(9), 0);
        HeroController::SetLives(0, -4);
        EXPECT_EQ(HeroController::GetPlayerLives(0), 0) << "never below 0";
        return 0;
    });
    Kill(kHost, 0);
    peers.Step(30);
    EXPECT_EQ(On(kJoiner, [] { return HeroController::GetFirstHeroAlive(); }), 1);
    Kill(kJoiner, 1);
    peers.Step(30);
    // Nobody alive: the first slot, 0.
    EXPECT_EQ(On(kJoiner, [] { return HeroController::GetFirstHeroAlive(); }), 0);
}

}  // namespace

// Deathmatch: the host's dead players wait in turn while the helicopter has
// no place, each queued once, every peer holding the host's queue; once the
// helicopter can take heroes they come back in their turn.
TEST_F(LivesAndRespawns, DeathmatchDeadQueueForTheHelicopterAndComeBackInTurn) {
    StartLevel(kLevel, 2);
    On(kHost, [] {
        HeroController::AutoJoinLocalHost();
        HeroController::AddLocalPlayer(-1, 1);
        return 0;
    });
    peers.Step(60);
    for (std::size_t i : {kHost, kJoiner})
        On(i, [] {
            GameModeController::SetGameMode(GameMode::DeathMatch);
            return 0;
        });
    Helicopter* heli = On(kHost, [] {
        HeroController::SetLives(5, 3);
        Helicopter* h = Helicopter::CreateDropoffInstance();
        h->hasReleasedHeros = false;  // still carrying the last drop: no place
        return h;
    });
    TestMarvadiAnim* first[2] = {HeroOn(kHost, 0), HeroOn(kHost, 1)};
    ASSERT_TRUE(first[0] && first[1]);
    On(kHost, [&] {
        first[1]->Death(0.0f, 0.0f, nullptr);
        return 0;
    });
    peers.Step(10);
    On(kHost, [&] {
        first[0]->Death(0.0f, 0.0f, nullptr);
        return 0;
    });
    peers.Step(200);
    for (std::size_t i : {kHost, kJoiner})
        EXPECT_EQ(On(i, [] { return HeroController::Instance()->deathmatchSpawnQueue; }),
                  (std::vector<int>{0, 1}))
            << "in the order their turns come (the shared delay ran out for both at once: "
               "slot order), once each, on peer "
            << i;
    EXPECT_EQ(HeroOn(kHost, 0), first[0]);
    EXPECT_EQ(HeroOn(kHost, 1), first[1]);

    heli->hasReleasedHeros = true;
    peers.Step(30);
    for (std::size_t i : {kHost, kJoiner}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(On(i, [] { return HeroController::Instance()->deathmatchSpawnQueue.empty(); }));
        for (int p : {0, 1}) {
            TestMarvadiAnim* again = HeroOn(i, p);
            ASSERT_NE(again, nullptr) << p;
            EXPECT_GT(again->health, 0) << p;
        }
    }
    EXPECT_NE(HeroOn(kHost, 0), first[0]);
    EXPECT_NE(HeroOn(kHost, 1), first[1]);
}

// A level trigger's hero change, run by each peer: the living hero is replaced
// at once where it stood, at its speed and not invulnerable, by a hero of the
// new type that every peer sees; a dead player's hero is not changed.
TEST_F(LivesAndRespawns, AHeroChangedInPlaceKeepsItsPlaceAndSpeedOnEveryPeer) {
    TwoPeersTwoHeroes();
    const HeroType next = static_cast<HeroType>(7);
    TestMarvadiAnim* old = HeroOn(kJoiner, 1);
    const float x = old->x;
    On(kJoiner, [&] {
        old->xI = 55.0f;
        old->yI = 20.0f;
        return 0;
    });
    for (std::size_t i : {kJoiner, kHost})
        On(i, [&] {
            HeroController::ChangeVek(1, next);
            return 0;
        });
    TestMarvadiAnim* fresh = HeroOn(kJoiner, 1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->xI, 55.0f);
    EXPECT_EQ(fresh->yI, 20.0f);
    EXPECT_FALSE(On(kJoiner, [&] { return fresh->invulnerable(); }));
    peers.Step(10);
    for (std::size_t i : {kHost, kJoiner}) {
        SCOPED_TRACE(i);
        TestMarvadiAnim* hero = HeroOn(i, 1);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(On(i, [] { return HeroController::GetCurrentHeroType(1); }), next);
        EXPECT_NEAR(hero->x, x, 8.0f);
        EXPECT_EQ(
            On(i,
               [] {
                   return engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>().size();
               }),
            2u)
            << "the old hero is gone";
    }

    Kill(kHost, 0);
    peers.Step(4);
    TestMarvadiAnim* dead = HeroOn(kHost, 0);
    On(kHost, [] {
        HeroController::ChangeVek(0, static_cast<HeroType>(9));
        return 0;
    });
    EXPECT_EQ(HeroOn(kHost, 0), dead);
}
