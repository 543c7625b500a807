// The small effect components: the fire and ember spawners' rates, the puff
// spawner's two lists, the animated icon's frames, the blood stream's line and
// the blood waterfall's column.

#include <gtest/gtest.h>

#include <cmath>

#include "effects/puffs/puff.hpp"
#include "effects/small/blood_stream.hpp"
#include "effects/small/blood_waterfall.hpp"
#include "effects/small/small_effects.hpp"
#include "effects/small/small_effects_looks.hpp"
#include "effects_fixture.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/template_dressing.hpp"

namespace {

class SmallEffects : public effects_test::EffectsFixture {
  protected:
    void SetUp() override { MakeLevel(); }
    template <class T>
    T& Make(engine::Vector3 at = {160, 100, 0}) {
        auto& go = engine_.CreateObject("small effect");
        go.transform().SetPosition(at);
        return go.AddComponent<T>();
    }
    void StepAt(float dt, int n) {
        for (int i = 0; i < n; ++i) engine_.Step(dt);
    }
};

TEST_F(SmallEffects, AFireMakesTwentyFiveEmissionsASecondAndAtMostAFramesWorth) {
    auto& fire = Make<FireSpawner>();
    StepAt(1.0f / 60.0f, 60);
    // 25 a second (one every 0.04 s) from a start delay of 0.003 s.
    EXPECT_NEAR(fire.emissions, 25, 1);
    // A long frame counts only 0.03334 s: no emission burst after a stall.
    const int before = fire.emissions;
    StepAt(0.5f, 1);
    EXPECT_LE(fire.emissions - before, 1);
}

TEST_F(SmallEffects, AFireFarOffWaitsTheSmallerDistanceOver180) {
    // Far to the right and above the view: it waits min(dx, dy) / 180 s (at
    // most 5); to the left it tests again on the next frame.
    auto& fire = Make<FireSpawner>({160.0f + 700.0f, 100.0f + 2000.0f, 0.0f});
    auto& left = Make<FireSpawner>({160.0f - 500.0f, 100.0f, 0.0f});
    StepAt(1.0f / 60.0f, 3);
    EXPECT_EQ(fire.emissions, 0);
    ASSERT_GT(fire.xOffScreen, 0.0f);
    ASSERT_GT(fire.yOffScreen, 0.0f);
    const float wait = std::min(std::min(fire.xOffScreen, fire.yOffScreen) / 180.0f, 5.0f);
    EXPECT_GT(wait, 0.1f);
    // Its first test came with its first emission, on the third frame.
    EXPECT_NEAR(fire.offScreenDelay, wait, 0.001f);
    EXPECT_LE(left.offScreenDelay, 0.0f);
}

TEST_F(SmallEffects, EmbersComeTenASecondOverTwoHundredFiftySixByEight) {
    auto& embers = Make<EmberSpawner>();
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < 600; ++i) {
        engine_.Step(1.0f / 60.0f);
        for (auto p : embers.lastEmbers) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    }
    EXPECT_NEAR(embers.emissions, 100, 2);  // 10 s
    EXPECT_GE(minX, 160.0f - 128.0f);
    EXPECT_LE(maxX, 160.0f + 128.0f);
    EXPECT_GT(maxX - minX, 200.0f);
    EXPECT_GE(minY, 104.0f - 4.0f);
    EXPECT_LE(maxY, 104.0f + 4.0f);
}

TEST_F(SmallEffects, AnIconArrivesRestsLeavesAndGoesAwayOnlyBeforeItsExit) {
    struct Case {
        const char* name;
        int goAwayAtFrame;  // -1: never
        int framesOnScreen;
    };
    // Cells 1..8 at 0.0334 s each, 0.5 s more on 8, cells 9..17, off at 18:
    // 8 x 0.0334 + 0.5 + 10 x 0.0334 = 1.10 s, in steps of 0.01 s. Told to go
    // on cell 3 (0.10 s) it is on cell 9 half a frame later and off 8 cells
    // after that: 0.11 + 9 x 0.0334 - 0.0167 = 0.39 s.
    for (const Case& c : {Case{"whole run", -1, 111}, Case{"gone at 3", 3, 40}}) {
        auto& icon = Make<AnimatedIcon>();
        auto& sprite = icon.gameObject().AddComponent<engine::SpriteSM>();
        sprite.Setup(8, 8, {0, 16}, {8, 8}, nullptr);
        int frames = 0, shown = 0;
        while (icon.gameObject().activeSelf() && frames < 300) {
            engine_.Step(0.01f);
            ++frames;
            if (icon.frame != shown && icon.frame < 18) {
                EXPECT_EQ(sprite.lowerLeftPixel().x, 8.0f * static_cast<float>(icon.frame));
            }
            if (icon.frame == c.goAwayAtFrame && !icon.IsGoingAway()) icon.GoAway();
            shown = icon.frame;
        }
        EXPECT_EQ(icon.frame, 18) << c.name;
        EXPECT_NEAR(frames, c.framesOnScreen, 2) << c.name;
        // Told to go in its exit, it carries on.
        const int frame = icon.frame;
        icon.GoAway();
        EXPECT_EQ(icon.frame, frame) << c.name;
    }
}

TEST_F(SmallEffects, APuffSpawnerScattersBothListsForFourSecondsAndEnds) {
    engine::GameObject& holder = engine_.CreateObject("puff templates");
    holder.SetActive(false);
    auto* fg = &holder.CreateChild("fg").AddComponent<Puff>();
    auto& spawner = Make<PuffSpawner>();
    spawner.foregroundPuffPrefabs = {fg};
    spawner.backgroundPuffPrefabs = {fg};
    // Defaults: 4 s, a puff from each list every 0.3 s on average.
    StepAt(1.0f / 60.0f, 238);
    EXPECT_NEAR(spawner.foregroundSpawned, 13, 2);
    EXPECT_NEAR(spawner.backgroundSpawned, 13, 2);
    StepAt(1.0f / 60.0f, 4);
    EXPECT_EQ(engine_.FindObjectOfType<PuffSpawner>(), nullptr) << "ended after 4 s";
}

