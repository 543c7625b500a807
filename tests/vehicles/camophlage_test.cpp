// The leaf cover: its leaves fall highest first, one every 0.06 s after the
// delay, a rustle on every second and two bursts of leaf bits each; the cover
// switches itself off a step after its last leaf. A second reveal only
// restarts the delay; a cover without leaves goes on the first step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "vehicles/camophlage_holder.hpp"

namespace {

class Rustles : public SoundFeedback {
  public:
    std::vector<float> volumes;
    void PlayNamedClipAt(const std::string& name, float volume, V3, float) override {
        if (name == "camouflage_rustle") volumes.push_back(volume);
    }
};

class LeafBits : public EffectFeedback {
  public:
    struct Burst {
        float radius, force, count, xI, yI;
    };
    std::vector<Burst> bursts;
    void Shrapnel(::Shrapnel*, float, float, float radius, float force, float count, float xI,
                  float yI) override {
        bursts.push_back({radius, force, count, xI, yI});
    }
};

class Cover : public level_test::LevelFixture {
  protected:
    Rustles rustles;
    LeafBits bits;
    std::vector<engine::GameObject*> leaves;

    void SetUp() override {
        LevelFixture::SetUp();
        Load(level_test::Draw({"....................", "####################"}));
        engine_.StepFrames(2);
        SoundFeedback::Install(&rustles);
        EffectFeedback::Install(&bits);
    }
    void TearDown() override {
        SoundFeedback::Uninstall(&rustles);
        EffectFeedback::Uninstall(&bits);
    }
    // A cover with one leaf at each height given, in that order of children.
    CamophlageHolder& Make(const std::vector<float>& heights) {
        auto& go = engine_.CreateObject("cover");
        go.transform().SetPosition({100.0f, 40.0f, 0.0f});
        leaves.clear();
        for (std::size_t i = 0; i < heights.size(); ++i) {
            auto& leaf = go.CreateChild("leaf " + std::to_string(i));
            leaf.transform().SetLocalPosition({static_cast<float>(i), heights[i], 0.0f});
            leaf.AddComponent<engine::SpriteSM>();
            leaves.push_back(&leaf);
        }
        return go.AddComponent<CamophlageHolder>();
    }
    static std::vector<int> Order(CamophlageHolder& c, const std::vector<engine::GameObject*>& l) {
        std::vector<int> order;
        for (auto& s : c.sprites)
            for (std::size_t i = 0; i < l.size(); ++i)
                if (&s->gameObject() == l[i]) order.push_back(static_cast<int>(i));
        return order;
    }
};

TEST_F(Cover, LeavesAreOrderedHighestFirstByTheExchangePass) {
    // Heights 10, 30, 20, 30, 5: the two at 30 come first, the exchange pass
    // keeping the second child's place.
    CamophlageHolder& c = Make({10.0f, 30.0f, 20.0f, 30.0f, 5.0f});
    EXPECT_EQ(Order(c, leaves), (std::vector<int>{1, 3, 2, 0, 4}));
    // Two at one height and one below: the pass swaps the pair.
    CamophlageHolder& d = Make({30.0f, 30.0f, 10.0f});
    EXPECT_EQ(Order(d, leaves), (std::vector<int>{1, 0, 2}));
}

TEST_F(Cover, TheLeavesFallEverySixHundredthsAfterTheDelayThenItSwitchesOff) {
    const std::vector<float> heights = {4.0f, 8.0f, 12.0f, 16.0f, 20.0f};
    CamophlageHolder& c = Make(heights);
    const float dt = 1.0f / 60.0f;
    c.Reveal(0.2f);
    std::vector<float> fell;
    float off = -1.0f;
    for (int f = 1; f <= 120 && off < 0.0f; ++f) {
        const int before = c.leavesDropped;
        engine_.Step();
        if (c.leavesDropped > before) {
            fell.push_back(f * dt);
            // Highest first: the leaf just gone is the highest still up.
            EXPECT_FALSE(leaves[heights.size() - fell.size()]->activeSelf());
        }
        if (!c.gameObject().activeSelf()) off = f * dt;
    }
    ASSERT_EQ(fell.size(), heights.size());
    EXPECT_NEAR(fell.front(), 0.2f + dt, dt + 1e-4f) << "the first falls just after the delay";
    EXPECT_NEAR(fell.back() - fell.front(), 4 * 0.06f, dt + 1e-4f);
    ASSERT_GT(off, 0.0f);
    EXPECT_NEAR(off - fell.back(), 0.06f, dt + 1e-4f) << "one step after the last";
    EXPECT_FALSE(c.revealing);
    // A rustle on the first, third and fifth leaf, at 0.24.
    EXPECT_EQ(rustles.volumes, (std::vector<float>{0.24f, 0.24f, 0.24f}));
    // Two bursts a leaf: radius 16, force 24, twelve bits at (0, 50).
    ASSERT_EQ(bits.bursts.size(), 2 * heights.size());
    for (const auto& b : bits.bursts) {
        EXPECT_EQ(b.radius, 16.0f);
        EXPECT_EQ(b.force, 24.0f);
        EXPECT_EQ(b.count, 12.0f);
        EXPECT_EQ(b.xI, 0.0f);
        EXPECT_EQ(b.yI, 50.0f);
    }
}

TEST_F(Cover, ASecondRevealOnlyRestartsTheDelay) {
    CamophlageHolder& c = Make({4.0f, 8.0f, 12.0f, 16.0f});
    c.Reveal(0.0f);
    engine_.StepFrames(5);
    const int fallen = c.leavesDropped;
    ASSERT_GE(fallen, 1);
    c.Reveal(0.25f);
    engine_.StepFrames(12);  // 0.2 s: still waiting
    EXPECT_EQ(c.leavesDropped, fallen);
    engine_.StepFrames(40);
    EXPECT_EQ(c.leavesDropped, 4) << "it carries on from where it was";
}

TEST_F(Cover, ACoverWithoutLeavesSwitchesOffOnTheFirstStepAfterTheDelay) {
    CamophlageHolder& c = Make({});
    c.Reveal(0.1f);
    engine_.StepFrames(6);
    EXPECT_TRUE(c.gameObject().activeSelf()) << "still waiting";
    engine_.StepFrames(2);
    EXPECT_FALSE(c.gameObject().activeSelf());
    EXPECT_TRUE(rustles.volumes.empty());
}

}  // namespace
