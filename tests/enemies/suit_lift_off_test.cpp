// The armoured suit's lift-off and landing frames: held, the lift-off shows
// columns 12 to 17 of row 2 and leaps on the seventh frame with a wall of
// flames behind it; let go before the
// third it settles back through the landing's last three columns (24 to 26)
// without leaving the ground; a landing shows 21 to 26, the first held
// 0.13 s, and the jets wait for it.

#include <gtest/gtest.h>

#include <vector>

#include "ai/big_guy_ai.hpp"
#include "enemies/field/mook_armoured_guy.hpp"
#include "enemy_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "heroes/drones/drone.hpp"
#include "projectiles/flame_wall_explosion.hpp"

namespace {
using namespace enemy_test;

class SuitLiftOff : public EnemyTest {
  protected:
    MookArmouredGuy* suit = nullptr;
    engine::SpriteSM* body = nullptr;

    void SetUp() override {
        EnemyTest::SetUp();
        PolymorphicAI::thinkingEnabled = false;
        drone_templates::Register(engine_);  // the lift-off's flame wall
        suit = Place<MookArmouredGuy, ArmouredMookAI>(10, 1, 50).first;
        body = &suit->gameObject().CreateChild("Sprite").AddComponent<engine::SpriteSM>();
        body->SetPixelDimensions(32.0f, 32.0f);
        Frames(3);
    }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }
    // The column shown by one animation step, or -1 off row 2.
    int Shown() {
        const engine::Vector2 p = body->lowerLeftPixel();
        return static_cast<int>(p.y) == 64 ? static_cast<int>(p.x) / 32 : -1;
    }
};

TEST_F(SuitLiftOff, HeldItLeapsOnTheSeventhFrameLetGoItSettlesBack) {
    struct Case {
        const char* what;
        bool held;
        std::vector<int> columns;
        bool leaps;
        std::size_t flameWalls;
    };
    const Case cases[] = {
        {"held", true, {12, 13, 14, 15, 16, 17}, true, 1},
        {"let go", false, {12, 13, 24, 25, 26}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        suit->liftingOff = suit->landing = false;
        suit->yI = 0.0f;
        suit->buttonJump = true;
        suit->Jump(false);
        ASSERT_TRUE(suit->liftingOff);
        std::vector<int> shown{Shown()};
        suit->buttonJump = c.held;
        bool leapt = false;
        for (int step = 0; step < 12 && (suit->liftingOff || suit->landing); ++step) {
            suit->ChangeFrame();
            leapt = leapt || suit->yI > 0.0f;
            // The step that leaps shows nothing new.
            if (suit->liftingOff || suit->landing || !leapt) shown.push_back(Shown());
        }
        EXPECT_EQ(shown, c.columns);
        EXPECT_EQ(leapt, c.leaps);
        EXPECT_EQ(engine_.FindObjectsOfType<FlameWallExplosion>().size(), c.flameWalls);
        for (FlameWallExplosion* w : engine_.FindObjectsOfType<FlameWallExplosion>())
            engine_.Destroy(w->gameObject());
        Frames(1);
        // Back on the floor for the next case.
        suit->SetXY(suit->x, kFloor);
        suit->yI = 0.0f;
        EXPECT_FALSE(suit->liftingOff);
        EXPECT_FALSE(suit->landing);
    }
}

TEST_F(SuitLiftOff, ALandingPlaysItsSixFramesAndTheJetsWaitForIt) {
    suit->landing = true;
    suit->landingFrames = 0;
    suit->jetPackFuel = 1.0f;
    std::vector<int> shown;
    std::vector<float> rates;
    for (int step = 0; step < 10 && suit->landing; ++step) {
        suit->buttonJump = true;
        suit->ChangeFrame();
        EXPECT_FALSE(suit->buttonJump) << "jump is cleared while it lands";
        shown.push_back(Shown());
        rates.push_back(suit->frameRate);
    }
    EXPECT_EQ(shown, (std::vector<int>{21, 22, 23, 24, 25, 26}));
    ASSERT_EQ(rates.size(), 6u);
    EXPECT_FLOAT_EQ(rates[0], 0.13334f);
    EXPECT_FLOAT_EQ(rates[1], 0.0667f);
    EXPECT_FALSE(suit->landing) << "the landing ends: the jets may fire again";
}

}  // namespace
