// The helicopter boss in its shipped level. No shot, blast or flame hurts
// it and its health bar counts propane hits (1.0 down to 0 in fifths); a tank
// counts once, and a report without a tank or from a peer that does not own
// the tank is refused. It flies by velocity on its brain's buttons (35 a
// second up, damped by 10 a second once released, four times the speed limit
// with a hero ahead); its bay opens over eleven door cells before the first
// bomb, then drops bombs 0.1 s apart in fours; its chaingun's bursts fire on
// barrel frames 20 to 44 and its intros spin seven times twice, then once;
// its launcher throws the first grenade 0.5 s after firing starts. The fifth
// propane hit brings it down; it hangs burning for 5 s and then the level is
// won. On three peers the triggers fly it alike, each hit counts once on
// every peer and the win comes once everywhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "ai/mammoth_kopter_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/hud_feedback.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "peer_group.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/game_state.hpp"
#include "terrain/propane_block.hpp"
#include "triggers/actions/mammoth_kopter_command_action.hpp"
#include "triggers/trigger_manager.hpp"
#include "units/character_controller.hpp"
#include "units/unit_brain.hpp"
#include "units/unit_input_source.hpp"
#include "vehicles/helicopter_boss_weapons.hpp"
#include "vehicles/mammoth_kopter.hpp"

namespace {

std::shared_ptr<MapData> Chopper() {
    return LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" /
                           "29_the_chopper.bytes");
}

// The level's propane tanks still standing, left to right (handles: a tank
// that bursts may go).
std::vector<engine::Ref<PropaneBlock>> Tanks(engine::Engine& e) {
    std::vector<PropaneBlock*> found;
    for (PropaneBlock* p : e.FindObjectsOfType<PropaneBlock>())
        if (!p->destroyed && !p->flying) found.push_back(p);
    std::sort(found.begin(), found.end(),
              [](PropaneBlock* a, PropaneBlock* b) { return a->x < b->x; });
    return {found.begin(), found.end()};
}

struct HudRecorder : HudFeedback {
    const Unit* bossBar = nullptr;
    void BindBossHealthBar(const Unit* unit) override { bossBar = unit; }
};

struct CameraRecorder : CameraFeedback {
    bool controlled = false;
    engine::Vector3 follow{};
    void SetControlledByTriggerAction(bool value) override { controlled = value; }
    void SetFollowPos(engine::Vector3 pos) override { follow = pos; }
    engine::Vector3 FollowPos() override { return follow; }
};

class TheChopper : public level_test::LevelFixture {
  protected:
    HudRecorder hud;
    MammothKopter* boss = nullptr;

    void SetUp() override {
        LevelFixture::SetUp();
        RunSeeds::Fix(2029);
        HelicopterBossChaingun::ResetIntroCount();
        HudFeedback::Install(&hud);
        Load(Chopper());
        engine_.StepFrames(10);
        boss = MammothKopter::Instance();
        ASSERT_NE(boss, nullptr);
    }
    void TearDown() override {
        HudFeedback::Uninstall(&hud);
        LevelFixture::TearDown();
    }
    HelicopterBossChaingun& Gun() {
        return *dynamic_cast<HelicopterBossChaingun*>(boss->weapon.get());
    }
    TestMarvadiAnim& HeroAt(float x, float y) {
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                                {x, y, 0.0f}, engine::Quaternion::identity());
        auto* hero = go.GetComponent<TestMarvadiAnim>();
        hero->SetUpHero(0, HeroType::Wystrel, false);
        hero->player = std::make_shared<ScriptedUnitInput>();
        ai_test::SeatHero(*hero, 0);
        engine_.StepFrames(3);
        return *hero;
    }
};

