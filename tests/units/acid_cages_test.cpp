// Acid eats cages: a covered unit pressed against a cage it faces hurts the cage
// with acid every frame, and each bite gives it 0.3 s more before it melts.

#include <gtest/gtest.h>

#include <cmath>

#include "../map/level_fixture.hpp"
#include "engine/time/time.hpp"
#include "terrain/cage.hpp"
#include "units/character_controller.hpp"

namespace {

class AcidCages : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        Load(level_test::Draw({"............", "............", "..M.....C...", "TTTTTTTTTTTT"}));
        engine_.StepFrames(3);
        for (auto* c : engine_.FindObjectsOfType<Cage>()) cage = c;
        for (auto* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
            if (u->playerNum() < 0) soldier = u;
    }
    Cage* cage = nullptr;
    TestMarvadiAnim* soldier = nullptr;
};

TEST_F(AcidCages, ACoveredUnitFacingACageBitesItAndLastsLonger) {
    ASSERT_TRUE(cage && soldier);
    const struct {
        float gap;  // from the cage's left side to the unit
        float facing;
        bool bites;
    } cases[] = {{4.0f, 1.0f, true}, {4.0f, -1.0f, false}, {8.0f, 1.0f, false}};
    for (const auto& k : cases) {
        soldier->CoverInAcidRPC();
        ASSERT_TRUE(soldier->HasBeenCoveredInAcid());
        soldier->SetXY(cage->x - 8.0f - k.gap, soldier->y);
        soldier->xI = 0.0f;
        const engine::Vector3 s = soldier->transform().localScale();
        soldier->transform().SetLocalScale({k.facing * std::abs(s.x), s.y, s.z});
        soldier->acidMeltTimer = 2.0f;
        const int health = cage->health;
        soldier->RunCoveredInAcid();
        // The ray starts 4 behind the unit: a gap of 4 puts the cage 8 ahead
        // of it, inside 6 + 3; a gap of 8 puts it 12 ahead.
        const float dt = engine::Time::deltaTime();
        EXPECT_NEAR(soldier->acidMeltTimer, 2.0f - dt + (k.bites ? 0.3f : 0.0f), 1e-4f)
            << k.gap << " " << k.facing;
        EXPECT_EQ(cage->health < health, k.bites) << k.gap << " " << k.facing;
    }
}

}  // namespace
