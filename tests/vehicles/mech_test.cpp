// The walking mech: in jump mode up climbs to 120 in 1.2 s and down dives to
// -600 in about 0.55 s; a mech facing right with left held turns through the
// five cells of its turn sprite (six steps) before it walks; hits within
// 0.096 s count 1 (melee at most 3, a bounce nothing); landings hurt only
// with fall damage (15, 20 past 340, 40 past 500, 5 soft); the main weapon's
// death ends the mech 0.6 s later. Its weapons: the chain gun fires on barrel
// frame 40 and every fourth after, twenty shots, after five warnings; the
// grenade hole throws left, right, left, right, right; the rocket battery's
// four rockets leave 1.1, 1.6, 2.1 and 2.6 s after the order. The shipped
// level's mech notices a hero and fires homing rockets at him; on two peers
// the host's rocket is the one both see. The rig's "Jump" and "JumpAgain"
// events launch it, once a pass; a landing ends in "Idle".

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "ai/goliath_mech_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "feedback/camera_feedback.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "map/map.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "projectiles/rockets/rocket_seeking.hpp"
#include "rocket_holes_check.hpp"
#include "units/character_controller.hpp"
#include "units/disable_when_off_camera.hpp"
#include "units/unit_input_source.hpp"
#include "vehicles/mech.hpp"
#include "vehicles/mech_templates.hpp"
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

constexpr float kDt = 1.0f / 30.0f;

class MechField : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        RunSeeds::Fix(57);
        Load(Draw(kField));
        engine_.StepFrames(12);
    }
    Mech& Place(int c) {
        auto& go = engine_.Instantiate(engine_.Template(vehicle_templates::kWalkingMech),
                                       {16.0f * c, 40.0f, 0.0f}, engine::Quaternion::identity());
        go.GetComponent<GoliathMechAI>()->SetEnabled(false);
        auto* mech = go.GetComponent<Mech>();
        mech->tankAi = nullptr;
        mech->enemyAI = nullptr;
        engine_.StepFrames(3);
        return *mech;
    }
    // One step of the mech's own input and standing at 1/30 s.
    static void Step(Mech& m) {
        m.t = kDt;
        m.RunInput();
        m.RunAnimations();
        m.RunMovement();
        m.RunStanding();
    }
};

TEST_F(MechField, InJumpModeUpClimbsTo120In1Point2SecondsAndDownDivesToMinus600) {
    Mech& m = Place(20);
    m.SetEnabled(false);
    m.jetpacksOn = true;
    m.y = m.groundHeight + 100.0f;
    m.yI = 0.0f;
    m.up = true;
    float at1s = 0.0f;
    for (int f = 0; f < 36; ++f) {
        Step(m);
        if (f == 29) at1s = m.yI;
    }
    EXPECT_NEAR(at1s, 100.0f, 0.5f) << "100 a second squared";
    EXPECT_NEAR(m.yI, 120.0f, 0.01f) << "120 after 1.2 s";
    Step(m);
    EXPECT_EQ(m.yI, 120.0f) << "and no faster";
    m.up = false;
    m.down = true;
    m.y = m.groundHeight + 2000.0f;
    m.yI = 0.0f;
    int frames = 0;
    while (m.yI > -600.0f && frames < 100) {
        Step(m);
        ++frames;
    }
    EXPECT_EQ(m.yI, -600.0f);
    EXPECT_NEAR(frames * kDt, 0.55f, 0.04f);
    // Sideways at tankSpeed both ways in jump mode; not at all outside it.
    m.down = false;
    m.ForceFaceDirection(1);
    m.right = true;
    Step(m);
    EXPECT_EQ(m.xI, 80.0f);
    m.jetpacksOn = false;
    Step(m);
    EXPECT_EQ(m.xI, 0.0f) << "in the air outside jump mode it cannot move sideways";
}

