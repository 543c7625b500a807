#pragma once
// Three fighting peers, each with its copy of one face-hugger on the floor at
// column 10, its brain not thinking on its own: the tests drive the brain's
// queue from its owner and watch the copies.

#include <gtest/gtest.h>

#include <vector>

#include "ai/facehugger_ai.hpp"
#include "enemy_fixture.hpp"
#include "units/face_hugger.hpp"

namespace enemy_test {

template <class Param>
class HuggerBrains : public ::testing::TestWithParam<Param> {
  protected:
    static constexpr std::size_t kPeers = 3;
    PeerGroup peers;
    std::vector<PolymorphicAI*> brains;

    void SetUp() override {
        FightPeers(peers, {6, 7, 8}, 48, 10);
        PolymorphicAI::thinkingEnabled = false;
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                auto& go = engine::GameObject::Create("alien");
                auto& u = go.AddComponent<AlienFaceHugger>();
                u.health = u.maxHealth = 5;
                u.SetXY(16.0f * 10, kFloor);
                u.SetPosition();
                go.AddComponent<PathAgent>();
                brains.push_back(&go.AddComponent<FacehuggerAI>());
                RegisterDeterministic(go);
                return 0;
            });
        peers.Step(2);
    }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }

    // The host's brain, alerted to player 0, waits a long while: the queue its
    // copies get from it.
    void AlertTheHostsBrain() {
        peers.On(0, [&] {
            PolymorphicAI& b = *brains[0];
            b.mentalState = MentalState::Alerted;
            b.seenEnemyNum = 0;
            b.AddAction(EnemyActionType::Wait, 5.0f);
            return 0;
        });
    }
};

}  // namespace enemy_test
