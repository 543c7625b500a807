// A hero's death and the lost level as the running game draws them: a hero on
// his last life is shot in the first level; the shot throws his blood and lays
// him down at once, and the lost level's "MISSION FAILED!" panel stays up, over
// the level, long enough to be read before the level starts again. The pictures
// are written to test-output/ to be looked at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_app.hpp"
#include "app/game_flow_setup.hpp"
#include "engine/engine.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/image.hpp"
#include "gl_game.hpp"
#include "map/level_scene.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "test_support.hpp"
#include "units/character_controller.hpp"

namespace {

constexpr int kShotFrame = 300;  // past the start countdown

// Shoots player 1's hero once, as a soldier's bullet would, a few seconds in.
class ShootTheHero final : public engine::Behaviour {
    KAVOX_COMPONENT(ShootTheHero, engine::Behaviour)

  public:
    bool done = false;
    void Update() override {
        if (done || engine::Time::frameCount() < kShotFrame) return;
        Player* p = HeroController::GetPlayer(0);
        if (!p || !p->character.get()) return;
        done = true;
        TestMarvadiAnim* hero = p->character.get();
        hero->Damage(hero->health + 5, DamageType::Bullet, 300.0f, 120.0f, 1, nullptr, hero->x,
                     hero->y + 8.0f);
    }
};

engine::Image Shot(int frames, const std::string& name) {
    testing_support::TempFolder tmp;
    const std::filesystem::path out = gl_test::OutputFolder();
    app::Options options = gl_test::FirstLevelOptions(tmp);
    options.frames = frames;
    options.screenshot = (out / name).string();
    app::GameApp game(options);
    engine::Engine& e = game.engine();
    e.sceneLoaded.Add(&e, 78, [&e](engine::SceneInfo s, engine::LoadSceneMode) {
        if (s.name != LevelSceneLayout::kName) return;
        engine::Engine::Scope scope(e);
        e.CreateObject("Shoot the hero").AddComponent<ShootTheHero>();
    });
    testing::internal::CaptureStdout();
    EXPECT_EQ(game.Run(), 0);
    testing::internal::GetCapturedStdout();
    return engine::ReadPng(out / name);
}

// Pixels of the box (in the picture's pixels, top left origin) that `is` picks.
template <class Pick>
int Count(const engine::Image& img, int x0, int y0, int x1, int y1, Pick is) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += is(img.At(x, y));
    return n;
}

bool Blood(engine::Color32 c) {
    return c.r > 170 && c.g < 70 && c.b < 70;
}

// The banner's grey letters on its dark panel.
bool Lettering(engine::Color32 c) {
    return c.r > 60 && c.r < 215 && std::abs(c.r - c.g) <= 3 && std::abs(c.g - c.b) <= 3;
}

TEST(LostLevelScreenshot, AShotHeroBleedsAndFallsAndTheLostLevelIsShownBeforeItRestarts) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    const engine::Image before = Shot(kShotFrame - 2, "hero_before_the_shot.png");
    const engine::Image hit = Shot(kShotFrame + 4, "hero_shot.png");
    // Two seconds after the shot the level is lost.
    const engine::Image lost = Shot(kShotFrame + 126, "mission_failed.png");
    ASSERT_EQ(before.width, 960);

    // The hero stands at the level's start, low on the left: his blood is seen
    // the moment he is hit.
    const int bloodBefore = Count(before, 40, 340, 240, 440, Blood);
    const int bloodAfter = Count(hit, 40, 340, 240, 440, Blood);
    EXPECT_GT(bloodAfter, bloodBefore + 40) << "the hit throws the hero's blood";
    // His face in the corner turns into the fallen's gravestone: grey, not skin.
    auto skin = [](engine::Color32 c) { return c.r > 180 && c.g > 120 && c.g < 190 && c.b < 150; };
    EXPECT_GT(Count(before, 30, 420, 75, 465, skin) + Count(before, 30, 460, 75, 510, skin), 20);
    EXPECT_LT(Count(hit, 30, 420, 75, 465, skin) + Count(hit, 30, 460, 75, 510, skin), 5);

    // "MISSION FAILED!" stands over the darkened level, which has not started again.
    EXPECT_GT(Count(lost, 220, 70, 740, 125, Lettering), 1500) << "the banner's title";
    EXPECT_LT(Count(before, 220, 70, 740, 125, Lettering), 300) << "no title before";
}

}  // namespace

KAVOX_REGISTER(ShootTheHero) {}
