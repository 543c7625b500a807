// The sheet animator and its variants: where frames sit on the sheet, and how
// they advance over time (delays, holds, ping-pong, the end of a run).
#include <string>
#include <vector>

#include "animator_fixture.hpp"
#include "presentation/animated_texture.hpp"
#include "presentation/animated_texture_variants.hpp"

using engine::SpriteSM;

namespace {
struct AnimatedTextureTest : AnimatorFixture {
    AnimatedTexture& Animator(SpriteSM& quad, int frames, float period = 0.25f) {
        auto& a = quad.gameObject().AddComponent<AnimatedTexture>();
        a.frames = frames;
        a.frameRate = period;
        return a;
    }
    // The frame after each of `updates` frames of `dt` seconds.
    std::vector<int> Run(AnimatedTexture& a, int updates, float dt = 0.25f) {
        std::vector<int> seen;
        for (int i = 0; i < updates; ++i) {
            engine.Step(dt);
            seen.push_back(a.frame);
        }
        return seen;
    }
};
}  // namespace

TEST_F(AnimatedTextureTest, FramesWrapInAGridFromTheLeftEdgeOrRunAlongAStrip) {
    SpriteSM& grid = Quad({0, 32});
    AnimatedTexture& g = Animator(grid, 16);
    g.Recalc();
    EXPECT_EQ(g.rowLength, 8);  // 256 / 32
    for (int f = 0; f < 16; ++f) {
        g.SetFrame(f);
        ExpectCell(grid, 32.0f * static_cast<float>(f % 8), f < 8 ? 32.0f : 64.0f,
                   "grid frame " + std::to_string(f));
    }
    SpriteSM& strip = Quad({64, 32}, "Strip");
    AnimatedTexture& s = Animator(strip, 16);
    s.Recalc();
    for (int f : {0, 1, 2, 9, 15}) {
        s.SetFrame(f);
        ExpectCell(strip, 64.0f + 32.0f * static_cast<float>(f), 32.0f,
                   "strip frame " + std::to_string(f));
    }
    // Forced spacing steps by its own width; a forced cell width narrows the grid.
    s.forceFrameSpacing = true;
    s.frameSpacingWidth = 40;
    s.SetFrame(2);
    ExpectCell(strip, 144.0f, 32.0f, "forced spacing");
    // Recalc reads the base cell from the quad again: put it back first.
    grid.SetLowerLeftPixel(0, 32);
    g.forcePixelDimensions = true;
    g.pixelDimensionForcedX = 64;
    g.Recalc();
    EXPECT_EQ(g.rowLength, 4);
    g.SetFrame(5);
    ExpectCell(grid, 64.0f, 64.0f, "forced width");
}

TEST_F(AnimatedTextureTest, PlayOrders) {
    struct Case {
        const char* what;
        void (*setup)(AnimatedTexture&);
        int frames, updates;
        std::vector<int> expected;
    } cases[] = {
        // The first update only takes the pause timer below zero.
        {"loop", [](AnimatedTexture&) {}, 3, 6, {0, 1, 2, 0, 1, 2}},
        {"ping-pong",
         [](AnimatedTexture& a) { a.pingPong = true; },
         4,
         10,
         {0, 1, 2, 3, 2, 1, 0, 1, 2, 3}},
        {"once", [](AnimatedTexture& a) { a.loop = false; }, 3, 6, {0, 1, 2, 2, 2, 2}},
        // Half a second of delay, one update to start the clock, then frames.
        {"start delay", [](AnimatedTexture& a) { a.startDelay = 0.5f; }, 6, 5, {0, 0, 0, 1, 2}},
        {"paused", [](AnimatedTexture& a) { a.paused = true; }, 6, 4, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SpriteSM& q = Quad({0, 32}, c.what);
        AnimatedTexture& a = Animator(q, c.frames);
        c.setup(a);
        EXPECT_EQ(Run(a, c.updates), c.expected) << c.what;
    }
}

TEST_F(AnimatedTextureTest, LongFramesCatchUpAndHoldsKeepTheirFrame) {
    SpriteSM& q = Quad({64, 32});
    AnimatedTexture& a = Animator(q, 10, 0.0334f);
    engine.Step(0.0334f);  // starts the clock
    engine.Step(0.0334f * 3.5f);
    EXPECT_EQ(a.frame, 3);
    ExpectCell(q, 64.0f + 3 * 32.0f, 32.0f, "only the last placement shows");

    // A 0.1 s hold on frame 2 keeps it for three more steps.
    SpriteSM& h = Quad({64, 32}, "Hold");
    AnimatedTexture& b = Animator(h, 6, 0.0334f);
    b.holdOnFrame = 2;
    b.holdTime = 0.1f;
    EXPECT_EQ(Run(b, 7, 0.0334f), (std::vector<int>{0, 1, 2, 2, 2, 2, 3}));
}

TEST_F(AnimatedTextureTest, EndsOfARun) {
    // Destroyed in the update that first shows the last frame.
    SpriteSM& q = Quad();
    AnimatedTexture& a = Animator(q, 6);
    a.loop = false;
    a.destroyOnFinish = true;
    engine::Ref<engine::GameObject> go = &q.gameObject();
    Run(a, 5);
    ASSERT_TRUE(go);
    EXPECT_EQ(a.frame, 4);
    engine.Step(0.25f);
    EXPECT_FALSE(go);

    // Deactivated when it steps past the end; Restart brings it back on frame 0.
    SpriteSM& d = Quad({64, 32}, "Disable");
    AnimatedTexture& b = Animator(d, 2);
    b.loop = false;
    b.disableOnLastFrame = true;
    Run(b, 3);
    EXPECT_FALSE(d.gameObject().activeSelf());
    b.Restart();
    EXPECT_TRUE(d.gameObject().activeSelf());
    EXPECT_EQ(b.frame, 0);
    ExpectCell(d, 64.0f, 32.0f, "restart");
}

TEST_F(AnimatedTextureTest, PauseOnFrameZeroOncePerCycle) {
    SpriteSM& q = Quad();
    AnimatedTexture& a = Animator(q, 2);
    a.pauseOnFrameZero = true;
    a.pauseTime = 0.5f;
    // Pause 0.5 (two updates, and a third to go below zero), then 0 1 0, pause again.
    EXPECT_EQ(Run(a, 9), (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 0, 1}));
}

