// The walking mechs as a player meets them, drawn by the GL backend: a bot that
// plays the mechs' level alone comes upon the walking mech, stands off it and
// shoots, and the mech fires its rockets back; in the goliath's yard the bot
// fights the goliath. The frames are written to test-output/ to be looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "gl_level_engine.hpp"
#include "map/level_file.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "players/bot_brain.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"
#include "vehicles/goliath_mech.hpp"
#include "vehicles/mech.hpp"
#include "vehicles/mech_weapons.hpp"

namespace {

using engine::Color32;
using engine::Image;

constexpr int kWidth = 480, kHeight = 270;

// Where world points fall in the picture the main camera draws now.
struct View {
    float cx = 0, cy = 0, ppu = 1;
    int X(float x) const { return static_cast<int>(kWidth / 2.0f + (x - cx) * ppu); }
    int Y(float y) const { return static_cast<int>(kHeight / 2.0f - (y - cy) * ppu); }
};
View Now() {
    const engine::Camera* cam = engine::Camera::main();
    const engine::Vector3 p = cam->transform().position();
    return {p.x, p.y, static_cast<float>(kHeight) / (2.0f * cam->orthographicSize())};
}

// The mech's olive hull, however the level's light shades it: green a little
// above red and blue below both (the jungle's grass is far greener).
bool Hull(Color32 c) {
    return c.r > 40 && c.g >= c.r && c.g < c.r + 16 && c.b + 6 < c.r;
}

// Hull pixels within the world box (x0, y0)-(x1, y1).
int HullPixels(const Image& img, const View& v, float x0, float y0, float x1, float y1) {
    int n = 0;
    for (int y = std::max(0, v.Y(y1)); y < std::min(img.height, v.Y(y0)); ++y)
        for (int x = std::max(0, v.X(x0)); x < std::min(img.width, v.X(x1)); ++x)
            n += Hull(img.At(x, y));
    return n;
}

class MechScreenshots : public ::testing::Test {
  protected:
    engine::Engine e_;
    engine::Renderer* renderer_ = nullptr;

    void SetUp() override {
        if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
        renderer_ = &gl_test::HiddenGlWindow(e_, kWidth, kHeight);
        e_.AddService(std::make_unique<engine::InputSystem>());
        e_.AddService(std::make_unique<engine::ui::CanvasSystem>(renderer_));
        gl_test::LevelServices(e_);
        app::RegisterHeroTemplates(e_);
        // No keyboard: one bot plays the level alone, as headless runs do.
        app::PlayLevels(e_, app::LevelPlayers{false, 1});
    }
    void Play(const char* level) {
        LevelSelectionController::LoadFromMapData(
            LevelFile::Read(std::string(KAVOX_SOURCE_DIR "/content/levels/") + level));
        e_.LoadScene(LevelSceneLayout::kName);
        e_.StepFrames(10);
    }
    TestMarvadiAnim* Bot() {
        Player* p = HeroController::GetPlayer(0);
        return p != nullptr ? p->character.get() : nullptr;
    }
    // Plays on until the mech's rockets have left while the bot's hero stands
    // within a mech's reach of it, facing it; false when that never happens.
    bool UntilTheyFight(Mech& mech, int frames) {
        const int before = mech.weapon->shotsFired;
        for (int f = 0; f < frames; ++f) {
            e_.Step();
            TestMarvadiAnim* hero = Bot();
            if (hero == nullptr || !hero->IsAlive() || mech.health < 1) continue;
            const float dx = mech.x - hero->x;
            if (mech.weapon->shotsFired > before && std::abs(dx) < BotBrain::kMechReach &&
                (dx > 0.0f) == (hero->Direction() > 0))
                return true;
        }
        return false;
    }
    // The level's one mech of kind M met by the bot, shot as it fires.
    template <class M>
    void ShootTheFight(const char* level, const char* picture) {
        Play(level);
        auto all = e_.FindObjectsOfType<M>();
        ASSERT_EQ(all.size(), 1u);
        M& mech = *all.front();
        ASSERT_TRUE(UntilTheyFight(mech, 60 * 20)) << "the bot meets the mech and it fires";
        e_.StepFrames(3);
        const Image shot = gl_test::Shoot(*renderer_, picture);
        const View v = Now();
        // Measured: about 1200 hull pixels with the mech or the goliath in the view.
        EXPECT_GT(HullPixels(shot, v, mech.x - 40, mech.y, mech.x + 40, mech.y + 72), 400)
            << "the mech stands in the view";
        EXPECT_LT(mech.health, mech.maxHealth) << "the bot's shots hit it";
    }
};

TEST_F(MechScreenshots, TheBotStandsOffTheMechAndTheMechFiresItsRockets) {
    engine::Engine::Scope scope(e_);
    ShootTheFight<Mech>("25_the_mechs.bytes", "mech_fires.png");
}

TEST_F(MechScreenshots, TheBotFightsTheGoliathInItsYard) {
    engine::Engine::Scope scope(e_);
    ShootTheFight<GoliathMech>("28_the_goliath.bytes", "goliath_fights.png");
}

}  // namespace
