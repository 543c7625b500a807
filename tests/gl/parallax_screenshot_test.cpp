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

#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_sm.hpp"
#include "gl_level_engine.hpp"
#include "map/doodad_info.hpp"
#include "presentation/backdrop/background_chain.hpp"
#include "presentation/backdrop/placed_parallax_layers.hpp"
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
    // Far, middle, near, two clouds and the two posts a chain hangs between.
    ASSERT_EQ(layers.size(), 7u);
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
        if (go->GetComponent<BackgroundChain>()) continue;
        go->SetActive(false);
        EXPECT_GT(drawnAgain(), 2000) << go->name();
        go->SetActive(true);
    }
    for (engine::GameObject* go : layers) go->SetActive(false);
    renderer.Render(e);
    gl_test::Shoot(renderer, "first_steps_layers_hidden.png");
}

}  // namespace

namespace {

// The first level's sky and the clouds scattered over it, as a player sees
// them at the start: the sky's pictures fill the view behind everything, and
// the clouds the map scattered show over it (each hidden alone takes its
// picture off the screen where it stands in the view); the chain hangs
// between its two posts. Frames: first_steps_sky.png as played,
// first_steps_sky_clouds_hidden.png without the scattered clouds.
TEST(SkyScreenshot, TheFirstLevelsSkyAndItsScatteredCloudsShowBehindThePlay) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& renderer = gl_test::PlayLevel(
        e, 1280, 720,
        std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/01_first_steps.bytes");
    e.StepFrames(160);
    const engine::Image shot = gl_test::Shoot(renderer, "first_steps_sky.png");
    const View v = Now(shot);
    PlacedParallaxLayers* backdrop = e.FindObjectOfType<PlacedParallaxLayers>();
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(backdrop->PlacedSky(), nullptr);
    // The sky's pictures hang under the sky the map placed: hidden, the sky
    // between the clouds and over the hills goes.
    engine::Transform* pictures = backdrop->PlacedSky()->transform().Find("Sky");
    ASSERT_NE(pictures, nullptr);
    pictures->gameObject().SetActive(false);
    renderer.Render(e);
    EXPECT_GT(
        Changed(shot, renderer.ReadPixels(), v, v.cx - 1000, v.cy - 1000, v.cx + 1000, v.cy + 1000),
        5000);
    pictures->gameObject().SetActive(true);
    // The clouds in view: hiding them all changes the picture.
    std::vector<engine::GameObject*> clouds;
    for (ParallaxLayer* mark : e.FindObjectsOfType<ParallaxLayer>())
        if (!mark->gameObject().isTemplate() && mark->source == ParallaxLayer::Source::Cloud)
            clouds.push_back(&mark->gameObject());
    ASSERT_EQ(clouds.size(), 32u);
    for (engine::GameObject* go : clouds) go->SetActive(false);
    renderer.Render(e);
    const engine::Image without = gl_test::Shoot(renderer, "first_steps_sky_clouds_hidden.png");
    EXPECT_GT(Changed(shot, without, v, v.cx - 1000, v.cy - 1000, v.cx + 1000, v.cy + 1000), 2000);
    // The chain hangs: its builder end has links, the last one unseen.
    int links = 0;
    for (BackgroundChain* chain : e.FindObjectsOfType<BackgroundChain>()) {
        links += static_cast<int>(chain->links.size());
        for (std::size_t i = 0; i + 1 < chain->links.size(); ++i)
            EXPECT_TRUE(chain->links[i]->GetComponent<engine::SpriteSM>()->enabled());
    }
    EXPECT_GT(links, 2);
}

}  // namespace
