// The shipped levels carry the scenery drawn as plain pictures that their
// themes call for, loaded where their records say, at their depths, and with
// nothing that collides.

#include <map>
#include <string>

#include "engine/physics/collider.hpp"
#include "level_fixture.hpp"
#include "map/level_file.hpp"

using level_test::LevelFixture;
using D = DoodadType;

namespace {

// How a kind's z is checked: Plain is exactly 5, Slope is 5 plus a share of its height in the
// level, and Jitter, whose depth is drawn at random, is only held to a range.
enum class Depth { Plain, Slope, Jitter };

// Any kind not named here falls to Plain, so a new scenery kind placed deeper than 5 needs its
// case added or its exact check fails.
Depth DepthOf(D type) {
    switch (type) {
        case D::TreeBackground:
        case D::TreeBushBackground:
        case D::TreeBushForeground:
            return Depth::Jitter;
        case D::TreeFoliageBackground:
        case D::CityBackgroundProp:
        case D::DesertParallax:
        case D::DesertParallaxFiller:
            return Depth::Slope;
        default:
            return Depth::Plain;
    }
}

// Picks which doodads the test looks at. A kind that is not listed is skipped before it is
// counted, so its position goes unchecked, and naming it in a level's table below makes the final
// comparison fail.
bool Scenery(D type) {
    switch (type) {
        case D::Scaffolding:
        case D::ScaffoldingBackground:
        case D::TreeBackground:
        case D::TreeBushBackground:
        case D::TreeBushForeground:
        case D::TreeFoliageBackground:
        case D::PureEvilDecor:
        case D::WaterSource:
        case D::BackgroundWindowFactory:
        case D::BackgroundWindowStone:
        case D::BackgroundWindowVault:
        case D::BackgroundWindowCity:
        case D::SandstormDebris:
        case D::BackgroundTrench:
        case D::BackgroundTemple:
        case D::CityBackgroundProp:
        case D::DesertParallax:
        case D::DesertParallaxFiller:
        case D::Parallax3:
        case D::Parallax2:
        case D::Parallax1:
        case D::Cloud:
        case D::CaveParallax1:
        case D::CaveParallax2:
        case D::CaveParallax3:
        case D::ParallaxDecoration:
            return true;
        default:
            return false;
    }
}

}  // namespace

