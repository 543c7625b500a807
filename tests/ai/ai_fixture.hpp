#pragma once
// A small level with a soldier and his brain on it, for the brain's own rules.
// The brain's clock is set by hand where a rule counts time.

#include <gtest/gtest.h>

#include "../units/character_fixture.hpp"
#include "ai/mook_trooper_ai.hpp"
#include "ai/path_agent.hpp"
#include "enemies/mook_trooper.hpp"

namespace ai_test {

using namespace units_test;

class BrainTest : public CharacterTest {
  protected:
    MookTrooper* soldier = nullptr;
    PolymorphicAI* brain = nullptr;

    // A w x h level, ground on row 0, and the sight masks the map sets.
    void Level(int w, int h) {
        FlatLevel(w, h);
        Map::State().groundLayer =
            engine::LayerMask::GetMask({"Ground", "IndestructibleGround", "LargeObjects"});
        Map::State().ladderLayer = engine::LayerMask::GetMask({"Ladders"});
    }
    // A soldier standing on row 0 in column c, facing `facing`, with his brain
    // (of type B) beside him.
    template <class B = PolymorphicAI>
    B& Soldier(int c, int facing = 1) {
        auto& go = engine_.CreateObject("soldier");
        go.transform().SetPosition({16.0f * c, kFloor, 0.0f});
        go.transform().SetLocalScale({static_cast<float>(facing), 1.0f, 1.0f});
        soldier = &go.AddComponent<MookTrooper>();
        soldier->SetXY(16.0f * c, kFloor);
        soldier->SetPosition();
        soldier->CalculateGridPosition();
        go.AddComponent<PathAgent>();
        auto& b = go.AddComponent<B>();
        brain = &b;
        return b;
    }
    // Runs the head action `n` times with the clock at `t`.
    void Run(int n, float t) {
        brain->t = t;
        for (int i = 0; i < n; ++i) brain->RunQueue();
    }
    std::vector<EnemyActionType> Types() const {
        std::vector<EnemyActionType> out;
        for (const ActionPtr& a : brain->actionQueue) out.push_back(a->type);
        return out;
    }
};

}  // namespace ai_test
