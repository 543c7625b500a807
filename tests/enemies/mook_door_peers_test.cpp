// Who may tell a door to let a soldier out or to give way, on three peers: the
// host's calls land on every peer, a joiner's change nothing on the others.

#include <gtest/gtest.h>

#include <vector>

#include "enemies/mook_trooper.hpp"
#include "enemy_fixture.hpp"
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

    void SetUp() override {
        FightPeers(peers, {6, 7, 8}, 40, 10);
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            peers.On(i, [&] {
                auto& doorGo = engine::GameObject::Create("door");
                doorGo.transform().SetPosition({16.0f * 20, kFloor, 0.0f});
                auto& door = doorGo.AddComponent<MookDoor>();
                door.closedAtStart = true;  // nothing of its own while the test sends
                door.collapseWhenNear = false;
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
                                false);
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
    for (std::size_t i : {kJoiner, std::size_t{2}}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(doors[i]->mookCount, 1);
        EXPECT_EQ(soldiers[i]->originDoor.get(), doors[i].get());
        EXPECT_TRUE(doors[i]->isDestroyed);
        // Every peer's door gives way alike.
        EXPECT_FLOAT_EQ(doors[i]->destroyedDelay, doors[kJoiner]->destroyedDelay);
    }
}

}  // namespace
