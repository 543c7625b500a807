// Where canvas elements land: anchors, pivots, sizes, the screen scale and the
// object's scale, as tables of cases.
#include <gtest/gtest.h>

#include "ui_fixture.hpp"

using engine::Rect;
using engine::Vector2;
using engine::ui::Canvas;
using engine::ui::RectTransform;

namespace {

// Compares the four components separately with non-fatal checks, so a single wrong rectangle
// reports every component that is off, each labelled with the case name. The 1e-3 tolerance
// absorbs float rounding from anchor fractions and scales.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

}  // namespace

// The expected rectangles follow one rule: the size is the span between the anchors plus
// sizeDelta, and the pivot lands at its own fraction of that span, moved by position. For the last
// case the anchors span x 100 to 300, so the width is 200 and the pivot sits at 300 + 5; a pivot
// of 1 puts the left edge at 305 - 200 = 105.
TEST(CanvasLayout, AnchorsPivotsAndSizesPlaceTheRectangleInItsParent) {
    // The origin is off zero so that a result given relative to the parent would fail: the centred
    // case must give 100 + 200 - 20 = 280, not 180.
    const Rect parent(100, 50, 400, 200);
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect want;
    } cases[] = {
        {"centre anchor, centre pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {40, 20},
         {280, 140, 40, 20}},
        {"lower-left corner, pivot on its own corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 5},
         {40, 20},
         {110, 55, 40, 20}},
        {"upper-right corner, pivot on its own corner, moved in",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -5},
         {40, 20},
         {450, 225, 40, 20}},
        {"corner anchor, centre pivot",
         {1, 0},
         {1, 0},
         {0.5f, 0.5f},
         {0, 0},
         {40, 20},
         {480, 40, 40, 20}},
        {"stretched over the parent",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 50, 400, 200}},
        {"stretched, inset by 10",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {110, 60, 380, 180}},
        {"stretched across the top band",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 30},
         {100, 220, 400, 30}},
        {"left half, pivot right, moved",
         {0, 0},
         {0.5f, 1},
         {1, 0.5f},
         {5, 0},
         {0, 0},
         {105, 50, 200, 200}},
    };
    for (const Case& c : cases)
        ExpectRect(RectTransform::Layout(parent, c.anchorMin, c.anchorMax, c.pivot, c.position,
                                         c.sizeDelta),
                   c.want, c.what);
}

// The expected factor is (width / 1280)^(1 - match) times (height / 720)^match. For 1920 x 720 at
// 0.5 that is sqrt(1.5 * 1) = 1.2247, where a plain average would give 1.25. A zero width must
// yield 1, not the 0 this product would give.
TEST(CanvasLayout, ScaleFollowsTheReferenceResolutionWithWidthAndHeightMixed) {
    const Vector2 ref{1280, 720};
    struct Case {
        Vector2 screen;
        float match;
        float want;
    } cases[] = {
        {{1280, 720}, 0.5f, 1.0f},         {{2560, 1440}, 0.5f, 2.0f}, {{640, 360}, 0.5f, 0.5f},
        {{1280, 1440}, 0.5f, 1.41421356f},                          // geometric mean of 1 and 2
        {{1920, 720}, 0.5f, 1.22474487f},                           // sqrt(1.5)
        {{1920, 720}, 0.0f, 1.5f},                                  // follows the width
        {{1920, 720}, 1.0f, 1.0f},                                  // follows the height
        {{960, 540}, 0.5f, 0.75f},         {{0, 720}, 0.5f, 1.0f},  // no screen yet: one pixel a
                                                                    // unit
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::ScaleFactor(c.screen, ref, c.match), c.want, 1e-4f)
            << c.screen.x << " x " << c.screen.y << " match " << c.match;
}

using CanvasHierarchy = CanvasFixture;

TEST_F(CanvasHierarchy, NestedElementsLandOnTheScreenThroughTheCanvasScale) {
    SetScreen(1920, 1080);  // 1.5 pixels a unit; the canvas is 1280 x 720 units
    // Anchor and pivot are both the upper-right corner, so the panel's right edge is at 1280 - 10
    // = 1270 and its left at 1270 - 200 = 1070.
    auto& panel = Element(canvas.gameObject(), "Panel", {1, 1}, {1, 1}, {-10, -10}, {200, 100});
    auto& inner = engine::ui::CreateElement(panel.gameObject(), "Inner");
    inner.Stretch(10);
    auto& dot = Element(inner.gameObject(), "Dot", {0, 0}, {0, 0}, {0, 0}, {20, 20});

    ExpectRect(panel.CanvasRect(), {1070, 610, 200, 100}, "panel in canvas units");
    ExpectRect(panel.ScreenRect(), {1605, 915, 300, 150}, "panel in pixels");
    ExpectRect(inner.CanvasRect(), {1080, 620, 180, 80}, "stretched child");
    ExpectRect(dot.ScreenRect(), {1620, 930, 30, 30}, "grandchild in pixels");

    // A scale on the panel grows it about its pivot (its upper-right corner),
    // and everything under it with it.
    panel.transform().SetLocalScale({2, 0.5f, 1});
    // The pivot stays at (1270, 710) while the size becomes 400 x 50, so the lower-left corner
    // moves to (1270 - 400, 710 - 50).
    ExpectRect(panel.CanvasRect(), {870, 660, 400, 50}, "scaled panel");
    // The inset of 10 is scaled as well: 20 units in x and 5 in y.
    ExpectRect(inner.CanvasRect(), {890, 665, 360, 40}, "child of the scaled panel");
    ExpectRect(dot.CanvasRect(), {890, 665, 40, 10}, "grandchild of the scaled panel");
    // A screen point as units from the dot's pivot, the panel's scale undone.
    const Vector2 local = dot.ScreenPointToLocal({(890 + 20) * 1.5f, (665 + 5) * 1.5f});
    // The offset of (20, 5) canvas units is divided by the panel's scale of (2, 0.5), giving 10 on
    // both axes.
    EXPECT_NEAR(local.x, 10, 1e-3f);
    EXPECT_NEAR(local.y, 10, 1e-3f);
}

