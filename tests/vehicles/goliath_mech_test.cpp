// The goliath: its boss bar's share is the smaller of the hull's and that of
// the hull and both chain guns (a gun below zero counts as none); its eye
// turns angry on the first hit that leaves the hull below half (integer
// halves); its death wins the level and holds the camera on the wreck, unless
// it was told not to, when its weapons die with it in the same frame. The
// shipped level's goliath wakes, fights a hero and its death wins the level;
// on three peers that end comes from the host, and a client can neither
// kill its copy of the goliath nor end the level itself. The health of the
// hatch and the chain guns comes from the host too: every peer's boss bar
// shows the host's share and a gun dies where the host's did, and nowhere a
// client's own hits end one.

#include <gtest/gtest.h>

#include <filesystem>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "ai/goliath_mech_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "feedback/boss_arrow_feedback.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/hud_feedback.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"
#include "vehicles/goliath_mech.hpp"
#include "vehicles/mech_weapons.hpp"

namespace {

using level_test::Draw;

const std::vector<std::string> kField = {
    "..................................................",
    "..................................................",
    "..................................................",
    "..................................................",
    "..................................................",
    "..................................................",
    "..................................................",
    "..................................................",
    "##################################################",
    "##################################################",
};

struct CameraRecorder : CameraFeedback {
    bool controlled = false;
    engine::Vector3 follow{};
    int followSets = 0;
    void SetControlledByTriggerAction(bool value) override { controlled = value; }
    void SetFollowPos(engine::Vector3 pos) override {
        follow = pos;
        ++followSets;
    }
    using CameraFeedback::ForceSlowSnapBack;
    // The last snap-back asked for, and whether anything set the zoom at once.
    float snapTime = 0.0f, snapZoom = 0.0f;
    bool zoomSet = false;
    void ForceSlowSnapBack(float time, float zoom) override {
        snapTime = time;
        snapZoom = zoom;
    }
    void SetZoomLevel(float) override { zoomSet = true; }
    void LockCameraZoom(float) override { zoomSet = true; }
};

struct ArrowRecorder : BossArrowFeedback {
    engine::GameObject* boss = nullptr;
    int falling = 0;
    void SetArrowBoss(engine::GameObject* b) override { boss = b; }
    engine::GameObject* ArrowBoss() override { return boss; }
    void BossFalling() override { ++falling; }
};

struct HudRecorder : HudFeedback {
    const Unit* bossBar = nullptr;
    void BindBossHealthBar(const Unit* unit) override { bossBar = unit; }
};

void Kill(Mech& u) {
    u.lastDamageTime = -10.0f;
    u.Damage(u.health + 1, DamageType::Normal, 0, 0, 0, nullptr, u.x, u.y);
}

class GoliathField : public level_test::LevelFixture {
  protected:
    CameraRecorder camera;
    ArrowRecorder arrow;
    void SetUp() override {
        // A renderer, so that the templates' sprites (the eye among them) are made.
        engine_.AddService(
            std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
        LevelFixture::SetUp();
        RunSeeds::Fix(115);
        Load(Draw(kField));
        CameraFeedback::Install(&camera);
        BossArrowFeedback::Install(&arrow);
        engine_.StepFrames(12);
    }
    void TearDown() override {
        CameraFeedback::Uninstall(&camera);
        BossArrowFeedback::Uninstall(&arrow);
        LevelFixture::TearDown();
    }
    GoliathMech& Place(int c) {
        auto& go = engine_.Instantiate(engine_.Template(vehicle_templates::kGoliathMech),
                                       {16.0f * c, 40.0f, 0.0f}, engine::Quaternion::identity());
        go.GetComponent<GoliathMechAI>()->SetEnabled(false);
        auto* g = go.GetComponent<GoliathMech>();
        g->tankAi = nullptr;
        g->enemyAI = nullptr;
        engine_.StepFrames(3);
        return *g;
    }
};

TEST_F(GoliathField, TheBossBarCountsTheChainGunsEachWithinZeroAndItsMost) {
    GoliathMech& g = Place(20);
    ASSERT_TRUE(g.chainGun1 && g.chainGun2);
    struct Case {
        int hull, gun1, gun2;
        float share;
    } cases[] = {
        {100, 30, 0, 130.0f / 280.0f},    // min(0.5, 0.464)
        {150, -10, 40, 190.0f / 280.0f},  // the broken gun counts 0, not -10
        {200, 40, 40, 1.0f},
        {60, 40, 40, 0.3f},   // the hull alone is the smaller
        {200, 80, 40, 1.0f},  // a gun over its most counts its most
    };
    for (const Case& c : cases) {
        g.maxHealth = 200;
        g.chainGun1->maxHealth = g.chainGun2->maxHealth = 40;
        g.health = c.hull;
        g.chainGun1->health = c.gun1;
        g.chainGun2->health = c.gun2;
        EXPECT_NEAR(g.GetHealthPercentage(), c.share, 1e-5f) << c.hull << " " << c.gun1;
        EXPECT_NEAR(static_cast<KavoxObject&>(g).GetHealthPercentage(), c.share, 1e-5f)
            << "the bar reads it through the unit";
    }
    g.maxHealth = 200;
    g.health = 100;
    g.chainGun1->health = 30;
    g.chainGun2->health = 0;
    EXPECT_NEAR(g.GetHealthPercentage(), 0.464f, 0.0005f);
}

TEST_F(GoliathField, TheEyeTurnsAngryOnTheFirstHitBelowIntegerHalf) {
    GoliathMech& g = Place(20);
    ASSERT_TRUE(g.eye);
    ASSERT_TRUE(g.angryEyeMaterial);
    g.health = g.maxHealth = 201;
    g.lastDamageTime = -10.0f;
    g.Damage(101, DamageType::Normal, 0, 0, 0, nullptr, g.x, g.y);
    ASSERT_EQ(g.health, 100);
    EXPECT_FALSE(g.EyeIsAngry()) << "100 of 201 is not below 201 / 2 = 100";
    g.Damage(1, DamageType::Normal, 0, 0, 0, nullptr, g.x, g.y);
    ASSERT_EQ(g.health, 99);
    EXPECT_TRUE(g.EyeIsAngry());
    EXPECT_TRUE(g.IsHeavy());
}

TEST_F(GoliathField, ItsDeathWinsTheLevelAndHoldsTheCameraOnTheWreck) {
    GoliathMech& g = Place(20);
    arrow.boss = &g.gameObject();
    ASSERT_FALSE(GameModeController::IsLevelFinished());
    Kill(g);
    EXPECT_TRUE(GameModeController::IsLevelFinished());
    EXPECT_EQ(GameModeController::GetLevelResult(), LevelResult::Success);
    EXPECT_EQ(arrow.boss, nullptr) << "the arrow's boss is cleared";
    engine_.StepFrames(30);
    EXPECT_TRUE(camera.controlled);
    EXPECT_GE(camera.followSets, 30) << "every frame";
    EXPECT_FLOAT_EQ(camera.follow.x, g.x);
    EXPECT_FLOAT_EQ(camera.follow.y, g.y + 24.0f);
    // The view eases in on the wreck: a half-second snap-back to zoom 0.5,
    // never a jump of the zoom.
    EXPECT_FLOAT_EQ(camera.snapTime, 0.5f);
    EXPECT_FLOAT_EQ(camera.snapZoom, 0.5f);
    EXPECT_FALSE(camera.zoomSet);
}

TEST_F(GoliathField, ToldNotToWinItDiesWithItsWeaponsAndLeavesTheCameraAlone) {
    GoliathMech& g = Place(20);
    g.DontCauseLevelVictory();
    std::vector<Unit*> parts = {g.weapon.get(), g.grenadeHatch.get(), g.chainGun1.get(),
                                g.chainGun2.get()};
    for (Unit* p : parts) ASSERT_NE(p, nullptr);
    for (Unit* p : parts) ASSERT_GT(p->health, 0);
    Kill(g);
    for (Unit* p : parts) EXPECT_EQ(p->health, -1) << "in the same frame";
    engine_.StepFrames(60);
    EXPECT_FALSE(GameModeController::IsLevelFinished());
    EXPECT_FALSE(camera.controlled);
    EXPECT_EQ(camera.followSets, 0);
    g.SetCausesLevelVictory(true);
    EXPECT_TRUE(g.levelVictoryOnDeath);
}

// ---- the shipped level ----

class TheGoliath : public level_test::LevelFixture {
  protected:
    HudRecorder hud;
    ArrowRecorder arrow;
    void SetUp() override {
        LevelFixture::SetUp();
        RunSeeds::Fix(2026);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" /
                             "28_the_goliath.bytes"));
        HudFeedback::Install(&hud);
        BossArrowFeedback::Install(&arrow);
        engine_.StepFrames(10);
    }
    void TearDown() override {
        HudFeedback::Uninstall(&hud);
        BossArrowFeedback::Uninstall(&arrow);
        LevelFixture::TearDown();
    }
};

