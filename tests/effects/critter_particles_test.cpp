// Blood sprayed over the ground knocks the critters it lands on, each once: a
// fly beside the spray takes off, one far from it stays where it sat.

#include <gtest/gtest.h>

#include "effects_fixture.hpp"
#include "objects/critters.hpp"
#include "terrain/block.hpp"

namespace {

class CritterParticles : public effects_test::EffectsFixture {
  protected:
    void SetUp() override { MakeLevel(); }
    // Earth along row `row` from column c0 to c1.
    void Floor(int c0, int c1, int row) {
        game_layers::Register();
        for (int c = c0; c <= c1; ++c) {
            auto& go = engine_.CreateObject("block");
            go.SetLayer(engine::LayerMask::NameToLayer("Ground"));
            go.transform().SetPosition(Map::GetCenterPosition(c, row));
            auto& block = go.AddComponent<Block>();
            block.collumn = c;
            block.row = row;
            (*Map::State().blocks)(c, row) = &block;
            (*Map::GetMapData()->foregroundBlocks)(c, row) = TerrainType::Earth;
        }
    }
    PissFly& Fly(float x, float y) {
        auto& go = engine_.CreateObject("fly");
        go.transform().SetPosition({x, y, 0});
        auto& fly = go.AddComponent<PissFly>();
        fly.yCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        return fly;
    }
};

TEST_F(CritterParticles, SprayedBloodKnocksTheCritterItLandsOnAndNoOther) {
    Floor(4, 16, 5);
    // The floor's top is at y 96; a critter sits in the middle of the cell above.
    const float ground = Map::GetCenterPosition(10, 5).y + 8.0f;
    PissFly& near = Fly(Map::GetCenterPosition(10, 6).x, ground + 8.0f);
    PissFly& far = Fly(Map::GetCenterPosition(15, 6).x, ground + 8.0f);
    Frames(1);
    EffectsController::CreateBloodParticles(BloodColor::Red, near.transform().position().x,
                                            ground + 12.0f, 12, 2, 2, 10, 0, -60);
    for (int i = 0; i < 60 && !near.hasBeenknocked; ++i) Frames(1);
    EXPECT_TRUE(near.hasBeenknocked) << "the blood came down on it";
    EXPECT_FALSE(far.hasBeenknocked);
    Frames(30);
    EXPECT_GT(near.transform().position().y, ground + 8.0f) << "it flies up";
    EXPECT_LT(near.transform().position().x, Map::GetCenterPosition(10, 6).x) << "and off left";
}

}  // namespace
