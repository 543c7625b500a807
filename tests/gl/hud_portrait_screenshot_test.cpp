// The first shipped level drawn with its two players: once the level's title
// has gone, player 1's portrait stays in its corner, its middle a sixteenth
// of the screen's height in from the left and bottom edges, at the scale of
// the HUD's view (256 world units high), below the ground the heroes stand on,
// and the level is drawn beside and above it as it is with no HUD at all. The
// frames (with the HUD and without it) are written to test-output/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/camera.hpp"
#include "gl_level_engine.hpp"
#include "hud/game_hud.hpp"
#include "hud/level_banners.hpp"
#include "hud/player_hud.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"

namespace {

using engine::Color32;
using engine::Image;

// Player 1's frame colour.
bool FrameBlue(Color32 c) {
    return std::abs(c.r - 64) <= 20 && std::abs(c.g - 128) <= 20 && std::abs(c.b - 255) <= 20;
}

TEST(HudPortraitScreenshots, ThePortraitKeepsToItsCornerAndTheGroundShowsAroundIt) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    for (const auto [w, h] : {std::pair{640, 360}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Engine e;
        engine::Engine::Scope scope(e);
        auto& renderer = gl_test::PlayFirstLevel(e, w, h);
        if (HasFailure()) return;
        // While the level's title shows, the bottom HUDs are raised with it:
        // the corner is looked at once it has slid away.
        e.StepFrames(40);
        LevelTitle::HideText();
        for (int f = 0; f < 60 * 10 && LevelTitle::IsShowing(); ++f) e.Step();
        ASSERT_FALSE(LevelTitle::IsShowing());
        e.Step();
        Player* one = HeroController::GetPlayer(0);
        ASSERT_NE(one, nullptr);
        ASSERT_NE(one->character.get(), nullptr);
        const std::string size = std::to_string(w);
        const Image shot = gl_test::Shoot(renderer, ("hud_portrait_" + size + ".png").c_str());
        // The same frame drawn again with the players' HUDs hidden.
        std::vector<engine::GameObject*> huds;
        for (int p = 0; p < 2; ++p)
            if (PlayerHUD* hud = GameHud::HudOf(p)) huds.push_back(&hud->gameObject());
        ASSERT_EQ(huds.size(), 2u);
        for (engine::GameObject* go : huds) go->SetActive(false);
        renderer.Render(e);
        const Image bare = gl_test::Shoot(renderer, ("hud_portrait_" + size + "_bare.png").c_str());
        for (engine::GameObject* go : huds) go->SetActive(true);

        // The portrait's frame in the bottom-left quarter (rows from the top).
        int left = w, right = -1, top = h;
        for (int y = h / 2; y < h; ++y)
            for (int x = 0; x < w / 2; ++x)
                if (FrameBlue(shot.At(x, y)) && !FrameBlue(bare.At(x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                }
        ASSERT_GE(right, 0) << "no portrait drawn";
        // Its middle lies a sixteenth of the height in from both edges; the
        // frame is the avatar's 32.1 world units and 10 more, so half of it,
        // 21.05 units, lies on each side of the middle, and the part towards
        // the screen's edges runs off it (what shows is its top and its right
        // side down to the lives text's background).
        const float m = static_cast<float>(h) / 16.0f;
        const float unit = static_cast<float>(h) / 256.0f;
        const float half = (32.1f + 10.0f) / 2.0f * unit;
        EXPECT_EQ(left, 0);
        EXPECT_NEAR(right + 1, m + half, 1.5f);
        EXPECT_NEAR(h - top, m + half, 1.5f);

        // The hero stands on ground drawn above the portrait.
        const engine::Camera* cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        const engine::Vector3 feet =
            cam->WorldToScreenPoint({one->character->x, one->character->y, 0.0f});
        EXPECT_LT(h - feet.y, top) << "the hero's feet are under the HUD";

        // Above the portrait and beyond the lives text (which ends 50 units
        // out) the HUD draws nothing: the pixels are those of the level
        // without it.
        int same = 0, all = 0;
        const auto look = [&](int x, int y) {
            const Color32 a = shot.At(x, y), b = bare.At(x, y);
            ++all;
            if (std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2)
                ++same;
        };
        for (int y = std::max(0, top - static_cast<int>(10 * unit)); y < top - 1; ++y)
            for (int x = left; x <= right; ++x) look(x, y);
        const int beyond = static_cast<int>(m + 56.0f * unit);
        for (int y = top; y < h; ++y)
            for (int x = beyond; x < w / 2; ++x) look(x, y);
        ASSERT_GT(all, 0);
        EXPECT_EQ(same, all);
    }
}

}  // namespace