TEST_F(MechField, FacingRightWithLeftHeldItTurnsThroughFiveCellsInSixStepsThenWalks) {
    Mech& m = Place(20);
    m.SetEnabled(false);
    m.ForceFaceDirection(1);
    ASSERT_EQ(m.transform().localScale().x, 1.0f);
    ASSERT_TRUE(m.CanFire());
    m.left = true;
    std::vector<int> cells;
    int frames = 0;
    while (m.actionState() != ActionState::Rolling && frames < 60) {
        Step(m);
        ++frames;
        if (m.actionState() == ActionState::Turning) {
            EXPECT_FALSE(m.CanFire()) << "no firing while turning";
            if (cells.empty() || cells.back() != m.CellShown()) cells.push_back(m.CellShown());
        }
    }
    EXPECT_EQ(m.turnStepsShown, 6);
    EXPECT_EQ(cells, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(m.transform().localScale().x, -1.0f) << "the rig returns flipped";
    EXPECT_EQ(m.xI, -80.0f);
    // About 0.4 s of turn (six steps of 0.067 s at 1/30 s a frame).
    EXPECT_NEAR(frames * kDt, 0.43f, 0.07f);
    EXPECT_TRUE(m.CanFire());
    // Both ways at once stop it.
    m.right = true;
    Step(m);
    EXPECT_EQ(m.xI, 0.0f);
}

TEST_F(MechField, HitsInsideTheDamageWindowCountOneMeleeThreeBounceNothing) {
    Mech& m = Place(20);
    const int h0 = m.health;
    m.Damage(10, DamageType::Normal, 0, 0, 0, nullptr, m.x, m.y);
    m.Damage(10, DamageType::Normal, 0, 0, 0, nullptr, m.x, m.y);
    EXPECT_EQ(m.health, h0 - 11);
    m.Damage(5, DamageType::Melee, 0, 0, 0, nullptr, m.x, m.y);
    EXPECT_EQ(m.health, h0 - 14);
    m.hurtCounter = 0.0f;
    m.Damage(9, DamageType::Bounce, 0, 0, 0, nullptr, m.x, m.y);
    EXPECT_EQ(m.health, h0 - 14);
    EXPECT_GT(m.hurtCounter, 0.0f) << "a bounce still shows the hurt material";
}

TEST_F(MechField, LandingsHurtOnlyWithFallDamage) {
    struct Case {
        float yI;
        bool fallDamage;
        int lost;
    } cases[] = {{-210.0f, true, 5},  {-211.0f, true, 15}, {-341.0f, true, 20},
                 {-501.0f, true, 40}, {-501.0f, false, 0}, {-100.0f, false, 0}};
    for (const Case& c : cases) {
        Mech& m = Place(20);
        m.SetEnabled(false);
        m.takesFallDamage = c.fallDamage;
        m.lastDamageTime = -10.0f;
        const int h0 = m.health;
        m.yI = c.yI;
        m.Land();
        EXPECT_EQ(h0 - m.health, c.lost) << "landing at " << c.yI;
        EXPECT_EQ(m.hardLandings, c.yI < -210.0f ? 1 : 0) << c.yI;
        m.gameObject().SetActive(false);
    }
}

TEST_F(MechField, TheMainWeaponsDeathEndsTheMech0Point6SecondsLater) {
    Mech& m = Place(20);
    ASSERT_TRUE(m.weapon);
    m.weapon->Death(0, 0, nullptr);
    engine_.StepFrames(static_cast<int>(0.5f * 60));
    EXPECT_GT(m.health, 0);
    engine_.StepFrames(static_cast<int>(0.2f * 60));
    EXPECT_LE(m.health, 0);
}

TEST_F(MechField, TheChainGunFiresFromFrame40EveryFourthTwentyShotsAfterFiveWarnings) {
    Mech& m = Place(20);
    auto* gun = dynamic_cast<MechChainGun*>(m.chainGun1.get());
    ASSERT_NE(gun, nullptr);
    gun->Fire();
    for (int f = 0; f < 60 * 20 && gun->fire; ++f) engine_.Step();
    EXPECT_EQ(gun->warningFrames, (std::vector<int>{1, 9, 17, 25, 33}));
    ASSERT_EQ(gun->shotFrames.size(), 20u);
    for (std::size_t i = 0; i < gun->shotFrames.size(); ++i)
        EXPECT_EQ(gun->shotFrames[i], 40 + 4 * static_cast<int>(i));
    // Crushing never hurts it; a bounce does in full.
    const int h0 = gun->health;
    gun->Damage(5, DamageType::Crush, 0, 0, 0, nullptr, 0, 0);
    EXPECT_EQ(gun->health, h0);
    gun->Damage(5, DamageType::Bounce, 0, 0, 0, nullptr, 0, 0);
    EXPECT_EQ(gun->health, h0 - 5);
}

TEST_F(MechField, TheGrenadeHoleThrowsLeftRightLeftRightRight) {
    Mech& m = Place(20);
    auto* hole = dynamic_cast<MechGrenadeHole*>(m.grenadeHatch.get());
    ASSERT_NE(hole, nullptr);
    hole->Fire();
    for (int f = 0; f < 60 * 6 && hole->throwSides.size() < 5; ++f) engine_.Step();
    EXPECT_EQ(hole->throwSides, (std::vector<int>{-1, 1, -1, 1, 1}));
    EXPECT_FALSE(hole->fire) << "the fifth ends the burst";
}

TEST_F(MechField, TheRocketBatteryFiresFourRocketsHalfASecondApartAfter1Point1) {
    Mech& m = Place(20);
    auto* battery = dynamic_cast<MechRocketBattery*>(m.weapon.get());
    ASSERT_NE(battery, nullptr);
    ASSERT_EQ(battery->rocketHoles.size(), 4u);
    battery->Fire();
    std::vector<float> times;
    int shots = 0;
    for (int f = 1; f <= 60 * 4; ++f) {
        engine_.Step();
        if (battery->shotsFired != shots) {
            shots = battery->shotsFired;
            times.push_back(f / 60.0f);
        }
    }
    ASSERT_EQ(times.size(), 4u);
    const float expected[] = {1.1f, 1.6f, 2.1f, 2.6f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(times[i], expected[i], 0.05f) << i;
    EXPECT_EQ(battery->rocketsTargeted, 0) << "no target player: no Target call";
}

TEST_F(MechField, TheRocketHolesHideWhileTheBatteryTurnsAndWhenItDies) {
    Mech& m = Place(20);
    auto* battery = dynamic_cast<MechRocketBattery*>(m.weapon.get());
    ASSERT_NE(battery, nullptr);
    vehicle_test::ExpectHolesFollowTheTurn(engine_, *battery);
}

// ---- the shipped level ----

class TheMechs : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        RunSeeds::Fix(2026);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" /
                             "25_the_mechs.bytes"));
        engine_.StepFrames(10);
    }
};

