// Water as it is drawn: the parts of a cell's tile cut to the published
// heights, a source feeding the cell the fluid rounds it to, and the valley's
// spring filling its hollow in play.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "../map/level_fixture.hpp"
#include "effects/water/water_looks.hpp"
#include "engine/render/sprite_sm.hpp"
#include "fluid/fluid_controller.hpp"
#include "map/level_file.hpp"
#include "triggers/trigger_factory.hpp"

namespace {
class WaterPlay : public level_test::LevelFixture {};
}  // namespace

TEST_F(WaterPlay, ATileCutsItsPartsToTheHeights) {
    auto& go = engine_.CreateObject("water");
    Water& w = go.AddComponent<Water>();
    w.Build();
    const auto on = [](engine::SpriteSM* q) { return q->enabled(); };
    w.Draw(false, false, false, false, 0.0f, 0.0f);
    EXPECT_FALSE(on(w.stillWater) || on(w.fallingWater) || on(w.waterSurface) || on(w.normalMap));
    // Standing at a quarter, pouring at full without an offset.
    w.Draw(true, true, true, false, 0.25f, 1.0f);
    ASSERT_TRUE(on(w.stillWater) && on(w.fallingWater) && on(w.waterSurface) && on(w.normalMap));
    EXPECT_FLOAT_EQ(w.stillWater->height(), 4.0f);
    EXPECT_FLOAT_EQ(w.stillWater->offset().y, -6.0f) << "on the cell's bottom edge";
    EXPECT_FLOAT_EQ(w.fallingWater->height(), 12.0f) << "the pour stops at the standing water";
    EXPECT_FLOAT_EQ(w.fallingWater->offset().y, 2.0f) << "hanging from the top edge";
    EXPECT_FLOAT_EQ(w.fallingWater->lowerLeftPixel().y, 12.0f);
    EXPECT_FLOAT_EQ(w.normalMap->height(), 4.0f);
    EXPECT_FLOAT_EQ(w.waterSurface->transform().localPosition().y, -4.0f);
    // Full: the standing part fills the cell and a pour gets no height.
    w.Draw(true, false, true, false, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(w.stillWater->height(), 16.0f);
    EXPECT_FLOAT_EQ(w.stillWater->offset().y, 0.0f);
    EXPECT_FLOAT_EQ(w.fallingWater->height(), 0.0f);
    EXPECT_FALSE(on(w.waterSurface));
}

TEST_F(WaterPlay, TheValleysSpringFillsItsHollow) {
    const auto file = std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/05_valley.bytes";
    std::shared_ptr<MapData> record = LevelFile::Read(file);
    Load(record);
    engine_.Step();
    std::shared_ptr<TriggerAction> spring;
    for (const auto& t : record->TriggerList())
        if (t->name == "spring")
            for (const auto& a : *t->actions) spring = TriggerFactory::CreateAction(a);
    ASSERT_NE(spring, nullptr) << "the valley has a spring";
    spring->Start();
    engine_.Step();
    WaterSource* source = engine_.FindObjectOfType<WaterSource>();
    ASSERT_NE(source, nullptr);
    // Spawned at a cell's corner, (88, 152): the cell it rounds to, as the fluid's own.
    EXPECT_EQ(source->col, 6);
    EXPECT_EQ(source->row, 10);
    FluidController* fluid = FluidController::InstanceIfAny();
    ASSERT_TRUE(fluid && fluid->myJob && fluid->myJob->Running()) << "the spring set the fluid up";
    EXPECT_EQ(fluid->myJob->Width(), Map::Width());
    WaterLooks* looks = engine_.FindObjectOfType<WaterLooks>();
    ASSERT_NE(looks, nullptr);
    bool pooled = false, poured = false;
    for (int f = 0; f < 600 && !pooled; ++f) {
        engine_.Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto picture = fluid->myJob->Published();
        for (int c = 5; c <= 7; ++c) {
            const DrawInfo& d = (*picture)[static_cast<std::size_t>(5) * Map::Width() + c];
            pooled = pooled || (d.still && looks->TileAt(c, 5) != nullptr &&
                                looks->TileAt(c, 5)->stillWater->enabled());
        }
        for (int r = 6; r <= 9; ++r)
            poured = poured || (*picture)[static_cast<std::size_t>(r) * Map::Width() + 6].falling;
    }
    EXPECT_TRUE(poured) << "the water poured down from the spring";
    EXPECT_TRUE(pooled) << "and stood in the hollow, drawn";
    EXPECT_GT(looks->Tiles(), 0);
}
