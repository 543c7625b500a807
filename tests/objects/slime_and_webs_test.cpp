// Slime and webs: a web turns or picks a frame to fit the corner it sits in
// and goes down with the block it hangs on; pushes sway the slime and the
// tendril (one sway per 0.4 s, strength as the push gives it), the drip most
// at height 7, and nothing sways far off screen.

#include <cmath>
#include <numbers>

#include "alien_traps_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "objects/slime_and_webs.hpp"

using namespace alien_traps_test;

namespace {

constexpr int kSlime = 0, kWeb = 1, kFramedWeb = 2, kTendril = 3;

float Turn(const Doodad& d) {
    return std::fmod(d.transform().rotation().eulerAngles().z + 720.0f, 360.0f);
}

TEST_F(AlienTrapsTest, AWebTurnsIntoItsCorner) {
    // Row 3 is the ceiling; the webs sit in row 2 (or row 1 on the floor).
    Level({
        "..................",
        "SSSSSSSSSSSSSSSSSS",
        "S...S.....S......S",
        "S...S.....S......S",
        "SSSSSSSSSSSSSSSSSS",
    });
    const struct {
        int c, r;
        float turn;
        const char* corner;
    } cases[] = {
        {3, 1, 90.0f, "a wall on the right and a floor"},
        {3, 2, 180.0f, "a wall on the right and a ceiling, no floor"},
        {5, 2, 270.0f, "a wall on the left, none on the right, a ceiling, no floor"},
        {5, 1, 0.0f, "a wall on the left and a floor"},
    };
    for (const auto& k : cases) {
        auto* web = Put<CobWebDoodad>(k.c, k.r, DoodadType::AlienTerrainDecoration, kWeb);
        ASSERT_NE(web, nullptr);
        EXPECT_NEAR(Turn(*web), k.turn, 0.01f) << k.corner;
    }
}

TEST_F(AlienTrapsTest, AFramedWebUnderAPlainCeilingTakesItsFrameFromItsColumn) {
    Level({
        "..................",
        "SSSSSSSSSSSSSSSSSS",
        "..................",
        "..................",
        "..................",
        "SSSSSSSSSSSSSSSSSS",
    });
    const struct {
        int c;
        engine::Vector2 frame;
    } cases[] = {{4, {64, 32}}, {8, {64, 32}}, {5, {64, 64}}, {6, {96, 64}}, {7, {96, 32}}};
    for (const auto& k : cases) {
        auto* web = Put<CobWebDoodad>(k.c, 3, DoodadType::AlienTerrainDecoration, kFramedWeb);
        ASSERT_NE(web, nullptr);
        auto* sprite = web->gameObject().GetComponent<engine::SpriteSM>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->lowerLeftPixel().x, k.frame.x) << k.c;
        EXPECT_EQ(sprite->lowerLeftPixel().y, k.frame.y) << k.c;
        EXPECT_EQ(sprite->offset().y, -8.0f) << "hung from the ceiling";
        EXPECT_FLOAT_EQ(Turn(*web), 0.0f) << "framed webs never turn";
    }
}

TEST_F(AlienTrapsTest, AWebGoesDownWithTheBlockItHangsOn) {
    Level({
        "..........",
        "SSSSSSSSSS",
        "...#......",
        "..........",
        "SSSSSSSSSS",
    });
    auto* web = Put<CobWebDoodad>(2, 2, DoodadType::AlienTerrainDecoration, kWeb);
    ASSERT_NE(web, nullptr);
    Block* wall = Map::GetBlock(3, 2);
    ASSERT_NE(wall, nullptr);
    bool attached = false;
    for (const auto& d : wall->extras().doodadAttachments) attached |= d.get() == web;
    EXPECT_TRUE(attached);
    wall->CollapseForced();
    Frames(3);
    EXPECT_FALSE(web->gameObject().activeSelf());
}

class Sway : public AlienTrapsTest {
  protected:
    void SetUp() override {
        Level({
            "..............................",
            "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
            "..............................",
            "..............................",
            "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
        });
        Seconds(0.5f);  // pushes come at least 0.4 s apart, from the level's start
    }
};

