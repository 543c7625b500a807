// Three peers run one level vehicle that the host owns: the cannon tank, the
// rocket tank or the artillery truck. Its shells and rockets are made over the
// network by the host, and each other peer makes its copy as the host's word
// arrives, so a word held on the road came late. The first joiner's batches
// from the host are held a few frames from each of the host's shots on; the
// second joiner's come on time. A copy starts where the host's stands by the
// moment it is made, so at every moment of the host's clock each joiner's copy
// stands where the host's stood then, and it meets the ground at the host's
// moment and place.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../vehicles/vehicle_yard.hpp"
#include "ai/polymorphic_ai.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/ping_controller.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/rockets/rocket_seeking.hpp"
#include "projectiles/shells/heavy_shell.hpp"
#include "vehicles/mook_artillery_truck.hpp"
#include "vehicles/tank.hpp"
#include "vehicles/tank_weapons.hpp"

namespace {

struct ShellCase {
    const char* name;
    int variation;  // the vehicle's cell among the level's vehicles
    bool artillery;
    bool rockets;  // seeking rockets, not shells
};

// Where a shot stood at a moment.
struct Place {
    float x, y;
};
// Each shot by its network id, at each moment (in ms of the host's clock).
using Flights = std::map<std::uint32_t, std::map<long, Place>>;

class VehicleShellPeers : public ::testing::TestWithParam<ShellCase> {
  protected:
    PeerGroup peers;
    std::vector<Tank*> vehicles;

    void SetUp() override {
        const ShellCase& c = GetParam();
        for (std::uint8_t id : {6, 7, 8})
            peers.Add(id, [&](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                LevelSelectionController::LoadFromMapData(
                    vehicles_test::VehicleYard(c.variation, 30));
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
        for (std::size_t i = 0; i < 3; ++i)
            vehicles.push_back(peers.On(i, [] {
                auto all = engine::Engine::Current().FindObjectsOfType<Tank>();
                return all.size() == 1 ? all.front() : nullptr;
            }));
        ASSERT_TRUE(vehicles[0] && vehicles[1] && vehicles[2]);
        ASSERT_EQ(dynamic_cast<MookArtilleryTruck*>(vehicles[0]) != nullptr, c.artillery);
        // No brain presses the vehicle's buttons but the test's.
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                if (vehicles[i]->enemyAI) {
                    vehicles[i]->enemyAI->SetEnabled(false);
                    vehicles[i]->enemyAI = nullptr;
                }
                return 0;
            });
        peers.Step(12);
    }

    // The host's shots made so far.
    int HostFired() {
        return peers.On(0, [&] {
            if (auto* truck = dynamic_cast<MookArtilleryTruck*>(vehicles[0]))
                return truck->shellsFired;
            return vehicles[0]->weapon->shotsFired;
        });
    }

    // The host fires: the artillery truck's press held for a second (a volley
    // of three), a tank's weapon once.
    void Press(int frame) {
        peers.On(0, [&] {
            if (auto* truck = dynamic_cast<MookArtilleryTruck*>(vehicles[0]))
                truck->fire = frame < 60;
            else if (frame == 0)
                vehicles[0]->weapon->Fire();
            return 0;
        });
    }

    // Six seconds of the host firing (Press), each peer's shots noted every
    // frame. The first joiner's batches from the host are held from the
    // frame the host fires for `heldFrames` frames, then sent on in their
    // order; `holds` counts the holds.
    std::vector<Flights> Fly(int heldFrames, int& holds) {
        bool holding = false;
        int holdFrom = 0, frame = 0, firedSeen = 0;
        std::vector<LoopbackNetwork::Packet> held;
        std::deque<std::vector<std::uint8_t>> released;
        peers.net.inspect = [&](LoopbackNetwork::Packet& p) {
            if (p.from != 6 || p.to != 7 || p.bytes.empty()) return;
            if (!released.empty() && p.bytes == released.front()) {
                released.pop_front();
                return;
            }
            if (!holding) {
                const int fired = HostFired();
                if (fired == firedSeen) return;
                firedSeen = fired;
                holding = true;
                holdFrom = frame;
            }
            held.push_back(p);
            p.bytes.clear();
        };
        std::vector<Flights> flights(3);
        for (frame = 0; frame < 60 * 6; ++frame) {
            Press(frame);
            peers.Step(1);
            for (std::size_t i = 0; i < 3; ++i) Note(i, flights[i]);
            if (!holding || frame - holdFrom < heldFrames) continue;
            holding = false;
            ++holds;
            for (LoopbackNetwork::Packet& p : held) {
                released.push_back(p.bytes);
                peers.net.Layer(6)->SendData(PID(std::uint8_t{7}), std::move(p.bytes), p.reliable);
            }
            held.clear();
            firedSeen = HostFired();
        }
        peers.net.inspect = nullptr;
        return flights;
    }

