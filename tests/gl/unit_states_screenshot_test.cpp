// A hero of the generated sheet, drawn by the GL backend through a scripted
// run: standing, running, jumping, ducking, climbing a ladder and dying each
// show their own cell, and each picture differs from the others. The frames are
// written to test-output/ to be looked at.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "../map/level_fixture.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl_backend.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/resources/asset_system.hpp"
#include "gl_level_engine.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"
#include "units/unit_looks.hpp"

namespace {

// Each state is reached by holding buttons or placing the hero, then recorded under its name with
// its sheet cell and a crop of the screen; the end compares the records pair by pair.
TEST(UnitStateScreenshots, AScriptedRunShowsSixStatesInSixCells) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    constexpr int kWidth = 480, kHeight = 270;
    auto& renderer = gl_test::HiddenGlWindow(e, kWidth, kHeight);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    LevelSelectionController::LoadFromMapData(level_test::Draw({
        "..........................",
        "..........................",
        "..........................",
        "..............H...........",
        "..............H...........",
        "..............H...........",
        "##########################",
    }));
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(2);

    engine::GameObject* cam = e.Find("Main Camera");
    ASSERT_NE(cam, nullptr);
    auto& go = e.CreateObject("hero");
    go.transform().SetPosition({160, 8, 0});
    auto& hero = go.AddComponent<TestMarvadiAnim>();
    hero.SetUpHero(0, false);
    unit_looks::Dress(go, hero, "hero_blue", engine::Color::white(), unit_looks::Voice::Hero);
    // The test and the hero share this one input object, so buttons set on it later reach the hero
    // without handing it over again.
    auto input = std::make_shared<ScriptedUnitInput>();
    hero.player = input;
    cam->transform().SetPosition({184, 56, -10});

    const std::filesystem::path out = std::filesystem::path(KAVOX_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(out);
    // The camera size is half the height of the view, hence the doubling.
    const float pixelsPerUnit =
        static_cast<float>(kHeight) / (2.0f * LevelSceneLayout::kCameraSize);
    struct Seen {
        engine::Vector2 cell;
        engine::Image crop;
    };
    std::map<std::string, Seen> seen;
    // Steps one more frame before reading the picture, with the last held buttons still set, so a
    // pose is caught while it is being played.
    auto look = [&](const std::string& what) {
        e.StepFrames(1);
        const engine::Image img = renderer.ReadPixels();
        engine::WritePng(out / ("unit_state_" + what + ".png"), img);
        const engine::Vector3 camAt = cam->transform().position();
        const int px = static_cast<int>(kWidth / 2.0f + (hero.x - camAt.x) * pixelsPerUnit);
        // World y grows upward and image rows grow downward, so the height is subtracted. The
        // camera's place is read anew for each picture, which keeps the hero in the crop if the
        // view has moved.
        const int py = static_cast<int>(kHeight / 2.0f - (hero.y - camAt.y) * pixelsPerUnit);
        const int half = static_cast<int>(16 * pixelsPerUnit);
        // The crop is 32 units square, centred on the hero's x, with its lower edge at his y.
        engine::Image crop(2 * half, 2 * half);
        for (int y = 0; y < 2 * half; ++y)
            for (int x = 0; x < 2 * half; ++x) {
                // Where the crop reaches past the picture, the nearest edge pixel is repeated.
                const int sx = std::clamp(px - half + x, 0, img.width - 1);
                const int sy = std::clamp(py - 2 * half + y, 0, img.height - 1);
                crop.Set(x, y, img.At(sx, sy));
            }
        seen[what] = {hero.Sprite()->lowerLeftPixel(), std::move(crop)};
    };
    // The buttons stay set after this returns, until the next call replaces them.
    auto hold = [&](UnitButtons b, int frames) {
        input->Set(b);
        e.StepFrames(frames);
    };
    ASSERT_NE(hero.Sprite(), nullptr) << "the hero sheet is drawn";

    hold({}, 30);
    look("standing");
    UnitButtons right;
    right.right = true;
    hold(right, 12);
    look("running");
    UnitButtons jump;
    jump.buttonJump = true;
    hold(jump, 6);
    look("jumping");
    // Forty frames without input let the jump end before the duck begins.
    hold({}, 40);
    UnitButtons down;
    down.down = true;
    hold(down, 20);
    look("ducking");
    hold({}, 10);
    // Over the ladder, climbing up.
    hero.SetXY(224, 8);
    hero.SetPosition();
    UnitButtons up;
    up.up = true;
    hold(up, 10);
    // Checked before the picture is taken, so a hero who missed the ladder fails here and not as a
    // puzzling likeness between crops.
    ASSERT_EQ(hero.actionState(), ActionState::ClimbingLadder);
    look("climbing");
    // Lets go of up before he is moved off the ladder; the 30 frames after the move let him settle
    // before he dies.
    hold({}, 1);
    hero.SetXY(200, 8);
    hero.SetPosition();
    e.StepFrames(30);
    hero.Death(0, 0, nullptr);
    e.StepFrames(20);
    look("dying");

    // The records are keyed by name, so a name used twice would overwrite one and leave fewer than
    // six.
    ASSERT_EQ(seen.size(), 6u);
    // The inner loop starts after the outer one, so six states give 15 pairs, each compared once.
    for (auto a = seen.begin(); a != seen.end(); ++a)
        for (auto b = std::next(a); b != seen.end(); ++b) {
            EXPECT_NE(a->second.cell, b->second.cell) << a->first << " and " << b->first;
            int differ = 0;
            for (int y = 0; y < a->second.crop.height; ++y)
                for (int x = 0; x < a->second.crop.width; ++x)
                    differ += !(a->second.crop.At(x, y) == b->second.crop.At(x, y));
            EXPECT_GT(differ, 10) << a->first << " and " << b->first << " look the same";
        }
}

}  // namespace
