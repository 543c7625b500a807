// The first level's backdrop layers placed by hand, as a player sees them:
// the far hills, the near trees and the clouds above the level drawn behind
// the terrain where they follow the camera to; the picture is written to
// test-output/first_steps_layers.png, and a second one without the layers
// shows where they stood.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/render/sprite_sm.hpp"
#include "gl_level_engine.hpp"
#include "map/doodad_info.hpp"
#include "terrain/backdrop_doodads.hpp"

namespace {

using gl_test::Now;
using gl_test::View;

// The pixels within the world box (x0, y0)-(x1, y1) that differ between a and b.
int Changed(const engine::Image& a, const engine::Image& b, const View& v, float x0, float y0,
            float x1, float y1) {
    int n = 0;
    for (int y = std::max(0, v.Y(y1)); y < std::min(a.height, v.Y(y0)); ++y)
        for (int x = std::max(0, v.X(x0)); x < std::min(a.width, v.X(x1)); ++x) {
            const engine::Color32 p = a.At(x, y), q = b.At(x, y);
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
        }
    return n;
}

TEST(ParallaxScreenshot, TheFirstLevelShowsItsPlacedLayersBehindTheTerrain) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& renderer = gl_test::PlayLevel(
        e, 1280, 720,
        std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/01_first_steps.bytes");
    e.StepFrames(160);
    std::vector<engine::GameObject*> layers;
    for (const auto& d : Map::GetMapData()->DoodadList())
        if (backdrop_doodads::FollowsTheCamera(d->type)) {
            ASSERT_TRUE(d->entity.get());
            layers.push_back(d->entity.get());
        }
    ASSERT_EQ(layers.size(), 5u);  // far, middle, near and two clouds
    const engine::Image with = gl_test::Shoot(renderer, "first_steps_layers.png");
    const View v = Now(with);
    const auto changedOnScreen = [&](const engine::Image& other) {
        return Changed(with, other, v, v.cx - 1000, v.cy - 1000, v.cx + 1000, v.cy + 1000);
    };
    // What changes on its own from one frame to the next (grass, the clock).
    e.StepFrames(1);
    const int noise = changedOnScreen(renderer.ReadPixels());
    // Each layer, hidden alone, takes a good patch of its picture off the
    // screen (the far hills are 384 units across, a cloud 192); hidden all
    // together the backdrop behind them shows.
    for (engine::GameObject* go : layers) {
        go->SetActive(false);
        e.StepFrames(1);
        const engine::Image without = renderer.ReadPixels();
        ASSERT_EQ(Now(without).cx, v.cx);
        EXPECT_GT(changedOnScreen(without), noise + 2000) << go->name();
        go->SetActive(true);
    }
    for (engine::GameObject* go : layers) go->SetActive(false);
    e.StepFrames(1);
    gl_test::Shoot(renderer, "first_steps_layers_hidden.png");
}

}  // namespace