TEST_F(AnimatedTextureTest, SyncedFramesFollowTheClockWithRestFrames) {
    SpriteSM& q = Quad({0, 32});
    auto& s = q.gameObject().AddComponent<AnimatedTextureSynced>();
    s.frames = 4;
    s.frameDelay = 2;
    s.frameRate = 0.25f;
    std::vector<int> seen;
    for (int n = 0; n < 10; ++n) seen.push_back(s.FrameAt(0.25 * n + 0.01));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0, 0, 0, 1, 2, 3}));
    // Copies further right run later: x 64 at 16 units a step is a second late.
    auto& go = engine.CreateObject("Right");
    go.transform().SetPosition({64, 0, 0});
    auto& r = go.AddComponent<SpriteSM>();
    r.Setup(32, 32, {96, 32}, {32, 32}, material);
    auto& late = go.AddComponent<AnimatedTextureSynced>();
    late.frames = 4;
    late.frameRate = 0.25f;
    late.offsetDelaysBasedOnX = true;
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(late.delayOffset, 1.0f);
    EXPECT_EQ(late.FrameAt(1.26), 1);
    // Mended: before its delay the copy ran negative frames, cells left of the
    // sheet's edge. It runs on through its cycle instead.
    EXPECT_EQ(late.FrameAt(0.76), 3);  // a quarter second early: the last frame
    EXPECT_EQ(late.FrameAt(0.01), 0);
    // The strip is absolute: frame f sits at f cell widths from the left edge.
    ExpectCell(r, 32.0f * static_cast<float>(late.frame), 32.0f, "absolute x");
}

TEST_F(AnimatedTextureTest, MultipleStepsEveryQuadAndFollowCopiesACell) {
    SpriteSM& a = Quad({64, 32}, "A");
    SpriteSM& b = Quad({0, 96}, "B");
    auto& holder = engine.CreateObject("Holder");
    holder.SetActive(false);  // set up as a template would be, before it wakes
    auto& m = holder.AddComponent<AnimatedTextureMultiple>();
    m.sprites = {&a, &b};
    m.frames = 3;
    m.frameRate = 0.25f;
    holder.SetActive(true);
    engine.Step(0.25f);  // starts the clock
    engine.Step(0.25f);
    engine.Step(0.25f);
    EXPECT_EQ(m.frame, 2);
    ExpectCell(a, 128.0f, 32.0f, "first quad");
    ExpectCell(b, 128.0f, 32.0f, "second quad takes the first quad's base");

    auto& empty = engine.CreateObject("Empty").AddComponent<AnimatedTextureMultiple>();
    EXPECT_FALSE(empty.enabled());

    SpriteSM& c = Quad({0, 32}, "Copy");
    auto& f = c.gameObject().AddComponent<AnimatedTextureFollow>();
    f.followSprite = &a;
    engine.Step(0.25f);
    ExpectCell(c, a.lowerLeftPixel().x, a.lowerLeftPixel().y, "follow");
}

// A random row of the sheet (1 to `rows`), one frame a step even after a long
// frame, then the object goes.
TEST_F(AnimatedTextureTest, RandomRowStepsOnceAnUpdateAlongItsRowThenGoes) {
    SpriteSM& q = Quad({0, 32}, "Row");
    auto& r = q.gameObject().AddComponent<AnimatedTextureRandomRow>();
    r.rows = 3;
    r.framesPerRow = 4;
    r.frameRate = 0.1f;
    r.destroyOnFinish = true;
    engine.Step(0.05f);  // starts it: the row is drawn, frame 0 is the quad's own cell
    ASSERT_GE(r.row, 1);
    ASSERT_LE(r.row, 3);
    const float y = 32.0f * static_cast<float>(r.row);
    ExpectCell(q, 0, 32, "the template's cell until the first step");
    engine.Step(0.06f);
    ExpectCell(q, 32, y, "frame 1");
    engine.Step(0.5f);  // a long frame: still one step
    ExpectCell(q, 64, y, "frame 2");
    engine::Ref<engine::GameObject> go = &q.gameObject();
    engine.Step(0.01f);  // the long frame's rest: frame 3
    ExpectCell(q, 96, y, "frame 3");
    engine.Step(0.2f);
    engine.Step(0.01f);
    EXPECT_FALSE(go) << "destroyed after its last frame";
}
