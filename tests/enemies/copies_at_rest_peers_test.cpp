// An enemy's copies on three peers: only the owner's brain may say where its
// unit rests.

#include <gtest/gtest.h>

#include <vector>

#include "ai/facehugger_ai.hpp"
#include "ai/path_agent.hpp"
#include "enemy_fixture.hpp"
#include "net/networking.hpp"
#include "units/face_hugger.hpp"

namespace {
using namespace enemy_test;

constexpr std::size_t kPeers = 3;

class CopiesAtRest : public ::testing::Test {
  protected:
    PeerGroup peers;

    void SetUp() override {
        FightPeers(peers, {6, 7, 8}, 48, 10);
        PolymorphicAI::thinkingEnabled = false;
    }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }

    // A unit of kind U with brain B at column c on every peer, under one id.
    template <class U, class B>
    std::vector<Unit*> Everywhere(int c) {
        std::vector<Unit*> out;
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                auto& go = engine::GameObject::Create("alien");
                auto& u = go.AddComponent<U>();
                u.health = u.maxHealth = 5;
                u.SetXY(16.0f * c, kFloor);
                u.SetPosition();
                go.AddComponent<PathAgent>();
                go.AddComponent<B>();
                RegisterDeterministic(go);
                out.push_back(&u);
                return 0;
            });
        return out;
    }
    // Peer `from` sends its copy's brain a queue of one wait, naming (x, floor)
    // as where its unit stands idle; then the call has time to run.
    void SendRest(std::size_t from, const std::vector<Unit*>& units, float x) {
        peers.On(from, [&] {
            std::vector<ActionObject> queue{ActionObject(EnemyActionType::Wait, 2.0f)};
            Networking::RPC(PID::TargetOthers(), RpcSignature(*units[from]->enemyAI, "Sync"), true,
                            queue, MentalState::Idle, x, kFloor, -1,
                            static_cast<int>(ActionState::Idle));
            return 0;
        });
        peers.Step(3);
    }
    float X(std::size_t i, const std::vector<Unit*>& units) {
        return peers.On(i, [&] { return units[i]->x; });
    }
};

// A joiner's word on where the host's unit rests moves no copy: the host's
// unit and the other joiner's copy stay where they are.
TEST_F(CopiesAtRest, AJoinerCannotSayWhereTheHostsUnitRests) {
    const std::vector<Unit*> units = Everywhere<AlienFaceHugger, FacehuggerAI>(10);
    peers.Step(2);
    const float owners = X(0, units);
    SendRest(1, units, owners + 20.0f);
    EXPECT_FLOAT_EQ(X(0, units), owners);
    EXPECT_FLOAT_EQ(X(2, units), owners);
}

// The host's unit walks a path left, drops it for a wait (as a leap's aim
// does), then walks a path right: its copies walk right with it, rather than
// on along the route of the walk the host dropped.
TEST_F(CopiesAtRest, ACopyDropsTheRouteOfAWalkItsOwnerDropped) {
    const std::vector<Unit*> units = Everywhere<AlienFaceHugger, FacehuggerAI>(20);
    peers.Step(2);
    // The host's brain chooses, as its thinking does.
    auto owners = [&](auto&& f) {
        peers.On(0, [&] {
            const PolymorphicAI::Choice choice(*units[0]->enemyAI);
            f(*units[0]->enemyAI, units[0]->row);
            return 0;
        });
    };
    owners([](PolymorphicAI& b, int row) {
        b.AddAction(EnemyActionType::FollowPath, GridPoint(8, row));
    });
    peers.Step(20);
    owners([](PolymorphicAI& b, int) {
        b.AddAction(EnemyActionType::Wait, 0.5f, QueueMode::Clear);
        b.DropRoute();
    });
    peers.Step(40);
    const float start = X(0, units);
    owners([](PolymorphicAI& b, int row) {
        b.AddAction(EnemyActionType::FollowPath, GridPoint(30, row), QueueMode::Clear);
    });
    peers.Step(30);
    EXPECT_GT(X(0, units), start + 16.0f) << "the host's unit walks right";
    for (std::size_t i = 1; i < kPeers; ++i)
        EXPECT_NEAR(X(i, units), X(0, units), 8.0f) << "peer " << i;
}

// The owner's queues wait a tenth of a second before they start; a copy holds
// at most 16 of them, however many the owner sends at once, and the newest
// still starts.
TEST_F(CopiesAtRest, ACopyHoldsAtMostSixteenWaitingQueues) {
    const std::vector<Unit*> units = Everywhere<AlienFaceHugger, FacehuggerAI>(20);
    peers.Step(2);
    peers.On(0, [&] {
        for (int k = 1; k <= 40; ++k) {
            std::vector<ActionObject> queue{ActionObject(EnemyActionType::Wait, float(k))};
            Networking::RPC(PID::TargetOthers(), RpcSignature(*units[0]->enemyAI, "Sync"), true,
                            queue, MentalState::Idle, units[0]->x, kFloor, -1,
                            static_cast<int>(ActionState::Idle));
        }
        return 0;
    });
    peers.Step(3);
    for (std::size_t i = 1; i < kPeers; ++i)
        EXPECT_EQ(peers.On(i, [&] { return units[i]->enemyAI->OrdersWaiting(); }), 16u)
            << "peer " << i;
    peers.Step(12);
    for (std::size_t i = 1; i < kPeers; ++i) {
        EXPECT_EQ(peers.On(i, [&] { return units[i]->enemyAI->OrdersWaiting(); }), 0u);
        const ActionObject* head = peers.On(i, [&] { return units[i]->enemyAI->CurrentAction(); });
        ASSERT_NE(head, nullptr) << "peer " << i;
        EXPECT_GT(head->duration, 39.0f) << "the 40th queue runs on peer " << i;
    }
}

}  // namespace
