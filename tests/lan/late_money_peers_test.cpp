// Money the host sprays is thrown on every peer on one frame, the host's
// moment. A peer that hears of the spray only after that moment (its calls
// held on the road) throws it late, and makes up the frames it missed: its
// coins and notes fly on from where the others' are, and lie where they lie.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "../players/players_fixture.hpp"
#include "ai/decision_time.hpp"
#include "map/level_rules.hpp"
#include "net/loopback_transport.hpp"
#include "objects/pickup_creators.hpp"
#include "objects/pickupable.hpp"

namespace {

using players_test::PlayerPeers;

class LateMoneyPeers : public PlayerPeers {
  protected:
    void SetUp() override {
        StartLevel(players_test::kTwoSpawnFloor, 3);
        HostAndJoinerPlay(60);
        ASSERT_TRUE(HeroOn(0, 0) && HeroOn(1, 1));
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [] {
                LevelRules::Current().useProcGenRules = true;
                return 0;
            });
        // What is sent to the second joiner (8) waits while `holding`.
        peers.net.inspect = [this](LoopbackNetwork::Packet& p) {
            if (!holding || p.to != 8) return;
            held.push_back(p);
            p.bytes.clear();
        };
    }
    // The second joiner hears what was held, in the order it was sent.
    void Release() {
        holding = false;
        std::vector<LoopbackNetwork::Packet> late;
        late.swap(held);
        for (const LoopbackNetwork::Packet& p : late)
            On(2, [&] {
                peers.net.Layer(8)->RecieveBytes(PID(p.from), p.bytes);
                return 0;
            });
    }
    // Peer i's money by id: where each piece is, and whether it still waits
    // for its throw.
    struct Piece {
        std::string id;
        float x, y;
        bool waits;
    };
    std::vector<Piece> Money(std::size_t i) {
        return On(i, [] {
            std::vector<Piece> out;
            for (const auto& p : PickupableController::Pickupables())
                if (p && p->pickupType == PickupType::Dollars && p->gameObject().activeSelf())
                    out.push_back({p->Nid().ToString(), p->x, p->y, p->HeldFromCrate()});
            std::sort(out.begin(), out.end(),
                      [](const Piece& a, const Piece& b) { return a.id < b.id; });
            return out;
        });
    }
    bool holding = false;
    std::vector<LoopbackNetwork::Packet> held;
};

TEST_F(LateMoneyPeers, MoneyHeardOfPastItsMomentFliesOnFromWhereTheOthersIs) {
    const int delayFrames =
        static_cast<int>(std::lround(On(0, [] { return decision_time::Delay(); }) * 60.0f));
    ASSERT_GT(delayFrames, 0);
    // The host sprays three coins and four notes 240 ahead of its hero.
    holding = true;
    const float x = On(0, [&] { return HeroOn(0, 0)->x + 240.0f; });
    const float y = On(0, [&] { return HeroOn(0, 0)->y + 8.0f; });
    On(0, [&] {
        PickupCreators::CreateCoinsSpray(x, y, 3);
        PickupCreators::CreateCashSpray(x, y + 2.0f, 4);
        return 0;
    });
    int thrown[3] = {-1, -1, -1};
    int apart[3] = {}, compared = 0;
    for (int f = 1; f <= 4 * 60; ++f) {
        // The second joiner hears of it four frames past the moment.
        if (f == delayFrames + 4) Release();
        peers.Step();
        std::vector<Piece> money[3];
        for (std::size_t i = 0; i < 3; ++i) {
            money[i] = Money(i);
            if (thrown[i] < 0 && !money[i].empty() &&
                std::none_of(money[i].begin(), money[i].end(),
                             [](const Piece& p) { return p.waits; }))
                thrown[i] = f;
        }
        if (thrown[2] < 0) continue;
        ++compared;
        for (std::size_t i = 1; i < 3; ++i) {
            bool same = money[i].size() == money[0].size();
            for (std::size_t k = 0; same && k < money[0].size(); ++k)
                same = money[i][k].id == money[0][k].id &&
                       std::fabs(money[i][k].x - money[0][k].x) < 1e-3f &&
                       std::fabs(money[i][k].y - money[0][k].y) < 1e-3f;
            if (!same) ++apart[i];
        }
    }
    ASSERT_EQ(Money(0).size(), 7u);
    EXPECT_EQ(thrown[1], thrown[0]) << "the first joiner throws it with the host";
    EXPECT_EQ(thrown[2] - thrown[0], 4) << "the second throws it four frames past its moment";
    EXPECT_GT(compared, 200);
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_EQ(apart[i], 0) << "peer " << 6 + i << ": frames its money stood apart, of "
                               << compared;
}

}  // namespace
