// The platform a soldier carries over his head: off until he sinks in
// quicksand, then something a hero stands on, each step pushing him down; off
// again once he is out.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "enemies/mook.hpp"
#include "enemies/step_on_mook_platform.hpp"
#include "units/grid_probe.hpp"

namespace {

class SoldierPlatforms : public level_test::LevelFixture {};

TEST_F(SoldierPlatforms, ASoldierSinkingInQuicksandCarriesAPlatformOverHisHead) {
    Load(level_test::Draw({
        "............",
        "..X.....M...",
        "#######QQQ##",
        "############",
    }));
    engine_.Step();
    Mook* m = engine_.FindObjectsOfType<Mook>().at(0);
    StepOnMookPlatform* platform = m->standOnMookPlatform.get();
    ASSERT_NE(platform, nullptr);
    EXPECT_FALSE(platform->gameObject().activeInHierarchy());
    // Nothing to stand on over him yet.
    EXPECT_FALSE(GridProbe::Down(m->x, m->y + 40.0f, 30.0f, GridProbe::Platform));
    for (int f = 0; f < 60 && !m->isInQuicksand; ++f) engine_.Step();
    ASSERT_TRUE(m->isInQuicksand);
    EXPECT_TRUE(platform->gameObject().activeInHierarchy());
    // A hero coming down on him lands on the platform over his head...
    auto hit = GridProbe::Down(m->x, m->y + 40.0f, 30.0f, GridProbe::Platform);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &platform->gameObject());
    // ...and each step on it pushes him 20 further down.
    const float before = m->yI;
    platform->gameObject().SendMessage("StepOn", static_cast<TestMarvadiAnim*>(nullptr));
    EXPECT_FLOAT_EQ(m->yI, before - 20.0f);
}

}  // namespace