TEST_F(TheMechs, ItsMechNoticesAHeroAndFiresAtHim) {
    auto mechs = engine_.FindObjectsOfType<Mech>();
    ASSERT_EQ(mechs.size(), 1u);
    Mech* m = mechs.front();
    auto* brain = m->GetComponent<GoliathMechAI>();
    ASSERT_NE(brain, nullptr);
    EXPECT_NEAR(m->y, m->groundHeight, 0.5f);
    auto& go =
        engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                            {m->x - 200.0f, m->y, 0.0f}, engine::Quaternion::identity());
    auto* hero = go.GetComponent<TestMarvadiAnim>();
    hero->SetUpHero(0, HeroType::Wystrel, false);
    hero->player = std::make_shared<ScriptedUnitInput>();
    ai_test::SeatHero(*hero, 0);
    auto* battery = dynamic_cast<MechRocketBattery*>(m->weapon.get());
    ASSERT_NE(battery, nullptr);
    bool alerted = false;
    for (int f = 0; f < 60 * 12 && battery->shotsFired == 0; ++f) {
        CameraFeedback::Get().SetFollowPos({hero->x + 100.0f, hero->y + 64.0f, 0.0f});
        engine_.Step();
        alerted |= brain->IsAlerted();
    }
    EXPECT_TRUE(alerted);
    EXPECT_GT(battery->shotsFired, 0) << "its rockets fly at the hero";
    EXPECT_EQ(battery->targetPlayerNum, 0);
    // The rocket that left its hole this frame homes on him: told the point
    // 800 ahead on its line (the mech faces him, to the left) and his player.
    auto rockets = engine_.FindObjectsOfType<RocketSeeking>();
    ASSERT_EQ(rockets.size(), 1u) << "one homing rocket out of one hole";
    engine::Ref<RocketSeeking> rocket(rockets.front());
    const engine::Vector3 hole = battery->rocketHoles[0]->transform().position();
    EXPECT_EQ(rocket->targettingPlayerNum, 0);
    EXPECT_NEAR(rocket->targetX, hole.x - 5.0f - 800.0f, 0.5f);
    EXPECT_NEAR(rocket->targetY, hole.y + 1.0f, 0.5f);
    engine_.StepFrames(15);  // a quarter of a second: one re-aim
    ASSERT_TRUE(rocket);
    EXPECT_FLOAT_EQ(rocket->targetX, hero->x);
    EXPECT_FLOAT_EQ(rocket->targetY, hero->y);
}

// ---- two peers ----

std::shared_ptr<MapData> Yard() {
    auto record = Draw(kField);
    auto d = std::make_shared<DoodadInfo>();
    d->type = DoodadType::Miniboss;
    d->variation = 4;
    d->position = GridPoint::New(30, 2);
    record->DoodadList().push_back(d);
    return record;
}

class MechPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<Mech*> mechs;

    void SetUp() override {
        peers.Add(6);
        peers.Add(7);
        for (std::size_t i = 0; i < 2; ++i) {
            level_test::SetUpLevelEngine(*peers.engines[i]);
            mechs.push_back(peers.On(i, [&]() -> Mech* {
                LevelSelectionController::LoadFromMapData(Yard());
                peers.engines[i]->LoadScene(LevelSceneLayout::kName);
                auto all = peers.engines[i]->FindObjectsOfType<Mech>();
                return all.size() == 1 ? all.front() : nullptr;
            }));
            ASSERT_NE(mechs.back(), nullptr);
        }
        for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
        peers.Step(12);
    }
    void Send(std::size_t from, const char* call) {
        peers.On(from, [&] {
            Networking::RPC(PID::TargetAll(), RpcSignature(*mechs[from], call), true);
            return 0;
        });
    }
};

