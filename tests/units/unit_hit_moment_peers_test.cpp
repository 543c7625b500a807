// Peers of one process: a hit a joiner's hero decides on a soldier of the host's
// lands on every peer at one moment of the soldier's owner's clock, the
// decision delay after the decision, however the host reads the joiner's
// clock; the moment comes with the decider's word and is bounded on arrival.
// The hit's knock lands with it, on the decider too.
// A hero's copies die by its owner's word, which carries the throw the killing
// hit gave the owner's corpse and the health it left.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "character_fixture.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "peer_group.hpp"
#include "terrain/block.hpp"
#include "units/unit_hits.hpp"

namespace {
using namespace units_test;

const PID kHost(std::uint8_t{6});
// The level's units are owned as the host's group.
const PID kLevel = PID::TargetServer();
const PID kJoiner(std::uint8_t{7});

class UnitHitMomentPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<TestMarvadiAnim*> soldier, hero;

    // Peers 6 (the host), 7 and 8; the level's soldier (the host's) at 100 and the first
    // joiner's hero at 60 on a floor; the hero has hit the soldier once, long
    // enough ago that its first second of hits is over.
    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
        peers.Connect();
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            peers.On(i, [&] {
                peers.engines[i]->AddService(std::make_unique<GridMapCollision>());
                MakeLevel(40, 10);
                Fill(*peers.engines[i], 0, 39, 0, 0);
                return 0;
            });
        soldier =
            peers.CharacterOnEach<TestMarvadiAnim>("soldier", 100.0f, kFloor, kLevel, -1, false);
        hero = peers.CharacterOnEach<TestMarvadiAnim>("hero", 60.0f, kFloor, kJoiner, 0, true);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                soldier[i]->health = 50;
                return 0;
            });
        SetClocks(0.0);
        Hit();
        peers.Step(90);
    }
    // Every peer reads the others' clocks as they stand, its view of them a
    // tenth of a second behind, but the host reads the joiner's `ahead`
    // seconds ahead.
    // The third peer reads the host's `thirdAhead` seconds ahead.
    void SetClocks(double ahead, double thirdAhead = 0.0) {
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                for (std::size_t j = 0; j < 3; ++j)
                    if (j != i)
                        Connect::SetPeerClock(PID(static_cast<std::uint8_t>(6 + j)),
                                              i == 0 && j == 1   ? ahead
                                              : i == 2 && j == 0 ? thirdAhead
                                                                 : 0.0,
                                              0.1);
                return 0;
            });
    }
    // The joiner's hero's hit of `damage` on the soldier, decided on the joiner.
    void Hit(int damage = 1) {
        peers.On(1, [&] {
            MapUnitHits::KnockAndDamageUnit(hero[1], soldier[1], damage, DamageType::Bullet, 0.0f,
                                            0.0f, 1, false);
            return 0;
        });
    }
    // The frame, counted from `decide`, on which each peer's soldier first
    // shows less health than before; -1 where it did not within two seconds.
    template <class F>
    std::vector<int> FramesUntilTheHitLands(F&& decide) {
        std::vector<int> before;
        for (auto* s : soldier) before.push_back(s->health);
        return FramesUntil(decide, [&](std::size_t i) { return soldier[i]->health < before[i]; });
    }
    // The frame, counted from `decide`, on which each peer's soldier first
    // rises (its speed upwards); -1 where it did not within two seconds.
    template <class F>
    std::vector<int> FramesUntilTheSoldierRises(F&& decide) {
        return FramesUntil(decide, [&](std::size_t i) { return soldier[i]->yI > 0.0f; });
    }
    template <class F, class P>
    std::vector<int> FramesUntil(F&& decide, P&& seen) {
        decide();
        std::vector<int> landed(3, -1);
        for (int f = 0; f <= 120; ++f) {
            for (std::size_t i = 0; i < 3; ++i)
                if (landed[i] < 0 && seen(i)) landed[i] = f;
            peers.Step();
        }
        return landed;
    }
    // The joiner's killing hit of three on the soldier, his health three (the
    // third peer's copy's `thirdHealth`), while the third peer reads the
    // host's clock fifteen frames behind: every copy takes the hit on the
    // frame it lands there and dies on that frame, its health at nothing.
    void KillWithTheThirdPeerBehind(int thirdHealth) {
        SetClocks(0.0, -15.0 / 60.0);
        peers.Step(10);
        const std::vector<int> before = {3, 3, thirdHealth};
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                soldier[i]->health = before[i];
                return 0;
            });
        std::vector<int> hitOn(3, -1), diedOn(3, -1);
        Hit(3);
        for (int f = 0; f <= 120; ++f) {
            for (std::size_t i = 0; i < 3; ++i) {
                if (hitOn[i] < 0 && soldier[i]->health < before[i]) hitOn[i] = f;
                if (diedOn[i] < 0 && soldier[i]->actionState() == ActionState::Dead) diedOn[i] = f;
            }
            peers.Step();
        }
        EXPECT_EQ(hitOn, (std::vector<int>{6, 6, 21}));
        EXPECT_EQ(diedOn, hitOn);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(soldier[i]->health, 0) << "peer " << 6 + i;
    }
    // Where every peer's soldier stands and how fast it goes agree.
    void ExpectTheSoldierAlikeOnEveryPeer() {
        for (std::size_t i : {0u, 2u}) {
            SCOPED_TRACE("peer " + std::to_string(6 + i));
            EXPECT_EQ(soldier[i]->x, soldier[1]->x);
            EXPECT_EQ(soldier[i]->y, soldier[1]->y);
            EXPECT_EQ(soldier[i]->xI, soldier[1]->xI);
            EXPECT_EQ(soldier[i]->yI, soldier[1]->yI);
        }
    }
};

