// The face-hugger and its brain on a small level: it crouches only on the
// ground, a hit in the crouch spoils the leap, the leap (320 across, 140 up)
// takes the face in front of it and the hold runs on; its own host cannot hurt
// it; thrown, it feels only the strict ground and is drawn in front for 0.2 s;
// let go after a flexing host shook it off, it dies even when it would leap
// off; its brain sticks it to a ceiling just above it (not over a floor), drops
// it on a hero passing below, and leaps at any player, 0 to 3, within 90 units
// but not again within 1.5 s; on a face it shows its hold frames, and its
// death frames once the host is dead.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "ai/facehugger_ai.hpp"
#include "enemy_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "units/face_hugger.hpp"

namespace {

using namespace enemy_test;
using D = DirectionEnum;

class HuggerTest : public EnemyTest {
  protected:
    AlienFaceHugger* hugger = nullptr;
    FacehuggerAI* brain = nullptr;
    // A hugger with its brain at column c on the floor, or at (x, y).
    void Hugger(int c, int facing = 1) {
        std::tie(hugger, brain) = Place<AlienFaceHugger, FacehuggerAI>(c, facing, 1);
    }
    void HuggerAt(float x, float y) {
        Hugger(0);
        hugger->SetXY(x, y);
        hugger->SetPosition();
    }
    // A bare hugger (no brain): the test presses its keys.
    void BareHugger(int c, int facing = 1, bool drawn = false) {
        auto& go = engine_.CreateObject("hugger");
        go.transform().SetLocalScale({static_cast<float>(facing), 1.0f, 1.0f});
        if (drawn) go.AddComponent<engine::SpriteSM>().Setup(32, 32, {0, 32}, {32, 32});
        hugger = &go.AddComponent<AlienFaceHugger>();
        hugger->health = hugger->maxHealth = 1;
        hugger->SetXY(16.0f * c, kFloor);
        hugger->SetPosition();
        Registry::RegisterDeterminsiticGameObject(go);
    }
    // Player p's hero standing in column c.
    // A hero with a network id (the hold is a remote call to him).
    Character Host(int c) {
        Character h = Hero(c);
        Registry::RegisterDeterminsiticGameObject(h.unit->gameObject());
        return h;
    }
    Character PlayerHero(int c, int p) {
        Character h = MakeHero(engine_, 16.0f * c, kFloor);
        h.unit->SetUpHero(p, false);
        ai_test::SeatHero(*h.unit, p);
        Vulnerable(h);
        return h;
    }
};

TEST_F(HuggerTest, ItCrouchesOnlyOnTheGroundAndAHitSpoilsTheLeap) {
    BareHugger(10);
    Frames(3);
    hugger->SetXY(hugger->x, 80.0f);  // in the air
    hugger->SetActionState(ActionState::Jumping);
    hugger->PressSpecial();
    EXPECT_FALSE(hugger->usingSpecial) << "no crouch in the air";
    for (int i = 0; i < 60 && !hugger->IsOnGround(); ++i) Frames(1);
    ASSERT_TRUE(hugger->IsOnGround());
    hugger->PressSpecial();
    EXPECT_TRUE(hugger->usingSpecial);
    EXPECT_TRUE(hugger->chargingSpecial);
    hugger->Damage(0, DamageType::Melee, 0.0f, 0.0f, 1, nullptr, hugger->x, hugger->y);
    EXPECT_FALSE(hugger->usingSpecial);
    Frames(60);
    EXPECT_LT(std::abs(hugger->xI), 50.0f) << "no leap";
}

// Five crouch frames of 0.125 s (the last held 0.25 s), then the leap: 320
// across, 140 up; the hero 4 columns ahead is taken by the face.
TEST_F(HuggerTest, TheLeapTakesTheFaceInFrontAndTheHoldKillsInTwoSeconds) {
    BareHugger(10);
    Character hero = Host(14);
    Frames(3);
    Vulnerable(hero);
    hugger->PressSpecial();
    float topSpeed = 0.0f;
    int f = 0;
    for (; f < 120 && !hero.unit->HasFaceHugger(); ++f) {
        Frames(1);
        topSpeed = std::max(topSpeed, hugger->xI);
    }
    ASSERT_TRUE(hero.unit->HasFaceHugger());
    EXPECT_FLOAT_EQ(topSpeed, 320.0f);
    EXPECT_GT(f, 40) << "crouched first (0.75 s)";
    Frames(2);
    EXPECT_TRUE(hugger->connectedToFace);
    EXPECT_EQ(hugger->inseminatedUnit.get(), hero.unit);
    EXPECT_EQ(hugger->facesCaught, 1);
    // Its own host cannot hurt it.
    hugger->Damage(5, DamageType::Bullet, 0.0f, 0.0f, 1, hero.unit, hugger->x, hugger->y);
    EXPECT_GT(hugger->health, 0);
    Frames(125);
    EXPECT_LE(hero.unit->health, 0) << "the 2 s hold kills";
}

// The crouch's five steps (0.5 s, then 0.25 s held) time the leap from the
// press, whatever was left on the unit's frame clock: a copy that presses a
// couple of frames after its owner leaps as much later, not a frame more.
TEST_F(HuggerTest, TheLeapComesAsLongAfterThePressWhateverTheFrameClockHeld) {
    int frames[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        BareHugger(10 + 20 * k);
        Frames(3);
        hugger->counter = k == 0 ? 0.0f : 0.1f;
        hugger->PressSpecial();
        while (frames[k] < 120 && hugger->actionState() != ActionState::Jumping) {
            Frames(1);
            ++frames[k];
        }
        ASSERT_EQ(hugger->actionState(), ActionState::Jumping);
    }
    EXPECT_EQ(frames[1], frames[0]);
    EXPECT_NEAR(frames[0], 45, 1) << "0.75 s at 60 frames a second";
}

TEST_F(HuggerTest, ThrownItFeelsOnlyTheStrictGroundForAFifthOfASecond) {
    BareHugger(10);
    Frames(2);
    const int layer = hugger->groundLayer;
    const float depth = hugger->zOffset;
    hugger->Launch(100.0f, 100.0f);
    EXPECT_TRUE(hugger->usingSpecial);
    EXPECT_EQ(hugger->groundLayer, Map::State().groundLayerStrict != 0
                                       ? Map::State().groundLayerStrict
                                       : GridProbe::kStrictGroundLayers);
    EXPECT_FLOAT_EQ(hugger->zOffset, 3.5f);
    Frames(10);
    EXPECT_FLOAT_EQ(hugger->zOffset, 3.5f);
    Frames(4);  // past 0.2 s
    EXPECT_FLOAT_EQ(hugger->zOffset, depth);
    EXPECT_NE(hugger->groundLayer, GridProbe::kStrictGroundLayers);
    (void)layer;
}

TEST_F(HuggerTest, LetGoByAFlexingHostItDiesEvenWhenItWouldLeapOff) {
    for (bool flexing : {false, true}) {
        SCOPED_TRACE(flexing ? "flexing host" : "still host");
        BareHugger(flexing ? 25 : 5);
        hugger->dieAfterInsemination = false;
        hugger->layEggsInsideVeks = false;
        hugger->fire = true;
        Character hero = Host(flexing ? 25 : 5);
        Frames(3);
        Vulnerable(hero);
        for (int i = 0; i < 10 && !hero.unit->HasFaceHugger(); ++i) Frames(1);
        ASSERT_TRUE(hero.unit->HasFaceHugger());
        hugger->fire = false;
        if (flexing) {
            Frames(110);
            hero.unit->SetGestureAnimation(GestureElement::Gestures::Flex);
        }
        Frames(flexing ? 20 : 130);
        EXPECT_FALSE(hero.unit->HasFaceHugger());
        EXPECT_EQ(hugger->health <= 0, flexing) << "dies only when shaken off by a flex";
    }
}

// A ceiling 10 units over its head and nothing under it within 8: it hangs 12
// under the ceiling; standing on a floor it stays there.
TEST_F(HuggerTest, ItSticksToACeilingJustAboveItUnlessItStandsOnAFloor) {
    Fill(engine_, 0, 39, 6, 6);  // the underside at 88
    HuggerAt(160.0f, 78.0f);
    Frames(3);
    EXPECT_TRUE(brain->isOnRoof);
    EXPECT_EQ(hugger->wallAttachDirection, D::Up);
    EXPECT_NEAR(hugger->y, 88.0f - 12.0f, 0.5f);
    Frames(30);
    EXPECT_EQ(hugger->wallAttachDirection, D::Up) << "it keeps hanging";
    Fill(engine_, 10, 12, 1, 1);  // a step whose top is at 24
    auto [low, lowBrain] = Place<AlienFaceHugger, FacehuggerAI>(11, 1, 1);
    low->SetXY(176.0f, 24.0f);
    low->SetPosition();
    Frames(3);
    EXPECT_FALSE(lowBrain->isOnRoof);
    EXPECT_EQ(low->wallAttachDirection, D::None);
}

// Hanging, its patrol is a strip of the ceiling row: one cell to each side
// with a radius of 1; a wall two columns away leaves nothing on that side (the
// cell beside the wall is refused); never more than five to a side.
TEST_F(HuggerTest, ItsCeilingPatrolIsAStripThatStopsShortOfWalls) {
    // The walls stay once built, so each case sees those before it too.
    struct Case {
        const char* what;
        int radius;
        int wallColumn;  // a block built in the hugger's row, or -1
        int from, to;    // the strip's columns
    };
    const Case cases[] = {
        {"radius 1", 1, -1, 9, 11},
        {"a wide radius and a wall three columns right", 9, 13, 5, 11},
        {"a wall two columns left", 2, 8, 10, 11},
    };
    Fill(engine_, 0, 39, 6, 6);  // the underside at 88
    HuggerAt(160.0f, 76.0f);     // column 10, hanging in row 5
    Frames(3);
    ASSERT_EQ(hugger->wallAttachDirection, D::Up);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.wallColumn >= 0) Fill(engine_, c.wallColumn, c.wallColumn, 5, 5);
        brain->patrolBlocksRadius = c.radius;
        brain->SetupAvailableGridPoints();
        std::vector<std::pair<int, int>> want, got;
        for (int col = c.from; col <= c.to; ++col) want.emplace_back(col, 5);
        for (const GridPoint& p : brain->availableGridPoints) got.emplace_back(p.collumn, p.row);
        EXPECT_EQ(got, want);
    }
}

