// Peers of one process play a level. A hit a hero's peer decides on a block
// lands on every peer at the same time of the level, the decision delay after
// the decision on the level's clock (the host's, which every peer's level
// timer follows), whichever peer decided it and however each peer reads the
// decider's own clock. Read on the decider's clock, a joiner's hit landed on
// each peer by its own reading of that joiner's clock, a frame or two apart
// from peer to peer against the level's, so a hit near a whole second of the
// level fell in one second on some peers and in the next on others; and a
// peer that joined the running level, which never saw a shooter's first hit,
// held the hits of the second after its join half a second, where the others
// held them a tenth. A hero's shot breaks a tuft of grass on every peer at
// once the same way: each peer's copy of the shot met it on its own view of
// the shot's owner, and broke it a tenth of a second or more apart.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "map/doodad_info.hpp"
#include "map/grid_point.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/network_send_message.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "net/registry.hpp"
#include "objects/vegetation.hpp"
#include "projectiles/projectile.hpp"
#include "rules/statistics_controller.hpp"
#include "terrain/block.hpp"
#include "units/damage_type.hpp"

namespace {

using players_test::kTwoSpawnFloor;

class LevelClockHitPeers : public players_test::PlayerPeers {
  protected:
    // Peers 6 (the host), 7 and 8 from the level's start (`late`: peer 8 joins
    // the running level later, see JoinLate; `grass`: the level has a tuft of
    // grass); the host's hero (slot 0) and the first joiner's (slot 1) each
    // hit a block once, which starts their first second of hits, and play on
    // past it.
    void Play(bool late, bool grass = false) {
        if (grass) {
            for (std::uint8_t id : {6, 7, 8}) peers.Add(id, LoadWithGrass);
            for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
            peers.Step(4);
        } else {
            StartLevel(kTwoSpawnFloor, late ? 2 : 3);
        }
        HostAndJoinerPlay(60);
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            ASSERT_TRUE(HeroOn(i, 0) && HeroOn(i, 1)) << "both heroes on peer " << 6 + i;
        Hit(0, 28);
        Hit(1, 29);
        peers.Step(90);
    }
    void JoinLate() {
        peers.Add(8, [](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            players::RegisterTemplates(e);
            players_test::LoadDrawnLevel(e, kTwoSpawnFloor);
        });
        peers.Handshake(2);
        // Its timer takes the host's time with the join sync.
        ASSERT_TRUE(peers.StepUntil([&] { return LevelTime(2) > 1.0f; }, 120));
        ASSERT_TRUE(HeroOn(2, 0) && HeroOn(2, 1));
    }
    // The floor with a tuft of grass standing on it in column 20, loaded as
    // the peers of these tests load a drawn level.
    static void LoadWithGrass(engine::Engine& e) {
        level_test::SetUpLevelEngine(e);
        players::RegisterTemplates(e);
        auto record = level_test::Draw(kTwoSpawnFloor);
        for (const auto& d : record->DoodadList())
            if (d->type == DoodadType::SpawnPoint) d->variation = 1;
        record->DoodadList().push_back(
            std::make_shared<DoodadInfo>(GridPoint::New(20, 1), DoodadType::TreeBushes, 0));
        Networking::SetSeed(77);
        GameModeController::SetGameMode(GameMode::Campaign);
        LevelSelectionController::LoadFromMapData(record);
        e.LoadScene(LevelSceneLayout::kName);
    }
    DoodadGrass* GrassOn(std::size_t i) {
        return On(i, []() -> DoodadGrass* {
            for (DoodadGrass* g : engine::Engine::Current().FindObjectsOfType<DoodadGrass>(false))
                if (!g->gameObject().isTemplate()) return g;
            return nullptr;
        });
    }
    // Peer i's copy of the first joiner's hero's shot, made from its word,
    // meets the grass for `damage`.
    void ShotMeetsTheGrass(std::size_t i, int damage) {
        On(i, [&] {
            TestMarvadiAnim* hero = HeroOn(i, 1);
            DoodadGrass* g = GrassOn(i);
            auto& shot = engine::Engine::Current().CreateObject("shot").AddComponent<Projectile>();
            shot.wordHero = Registry::KeyOf(hero->Nid());
            shot.wordOwner = 7;
            shot.wordFirer = engine::Ref<engine::Behaviour>(hero);
            shot.playerNum = 1;
            Map::DamageDoodads(damage, DamageType::Bullet, g->centerX(), g->centerY(), 0.0f, 0.0f,
                               4.0f, 1, nullptr, &shot);
            engine::Destroy(shot.gameObject());
            return 0;
        });
    }
    float LevelTime(std::size_t i) {
        return On(i, [] { return StatisticsController::Stats().elapsedTime; });
    }
    // Every peer reads the others' clocks as they stand (a late joiner's clock
    // started with it), its view of them a tenth of a second behind, but peer
    // 8 reads the first joiner's `ahead` seconds ahead.
    void SetClocks(double ahead) {
        std::vector<double> clock;
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            clock.push_back(On(i, [] { return double{Connect::Timef()}; }));
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            On(i, [&] {
                for (std::size_t j = 0; j < peers.engines.size(); ++j)
                    if (j != i)
                        Connect::SetPeerClock(
                            PID(static_cast<std::uint8_t>(6 + j)),
                            clock[j] - clock[i] + (i == 2 && j == 1 ? ahead : 0.0), 0.1);
                return 0;
            });
    }
    int Health(std::size_t i, int column) {
        return On(i, [&] { return Map::GetBlock(column, 0)->health; });
    }
    // The hero of peer `decider` (slot 0 the host's, slot 1 the joiner's)
    // hits the floor's block in `column` for one.
    void Hit(std::size_t decider, int column) {
        On(decider, [&] {
            MapController::DamageBlock(HeroOn(decider, static_cast<int>(decider)),
                                       Map::GetBlock(column, 0), 1, DamageType::Bullet, 0.0f, 0.0f);
            return 0;
        });
    }
    // The frame, counted from `decide`, on which each peer's copy of the
    // block in `column` first shows less health than before; -1 where it did
    // not within two seconds.
    template <class F>
    std::vector<int> FramesUntilTheHitLands(int column, F&& decide) {
        const std::size_t n = peers.engines.size();
        std::vector<int> before;
        for (std::size_t i = 0; i < n; ++i) before.push_back(Health(i, column));
        decide();
        std::vector<int> landed(n, -1);
        for (int f = 0; f <= 120; ++f) {
            for (std::size_t i = 0; i < n; ++i)
                if (landed[i] < 0 && Health(i, column) < before[i]) landed[i] = f;
            peers.Step();
        }
        return landed;
    }
};

// The first joiner's hero hits a block while the second joiner reads the first
// joiner's clock two and a half frames ahead, then behind: every peer's copy
// takes the hit six frames (the decision delay, 0.1 s) after the decision,
// the second joiner's too, which took it two or three frames off before.
TEST_F(LevelClockHitPeers, AJoinersHitLandsOnTheSameFrameOnEveryPeerHoweverTheyReadItsClock) {
    Play(false);
    struct Case {
        const char* name;
        double ahead;  // frames
        int column;
    };
    const Case cases[] = {{"read ahead", 2.5, 20}, {"read behind", -2.5, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetClocks(c.ahead / 60.0);
        peers.Step(10);
        const auto landed = FramesUntilTheHitLands(c.column, [&] { Hit(1, c.column); });
        EXPECT_EQ(landed, std::vector<int>(3, 6));
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(Health(i, c.column), Health(0, 27) - 1) << "peer " << 6 + i << " once";
    }
}

// Peer 8 joins the running level long after both heroes' first hits; in the
// first second after its join each hero hits a block, and the late joiner's
// copy takes each hit on the frame the others do, the decision delay after
// the decision (it held them half a second, as a shooter's first hits).
TEST_F(LevelClockHitPeers, ALateJoinerLandsAShootersHitsOnTheFrameTheOthersDo) {
    Play(true);
    JoinLate();
    SetClocks(0.0);
    for (std::size_t decider : {0u, 1u}) {
        SCOPED_TRACE(decider == 0 ? "the host's hero" : "the joiner's hero");
        const int column = 20 + 2 * static_cast<int>(decider);
        const auto landed = FramesUntilTheHitLands(column, [&] { Hit(decider, column); });
        EXPECT_EQ(landed, std::vector<int>(3, 6));
    }
}

// The hit's moment comes from its decider, who may send any: one that is no
// number is refused, and one an hour ahead is held no longer than a second
// past its arrival (what a peer can make wait here is bounded).
TEST_F(LevelClockHitPeers, AHitsMomentFromItsDeciderIsBoundedOnArrival) {
    Play(false);
    SetClocks(0.0);
    struct Case {
        const char* name;
        double ahead;  // seconds past the decider's reading of the level's clock
        int earliest, latest;
        int column;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"not a number", nan, -1, -1, 20},
        {"an hour ahead", 3600.0, 60, 66, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto landed = FramesUntilTheHitLands(c.column, [&] {
            On(1, [&] {
                const double at = double{PingController::HostTime()} + c.ahead;
                Networking::RPC(PID::TargetOthers(),
                                RpcSignature::Static<NetworkSendMessage>("Damage"), true,
                                &Map::GetBlock(c.column, 0)->gameObject(),
                                DamageObject(1, DamageType::Bullet, 0, 0, 0, 0, HeroOn(1, 1)), at);
                return 0;
            });
        });
        for (std::size_t i : {0u, 2u}) {
            SCOPED_TRACE("peer " + std::to_string(6 + i));
            if (c.earliest < 0) {
                EXPECT_EQ(landed[i], -1);
            } else {
                EXPECT_GE(landed[i], c.earliest);
                EXPECT_LE(landed[i], c.latest);
            }
        }
    }
}

// The first joiner's hero's shot meets a tuft of grass and breaks it: its
// owner's copy of the shot first, the host's eight frames later and the
// second joiner's fourteen (each peer's copy flies on its own view of the
// owner). The grass breaks on every peer on one frame, the decision delay
// after the owner's shot met it; before, each peer's broke when its own copy
// met it.
TEST_F(LevelClockHitPeers, AHerosShotBreaksAGrassTuftOnTheSameFrameOnEveryPeer) {
    Play(false, true);
    SetClocks(0.0);
    for (std::size_t i = 0; i < 3; ++i) ASSERT_NE(GrassOn(i), nullptr) << "peer " << 6 + i;
    const int meets[3] = {8, 0, 14};
    std::vector<int> broke(3, -1);
    for (int f = 0; f <= 60; ++f) {
        for (std::size_t i = 0; i < 3; ++i)
            if (f == meets[i]) ShotMeetsTheGrass(i, 5);
        for (std::size_t i = 0; i < 3; ++i)
            if (broke[i] < 0 && GrassOn(i)->isDead) broke[i] = f;
        peers.Step();
    }
    EXPECT_EQ(broke, std::vector<int>(3, 6));
}

// Only the owner of the shot's firer tells of its hit on a doodad, and within
// bounds: the second joiner telling of the first joiner's hero's hit, and the
// first joiner telling of a hit of 5000 or at a moment that is no number,
// break the grass nowhere.
TEST_F(LevelClockHitPeers, AShotsHitOnADoodadIsTakenOnlyFromTheFirersOwnerWithinBounds) {
    Play(false, true);
    SetClocks(0.0);
    struct Case {
        const char* name;
        std::size_t sender;
        int damage;
        double ahead;
    };
    const Case cases[] = {
        {"another peer", 2, 5, 0.1},
        {"a hit of 5000", 1, 5000, 0.1},
        {"a moment of no number", 1, 5, std::numeric_limits<double>::quiet_NaN()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        On(c.sender, [&] {
            Networking::RPC(
                PID::TargetOthers(), RpcSignature::Static<MapController>("ShotHitDoodadRPC"), true,
                GrassOn(c.sender),
                DamageObject(c.damage, DamageType::Bullet, 0, 0, 0, 0, HeroOn(c.sender, 1)),
                double{PingController::HostTime()} + c.ahead);
            return 0;
        });
        peers.Step(30);
        for (std::size_t i = 0; i < 3; ++i)
            if (i != c.sender) EXPECT_FALSE(GrassOn(i)->isDead) << "peer " << 6 + i;
    }
}

}  // namespace
