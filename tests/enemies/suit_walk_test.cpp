// The armoured suit's walk: a 14-frame stomp, standing still with a foot
// planted on frames 1 to 4 and 8 to 11 and striding on the rest (1, 2, 5 and
// 6 of every 8 of the lighter walk); a clank and dust as each foot lands, a
// metal step as it lifts; a walk starts on frame 4; the suit cannot duck; left
// alone it gleams through row 5.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ai/polymorphic_ai.hpp"
#include "enemies/field/mook_armoured_guy.hpp"
#include "enemy_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"

namespace {
using namespace enemy_test;

class StepSounds : public EffectFeedback {
  public:
    std::vector<std::pair<std::string, float>> sounds;
    int poofs = 0;
    void PlaySound(const std::string& clip, float volume, engine::Vector3, float) override {
        sounds.emplace_back(clip, volume);
    }
    void FootPoof(float, float, float, V3, BloodColor) override { ++poofs; }
};

// A brain that holds the buttons the test sets.
class HeldButtons : public PolymorphicAI, public UnitBrain {
    KAVOX_COMPONENT(HeldButtons, PolymorphicAI)

  public:
    bool right = false, down = false;
    void GetInput(UnitBrainButtons& b) override {
        b.left = b.up = b.buttonJump = b.fire = false;
        b.right = right;
        b.down = down;
    }
};

}  // namespace
KAVOX_REGISTER(HeldButtons) {}
namespace {

class SuitWalk : public EnemyTest {
  protected:
    StepSounds fx;
    void SetUp() override {
        EnemyTest::SetUp();
        EffectFeedback::Install(&fx);
    }
    void TearDown() override { EffectFeedback::Install(nullptr); }

    // A suit on the floor, its brain holding the buttons the test sets.
    MookArmouredGuy& Suit(int c) {
        auto& go = engine_.CreateObject("suit");
        go.AddComponent<engine::SpriteSM>().Setup(32, 32, {0, 32}, {32, 32}, {});
        auto& suit = go.AddComponent<MookArmouredGuy>();
        go.AddComponent<HeldButtons>();
        suit.health = suit.maxHealth = 50;
        suit.speed = 40.0f;
        suit.SetXY(16.0f * c, kFloor);
        suit.SetPosition();
        Registry::RegisterDeterminsiticGameObject(go);
        Frames(2);
        return suit;
    }
    // The cell the body shows, as (column, row).
    static std::pair<int, int> Cell(MookArmouredGuy& suit) {
        engine::SpriteSM* sprite = suit.Sprite();
        const auto p = sprite->lowerLeftPixel();
        return {static_cast<int>(p.x) / suit.spritePixelWidth,
                static_cast<int>(p.y) / suit.spritePixelHeight};
    }
};

TEST_F(SuitWalk, ItStandsOnThePlantedFramesAndStridesOnTheRest) {
    auto& suit = Suit(10);
    ASSERT_FLOAT_EQ(suit.originalSpeed, 40.0f);
    const std::set<int> heavyStill = {1, 2, 3, 4, 8, 9, 10, 11};
    for (int f = 0; f < 28; ++f) {
        suit.SetFrame(f);
        suit.xI = 30.0f;
        suit.AnimateRunning();
        const bool still = heavyStill.count(f % 14) == 1;
        EXPECT_FLOAT_EQ(suit.speed, still ? 0.0f : 40.0f) << f;
        EXPECT_FLOAT_EQ(suit.xI, still ? 0.0f : 30.0f) << f;
        EXPECT_EQ(Cell(suit), std::make_pair(f % 14, 4)) << f;
    }
    // The lighter walk: still on 1, 2, 5 and 6 of every 8; a frame below 0
    // counts as 0.
    suit.useHeavierWalkFrames = false;
    const std::pair<int, bool> light[] = {{0, false}, {1, true},  {2, true},   {3, false},
                                          {4, false}, {5, true},  {6, true},   {7, false},
                                          {9, true},  {14, true}, {-3, false}, {-1, false}};
    for (auto [f, still] : light) {
        EXPECT_EQ(MookArmouredGuy::StompStandsStill(f, false), still) << f;
        EXPECT_EQ(MookArmouredGuy::StompStandsStill(f, true),
                  heavyStill.count(((f % 14) + 14) % 14) == 1)
            << f;
    }
}

TEST_F(SuitWalk, EachFootLandsWithAClankAndDustAndLiftsWithAMetalStep) {
    auto& suit = Suit(10);
    for (int f = 0; f < 14; ++f) {
        suit.SetFrame(f);
        suit.AnimateRunning();
    }
    const std::vector<std::pair<std::string, float>> expected = {
        {"land_metal", 0.3f}, {"step_metal", 0.15f}, {"land_metal", 0.3f}, {"step_metal", 0.15f}};
    EXPECT_EQ(fx.sounds, expected);
    EXPECT_EQ(fx.poofs, 2);
}

TEST_F(SuitWalk, AWalkStartsOnThePlantedFootAndTheSuitCannotDuck) {
    auto& suit = Suit(10);
    auto* buttons = suit.GetComponent<HeldButtons>();
    buttons->right = buttons->down = true;
    Frames(1);
    EXPECT_FALSE(suit.down);
    EXPECT_EQ(suit.actionState(), ActionState::Running);
    // Frame 4 and the next are still: the suit has not moved off its start.
    const float start = suit.x;
    EXPECT_FLOAT_EQ(suit.speed, 0.0f);
    // Walking a second it covers far less than a second at full stride, since
    // it stands still for 8 of every 14 frames, but it does cover ground.
    Frames(60);
    EXPECT_GT(suit.x - start, 2.0f);
    EXPECT_LT(suit.x - start, 0.6f * 40.0f);

    // The tank variant's walk starts at once.
    auto& tank = Suit(20);
    tank.isTank = true;
    tank.SetFrame(9);
    tank.GetComponent<HeldButtons>()->right = true;
    Frames(1);
    EXPECT_NE(tank.frame(), 4);
}

// Its first gleam comes 8 s after the 2 s it starts with as its last.
TEST_F(SuitWalk, LeftAloneItGleamsThroughRowFive) {
    auto& suit = Suit(10);
    std::set<std::pair<int, int>> seen;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Frames(1);
        seen.insert(Cell(suit));
    }
    for (int c = 0; c < 6; ++c) EXPECT_EQ(seen.count({c, 5}), 1u) << c;
    EXPECT_FALSE(suit.animatingIdleShing);
}

}  // namespace
