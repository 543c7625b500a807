// Level two's money crate shot on three peers: each hit pays out the same
// dollars everywhere, the host throws them and every peer sees the same notes,
// and the payout moves none of the streams the peers share.

#include "../players/players_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/random.hpp"
#include "objects/crate_payout.hpp"
#include "objects/pickupable.hpp"
#include "terrain/crate_block.hpp"

namespace {

using players_test::PlayerPeers;

class CratePayoutPeers : public PlayerPeers {
  protected:
    void SetUp() override {
        StartShippedLevel("02_bridge.bytes", 202, 2, 3);
        ASSERT_FALSE(HasFatalFailure());
    }
    static CrateBlock* Money() {
        for (CrateBlock* crate : engine::Engine::Current().FindObjectsOfType<CrateBlock>())
            if (crate->ammoType == PockettedSpecialAmmoType::Dollars) return crate;
        return nullptr;
    }
    static CrateReactionToBeingShot* Payout() {
        return Money()->GetComponent<CrateReactionToBeingShot>();
    }
    struct Note {
        std::string id;
        float x, y;
    };
    // Peer i's thrown notes, by id.
    std::vector<Note> Notes(std::size_t i) {
        return On(i, [] {
            std::vector<Note> out;
            for (const auto& p : PickupableController::Pickupables())
                if (p && p->pickupType == PickupType::Dollars && p->gameObject().activeSelf())
                    out.push_back({p->Nid().ToString(), p->x, p->y});
            std::sort(out.begin(), out.end(),
                      [](const Note& a, const Note& b) { return a.id < b.id; });
            return out;
        });
    }
};

// The level's money crate holds 10 dollars at 3 health: a hit at 3 keeps
// floor(10 x (3/3 + 1) / 2) = 10, the next at 2 keeps floor(10 x (2/3 + 1) / 2)
// = 8 and spills 2 from its top.
TEST_F(CratePayoutPeers, EveryPeerPaysTheSameDollarsAndTheSharedStreamStaysTogether) {
    ASSERT_EQ(Each<bool>([] { return Money() != nullptr; }), (std::vector<bool>(3, true)));
    ASSERT_EQ(Each<int>([] { return Payout()->initialCrateHealth; }), (std::vector<int>(3, 3)));
    ASSERT_EQ(Each<int>([] { return Payout()->dollarsLeft; }), (std::vector<int>(3, 10)));
    // The next draw of the shared stream, without taking it.
    const auto nextShared = [] {
        engine::SeededStream copy = engine::Random::stream();
        return copy.Next();
    };
    const std::vector<int> before = Each<int>(nextShared);
    ASSERT_EQ(before, std::vector<int>(3, before[0]));
    const std::size_t notesBefore = Notes(0).size();

    // A shot of 1 reaches every peer's copy of the crate, as a bullet does.
    const auto hit = [] {
        CrateBlock* crate = Money();
        crate->Damage(DamageObject(1, DamageType::Bullet, 10, 0, crate->x, crate->y, nullptr));
        return 0;
    };
    std::vector<int> kept;
    for (int shot = 0; shot < 2; ++shot) {
        for (std::size_t i = 0; i < 3; ++i) On(i, hit);
        peers.Step(10);

        const std::vector<int> left = Each<int>([] { return Payout()->dollarsLeft; });
        ASSERT_EQ(left, std::vector<int>(3, left[0]));
        kept.push_back(left[0]);
    }
    EXPECT_EQ(kept, (std::vector<int>{10, 8}));
    EXPECT_EQ(Notes(0).size(), notesBefore + 2) << "two dollars spilled, by the host";

    // Once the notes have come to rest, every peer has the same notes, a
    // joiner's within a few units of the host's (some land on a crate still
    // wobbling).
    peers.Step(400);
    const auto host = Notes(0);
    for (std::size_t i : {1u, 2u}) {
        SCOPED_TRACE(i);
        const auto joiner = Notes(i);
        ASSERT_EQ(joiner.size(), host.size());
        for (std::size_t k = 0; k < host.size(); ++k) {
            EXPECT_EQ(joiner[k].id, host[k].id);
            EXPECT_NEAR(joiner[k].x, host[k].x, 4.0f);
            EXPECT_NEAR(joiner[k].y, host[k].y, 4.0f);
        }
    }
    EXPECT_EQ(Each<int>(nextShared), before) << "a payout draws from the crate's own stream";
}

}  // namespace
