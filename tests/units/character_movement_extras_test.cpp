#include <gtest/gtest.h>

#include <algorithm>

#include "character_fixture.hpp"
#include "effects/effects_controller.hpp"
#include "effects/pools/effects_controller_pool.hpp"
#include "effects/puffs/puff.hpp"
#include "objects/zip_line.hpp"

namespace {
using namespace units_test;

constexpr float kT = 1.0f / 60.0f;

// A run, a double tap and a run with the sprint input held: both dashes run
// faster than the plain run, at the dash cap.
TEST_F(CharacterTest, DashesReachTheDashSpeed) {
    FlatLevel(120, 8);
    auto plain = MakeHero(engine_, 64.0f, kFloor);
    auto tapped = MakeHero(engine_, 64.0f, kFloor);
    auto sprinter = MakeHero(engine_, 64.0f, kFloor);
    Frames(2);
    plain.input->Set(Buttons(false, true));
    tapped.input->Queue(Buttons(false, true), 2);
    tapped.input->Queue(Buttons(false, false), 4);
    tapped.input->Queue(Buttons(false, true), 1);
    UnitButtons sprint = Buttons(false, true);
    sprint.sprint = true;
    sprinter.input->Set(sprint);
    Frames(90);

    const float cap = plain.unit->speed * 1.33f;
    EXPECT_FALSE(plain.unit->dashing);
    EXPECT_FLOAT_EQ(plain.unit->xI, plain.unit->speed);
    for (auto* u : {tapped.unit, sprinter.unit}) {
        EXPECT_TRUE(u->dashing);
        EXPECT_NEAR(u->xI, cap, 0.01f);
    }
    // Letting go of the direction ends the dash.
    tapped.input->Set(Buttons(false, false));
    Frames(1);
    EXPECT_FALSE(tapped.unit->dashing);
}

// A double tap in the air only asks for the dash; it starts on landing.
TEST_F(CharacterTest, DoubleTapInTheAirDashesOnLanding) {
    FlatLevel(120, 20);
    auto hero = MakeHero(engine_, 64.0f, 200.0f);
    Frames(2);
    hero.input->Queue(Buttons(false, true), 2);
    hero.input->Queue(Buttons(false, false), 4);
    hero.input->Queue(Buttons(false, true), 1);
    Frames(8);
    ASSERT_EQ(hero.unit->actionState(), ActionState::Jumping);
    EXPECT_FALSE(hero.unit->dashing);
    EXPECT_TRUE(hero.unit->delayedDashing);
    Frames(60);
    ASSERT_FLOAT_EQ(hero.unit->y, kFloor);
    EXPECT_TRUE(hero.unit->dashing);
    EXPECT_FALSE(hero.unit->delayedDashing);
}

// A hero switches the air dash on in its own wake, after the controller's: in
// the air from its first frame, without ever touching ground, it has all four
// directions and dashes.
TEST_F(CharacterTest, AirDashesSwitchedOnAfterWakingAreThereFromTheFirstFrame) {
    FlatLevel(80, 30);
    auto hero = MakeHero(engine_, 64.0f, 300.0f);
    hero.unit->canAirdash = true;
    Frames(1);
    ASSERT_EQ(hero.unit->actionState(), ActionState::Jumping);
    EXPECT_TRUE(hero.unit->airdashUpAvailable && hero.unit->airdashDownAvailable &&
                hero.unit->airdashLeftAvailable && hero.unit->airdashRightAvailable);
    hero.unit->holdingHighFive = true;
    hero.input->Set(Buttons(false, true));
    Frames(1);
    EXPECT_FLOAT_EQ(hero.unit->xI, -50.0f);  // charging the dash to the right
}

// A sideways air dash: a short drift back, then a burst with no gravity, once
// per jump; a ground jump gives it back.
TEST_F(CharacterTest, AirDashRunsOncePerJump) {
    FlatLevel(80, 30);
    auto hero = MakeHero(engine_, 64.0f, 300.0f);
    hero.unit->canAirdash = true;
    hero.unit->SetAirdashAvailable();  // a unit made with the ability has them from waking
    Frames(2);
    ASSERT_EQ(hero.unit->actionState(), ActionState::Jumping);
    hero.unit->holdingHighFive = true;
    hero.input->Set(Buttons(false, true));
    Frames(1);
    const float height = hero.unit->y;
    EXPECT_FLOAT_EQ(hero.unit->xI, -50.0f);  // charging
    Frames(14);
    EXPECT_FLOAT_EQ(hero.unit->xI, 2.3f * hero.unit->speed);
    EXPECT_FLOAT_EQ(hero.unit->y, height);
    Frames(30);
    EXPECT_LE(hero.unit->airdashTime, 0.0f);
    EXPECT_LT(hero.unit->y, height);  // falling again
    EXPECT_LE(hero.unit->xI, hero.unit->speed);

    // A second press in the same flight is only a run.
    hero.input->Set(Buttons(false, false));
    Frames(1);
    hero.input->Set(Buttons(false, true));
    Frames(2);
    EXPECT_LE(hero.unit->airdashTime, 0.0f);
    EXPECT_GT(hero.unit->xI, 0.0f);

    // Land, jump, and the dash is there again.
    hero.input->Set(Buttons(false, false));
    Frames(120);
    ASSERT_FLOAT_EQ(hero.unit->y, kFloor);
    hero.input->Queue(Buttons(false, false, true), 10);
    hero.input->Queue(Buttons(false, true, true), 1);
    Frames(11);
    EXPECT_GT(hero.unit->airdashTime, 0.0f);
}

// The level's effects controller with a dash poof and an air-dash poof; the
// poofs in use tell their facing (the mirror of their scale) and their speed.
struct PuffLog {
    Puff* dash = nullptr;
    Puff* airDash = nullptr;
    explicit PuffLog(engine::Engine& e) {
        for (const char* name : {"Dash poof", "Air dash poof"})
            e.RegisterTemplate(name, [](engine::GameObject& g) { g.AddComponent<Puff>(); });
        dash = e.Template("Dash poof").GetComponent<Puff>();
        airDash = e.Template("Air dash poof").GetComponent<Puff>();
        auto& c = e.CreateObject("Effects").AddComponent<EffectsController>();
        c.dashPoof1Prefab = dash;
        c.airDashPoofPrefab = airDash;
    }
    static std::vector<Puff*> Alive(Puff* original) {
        std::vector<Puff*> out;
        auto* pools = Effects::EffectsControllerPool::Instance();
        Effects::EffectPool* pool = pools ? pools->PoolOf(*original) : nullptr;
        for (int i = 0; pool && i < pool->AliveCount(); ++i)
            out.push_back(dynamic_cast<Puff*>(pool->AliveAt(i)));
        return out;
    }
    std::vector<int> dashes() const {
        std::vector<int> out;
        for (Puff* p : Alive(dash)) out.push_back(p->transform().localScale().x < 0.0f ? -1 : 1);
        return out;
    }
    std::vector<engine::Vector2> airDashes() const {
        std::vector<engine::Vector2> out;
        for (Puff* p : Alive(airDash)) out.push_back({p->velocity.x, p->velocity.y});
        return out;
    }
};

// A dash puffs towards the facing of a unit on the move; a sideways air dash's
// charge-up is 0.17 s of grace and its burst puffs back against it.
TEST_F(CharacterTest, DashesPuffAndTheAirDashChargeIsAShortGrace) {
    FlatLevel(120, 30);
    auto puffs = std::make_shared<PuffLog>(engine_);
    auto runner = MakeHero(engine_, 64.0f, kFloor);
    Frames(2);
    runner.input->Set(Buttons(false, true));
    Frames(10);
    UnitButtons sprint = Buttons(false, true);
    sprint.sprint = true;
    runner.input->Set(sprint);
    Frames(1);
    EXPECT_EQ(puffs->dashes(), std::vector<int>{1});
    // Its speed factor ends on the ground, and is kept through a jump.
    runner.unit->StopDashing();
    EXPECT_FLOAT_EQ(runner.unit->dashSpeedM, 1.0f);

    auto flier = MakeHero(engine_, 64.0f, 300.0f);
    flier.unit->canAirdash = true;
    flier.unit->SetAirdashAvailable();
    Frames(2);
    flier.unit->SetInvulnerable(false);
    flier.unit->SetInvulnerableTime(0.0f);
    flier.unit->right = true;
    flier.unit->AirDashRight();
    EXPECT_FLOAT_EQ(flier.unit->invulnerableTime(), 0.17f);
    flier.unit->dashSpeedM = 1.33f;
    flier.unit->StopDashing();
    EXPECT_FLOAT_EQ(flier.unit->lastDashSpeedM, 1.33f);
    // The burst's puff is read on the frame it appears, before it slows down.
    std::vector<engine::Vector2> burst;
    for (int i = 0; i < 12 && burst.empty(); ++i) {
        Frames(1);
        burst = puffs->airDashes();
    }
    ASSERT_EQ(burst.size(), 1u);
    EXPECT_FLOAT_EQ(burst[0].x, -100.0f);
}

// The up dash rises at 1.5 x the jump force for 0.4 s; the down dash hops, then
// dives faster than a fall, up to 1.25 x the fall limit.
TEST_F(CharacterTest, UpAndDownAirDashes) {
    FlatLevel(40, 60);
    auto riser = MakeHero(engine_, 64.0f, 600.0f);
    auto diver = MakeHero(engine_, 320.0f, 600.0f);
    riser.unit->canAirdash = diver.unit->canAirdash = true;
    Frames(2);
    const float start = riser.unit->y;
    riser.unit->AirDashUp();
    diver.unit->AirDashDown();
    Frames(1);
    EXPECT_FLOAT_EQ(riser.unit->yI, 1.5f * 260.0f);
    EXPECT_GT(diver.unit->yI, 0.0f);  // the hop
    float slowest = 0.0f, dashEnd = 0.0f;
    for (int i = 0; i < 59; ++i) {
        Frames(1);
        slowest = std::min(slowest, diver.unit->yI);
        if (dashEnd == 0.0f && riser.unit->airdashTime <= 0.0f) {
            dashEnd = riser.unit->y;
            EXPECT_FLOAT_EQ(riser.unit->yI, 0.8f * 260.0f);
        }
    }
    EXPECT_NEAR(dashEnd - start, 1.5f * 260.0f * 0.4f, 8.0f);
    EXPECT_FALSE(riser.unit->airdashUpAvailable);
    EXPECT_FLOAT_EQ(slowest, 1.25f * diver.unit->maxFallSpeed);
    EXPECT_GT(diver.unit->airdashTime, 0.0f);  // still diving
}

// A wall at the waist ends only a sideways air dash into it: an up dash beside
// the wall and a chimney flip go on.
TEST_F(CharacterTest, WallStopsEndOnlyTheAirDashIntoThem) {
    FlatLevel(40, 60);
    Fill(engine_, 10, 10, 1, 50);  // its left face at x = 152
    auto up = MakeHero(engine_, 145.0f, 400.0f);
    auto flip = MakeHero(engine_, 145.0f, 200.0f);
    auto side = MakeHero(engine_, 100.0f, 300.0f);
    for (auto* h : {&up, &flip, &side}) {
        h->unit->canAirdash = true;
        h->input->Set(Buttons(false, true));
    }
    Frames(2);
    up.unit->AirDashUp();
    up.unit->xIBlast = 60.0f;  // pushed into the wall while rising
    flip.unit->chimneyFlip = true;
    flip.unit->chimneyFlipFrames = 11;
    flip.unit->chimneyFlipDirection = 1;  // towards the wall
    Frames(1);
    EXPECT_TRUE(up.unit->constrainedRight);
    EXPECT_GT(up.unit->airdashTime, 0.0f);
    EXPECT_EQ(up.unit->airdashDirection, DirectionEnum::Up);
    EXPECT_TRUE(flip.unit->constrainedRight);
    EXPECT_TRUE(flip.unit->chimneyFlip);

    side.unit->AirDashRight();
    bool stopped = false;
    for (int i = 0; i < 40 && !stopped; ++i) {
        Frames(1);
        stopped = side.unit->constrainedRight;
    }
    ASSERT_TRUE(stopped);
    EXPECT_LE(side.unit->airdashTime, 0.0f);
}

// Up the ladder from its foot, pulled to its centre line, onto its top; then
// down again, off at the ground.
TEST_F(CharacterTest, LadderClimbUpAndDown) {
    FlatLevel(16, 16);
    for (int r = 1; r <= 6; ++r) Put(engine_, 5, r, GroundType::Ladder, TerrainType::Ladder);
    const float ladderTop = 16.0f * 6 + 8.0f;
    auto hero = MakeHero(engine_, 83.0f, kFloor);
    Frames(2);
    hero.input->Set(Buttons(false, false, false, false, true));
    Frames(1);
    ASSERT_EQ(hero.unit->actionState(), ActionState::ClimbingLadder);
    Frames(1);
    EXPECT_NEAR(hero.unit->yI, 0.45f * 110.0f + 300.0f * kT, 0.01f);
    float fastest = 0.0f;
    for (int i = 0; i < 80; ++i) {
        Frames(1);
        fastest = std::max(fastest, hero.unit->yI);
    }
    EXPECT_GT(fastest, 150.0f);
    EXPECT_NEAR(hero.unit->x, 80.0f, 0.5f);
    EXPECT_NE(hero.unit->actionState(), ActionState::ClimbingLadder);
    EXPECT_FLOAT_EQ(hero.unit->y, ladderTop);  // the ladder top carries it

    hero.input->Set(Buttons(false, false, false, true));
    Frames(4);
    EXPECT_EQ(hero.unit->actionState(), ActionState::ClimbingLadder);
    EXPECT_LE(hero.unit->yI, -1.272f * 110.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(hero.unit->y, kFloor);
    EXPECT_NE(hero.unit->actionState(), ActionState::ClimbingLadder);
}

// Riding a line: no gravity while attached (the cable holds the rider 16 to
// 32 below it); jump leaves it with a take-off speed, down lets go.
TEST_F(CharacterTest, ZiplineHoldsTheRiderUntilJumpOrDown) {
    FlatLevel(32, 24);
    auto& line = engine_.CreateObject("line").AddComponent<ZipLine>();
    line.fromAnchorPoint = {0.0f, 300.0f, 0.0f};
    line.toAnchorPoint = {480.0f, 300.0f, 0.0f};
    auto jumper = MakeHero(engine_, 64.0f, 284.0f);
    auto dropper = MakeHero(engine_, 160.0f, 284.0f);
    Frames(1);
    line.AttachUnit(jumper.unit);
    line.AttachUnit(dropper.unit);
    Frames(30);
    for (TestMarvadiAnim* u : {jumper.unit, dropper.unit}) {
        EXPECT_LE(u->y, 300.0f - 16.0f + 0.01f);
        EXPECT_GE(u->y, 300.0f - 32.0f - 0.01f);
    }
    EXPECT_EQ(line.attachedUnits.size(), 2u);

    const float jumperY = jumper.unit->y, dropperY = dropper.unit->y;
    jumper.input->Set(Buttons(false, false, true));
    dropper.input->Set(Buttons(false, false, false, true));
    Frames(1);
    EXPECT_FALSE(jumper.unit->attachedToZipline);
    EXPECT_FALSE(dropper.unit->attachedToZipline);
    EXPECT_TRUE(line.attachedUnits.empty());
    Frames(3);
    EXPECT_GT(jumper.unit->y, jumperY);
    EXPECT_LT(dropper.unit->y, dropperY);
}

// An open parachute falls at 50 units/s at most; down closes it and gives a hero
// a moment of invulnerability.
TEST_F(CharacterTest, ParachuteFallsSlowlyAndDownClosesIt) {
    FlatLevel(16, 60);
    auto chuted = MakeHero(engine_, 64.0f, 900.0f);
    auto& canopy = engine_.CreateObject("parachute");
    canopy.transform().SetParent(&chuted.unit->transform());
    chuted.unit->parachute = &canopy;
    chuted.unit->SetIsParachuteActive(false);
    auto free = MakeHero(engine_, 160.0f, 900.0f);
    Frames(1);
    EXPECT_FALSE(canopy.activeSelf());
    chuted.unit->SetIsParachuteActive(true);
    free.unit->SetIsParachuteActive(true);  // no parachute: stays closed
    EXPECT_FALSE(free.unit->IsParachuteActive());
    Frames(60);
    EXPECT_TRUE(canopy.activeSelf());
    EXPECT_FLOAT_EQ(chuted.unit->yI, -50.0f);
    EXPECT_FLOAT_EQ(free.unit->yI, free.unit->maxFallSpeed);
    EXPECT_GT(chuted.unit->y, free.unit->y + 200.0f);

    chuted.input->Set(Buttons(false, false, false, true));
    Frames(1);
    EXPECT_FALSE(chuted.unit->IsParachuteActive());
    EXPECT_FALSE(canopy.activeSelf());
    EXPECT_FLOAT_EQ(chuted.unit->maxFallSpeed, chuted.unit->originalMaxFallSpeed);
    EXPECT_GT(chuted.unit->invulnerableTime(), 1.0f);
}

// A pit of quicksand between two banks: a unit dropped in slows to a crawl and
// sinks; it cannot jump off the quicksand, but pushing against a bank while
// jumping lifts it out.
TEST_F(CharacterTest, QuicksandSinksAndABankLetsTheUnitOut) {
    FlatLevel(16, 12);
    Fill(engine_, 0, 4, 1, 2);
    Fill(engine_, 9, 15, 1, 2);
    for (int c = 5; c <= 8; ++c)
        for (int r = 1; r <= 2; ++r)
            Put(engine_, c, r, GroundType::Quicksand, TerrainType::Quicksand);
    const float surface = 16.0f * 2 + 8.0f;
    auto hero = MakeHero(engine_, 112.0f, surface + 20.0f);
    Frames(20);
    ASSERT_TRUE(hero.unit->IsInQuicksand());
    const float sunk = hero.unit->y;
    EXPECT_LT(sunk, surface);
    Frames(30);
    EXPECT_LT(hero.unit->y, sunk);
    EXPECT_GT(hero.unit->y, sunk - 3.0f);  // slowly
    EXPECT_NEAR(hero.unit->yI, -2.0f, 0.5f);

    // A jump on its own does not take off from quicksand.
    hero.input->Set(Buttons(false, false, true));
    Frames(10);
    EXPECT_TRUE(hero.unit->IsInQuicksand());
    EXPECT_LT(hero.unit->yI, 60.0f);

    hero.input->Set(Buttons(false, true, true));
    Frames(100);
    EXPECT_FALSE(hero.unit->IsInQuicksand());
    EXPECT_GT(hero.unit->x, 16.0f * 9 - 8.0f);
    EXPECT_LT(hero.unit->x, 16.0f * 15);
    EXPECT_FLOAT_EQ(hero.unit->y, surface);
}

// A unit standing on a block that moves travels with it.
TEST_F(CharacterTest, MovingGroundCarriesTheUnit) {
    FlatLevel(16, 12);
    auto hero = MakeHero(engine_, 78.0f, kFloor);
    Frames(3);
    auto* under = hero.unit->blockCurrentlyStandingOn.get();
    ASSERT_NE(under, nullptr);
    const float start = hero.unit->x;
    for (int i = 0; i < 6; ++i) {
        auto p = under->transform().position();
        under->transform().SetPosition({p.x + 1.0f, p.y, p.z});
        Frames(1);
    }
    EXPECT_NEAR(hero.unit->x - start, 6.0f, 1.01f);
    EXPECT_GT(hero.unit->parentHasMovedTime, 0.0f);
}

}  // namespace
