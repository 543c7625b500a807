// The game's results screens as the running game draws them: a won campaign
// level's tally with its fallen and a race's score screen. The pictures are written to
// test-output/ to be looked at.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_app.hpp"
#include "app/game_flow_setup.hpp"
#include "engine/engine.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/image.hpp"
#include "gl_game.hpp"
#include "map/level_scene.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/statistics_controller.hpp"
#include "test_support.hpp"

namespace {

// Ends the level it is put into a few seconds in: as a won campaign level, or
// as a race that the only hero standing wins.
class EndTheLevel final : public engine::Behaviour {
    KAVOX_COMPONENT(EndTheLevel, engine::Behaviour)

  public:
    bool race = false, done = false;
    float after = 5.0f;  // past the start countdown
    void Update() override {
        after -= engine::Time::deltaTime();
        if (done || after > 0.0f) return;
        done = true;
        if (race) GameModeController::SetGameMode(GameMode::Race);
        // Two soldiers and a dog fell before the finish.
        for (std::int32_t kind : {0, 5, 0}) {
            DeathObject d;
            d.unitKey = 900 + StatisticsController::Stats().deathList.size();
            d.mookType = static_cast<MookType>(kind);
            d.heroType = static_cast<HeroType>(-1);
            d.deathType = DeathType::Bullet;
            StatisticsController::AddToDeathList(d);
        }
        GameModeController::LevelFinish(race ? LevelResult::Unknown : LevelResult::Success);
    }
};

// White text pixels in the middle of the picture, where the screens sit.
int TextPixels(const engine::Image& img) {
    int n = 0;
    for (int y = img.height / 4; y < 3 * img.height / 4; ++y)
        for (int x = img.width / 4; x < 3 * img.width / 4; ++x) {
            const engine::Color32 c = img.At(x, y);
            n += c.r > 230 && c.g > 230 && c.b > 230;
        }
    return n;
}

engine::Image Shot(bool race, const std::string& name) {
    testing_support::TempFolder tmp;
    const std::filesystem::path out = gl_test::OutputFolder();
    app::Options options = gl_test::FirstLevelOptions(tmp);
    options.frames = race ? 700 : 660;  // the score screen's heading comes 2.5 s in
    options.screenshot = (out / name).string();
    app::GameApp game(options);
    engine::Engine& e = game.engine();
    e.sceneLoaded.Add(&e, 77, [&e, race](engine::SceneInfo s, engine::LoadSceneMode) {
        if (s.name != LevelSceneLayout::kName) return;
        engine::Engine::Scope scope(e);
        e.CreateObject("End the level").AddComponent<EndTheLevel>().race = race;
    });
    testing::internal::CaptureStdout();
    EXPECT_EQ(game.Run(), 0);
    testing::internal::GetCapturedStdout();
    return engine::ReadPng(out / name);
}

TEST(FlowScreenshot, AWonLevelShowsItsTallyAndARaceItsScores) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    const engine::Image tally = Shot(false, "level_over.png");
    EXPECT_GT(TextPixels(tally), 800) << "the tally's lines";
    // The fallen lie dead under the kills line, tinted red on the dark panel.
    int fallen = 0;
    for (int y = 170; y < 215; ++y)
        for (int x = 400; x < 560; ++x) {
            const engine::Color32 c = tally.At(x, y);
            fallen += c.r > 40 && c.r > 2 * c.g && c.r > 2 * c.b;
        }
    EXPECT_GT(fallen, 20) << "the fallen";
    const engine::Image scores = Shot(true, "score_screen.png");
    EXPECT_GT(TextPixels(scores), 400) << "the heading and the player's line";
    // The winner's panel has slid in: the gold badge stands in its box.
    int gold = 0;
    for (int y = 180; y < 260; ++y)
        for (int x = 450; x < 700; ++x) {
            const engine::Color32 c = scores.At(x, y);
            gold += c.r > 200 && c.g > 140 && c.b < 100;
        }
    EXPECT_GT(gold, 100) << "the winner's badge";
}

}  // namespace

KAVOX_REGISTER(EndTheLevel) {}
