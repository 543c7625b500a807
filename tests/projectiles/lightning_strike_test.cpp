// The lightning strike: made over ground, it snaps to the ground below, spans
// from there up to where it was made, and one second on explodes once at the
// ground point, hurting a soldier standing there; made over a bottomless pit
// it vanishes at once and never explodes.

#include <gtest/gtest.h>

#include <vector>

#include "../map/level_fixture.hpp"
#include "feedback/effect_feedback.hpp"
#include "projectiles/lightning_strike.hpp"
#include "units/character_controller.hpp"

namespace {

using level_test::Draw;

struct Blasts : EffectFeedback {
    std::vector<engine::Vector3> at;
    void ShowExplosion(float x, float y, float, float, float, float, float, float, float) override {
        at.push_back({x, y, 0.0f});
    }
};

class LightningStrikeTest : public level_test::LevelFixture {
  protected:
    Blasts blasts;
    LightningStrikeTest() {
        // Ground on the left half; a pit on the right.
        Load(Draw(
            {"........................................", "........................................",
             "........................................", "........................................",
             "####################...................."}));
        EffectFeedback::Install(&blasts);
    }
    ~LightningStrikeTest() override { EffectFeedback::Uninstall(&blasts); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(1.0f / 60.0f);
    }
    engine::Ref<LightningStrike> Strike(float x, float y) {
        auto& go = engine_.CreateObject("lightning");
        go.transform().SetPosition({x, y, 0.0f});
        auto& bolt = go.AddComponent<LightningStrike>();
        bolt.playerNum = -1;
        return engine::Ref<LightningStrike>(&bolt);
    }
};

TEST_F(LightningStrikeTest, ItSpansFromTheGroundAndExplodesThereOnceASecondOn) {
    auto& go = engine_.CreateObject("soldier");
    go.SetLayer(engine::LayerMask::NameToLayer("Units"));
    go.transform().SetPosition({100.0f, 8.0f, 0.0f});
    auto& mook = go.AddComponent<TestMarvadiAnim>();
    mook.SetPlayerNum(3);
    Frames(2);
    mook.SetInvulnerable(false);
    mook.SetInvulnerableTime(0.0f);
    mook.health = 100;
    mook.SetXY(100.0f, 8.0f);

    engine::Ref<LightningStrike> bolt = Strike(100.0f, 72.0f);
    Frames(1);
    ASSERT_TRUE(bolt);
    EXPECT_FLOAT_EQ(bolt->strikeX, 100.0f);
    EXPECT_FLOAT_EQ(bolt->strikeY, 8.0f) << "the ground's top";
    EXPECT_FLOAT_EQ(bolt->spriteHeighht, 64.0f);
    EXPECT_FLOAT_EQ(bolt->transform().position().y, 40.0f) << "halfway up its span";
    Frames(54);  // 0.92 s
    EXPECT_TRUE(blasts.at.empty());
    Frames(8);  // 1.05 s
    ASSERT_EQ(blasts.at.size(), 1u);
    EXPECT_FLOAT_EQ(blasts.at[0].x, 100.0f);
    EXPECT_FLOAT_EQ(blasts.at[0].y, 8.0f);
    EXPECT_LT(mook.health, 100) << "the soldier on the spot";
    Frames(120);
    EXPECT_EQ(blasts.at.size(), 1u) << "once";
}

TEST_F(LightningStrikeTest, OverAPitItVanishesAtOnce) {
    engine::Ref<LightningStrike> bolt = Strike(500.0f, 72.0f);
    Frames(2);
    EXPECT_FALSE(bolt);
    Frames(90);
    EXPECT_TRUE(blasts.at.empty());
}

}  // namespace