    // The shots in flight on peer i, at its moment: the host's clock on the
    // host, each joiner's reading of it.
    void Note(std::size_t i, Flights& flights) {
        peers.On(i, [&] {
            const double moment =
                i == 0 ? Connect::Timef() : PingController::GetLocalTime(PID(std::uint8_t{6}));
            for (Projectile* p : engine::Engine::Current().FindObjectsOfType<Projectile>(false)) {
                if (p->gameObject().isTemplate() || p->gameObject().IsDestroyRequested()) continue;
                const bool ours = GetParam().rockets ? dynamic_cast<RocketSeeking*>(p) != nullptr
                                                     : dynamic_cast<HeavyShell*>(p) != nullptr;
                if (!ours) continue;
                flights[Registry::GetNID(p->gameObject()).GameObjectID()]
                       [std::lround(moment * 1000.0)] = {p->x, p->y};
            }
            return 0;
        });
    }
};

TEST_P(VehicleShellPeers, EveryCopyStandsWhereTheHostsShotStoodAtEachMoment) {
    int holds = 0;
    const std::vector<Flights> flights = Fly(8, holds);
    const int shots = GetParam().artillery || GetParam().rockets ? 3 : 1;
    EXPECT_EQ(HostFired(), shots) << "the host fired";
    EXPECT_GE(holds, 1) << "the first joiner's word was held";
    ASSERT_EQ(flights[0].size(), static_cast<std::size_t>(shots)) << "the host's shots flew";
    for (std::size_t i : {1u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(6 + i));
        ASSERT_EQ(flights[i].size(), flights[0].size()) << "the host's shots, and none other";
        for (const auto& [id, host] : flights[0]) {
            const auto copy = flights[i].find(id);
            ASSERT_NE(copy, flights[i].end()) << "shot " << id;
            int compared = 0;
            for (const auto& [moment, place] : copy->second) {
                const auto there = host.find(moment);
                if (there == host.end()) continue;
                ++compared;
                EXPECT_NEAR(place.x, there->second.x, 0.01f) << "shot " << id << " at " << moment;
                EXPECT_NEAR(place.y, there->second.y, 0.01f) << "shot " << id << " at " << moment;
                if (HasFailure()) return;  // the first place apart tells it
            }
            EXPECT_GE(compared, 20) << "shot " << id << " flew on both peers";
            // It met the ground (or its life ran out) at the host's moment.
            EXPECT_EQ(copy->second.rbegin()->first, host.rbegin()->first) << "shot " << id;
        }
    }
}

// A word more than half a second late makes up nothing: the first shot, held
// for 0.6 s, starts on the first joiner where the host's was made, and at the
// end of its first frame there it stands where the host's stood at the end of
// its own second.
TEST_P(VehicleShellPeers, ACopyOfAWordMoreThanHalfASecondLateStartsAsItStands) {
    int holds = 0;
    const std::vector<Flights> flights = Fly(36, holds);
    ASSERT_FALSE(flights[0].empty());
    const auto& [id, host] = *flights[0].begin();
    const auto copy = flights[1].find(id);
    ASSERT_NE(copy, flights[1].end()) << "the first shot reached the first joiner";
    ASSERT_GE(host.size(), 2u);
    const long made = host.begin()->first;
    const Place at = std::next(host.begin())->second;
    const auto& [taken, first] = *copy->second.begin();
    EXPECT_GE(taken - made, 500) << "its word came more than half a second late";
    EXPECT_NEAR(first.x, at.x, 0.01f);
    EXPECT_NEAR(first.y, at.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(, VehicleShellPeers,
                         ::testing::Values(ShellCase{"TheCannonTanksShell", 8, false, false},
                                           ShellCase{"TheRocketTanksRockets", 0, false, true},
                                           ShellCase{"TheArtilleryTrucksVolley", 5, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