TEST_F(HuggerTest, AHeroPassingBelowMakesItDropHoldingFire) {
    Fill(engine_, 0, 39, 6, 6);
    HuggerAt(160.0f, 76.0f);
    Frames(3);
    ASSERT_EQ(hugger->wallAttachDirection, D::Up);
    Character hero = Host(20);
    Frames(3);
    Vulnerable(hero);
    EXPECT_EQ(brain->dropsStarted, 0) << "the hero is not below";
    hero.unit->SetXY(160.0f, kFloor);
    hero.unit->SetPosition();
    for (int i = 0; i < 10 && brain->dropsStarted == 0; ++i) Frames(1);
    ASSERT_GT(brain->dropsStarted, 0);
    for (int i = 0; i < 60 && !hero.unit->HasFaceHugger(); ++i) Frames(1);
    EXPECT_TRUE(hero.unit->HasFaceHugger()) << "it falls on his face";
}

// Any player is leapt at (not only the first), within 90 units across.
TEST_F(HuggerTest, ItLeapsAtAnyPlayerWithinNinetyUnitsAndNotAgainWithinASecondAndAHalf) {
    struct Case {
        int player;
        float dx;
        bool leaps;
    } cases[] = {{0, 80.0f, true},
                 {2, 80.0f, true},
                 {3, -80.0f, true},
                 {1, 100.0f, false},
                 {4, 80.0f, false}};  // no such player: it looks for an enemy unit instead
    int column = 2;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "player " << k.player << " at " << k.dx);
        Hugger(column);
        Frames(3);
        brain->seenEnemyNum = k.player;
        brain->lastForcedAttackTime = -10.0f;
        const engine::Vector2 hero{hugger->x + k.dx, kFloor};
        EXPECT_EQ(brain->PerformMediumRangeAttack(hero, {}), k.leaps);
        if (k.leaps) {
            EXPECT_TRUE(brain->ActionsContains(EnemyActionType::UseSpecial));
            EXPECT_FALSE(brain->PerformMediumRangeAttack(hero, {})) << "1.5 s apart";
        }
        column += 9;
    }
}

