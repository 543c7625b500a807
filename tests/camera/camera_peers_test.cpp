// The level scene's following camera on two peers: it takes the same
// fixed-order number on both, the host owns it, and its join sync carries the host's eased point
// and follow point to the joiner, whose camera goes there. A joiner's record for the host's camera
// is refused.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "engine/console/console.hpp"
#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "net/connect.hpp"
#include "net/connection_layer.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/vantor_stream.hpp"
#include "peer_group.hpp"
#include "presentation/camera/sort_of_follow.hpp"

namespace {

class CameraPeers : public ::testing::Test {
  protected:
    PeerGroup peers_;
    std::vector<SortOfFollow*> cams_;

    template <class F>
    auto On(std::size_t i, F&& f) {
        return peers_.On(i, std::forward<F>(f));
    }
    void SetUp() override {
        for (std::uint8_t id : {6, 7}) peers_.Add(id, level_test::SetUpLevelEngine);
        // The level scene on each peer; each peer's script holds the view
        // where it puts it (no heroes join).
        std::vector<std::string> sketch(30, std::string(60, '.'));
        sketch.back() = std::string(60, '#');
        const engine::Vector3 own[] = {{640, 200, -10}, {300, 150, -10}};
        for (std::size_t i = 0; i < 2; ++i)
            cams_.push_back(On(i, [&] {
                LevelSelectionController::LoadFromMapData(level_test::Draw(sketch));
                peers_.engines[i]->LoadScene(LevelSceneLayout::kName);
                SortOfFollow::SetControlledByTriggerAction(true);
                SortOfFollow::S().followPos = own[i];
                return SortOfFollow::GetInstance();
            }));
        peers_.Step(3);
    }
    engine::Vector3 Place(std::size_t i) {
        return On(i, [&] { return cams_[i]->transform().position(); });
    }
    engine::Vector3 Target(std::size_t i) {
        return On(i, [] { return SortOfFollow::followPos(); });
    }
};

TEST_F(CameraPeers, TheJoinersCameraTakesTheHostsRecord) {
    EXPECT_NEAR(Place(1).x, 300.0f, 0.01f) << "before the join sync each frames its own";
    EXPECT_TRUE(On(0, [] { return Connect::IsHost(); }));
    // The scene gives the camera the same fixed-order number on both peers.
    const NID id = On(0, [&] { return Registry::GetNID(*cams_[0]); });
    EXPECT_NE(id, NID::NoID());
    EXPECT_EQ(On(1, [&] { return Registry::GetNID(*cams_[1]); }), id);
    EXPECT_TRUE(On(0, [&] { return cams_[0]->IsMine(); }));
    EXPECT_FALSE(On(1, [&] { return cams_[1]->IsMine(); }));
    for (std::size_t i = 0; i < 2; ++i) peers_.Handshake(i);
    peers_.Step(6);
    EXPECT_EQ(Target(1), engine::Vector3(640, 200, -10));
    EXPECT_EQ(On(1, [&] { return cams_[1]->followPosLerp; }), engine::Vector3(640, 200, -10));
    EXPECT_NEAR(Place(1).x, 640.0f, 0.01f);
    EXPECT_NEAR(Place(1).y, 200.0f, 0.01f);
    // The joiner's own sync to the host does not carry the camera it does not own.
    EXPECT_EQ(Target(0), engine::Vector3(640, 200, -10));
}

TEST_F(CameraPeers, AJoinersRecordForTheHostsCameraIsRefused) {
    for (std::size_t i = 0; i < 2; ++i) peers_.Handshake(i);
    peers_.Step(6);
    engine::ConsoleCapture capture(peers_.engines[0]->console());
    On(1, [&] {
        VantorStream record(Registry::Resolver());
        record.Serialize(engine::Vector3{10, 10, -10});
        record.Serialize(engine::Vector3{10, 10, -10});
        Networking::AdminRPC(PID(std::uint8_t{6}), false, RpcSignature(*cams_[1], "SetState"),
                             record.ByteArray());
        return 0;
    });
    peers_.Step(4);
    EXPECT_TRUE(capture.Contains("Refused"));
    EXPECT_EQ(Target(0), engine::Vector3(640, 200, -10));
    EXPECT_NEAR(Place(0).x, 640.0f, 0.01f);
}

}  // namespace
