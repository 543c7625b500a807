// Standing in a pool: a unit on a block with a pool on top is submerged in it,
// so it is drawn 8 deeper, and the dust of its jump takes the colour of its
// footing (red in a pool, oil on oily ground, none on bare earth).

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../map/level_fixture.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/doodad_info.hpp"
#include "objects/pools.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

struct JumpDust : EffectFeedback {
    std::vector<BloodColor> colours;
    void JumpPoof(float, float, int, BloodColor color) override { colours.push_back(color); }
};

class PoolFooting : public level_test::LevelFixture {
  protected:
    JumpDust dust;
    PoolFooting() {
        auto data = level_test::Draw({
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "##############################",
        });
        // A blood pool on the floor at column 6.
        data->DoodadList().push_back(
            std::make_shared<DoodadInfo>(GridPoint::New(6, 1), DoodadType::IndoorDoodad, 9));
        Load(data);
        engine_.Step(1.0f / 60.0f);
        EffectFeedback::Install(&dust);
    }
    ~PoolFooting() override { EffectFeedback::Uninstall(&dust); }

    // A hero standing at column c, who jumps once he has settled.
    TestMarvadiAnim& JumpAt(int c) {
        auto& go = engine_.CreateObject("hero");
        const engine::Vector3 floor = Map::GetCenterPosition(c, 0);
        go.transform().SetPosition({floor.x, floor.y + 8.0f, 0.0f});
        auto& hero = go.AddComponent<TestMarvadiAnim>();
        hero.SetUpHero(0, false);
        auto input = std::make_shared<ScriptedUnitInput>();
        hero.player = input;
        Step(30);
        UnitButtons jump;
        jump.buttonJump = true;
        input->Queue(jump, 1);
        input->Queue(UnitButtons{}, 1);
        Step(2);
        return hero;
    }
    void Step(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(1.0f / 60.0f);
    }
};

TEST_F(PoolFooting, APoolUnderfootSubmergesAndTintsTheJumpDust) {
    ASSERT_EQ(engine_.FindObjectsOfType<DoodadBloodPool>().size(), 1u);
    ASSERT_TRUE(Front(6, 0)->hasBloodPoolAbove);
    EXPECT_FALSE(Front(9, 0)->hasBloodPoolAbove);

    TestMarvadiAnim& inPool = JumpAt(6);
    EXPECT_EQ(dust.colours, std::vector<BloodColor>{BloodColor::Red});

    // Settled again in the pool: drawn at its depth plus 8.
    Step(60);
    ASSERT_EQ(inPool.blockCurrentlyStandingOn.get(), Front(6, 0));
    EXPECT_TRUE(inPool.IsSubmergedInPool());
    EXPECT_FLOAT_EQ(inPool.transform().position().z, inPool.zOffset + 8.0f);
    engine::Destroy(inPool.gameObject());

    dust.colours.clear();
    TestMarvadiAnim& dry = JumpAt(14);
    EXPECT_EQ(dust.colours, std::vector<BloodColor>{BloodColor::None});
    Step(60);
    EXPECT_FALSE(dry.IsSubmergedInPool());
    EXPECT_FLOAT_EQ(dry.transform().position().z, dry.zOffset);
    engine::Destroy(dry.gameObject());

    dust.colours.clear();
    Front(20, 0)->isOily = true;
    JumpAt(20);
    EXPECT_EQ(dust.colours, std::vector<BloodColor>{BloodColor::Oil});
}

}  // namespace
