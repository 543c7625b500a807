// The bubble over a raised hand as the effects show it: an open palm 20 over
// the hero, one bubble however often it is shown, sent away as the hand comes
// down and stopped with the player's bubbles.

#include <gtest/gtest.h>

#include "effects/content/effects_art.hpp"
#include "effects/high_five_bubbles.hpp"
#include "effects_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "hud/reaction_bubble.hpp"

namespace {

class HighFiveBubbleLooks : public effects_test::EffectsFixture {
  protected:
    // The hero's bubbles (children named as the effects name theirs).
    static std::vector<ReactionBubble*> BubblesOf(engine::GameObject& hero) {
        std::vector<ReactionBubble*> out;
        for (engine::Transform* child : hero.transform().children())
            if (child->gameObject().name() == HighFiveBubbles::kName)
                out.push_back(child->gameObject().GetComponent<ReactionBubble>());
        return out;
    }
};

TEST_F(HighFiveBubbleLooks, AnOpenPalmOverTheHeroShownAgainSentAwayAndStopped) {
    MakeLevel();
    ASSERT_TRUE(EffectsArt::Get().loaded());
    EXPECT_EQ(&HighFiveFeedback::Get(), &HighFiveBubbles::Shared())
        << "the effects controller installs the bubbles";
    engine::GameObject& hero = engine_.CreateObject("hero");
    hero.transform().SetPosition({120.0f, 40.0f, 0.0f});
    HighFiveFeedback::Get().HighFiveBubbleGoesAway(hero.transform());  // none yet: nothing
    HighFiveFeedback::Get().HighFiveBubbleShown(hero.transform());
    std::vector<ReactionBubble*> bubbles = BubblesOf(hero);
    ASSERT_EQ(bubbles.size(), 1u);
    ReactionBubble& bubble = *bubbles[0];
    EXPECT_FALSE(bubble.IsHidden());
    EXPECT_FLOAT_EQ(bubble.yStart, 20.0f);
    auto* sprite = bubble.GetComponent<engine::SpriteSM>();
    const engine::SheetCell* palm = EffectsArt::Get().Cell("interface", "high_five");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(palm, nullptr);
    EXPECT_EQ(sprite->lowerLeftPixel(), palm->lowerLeftPixel);
    // Sent away, it leaves and hides; shown again it is the same bubble.
    HighFiveFeedback::Get().HighFiveBubbleGoesAway(hero.transform());
    for (int i = 0; i < 300 && !bubble.IsHidden(); ++i) Frames(1);
    EXPECT_TRUE(bubble.IsHidden());
    HighFiveFeedback::Get().HighFiveBubbleShown(hero.transform());
    EXPECT_EQ(BubblesOf(hero).size(), 1u);
    EXPECT_FALSE(bubble.IsHidden());
    HighFiveFeedback::Get().HighFiveBubbleStopped(hero.transform());
    for (int i = 0; i < 300 && !bubble.IsHidden(); ++i) Frames(1);
    EXPECT_TRUE(bubble.IsHidden()) << "a stopped bubble leaves too";
}

}  // namespace