// The host reads the joiner's clock two and a half frames ahead, then behind:
// every peer's soldier takes the joiner's hit six frames (the decision delay)
// after the decision. Landed on the host's reading of the joiner's clock, the
// host's copy took it two or three frames off the others'.
TEST_F(UnitHitMomentPeers, AJoinersHitOnTheHostsSoldierLandsOnOneFrameHoweverTheHostReadsIt) {
    const int startHealth = soldier[0]->health;
    ASSERT_EQ(startHealth, 49);
    for (double ahead : {2.5, -2.5}) {
        SCOPED_TRACE("read " + std::to_string(ahead) + " frames ahead");
        SetClocks(ahead / 60.0);
        peers.Step(10);
        EXPECT_EQ(FramesUntilTheHitLands([&] { Hit(); }), std::vector<int>(3, 6));
    }
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(soldier[i]->health, 47) << "peer " << 6 + i;
}

// The moment comes from the decider, who may send any: one that is no number
// is refused, and one an hour ahead is held no longer than a second past its
// arrival (what a peer can make wait here is bounded).
TEST_F(UnitHitMomentPeers, AHitsMomentFromItsDeciderIsBoundedOnArrival) {
    struct Case {
        const char* name;
        double ahead;  // seconds past the decider's reading of the soldier's owner's clock
        int earliest, latest;
    };
    const Case cases[] = {
        {"not a number", std::numeric_limits<double>::quiet_NaN(), -1, -1},
        {"an hour ahead", 3600.0, 60, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto landed = FramesUntilTheHitLands([&] {
            peers.On(1, [&] {
                const double at = double{PingController::GetLocalTime(kHost)} + c.ahead;
                Networking::RPC(PID::TargetOthers(), RpcSignature(*soldier[1], "Damage"), true, 1,
                                DamageType::Bullet, 0.0f, 0.0f, 1,
                                static_cast<engine::Object*>(hero[1]), 100.0f, 8.0f, at, false);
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

// The joiner's hero's knocking blow, run by every peer's copy of the pass
// that reaches the soldier: the knock lands with the hit, six frames (the
// decision delay) after the decision, on every peer, and every copy flies
// alike. Knocked by their own copy of the blow, the host's and the other
// joiner's soldiers rose at once, six frames before the joiner's.
TEST_F(UnitHitMomentPeers, AKnockingBlowKnocksTheSoldierWithItsHitOnEveryPeer) {
    const auto rose = FramesUntilTheSoldierRises([&] {
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                MapUnitHits::KnockAndDamageUnit(hero[i], soldier[i], 1, DamageType::Bullet, 100.0f,
                                                400.0f, 1, true, 100.0f, 8.0f, false);
                return 0;
            });
    });
    EXPECT_EQ(rose, std::vector<int>(3, 6));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(soldier[i]->health, 48) << "peer " << 6 + i;
    ExpectTheSoldierAlikeOnEveryPeer();
}

// The same with a head shot, which only its decider's pass deals: its knock
// too lands at the shot's moment on every peer. Knocked at once on the
// joiner and told apart from the shot, the others rose on the knock's
// arrival, frames before the joiner's shot landed.
TEST_F(UnitHitMomentPeers, AKnockingHeadShotKnocksTheSoldierAtItsMomentOnEveryPeer) {
    const auto rose = FramesUntilTheSoldierRises([&] {
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                MapUnitHits::HeadShotUnit(hero[i], soldier[i], 1, DamageType::Bullet, 100.0f,
                                          400.0f, 1, true, 100.0f, 16.0f);
                return 0;
            });
    });
    EXPECT_EQ(rose, std::vector<int>(3, 6));
    ExpectTheSoldierAlikeOnEveryPeer();
}

// The joiner's hero hits the soldier, his health three, with a hit of three,
// and tells the others of the death as its copy dies. The third peer reads
// the host's clock a quarter of a second (fifteen frames) behind, so the hit
// lands there fifteen frames after it lands on the others, while the word of
// the death comes about eleven frames after the joiner sent it. The word
// waits for the hit held on the soldier: every copy dies on the frame its hit
// lands, and holds the health the hit left on the owner (nothing). Taken
// first, the word killed the third peer's copy with its health at nothing,
// then the hit landed on the corpse and left it at -3.
TEST_F(UnitHitMomentPeers, ADeathWordComingBeforeTheKillingHitLandsWaitsForTheHit) {
    KillWithTheThirdPeerBehind(3);
}

// The same with the third peer's copy holding more health than the others
// (ten): the hit leaves it alive, and the word still kills it, behind the hit.
TEST_F(UnitHitMomentPeers, AHeldDeathWordStillKillsACopyItsHitLeftAlive) {
    KillWithTheThirdPeerBehind(10);
}

// The knock in a hit's word is the decider's to send: one that is no number,
// or faster than 1000 either way, is not taken (the hit still is), and one
// within bounds throws the soldier up.
TEST_F(UnitHitMomentPeers, AKnockInAHitsWordIsBoundedOnArrival) {
    struct Case {
        const char* name;
        float xI, yI;
        bool rises;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"not a number across", nan, 400.0f, false}, {"not a number up", 0.0f, nan, false},
        {"too fast across", 5000.0f, 400.0f, false}, {"too fast up", 0.0f, 1001.0f, false},
        {"too fast down", 0.0f, -5000.0f, false},    {"within bounds", 100.0f, 400.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> before;
        for (auto* s : soldier) before.push_back(s->health);
        const auto rose = FramesUntilTheSoldierRises([&] {
            peers.On(1, [&] {
                const double at = double{PingController::GetLocalTime(kHost)} + 0.1;
                Networking::RPC(PID::TargetOthers(), RpcSignature(*soldier[1], "Damage"), true, 1,
                                DamageType::Bullet, c.xI, c.yI, 1,
                                static_cast<engine::Object*>(hero[1]), 100.0f, 8.0f, at, true);
                return 0;
            });
        });
        for (std::size_t i : {0u, 2u}) {
            SCOPED_TRACE("peer " + std::to_string(6 + i));
            EXPECT_EQ(soldier[i]->health, before[i] - 1);
            EXPECT_EQ(rose[i] >= 0, c.rises);
            EXPECT_TRUE(std::isfinite(soldier[i]->x) && std::isfinite(soldier[i]->y));
            EXPECT_LE(soldier[i]->yI, 400.0f);
        }
        peers.Step(120);
    }
}

// A level block's blast (on every peer alike) kills the joiner's hero, its
// health one, with a hit of five thrown up and to the right: the hero's owner
// decides and tells the others of the death. Every copy's corpse comes to rest
// where the owner's does, on the floor to the right of where the hero stood,
// and holds the health the hit left (1 - 5). Without the throw in the word a
// copy's corpse fell where the hero stood, and its health stayed at nothing.
TEST_F(UnitHitMomentPeers, AHerosCorpseFliesAndRestsWhereItsOwnersDoesOnEveryPeer) {
    auto barrel = peers.OnEach<Block>("barrel");
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            hero[i]->health = 1;
            return 0;
        });
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            MapUnitHits::KnockAndDamageUnit(barrel[i], hero[i], 5, DamageType::Bullet, 200.0f,
                                            100.0f, 1, false, 60.0f, 8.0f, false);
            return 0;
        });
    peers.Step(150);
    const float restX = hero[1]->x;
    EXPECT_GT(restX, 64.0f) << "the owner's corpse flew to the right";
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(6 + i));
        EXPECT_EQ(hero[i]->actionState(), ActionState::Dead);
        EXPECT_NEAR(hero[i]->x, restX, 0.5f);
        EXPECT_NEAR(hero[i]->y, kFloor, 0.5f);
        EXPECT_EQ(hero[i]->health, -4);
    }
}

// A forged throw or health in a hero's death word from its owner is not
// taken beyond its bounds: the corpse keeps its own speed and health.
TEST_F(UnitHitMomentPeers, AHerosDeathWordsThrowAndHealthAreBoundedOnArrival) {
    peers.On(1, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*hero[1], "DeathRPC"), false, 0.0f, 0.0f,
                        60.0f, kFloor, std::numeric_limits<float>::quiet_NaN(), 5000.0f, -100000);
        return 0;
    });
    ASSERT_TRUE(peers.StepUntil(
        [&] {
            return hero[0]->actionState() == ActionState::Dead &&
                   hero[2]->actionState() == ActionState::Dead;
        },
        60));
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(6 + i));
        EXPECT_LT(std::abs(hero[i]->yI), 1000.0f);
        EXPECT_EQ(hero[i]->health, 0);
    }
}

}  // namespace