TEST_F(TheChopper, OnlyPropaneHurtsItAndItsBarCountsTheHitsEachTankOnce) {
    EXPECT_EQ(hud.bossBar, boss) << "the boss bar shows the boss";
    const int health = boss->health;
    for (DamageType type : {DamageType::Bullet, DamageType::Explosion, DamageType::Fire,
                            DamageType::Melee, DamageType::Knifed}) {
        boss->lastDamageTime = -10.0f;
        boss->Damage(500, type, 0, 0, 0, nullptr, boss->x, boss->y);
    }
    EXPECT_EQ(boss->health, health);
    EXPECT_FLOAT_EQ(boss->GetHealthPercentage(), 1.0f);

    const auto tanks = Tanks(engine_);
    ASSERT_GE(tanks.size(), 6u);
    // A call without a tank is refused: no forged hit.
    MammothKopter::ReportPropaneHit(nullptr);
    EXPECT_EQ(boss->propaneHitsLeft, 5);
    const float expected[5] = {0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
    for (int i = 0; i < 5; ++i) {
        MammothKopter::ReportPropaneHit(tanks[static_cast<std::size_t>(i)].get());
        // The same tank reported again counts once.
        MammothKopter::ReportPropaneHit(tanks[static_cast<std::size_t>(i)].get());
        EXPECT_FLOAT_EQ(boss->GetHealthPercentage(), expected[i]) << "after hit " << i + 1;
        if (i < 4) EXPECT_GT(boss->health, 0);
    }
    EXPECT_LE(boss->health, 0) << "the fifth hit brings it down";
    // A tank reported after its death still counts down, with no second death.
    MammothKopter::ReportPropaneHit(tanks[5].get());
    EXPECT_EQ(boss->propaneHitsLeft, -1);
}

TEST_F(TheChopper, ItFliesByVelocityDampedWhenReleasedAndFourTimesFasterWithAHeroAhead) {
    MammothKopterAI* ai = boss->mamKopAI.get();
    ASSERT_NE(ai, nullptr);
    boss->verticalSpeed = 60.0f;
    boss->TeleportTo(8, 30);
    engine_.Step();
    // A target far above: the brain holds up for one second from rest.
    ai->SetMoveTarget(GridPoint(30, 18), nullptr);
    engine_.StepFrames(60);
    EXPECT_NEAR(boss->yI, 35.0f, 0.8f) << "35 a second, under the limit of 60";
    engine_.StepFrames(60);
    EXPECT_NEAR(boss->yI, 60.0f, 0.01f) << "held at the limit";
    // Every direction released (the brain no longer steers): damped by 10 a
    // second.
    ai->mamKopterThinkState = MammothKopterAI::ThinkState::Waiting;
    engine_.StepFrames(30);
    EXPECT_LT(std::abs(boss->yI), 60.0f * 0.01f) << "halted within half a second";

    // With a hero ahead of the locked camera the limit is four times the speed.
    boss->verticalSpeed = 10.0f;
    boss->controllingCamera = false;
    ai->SetMoveTarget(GridPoint(30, 18), nullptr);
    ai->targetY = boss->y + 400.0f;
    boss->yI = 0.0f;
    engine_.StepFrames(60);
    EXPECT_NEAR(boss->yI, 10.0f, 0.01f);
    boss->playerIsAhead = true;
    for (int f = 0; f < 60; ++f) {
        boss->playerIsAhead = true;
        engine_.Step();
    }
    EXPECT_GT(boss->yI, 30.0f);
    EXPECT_LE(boss->yI, 40.0f + 0.01f);
}

TEST_F(TheChopper, TheBayOpensOverElevenCellsThenBombsFallATenthApartInFours) {
    boss->mamKopAI->SetBombsActive(true);
    std::vector<int> dropFrames;
    int doorsOpenAt = -1;
    for (int f = 1; f <= 150; ++f) {
        const int before = boss->bombsDropped;
        engine_.Step();
        if (doorsOpenAt < 0 && boss->hasPlayedBombIntro) doorsOpenAt = f;
        if (boss->bombsDropped > before) dropFrames.push_back(f);
    }
    EXPECT_EQ(boss->currentBombDoorFrame, 11);
    EXPECT_NEAR(doorsOpenAt, 66, 1) << "eleven cells of 0.1 s at 60 frames a second";
    ASSERT_GE(dropFrames.size(), 6u);
    EXPECT_GT(dropFrames[0], doorsOpenAt) << "no bomb falls while the doors open";
    for (std::size_t i = 1; i < 4; ++i) EXPECT_NEAR(dropFrames[i] - dropFrames[i - 1], 6, 1);
    // After four, an empty tick and the next bomb 0.1 s after it.
    EXPECT_NEAR(dropFrames[4] - dropFrames[3], 7, 1);
    boss->mamKopAI->SetBombsActive(false);
    engine_.StepFrames(2);
    EXPECT_EQ(boss->bombDropCount, 0);
}

TEST_F(TheChopper, TheChaingunsBurstFiresOnFrames20To44AndItsIntrosSpinSevenTimesTwiceThenOnce) {
    HelicopterBossChaingun& gun = Gun();
    int spins[3] = {};
    float unfolding[3] = {};
    for (int k = 0; k < 3; ++k) {
        gun.playingIntroAnim = gun.finishedPlayingIntroAnim = gun.windUp = false;
        gun.introAnimSpeed = 0.1f;
        gun.introFrame = 0;
        gun.animCounter = 0.0f;
        gun.spins = 0;
        gun.StartIntroAnim();
        unfolding[k] = gun.introAnimSpeed;
        for (int f = 0; f < 60 * 20 && !gun.finishedPlayingIntroAnim; ++f) engine_.Step();
        spins[k] = gun.spins;
    }
    EXPECT_EQ(spins[0], 7);
    EXPECT_EQ(spins[1], 7);
    EXPECT_EQ(spins[2], 1) << "the count of long intros is shared";
    EXPECT_FLOAT_EQ(unfolding[0], 0.1f);
    EXPECT_FLOAT_EQ(unfolding[2], 0.07f);

    // A burst: spin-up, seven shots on every fourth frame, spin-down, a pause.
    gun.shotFrames.clear();
    gun.Fire();
    for (int f = 0; f < 240 && gun.fire; ++f) engine_.Step();
    EXPECT_EQ(gun.shotFrames, (std::vector<int>{20, 24, 28, 32, 36, 40, 44}));
    EXPECT_FALSE(gun.fire);
    EXPECT_NEAR(gun.fireDelay, 1.1f, 0.04f);

    // Cut short after the second shot, the burst fires exactly one more.
    engine_.StepFrames(80);
    gun.shotFrames.clear();
    gun.Fire();
    for (int f = 0; f < 240 && gun.shotFrames.size() < 2; ++f) engine_.Step();
    gun.StopShooting();
    for (int f = 0; f < 240 && gun.fire; ++f) engine_.Step();
    EXPECT_EQ(gun.shotFrames.size(), 3u);
}

TEST_F(TheChopper, TheLauncherThrowsHalfASecondAfterFiringStartsAndNothingHurtsIt) {
    HelicopterMookLauncher* launcher = boss->mookLauncher.get();
    ASSERT_NE(launcher, nullptr);
    // Held by the test, not by the boss's shooting phase.
    boss->mookLauncher = nullptr;
    const int health = launcher->health;
    launcher->Damage(1000, DamageType::Explosion, 0, 0, 0, nullptr, launcher->x, launcher->y);
    launcher->Damage(1000, DamageType::Crush, 0, 0, 0, nullptr, launcher->x, launcher->y);
    EXPECT_EQ(launcher->health, health);
    EXPECT_GT(health, 0);
    int thrownAt = -1;
    for (int f = 1; f <= 60 && thrownAt < 0; ++f) {
        launcher->Fire();
        engine_.Step();
        if (launcher->grenadesThrown > 0) thrownAt = f;
    }
    EXPECT_NEAR(thrownAt, 31, 2) << "fifteen steps of 0.0334 s";
    EXPECT_FLOAT_EQ(launcher->rotation, 0.0f) << "thrown at its resting angle";
}

// A crush that is no propane hit has no hit point of its own: the camera goes
// to the boss, never to the world's origin.
TEST_F(TheChopper, ACrushSendsTheCameraToTheBossNotToTheOrigin) {
    CameraRecorder camera;
    CameraFeedback::Install(&camera);
    ASSERT_GT(boss->x, 100.0f);
    boss->lastDamageTime = -10.0f;
    boss->Damage(1, DamageType::Crush, 0, 0, 0, nullptr, 0.0f, 0.0f);
    EXPECT_TRUE(camera.controlled);
    EXPECT_NEAR(camera.follow.x, boss->x, 1.0f);
    EXPECT_NEAR(camera.follow.y, boss->y + 24.0f, 1.0f);
    CameraFeedback::Uninstall(&camera);
}

TEST_F(TheChopper, TheCameraLockFollowsItAtItsOffsetUntilUnlocked) {
    CameraRecorder camera;
    CameraFeedback::Install(&camera);
    boss->LockCamera(true, false);
    EXPECT_EQ(boss->cameraOffset, (engine::Vector3{240.0f, 60.0f, 0.0f}));
    engine_.StepFrames(120);
    EXPECT_TRUE(camera.controlled);
    EXPECT_NEAR(camera.follow.x, boss->x + 240.0f, 1.0f);
    EXPECT_NEAR(camera.follow.y, boss->y + 60.0f, 1.0f);
    EXPECT_FALSE(boss->playerIsAhead);
    boss->LockCamera(false, false);
    EXPECT_EQ(boss->cameraOffset, (engine::Vector3{140.0f, -130.0f, 0.0f}));
    engine_.StepFrames(120);
    EXPECT_NEAR(camera.follow.x, boss->x + 140.0f, 1.0f);
    EXPECT_NEAR(camera.follow.y, boss->y - 130.0f, 1.0f);
    boss->UnlockCamera();
    EXPECT_FALSE(boss->controllingCamera);
    EXPECT_FALSE(camera.controlled);
    CameraFeedback::Uninstall(&camera);
}

TEST_F(TheChopper, ItsTriggersFlyItAndFiveLaunchedTanksBringItDownAndWinTheLevel) {
    TestMarvadiAnim& hero = HeroAt(16.0f * 4.0f, 72.0f);
    // The arrival trigger: it comes in at the right end and waits there while
    // its gun unfolds, then shoots down from where it hangs.
    EXPECT_EQ(boss->mamKopAI->mamKopterThinkState, MammothKopterAI::ThinkState::WaitingForAnim);
    for (int f = 0; f < 60 * 16 && !Gun().finishedPlayingIntroAnim; ++f) {
        hero.health = 1000;
        engine_.Step();
    }
    EXPECT_TRUE(Gun().finishedPlayingIntroAnim);
    EXPECT_TRUE(boss->mamKopAI->gunsActive);
    engine_.StepFrames(2);
    EXPECT_EQ(boss->mamKopAI->mamKopterThinkState, MammothKopterAI::ThinkState::ShootAtBottom);
    EXPECT_NEAR(boss->x, 16.0f * 58.0f - 8.0f, 40.0f) << "where it came in";
    // Its first leg (14 s after it came) takes it away over the clearing.
    for (int f = 0; f < 60 * 16 &&
                    boss->mamKopAI->mamKopterThinkState != MammothKopterAI::ThinkState::Approaching;
         ++f) {
        hero.health = 1000;
        engine_.Step();
    }
    EXPECT_EQ(boss->mamKopAI->mamKopterThinkState, MammothKopterAI::ThinkState::Approaching);
    // The heroes set off the tanks as it passes over them.
    const auto tanks = Tanks(engine_);
    ASSERT_GE(tanks.size(), 5u);
    int launched = 0;
    for (int f = 0; f < 60 * 90 && boss->propaneHitsLeft > 0; ++f) {
        hero.health = 1000;
        // The heroes keep up with it.
        CameraFeedback::Get().SetFollowPos({boss->x, boss->y - 100.0f, 0.0f});
        for (const auto& ref : tanks)
            if (PropaneBlock* tank = ref.get();
                tank && !tank->flying && !tank->destroyed &&
                std::abs(boss->x + 0.8f * boss->xI - tank->x) < 12.0f) {
                tank->Launch();
                ++launched;
            }
        engine_.Step();
    }
    EXPECT_LE(launched, 8);
    EXPECT_EQ(boss->propaneHitsLeft, 0);
    EXPECT_LE(boss->health, 0);
    const float hangY = boss->y;
    engine_.StepFrames(60 * 4);
    EXPECT_FALSE(GameModeController::IsLevelFinished()) << "it burns for 5 s first";
    EXPECT_NEAR(boss->y, hangY, 0.5f) << "hanging in the air";
    engine_.StepFrames(75);
    EXPECT_TRUE(GameModeController::IsLevelFinished());
    EXPECT_EQ(GameModeController::GetLevelResult(), LevelResult::Success);
    engine_.StepFrames(30);
    EXPECT_LT(boss->y, hangY - 4.0f) << "then the wreck falls";
}

struct DebrisRecorder : EffectFeedback {
    using EffectFeedback::Gibs;
    int wholes = 0, pieces = 0;
    const engine::Object* holder = nullptr;
    void Gibs(engine::Object* h, std::shared_ptr<engine::Material>, float, float, float xForce,
              float yForce, float, float yI) override {
        holder = h;
        if (xForce == 200.0f && yForce == 50.0f && yI == 100.0f) ++wholes;
    }
    void ThrowGib(engine::Object* piece, std::shared_ptr<engine::Material>, float, float,
                  float xForce, float yForce, float, float yI, int) override {
        if (piece && xForce == 200.0f && yForce == 50.0f && yI == 100.0f) ++pieces;
    }
};

TEST_F(TheChopper, ItsBrainStrivesForEachCellInTurnAndHoldsAtTheLast) {
    MammothKopterAI& ai = *boss->mamKopAI;
    ai.mamKopterThinkState = MammothKopterAI::ThinkState::Approaching;
    // Up or down towards the cell's height with no slack; left or right
    // beyond 8 units of it.
    struct Case {
        float dx, dy;
        bool up, down, left, right;
    } cases[] = {{0, 1, true, false, false, false},  {0, -1, false, true, false, false},
                 {9, 0, false, false, false, true},  {7, 0, false, false, false, false},
                 {-9, 0, false, false, true, false}, {-7, 0, false, false, false, false},
                 {20, 30, true, false, false, true}};
    for (const Case& c : cases) {
        const engine::Vector3 at = boss->transform().position();
        ai.targetX = at.x + c.dx;
        ai.targetY = at.y + c.dy;
        ai.posList.clear();
        bool l = true, r = true, u = true, d = true, j = false, f = true, s1 = true, s2 = false,
             s3 = false, s4 = false, climb = false;
        UnitBrainButtons b{l, r, u, d, j, f, s1, s2, s3, s4, climb};
        ai.GetInput(b);
        EXPECT_EQ(u, c.up) << c.dx << "," << c.dy;
        EXPECT_EQ(d, c.down) << c.dx << "," << c.dy;
        EXPECT_EQ(l, c.left) << c.dx << "," << c.dy;
        EXPECT_EQ(r, c.right) << c.dx << "," << c.dy;
        EXPECT_FALSE(f) << "guns off";
        EXPECT_FALSE(s1) << "bombs off";
    }

    // A move with two further cells: each is taken once within 16 of the one
    // before, and it stays at the last.
    boss->verticalSpeed = 120.0f;
    boss->TeleportTo(14, 30);
    const std::vector<GridPoint> further = {GridPoint(34, 14), GridPoint(34, 12)};
    ai.SetMoveTarget(GridPoint(30, 12), &further);
    EXPECT_EQ(ai.posIndex, -1);
    EXPECT_FLOAT_EQ(ai.targetX, 16.0f * 30.0f - 8.0f);
    EXPECT_FLOAT_EQ(ai.targetY, 16.0f * 12.0f - 8.0f);
    for (int f = 0; f < 60 * 20 && ai.posIndex < 3; ++f) engine_.Step();
    EXPECT_GE(ai.posIndex, 3) << "past the end it keeps counting";
    EXPECT_FLOAT_EQ(ai.targetX, 16.0f * 34.0f - 8.0f);
    EXPECT_FLOAT_EQ(ai.targetY, 16.0f * 12.0f - 8.0f);
    engine_.StepFrames(120);
    EXPECT_NEAR(boss->x, 16.0f * 34.0f - 8.0f, 16.0f) << "it holds at the last cell";
    EXPECT_NEAR(boss->y, 16.0f * 12.0f - 8.0f, 16.0f);

    // With no further cells it stays at its first.
    ai.SetMoveTarget(GridPoint(28, 13), nullptr);
    engine_.StepFrames(60 * 8);
    EXPECT_GE(ai.posIndex, 0);
    EXPECT_FLOAT_EQ(ai.targetX, 16.0f * 28.0f - 8.0f);
    EXPECT_NEAR(boss->x, 16.0f * 28.0f - 8.0f, 16.0f);
}

TEST_F(TheChopper, ItWaitsForItsGunToUnfoldThenShootsDownAndOnlyInHardModeLobsGrenades) {
    MammothKopterAI& ai = *boss->mamKopAI;
    HelicopterMookLauncher& launcher = *boss->mookLauncher;
    for (bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard mode" : "normal");
        GameState::Current().arcadeHardMode = hard;
        HelicopterBossChaingun& gun = Gun();
        gun.playingIntroAnim = gun.finishedPlayingIntroAnim = gun.windUp = false;
        gun.introFrame = 0;
        gun.animCounter = 0.0f;
        ai.mamKopterThinkState = MammothKopterAI::ThinkState::WaitingForAnim;
        ai.sentFinishedWaiting = false;
        ai.gunsActive = false;
        boss->grenadeLauncherEnabled = false;
        TriggerManager::SetPauseCameraMovements(true);
        // Waiting with its gun still folded, the wait does not end.
        engine_.StepFrames(30);
        EXPECT_EQ(ai.mamKopterThinkState, MammothKopterAI::ThinkState::WaitingForAnim);
        ai.gunsActive = true;
        int frames = 0;
        for (; frames < 60 * 10 && !gun.finishedPlayingIntroAnim; ++frames) {
            EXPECT_EQ(ai.mamKopterThinkState, MammothKopterAI::ThinkState::WaitingForAnim);
            EXPECT_FALSE(gun.fire) << "no shot while it unfolds";
            engine_.Step();
        }
        EXPECT_TRUE(gun.finishedPlayingIntroAnim);
        engine_.StepFrames(2);
        EXPECT_EQ(ai.mamKopterThinkState, MammothKopterAI::ThinkState::ShootAtBottom);
        EXPECT_FALSE(TriggerManager::PauseCameraMovements()) << "the camera moves again";
        EXPECT_EQ(boss->grenadeLauncherEnabled, hard);
        const int thrown = launcher.grenadesThrown;
        const int shots = static_cast<int>(gun.shotFrames.size());
        engine_.StepFrames(60 * 3);
        EXPECT_GT(static_cast<int>(gun.shotFrames.size()), shots) << "the chaingun fires";
        if (hard)
            EXPECT_GT(launcher.grenadesThrown, thrown) << "the launcher joins in";
        else
            EXPECT_EQ(launcher.grenadesThrown, thrown);
        // A move ends the shooting phase: the launcher stops.
        ai.SetMoveTarget(GridPoint(40, 14), nullptr);
        engine_.StepFrames(60);
        const int afterMove = launcher.grenadesThrown;
        engine_.StepFrames(60 * 3);
        EXPECT_EQ(launcher.grenadesThrown, afterMove);
        ai.SetGunsActive(false);
        engine_.StepFrames(90);
    }
    GameState::Current().arcadeHardMode = false;
}

TEST_F(TheChopper, TheScenesEntryPointsPlaceItByTheirCells) {
    MammothKopterAI& ai = *boss->mamKopAI;
    ai.StartApproach();
    EXPECT_FLOAT_EQ(boss->x, 16.0f * 1.0f - 8.0f);
    EXPECT_FLOAT_EQ(boss->y, 16.0f * 29.0f - 8.0f);
    EXPECT_FLOAT_EQ(ai.targetX, 16.0f * 8.0f - 8.0f);
    EXPECT_FLOAT_EQ(ai.targetY, 16.0f * 9.0f - 8.0f);
    EXPECT_EQ(ai.mamKopterThinkState, MammothKopterAI::ThinkState::Approaching);

    for (bool hard : {false, true}) {
        GameState::Current().arcadeHardMode = hard;
        boss->grenadeLauncherEnabled = true;
        ai.mamKopterThinkState = MammothKopterAI::ThinkState::ShootAtBottom;
        ai.SwitchToHorizontal();
        EXPECT_FLOAT_EQ(boss->x, 16.0f * 16.0f - 8.0f);
        EXPECT_FLOAT_EQ(boss->y, 16.0f * 99.0f - 8.0f);
        EXPECT_FLOAT_EQ(ai.targetX, 16.0f * 43.0f - 8.0f);
        EXPECT_FLOAT_EQ(ai.targetY, 16.0f * 85.0f - 8.0f);
        EXPECT_EQ(ai.mamKopterThinkState, MammothKopterAI::ThinkState::Approaching);
        EXPECT_FLOAT_EQ(boss->tankSpeed, 150.0f);
        EXPECT_EQ(boss->grenadeLauncherEnabled, hard) << "kept only in hard mode";
    }
    GameState::Current().arcadeHardMode = false;
}

TEST_F(TheChopper, AfterASuperCheckpointStartItsTriggersCellsComeOffTheLoadOffsetsOnce) {
    // The level was loaded 10 columns and 2 rows in: the triggers' cells are
    // the level record's, the world's are 10 and 2 fewer.
    Map::State().startFromSuperCheckPoint = true;
    Map::State().lastXLoadOffset = 10;
    Map::State().lastYLoadOffset = 2;
    auto command = [](KopterCommandType type, GridPoint cell,
                      std::vector<GridPointPtr> further = {}) {
        MammothKopterCommandAction action;
        action.info->commandType = type;
        action.info->point = GridPoint::New(cell.collumn, cell.row);
        if (!further.empty()) action.info->posList = further;
        action.Start();
    };
    command(KopterCommandType::Teleport, GridPoint(40, 16));
    EXPECT_FLOAT_EQ(boss->x, 16.0f * 30.0f - 8.0f);
    EXPECT_FLOAT_EQ(boss->y, 16.0f * 14.0f - 8.0f);

    MammothKopterAI& ai = *boss->mamKopAI;
    boss->verticalSpeed = 120.0f;
    command(KopterCommandType::Move, GridPoint(40, 14), {GridPoint::New(44, 14)});
    EXPECT_EQ(ai.mamKopterThinkState, MammothKopterAI::ThinkState::Approaching);
    EXPECT_FLOAT_EQ(ai.targetX, 16.0f * 30.0f - 8.0f);
    EXPECT_FLOAT_EQ(ai.targetY, 16.0f * 12.0f - 8.0f);
    for (int f = 0; f < 60 * 10 && ai.posIndex < 0; ++f) engine_.Step();
    ASSERT_EQ(ai.posIndex, 0);
    EXPECT_FLOAT_EQ(ai.targetX, 16.0f * 34.0f - 8.0f);
    EXPECT_FLOAT_EQ(ai.targetY, 16.0f * 12.0f - 8.0f);

    Map::State().startFromSuperCheckPoint = false;
    Map::State().lastXLoadOffset = 0;
    Map::State().lastYLoadOffset = 0;
}

TEST_F(TheChopper, EachCountedHitThrowsItsDebrisOnceAndTheBurningWreckAPieceAtATime) {
    DebrisRecorder fx;
    EffectFeedback::Install(&fx);
    ASSERT_NE(boss->helicopterGibs.get(), nullptr) << "the boss has its pieces";
    const auto tanks = Tanks(engine_);
    ASSERT_GE(tanks.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        MammothKopter::ReportPropaneHit(tanks[static_cast<std::size_t>(i)].get());
        MammothKopter::ReportPropaneHit(tanks[static_cast<std::size_t>(i)].get());
        EXPECT_EQ(fx.wholes, i + 1) << "once for hit " << i + 1;
    }
    EXPECT_EQ(fx.holder, boss->helicopterGibs.get());
    EXPECT_EQ(fx.pieces, 0) << "no piece before it burns";
    // Burning, a piece every 0.15 s.
    engine_.StepFrames(60);
    EXPECT_NEAR(fx.pieces, 6, 1);
    EffectFeedback::Uninstall(&fx);
}

// ---- three peers ----

class ChopperPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<MammothKopter*> bosses;

    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
        for (std::size_t i = 0; i < 3; ++i) {
            level_test::SetUpLevelEngine(*peers.engines[i]);
            bosses.push_back(peers.On(i, [&]() -> MammothKopter* {
                LevelSelectionController::LoadFromMapData(Chopper());
                peers.engines[i]->LoadScene(LevelSceneLayout::kName);
                auto all = peers.engines[i]->FindObjectsOfType<MammothKopter>();
                return all.size() == 1 ? all.front() : nullptr;
            }));
            ASSERT_NE(bosses.back(), nullptr);
        }
        for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
        peers.Step(12);
    }
    int HitsLeft(std::size_t i) {
        return peers.On(i, [&] { return bosses[i]->propaneHitsLeft; });
    }
    bool Finished(std::size_t i) {
        return peers.On(i, [] { return GameModeController::IsLevelFinished(); });
    }
    HelicopterBossChaingun& Gun(std::size_t i) {
        return *dynamic_cast<HelicopterBossChaingun*>(bosses[i]->weapon.get());
    }
    engine::Ref<PropaneBlock> TankOn(std::size_t i, std::size_t k) {
        return peers.On(i, [&] { return Tanks(*peers.engines[i])[k]; });
    }
};

