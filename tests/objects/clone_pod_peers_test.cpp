// A clone pod on three peers: the host alone decides the drop, every peer lets
// go on one frame and runs the fall and the doors, and the host alone makes
// the eight soldiers, which every peer then holds under the same ids. A
// joiner's wish to drop it drops nothing; a hostile joiner's `Drop`, even with
// its own hero under the pod, is refused, and one sent again and again while
// the host's drop runs changes nothing. With the peers' cameras held apart
// (the host's sees nothing) the pod still drops on one frame everywhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "enemies/mook.hpp"
#include "fixed_view.hpp"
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

TEST(ClonePodPeers, TheHostsDropRunsEverywhereAndTheHostAloneMakesTheEightSoldiers) {
    PodPeers peers;
    peers.Start();
    // Joiner 7's hero stands near the pod (at 160), out of the host's watch,
    // and joiner 7 would drop it: that decides nothing.
    peers.HeroOf(1, 250.0f);
    peers.On(1, [] {
        PodPeers::Pod()->Disturb();
        return 0;
    });
    peers.Step(30);
    EXPECT_EQ(peers.Collect([] { return PodPeers::Pod()->hasDropped; }),
              std::vector<bool>(3, false));
    peers.On(0, [] {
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
    // The forger's hero stands near enough to have shot the pod: its drops
    // change nothing anywhere all the same (only the host's word drops it).
    peers.HeroOf(2, 250.0f);
    forge(5);
    peers.Step(30);
    const auto early = peers.Collect([] { return PodPeers::Pod()->hasDropped; });
    for (std::size_t i = 0; i < 2; ++i) EXPECT_FALSE(early[i]) << "not the host's word: " << i;
    // The host drops it: every peer lets go.
    peers.On(0, [] {
        PodPeers::Pod()->Disturb();
        return 0;
    });
    ASSERT_TRUE(peers.StepUntilOnEvery(60, [] { return PodPeers::Pod()->hasDropped; }));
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
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(disturbed[i]) << i;
}

// Joiner 8's hero stands under the pod on every peer. The host's camera and
// joiner 8's frame it, joiner 7's sees nothing: the host decides by the view
// every peer shares, and every peer lets go, lands and opens its doors on one
// frame, joiner 8 no sooner for its own sight of the hero.
TEST(CameraApartPod, TheHostsDropFallsOnOneFrameEverywhereWhateverEachCameraSees) {
    test_views::FixedView blind(false);
    PodPeers peers;
    peers.Start();
    peers.On(1, [&] { return CameraFeedback::Install(&blind), 0; });
    peers.HeroOf(2, 170.0f);
    std::vector<int> dropped(3, -1), settled(3, -1);
    std::vector<float> landedY(3, 0.0f);
    for (int f = 0; f < 60 * 4; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                const ClonePod* pod = PodPeers::Pod();
                if (dropped[i] < 0 && pod->hasDropped) dropped[i] = f;
                if (settled[i] < 0 && pod->hasDropped && pod->openingFrame > 0) {
                    settled[i] = f;
                    landedY[i] = pod->y;
                }
                return 0;
            });
    }
    peers.On(1, [] { return CameraFeedback::Install(nullptr), 0; });
    ASSERT_GE(dropped[0], 0) << "the host dropped the pod";
    ASSERT_GE(settled[0], 0) << "and it settled";
    EXPECT_EQ(dropped, std::vector<int>(3, dropped[0]));
    EXPECT_EQ(settled, std::vector<int>(3, settled[0]));
    EXPECT_EQ(landedY, std::vector<float>(3, landedY[0]));
}

}  // namespace
