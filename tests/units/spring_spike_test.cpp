// The spike that springs from its sheath: a unit over it sets it off, it
// catches a unit standing still on the frame it reaches full length, stays out
// 2 s, goes back and re-arms; out, only units moving onto it count, a slow fall
// under 70 as standing still.

#include <gtest/gtest.h>

#include "character_fixture.hpp"
#include "core/easing/easer_data.hpp"
#include "objects/proctol_spike.hpp"
#include "peer_group.hpp"

namespace {
using namespace units_test;

TEST(SpringSpike, OnlyAUnitMovingOntoItCountsAndASlowFallIsStandingStill) {
    struct Case {
        float xI, yI;
        bool horizontal, counts;
    };
    const Case cases[] = {
        {0.0f, -60.0f, false, false}, {0.0f, -80.0f, false, true}, {0.0f, 0.0f, false, false},
        {50.0f, 0.0f, false, false},  {0.0f, 80.0f, false, false}, {0.0f, -80.0f, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProctolSpike::MovesOntoSpike(c.xI, c.yI, {0.0f, 1.0f, 0.0f}, c.horizontal),
                  c.counts)
            << c.xI << ", " << c.yI << (c.horizontal ? " sideways" : "");
}

class SpringSpikes : public CharacterTest {
  protected:
    void SetUp() override { FlatLevel(30, 10); }
};

TEST_F(SpringSpikes, ItSpringsAtAUnitStandingOverItStaysOutTwoSecondsAndReArms) {
    auto& go = engine_.CreateObject("spike");
    go.transform().SetPosition({200.0f, 0.0f, 0.0f});  // in its sheath in the floor
    auto& spike = go.AddComponent<ProctolSpike>();
    spike.attatchToTerrain = false;
    RegisterDeterministic(go);
    auto& sgo = engine_.CreateObject("soldier");
    sgo.transform().SetPosition({200.0f, kFloor, 0.0f});
    auto& soldier = sgo.AddComponent<TestMarvadiAnim>();
    soldier.SetPlayerNum(-1);
    RegisterDeterministic(sgo);
    Frames(1);
    soldier.SetInvulnerable(false);
    int out = -1;
    for (int f = 0; f < 60 && out < 0; ++f) {
        Frames(1);
        if (spike.state == ProctolSpike::State::Idle) out = f;
    }
    ASSERT_GE(out, 0);
    // The click, then 0.25 s of warning and 0.075 s coming out: about 20 frames.
    EXPECT_NEAR(out, 20, 2);
    Frames(2);
    EXPECT_EQ(soldier.impaledByTransform, &spike.transform()) << "caught standing still";
    Frames(2 * 60);
    EXPECT_EQ(spike.state, ProctolSpike::State::Retracting);
    Frames(60 + 6 + 4);  // 1 s going back, 0.1 s settling
    EXPECT_EQ(spike.state, ProctolSpike::State::Armed);
    EXPECT_NEAR(spike.transform().position().y, 0.0f, 0.01f);
}

// The spike comes out along the easing table's InCubic curve and goes back
// along its Linear one, in 0.075 s and 1 s: the shipped curves give 28 × u³ out
// and 28 × (1 − t) back; a table whose curves are all missing (straight lines)
// brings it out in a straight line too.
TEST_F(SpringSpikes, ItComesOutAndGoesBackAlongTheEasingTablesCurves) {
    for (const bool shipped : {true, false}) {
        if (!shipped) {
            std::string eases;
            for (int i = 0; i < kEaserEaseCount; ++i)
                eases += std::string(i ? "," : "") + "{\"name\":\"e\",\"curve\":null}";
            const std::string data = "{\"data\":{\"eases\":[" + eases + "]}}";
            EaserCore::EaserDataManager::SetResourceLoader(
                [data](std::string_view) -> std::optional<std::string> { return data; });
            EaserCore::EaserDataManager::Reset();
        }
        auto& go = engine_.CreateObject("spike");
        go.transform().SetPosition({shipped ? 200.0f : 300.0f, 0.0f, 0.0f});
        auto& spike = go.AddComponent<ProctolSpike>();
        spike.attatchToTerrain = false;
        RegisterDeterministic(go);
        spike.Trigger();
        std::vector<float> out, back;
        for (int f = 0; f < 4 * 60 && spike.state != ProctolSpike::State::Settling; ++f) {
            Frames(1);
            const float u = spike.timer / 0.075f;
            if (spike.state == ProctolSpike::State::Releasing && spike.timer > 0.0f) {
                EXPECT_NEAR(spike.offset.y, 28.0f * (shipped ? u * u * u : u), 0.05f)
                    << (shipped ? "shipped" : "straight") << " curve at " << spike.timer;
                out.push_back(spike.offset.y);
            }
            if (spike.state == ProctolSpike::State::Retracting && spike.timer > 0.0f &&
                spike.timer < 1.0f) {
                EXPECT_NEAR(spike.offset.y, 28.0f * (1.0f - spike.timer), 0.05f);
                back.push_back(spike.offset.y);
            }
        }
        EXPECT_GE(out.size(), 3u);
        EXPECT_GE(back.size(), 50u);
        engine_.Destroy(go);
        Frames(1);
    }
}

}  // namespace