TEST_F(LevelFixture, ShippedLevelsPlaceTheirThemesSceneryAtItsDepths) {
    // These three tables are shared by pairs of levels, so changing the scenery of one means
    // changing its partner alike or giving it a table of its own.
    const std::map<D, int> kWoods = {{D::TreeBackground, 2},     {D::TreeFoliageBackground, 2},
                                     {D::TreeBushBackground, 2}, {D::TreeBushForeground, 1},
                                     {D::Parallax3, 1},          {D::Parallax2, 1},
                                     {D::Parallax1, 1},          {D::Cloud, 2}};
    const std::map<D, int> kDesert = {{D::DesertParallax, 2},  {D::DesertParallaxFiller, 1},
                                      {D::SandstormDebris, 2}, {D::Parallax3, 1},
                                      {D::Parallax2, 1},       {D::Cloud, 1}};
    const std::map<D, int> kHell = {{D::PureEvilDecor, 3}, {D::Parallax3, 1}, {D::Parallax2, 1}};
    const struct {
        const char* file;
        // The exact number of doodads of each kind in the level's record. A kind with none must be
        // left out, since an entry of 0 would not equal a missing one.
        std::map<D, int> kinds;
    } levels[] = {
        {"01_first_steps.bytes",
         {{D::TreeFoliageBackground, 2},
          {D::ScaffoldingBackground, 1},
          {D::Parallax3, 1},
          {D::Parallax2, 1},
          {D::Parallax1, 1},
          {D::Cloud, 2},
          {D::ParallaxDecoration, 2}}},
        {"10_city.bytes",
         {{D::BackgroundWindowCity, 3},
          {D::CityBackgroundProp, 2},
          {D::ScaffoldingBackground, 1},
          {D::Scaffolding, 1},
          {D::Parallax3, 1},
          {D::Parallax1, 1},
          {D::ParallaxDecoration, 4}}},
        {"03_tower.bytes", {{D::BackgroundWindowCity, 1}, {D::ScaffoldingBackground, 1}}},
        {"36_the_vault.bytes", {{D::BackgroundWindowVault, 4}}},
        {"05_valley.bytes", kWoods},
        {"49_the_night_woods.bytes", kWoods},
        {"07_the_rift.bytes", kHell},
        {"11_hell.bytes", kHell},
        {"37_the_dripping_roof.bytes",
         {{D::CaveParallax3, 1}, {D::CaveParallax2, 1}, {D::CaveParallax1, 1}}},
        {"21_sandstorm.bytes", kDesert},
        {"47_the_dust_storm.bytes", kDesert},
        {"09_oil_works.bytes", {{D::BackgroundWindowFactory, 2}}},
        {"17_convoy.bytes", {{D::BackgroundTrench, 2}}},
        {"08_village.bytes", {{D::BackgroundTemple, 1}}},
        {"38_gull_shore.bytes", {{D::WaterSource, 1}}},
        {"04_bunker.bytes", {{D::BackgroundWindowStone, 2}}},
    };
    for (const auto& level : levels) {
        SCOPED_TRACE(level.file);
        std::shared_ptr<MapData> record =
            LevelFile::Read(KAVOX_SOURCE_DIR "/content/levels/" + std::string(level.file));
        // The load fills in each doodad's `entity` on this same record, so it has to come before
        // the loop that reads them.
        Load(record);
        std::map<D, int> found;
        for (const auto& d : record->DoodadList()) {
            if (!Scenery(d->type)) continue;
            SCOPED_TRACE(static_cast<int>(d->type));
            ++found[d->type];
            // A missing entity ends the whole test here, leaving the later levels unchecked,
            // because the lines below would dereference it.
            ASSERT_TRUE(d->entity);
            // A cell is 16 units; a doodad stands at depth 5, the sloped kinds
            // y / 5120 deeper.
            const engine::Vector3 p = d->entity->transform().position();
            // The object stands at its cell's lower corner, not its middle: column 10, row 3 gives
            // (160, 48).
            const float x = 16.0f * static_cast<float>(d->position->collumn);
            const float y = 16.0f * static_cast<float>(d->position->row);
            EXPECT_FLOAT_EQ(p.x, x);
            EXPECT_FLOAT_EQ(p.y, y);
            switch (DepthOf(d->type)) {
                case Depth::Plain:
                    EXPECT_FLOAT_EQ(p.z, 5.0f);
                    break;
                case Depth::Slope:
                    // The slope follows the world height, so row 3, at y 48, gives 5 + 48 / 5120 =
                    // 5.009375, and row 0 gives exactly 5.
                    EXPECT_FLOAT_EQ(p.z, 5.0f + y / 5120.0f);
                    break;
                case Depth::Jitter:
                    // Up to 0.05 deeper, and a doodad (the bush in front) up
                    // to 0.1 more of its own.
                    EXPECT_GE(p.z, 5.0f);
                    // The bush's limit is the two spreads added, 5 + 0.05 + 0.1; both upper bounds
                    // are exclusive.
                    EXPECT_LT(p.z, d->type == D::TreeBushForeground ? 5.15f : 5.05f);
                    break;
            }
            // Scenery is looked at, never stood on or shot through.
            EXPECT_EQ(d->entity->GetComponentInChildren<engine::Collider>(true), nullptr);
            // It stands on the ground of its column; a cloud floats above
            // the top of the level, outside the loaded area, placed all the same.
            if (d->type == D::Cloud) {
                // Being at or above `Height()`, a cloud has no ground to stand on, so it leaves
                // the loop before the check of the cell beneath it.
                EXPECT_GE(d->position->row, record->Height());
                continue;
            }
            // The cell looked at is the one directly below, so every kind but the cloud needs a
            // row of at least 1 and a filled foreground cell under it.
            EXPECT_NE(record->GetForegroundGroundType(d->position->collumn, d->position->row - 1),
                      GroundType::Empty);
        }
        // Compares both ways: a kind too few, too many or not expected at all fails, so adding
        // scenery to one of these levels means updating its table.
        EXPECT_EQ(found, level.kinds);
    }
}
