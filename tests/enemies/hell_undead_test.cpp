// The undead trooper on a small level: killed, he lies still until a hero
// comes within 96 across and 24 up, then rises after 1 to 1.5 s (0.4 to 0.9 s
// in hard mode) with 2 of his 3 health and looks for the hero; a hit while he
// waits starts the wait afresh; a silenced bullet kills him for good; one
// placed dead starts as a corpse; while a portal raises him he ignores alerts
// and plays the poses the undead suicide soldier plays too, who gets up from a
// fall as any soldier does.

#include <gtest/gtest.h>

#include <tuple>

#include "core/random/run_seeds.hpp"
#include "enemies/hell/undead_suicide.hpp"
#include "enemies/hell/undead_trooper.hpp"
#include "enemy_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "rules/game_state.hpp"

namespace {
using namespace enemy_test;

constexpr float kFrame = 1.0f / 60.0f;

class UndeadTest : public EnemyTest {
  protected:
    UndeadTrooper* undead = nullptr;
    UndeadTrooperAI* brain = nullptr;

    void SetUp() override {
        EnemyTest::SetUp();
        RunSeeds::Fix(1234);
    }
    void TearDown() override { GameState::Current().arcadeHardMode = false; }
    void Lay(int c, int health = 1) {
        std::tie(undead, brain) = Place<UndeadTrooper, UndeadTrooperAI>(c, 1, 1);
        undead->health = health;
        Frames(2);
    }
    void Kill(DamageType type = DamageType::Bullet) {
        undead->Damage(5, type, 0.0f, 0.0f, 1, nullptr, undead->x, undead->y + 8.0f);
        for (int f = 0; f < 120 && !undead->IsOnGround(); ++f) Frames(1);
        Frames(30);  // the body settles
        ASSERT_LE(undead->health, 0);
    }
    // A hero that can be hurt (and so wakes the dead) in column c.
    Character HurtableHero(int c) {
        Character h = Hero(c);
        Frames(2);
        Vulnerable(h);
        return h;
    }
    // Seconds until he stands again, up to `limit`; -1 if he never does.
    float SecondsToRise(float limit) {
        for (int f = 0; f < static_cast<int>(limit / kFrame); ++f) {
            Frames(1);
            if (undead->health > 0) return static_cast<float>(f + 1) * kFrame;
        }
        return -1.0f;
    }
};

TEST_F(UndeadTest, HeRisesOnlyWhenAHeroComesNearAfterHisWait) {
    struct Case {
        bool hard;
        float lo, hi;
    };
    for (Case c : {Case{false, 1.0f, 1.5f}, Case{true, 0.4f, 0.9f}}) {
        SCOPED_TRACE(c.hard ? "hard" : "normal");
        GameState::Current().arcadeHardMode = c.hard;
        Lay(10);
        Kill();
        // A hero seven cells off (112 across) is beyond the box of 96.
        Character far = HurtableHero(17);
        EXPECT_LT(SecondsToRise(3.0f), 0.0f) << "no hero near, no rising";
        far.unit->SetXY(16.0f * 14, kFloor);  // 64 across
        far.unit->SetPosition();
        const float s = SecondsToRise(3.0f);
        EXPECT_GE(s, c.lo - kFrame);
        EXPECT_LE(s, c.hi + 2.0f * kFrame);
        EXPECT_EQ(undead->health, 2);
        EXPECT_EQ(undead->maxHealth, 3);
        EXPECT_EQ(undead->timesRisen, 1);
        engine_.Destroy(undead->gameObject());
        engine_.Destroy(far.unit->gameObject());
        Frames(1);
    }
}

TEST_F(UndeadTest, OnceRisenHeLooksBothWaysAndFindsTheHeroBehindHim) {
    Lay(10);
    Kill();
    // He faced right; the hero stands behind him on his left.
    undead->ForceFaceDirection(1);
    Character hero = HurtableHero(7);
    ASSERT_GT(SecondsToRise(3.0f), 0.0f);
    for (int f = 0; f < 60 && undead->resurrectionFrame >= 0; ++f) Frames(1);
    Frames(2);
    EXPECT_EQ(brain->mentalState, MentalState::Alerted);
    EXPECT_EQ(brain->GetSeenPlayerNum(), 0);
}

TEST_F(UndeadTest, AHitWhileHeWaitsStartsTheWaitAfresh) {
    Lay(10);
    Kill();
    Character hero = HurtableHero(13);
    Frames(static_cast<int>(0.8f / kFrame));  // most of the shortest wait
    ASSERT_LE(undead->health, 0);
    ASSERT_TRUE(undead->isResurrecting);
    undead->Damage(1, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, undead->x, undead->y + 8.0f);
    EXPECT_FALSE(undead->isResurrecting);
    EXPECT_GE(undead->resurrectionDelay, 1.0f);
    EXPECT_LE(undead->resurrectionDelay, 1.5f);
    Frames(20);  // the hit's push settles
    EXPECT_GT(SecondsToRise(3.0f), 0.0f) << "and he still rises";
}

TEST_F(UndeadTest, ASilencedBulletKillsHimForGood) {
    Lay(10);
    Kill(DamageType::SilencedBullet);
    Character hero = HurtableHero(13);
    EXPECT_LT(SecondsToRise(4.0f), 0.0f);
    EXPECT_EQ(undead->timesRisen, 0);
}

TEST_F(UndeadTest, OnePlacedDeadStartsAsACorpseAndRises) {
    Lay(10, 0);
    EXPECT_EQ(undead->actionState(), ActionState::Dead);
    Character hero = HurtableHero(13);
    EXPECT_GT(SecondsToRise(3.0f), 0.0f);
    EXPECT_EQ(undead->health, 2);
}

TEST_F(UndeadTest, WhileSummonedHeIgnoresAlertsAndPlaysTheSummoningFrames) {
    Lay(10);
    undead->StartSummoningAnimation();
    EXPECT_TRUE(undead->PlayingSummoningAnimationIntro());
    undead->FullyAlert(undead->x + 40.0f, undead->y, 0);
    EXPECT_NE(brain->mentalState, MentalState::Alerted);
    // Fourteen frames, then the last two cells in turn until he is let go.
    for (int f = 0; f < 40; ++f) undead->ChangeFrame();
    EXPECT_TRUE(undead->summoningFrames == 1 || undead->summoningFrames == 2);
    undead->StopSummoningAnimation();
    undead->FullyAlert(undead->x + 40.0f, undead->y, 0);
    EXPECT_EQ(brain->mentalState, MentalState::Alerted);
}

// Both undead kinds a portal raises play the same poses: columns 0 to 13 on
// the row of the portal's side (11 up, 13 down, 15 left or right), 0.06 s a
// frame until the last three, which take 0.1; then 12 and 13 in turn.
TEST_F(UndeadTest, BothUndeadKindsPlayThePortalsPosesOnTheRowOfItsSide) {
    struct Case {
        DirectionEnum side;
        int row;
    };
    const Case cases[] = {{DirectionEnum::Up, 11},
                          {DirectionEnum::Down, 13},
                          {DirectionEnum::Left, 15},
                          {DirectionEnum::Right, 15}};
    std::vector<int> columns;
    for (int k = 0; k < 14; ++k) columns.push_back(k);
    for (int k = 0; k < 6; ++k) columns.push_back(12 + k % 2);
    // The poses of `m` (an undead trooper or undead suicide soldier) raised
    // through a portal facing `side`.
    auto check = [&](auto* m, const Case& c, const char* kind) {
        SCOPED_TRACE(std::string(kind) + " row " + std::to_string(c.row));
        auto& body =
            m->gameObject().CreateChild("Sprite").template AddComponent<engine::SpriteSM>();
        body.SetPixelDimensions(32.0f, 32.0f);
        m->summonToDirection = c.side;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            if (k == 0)
                m->StartSummoningAnimation();
            else
                m->ChangeFrame();
            const engine::Vector2 p = body.lowerLeftPixel();
            EXPECT_EQ(static_cast<int>(p.x) / 32, columns[k]) << "pose " << k;
            EXPECT_EQ(static_cast<int>(p.y) / 32, c.row) << "pose " << k;
            EXPECT_FLOAT_EQ(m->frameRate, k < 11 ? 0.06f : 0.1f) << "pose " << k;
        }
        EXPECT_TRUE(m->PlayingSummoningAnimation()) << "until the portal lets go";
    };
    int c = 4;
    for (const Case& each : cases) {
        auto [trooper, trooperBrain] = Place<UndeadTrooper, UndeadTrooperAI>(c++, 1, 3);
        auto [suicide, suicideBrain] = Place<MookSuicideUndead, UndeadSuicideAI>(c++, 1, 1);
        (void)trooperBrain;
        (void)suicideBrain;
        Frames(1);
        check(trooper, each, "trooper");
        check(suicide, each, "suicide soldier");
    }
}