TEST_F(SmallEffects, ThePuffSpawnersBackgroundCounterStartsFromItsOwnRate) {
    for (float fgRate : {0.3f, 2.0f}) {
        auto& spawner = Make<PuffSpawner>();
        spawner.foregroundSpawnRate = fgRate;
        spawner.backgroundSpawnRate = 0.7f;
        Frames(1);
        EXPECT_FLOAT_EQ(spawner.backgroundSpawnCounter - 1.0f / 60.0f, 0.7f) << fgRate;
    }
}

TEST_F(SmallEffects, ABloodStreamDrawsNozzleToDropletsDrainsAndDrawsAgainWhenRestarted) {
    BloodStream& stream = small_effects_looks::MakeBloodStream(engine_, {160, 160, 0});
    engine::LineRenderer* line = stream.gameObject().GetComponent<engine::LineRenderer>();
    Frames(1);
    // The restart's droplet and the nozzle: two points at once.
    EXPECT_TRUE(stream.started);
    EXPECT_GE(line->positionCount(), 2);
    StepAt(1.0f / 30.0f, 30);
    EXPECT_GT(stream.particlesMade, 25);
    EXPECT_TRUE(line->enabled());
    // The texture stretches along the jet: one repeat per 60 units of it.
    float length = 0.0f;
    for (std::size_t i = 1; i < stream.particles.size(); ++i)
        length += (stream.particles[i].GetPos() - stream.particles[i - 1].GetPos()).magnitude();
    ASSERT_GT(length, 60.0f);
    EXPECT_NEAR(line->material().mainTextureScale().x, length / 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(line->material().mainTextureScale().y, 1.0f);
    // Emission ends at 1.5 s; the droplets die at -0.2 and leave one a frame.
    StepAt(1.0f / 30.0f, 200);
    EXPECT_FALSE(stream.gameObject().activeSelf());

    // A stream that ended with one droplet switched its line off; restarted, it shows again.
    line->SetEnabled(false);
    stream.Restart(1.0f, 80.0f, 4.0f);
    EXPECT_EQ(stream.particlesMade, 1) << "the first droplet leaves at once";
    EXPECT_TRUE(line->enabled());
    StepAt(1.0f / 30.0f, 5);
    EXPECT_TRUE(line->enabled());
    EXPECT_GE(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(line->positionCount() - 1), stream.transform().position());
}

TEST_F(SmallEffects, AJetThatMeetsTheGroundNearTheNozzlePinsItsFirstPoint) {
    PutBlock(10, 5).health = 5;
    BloodStream& stream = small_effects_looks::MakeBloodStream(engine_, {160, 92, 0});
    stream.spurtDirection = {0, -1, 0};
    Frames(1);
    for (int i = 0; i < 5 && !stream.hitGround; ++i) StepAt(1.0f / 60.0f, 1);
    ASSERT_TRUE(stream.hitGround) << "the first droplets meet the block's top at 88";
    // 0.01 out of the face, then 0.1 into it.
    EXPECT_NEAR(stream.hitPos.y, 88.0f + 0.01f - 0.1f, 0.001f);
    StepAt(1.0f / 60.0f, 1);
    engine::LineRenderer* line = stream.gameObject().GetComponent<engine::LineRenderer>();
    ASSERT_TRUE(stream.hitGround);
    EXPECT_NEAR(line->GetPosition(0).y, stream.hitPos.y, 0.001f);
    // Droplets that land later, four or more from the oldest, take the pin away.
    StepAt(1.0f / 30.0f, 12);
    EXPECT_FALSE(stream.hitGround);
}

// A source over an empty column: the fall reaches the floor; shoot the block
// under it and it grows on by one piece per 0.05 s.
TEST_F(SmallEffects, AWaterfallFallsToTheFirstBlockAndGrowsWhenItGoes) {
    for (int r = 0; r <= 2; ++r) PutBlock(10, r).health = 5;
    ASSERT_TRUE(template_dressing::Dress("Blood Waterfall", engine_.CreateObject("spot")));
    auto* source = engine_.FindObjectOfType<BloodWaterfallSource>();
    ASSERT_NE(source, nullptr);
    source->transform().SetPosition({160, 160, 0});
    Frames(1);
    // Pieces at 120, 104, ... 40: down to row 3, over the block in row 2.
    ASSERT_EQ(source->waterFallPieces.size(), 6u);
    EXPECT_FLOAT_EQ(source->waterFallPieces.back()->transform().position().y, 40.0f);
    StepAt(0.05f, 4);
    EXPECT_EQ(source->waterFallPieces.back()->waterBelow.get(), nullptr);
    // The lowest piece sits over row 2 (its row is the nearest to (y - 8) / 16)
    // and looks at the cell below that.
    Map::GetBlock(10, 1)->destroyed = true;
    StepAt(0.05f, 1);
    BloodWaterfall* below = source->waterFallPieces.back()->waterBelow.get();
    ASSERT_NE(below, nullptr);
    EXPECT_FLOAT_EQ(below->transform().position().y, 24.0f);
    EXPECT_LT(below->lerp, 1.0f);
    StepAt(0.05f, 2);
    EXPECT_FLOAT_EQ(below->lerp, 1.0f);
    EXPECT_EQ(below->waterBelow.get(), nullptr) << "the block in row 0 stops it";
}

}  // namespace
