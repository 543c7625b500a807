// Blood that seeps into a block's pieces: each partial bloodying adds
// (1 - 0.7 a) x 0.01667 of seepage (twice, one step after the other, for a
// piece that bleeds downward); a full one sets it to 1 and shows at least 0.7
// at once; what is shown follows at 0.2 a second as 0.96 - shown on the bleed
// material's "_SliceAmount". A piece bleeds only from its own side (never with
// None, from every side with Any), frozen blood stops its drips, and cleaning
// starts it over. The jungle's earth soaks blood up so, and drips under its
// overhangs.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../map/level_fixture.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_sm.hpp"
#include "terrain/block.hpp"
#include "terrain/blood_seepage.hpp"

namespace {

using D = DirectionEnum;

float SeepageStep(float a) {
    return (1.0f - 0.7f * a) * 0.01667f;
}

class Seepage : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    // A piece bleeding from `side`, with a drip (inactive) under it and a
    // sprite with a material of its own.
    BloodSeepage& Piece(D side) {
        auto& go = engine_.CreateObject("piece");
        auto& sprite = go.AddComponent<engine::SpriteSM>();
        sprite.Setup(16, 16, {0, 16}, {16, 16}, std::make_shared<engine::Material>());
        auto& drip = go.CreateChild("drip");
        drip.AddComponent<BloodDripSpawner>();
        drip.SetActive(false);
        auto& p = go.AddComponent<BloodSeepage>();
        p.bloodyDirection = side;
        engine_.Step(1.0f / 60.0f);
        return p;
    }
    static float Step(float a) { return SeepageStep(a); }
};

TEST_F(Seepage, APieceBleedsOnlyFromItsOwnSide) {
    struct Case {
        D piece, hit;
        bool bleeds;
    } cases[] = {
        {D::None, D::Up, false}, {D::None, D::Any, false},   {D::Any, D::Left, true},
        {D::Any, D::Down, true}, {D::Up, D::Up, true},       {D::Up, D::Down, false},
        {D::Up, D::Any, true},   {D::Left, D::Right, false},
    };
    for (const Case& c : cases) {
        BloodSeepage& p = Piece(c.piece);
        p.Bloody(c.hit, BloodColor::Red, false);
        EXPECT_EQ(p.bloodAmount > 0.0f, c.bleeds)
            << static_cast<int>(c.piece) << " hit from " << static_cast<int>(c.hit);
    }
}

TEST_F(Seepage, EachPartialHitSoaksUpAShareOfWhatIsLeftTwiceForADownwardPiece) {
    BloodSeepage& up = Piece(D::Up);
    BloodSeepage& down = Piece(D::Down);
    float a = 0.0f, b = 0.0f;
    for (int hit = 0; hit < 3; ++hit) {
        up.Bloody(D::Up, BloodColor::Red, false);
        down.Bloody(D::Down, BloodColor::Red, false);
        a += Step(a);
        b += Step(b);
        b += Step(b);
        EXPECT_NEAR(up.bloodAmount, a, 1e-6f) << hit;
        EXPECT_NEAR(down.bloodAmount, b, 1e-6f) << hit;
    }
    EXPECT_NEAR(up.bloodAmount, 0.049429f, 1e-5f);  // after 0.01667 and 0.033145
    EXPECT_NEAR(down.bloodAmount, 0.097147f, 1e-5f);
    EXPECT_FALSE(up.bloodied);
    // The shown seepage follows at 0.2 a second and stops at the amount.
    EXPECT_EQ(up.bloodCounter, 0.0f);
    engine_.Step(0.1f);
    EXPECT_NEAR(up.bloodCounter, 0.02f, 1e-6f);
    ASSERT_TRUE(up.bleedMaterial);
    EXPECT_NEAR(up.bleedMaterial->GetFloat("_SliceAmount"), 0.96f - 0.02f, 1e-6f);
    for (int i = 0; i < 30; ++i) engine_.Step(0.1f);
    EXPECT_LT(up.bloodCounter, up.bloodAmount + 0.02f + 1e-6f);
    EXPECT_GE(up.bloodCounter, up.bloodAmount);
    // The drip runs once bloodied, in the blood's colour.
    ASSERT_EQ(down.bloodDrips.size(), 1u);
    EXPECT_TRUE(down.bloodDrips[0]->activeSelf());
}