TEST_F(TheGoliath, ItsGoliathFightsAHeroAndItsDeathWinsTheLevel) {
    auto all = engine_.FindObjectsOfType<GoliathMech>();
    ASSERT_EQ(all.size(), 1u);
    GoliathMech* g = all.front();
    EXPECT_TRUE(g->levelVictoryOnDeath);
    auto& go =
        engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                            {g->x - 220.0f, g->y, 0.0f}, engine::Quaternion::identity());
    auto* hero = go.GetComponent<TestMarvadiAnim>();
    hero->SetUpHero(0, HeroType::Wystrel, false);
    hero->player = std::make_shared<ScriptedUnitInput>();
    ai_test::SeatHero(*hero, 0);
    auto* battery = dynamic_cast<MechRocketBattery*>(g->weapon.get());
    ASSERT_NE(battery, nullptr);
    for (int f = 0; f < 60 * 12 && battery->shotsFired == 0; ++f) {
        CameraFeedback::Get().SetFollowPos({hero->x + 100.0f, hero->y + 64.0f, 0.0f});
        engine_.Step();
        hero->health = 1000;
    }
    EXPECT_GT(battery->shotsFired, 0) << "its rockets fly at the hero";
    EXPECT_EQ(hud.bossBar, g) << "the boss bar shows the goliath";
    EXPECT_EQ(arrow.boss, &g->gameObject()) << "the arrow points at it while it is alert";
    EXPECT_FALSE(GameModeController::IsLevelFinished());
    Kill(*g);
    engine_.StepFrames(5);
    EXPECT_TRUE(GameModeController::IsLevelFinished());
    EXPECT_EQ(GameModeController::GetLevelResult(), LevelResult::Success);
    EXPECT_EQ(arrow.boss, nullptr);
}

