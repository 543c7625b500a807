// The city's street as a player sees it, with its windows and far masts drawn
// behind the heroes; the picture is written to test-output/city_scenery.png,
// and a second one without the scenery shows where it stood.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "gl_level_engine.hpp"
#include "map/doodad_info.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"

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

TEST(SceneryScreenshot, TheCityStreetShowsItsWindowsAndMasts) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& renderer = gl_test::PlayLevel(
        e, 1280, 720, std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/10_city.bytes");
    e.StepFrames(40);
    Player* one = HeroController::GetPlayer(0);
    Player* two = HeroController::GetPlayer(1);
    ASSERT_TRUE(one && one->character && two && two->character);

    // The heroes on the street by the window and the mast past the lift's shaft.
    for (Player* p : {one, two}) {
        p->character->SetXY(16.0f * 37.0f, 16.0f * 3.0f - 8.0f);
        p->character->SetPosition();
    }
    e.StepFrames(120);
    std::vector<std::pair<DoodadType, engine::GameObject*>> scenery;
    for (const auto& d : Map::GetMapData()->DoodadList())
        if ((d->type == DoodadType::BackgroundWindowCity ||
             d->type == DoodadType::CityBackgroundProp) &&
            d->position->collumn >= 30 && d->position->collumn <= 36) {
            ASSERT_TRUE(d->entity.get());
            scenery.emplace_back(d->type, d->entity.get());
        }
    ASSERT_EQ(scenery.size(), 2u);  // the window at 34 and the mast at 32
    const engine::Image with = gl_test::Shoot(renderer, "city_scenery.png");
    for (auto& [type, go] : scenery) go->SetActive(false);
    e.StepFrames(1);
    const engine::Image without = gl_test::Shoot(renderer, "city_scenery_hidden.png");
    const View v = Now(with), v2 = Now(without);
    ASSERT_EQ(v.cx, v2.cx);
    ASSERT_EQ(v.cy, v2.cy);
    // Each stands on its cell's floor: the window fills a good part of its
    // 32-wide square, the mast is a thin pole at least 24 high.
    for (auto& [type, go] : scenery) {
        const engine::Vector3 p = go->transform().position();
        const int drawn = Changed(with, without, v, p.x - 16, p.y - 8, p.x + 16, p.y + 40);
        const bool window = type == DoodadType::BackgroundWindowCity;
        const float least = window ? 32.0f * 32.0f / 4 : 24.0f;
        EXPECT_GT(drawn, static_cast<int>(least * v.ppu * v.ppu)) << go->name();
    }
}

}  // namespace
