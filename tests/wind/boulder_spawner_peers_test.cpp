// The sandstorm's debris on three peers: the host alone decides the throws, by
// its own view, and makes the debris (over the network, under one id on every
// peer); every peer counts the host's throws. A client whose view has the
// spawner in its band counts nothing, a client's forged count is refused, and
// so is a client that makes debris of its own for everyone.

#include <gtest/gtest.h>

#include "feedback/camera_feedback.hpp"
#include "map/doodad_info.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "objects/sandstorm_boulder_spawner.hpp"
#include "peer_group.hpp"
#include "storm_fixture.hpp"
#include "terrain/boulder_block.hpp"

namespace {

// A view whose right edge lies 40 short of the spawner (in its band) or far
// away from it.
class BandView : public CameraFeedback {
  public:
    bool inBand = false;
    float spawnerX = 0.0f;
    bool IsItSortOfVisible(float x, float, float bx, float) override {
        if (!inBand) return false;
        const float maxX = spawnerX - 40.0f, minX = maxX - 400.0f;
        return x >= minX - bx && x <= maxX + bx;
    }
};

struct Seen {
    int counted = 0;
    std::vector<std::uint32_t> debris;  // the network ids of the debris blocks
    bool operator==(const Seen&) const = default;
};

Seen Look() {
    Seen s;
    for (auto* sp : engine::Engine::Current().FindObjectsOfType<SandstormBoulderSpawner>())
        s.counted += sp->bouldersSpawnedCount;
    for (BoulderBlock* b : engine::Engine::Current().FindObjectsOfType<BoulderBlock>())
        if (b->gameObject().name().starts_with(sandstorm_boulder_spawner::kDebrisTemplate))
            s.debris.push_back(b->Nid().GameObjectID());
    std::sort(s.debris.begin(), s.debris.end());
    return s;
}

class BoulderSpawnerPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    BandView views[3];

    ~BoulderSpawnerPeers() override {
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            peers.On(i, [] {
                CameraFeedback::Install(nullptr);
                return 0;
            });
    }

    void StartThree() {
        auto record = [] {
            auto r = wind_test::StormLevel(wind_test::FlatRows(48));
            r->DoodadList().push_back(
                std::make_shared<DoodadInfo>(GridPoint::New(30, 8), DoodadType::Effects, 6));
            return r;
        };
        for (int i = 0; i < 3; ++i)
            peers.Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                Networking::SetSeed(31);
                LevelSelectionController::LoadFromMapData(record());
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
        peers.Step(4);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                auto spawners =
                    engine::Engine::Current().FindObjectsOfType<SandstormBoulderSpawner>();
                EXPECT_EQ(spawners.size(), 1u);
                views[i].spawnerX = spawners.front()->x;
                CameraFeedback::Install(&views[i]);
                return 0;
            });
        peers.On(0, [] {
            Sandstorm::Instance()->SetWindForce(300);
            Sandstorm::Instance()->StartStorm(0.0f, -1);
            return 0;
        });
        ASSERT_TRUE(peers.StepUntilOnEvery(240, [] { return Sandstorm::IsRagingNow(); }));
    }
};

}  // namespace

TEST_F(BoulderSpawnerPeers, TheHostThrowsOneRockThatEveryPeerHasUnderOneId) {
    StartThree();
    for (BandView& v : views) v.inBand = true;
    peers.Step(30);
    const std::vector<Seen> seen = peers.Collect(Look);
    EXPECT_EQ(seen[0].counted, 1) << "every peer counts";
    ASSERT_EQ(seen[0].debris.size(), 1u) << "one rock, the host's";
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0]);
}

TEST_F(BoulderSpawnerPeers, AClientsViewCountsNothingAndAClientsOwnDebrisIsRefused) {
    StartThree();
    views[1].inBand = true;  // only a client sees the spawner in its band
    peers.Step(30);
    std::vector<Seen> seen = peers.Collect(Look);
    for (const Seen& s : seen) {
        EXPECT_EQ(s.counted, 0) << "only the host's view counts";
        EXPECT_TRUE(s.debris.empty()) << "and only the host throws";
    }

    // Peer 2 forges the host's making of a rock for every peer.
    peers.On(2, [] {
        engine::Engine& e = engine::Engine::Current();
        engine::GameObject& rock = e.Template(sandstorm_boulder_spawner::kDebrisTemplate);
        const std::int32_t index = InstantiationController::GetPrefabIndex(rock);
        EXPECT_GE(index, 0) << "the rock is spawnable";
        Networking::RPC(PID::TargetOthers(),
                        RpcSignature::Static<InstantiationController>("InstantiateRPC"), false,
                        index, PID::TargetServer(), Registry::AllocatePlayerUniqueID(),
                        engine::Vector3{480.0f, 140.0f, 0.0f}, engine::Quaternion::identity(),
                        std::vector<std::uint8_t>{}, true);
        return 0;
    });
    peers.Step(30);
    seen = peers.Collect(Look);
    EXPECT_TRUE(seen[0].debris.empty()) << "the host refused it";
    EXPECT_TRUE(seen[1].debris.empty()) << "and so did the other client";
}

// The cameras held apart: only the host's view has the spawner in its band.
// Every peer counts the host's one throw and holds its rock; a client's
// forged count changes no other peer's.
TEST_F(BoulderSpawnerPeers, CameraApartEveryPeerCountsTheHostsThrow) {
    StartThree();
    views[0].inBand = true;
    peers.Step(30);
    std::vector<Seen> seen = peers.Collect(Look);
    EXPECT_EQ(seen[0].counted, 1);
    ASSERT_EQ(seen[0].debris.size(), 1u) << "the host's rock";
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0]);
    peers.On(2, [] {
        for (auto* sp : engine::Engine::Current().FindObjectsOfType<SandstormBoulderSpawner>())
            Networking::RPC(PID::TargetOthers(), RpcSignature(*sp, "ThrownRPC"), false);
        return 0;
    });
    peers.Step(30);
    seen = peers.Collect(Look);
    EXPECT_EQ(seen[0].counted, 1) << "the host refused the forged count";
    EXPECT_EQ(seen[1].counted, 1) << "and so did the other client";
}