// ---- three peers ----

std::shared_ptr<MapData> Yard() {
    auto record = Draw(kField);
    auto d = std::make_shared<DoodadInfo>();
    d->type = DoodadType::Miniboss;
    d->variation = 3;
    d->position = GridPoint::New(30, 2);
    record->DoodadList().push_back(d);
    return record;
}

class GoliathPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<GoliathMech*> goliaths;

    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
        for (std::size_t i = 0; i < 3; ++i) {
            level_test::SetUpLevelEngine(*peers.engines[i]);
            goliaths.push_back(peers.On(i, [&]() -> GoliathMech* {
                LevelSelectionController::LoadFromMapData(Yard());
                peers.engines[i]->LoadScene(LevelSceneLayout::kName);
                auto all = peers.engines[i]->FindObjectsOfType<GoliathMech>();
                return all.size() == 1 ? all.front() : nullptr;
            }));
            ASSERT_NE(goliaths.back(), nullptr);
        }
        for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
        peers.Step(12);
    }
    bool Finished(std::size_t i) {
        return peers.On(i, [] { return GameModeController::IsLevelFinished(); });
    }
};

TEST_F(GoliathPeers, TheHostsGoliathDeathEndsTheLevelOnEveryPeerAndAClientCannot) {
    // A client's hits on its own copy cannot end the goliath.
    peers.On(1, [&] {
        Kill(*goliaths[1]);
        return 0;
    });
    // Nor may it end the level itself, nor ask the host for an end without a
    // hero at the way out.
    peers.On(2, [&] {
        const int level = LevelSelectionController::Current().CurrentLevelNum;
        Networking::RPC(PID::TargetAll(),
                        RpcSignature::Static<GameModeController>("LevelFinishRPC"), false, level,
                        LevelResult::Success);
        Networking::RPC(PID::TargetServer(),
                        RpcSignature::Static<GameModeController>("RequestLevelFinish"), false,
                        level, LevelResult::Success);
        return 0;
    });
    peers.Step(30);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(Finished(i)) << "peer " << i;
        EXPECT_GT(goliaths[i]->health, 0) << "peer " << i;
    }

    peers.On(0, [&] {
        Kill(*goliaths[0]);
        return 0;
    });
    peers.Step(30);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Finished(i)) << "peer " << i;
        EXPECT_EQ(peers.On(i, [] { return GameModeController::GetLevelResult(); }),
                  LevelResult::Success)
            << "peer " << i;
        EXPECT_LE(goliaths[i]->health, 0) << "the wreck on peer " << i;
    }
}

