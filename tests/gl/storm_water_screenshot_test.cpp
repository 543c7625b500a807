// Two of the world's looks drawn by the GL backend in shipped levels: the
// bunker's sandstorm blowing sand (and the wind's streaks) over the view once
// its trigger runs, and the valley's spring pouring water into its hollow. Each
// is shot beside the same level left alone for as long, and the pixels the storm
// or the water added are counted. The frames are written to test-output/ to be
// looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gl_level_engine.hpp"
#include "map/level_file.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "terrain/backdrop_doodads.hpp"
#include "triggers/trigger_factory.hpp"

namespace {

using engine::Color32;
using engine::Image;

constexpr int kWidth = 480, kHeight = 270;

// The level played for `frames`, with the actions of its trigger `fire` (none
// when empty) started once it shows, each after its own time offset; with
// `pace` the frames take real time, for the water's own thread. With `next`,
// the next three frames are shot into it too.
Image Play(const char* file, const std::string& fire, int frames, bool pace, const char* name,
           std::vector<Image>* next = nullptr) {
    engine::Engine e;
    auto& renderer = gl_test::HiddenGlWindow(e, kWidth, kHeight);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    const std::string path = std::string(KAVOX_SOURCE_DIR "/content/levels/") + file;
    const std::shared_ptr<MapData> record = LevelFile::Read(path);
    LevelSelectionController::LoadFromMapData(LevelFile::Read(path));
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(30);
    std::vector<std::shared_ptr<TriggerAction>> actions;
    for (const auto& t : record->TriggerList())
        if (!fire.empty() && t->name == fire)
            for (const auto& a : *t->actions) actions.push_back(TriggerFactory::CreateAction(a));
    EXPECT_TRUE(fire.empty() || !actions.empty()) << "no trigger " << fire;
    std::vector<bool> started(actions.size(), false);
    for (int f = 0; f < frames; ++f) {
        for (std::size_t i = 0; i < actions.size(); ++i)
            if (!started[i] && f >= static_cast<int>(actions[i]->timeOffsetLeft * 60)) {
                actions[i]->Start();
                started[i] = true;
            }
        e.StepFrames(1);
        if (pace) std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
    Image shot = gl_test::Shoot(renderer, name);
    // The clouds scattered over the sky drift a little every frame, pale
    // through the sand as the streaks are: they are left out of the three
    // frames that tell how the streaks step.
    if (next != nullptr)
        for (ParallaxLayer* mark : e.FindObjectsOfType<ParallaxLayer>())
            if (!mark->gameObject().isTemplate() && mark->source == ParallaxLayer::Source::Cloud)
                mark->gameObject().SetActive(false);
    for (int i = 0; next != nullptr && i < 3; ++i) {
        e.StepFrames(1);
        next->push_back(renderer.ReadPixels());
    }
    return shot;
}

// Pixels of `hue` in `shot` that are not of it in `plain`, the same place
// without the look.
int Added(const Image& shot, const Image& plain, bool (*hue)(Color32)) {
    int n = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) n += hue(shot.At(x, y)) && !hue(plain.At(x, y));
    return n;
}

TEST(StormWaterScreenshots, TheBunkersStormBlowsSandAcrossTheView) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    const int frames = 60 * 8;
    const Image storm = Play("04_bunker.bytes", "sandstorm", frames, false, "blowing_sand.png");
    const Image calm = Play("04_bunker.bytes", "", frames, false, "bunker_calm.png");
    // Streaks and grains of sand: warm tan, a good deal redder than blue.
    const auto sand = [](Color32 c) {
        return c.r > 150 && c.r > c.b + 50 && c.g > c.b + 20 && c.g < c.r;
    };
    const auto changed = [&] {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Color32 a = storm.At(x, y), b = calm.At(x, y);
                n += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
            }
        return n;
    }();
    EXPECT_GT(changed, kWidth * kHeight / 100) << "the storm changed the view";
    EXPECT_GT(Added(storm, calm, sand), 200) << "sand blows where the calm level shows none";
}

// Once the bunker's storm has raged for more than 3 s, its see-through sand
// backdrop lies at half opacity over the view behind the level's blocks: the
// sky above the wind's reach, where no blowing sand or streak is drawn, changes
// nearly everywhere, while the earth in front of it is left as it was.
TEST(StormWaterScreenshots, TheBunkersStormLaysASeeThroughSandBackdropBehindTheLevel) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    const int frames = 60 * 9;
    const Image storm = Play("04_bunker.bytes", "sandstorm", frames, false, "sand_backdrop.png");
    const Image calm = Play("04_bunker.bytes", "", frames, false, "bunker_calm.png");
    const auto share = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Color32 a = storm.At(x, y), b = calm.At(x, y);
                n += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
            }
        return static_cast<float>(n) / static_cast<float>(kWidth * (y1 - y0));
    };
    // Rows count down from the top of the picture.
    EXPECT_GT(share(0, kHeight / 5), 0.8f) << "the sky seen through the sand";
    EXPECT_LT(share(kHeight * 17 / 20, kHeight), 0.15f) << "the earth in front of it";
}

// The pale streaks over the blowing sand, and how they move on: their frame
// steps every 0.0333 s, every other frame at 60 a second, so of three frames in
// a row one pair differs in its streaks by far more than the other (the sand and
// grains move alike in both).
TEST(StormWaterScreenshots, TheBunkersWindStreaksRunOverTheSandAndMoveOnEveryOtherFrame) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    const int frames = 60 * 8;
    std::vector<Image> next;
    const Image storm =
        Play("04_bunker.bytes", "sandstorm", frames, false, "wind_streaks.png", &next);
    const Image calm = Play("04_bunker.bytes", "", frames, false, "bunker_calm.png");
    // The streaks: a pale cream, paler than any sand.
    const auto streak = [](Color32 c) { return c.r > 225 && c.g > 210 && c.b > 180 && c.b < c.r; };
    EXPECT_GT(Added(storm, calm, streak), 100) << "streaks where the calm level shows none";
    ASSERT_EQ(next.size(), 3u);
    const auto moved = [&](const Image& a, const Image& b) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) n += streak(a.At(x, y)) != streak(b.At(x, y));
        return n;
    };
    const int first = moved(next[0], next[1]), second = moved(next[1], next[2]);
    EXPECT_GT(std::max(first, second), 2 * std::min(first, second) + 20)
        << "the streaks moved on in one of the two steps only: " << first << ", " << second;
}

TEST(StormWaterScreenshots, TheValleysSpringPoursWaterIntoItsHollow) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    const int frames = 60 * 2;
    const Image water = Play("05_valley.bytes", "spring", frames, true, "water.png");
    const Image dry = Play("05_valley.bytes", "", frames, true, "valley_dry.png");
    // The water's blue, under the sky's band: the spring's hollow lies low.
    const auto blue = [](Color32 c) { return c.b > c.r + 60 && c.b > c.g + 20 && c.b > 120; };
    Image lowWater = water, lowDry = dry;
    for (Image* img : {&lowWater, &lowDry})
        img->FillRect(0, 0, kWidth, kHeight / 3, Color32(0, 0, 0, 255));
    EXPECT_GT(Added(lowWater, lowDry, blue), 60)
        << "blue water shows where the dry valley has none";
}

}  // namespace
