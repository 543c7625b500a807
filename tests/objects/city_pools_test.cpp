// The shipped city's pools as it loads: the two blood pools in the dip of
// the house's floor lie walled in by the floor and stay full, while the two
// acid pools in the open street past the hatch drain through their open side
// down to a tenth, as a pool with nothing beside it does.

#include <gtest/gtest.h>

#include <filesystem>

#include "../map/level_fixture.hpp"
#include "map/level_file.hpp"
#include "objects/pools.hpp"

namespace {

class CityPools : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                             "content/levels/10_city.bytes"));
    }
    DoodadBloodPool* PoolAt(int c, int r) {
        for (auto* p : engine_.FindObjectsOfType<DoodadBloodPool>())
            if (p->collumn == c && p->row == r) return p;
        return nullptr;
    }
};

TEST_F(CityPools, TheHousesBloodStaysInItsDipAndTheStreetsAcidDrainsAway) {
    engine_.StepFrames(3 * 60);
    for (int c : {14, 15}) {
        SCOPED_TRACE(c);
        DoodadBloodPool* blood = PoolAt(c, 2);
        ASSERT_NE(blood, nullptr);
        EXPECT_EQ(blood->fluidType, FluidType::Blood);
        EXPECT_EQ(blood->fullness, 1.0f) << "walled in by the floor";
    }
    for (int c : {42, 43}) {
        SCOPED_TRACE(c);
        DoodadBloodPool* acid = PoolAt(c, 3);
        ASSERT_NE(acid, nullptr);
        EXPECT_EQ(acid->fluidType, FluidType::Acid);
        EXPECT_NEAR(acid->fullness, 0.1f, 1e-4f) << "open to the street";
    }
}

}  // namespace