// Knocked down and up again, the undead suicide soldier gets up as any soldier
// does: row 4, columns 25 to 31, on his feet past the sixth, gun out and no
// longer catching his friends' bullets.
TEST_F(UndeadTest, TheUndeadSuicideSoldierGetsUpOnRowFoursLastColumns) {
    auto [m, brain] = Place<MookSuicideUndead, UndeadSuicideAI>(6, 1, 1);
    (void)brain;
    auto& body = m->gameObject().CreateChild("Sprite").AddComponent<engine::SpriteSM>();
    body.SetPixelDimensions(32.0f, 32.0f);
    Frames(1);
    m->SetActionState(ActionState::Fallen);
    m->fallenTime = 0.0f;
    m->catchFriendlyBullets = m->temporarilyCatchFriendBullets = true;
    for (int f = 0; f <= 6; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        m->SetFrame(f);
        m->AnimateFallen();
        const engine::Vector2 p = body.lowerLeftPixel();
        EXPECT_EQ(static_cast<int>(p.x) / 32, 25 + f);
        EXPECT_EQ(static_cast<int>(p.y) / 32, 4);
        EXPECT_EQ(m->actionState(), f > 5 ? ActionState::Running : ActionState::Fallen);
    }
    EXPECT_FALSE(m->catchFriendlyBullets);
    EXPECT_FALSE(m->temporarilyCatchFriendBullets);
}

}  // namespace
