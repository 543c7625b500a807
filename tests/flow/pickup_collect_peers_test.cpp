// A pickup of the host's, taken by a hero on three loopback peers: every peer,
// the host too, collects it on one frame, a tenth of a second after the host
// decided, whichever peer's hero touched it. The word is the pickup's owner's
// alone, its moment must be a number, one far ahead is held a second at most,
// and one collection waits per pickup.

#include "../players/players_fixture.hpp"

#include <limits>

#include "engine/console/console.hpp"
#include "net/connect.hpp"
#include "net/registry.hpp"
#include "objects/pickup_creators.hpp"
#include "objects/pickupable.hpp"

namespace {

using players_test::PlayerPeers;

constexpr std::size_t kPeers = 3;

class PickupCollectPeers : public PlayerPeers {
  protected:
    std::vector<Pickupable*> pickups;

    void SetUp() override {
        StartLevel(players_test::kTwoSpawnFloor, static_cast<int>(kPeers));
        HostAndJoinerPlay(60);
        ASSERT_TRUE(HeroOn(0, 0) && HeroOn(1, 1) && HeroOn(2, 0) && HeroOn(2, 1));
        // The same pickup on every peer under one fixed-order id, owned by the
        // host, out of the heroes' reach.
        for (std::size_t i = 0; i < kPeers; ++i)
            pickups.push_back(On(i, [&] {
                Pickupable* p = PickupCreators::Create(
                    PickupType::TimeSlow, HeroOn(i, 0)->x + 200.0f, HeroOn(i, 0)->y + 4.0f);
                Registry::RegisterDeterminsiticGameObject(p->gameObject());
                p->SetOwner(PID::ServerID());
                p->pickupDelay = 0.0f;
                return p;
            }));
        peers.Step(2);
    }

    // Whether peer i's copy of the pickup is still in play.
    bool InPlay(std::size_t i) {
        return On(i, [&] { return pickups[i]->gameObject().activeSelf(); });
    }
    // The host tells the others its word that the joiner's hero collects the
    // pickup at `at`, sent as peer `from`.
    void Tell(std::size_t from, double at) {
        On(from, [&] {
            Networking::RPC(PID::TargetOthers(), RpcSignature(*pickups[from], "Collect"), true,
                            HeroOn(from, 1), at);
            return 0;
        });
    }
    double HostNow() {
        return On(0, [] { return static_cast<double>(Connect::Timef()); });
    }
    // The slot of the hero that took peer i's copy (-1: none).
    int TakersSlot(std::size_t i) {
        return On(i, [&] {
            const TestMarvadiAnim* hero = pickups[i]->collectedBy.get();
            return hero ? hero->playerNum() : -1;
        });
    }
};

// The hero of peer `taker` (its slot too) touches the pickup.
class PickupCollectTakers : public PickupCollectPeers,
                            public ::testing::WithParamInterface<std::size_t> {};

// Frames counted from the touch: the host's own hero's touch is decided at
// once, the joiner's reaches the host a frame or two later.
TEST_P(PickupCollectTakers, ItGoesOnOneFrameOnEveryPeerATenthAfterTheHostsDecision) {
    const std::size_t taker = GetParam();
    On(taker, [&] {
        TestMarvadiAnim* hero = HeroOn(taker, static_cast<int>(taker));
        PickupableController::UsePickupables(hero, 64.0f, pickups[taker]->x, pickups[taker]->y,
                                             false);
        return 0;
    });
    std::vector<int> goneOn(kPeers, -1);
    for (int f = 1; f <= 40; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < kPeers; ++i)
            if (goneOn[i] < 0 && !InPlay(i)) goneOn[i] = f;
    }
    ASSERT_GE(goneOn[0], 0) << "the host collected it";
    // The decision delay, 0.1 s: six frames, give or take the half frame,
    // and the request's way to the host for the joiner's hero.
    EXPECT_GE(goneOn[0], 5);
    EXPECT_LE(goneOn[0], taker == 0 ? 7 : 10);
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(goneOn[i], goneOn[0]);
        EXPECT_EQ(On(i, [&] { return pickups[i]->payouts; }), 1);
        EXPECT_EQ(TakersSlot(i), static_cast<int>(taker));
    }
}

INSTANTIATE_TEST_SUITE_P(HostAndJoiner, PickupCollectTakers, ::testing::Values(0u, 1u),
                         [](const auto& info) {
                             return info.param == 0 ? std::string("HostsHero")
                                                    : std::string("JoinersHero");
                         });

// A word from a peer that does not own the pickup collects it nowhere; the
// owner's own with a moment that is not a number neither. The owner's word
// still comes through after them.
TEST_F(PickupCollectPeers, TheCollectionIsTakenOnlyFromThePickupsOwnerWithAMomentThatIsANumber) {
    engine::ConsoleCapture console(peers.engines[1]->console());
    Tell(2, HostNow());
    Tell(0, std::numeric_limits<double>::quiet_NaN());
    Tell(0, std::numeric_limits<double>::infinity());
    peers.Step(30);
    for (std::size_t i = 0; i < kPeers; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_TRUE(InPlay(i));
        EXPECT_EQ(On(i, [&] { return pickups[i]->payouts; }), 0);
    }
    EXPECT_TRUE(console.Contains("Refused Pickupable.Collect from peer 8"));
    Tell(0, HostNow() + 0.1);
    peers.Step(15);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_FALSE(InPlay(i)) << i;
        EXPECT_EQ(TakersSlot(i), 1) << i;
    }
}

// A moment a minute ahead is held a second; a second word while one waits is
// refused, so the first hero named takes it.
TEST_F(PickupCollectPeers, AFarMomentIsHeldASecondAtMostAndOneCollectionWaitsPerPickup) {
    Tell(0, HostNow() + 60.0);
    On(0, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*pickups[0], "Collect"), true,
                        HeroOn(0, 0), HostNow() + 0.1);
        return 0;
    });
    peers.Step(40);
    for (std::size_t i : {1u, 2u}) EXPECT_TRUE(InPlay(i)) << "not yet, " << i;
    peers.Step(35);
    for (std::size_t i : {1u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_FALSE(InPlay(i)) << "held a second";
        EXPECT_EQ(TakersSlot(i), 1);
    }
}

}  // namespace
