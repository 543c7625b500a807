// The growing frame of nine sprites, the text glow that pulses back to the
// text's own colour, and the word spelt as a row of one-letter copies.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/text/text_mesh.hpp"
#include "hud/scaling_box.hpp"
#include "hud/text_glow.hpp"

namespace {

// Checks a frame of nine sprites laid out around its centre as its size moves from a minimum of 12
// x 12 to the desired one. The fixture hangs the pieces under one object and wires them to the
// box; the tests then set sizes and read the pieces' local positions and sizes. The glow and the
// spelt word are tested apart from it, each in an engine of its own.
class Boxes : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    engine::GameObject& go_ = engine_.CreateObject("Box");
    // Make uses the engine, its scope and go_, so this member has to stay below them.
    ScalingBox& box_ = Make();

    engine::SpriteSM& Piece(const char* name, float w, float h) {
        auto& piece = engine_.CreateObject(name);
        piece.transform().SetParent(&go_.transform(), false);
        auto& s = piece.AddComponent<engine::SpriteSM>();
        s.SetSize(w, h);
        return s;
    }
    ScalingBox& Make() {
        // Off while the pieces are assigned, so that the box wakes with all nine in place.
        go_.SetActive(false);
        ScalingBox& b = go_.AddComponent<ScalingBox>();
        // Corners of 4 × 3, edges 2 thick; the middle is optional.
        b.topLeft = &Piece("tl", 4, 3);
        b.topRight = &Piece("tr", 4, 3);
        b.botLeft = &Piece("bl", 4, 3);
        b.botRight = &Piece("br", 4, 3);
        b.top = &Piece("t", 1, 2);
        b.bot = &Piece("b", 1, 2);
        b.left = &Piece("l", 2, 1);
        b.right = &Piece("r", 2, 1);
        b.middle = &Piece("m", 1, 1);
        b.growSpeed = 0.0f;  // raised to 0.1 at start
        go_.SetActive(true);
        return b;
    }
    static engine::Vector3 At(const engine::SpriteSM& s) { return s.transform().localPosition(); }
};

TEST_F(Boxes, ItStartsAtItsMinimumGrowsTowardTheDesiredSizeAndFinishesExactly) {
    box_.desiredSize = {40, 20};
    engine_.StepFrames(1);
    EXPECT_FLOAT_EQ(box_.growSpeed, 0.1f);
    // One frame at 1/60 s moves 0.1/60 of the way from 12 × 12.
    EXPECT_NEAR(box_.lastSize.x, 12 + 28 * 0.1f / 60, 1e-4f);
    EXPECT_TRUE(box_.IsBusyGrowing());
    box_.FinishGrowing();
    engine_.StepFrames(1);
    EXPECT_EQ(box_.lastSize, (engine::Vector2{40, 20}));
    EXPECT_FALSE(box_.IsBusyGrowing());
    // Corners at the frame's corners, edges at its sides' middles.
    EXPECT_EQ(At(*box_.topLeft), (engine::Vector3{-20, 10, 0}));
    EXPECT_EQ(At(*box_.botRight), (engine::Vector3{20, -10, 0}));
    EXPECT_EQ(At(*box_.left), (engine::Vector3{-20, 0, 0}));
    EXPECT_EQ(At(*box_.bot), (engine::Vector3{0, -10, 0}));
    // The edges stretch between the corners, their thickness kept.
    EXPECT_FLOAT_EQ(box_.top->width(), 40 - 4 - 4);
    EXPECT_FLOAT_EQ(box_.top->height(), 2);
    EXPECT_FLOAT_EQ(box_.left->height(), 20 - 3 - 3);
    EXPECT_FLOAT_EQ(box_.left->width(), 2);
    // The middle is 8 less than the frame both ways, 32 x 12, so it is not as tall as the side
    // edges, which are 14.
    EXPECT_FLOAT_EQ(box_.middle->width(), 32);
    EXPECT_FLOAT_EQ(box_.middle->height(), 12);
}

