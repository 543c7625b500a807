// Who may tell a door to let a soldier out or to give way, on three peers: the
// host's calls land on every peer, a joiner's change nothing on the others. A
// hero coming close brings the door down on one frame on every peer, from the
// host's word alone: a joiner's copy of the door sends nothing.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "enemies/mook_trooper.hpp"
#include "enemy_fixture.hpp"
#include "engine/console/console.hpp"
#include "net/networking.hpp"
#include "objects/mook_door.hpp"

namespace {
using namespace enemy_test;

constexpr std::size_t kHostPeer = 0, kJoiner = 1;

class DoorPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<engine::Ref<MookDoor>> doors;
    std::vector<engine::Ref<MookTrooper>> soldiers;

    void SetUp() override { Make(false); }
    void Make(bool collapseWhenNear) {
        FightPeers(peers, {6, 7, 8}, 40, 10);
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            peers.On(i, [&] {
                auto& doorGo = engine::GameObject::Create("door");
                doorGo.transform().SetPosition({16.0f * 20, kFloor, 0.0f});
                auto& door = doorGo.AddComponent<MookDoor>();
                door.closedAtStart = true;  // nothing of its own while the test sends
                door.collapseWhenNear = collapseWhenNear;
                RegisterDeterministic(doorGo);
                doors.emplace_back(&door);
                auto& go = engine::GameObject::Create("soldier");
                auto& s = go.AddComponent<MookTrooper>();
                s.health = s.maxHealth = 3;
                s.SetXY(16.0f * 20, kFloor);
                s.SetPosition();
                RegisterDeterministic(go);
                soldiers.emplace_back(&s);
                return 0;
            });
        peers.Step(2);
    }
    void From(std::size_t from, const char* call, bool release) {
        peers.On(from, [&] {
            if (release)
                Networking::RPC(PID::TargetOthers(), RpcSignature(*doors[from], call), false,
                                static_cast<TestMarvadiAnim*>(soldiers[from].get()), 0.0f, 0.0f,
                                false, false);
            else
                Networking::RPC(PID::TargetOthers(), RpcSignature(*doors[from], call), true);
            return 0;
        });
        peers.Step(4);
    }
};

TEST_F(DoorPeers, OnlyTheHostLetsSoldiersOutAndBringsTheDoorDown) {
    From(kJoiner, "ReleaseMook", true);
    From(kJoiner, "TriggerCollapse", false);
    for (std::size_t i : {kHostPeer, std::size_t{2}}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(doors[i]->mookCount, 0);
        EXPECT_FALSE(soldiers[i]->exitingDoor);
        EXPECT_FALSE(doors[i]->isDestroyed);
    }
    From(kHostPeer, "ReleaseMook", true);
    From(kHostPeer, "TriggerCollapse", false);
    peers.Step(6);  // the collapse starts a tenth of a second after the host's word
    for (std::size_t i : {kJoiner, std::size_t{2}}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(doors[i]->mookCount, 1);
        EXPECT_EQ(soldiers[i]->originDoor.get(), doors[i].get());
        EXPECT_TRUE(doors[i]->isDestroyed);
        // Every peer's door gives way alike.
        EXPECT_FLOAT_EQ(doors[i]->destroyedDelay, doors[kJoiner]->destroyedDelay);
    }
}

class NearDoorPeers : public DoorPeers {
  protected:
    void SetUp() override { Make(true); }
};

// The host's hero walks up to the door and stands a cell from it; every peer
// has him there. The door gives way on one frame everywhere, and no peer hears
// a collapse from anyone but the host.
TEST_F(NearDoorPeers, AHeroCloseByBringsTheDoorDownOnOneFrameFromTheHostsWordAlone) {
    std::vector<std::unique_ptr<engine::ConsoleCapture>> logs;
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        logs.push_back(std::make_unique<engine::ConsoleCapture>(peers.engines[i]->console()));
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] { return &PeerHero(PID(std::uint8_t{6}), 16.0f * 21); });
    int fellAt[3] = {-1, -1, -1};
    for (int f = 0; f < 120; ++f) {
        peers.Step();
        for (std::size_t i = 0; i < 3; ++i)
            if (fellAt[i] < 0 && doors[i]->isDestroyed) fellAt[i] = f;
    }
    ASSERT_GE(fellAt[0], 0) << "the door gave way on the host";
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(fellAt[i], fellAt[0]) << "on the host's frame";
        EXPECT_FLOAT_EQ(doors[i]->destroyedDelay, doors[0]->destroyedDelay);
        EXPECT_FALSE(logs[i]->Contains("TriggerCollapse")) << "a collapse refused here";
    }
}

}  // namespace