TEST_F(ChopperPeers, EachTankCountsOnceOnEveryPeerAForgedHitIsRefusedAndTheWinComesOnce) {
    // A client names no tank, or a tank it does not own: refused everywhere.
    peers.On(2, [&] {
        const double at = static_cast<double>(Connect::Timef()) + 0.1;
        Networking::RPC(PID::TargetAll(), RpcSignature::Static<MammothKopter>("PropaneHit"), true,
                        static_cast<PropaneBlock*>(nullptr), at);
        for (std::size_t k = 0; k < 5; ++k)
            Networking::RPC(PID::TargetAll(), RpcSignature::Static<MammothKopter>("PropaneHit"),
                            true, Tanks(*peers.engines[2])[k].get(), at);
        // Nor may it slow the world down with a warning of a tank it does not own.
        Networking::RPC(PID::TargetAll(), RpcSignature::Static<MammothKopter>("PropaneHitWarning"),
                        true, Tanks(*peers.engines[2])[0].get(), at);
        return 0;
    });
    peers.Step(10);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(HitsLeft(i), 5) << "peer " << i;
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_FALSE(peers.On(i, [&] { return bosses[i]->hasWarned; })) << "peer " << i;

    // The host sets off five tanks, each under the boss on every peer.
    for (std::size_t k = 0; k < 5; ++k) {
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                PropaneBlock* tank = Tanks(*peers.engines[i])[0].get();
                bosses[i]->TeleportTo(15, static_cast<int>((tank->x + 8.0f) / 16.0f));
                return 0;
            });
        engine::Ref<PropaneBlock> tank = TankOn(0, 0);
        peers.On(0, [&] {
            tank->Launch();
            return 0;
        });
        const int want = 4 - static_cast<int>(k);
        peers.StepUntil(
            [&] { return HitsLeft(0) == want && HitsLeft(1) == want && HitsLeft(2) == want; }, 240);
        // The host's report again: the same tank counts once.
        peers.On(0, [&] {
            if (tank) {
                Networking::RPC(PID::TargetAll(), RpcSignature::Static<MammothKopter>("PropaneHit"),
                                true, tank.get(), static_cast<double>(Connect::Timef()) + 0.1);
            }
            return 0;
        });
        peers.Step(30);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(HitsLeft(i), want) << "peer " << i << " after tank " << k;
    }
    for (std::size_t i = 0; i < 3; ++i) EXPECT_LE(bosses[i]->health, 0) << "peer " << i;
    peers.Step(60 * 4);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(Finished(i)) << "peer " << i;
    peers.Step(90);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Finished(i)) << "peer " << i;
        EXPECT_EQ(peers.On(i, [] { return GameModeController::GetLevelResult(); }),
                  LevelResult::Success)
            << "peer " << i;
    }
}

