// Kestova in the first shipped level: the table of his power levels, kills
// raising them, immortality from level 2 (up after 2.5 s, never later than
// 5 s after the death, back at level 0), the lightning's cost in levels, and
// bolt angles drawn from his own seeded stream.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/time/time.hpp"
#include "first_level_heroes.hpp"
#include "heroes/roster/kestova.hpp"
#include "map/level_rules.hpp"

namespace {

class KestovaTest : public FirstLevelHeroes {
  protected:
    Kestova* kestova = nullptr;

    // Ground under `n` cells from (c, r) with `up` free rows over them.
    static bool Open(int c, int r, int n, int up) {
        for (int k = 0; k < n; ++k) {
            if (!Solid(c + k, r - 1)) return false;
            for (int h = 0; h < up; ++h)
                if (Solid(c + k, r + h)) return false;
        }
        return true;
    }
    // Kestova standing on open ground with seven free rows over him and two
    // free cells on either side, and no soldier left in the level.
    bool OnOpenGround() {
        Frames(10);
        for (std::size_t i = 0; i < Map::State().units.Count(); ++i)
            if (auto* u = Map::State().units[i].get(); u && u->playerNum() < 0)
                engine_.Destroy(u->gameObject());
        Frames(2);
        int sc = -1, sr = -1;
        for (int r = 1; r + 7 <= Map::Height() && sc < 0; ++r)
            for (int c = 2; c < Map::Width() - 3 && sc < 0; ++c)
                if (Open(c - 2, r, 5, 7)) {
                    sc = c;
                    sr = r;
                }
        if (sc < 0) return false;
        Stand(MakeHero(16.0f * sc, sr));
        kestova = static_cast<Kestova*>(hero);
        Frames(10);
        return true;
    }
    // A shot of `damage`, or one that takes exactly his health (no gibbing).
    void Kill(int damage = 0) {
        if (damage == 0) damage = std::max(1, kestova->health);
        kestova->Damage(damage, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, kestova->x, kestova->y);
    }
};

TEST_P(KestovaTest, TheLevelsTable) {
    ASSERT_TRUE(OnOpenGround()) << "the level has open ground";
    struct Row {
        int level;
        float speed, jump, jumpRoguelike;
        int terrain;
    };
    const Row rows[] = {
        {0, 0.85f, 0.95f, 1.0f, 5},         {1, 0.9883f, 1.0159f, 1.0547f, 5},
        {2, 1.0807f, 1.0491f, 1.0832f, 10}, {3, 1.1656f, 1.0768f, 1.1075f, 10},
        {4, 1.2465f, 1.1018f, 1.1294f, 10}, {5, 1.325f, 1.125f, 1.15f, 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        kestova->SetSpecialAmmo(row.level);
        kestova->CalculateImmortalValues();
        EXPECT_NEAR(kestova->speed / kestova->originalSpeed, row.speed, 1e-3f);
        EXPECT_NEAR(kestova->jumpForceMultiplier, row.jump, 1e-3f);
        EXPECT_EQ(kestova->groundSwordDamage, row.terrain);
        LevelRules::Current().useProcGenRules = true;
        kestova->CalculateImmortalValues();
        EXPECT_NEAR(kestova->jumpForceMultiplier, row.jumpRoguelike, 1e-3f);
        LevelRules::Current().useProcGenRules = false;
    }
}

TEST_P(KestovaTest, KillsRaiseTheLevelUpToFive) {
    ASSERT_TRUE(OnOpenGround()) << "the level has open ground";
    for (int k = 0; k < 4; ++k) kestova->IncreaseEnmiesSlain(1);
    EXPECT_EQ(kestova->SpecialAmmo(), 0);
    kestova->levelUpZapTime = 0.0f;
    kestova->IncreaseEnmiesSlain(1);
    EXPECT_EQ(kestova->SpecialAmmo(), 1) << "five kills, a level";
    EXPECT_FLOAT_EQ(kestova->levelUpZapTime, 1.0f) << "and a second of crackle";
    EXPECT_NEAR(kestova->speed / kestova->originalSpeed, 0.9883f, 1e-3f);
    // A big kill scores 3 and another hero 20; the level stops at 5.
    kestova->IncreaseEnmiesSlain(20);
    EXPECT_EQ(kestova->SpecialAmmo(), 5);
    kestova->IncreaseEnmiesSlain(20);
    EXPECT_EQ(kestova->SpecialAmmo(), 5);
    EXPECT_TRUE(kestova->IsAmmoFull());
}

TEST_P(KestovaTest, AtLevelTwoHeStandsUpAfterTwoAndAHalfSecondsAtLevelZero) {
    ASSERT_TRUE(OnOpenGround()) << "the level has open ground";
    kestova->IncreaseEnmiesSlain(10);
    ASSERT_EQ(kestova->SpecialAmmo(), 2);
    Kill();
    ASSERT_LT(kestova->health, 1);
    EXPECT_TRUE(kestova->IsAlive()) << "immortal";
    EXPECT_FALSE(kestova->CanReduceLives());
    EXPECT_TRUE(kestova->IsInStealthMode()) << "enemies ignore the body";
    float down = 0.0f;
    while (kestova->health < 1 && down < 6.0f) {
        Frames(1);
        down += engine::Time::deltaTime();
    }
    EXPECT_NEAR(down, 2.5f, 0.05f);
    EXPECT_EQ(kestova->health, 1);
    EXPECT_EQ(kestova->SpecialAmmo(), 0);
    EXPECT_EQ(kestova->enemiesSlain, 0);
    EXPECT_NEAR(kestova->speed / kestova->originalSpeed, 0.85f, 1e-3f);
    EXPECT_TRUE(kestova->invulnerable()) << "half a second of grace";
    EXPECT_TRUE(world->deaths.empty()) << "no life lost";
}

TEST_P(KestovaTest, ShotsIntoTheBodyDelayTheRevivalButNeverPastFiveSeconds) {
    ASSERT_TRUE(OnOpenGround()) << "the level has open ground";
    kestova->IncreaseEnmiesSlain(10);
    Kill();
    float down = 0.0f, sinceShot = 0.0f;
    while (kestova->health < 1 && down < 8.0f) {
        Frames(1);
        const float dt = engine::Time::deltaTime();
        down += dt;
        sinceShot += dt;
        if (sinceShot >= 2.0f) {
            Kill(1);  // a shot into the body
            sinceShot = 0.0f;
        }
    }
    EXPECT_NEAR(down, 5.0f, 0.05f);
    EXPECT_EQ(kestova->health, 1);
}

TEST_P(KestovaTest, AtLevelOneDeathIsFinal) {
    ASSERT_TRUE(OnOpenGround()) << "the level has open ground";
    kestova->IncreaseEnmiesSlain(5);
    Kill();
    EXPECT_FALSE(kestova->IsAlive());
    EXPECT_TRUE(kestova->CanReduceLives());
    Frames(240);
    EXPECT_LT(kestova->health, 1) << "no revival";
    EXPECT_EQ(world->deaths.size(), 1u) << "a life lost";
}

TEST_P(KestovaTest, TheLightningCostsALevelEveryFifteenPulses) {
    ASSERT_TRUE(OnOpenGround()) << "the level has open ground";
    UnitButtons special;
    special.special = true;
    // Held at level 1: fifteen pulses, then the level is paid and none is left.
    kestova->SetSpecialAmmo(1);
    input->Queue(special, 150);
    input->Queue({}, 1);
    Frames(151);
    EXPECT_EQ(kestova->zapCount, 15);
    EXPECT_EQ(kestova->SpecialAmmo(), 0);
    EXPECT_FALSE(kestova->usingSpecial);
    // Tapped at level 3: it still runs to fifteen pulses and costs one level.
    kestova->SetSpecialAmmo(3);
    Hold(special, 1);
    Frames(150);
    EXPECT_EQ(kestova->zapCount, 15);
    EXPECT_EQ(kestova->SpecialAmmo(), 2);
    EXPECT_FALSE(kestova->usingSpecial);
}

TEST_P(KestovaTest, BoltAnglesComeFromHisOwnStream) {
    ASSERT_TRUE(OnOpenGround()) << "the level has open ground";
    kestova->zapAngle = 0.3f;
    const float a0 = kestova->zapAngle;
    engine::SeededStream copy = kestova->ownRandom;
    const float v =
        static_cast<float>(static_cast<double>(copy.Next()) / (engine::SeededStream::kMax - 1));
    const float a = (2.0f * v - 1.0f) * a0;
    kestova->PerformZap();
    ASSERT_EQ(kestova->lastBolts.size(), 2u);
    // No target and no ground within reach: each bolt ends at 80 along its angle.
    const float half = std::numbers::pi_v<float> / 2.0f;
    const engine::Vector3 start{kestova->x, kestova->y + 9.0f, 5.0f};
    const float angles[2] = {half + a, half - a};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Kestova::Bolt& b = kestova->lastBolts[static_cast<std::size_t>(i)];
        EXPECT_NEAR(b.start.x, start.x, 1e-3f);
        EXPECT_NEAR(b.end.x, start.x + 80.0f * std::cos(angles[i]), 1e-2f);
        EXPECT_NEAR(b.end.y, start.y + 80.0f * std::sin(angles[i]), 1e-2f);
    }
    EXPECT_NEAR(kestova->zapAngle, a0 + 0.14f, 1e-5f) << "the fan widens";
}

TEST_P(KestovaTest, FromLevelTwoThePunchDealsFifteenPlasma) {
    Frames(30);
    int mc = 0, mr = 0;
    engine::Ref<TestMarvadiAnim> mook(SoldierWithRoom(3, mc, mr));
    ASSERT_TRUE(mook) << "the level has a soldier with room before him";
    mook->xI = 0.0f;
    Stand(MakeHero(mook->x - 10.0f, mr));
    kestova = static_cast<Kestova*>(hero);
    struct Case {
        int level;
        DamageType type;
        int damage;
    };
    for (const Case k : {Case{0, DamageType::Melee, 5}, Case{1, DamageType::Melee, 5},
                         Case{2, DamageType::Plasma, 15}}) {
        SCOPED_TRACE(k.level);
        ASSERT_TRUE(mook);
        kestova->SetSpecialAmmo(k.level);
        kestova->electricPunchCharge = 0.0f;  // no discharge with this blow
        mook->health = 100;
        mook->x = kestova->x + 10.0f;
        mook->xI = 0.0f;
        kestova->meleeHasHit = false;
        kestova->PerformPunchAttack(false, false);
        EXPECT_EQ(mook->lastDamageType, k.type);
        // Plasma burns a soldier up whatever his health.
        if (k.type == DamageType::Melee)
            EXPECT_EQ(100 - mook->health, k.damage);
        else
            EXPECT_GE(100 - mook->health, k.damage);
        Frames(20);
    }
}

INSTANTIATE_TEST_SUITE_P(Hero, KestovaTest, ::testing::Values(HeroType::Kestova),
                         [](const auto& info) { return HeroTypeName(info.param); });

}  // namespace