TEST_F(MechPeers, AClientsHatchAndChainGunOrdersAreRefusedTheHostsAreTaken) {
    Send(1, "UseSpecial2");
    Send(1, "UseSpecial3");
    peers.Step(20);
    EXPECT_FALSE(mechs[0]->grenadeHatch->fire) << "no hatch order from the client";
    EXPECT_FALSE(mechs[0]->chainGun1->fire) << "no chain gun order from the client";
    EXPECT_FALSE(mechs[0]->chainGun2->fire);

    Send(0, "UseSpecial3");
    peers.Step(20);
    auto* clientGun = dynamic_cast<MechChainGun*>(mechs[1]->chainGun1.get());
    ASSERT_NE(clientGun, nullptr);
    EXPECT_TRUE(clientGun->fire || clientGun->chainGunFrame > 0)
        << "the host's order spins the client's guns";
}

// The host's battery makes the homing rockets and tells each its target: the
// client has the host's first rocket under the same id, hunting player 1 from
// the same point, and none of its own.
TEST_F(MechPeers, TheHostsHomingRocketIsOneOnBothPeersHuntingOnePlayer) {
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            mechs[i]->weapon->SetTargetPlayerNum(1, {});
            mechs[i]->weapon->Fire();
            return 0;
        });
    // The first rocket leaves 1.1 s after the order, the second 0.5 s later.
    peers.Step(static_cast<int>(1.3f * 60));
    struct Seen {
        NID id;
        int player;
        float targetX, targetY;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen[2];
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            for (RocketSeeking* r : peers.engines[i]->FindObjectsOfType<RocketSeeking>())
                seen[i].push_back({Registry::GetNID(r->gameObject()), r->targettingPlayerNum,
                                   r->targetX, r->targetY});
            return 0;
        });
    ASSERT_EQ(seen[0].size(), 1u) << "the host's first rocket, none of the client's";
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[0][0].player, 1);
}

}  // namespace

// The rig: in jump mode on the ground "Jump" plays and its event launches the
// mech 0.2 s in; a landing plays "Land", which ends in "Idle"; every second
// stomp plays "JumpAgain", whose event launches it again 0.15 s in.
TEST_F(MechField, TheRigsEventsLaunchTheMechAndEverySecondStompLeapsAgain) {
    Mech& m = Place(20);
    MechRig* rig = m.mechAnimation.get();
    ASSERT_NE(rig, nullptr);
    ASSERT_TRUE(rig->IsPlaying("Idle"));
    m.jetpacksOn = true;
    // Frames until the take-off, and the rig's time per frame.
    auto framesUntilTakeOff = [&](int takeOffs) {
        int frames = 0;
        while (m.takeOffs < takeOffs && frames < 60) {
            engine_.StepFrames(1);
            ++frames;
        }
        return frames;
    };
    const int toJump = framesUntilTakeOff(1);
    const float dt = std::min(engine::Time::deltaTime(), 0.0334f);
    ASSERT_EQ(m.takeOffs, 1);
    EXPECT_NEAR(toJump * dt, 0.2f, dt + 1e-4f);
    EXPECT_TRUE(rig->IsPlaying("Jump"));
    EXPECT_EQ(rig->CellShown(), 6) << "the take-off cell";
    EXPECT_GT(m.yI, 0.0f);

    // From here the landings are called by hand: the mech's own step (and the
    // off-camera switch that would wake it) stay off.
    if (auto* off = m.GetComponent<DisableWhenOffCamera>()) off->SetEnabled(false);
    m.SetEnabled(false);
    m.stompCount = 0;
    m.yI = -100.0f;
    m.Land();
    EXPECT_TRUE(rig->IsPlaying("Land"));
    EXPECT_FALSE(rig->IsPlaying("Jump")) << "a clip played stops the others";
    engine_.StepFrames(static_cast<int>(0.3f / dt) + 1);
    EXPECT_TRUE(rig->IsPlaying("Idle")) << "a landing ends in Idle";
    EXPECT_EQ(rig->CellShown(), 0);

    m.yI = -100.0f;
    m.Land();
    ASSERT_TRUE(rig->IsPlaying("JumpAgain")) << "the second stomp";
    const int toAgain = framesUntilTakeOff(2);
    ASSERT_EQ(m.takeOffs, 2);
    EXPECT_NEAR(toAgain * dt, 0.15f, dt + 1e-4f);
    engine_.StepFrames(30);
    EXPECT_EQ(m.takeOffs, 2) << "one take-off per pass, the clip held at its end";
    EXPECT_TRUE(rig->IsPlaying("JumpAgain"));
}