// On the face its cell follows the host's count of frames since the hold
// began: row 2, column 14 on, the count held at 12; once the host is dead,
// column 27 on the first frame and 28 from then on.
TEST_F(HuggerTest, OnAFaceItShowsItsHoldFramesAndOnceTheHostDiesItsDeathFrames) {
    BareHugger(10, 1, true);
    Character hero = Host(11);
    Frames(3);
    Vulnerable(hero);
    hero.unit->InseminateRPC(hugger, 0.0f, 0.0f);
    auto* sprite = hugger->GetComponent<engine::SpriteSM>();
    int held = 0, dead = 0, highest = 0;
    for (int f = 0; f < 60 * 4 && hero.unit->HasFaceHugger(); ++f) {
        Frames(1);
        if (!hero.unit->HasFaceHugger()) break;
        const int count = hero.unit->inseminationFrame;
        const int column = static_cast<int>(sprite->lowerLeftPixel().x) / hugger->spritePixelWidth;
        const int row = static_cast<int>(sprite->lowerLeftPixel().y) / hugger->spritePixelHeight;
        SCOPED_TRACE(testing::Message() << "frame count " << count);
        EXPECT_EQ(row, 2);
        if (hero.unit->health > 0) {
            EXPECT_EQ(column, 14 + std::clamp(count, 0, 12));
            highest = std::max(highest, count);
            ++held;
        } else {
            EXPECT_EQ(column, 27 + std::clamp(count, 0, 1));
            ++dead;
        }
    }
    EXPECT_GT(highest, 12) << "the hold ran past the last hold frame";
    EXPECT_GT(held, 0);
    EXPECT_GT(dead, 0) << "an egg-laying hugger stays on its dead host a while";
}

}  // namespace
