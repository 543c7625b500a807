// A propane tank flying sideways knocks the fragile thing just ahead of it,
// with a puff where it is hit.

#include "engine/math/quaternion.hpp"
#include "feedback/effect_feedback.hpp"
#include "terrain/propane_block.hpp"
#include "terrain_fixture.hpp"

using terrain_test::TerrainFixture;

namespace {

class PuffLog : public EffectFeedback {
  public:
    std::vector<engine::Vector2> puffs;
    void ProjectilePuff(float x, float y) override { puffs.push_back({x, y}); }
};

TEST_F(TerrainFixture, ASidewaysPropaneTankKnocksTheFragileThingAheadWithAPuff) {
    auto data = level_test::Draw(
        {std::string(24, '.'), std::string(24, '.'), std::string(24, '.'), std::string(24, 'T')});
    data->propaneTankSpawnProbability = 0;
    Load(data);
    BlockEffects::Install(effects_);
    engine_.Step();
    PuffLog log;
    EffectFeedback::Install(&log);
    auto* tank = Place<PropaneBlock>(GroundType::PropaneBarrel, 3, 1);
    ASSERT_NE(tank, nullptr);
    tank->RegisterBlockOnNetwork();
    tank->zAngle = -90.0f;  // lying on its side, its top to the right
    ASSERT_GT(tank->UpAxis().x, 0.5f);
    // A fence a few cells ahead, on the fragile layer.
    engine::GameObject& fence =
        engine_.Instantiate(engine_.Template("Jungle Fence"), Map::GetCenterPosition(9, 1),
                            engine::Quaternion::identity());
    engine_.Step();
    tank->Launch();
    ASSERT_TRUE(tank->flying);
    Seconds(1.0f);  // it reaches the fence in about 0.75 s
    EffectFeedback::Install(nullptr);
    ASSERT_FALSE(log.puffs.empty()) << "the fence was knocked as the tank reached it";
    EXPECT_NEAR(log.puffs.front().x, fence.transform().position().x, 10.0f);
}

}  // namespace
