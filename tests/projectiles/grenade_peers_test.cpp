// The molotov and the cluster grenade on three peers in one process: a molotov
// thrown by peer 7's hero ends with the same four flames and the same burning
// ground on every peer; a cluster thrown by peer 8 leaves the same craters on
// every peer; and a ground burn forged by a peer that threw nothing is refused
// and logged.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../map/level_fixture.hpp"
#include "core/random/effects_random.hpp"
#include "engine/console/console.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "projectiles/grenades/cluster_grenade.hpp"
#include "projectiles/grenades/molotov.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "units/character_controller.hpp"

namespace {

const PID kThrower(std::uint8_t{7}), kLiar(std::uint8_t{8});
constexpr std::size_t kThrowerPeer = 1, kLiarPeer = 2;

// A long floor of earth three cells deep, with a step at column 30.
const std::vector<std::string> kLevel = {
    "........................................", "........................................",
    "........................................", "........................................",
    "..............................#.........", "########################################",
    "########################################", "########################################",
};

class GrenadePeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<TestMarvadiAnim*> thrower;

    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8})
            peers.Add(id, [](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                Networking::SetSeed(31);
                LevelSelectionController::LoadFromMapData(level_test::Draw(kLevel));
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
        // Each peer's looks draw from a stream of its own, as on three machines.
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [i] {
                EffectsRandom::Reset(100 + static_cast<int>(i));
                return 0;
            });
        peers.Step(10);
        thrower = peers.CharacterOnEach<TestMarvadiAnim>("hero", 48.0f, 40.0f, kThrower, 1, true);
        peers.Step(10);
    }
    // The cells whose blocks burn, burnt out or broke, on each peer.
    std::vector<std::set<std::pair<int, int>>> Burnt() {
        return peers.Collect([] {
            std::set<std::pair<int, int>> out;
            for (int r = 0; r < Map::Height(); ++r)
                for (int c = 0; c < Map::Width(); ++c) {
                    Block* b = (*Map::State().blocks)(c, r).get();
                    if (b && b->HasExtras() && (b->Extras().burnDamage > 0 || b->destroyed))
                        out.insert({c, r});
                }
            return out;
        });
    }
    // Every cell's block health (-1 for none or broken), row by row, on each peer.
    std::vector<std::vector<int>> Ground() {
        return peers.Collect([] {
            std::vector<int> out;
            for (int r = 0; r < Map::Height(); ++r)
                for (int c = 0; c < Map::Width(); ++c) {
                    Block* b = (*Map::State().blocks)(c, r).get();
                    out.push_back(b && b->NotBroken() ? b->health : -1);
                }
            return out;
        });
    }
    template <class T>
    std::vector<std::size_t> CountOf() {
        return peers.Collect(
            [] { return engine::Engine::Current().FindObjectsOfType<T>().size(); });
    }
};