TEST_F(Seepage, AFullBloodyingShowsSevenTenthsAtOnceAndLaterHitsDoNothing) {
    BloodSeepage& p = Piece(D::Any);
    p.Bloody(D::Up, BloodColor::Red, true);
    EXPECT_EQ(p.bloodAmount, 1.0f);
    EXPECT_EQ(p.bloodCounter, 0.7f);
    EXPECT_TRUE(p.bloodied);
    EXPECT_NEAR(p.bleedMaterial->GetFloat("_SliceAmount"), 0.96f - 0.7f, 1e-6f);
    p.Bloody(D::Up, BloodColor::Green, false);
    EXPECT_EQ(p.bloodAmount, 1.0f);
    // Shown at most 0.96: the slice never goes below 0.
    for (int i = 0; i < 40; ++i) engine_.Step(0.1f);
    EXPECT_NEAR(p.bleedMaterial->GetFloat("_SliceAmount"), 0.0f, 1e-6f);

    // Cleaned: nothing soaked up, nothing shown.
    p.Unbloody();
    EXPECT_EQ(p.bloodAmount, 0.0f);
    EXPECT_EQ(p.bloodCounter, 0.0f);
    EXPECT_FALSE(p.bloodied);
    EXPECT_FALSE(p.bleedMaterial);
}

TEST_F(Seepage, FrozenBloodStopsTheDrips) {
    BloodSeepage& p = Piece(D::Down);
    p.Bloody(D::Down, BloodColor::Red, false);
    ASSERT_EQ(p.bloodDrips.size(), 1u);
    EXPECT_TRUE(p.bloodDrips[0]->activeSelf());
    EXPECT_EQ(p.bloodDrips[0]->GetComponent<BloodDripSpawner>()->color, BloodColor::Red);
    p.Bloody(D::Down, BloodColor::Frozen, false);
    EXPECT_FALSE(p.bloodDrips[0]->activeSelf());
}

class EarthSeepage : public level_test::LevelFixture {};

TEST_F(EarthSeepage, TheJunglesEarthSoaksUpACorpsesBloodAndDripsUnderItsOverhang) {
    Load(level_test::Draw({
        "..........",
        "...####...",
        "..........",
        "..........",
        "##########",
    }));
    engine_.Step(1.0f / 60.0f);
    // The ground's top: a corpse bleeding on it.
    Block* ground = Front(5, 0);
    ASSERT_NE(ground, nullptr);
    ground->Bloody(D::Up, BloodColor::Red, false);
    auto* top = dynamic_cast<BloodSeepage*>(ground->extras().topEdge.get());
    ASSERT_NE(top, nullptr) << "the grass on top is a seepage piece";
    EXPECT_NEAR(top->bloodAmount, 0.01667f, 1e-6f);
    ground->Bloody(D::Up, BloodColor::Red, false);
    EXPECT_NEAR(top->bloodAmount, 0.033145f, 1e-5f);
    // The overhang's underside bleeds downward, two steps a hit, and drips.
    Block* roof = Front(4, 3);
    ASSERT_NE(roof, nullptr);
    roof->Bloody(D::Down, BloodColor::Red, false);
    auto* under = dynamic_cast<BloodSeepage*>(roof->extras().bottomEdge.get());
    ASSERT_NE(under, nullptr);
    EXPECT_NEAR(under->bloodAmount, 0.033145f, 1e-5f);
    ASSERT_EQ(under->bloodDrips.size(), 1u);
    EXPECT_TRUE(under->bloodDrips[0]->activeInHierarchy());
}

}  // namespace
