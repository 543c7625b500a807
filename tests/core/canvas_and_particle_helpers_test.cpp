// The helpers on canvas elements, rectangles, particles and debug shapes, and
// the two scene components built on them: particles held at the emitter's depth, and children
// scaled with a canvas element's width.

#include <gtest/gtest.h>

#include "core/components/scene_components.hpp"
#include "core/extensions/extensions.hpp"
#include "engine/math/bounds.hpp"
#include "engine/math/rect.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/debug_lines.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"

namespace {

// One engine for each test, with a canvas in it. The members are built in the order they are
// declared, and that order matters: the scope needs the engine, and the canvas initialiser creates
// its object through the engine.
struct Peer {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
    // A canvas over the 1280 × 720 screen at scale 1.
    engine::GameObject& canvas = [this]() -> engine::GameObject& {
        auto& go = engine.CreateObject("Canvas");
        go.AddComponent<engine::ui::Canvas>();
        return go;
    }();
    // A point-anchored element at the screen's lower-left corner.
    engine::ui::RectTransform& Element(engine::GameObject& parent, engine::Vector2 pivot,
                                       engine::Vector2 at, engine::Vector2 size) {
        // The zero anchor ties the element to its parent's lower-left corner, so `at` is the
        // offset from that corner to the element's pivot. For a child of another element it counts
        // from that element, not from the screen.
        auto& rt = engine::ui::CreateElement(parent, "element");
        rt.Set({0, 0}, pivot, at, size);
        return rt;
    }
};

void ExpectRect(const engine::Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST(CanvasHelpers, AnElementResizesAboutItsPivotAndMeasuresItsCorners) {
    Peer p;
    // Pivot at the lower-left corner: that corner stays at (10, 20).
    auto& low = p.Element(p.canvas, {0, 0}, {10, 20}, {100, 50});
    // The left edge is the pivot's x less the pivot fraction times the width: 10 - 0 × 150 = 10,
    // so the growth goes right and up.
    Extensions::SetSize(low, {150, 60});
    ExpectRect(low.ScreenRect(), 10, 20, 150, 60);
    // Pivot at the upper-right corner (110, 70): that corner stays.
    auto& high = p.Element(p.canvas, {1, 1}, {110, 70}, {100, 50});
    // Here the whole width lies left of the pivot: 110 - 1 × 40 = 70, and 70 - 1 × 30 = 40 for the
    // lower edge.
    Extensions::SetSize(high, {40, 30});
    ExpectRect(high.ScreenRect(), 70, 40, 40, 30);
    EXPECT_FLOAT_EQ(Extensions::GetWorldSpaceWidth(high), 40);
    EXPECT_FLOAT_EQ(Extensions::GetWorldSpaceHeight(high), 30);
    EXPECT_EQ(Extensions::GetWorldSpaceSize(high), engine::Vector2(40, 30));
}

// Each side of the box comes from whichever element reaches furthest. The child gives the left
// side (60), the root the bottom (100) and the right (150), and the grandchild the top (220), so a
// walk that stopped at the direct children would fail.
TEST(CanvasHelpers, TheBoundsHoldTheElementAndItsActiveElementsBelow) {
    Peer p;
    auto& root = p.Element(p.canvas, {0, 0}, {100, 100}, {50, 50});           // 100..150
    auto& child = p.Element(root.gameObject(), {0, 0}, {-40, 10}, {20, 20});  // 60..80
    p.Element(child.gameObject(), {0, 0}, {0, 100}, {10, 10});                // y 210..220
    // Would cover 600..610 on both axes, so counting it would push the maximum out to 610.
    auto& hidden = p.Element(root.gameObject(), {0, 0}, {500, 500}, {10, 10});
    hidden.gameObject().SetActive(false);
    const engine::Bounds b = Extensions::GetWorldBounds(root);
    EXPECT_EQ(b.min(), engine::Vector3(60, 100, 0));
    EXPECT_EQ(b.max(), engine::Vector3(150, 220, 0));
}

TEST(RectHelpers, ContainingIncludesTheEdgesAndOverlapNeedsSharedInterior) {
    const engine::Rect r{0, 0, 10, 10};
    struct Case {
        engine::Rect other;
        bool contains, overlaps;
    } cases[] = {
        {{0, 0, 10, 10}, true, true},     // the same rectangle
        {{2, 2, 3, 3}, true, true},       // well inside
        {{5, 5, 10, 10}, false, true},    // out over one corner
        {{10, 0, 5, 10}, false, false},   // touching the right edge only
        {{0, -5, 10, 5}, false, false},   // touching the bottom edge only
        {{-1, -1, 12, 12}, false, true},  // round it
    };
    // Contains compares edges inclusively, so a rectangle contains itself. Overlap compares
    // strictly: the case at x = 10 starts exactly where r ends and shares no area with it.
    for (const Case& c : cases) {
        EXPECT_EQ(Extensions::Contains(r, c.other), c.contains) << c.other.x << "," << c.other.y;
        EXPECT_EQ(Extensions::Overlap(r, c.other), c.overlaps) << c.other.x << "," << c.other.y;
    }
}

TEST(DebugShapes, ARectangleIsFourLinesClockwiseFromTheTopLeftAndACircleSixtyFour) {
    Peer p;
    const engine::Color red{1, 0, 0, 1};
    // The position is the rectangle's centre: 10 ± 2 gives x 8 and 12, 20 ± 1 gives y 19 and 21.
    Extensions::DrawRect({10, 20, 0}, 4, 2, red, 3.0f);
    Extensions::DrawRect(engine::Rect{0, 0, 5, 5}, red, 1.0f);  // these forms draw nothing
    Extensions::DrawRect(0, 0, 5, 5, red, 1.0f);
    Extensions::DrawCircle(0, 0, 5, red, 1.0f);
    const auto& rect = engine::DebugLines::Kept();
    // Exactly four lines also proves that the three calls after the first added none.
    ASSERT_EQ(rect.size(), 4u);
    const engine::Vector3 corners[] = {{8, 21, 0}, {12, 21, 0}, {12, 19, 0}, {8, 19, 0}};
    // Line i runs from corner i to the next one; the modulo brings the fourth line back to the
    // first corner.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rect[i].start, corners[i]) << i;
        EXPECT_EQ(rect[i].end, corners[(i + 1) % 4]) << i;
        EXPECT_EQ(rect[i].duration, 3.0f);
    }
    // The kept lines pile up until cleared, so the circle's count needs an empty list.
    engine::DebugLines::Clear();
    Extensions::DrawCircle({1, 1, 0}, 2, red, 0.5f);
    const auto& circle = engine::DebugLines::Kept();
    // Each segment turns 360 / 64 = 5.625 degrees. Segment 15 therefore ends after 16 steps, at 90
    // degrees, which from centre (1, 1) with radius 2 is (-1, 1).
    ASSERT_EQ(circle.size(), 64u);
    EXPECT_EQ(circle[0].start, engine::Vector3(1, 3, 0)) << "it starts straight up";
    // A sixteenth of the way round, counter-clockwise: a quarter turn, to the left.
    EXPECT_NEAR(circle[15].end.x, -1.0f, 1e-5);
    EXPECT_NEAR(circle[15].end.y, 1.0f, 1e-5);
    EXPECT_NEAR(circle[63].end.x, 1.0f, 1e-5) << "the last closes on the first";
    EXPECT_NEAR(circle[63].end.y, 3.0f, 1e-5);
    engine::DebugLines::Clear();
    Extensions::DrawRayScreenSpace({3, 4, 0}, {0, 2, 0}, red);
    ASSERT_EQ(engine::DebugLines::Kept().size(), 1u);
    // The second argument is a direction, not an end point: (3, 4) + (0, 2) = (3, 6).
    EXPECT_EQ(engine::DebugLines::Kept()[0].end, engine::Vector3(3, 6, 0));
    EXPECT_EQ(engine::DebugLines::Kept()[0].duration, 0.0f);
}

TEST(ParticleHelpers, RecolouredParticlesTakeTheColoursBytesAndTheStartColourItself) {
    Peer p;
    auto& system = p.engine.CreateObject("sparks").AddComponent<engine::ParticleSystem>();
    engine::Particle spark;
    spark.energy = 5.0f;
    ASSERT_TRUE(system.Add(spark));
    ASSERT_TRUE(system.Add(spark));
    Extensions::SetParticleColor(system, {1.0f, 0.5f, 0.0f, 1.0f});
    for (const engine::Particle& s : system.particles()) {
        // 0.5 × 255 = 127.5 is cut to 127, so the particle holds about 0.498 instead of 0.5.
        EXPECT_FLOAT_EQ(s.color.g, 127.0f / 255.0f) << "0.5 × 255 drops its fraction";
        EXPECT_EQ(s.color.r, 1.0f);
        EXPECT_EQ(s.color.b, 0.0f);
    }
    // The start colour skips the byte conversion and keeps exactly 0.5.
    EXPECT_EQ(system.startColorA, engine::Color(1.0f, 0.5f, 0.0f, 1.0f));

    auto& label = p.Element(p.canvas, {0, 0}, {0, 0}, {10, 10}).gameObject();
    auto& text = label.AddComponent<engine::ui::Text>();
    text.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    // Only the alpha changes; the red, green and blue set just before must survive.
    Extensions::SetAlpha(text, 0.25f);
    EXPECT_EQ(text.color(), engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
}

TEST(SceneComponents, LockParticleZKeepsEachParticlesWorldXAndYAtTheEmittersDepth) {
    Peer p;
    auto& go = p.engine.CreateObject("emitter");
    go.transform().SetPosition({10, 0, 5});
    // A scale other than 1 makes the test tell local from world coordinates: (1, 2, 3) becomes (10
    // + 2, 0 + 4, 5 + 6).
    go.transform().SetLocalScale({2, 2, 2});
    auto& system = go.AddComponent<engine::ParticleSystem>();
    engine::Particle spark;
    spark.energy = 5.0f;
    spark.position = {1, 2, 3};  // world (12, 4, 11)
    ASSERT_TRUE(system.Add(spark));
    auto& lock = go.AddComponent<LockParticleZ>();
    // Called directly, without stepping a frame, so nothing but the lock can have moved the
    // particle.
    lock.Update();
    const engine::Vector3 local = system.particles().at(0).position;
    // Back in local space, world (12, 4, 5) is ((12 - 10) / 2, 4 / 2, (5 - 5) / 2).
    EXPECT_EQ(local, engine::Vector3(1, 2, 0));
    EXPECT_EQ(go.transform().TransformPoint(local), engine::Vector3(12, 4, 5));
}

TEST(SceneComponents, ScaleWithRectScalesTheDirectChildrenByTheGrowthOfItsWidth) {
    Peer p;
    auto& rt = p.Element(p.canvas, {0, 0}, {0, 0}, {100, 40});
    auto& scaler = rt.gameObject().AddComponent<ScaleWithRect>();
    auto& child = p.Element(rt.gameObject(), {0, 0}, {0, 0}, {10, 10});
    auto& grandchild = p.Element(child.gameObject(), {0, 0}, {0, 0}, {10, 10});
    // A starting scale other than 1 shows up any write: setting the factor would give 1.5,
    // multiplying by it 0.75.
    grandchild.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    // This frame must come before the resize, because it records the width of 100 that later
    // widths are divided by.
    p.engine.StepFrames(1);
    EXPECT_FLOAT_EQ(scaler.initSize, 100.0f);
    rt.SetSizeDelta({150, 40});
    p.engine.StepFrames(1);
    // 150 / 100 = 1.5, applied to all three axes although only the width grew.
    EXPECT_EQ(child.transform().localScale(), engine::Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(grandchild.transform().localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
}

}  // namespace