TEST_F(Sway, PushesCloserThan0_4sStartOneSwayAndTheStrengthFollowsThePush) {
    auto* bit = Put<JigglyBit>(6, 2, DoodadType::AlienTerrainDecoration, kTendril);
    ASSERT_NE(bit, nullptr);
    ASSERT_EQ(bit->bits.size(), 3u) << "the tendril's chain of links";
    bit->lerp = 0.0f;
    bit->ApplyForce(0.5f);
    EXPECT_FLOAT_EQ(bit->lerp, 0.8f);
    Seconds(0.2f);
    const float decayed = bit->lerp;
    bit->ApplyForce(-1.0f);
    EXPECT_FLOAT_EQ(bit->lerp, decayed) << "0.2 s after the last push: ignored";
    Seconds(0.3f);
    bit->lerp = 0.8f;
    bit->ApplyForce(-0.01f);
    EXPECT_FLOAT_EQ(bit->lerp, 1.0f) << "0.5 s after: a second sway, at full strength";
    EXPECT_FLOAT_EQ(bit->jiggleTimer, std::numbers::pi_v<float>) << "it starts away from the push";
    Frames(3);
    EXPECT_NE(bit->bits[0]->localPosition().x, 0.0f);
    // A shot pushes it by the shot's force; it takes no harm.
    Seconds(0.5f);
    bit->lerp = 0.0f;
    EXPECT_FALSE(bit->Damage(DamageObject(5, DamageType::Bullet, 0.2f, 0, 0, 0, nullptr)));
    EXPECT_FLOAT_EQ(bit->lerp, 0.5f);
}

TEST_F(Sway, TheDripSwaysMostAtHeight7AndNotAtAll16AwayFromIt) {
    auto* slime = Put<JigglySlimeDoodad>(6, 2, DoodadType::AlienTerrainDecoration, kSlime);
    ASSERT_NE(slime, nullptr);
    ASSERT_FALSE(slime->sprites.empty());
    EXPECT_FLOAT_EQ(JigglySlimeDoodad::SwayShare(7.0f), 1.0f);
    EXPECT_FLOAT_EQ(JigglySlimeDoodad::SwayShare(23.0f), 0.0f);
    EXPECT_FLOAT_EQ(JigglySlimeDoodad::SwayShare(-9.0f), 0.0f);
    EXPECT_FALSE(slime->Damage(DamageObject(5, DamageType::Bullet, -3.0f, 0, 0, 0, nullptr)));
    Frames(4);
    const float s = std::sin(slime->jiggleTimer);
    for (auto& ref : slime->sprites) {
        const engine::Vector3 l = ref->transform().localPosition();
        if (l.y == 7.0f) {
            EXPECT_NEAR(l.x, s * slime->startAmplitude * slime->lerp, 1e-4f);
        }
        if (l.y == -9.0f) {
            EXPECT_FLOAT_EQ(l.x, 0.0f);
        }
    }
    // A shot always pushes the drip as from the left: its sway starts at pi.
    EXPECT_GT(slime->jiggleTimer, std::numbers::pi_v<float>);
}

TEST_F(Sway, FarOffScreenNothingSways) {
    auto* bit = Put<JigglyBit>(25, 2, DoodadType::AlienTerrainDecoration, kTendril);
    ASSERT_NE(bit, nullptr);
    // The view ends 60 left of the tendril at x 400.
    camera_.minX = 0.0f;
    camera_.maxX = 340.0f;
    bit->ApplyForce(1.0f);
    const float strength = bit->lerp, timer = bit->jiggleTimer;
    Frames(10);
    EXPECT_EQ(bit->lerp, strength);
    EXPECT_EQ(bit->jiggleTimer, timer);
    camera_.maxX = 360.0f;  // 40 beyond: within the 48 it looks past the view
    Frames(2);
    EXPECT_LT(bit->lerp, strength);
}

}  // namespace
