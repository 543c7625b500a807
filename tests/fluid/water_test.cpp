// Water as it is drawn: the parts of a cell's tile cut to the published
// heights, a source feeding the cell the fluid rounds it to, the valley's
// spring filling its hollow in play, and the valley's water stepping ten times
// a second of level time, the same in every run however fast its thread.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "../map/level_fixture.hpp"
#include "effects/water/water_looks.hpp"
#include "engine/render/sprite_sm.hpp"
#include "fluid/fluid_controller.hpp"
#include "map/level_file.hpp"
#include "triggers/trigger_factory.hpp"

namespace {
class WaterPlay : public level_test::LevelFixture {};

std::shared_ptr<MapData> Valley() {
    return LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                           "content/levels/05_valley.bytes");
}

void StartTheSpring(const MapData& record) {
    for (const auto& t : record.TriggerList())
        if (t->name == "spring")
            for (const auto& a : *t->actions) TriggerFactory::CreateAction(a)->Start();
}

// One run of the valley in an engine of its own: the spring set going, then
// `frames` frames of 1/60 s. The fluid's thread is slowed by `threadDelay` a
// step, the main thread by `frameDelay` a frame.
struct ValleyRun {
    int handed = 0, taken = 0, tiles = 0;
    std::vector<int> shownPerFrame;  // cells the published picture shows, each frame
    std::vector<float> pressure, falling;
};

ValleyRun RunTheValley(int frames, std::chrono::milliseconds threadDelay,
                       std::chrono::milliseconds frameDelay) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    level_test::SetUpLevelEngine(e);
    std::shared_ptr<MapData> record = Valley();
    LevelSelectionController::LoadFromMapData(record);
    e.LoadScene(LevelSceneLayout::kName);
    e.Step();
    StartTheSpring(*record);
    FluidController* fluid = FluidController::InstanceIfAny();
    EXPECT_TRUE(fluid && fluid->myJob) << "the spring set the fluid up";
    if (!fluid || !fluid->myJob) return {};
    fluid->myJob->SetBeforeStep([threadDelay] { std::this_thread::sleep_for(threadDelay); });
    ValleyRun run;
    for (int f = 0; f < frames; ++f) {
        e.Step(1.0f / 60);
        std::this_thread::sleep_for(frameDelay);
        int shown = 0;
        const auto picture = fluid->myJob->Published();
        for (const DrawInfo& d : *picture) shown += d.still || d.falling;
        run.shownPerFrame.push_back(shown);
    }
    run.handed = fluid->StepsHandedOver();
    run.taken = fluid->myJob->Steps();
    if (WaterLooks* looks = e.FindObjectOfType<WaterLooks>()) run.tiles = looks->Tiles();
    fluid->myJob->Inspect([&](const FluidSimulator& s) {
        for (int y = 0; y < s.Height; ++y)
            for (int x = 0; x < s.Width; ++x) {
                run.pressure.push_back(s.GetCell(x, y)->Pressure);
                run.falling.push_back(s.GetCell(x, y)->FallingPressure);
            }
    });
    return run;
}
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
    std::shared_ptr<MapData> record = Valley();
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
        const auto picture = fluid->myJob->Published();
        if (picture->empty()) continue;  // no step came back yet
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

TEST(WaterClock, TheValleysWaterStepsTenTimesASecondAlikeInEveryRun) {
    // 10.05 s of level time: 100 steps handed over, the last one still out.
    constexpr int kFrames = 603;
    const ValleyRun slowThread =
        RunTheValley(kFrames, std::chrono::milliseconds(12), std::chrono::milliseconds(0));
    const ValleyRun slowFrames =
        RunTheValley(kFrames, std::chrono::milliseconds(0), std::chrono::milliseconds(2));
    EXPECT_EQ(slowThread.handed, 100);
    EXPECT_EQ(slowThread.taken, 99);
    EXPECT_EQ(slowFrames.handed, 100);
    EXPECT_EQ(slowFrames.taken, 99);
    ASSERT_FALSE(slowThread.pressure.empty());
    EXPECT_GT(slowThread.shownPerFrame.back(), 0) << "the spring's water shows";
    EXPECT_EQ(slowThread.shownPerFrame, slowFrames.shownPerFrame)
        << "the same picture on the same frames";
    EXPECT_EQ(slowThread.pressure, slowFrames.pressure);
    EXPECT_EQ(slowThread.falling, slowFrames.falling);
    EXPECT_EQ(slowThread.tiles, slowFrames.tiles);
}
