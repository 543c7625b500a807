// The first level's backdrop layers placed by hand, as a player sees them:
// the far hills, the near trees and the clouds drawn behind the terrain where
// they follow the camera to. The pictures are written to test-output/:
// first_steps_layers.png as played, first_steps_placed_layers_alone.png
// without the generated rows of the backdrop, and
// first_steps_layers_hidden.png without either.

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
    gl_test::Shoot(renderer, "first_steps_layers.png");
    // The placed layers wear the pictures of the generated rows at their
    // depths and melt into them: without the rows they stand alone against
    // the sky.
    engine::GameObject* rows = e.Find("Generated backdrop");
    ASSERT_NE(rows, nullptr);
    rows->SetActive(false);
    renderer.Render(e);
    const engine::Image with = gl_test::Shoot(renderer, "first_steps_placed_layers_alone.png");
    const View v = Now(with);
    // The same frame drawn again, with nothing stepped in between: only what
    // is hidden changes.
    const auto drawnAgain = [&] {
        renderer.Render(e);
        return Changed(with, renderer.ReadPixels(), v, v.cx - 1000, v.cy - 1000, v.cx + 1000,
                       v.cy + 1000);
    };
    EXPECT_EQ(drawnAgain(), 0);
    // Each layer, hidden alone, takes a good patch of its picture off the
    // screen (a far piece is 192 units across, a near one 128, a cloud 96,
    // partly behind the layers in front of them).
    for (engine::GameObject* go : layers) {
        go->SetActive(false);
        EXPECT_GT(drawnAgain(), 2000) << go->name();
        go->SetActive(true);
    }
    for (engine::GameObject* go : layers) go->SetActive(false);
    renderer.Render(e);
    gl_test::Shoot(renderer, "first_steps_layers_hidden.png");
}

}  // namespace