TEST_F(Boxes, ItIsBusyOnlyBeyondTheRootOfFiveAndItsMiddleKeepsItsColour) {
    box_.desiredSize = {40, 20};
    // The squared distance to 40 x 20 is compared with 5: 2² + 1² = 5 is not busy, 2² + 1.1² =
    // 5.21 is, 2.2² = 4.84 is not and 2.3² = 5.29 is. Too large counts the same as too small.
    const struct {
        engine::Vector2 last;
        bool busy;
    } cases[] = {{{42, 21}, false}, {{42, 21.1f}, true}, {{40, 22.2f}, false}, {{37.7f, 20}, true}};
    for (const auto& c : cases) {
        // Written directly with no frame stepped, so the answer depends on the two stored sizes
        // alone.
        box_.lastSize = c.last;
        EXPECT_EQ(box_.IsBusyGrowing(), c.busy) << c.last.x << ", " << c.last.y;
    }
    // Blue first, so that a red middle would show that SetColor had reached it.
    box_.middle->SetColor({0, 0, 1, 1});
    box_.SetColor({1, 0, 0, 1});
    EXPECT_EQ(box_.topLeft->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(box_.right->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(box_.middle->color(), (engine::Color{0, 0, 1, 1}));
    // Back to the minimum at once.
    box_.SetToMinimumSize();
    EXPECT_EQ(box_.lastSize, (engine::Vector2{12, 12}));
    EXPECT_EQ(At(*box_.topRight), (engine::Vector3{6, 6, 0}));
}

TEST(TextGlow, EachSwitchOnGlowsAgainAndItEndsOnTheTextsOwnColour) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& go = e.CreateObject("Text");
    auto& mesh = go.AddComponent<engine::TextMesh>();
    mesh.SetColor({0.2f, 0.4f, 0.6f, 1});
    auto& glow = go.AddComponent<TextGlowOnEnabled>();
    e.StepFrames(1);  // started: the text's colour is its base
    EXPECT_FALSE(glow.glowing);
    // Only a switch-on after the start sets off the glow, so the object is turned off and on
    // again.
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_TRUE(glow.glowing);
    EXPECT_EQ(mesh.color(), glow.glowColor);
    e.StepFrames(50);  // halfway
    ASSERT_TRUE(glow.glowing);
    // Switched in mid-glow, when the mesh does not have its own colour; the last check shows that
    // the base was not taken again from that blend.
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_FLOAT_EQ(glow.counter, 1.0f) << "a switch-on starts it over";
    // 1 / 0.6 s: about 100 frames.
    e.StepFrames(99);
    EXPECT_TRUE(glow.glowing);
    e.StepFrames(3);
    EXPECT_FALSE(glow.glowing);
    EXPECT_EQ(mesh.color(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST(TextHolders, AWordBecomesARowOfLettersAndTheTemplateGoesOff) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& prefab = e.CreateObject("Letter");
    prefab.AddComponent<engine::TextMesh>();
    auto& go = e.CreateObject("Word");
    // Off until the template and the word are set, since the letters are made as the holder wakes,
    // with no frame needed.
    go.SetActive(false);
    auto& holder = go.AddComponent<TextHolder>();
    holder.textPrefab = &prefab;
    holder.text = "KAVOX";
    go.SetActive(true);
    // An assert, because the loop below indexes five letters.
    ASSERT_EQ(holder.letters.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(holder.letters[i]->text(), std::string(1, "KAVOX"[i]));
        // Letters stand 14 apart, so the fifth is at x = 56.
        EXPECT_FLOAT_EQ(holder.letters[i]->transform().localPosition().x, 14.0f * i);
        EXPECT_EQ(holder.letters[i]->transform().parent(), &go.transform());
    }
    // The template would otherwise show as an extra letter beside its copies.
    EXPECT_FALSE(prefab.activeSelf());
}

}  // namespace