TEST_F(GrenadePeers, AMolotovsFlamesAndBurningGroundAgreeOnThreePeers) {
    const auto before = Burnt();
    peers.On(kThrowerPeer, [&] {
        return ProjectileController::SpawnGrenadeOverNetwork(
            engine::Engine::Current().Template(projectile_templates::kMolotov),
            thrower[kThrowerPeer], 200.0f, 60.0f, 0.0f, 0.0f, 80.0f, 100.0f, 1, 1.0f);
    });
    // The flames fly alike everywhere (each peer a frame or two after the
    // thrower's): every place any flame passed once it flew, over their whole
    // flight, and the most flames each peer had at once.
    std::vector<std::set<std::pair<int, int>>> paths(3);
    std::vector<std::size_t> most(3, 0);
    const auto trace = [&] {
        bool done = true;
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                auto& e = engine::Engine::Current();
                const auto flames = e.FindObjectsOfType<GrenadeMolotovFire>();
                most[i] = std::max(most[i], flames.size());
                for (auto* f : flames)
                    if (f->flameCounter > 0.0f)  // it has flown a frame
                        paths[i].insert(
                            {static_cast<int>(f->x * 4.0f), static_cast<int>(f->y * 4.0f)});
                done = done && most[i] > 0 && flames.empty() &&
                       e.FindObjectsOfType<GrenadeMolotov>().empty();
                return 0;
            });
        return done;
    };
    ASSERT_TRUE(peers.StepUntil(trace, 480));
    EXPECT_EQ(most, std::vector<std::size_t>(3, 4u));
    EXPECT_GT(paths[0].size(), 20u);
    for (std::size_t i : {1u, 2u}) {
        std::vector<std::pair<int, int>> apart;
        std::set_symmetric_difference(paths[0].begin(), paths[0].end(), paths[i].begin(),
                                      paths[i].end(), std::back_inserter(apart));
        for (auto [x, y] : apart)
            ADD_FAILURE() << "a flame passed (" << x / 4.0f << ", " << y / 4.0f << ") on "
                          << (paths[0].count({x, y}) ? "the host" : "peer " + std::to_string(i))
                          << " only";
    }
    peers.Step(10);  // the last ground burns reach the others
    const auto after = Burnt();
    EXPECT_GT(after[0].size(), before[0].size() + 2) << "the bottle and its flames lit the ground";
    EXPECT_EQ(after[0], after[1]);
    EXPECT_EQ(after[0], after[2]);
}

TEST_F(GrenadePeers, AClustersCratersAgreeOnThreePeers) {
    const auto before = Ground();
    peers.On(kLiarPeer, [&] {
        return ProjectileController::SpawnGrenadeOverNetwork(
            engine::Engine::Current().Template(projectile_templates::kClusterGrenade), nullptr,
            320.0f, 44.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1, 1.0f);
    });
    // The three peers' clusters and small grenades have all gone off, the small
    // grenades flying the same paths everywhere.
    std::vector<std::set<std::pair<int, int>>> paths(3);
    std::vector<std::size_t> most(3, 0);
    ASSERT_TRUE(peers.StepUntil(
        [&] {
            bool done = true;
            for (std::size_t i = 0; i < 3; ++i)
                peers.On(i, [&] {
                    auto& e = engine::Engine::Current();
                    const auto smalls = e.FindObjectsOfType<GrenadeSmall>();
                    most[i] = std::max(most[i], smalls.size());
                    for (auto* g : smalls)
                        paths[i].insert(
                            {static_cast<int>(g->x * 4.0f), static_cast<int>(g->y * 4.0f)});
                    done = done && most[i] > 0 && smalls.empty() &&
                           e.FindObjectsOfType<GrenadeCluster>().empty();
                    return 0;
                });
            return done;
        },
        600));
    EXPECT_EQ(most, std::vector<std::size_t>(3, 3u));
    EXPECT_GT(paths[0].size(), 10u);
    EXPECT_EQ(paths[0], paths[1]);
    EXPECT_EQ(paths[0], paths[2]);
    peers.Step(10);
    const auto after = Ground();
    EXPECT_NE(after[0], before[0]) << "the blasts marked the ground";
    EXPECT_EQ(after[0], after[1]);
    EXPECT_EQ(after[0], after[2]);
}

TEST_F(GrenadePeers, AForgedGroundBurnIsRefusedAndLogged) {
    const auto before = Burnt();
    engine::ConsoleCapture host(peers.engines[0]->console());
    engine::ConsoleCapture owner(peers.engines[kThrowerPeer]->console());
    // The liar names the thrower's hero, and then no thrower at all.
    peers.On(kLiarPeer, [&] {
        for (engine::Behaviour* firedBy : {static_cast<engine::Behaviour*>(thrower[kLiarPeer]),
                                           static_cast<engine::Behaviour*>(nullptr)})
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature::Static<GrenadeMolotov>("BurnGroundRPC"), false, firedBy,
                            48.0f, 400.0f, 40.0f);
        return 0;
    });
    peers.Step(30);
    EXPECT_TRUE(host.Contains("ground burn from peer 8"));
    EXPECT_TRUE(owner.Contains("ground burn from peer 8"));
    const auto after = Burnt();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
}

}  // namespace