template <class U>
void Hit(U& u, int damage) {
    u.lastDamageTime = -10.0f;
    u.Damage(damage, DamageType::Bullet, 0, 0, 0, nullptr, u.x, u.y);
}

TEST_F(GoliathPeers, TheGunsHealthComesFromTheHostSoEveryBarAndEveryGunsDeathMatch) {
    // A client that shoots its own copy's chain gun to pieces does not end it.
    peers.On(2, [&] {
        Hit(*goliaths[2]->chainGun2, 1000);
        return 0;
    });
    peers.Step(10);
    EXPECT_GT(goliaths[2]->chainGun2->health, 0) << "the client's own hits end no gun";
    EXPECT_EQ(goliaths[2]->chainGun2->health, goliaths[0]->chainGun2->health)
        << "the host's number stands";
    EXPECT_GT(goliaths[0]->chainGun2->health, 0) << "nor does it reach the host";

    // The goliath's guns have 40 each and its hull 200 (one player).
    ASSERT_EQ(goliaths[0]->maxHealth, 200);
    ASSERT_EQ(goliaths[0]->chainGun1->maxHealth, 40);
    peers.On(0, [&] {
        GoliathMech& g = *goliaths[0];
        // The first chain gun dies (its blast scorches the second), then the second
        // and the hull are brought down to 30 and 100.
        Hit(*g.chainGun1, g.chainGun1->health + 1);
        Hit(*g.chainGun2, g.chainGun2->health - 30);
        Hit(g, g.health - 100);
        g.grenadeHatch->health = 0;  // the hatch takes no area hits: the host ends it by hand
        g.grenadeHatch->Death(0.0f, 0.0f, nullptr);
        return 0;
    });
    peers.Step(20);
    const GoliathMech& host = *goliaths[0];
    ASSERT_EQ(host.health, 100);
    ASSERT_EQ(host.chainGun1->health, 0);
    ASSERT_EQ(host.chainGun2->health, 30);
    // min(100/200, (100 + 0 + 30) / 280) = 0.464
    EXPECT_NEAR(host.GetHealthPercentage(), 0.464f, 0.0005f);
    for (std::size_t i = 1; i < 3; ++i) {
        const GoliathMech& g = *goliaths[i];
        EXPECT_NEAR(g.GetHealthPercentage(), 0.464f, 0.0005f) << "the bar on peer " << i;
        EXPECT_EQ(g.chainGun1->health, 0) << "peer " << i;
        EXPECT_EQ(g.chainGun1->actionState(), ActionState::Dead) << "peer " << i;
        EXPECT_EQ(g.chainGun2->health, 30) << "peer " << i;
        EXPECT_NE(g.chainGun2->actionState(), ActionState::Dead) << "peer " << i;
        EXPECT_EQ(g.grenadeHatch->health, 0) << "peer " << i;
        EXPECT_EQ(g.grenadeHatch->actionState(), ActionState::Dead) << "peer " << i;
    }
}

}  // namespace