TEST_F(CanvasHierarchy, CanvasesDrawBySortingOrderAndElementsInHierarchyOrder) {
    using engine::Color;
    auto& back = Box(canvas.gameObject(), "Back", {0, 0, 100, 100}, Color::red());
    Box(back.gameObject(), "Back child", {0, 0, 10, 10}, Color::green());
    Box(canvas.gameObject(), "Front", {0, 0, 50, 50}, Color::blue());
    // A second canvas made later but sorted below the first.
    auto& under = engine.CreateObject("Under").AddComponent<Canvas>();
    under.SetSortingOrder(-1);
    Box(under.gameObject(), "Under box", {0, 0, 10, 10}, Color::gray());
    // Moving "Front" before "Back" among its siblings puts it beneath.
    engine.Step();
    // Every box has its own colour, so the list of tints reads as the draw order of the latest
    // frame.
    auto tints = [&] {
        std::vector<Color> out;
        for (auto& d : backend.draws()) {
            EXPECT_EQ(d.camera, nullptr) << "canvases draw in their own screen pass";
            out.push_back(d.tint);
        }
        return out;
    };
    // Within a canvas the order is depth first: an element, then its children, then its next
    // sibling. Green therefore comes before blue although it is nested deeper.
    EXPECT_EQ(tints(),
              (std::vector<Color>{Color::gray(), Color::red(), Color::green(), Color::blue()}));
    engine.Find("Front")->transform().SetSiblingIndex(0);
    // The new order shows only in a newly drawn frame. Green still follows red, since a child
    // moves with its parent.
    engine.Step();
    EXPECT_EQ(tints(),
              (std::vector<Color>{Color::gray(), Color::blue(), Color::red(), Color::green()}));
}

// A group's alpha reaches its own object and everything below it, but an image's colour alpha
// stays its own. The panel gets 0.8 * 0.5 = 0.4; the child gets 0.5 * 0.5 = 0.25, not 0.2.
TEST_F(CanvasHierarchy, GroupAlphaMultipliesDownTheTreeAndHiddenObjectsDrawNothing) {
    auto& panel = Box(canvas.gameObject(), "Panel", {0, 0, 100, 100});
    panel.SetColor({1, 1, 1, 0.8f});
    auto& child = Box(panel.gameObject(), "Child", {0, 0, 10, 10});
    auto& hidden = Box(canvas.gameObject(), "Hidden", {0, 0, 10, 10});
    panel.gameObject().AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.5f);
    child.gameObject().AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.5f);
    hidden.gameObject().SetActive(false);
    engine.Step();
    // Stops the test here if the count is wrong, because the checks below index into the list. The
    // inactive box must leave no entry.
    ASSERT_EQ(backend.draws().size(), 2u);
    EXPECT_FLOAT_EQ(backend.draws()[0].tint.a, 0.4f);
    EXPECT_FLOAT_EQ(backend.draws()[1].tint.a, 0.25f);
    // Quads are in screen pixels.
    EXPECT_EQ(backend.draws()[0].corners[2], (engine::Vector3{100, 100, 0}));
}

TEST_F(CanvasHierarchy, ImagesShowASheetCellOrAFlatColour) {
    engine::Texture& sheet = renderer.CreateTexture(engine::Image(64, 32), "sheet");
    auto& img = Box(canvas.gameObject(), "Icon", {10, 10, 32, 32});
    // The first pair is the cell's upper-left corner with y pointing up, the second its size. The
    // cell's lower edge is thus 32 - 16 = 16, as checked below.
    img.SetSprite(&sheet, {16, 32}, {16, 16});
    Box(canvas.gameObject(), "Flat", {0, 0, 5, 5});
    engine.Step();
    ASSERT_EQ(backend.draws().size(), 2u);
    EXPECT_EQ(backend.draws()[0].textureName, "sheet");
    EXPECT_TRUE(backend.draws()[0].isSprite);
    EXPECT_EQ(backend.draws()[0].cell, (Rect{16, 16, 16, 16}));
    // An image that was given no sprite is drawn without a texture, through the flat colour
    // shader.
    EXPECT_EQ(backend.draws()[1].texture, nullptr);
    EXPECT_EQ(backend.draws()[1].shader, engine::ShaderKind::FlatColor);
}
