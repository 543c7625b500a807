// Debris that leaves something behind: a bloody piece drips only where it moved
// and while blood is left, a piece without a trail reports its step as not run,
// a vomit trail follows what it is fixed to in green, and an evil particle sheds
// a float every 0.0667 s of its life and none after.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "feedback/effect_feedback.hpp"
#include "projectiles/trailing_shrapnel.hpp"

namespace {

using level_test::Draw;

struct Drops : EffectFeedback {
    int blood = 0, greenBlood = 0, floats = 0;
    void BloodParticlesBig(BloodColor c, float, float, float, int, float, float, float, float,
                           float) override {
        ++blood;
        greenBlood += c == BloodColor::Green;
    }
    void BloodParticlesDots(BloodColor c, float, float, float, int, float, float, float, float,
                            float, float) override {
        ++blood;
        greenBlood += c == BloodColor::Green;
    }
    void EvilFloatParticle(float, float, float, float, float) override { ++floats; }
};

class TrailingShrapnel : public level_test::LevelFixture {
  protected:
    TrailingShrapnel() {
        Load(Draw({"....................", "....................", "....................",
                   "....................", "####################"}));
        engine_.Step();
        EffectFeedback::Install(&drops_);
    }
    ~TrailingShrapnel() override { EffectFeedback::Uninstall(&drops_); }
    template <class T>
    T& Piece(float x, float y) {
        auto& go = engine_.CreateObject("piece");
        go.transform().SetPosition({x, y, 0.0f});
        auto& p = go.AddComponent<T>();
        p.collidesWithWalls = false;
        p.gravityM = 0.0f;
        p.life = 5.0f;
        return p;
    }
    Drops drops_;
};

// Still, a bloody piece makes no blood; moving at 900 it drips; with no trail
// its step reports false although the debris step ran.
TEST_F(TrailingShrapnel, ABloodyPieceDripsOnlyWhereItMoved) {
    struct Case {
        float xI;
        bool trail;
        bool drips, stepTrue;
    };
    for (const Case c : {Case{0.0f, true, false, true}, Case{900.0f, true, true, true},
                         Case{900.0f, false, false, false}}) {
        SCOPED_TRACE(c.xI);
        auto& p = Piece<BloodyShrapnel>(100.0f, 60.0f);
        p.hasBloodTrail = c.trail;
        engine_.Step(1.0f / 60.0f);  // its first frame
        p.Launch(100.0f, 60.0f, c.xI, 0.0f);
        p.life = 5.0f;
        drops_.blood = 0;
        bool result = false;
        for (int i = 0; i < 5; ++i) result = p.Step();
        EXPECT_EQ(drops_.blood > 0, c.drips);
        EXPECT_EQ(result, c.stepTrue);
        EXPECT_TRUE(p.baseStepRan());
        engine_.DestroyImmediate(p.gameObject());
    }
}

// A vomit trail fixed to a moving object follows it and drips green.
TEST_F(TrailingShrapnel, AVomitTrailFollowsWhatItIsFixedToInGreen) {
    auto& holder = engine_.CreateObject("mouth");
    holder.transform().SetPosition({100.0f, 60.0f, 0.0f});
    auto& go = engine_.CreateObject("vomit");
    go.transform().SetParent(&holder.transform(), false);
    auto& v = go.AddComponent<VomitTrail>();
    v.collidesWithWalls = false;
    v.gravityM = 0.0f;
    v.bloodyM = 2.0f;
    v.life = 5.0f;
    engine_.Step(1.0f / 60.0f);
    drops_.blood = drops_.greenBlood = 0;
    for (int i = 1; i <= 10; ++i) {
        holder.transform().SetPosition({100.0f + 15.0f * i, 60.0f, 0.0f});
        engine_.Step(1.0f / 60.0f);
    }
    EXPECT_NEAR(v.x, 250.0f, 1.0f);
    EXPECT_GT(drops_.blood, 0);
    EXPECT_EQ(drops_.greenBlood, drops_.blood);
}

// An evil particle sheds one float each time its counter passes 0.0667 s: at 60
// frames a second one every fourth frame, and none once its life is out.
TEST_F(TrailingShrapnel, AnEvilParticleShedsFloatsWhileItLives) {
    auto& p = Piece<EvilParticle>(100.0f, 60.0f);
    engine_.Step(1.0f / 60.0f);
    p.Launch(100.0f, 60.0f, 0.0f, 0.0f);
    p.life = 0.5f;
    p.evilSparkCounter = 0.0f;
    drops_.floats = 0;
    for (int i = 0; i < 12; ++i) p.Step();  // 0.2 s
    EXPECT_EQ(drops_.floats, 2);            // at 0.0833 s and 0.15 s
    p.life = 0.0001f;
    p.evilSparkCounter = 0.06f;
    drops_.floats = 0;
    for (int i = 0; i < 8; ++i) p.Step();
    EXPECT_EQ(drops_.floats, 0);
}

}  // namespace
