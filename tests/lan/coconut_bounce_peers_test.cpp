// Three peers of one process: a coconut drops onto a soldier the host owns, or
// beside him. A coconut bounces off the units it falls on, and each peer's
// copies of the units stand where that peer's view of them puts them (here the
// second joiner's copy of the soldier stands three cells left of the host's).
// Each peer once bounced its coconut off its own copies, so one peer's coconut
// turned up off the soldier's head while another's fell on to the ground, and
// they lay apart from then on. The host's copies decide: the host tells the
// others its coconut's bounce, and each flies it from the step it came in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/console/console.hpp"
#include "hung_coconut.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "projectiles/grenades/thrown_objects.hpp"
#include "soldier_peers.hpp"

namespace {

// How far left of the host's soldier the second joiner's copy of him stands.
constexpr float kCopyApart = 48.0f;

class CoconutBouncePeers : public lan_test::SoldierPeers,
                           public ::testing::WithParamInterface<float> {
  protected:
    // Every peer hangs the same coconut five cells above the ground, `dx` from
    // the host's soldier, as a palm grows its own; the second joiner's copy of
    // the soldier stands kCopyApart to the left of the others'.
    void HangACoconut(float dx) {
        PlayBesideTheSoldier();
        ASSERT_FALSE(HasFatalFailure());
        const std::vector<engine::Ref<Unit>> tough = AToughSoldier(1000, kCopyApart);
        ASSERT_TRUE(tough[0] && tough[2]);
        const float x = soldier[0]->x + dx, y = soldier[0]->y + 80.0f;
        for (std::size_t i = 0; i < 3; ++i)
            coconut.emplace_back(On(i, [&] { return lan_test::HangCoconut(x, y); }));
        const NID id = On(0, [&] { return Registry::GetNID(*coconut[0]); });
        for (std::size_t i = 1; i < 3; ++i)
            ASSERT_EQ(On(i, [&] { return Registry::GetNID(*coconut[i]); }), id) << "peer " << 6 + i;
        peers.Step(2);
    }
    // Every peer knocks its coconut loose on the same frame, as a fall lands.
    void Drop() {
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                coconut[i]->Knock(0.0f, 0.0f, 0.0f, 0.0f);
                return 0;
            });
    }
    struct Flight {
        std::vector<std::vector<float>> height{3};
        // The first frame the host's coconut turned upwards in the air (off a
        // head, not the ground), -1 for none.
        int turnedInTheAir = -1;
        std::vector<int> apart;  // the frames any peer's stood apart from the host's
        // How far left of the host's soldier the second joiner's copy stood as
        // the host's coconut came down past his head.
        float copyApartAtHead = 0.0f;
    };
    Flight Fly(int frames) {
        Flight out;
        float lastYI = 0.0f;
        int headPassedAt = -1;
        const float ground = soldier[0]->y;
        for (int f = 0; f < frames; ++f) {
            peers.Step(1);
            for (std::size_t i = 0; i < 3; ++i)
                On(i, [&] {
                    const Coconut* c = coconut[i].get();
                    out.height[i].push_back(
                        c && !c->isDead ? c->y : std::numeric_limits<float>::quiet_NaN());
                    if (i == 0 && c && out.turnedInTheAir < 0 && lastYI < 0.0f && c->yI > 0.0f &&
                        c->y > ground + 12.0f)
                        out.turnedInTheAir = f;
                    if (i == 0 && c) lastYI = c->yI;
                    if (i == 0 && c && headPassedAt < 0 && c->y < ground + 30.0f) headPassedAt = f;
                    return 0;
                });
            if (headPassedAt == f)
                out.copyApartAtHead = soldier[0]->x - On(2, [&] { return soldier[2]->x; });
            for (std::size_t i : {1u, 2u})
                if (std::isnan(out.height[i][f]) != std::isnan(out.height[0][f]) ||
                    (!std::isnan(out.height[0][f]) && out.height[i][f] != out.height[0][f])) {
                    out.apart.push_back(f);
                    break;
                }
        }
        return out;
    }
    std::vector<engine::Ref<Coconut>> coconut;
};

