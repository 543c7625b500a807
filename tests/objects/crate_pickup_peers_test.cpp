// The first level's revive crate on three peers, each breaking its own copy on
// a frame of its own (as each peer's copies of the shots do): the revive perk
// inside is thrown out on one frame from one place on every peer, from the
// host's word, and falls through the same heights everywhere; before the
// word a peer whose copy broke holds it still, out of reach. A joiner cannot
// throw the pickup out of the others' crates.

#include "../players/players_fixture.hpp"

#include <string>
#include <vector>

#include "net/networking.hpp"
#include "objects/pickupable.hpp"
#include "terrain/crate_block.hpp"

namespace {

using players_test::PlayerPeers;

// The frames (from the first break) on which the host and the two joiners
// break their copies.
struct Breaks {
    const char* first;
    int at[3];
};

class CratePeers : public PlayerPeers {
  protected:
    void SetUp() override {
        StartShippedLevel("01_first_steps.bytes", 3, 2, 3);
        ASSERT_FALSE(HasFatalFailure());
    }
    static CrateBlock* ReviveCrate() {
        for (CrateBlock* crate : engine::Engine::Current().FindObjectsOfType<CrateBlock>())
            if (crate->ammoType == PockettedSpecialAmmoType::Revive) return crate;
        return nullptr;
    }
};

class CratePickupPeers : public CratePeers, public ::testing::WithParamInterface<Breaks> {};

TEST_P(CratePickupPeers, TheCratesPickupFallsOnOneFrameFromOnePlaceOnEveryPeer) {
    const Breaks& breaks = GetParam();
    std::vector<engine::Ref<CrateBlock>> crates;
    std::vector<engine::Ref<Pickupable>> pickups;
    for (std::size_t i = 0; i < 3; ++i) {
        CrateBlock* crate = On(i, [] { return ReviveCrate(); });
        ASSERT_NE(crate, nullptr) << "peer " << i;
        ASSERT_NE(crate->pickup.get(), nullptr) << "the crate holds its revive, peer " << i;
        crates.emplace_back(crate);
        pickups.emplace_back(crate->pickup.get());
    }
    // Each peer's pickup, frame by frame once it flies: where it is.
    std::vector<std::string> path[3];
    int thrownAt[3] = {-1, -1, -1};
    for (int f = 0; f < 90; ++f) {
        for (std::size_t i = 0; i < 3; ++i)
            if (f == breaks.at[i])
                On(i, [&] {
                    ASSERT_NE(crates[i].get(), nullptr);
                    crates[i]->DamageInternal(100, 0.0f, 0.0f);  // a blast on this peer
                });
        peers.Step();
        for (std::size_t i = 0; i < 3; ++i) {
            Pickupable* p = pickups[i].get();
            ASSERT_NE(p, nullptr) << "peer " << i << " frame " << f;
            const bool flying = p->gameObject().activeInHierarchy() && !p->HeldFromCrate();
            if (!flying) {
                EXPECT_FALSE(p->Ready()) << "held, it cannot be taken: peer " << i;
                continue;
            }
            if (thrownAt[i] < 0) thrownAt[i] = f;
            path[i].push_back(std::to_string(p->x) + "," + std::to_string(p->y));
        }
    }
    ASSERT_GE(thrownAt[0], 0) << "thrown on the host";
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(thrownAt[i], thrownAt[0]) << "thrown on the host's frame";
        EXPECT_EQ(path[i], path[0]) << "through the same places";
    }
}

// A joiner says the whole crate's content drops: the host and the other joiner
// refuse it, and the revive stays inside their unbroken crates.
TEST_F(CratePeers, AJoinerCannotThrowTheContentOutOfTheOthersCrates) {
    const NID crate = On(0, [] { return ReviveCrate()->Nid(); });
    On(1, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature::Static<Pickupable>("DropFromCrateRPC"),
                        true, crate, 100.0f, 100.0f);
        return 0;
    });
    peers.Step(20);
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        const bool inside = On(i, [] {
            Pickupable* p = ReviveCrate()->pickup.get();
            return p != nullptr && !p->gameObject().activeInHierarchy() && !p->HeldFromCrate();
        });
        EXPECT_TRUE(inside);
    }
}

INSTANTIATE_TEST_SUITE_P(Breaks, CratePickupPeers,
                         ::testing::Values(Breaks{"TheHost", {0, 2, 5}},
                                           Breaks{"AJoiner", {6, 0, 3}}),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
