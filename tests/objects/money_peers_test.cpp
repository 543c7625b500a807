// A money spray on two peers: the host's spray makes the same coins on the
// joiner under the same ids, thrown alike, so they land in the same places; a
// coin the joiner's hero takes pays once and is gone on both; a peer joining
// after the spray finds the same money lying in the same places.

#include "../players/players_fixture.hpp"

#include <algorithm>
#include <cmath>

#include "map/level_rules.hpp"
#include "objects/pickup_creators.hpp"
#include "objects/pickupable.hpp"
#include "players/player_inventory.hpp"

namespace {

using players_test::PlayerPeers;

class MoneyPeers : public PlayerPeers {
  protected:
    void SetUp() override {
        StartLevel(players_test::kTwoSpawnFloor, 2);
        HostAndJoinerPlay(60);
        ASSERT_TRUE(HeroOn(0, 0) && HeroOn(1, 1));
        for (std::size_t i : {0u, 1u})
            On(i, [] {
                LevelRules::Current().useProcGenRules = true;
                return 0;
            });
    }
    // The host sprays coins and notes 240 ahead of its hero.
    void SprayAheadOfTheHost(int coins = 3, int notes = 4) {
        const float x = On(0, [&] { return HeroOn(0, 0)->x + 240.0f; });
        const float y = On(0, [&] { return HeroOn(0, 0)->y + 8.0f; });
        On(0, [&] {
            PickupCreators::CreateCoinsSpray(x, y, coins);
            PickupCreators::CreateCashSpray(x, y + 2.0f, notes);
            return 0;
        });
    }
    // Peer i's money, by id.
    std::vector<Pickupable*> Money(std::size_t i) {
        return On(i, [] {
            std::vector<Pickupable*> out;
            for (const auto& p : PickupableController::Pickupables())
                if (p && p->pickupType == PickupType::Dollars && p->gameObject().activeSelf())
                    out.push_back(p.get());
            std::sort(out.begin(), out.end(), [](Pickupable* a, Pickupable* b) {
                return a->Nid().ToString() < b->Nid().ToString();
            });
            return out;
        });
    }
};

TEST_F(MoneyPeers, OneSprayTheSameCoinsOnEveryPeerEachPaidOnce) {
    SprayAheadOfTheHost();
    peers.Step(8);  // the calls that make them are not immediate
    auto host = Money(0), joiner = Money(1);
    ASSERT_EQ(host.size(), 7u);
    ASSERT_EQ(joiner.size(), 7u) << "made on the joiner too";

    // Lying still a while later (notes drift down slowly): alike on both
    // peers.
    peers.Step(400);
    host = Money(0);
    joiner = Money(1);
    ASSERT_EQ(joiner.size(), host.size());
    for (std::size_t k = 0; k < host.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(host[k]->Nid(), joiner[k]->Nid());
        EXPECT_TRUE(On(0, [&] { return host[k]->IsMine(); })) << "the sprayer's";
        EXPECT_NEAR(host[k]->x, joiner[k]->x, 0.5f);
        EXPECT_NEAR(host[k]->y, joiner[k]->y, 0.5f);
    }

    // The joiner's hero takes the first coin: 5 to the purse once, everywhere.
    Pickupable* coin = joiner.front();
    On(1, [&] {
        PickupableController::UsePickupables(HeroOn(1, 1), 4.0f, coin->x, coin->y, false);
        PickupableController::UsePickupables(HeroOn(1, 1), 4.0f, coin->x, coin->y, false);
        return 0;
    });
    peers.Step(10);
    for (std::size_t i : {0u, 1u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Money(i).size(), 6u);
        EXPECT_EQ(On(i, [] { return PlayerInventory::Dollars(); }), 5);
    }
    EXPECT_EQ(host.front()->payouts, 1);
    EXPECT_EQ(host.front()->collectedBy.get(), HeroOn(0, 1));
}

// Every peer, the sprayer too, throws each coin and note on one frame, the
// sprayer's moment, and it flies the same path everywhere (thrown as the call
// making it arrived, a joiner's flew a call's way behind the host's).
TEST_F(MoneyPeers, EveryPeerThrowsTheSprayOnOneFrameAlongOnePath) {
    SprayAheadOfTheHost(2, 3);
    // Each peer's money in flight, frame by frame: where each piece is, by id
    // (a piece still held before its throw is not in flight).
    std::vector<std::string> path[2];
    for (int f = 0; f < 40; ++f) {
        peers.Step();
        for (std::size_t i : {0u, 1u}) {
            const std::vector<Pickupable*> money = Money(i);
            path[i].push_back(On(i, [&] {
                std::string frame;
                for (Pickupable* p : money)
                    if (!p->HeldFromCrate())
                        frame += p->Nid().ToString() + "@" + std::to_string(p->x) + "," +
                                 std::to_string(p->y) + ";";
                return frame;
            }));
        }
    }
    ASSERT_EQ(Money(0).size(), 5u);
    ASSERT_FALSE(path[0].back().empty()) << "thrown";
    for (int f = 0; f < 40; ++f)
        EXPECT_EQ(path[1][static_cast<std::size_t>(f)], path[0][static_cast<std::size_t>(f)])
            << "frame " << f;
}

// A peer that joins once the spray has landed is given the same money: the
// same pieces under the same ids, lying where the sprayer's lie and worth what
// they are worth there; the taken coin is not among them.
TEST_F(MoneyPeers, APeerJoiningAfterTheSprayFindsTheSameMoney) {
    SprayAheadOfTheHost();
    peers.Step(400);
    Pickupable* coin = Money(0).front();
    On(0, [&] {
        PickupableController::UsePickupables(HeroOn(0, 0), 4.0f, coin->x, coin->y, false);
        return 0;
    });
    peers.Step(10);
    ASSERT_EQ(Money(0).size(), 6u);

    peers.Add(8, [](engine::Engine& e) {
        level_test::SetUpLevelEngine(e);
        players::RegisterTemplates(e);
        players_test::LoadDrawnLevel(e, players_test::kTwoSpawnFloor);
    });
    peers.Handshake(2);
    peers.Step(30);
    // And a while later: the late copies stay where they were found.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const auto host = Money(0), late = Money(2);
        ASSERT_EQ(late.size(), host.size());
        for (std::size_t k = 0; k < host.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(late[k]->Nid(), host[k]->Nid());
            EXPECT_NEAR(late[k]->x, host[k]->x, 0.5f);
            EXPECT_NEAR(late[k]->y, host[k]->y, 0.5f);
            EXPECT_EQ(late[k]->pickupValue.amount, host[k]->pickupValue.amount);
        }
        peers.Step(120);
    }
}

}  // namespace
