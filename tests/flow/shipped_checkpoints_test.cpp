// The shipped levels' checkpoints of the two other kinds, played as the game
// plays them. Run as the explosion run plays it, "The way out" has a run
// checkpoint past its barrel: it hands itself to the level's scrolling camera,
// and a hero taking it slows the world to half speed for half a second, boosts
// him, and sets the scroll back to the level's speed (32 units a second, the
// ramp and the boosts gone). "The long valley" has its checkpoint on the mesa's
// top dropped onto from the air: a hero who falls after taking it comes back
// 128 above the higher of the screen's top and a point 128 over the respawn
// point, under a parachute.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../menus/menu_game_fixture.hpp"
#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "objects/check_point.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"

namespace {

using ShippedCheckPoints = MenuGame;

TestMarvadiAnim* Hero() {
    Player* player = HeroController::GetPlayer(0);
    return player != nullptr ? player->character.get() : nullptr;
}

void Put(float x, float y) {
    if (TestMarvadiAnim* hero = Hero()) {
        hero->SetXY(x, y);
        hero->SetPosition();
    }
}

// Steps `frames` frames with the hero held four cells right of the checkpoint,
// out of its reach and clear of the screen's left edge as the scroll moves on,
// and kept from harm by the dog there and the blasts coming on.
void HoldBeside(engine::Engine& e, const CheckPoint& cp, int frames) {
    const engine::Vector3 at = cp.transform().position();
    for (int i = 0; i < frames; ++i) {
        if (TestMarvadiAnim* hero = Hero()) hero->SetInvulnerable(true);
        Put(at.x + 64.0f, at.y + 1.0f);
        e.Step();
    }
}

// Puts the hero on the checkpoint until it is taken (a second at most).
bool CarryOnto(engine::Engine& e, const CheckPoint& cp) {
    const engine::Vector3 at = cp.transform().position();
    for (int i = 0; i < 60 && !cp.activated; ++i) {
        Put(at.x, at.y + 1.0f);
        e.Step();
    }
    return cp.activated;
}

TEST_F(ShippedCheckPoints, TheWayOutsRunCheckpointSlowsTheWorldAndSetsTheScrollBack) {
    Quit();
    options.explosionRun = true;
    Start();
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    engine::Engine::Scope scope(e());
    // The run goes on to its second level, as a won first one takes it.
    LevelSelectionController::Current().CurrentLevelNum = 1;
    ASSERT_TRUE(MoveOnToLevel(1));
    ASSERT_EQ(Map::Width(), 44) << "the way out";
    ASSERT_EQ(GameModeController::GetGameMode(), GameMode::ExplosionRun);
    auto runs = e().FindObjectsOfType<CheckPointExplosionRun>();
    ASSERT_EQ(runs.size(), 1u);
    CheckPointExplosionRun& cp = *runs[0];
    EXPECT_EQ(Map::GetCollumn(cp.x), 15) << "past the barrel";
    EXPECT_FALSE(cp.isFinal);

    // The level's own camera holds it.
    SortOfFollow* camera = SortOfFollow::GetInstance();
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(camera->followMode, CameraFollowMode::ForcedHorizontal);
    ASSERT_EQ(camera->explosionRunCheckPoints.size(), 1u);
    const engine::Vector3 held = camera->explosionRunCheckPoints[0]->position;
    EXPECT_FLOAT_EQ(held.x, cp.transform().position().x);
    EXPECT_FLOAT_EQ(held.y, cp.transform().position().y);

    // The scroll starts after the count and its second's wait; its extra speed
    // grows by half the base speed a second up to 0.66 of it.
    for (int i = 0; i < 60 * 15 && camera->moveDelay > 0.0f; ++i) HoldBeside(e(), cp, 1);
    ASSERT_LE(camera->moveDelay, 0.0f);
    HoldBeside(e(), cp, 100);
    ASSERT_FLOAT_EQ(camera->moveSpeed, 32.0f) << "the level's camera speed";
    EXPECT_FLOAT_EQ(camera->moveExtraSpeed, 0.66f * 32.0f);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    ASSERT_NE(Hero(), nullptr);
    ASSERT_TRUE(CarryOnto(e(), cp));
    TestMarvadiAnim* hero = Hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_TRUE(hero->highFiveBoost);
    EXPECT_NEAR(hero->highFiveBoostTime, 0.5f, 1.0f / 60.0f);
    // Back to the level's speed: at most one frame of the ramp again.
    EXPECT_FLOAT_EQ(camera->moveSpeed, 32.0f);
    EXPECT_FLOAT_EQ(camera->moveSpeedBoostM, 0.0f);
    EXPECT_LE(camera->moveExtraSpeed, 0.5f * 32.0f / 60.0f + 1e-4f);
    // A checkpoint of the run's own direction turns nothing.
    EXPECT_EQ(camera->followMode, CameraFollowMode::ForcedHorizontal);
    EXPECT_FALSE(cp.run.explosionRunDirecitonUsed);

    // Half a second later the world runs at its speed again.
    for (int i = 0; i < 90; ++i) e().Step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ShippedCheckPoints, TheValleysMesaCheckpointDropsAFallenHeroFromTheAir) {
    Quit();
    options.level =
        (std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/05_valley.bytes").string();
    Start();
    ASSERT_TRUE(ReachScene(LevelSceneLayout::kName));
    Steps(2);
    engine::Engine::Scope scope(e());
    CheckPoint* mesa = nullptr;
    int airDrops = 0;
    for (CheckPoint* cp : e().FindObjectsOfType<CheckPoint>())
        if (cp->airDropCheckPoint) {
            ++airDrops;
            mesa = cp;
        }
    ASSERT_EQ(airDrops, 1);
    EXPECT_EQ(Map::GetCollumn(mesa->x), 48) << "on the mesa's top";
    EXPECT_FALSE(mesa->isFinal);
    EXPECT_FLOAT_EQ(mesa->airDropExtraHeight, 128.0f);

    for (int i = 0; i < 60 * 15 && !(HeroController::isCountdownFinished() && Hero()); ++i)
        e().Step();
    ASSERT_NE(Hero(), nullptr);
    HeroController::SetLives(0, 3);
    ASSERT_TRUE(CarryOnto(e(), *mesa));
    for (int i = 0; i < 30; ++i) e().Step();

    // The respawn point is 16 over the flag; the owner reads the screen's top
    // as the camera last framed it. Killed by the flag, the screen's top lies
    // below the point 128 over the respawn point; killed high over the mesa,
    // with the camera risen after him, above it.
    const float respawnY = mesa->transform().position().y + 16.0f;
    for (const float diedAt : {0.0f, 400.0f}) {
        SCOPED_TRACE(diedAt);
        for (int i = 0; i < 90 && diedAt > 0.0f; ++i) {
            Put(mesa->x, respawnY + diedAt);
            e().Step();
        }
        ASSERT_NE(Hero(), nullptr);
        Hero()->Death(0.0f, 0.0f, nullptr);
        ASSERT_FALSE(Hero() != nullptr && Hero()->IsAlive());
        float top = 0.0f, arrivedAt = 0.0f;
        TestMarvadiAnim* back = nullptr;
        for (int i = 0; i < 60 * 10 && back == nullptr; ++i) {
            top = SortOfFollow::GetScreenMaxY();
            e().Step();
            TestMarvadiAnim* now = Hero();
            if (now != nullptr && now->IsAlive()) {
                back = now;
                arrivedAt = now->y;
            }
        }
        ASSERT_NE(back, nullptr) << "a life was left";
        EXPECT_EQ(top > respawnY + 128.0f, diedAt > 0.0f) << "screen top " << top;
        EXPECT_NEAR(arrivedAt, 128.0f + std::max(top, respawnY + 128.0f), 4.0f)
            << "screen top " << top << ", respawn point " << respawnY;
        // The canopy opens a moment after he appears, high over the mesa.
        const engine::Ref<TestMarvadiAnim> dropping(back);
        bool chute = false;
        for (int i = 0; i < 30 && dropping && !chute; ++i) {
            e().Step();
            chute = dropping && dropping->IsParachuteActive();
        }
        EXPECT_TRUE(chute);
        // Down on the mesa again before the next fall.
        for (int i = 0; i < 60 * 6 && dropping && dropping->y > respawnY + 8.0f; ++i) e().Step();
    }
}

}  // namespace
