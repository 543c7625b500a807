// A blessed hero's golden halo and a soldier drifting down under his parachute,
// drawn by the GL backend: neither is seen before, both after. The frame is
// written to test-output/ to be looked at.

#include <gtest/gtest.h>

#include <cstdlib>

#include "ai/polymorphic_ai.hpp"
#include "engine/ui/canvas/canvas_system.hpp"
#include "gl_level_engine.hpp"
#include "map/map_controller.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"

namespace {

// The pixels of about `colour` in the picture.
int Count(const engine::Image& img, engine::Color32 colour) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const engine::Color32 c = img.At(x, y);
            n += std::abs(c.r - colour.r) <= 12 && std::abs(c.g - colour.g) <= 12 &&
                 std::abs(c.b - colour.b) <= 12;
        }
    return n;
}

TEST(UnitGearScreenshots, AHaloOverABlessedHeroAndACanopyOverAFallingSoldier) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    constexpr int kWidth = 480, kHeight = 270;
    auto& renderer = gl_test::HiddenGlWindow(e, kWidth, kHeight);
    e.AddService(std::make_unique<engine::InputSystem>());
    e.AddService(std::make_unique<engine::ui::CanvasSystem>(&renderer));
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    app::RegisterHeroTemplates(e);
    app::PlayLevels(e, app::LevelPlayers{true, 0});
    std::vector<std::string> rows(10, std::string(40, '.'));
    rows[8][6] = 'X';
    rows.push_back(std::string(40, '#'));
    auto record = level_test::Draw(rows);
    for (const auto& d : record->DoodadList())
        if (d->type == DoodadType::SpawnPoint) d->variation = 1;
    LevelSelectionController::LoadFromMapData(record);
    e.LoadScene(LevelSceneLayout::kName);
    const bool thinking = PolymorphicAI::thinkingEnabled;
    PolymorphicAI::thinkingEnabled = false;
    e.StepFrames(60 * 4);
    Player* player = HeroController::GetPlayer(0);
    ASSERT_TRUE(player != nullptr && player->character);
    TestMarvadiAnim& hero = *player->character;

    // The halo's gold and the canopy's sand panels (its white ones are the
    // clouds' colour).
    const engine::Color32 gold{0xf0, 0xc8, 0x30, 255}, silk{0xc8, 0xb8, 0x8a, 255};
    const engine::Image before = gl_test::Shoot(renderer, "unit_gear_before.png");
    EXPECT_EQ(Count(before, gold), 0);
    EXPECT_EQ(Count(before, silk), 0);

    hero.SetWillComebackToLife(5.0f);
    MapController::SpawnTestMarvadi_Networked(e.Template("Jungle Mook"), hero.x + 64.0f,
                                              hero.y + 90.0f, 0.0f, 0.0f, false, false, true, false,
                                              false);
    e.StepFrames(20);
    const engine::Image after = gl_test::Shoot(renderer, "unit_gear.png");
    EXPECT_GT(Count(after, gold), 6) << "the halo over the hero";
    EXPECT_GT(Count(after, silk), 20) << "the canopy over the soldier";
    PolymorphicAI::thinkingEnabled = thinking;
}

}  // namespace
