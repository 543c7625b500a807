// A clone pod on three peers: a joiner that sees a hero under it drops it
// everywhere, every peer runs the fall and the doors, and the host alone makes
// the eight soldiers, which every peer then holds under the same ids. A
// hostile joiner's `Drop` with no hero of its own in reach drops nothing; one
// sent again and again drops nothing a second time and makes no further
// soldier anywhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "enemies/mook.hpp"
#include "map/doodad_info.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "objects/clone_pod.hpp"
#include "peer_group.hpp"
#include "players/player_slots.hpp"
#include "units/character_controller.hpp"

namespace {

// A ceiling at row 9, earth at rows 1 and 2 over the rock: the pod at row 5
// hangs two blocks over the floor.
const std::vector<std::string> kLevel = {
    "########################################", "........................................",
    "........................................", "........................................",
    "........................................", "........................................",
    "........................................", "########################################",
    "########################################", "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
};

struct PodPeers : PeerGroup {
    void Start() {
        for (std::uint8_t id : {6, 7, 8})
            PeerGroup::Add(id, [](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                Networking::SetSeed(91);
                auto data = level_test::Draw(kLevel);
                data->DoodadList().push_back(
                    std::make_shared<DoodadInfo>(GridPoint::New(10, 5), DoodadType::Vehicle, 6));
                LevelSelectionController::LoadFromMapData(data);
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < 3; ++i) Handshake(i);
    }
    // Peer i's own hero (player i) standing at x on the floor, seated on every peer.
    std::vector<TestMarvadiAnim*> HeroOf(std::size_t i, float x) {
        const PID owner(static_cast<std::uint8_t>(6 + i));
        const int p = static_cast<int>(i);
        auto heroes = CharacterOnEach<TestMarvadiAnim>("hero", x, 48.0f, owner, p, true);
        for (std::size_t k = 0; k < heroes.size(); ++k)
            On(k, [&] {
                ai_test::SeatHero(*heroes[k], p);
                Slots().PIDS[static_cast<std::size_t>(p)] = owner;
                return 0;
            });
        return heroes;
    }
    static ClonePod* Pod() { return engine::Engine::Current().FindObjectOfType<ClonePod>(); }
    static int Soldiers() {
        return static_cast<int>(engine::Engine::Current().FindObjectsOfType<Mook>().size());
    }
    // The soldiers' network ids, in the order this peer made them.
    static std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (Mook* m : engine::Engine::Current().FindObjectsOfType<Mook>())
            ids.push_back(Registry::GetNID(m->gameObject()).ToString());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST(ClonePodPeers, AJoinersDropRunsEverywhereAndTheHostAloneMakesTheEightSoldiers) {
    PodPeers peers;
    peers.Start();
    // Joiner 7 sees its hero under the pod (at 160).
    peers.HeroOf(1, 170.0f);
    peers.On(1, [] {
        PodPeers::Pod()->Disturb();
        return 0;
    });
    ASSERT_TRUE(peers.StepUntilOnEvery(60, [] { return PodPeers::Pod()->hasDropped; }));
    ASSERT_TRUE(peers.StepUntilOnEvery(60 * 10, [] { return PodPeers::Soldiers() >= 8; }));
    peers.Step(60);
    const auto counts = peers.Collect([] { return PodPeers::Soldiers(); });
    const auto throws = peers.Collect([] { return PodPeers::Pod()->mookSpawnCount; });
    const auto ids = peers.Collect([] { return PodPeers::Ids(); });
    const auto landed = peers.Collect([] { return PodPeers::Pod()->y; });
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(counts[i], 8) << "the host's eight, on peer " << i;
        EXPECT_EQ(throws[i], 8) << "every peer runs the throws: " << i;
        EXPECT_EQ(ids[i], ids[0]) << i;
        EXPECT_FLOAT_EQ(landed[i], landed[0]) << "every peer's pod dug as deep: " << i;
    }
}

TEST(ClonePodPeers, AHostileJoinersRepeatedDropsDropItOnceAndMakeNoMoreSoldiers) {
    PodPeers peers;
    peers.Start();
    auto forge = [&peers](int times) {
        peers.On(2, [times] {
            for (int k = 0; k < times; ++k)
                Networking::RPC(PID::TargetOthers(), RpcSignature(*PodPeers::Pod(), "Drop"), false);
            return 0;
        });
    };
    // The forger's hero stands 430 away: its drops change nothing anywhere.
    auto forgerHeroes = peers.HeroOf(2, 600.0f);
    forge(5);
    peers.Step(30);
    const auto early = peers.Collect([] { return PodPeers::Pod()->hasDropped; });
    for (std::size_t i = 0; i < 2; ++i) EXPECT_FALSE(early[i]) << "no hero in reach: " << i;
    // Its hero comes under the pod: now its drop counts.
    for (std::size_t k = 0; k < forgerHeroes.size(); ++k)
        peers.On(k, [&] {
            forgerHeroes[k]->SetXY(170.0f, 48.0f);
            forgerHeroes[k]->SetPosition();
            return 0;
        });
    forge(5);
    // The forger sent it to the others only.
    auto droppedThere = [&peers] {
        return peers.On(0, [] { return PodPeers::Pod()->hasDropped; }) &&
               peers.On(1, [] { return PodPeers::Pod()->hasDropped; });
    };
    ASSERT_TRUE(peers.StepUntil(droppedThere, 60));
    // Mid-shake, more calls do not start the shake again.
    peers.Step(6);
    const float shaking = peers.On(0, [] { return PodPeers::Pod()->shakeDelay; });
    forge(3);
    peers.Step(6);
    EXPECT_LT(peers.On(0, [] { return PodPeers::Pod()->shakeDelay; }), shaking);
    ASSERT_TRUE(peers.StepUntil(
        [&peers] { return peers.On(0, [] { return PodPeers::Soldiers() >= 8; }); }, 60 * 10));
    peers.Step(60);
    // Settled and empty: a late forged drop neither lifts it nor opens it again.
    forge(4);
    peers.Step(60 * 2);
    const auto counts = peers.Collect([] { return PodPeers::Soldiers(); });
    const auto disturbed = peers.Collect([] { return PodPeers::Pod()->disturbed; });
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(counts[i], 8) << "the host's eight: " << i;
    for (std::size_t i = 0; i < 2; ++i) EXPECT_FALSE(disturbed[i]) << i;
}

}  // namespace