// Over the host's soldier (the second joiner's copy of him stands aside), and
// over the second joiner's copy (the host's stands aside): the coconut turns
// off his head on the host in the first case alone, and every peer's flies as
// the host's does, but for the frame the host's word takes to come.
TEST_P(CoconutBouncePeers, ACoconutBouncesOffAUnitOnTheHostsWordAndFliesAlikeEverywhere) {
    const bool overTheHosts = GetParam() == 0.0f;
    HangACoconut(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    Drop();
    const Flight flight = Fly(90);
    EXPECT_EQ(flight.copyApartAtHead, kCopyApart) << "the copies of the soldier stood apart";
    if (overTheHosts) {
        ASSERT_GE(flight.turnedInTheAir, 0) << "it bounced off the host's soldier";
        // The host's word comes on the frame after its bounce.
        const auto late = std::count_if(flight.apart.begin(), flight.apart.end(),
                                        [&](int f) { return f > flight.turnedInTheAir + 1; });
        EXPECT_EQ(late, 0) << "frames apart after the host's word came, of "
                           << flight.height[0].size() << " from the bounce at frame "
                           << flight.turnedInTheAir;
    } else {
        EXPECT_EQ(flight.turnedInTheAir, -1) << "the host's soldier stood aside";
        EXPECT_TRUE(flight.apart.empty()) << "first apart at frame " << flight.apart.front();
    }
    for (std::size_t i : {1u, 2u})
        EXPECT_EQ(flight.height[i].back(), flight.height[0].back()) << "peer " << 6 + i;
    EXPECT_EQ(On(2, [&] { return coconut[2]->bounces; }),
              On(0, [&] { return coconut[0]->bounces; }))
        << "its hard bounces, counted as the host's";
}

INSTANTIATE_TEST_SUITE_P(OverTheHostsSoldierOrTheSecondJoinersCopy, CoconutBouncePeers,
                         ::testing::Values(0.0f, -kCopyApart));

// A bounce is the host's word alone, and a bounded one: a joiner's is refused,
// as is one out of bounds and one further back than a copy flies again.
TEST_F(CoconutBouncePeers, ABounceIsTakenOnlyFromTheHostWithinBounds) {
    // Beside the host's soldier, away from every copy of him.
    HangACoconut(24.0f);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::unique_ptr<engine::ConsoleCapture>> logs;
    for (std::size_t i = 0; i < 3; ++i)
        logs.push_back(std::make_unique<engine::ConsoleCapture>(peers.engines[i]->console()));
    Drop();
    peers.Step(5);
    // A bounce that puts the coconut four cells aside, up in the air.
    const auto tell = [&](std::size_t sender, std::int32_t step, float yI) {
        On(sender, [&] {
            Coconut* c = coconut[sender].get();
            Networking::RPC(PID::TargetOthers(), RpcSignature::Static<Coconut>("UnitBounceRPC"),
                            true, c, step, c->x + 64.0f, c->y + 40.0f, 0.0f, yI, 0.0f, 0.0f,
                            c->life, std::int32_t{1});
            return 0;
        });
    };
    const auto placesAlike = [&](const char* what) {
        const auto at = [&](std::size_t i) {
            return On(i, [&] {
                const Coconut* c = coconut[i].get();
                return c ? std::pair<float, float>{c->x, c->y} : std::pair<float, float>{-1, -1};
            });
        };
        ASSERT_GT(at(0).second, 0.0f) << "it is there on the host";
        for (std::size_t i : {1u, 2u}) EXPECT_EQ(at(i), at(0)) << what << ", peer " << 6 + i;
    };
    tell(1, 3, 110.0f);
    peers.Step(3);
    placesAlike("told by a joiner");
    for (std::size_t i : {0u, 2u})
        EXPECT_TRUE(logs[i]->Contains("Refused Coconut.UnitBounceRPC from peer 7") &&
                    logs[i]->Contains("only the host may send it"))
            << "peer " << 6 + i;

    tell(0, 3, std::nanf(""));
    tell(0, 3, 1.0e6f);
    tell(0, -1, 110.0f);
    peers.Step(3);
    placesAlike("out of bounds");
    for (std::size_t i : {1u, 2u})
        EXPECT_TRUE(logs[i]->Contains("the bounce is out of bounds")) << "peer " << 6 + i;

    peers.Step(Coconut::kMostStepsBack + 10);
    ASSERT_GT(On(0, [&] { return coconut[0] ? coconut[0]->wordSteps : 0; }),
              Coconut::kMostStepsBack + 1)
        << "it flew on";
    tell(0, 1, 110.0f);
    peers.Step(3);
    placesAlike("too far back");
}

}  // namespace
