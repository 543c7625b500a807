// Stun, blindness, dance and freeze: their timers, their stars and the frozen
// look; and the gib look of a unit already torn apart.

#include <gtest/gtest.h>

#include "character_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "rules/game_mode_controller.hpp"

namespace {

using units_test::CharacterTest;

class StatusLooks : public CharacterTest {
  protected:
    TestMarvadiAnim* unit_ = nullptr;
    engine::SpriteSM* sprite_ = nullptr;
    void SetUp() override {
        FlatLevel(20, 6);
        auto ch = units_test::MakeHero(engine_, 100.0f, units_test::kFloor);
        unit_ = ch.unit;
        sprite_ = &unit_->gameObject().CreateChild("Sprite").AddComponent<engine::SpriteSM>();
        sprite_->Setup(32, 32, {0, 32}, {32, 32});
    }
    void TearDown() override { GameModeController::SetGameMode(GameMode::Campaign); }
};

TEST_F(StatusLooks, BlindnessLastsItsTimeExceptForDeathmatchHeroes) {
    unit_->Blind(2.0f);
    EXPECT_FLOAT_EQ(unit_->stunTime, 2.0f);
    GameModeController::SetGameMode(GameMode::DeathMatch);
    unit_->Blind(2.0f);
    EXPECT_FLOAT_EQ(unit_->stunTime, 0.6f);
    unit_->Blind();
    EXPECT_FLOAT_EQ(unit_->stunTime, 3.0f) << "the plain blindness is never shortened";
    EXPECT_GE(unit_->stunVocalDelay, 0.2f);
    EXPECT_LE(unit_->stunVocalDelay, 0.7f);
}

TEST_F(StatusLooks, AStunShowsAStarEveryHalfSecondAndADanceNone) {
    unit_->blindCounter = -3.0f;
    unit_->Stun(1.0f);
    EXPECT_FLOAT_EQ(unit_->blindCounter, 0.0f) << "the first star comes 0.1 s later";
    unit_->t = 0.05f;
    unit_->RunBlindStars();
    unit_->RunBlindStars();
    EXPECT_FLOAT_EQ(unit_->blindCounter, 0.1f) << "not past 0.1 yet";
    unit_->RunBlindStars();
    EXPECT_NEAR(unit_->blindCounter, -0.35f, 1e-5f) << "a star, and the next one 0.5 s on";

    unit_->Dance(1.0f);
    EXPECT_FLOAT_EQ(unit_->dancingTime, 1.0f);
    EXPECT_FLOAT_EQ(unit_->stunTime, 1.0f);
    const float before = unit_->blindCounter;
    unit_->RunBlindStars();
    EXPECT_FLOAT_EQ(unit_->blindCounter, before);
}

TEST_F(StatusLooks, ASecondFreezeOnlyResetsTheTimerAndThawingRestoresTheLook) {
    const engine::Color normal = sprite_->color();
    unit_->Freeze(2.0f);
    EXPECT_TRUE(unit_->IsIncapacitated());
    const engine::Color frozen = sprite_->color();
    EXPECT_NE(frozen, normal);
    EXPECT_EQ(sprite_->lowerLeftPixel().y, 32.0f * 11) << "the frozen cells";
    unit_->Freeze(0.5f);
    EXPECT_FLOAT_EQ(unit_->frozenTime, 0.5f);
    EXPECT_EQ(sprite_->color(), frozen);
    // Without canUnFreeze the ice stays until something thaws it.
    unit_->canUnFreeze = false;
    Frames(60);
    EXPECT_GT(unit_->frozenTime, 0.0f);
    unit_->UnFreeze();
    EXPECT_FLOAT_EQ(unit_->frozenTime, 0.0f);
    EXPECT_EQ(sprite_->color(), normal);
}

TEST_F(StatusLooks, ThawingCountsDownWhenTheUnitMayThaw) {
    unit_->canUnFreeze = true;
    unit_->Freeze(0.2f);
    Frames(20);
    EXPECT_FLOAT_EQ(unit_->frozenTime, 0.0f);
    EXPECT_EQ(sprite_->color(), engine::Color::white());
}

TEST_F(StatusLooks, AUnitAlreadyTornApartMakesNoGibsAndAPlasmaChargeOnlyWithCharge) {
    unit_->destroyed = true;
    unit_->frozenTime = 0.0f;
    unit_->CreateGibEffects(DamageType::Crush, 0.0f, 0.0f);  // nothing, and no crash
    float xi = 0.0f, yi = 0.0f;
    EXPECT_FALSE(unit_->CheckPlasmaDeath(xi, yi));
    EXPECT_FLOAT_EQ(yi, 0.0f);
    unit_->plasmaDamage = 3;
    EXPECT_TRUE(unit_->CheckPlasmaDeath(xi, yi));
    EXPECT_FLOAT_EQ(yi, 100.0f);
}

TEST_F(StatusLooks, AKnifeClimbWithNoWallClipsPlaysNothing) {
    unit_->soundHolderFootSteps = &unit_->gameObject().AddComponent<SoundHolderFootstep>();
    unit_->PlayKnifeClimbSound();  // an empty list: no clip chosen modulo zero
    EXPECT_EQ(unit_->knifeSoundCount, 1);
}

}  // namespace