TEST_F(ChopperPeers, OnlyTheHostEndsTheWaitForTheGunAndItEndsOnEveryPeer) {
    auto State = [&](std::size_t i) {
        return peers.On(i, [&] { return bosses[i]->mamKopAI->mamKopterThinkState; });
    };
    using S = MammothKopterAI::ThinkState;
    for (std::size_t i = 0; i < 3; ++i) ASSERT_EQ(State(i), S::WaitingForAnim);
    // A client says the wait is over: refused everywhere.
    peers.On(2, [&] {
        Networking::RPC(PID::TargetAll(),
                        RpcSignature::Static<MammothKopterAI>("FinishedWaitingRPC"), true);
        return 0;
    });
    peers.Step(10);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(State(i), S::WaitingForAnim) << "peer " << i;
    // The clients' guns unfold first: their own wait does not end on its own.
    for (std::size_t i : {1u, 2u})
        peers.On(i, [&] {
            bosses[i]->mamKopAI->gunsActive = true;
            return 0;
        });
    peers.StepUntil(
        [&] {
            return peers.On(1, [&] { return Gun(1).finishedPlayingIntroAnim; }) &&
                   peers.On(2, [&] { return Gun(2).finishedPlayingIntroAnim; });
        },
        60 * 10);
    peers.Step(20);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(State(i), S::WaitingForAnim) << "peer " << i;
    // The host's gun out, its word ends the wait on every peer.
    peers.On(0, [&] {
        bosses[0]->mamKopAI->gunsActive = true;
        return 0;
    });
    peers.StepUntil([&] { return peers.On(0, [&] { return Gun(0).finishedPlayingIntroAnim; }); },
                    60 * 10);
    peers.Step(20);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(State(i), S::ShootAtBottom) << "peer " << i;
}

}  // namespace
