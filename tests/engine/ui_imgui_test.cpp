// The immediate-mode interface headless: it lays out, answers a scripted
// pointer, refuses unbalanced groups and draws nothing.
#include <gtest/gtest.h>

#include <functional>

#include "engine/engine.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/imgui/immediate_gui.hpp"
#include "engine/ui/pointer.hpp"

using engine::Rect;
using engine::Vector2;
using engine::ui::ImmediateGui;

namespace {

// Runs a function on the interface in every Update, as game code would.
class GuiScript : public engine::Behaviour {
    KAVOX_COMPONENT(GuiScript, engine::Behaviour)

  public:
    GuiScript() = default;
    // The copy starts with an empty onGui, so it does nothing until it is given its own function.
    GuiScript(const GuiScript&) : Behaviour() {}
    std::function<void(ImmediateGui&)> onGui;
    void Update() override {
        // The object exists before a test sets onGui, and calling an empty std::function would
        // throw.
        if (onGui) onGui(gameObject().engine().Service<ImmediateGui>());
    }
};

}  // namespace

KAVOX_REGISTER(GuiScript) {}

namespace {

// The scripts capture test locals by reference, and the fixture outlives the test body, so no
// frame may be stepped once the body has ended.
struct GuiFixture : ::testing::Test {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
    engine::ui::ScriptedPointer& pointer =
        engine.AddService(std::make_unique<engine::ui::ScriptedPointer>());
    engine::Renderer& renderer = engine.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));
    ImmediateGui& gui = engine.AddService(std::make_unique<ImmediateGui>(&renderer));
    GuiScript& script = engine.CreateObject("Script").AddComponent<GuiScript>();

    // The GUI's top-left rectangle as a pointer position (bottom-left origin).
    static Vector2 PointerAt(const Rect& r) { return {r.center().x, 720 - r.center().y}; }
};

}  // namespace

TEST_F(GuiFixture, EveryControlLaysOutHeadlessAndNothingIsDrawn) {
    std::string text = "name";
    float slider = 0.25f;
    bool flag = false;
    Vector2 scroll{0, 0};
    Rect labelRect;
    script.onGui = [&](ImmediateGui& g) {
        g.BeginArea({20, 30, 400, 300}, "Debug");
        g.Label("Frames");
        // Read straight after the label, because the next control replaces the value.
        labelRect = g.lastControlRect();
        g.BeginHorizontal();
        g.Button("One");
        g.RepeatButton("Two");
        g.EndHorizontal();
        flag = g.Toggle(flag, "Flag");
        slider = g.HorizontalSlider(slider, 0, 1);
        text = g.TextField(text);
        scroll = g.BeginScrollView(scroll, {300, 60});
        for (int i = 0; i < 20; ++i) g.Label("Line " + std::to_string(i));
        g.EndScrollView();
        g.EndArea();
    };
    // Each value is fed back in every frame, so any drift over the three frames would show in the
    // checks on text, slider and scroll.
    engine.StepFrames(3);
    EXPECT_FALSE(gui.drawsWithGl());
    EXPECT_FALSE(gui.lastFrame().drawn);
    EXPECT_GE(gui.lastFrame().windows, 2) << "the area and its scroll view";
    EXPECT_GT(gui.lastFrame().vertices, 100);
    // Geometry was built, as the vertex count shows, yet no draw reached the backend.
    EXPECT_TRUE(renderer.BackendAs<engine::NullBackend>().draws().empty());
    // The label sits inside the area, below its title bar.
    EXPECT_GT(labelRect.x, 20);
    EXPECT_GT(labelRect.y, 30 + 10);
    // 330 is the area's bottom edge: y 30 plus height 300.
    EXPECT_LT(labelRect.yMax(), 330);
    EXPECT_EQ(text, "name");
    EXPECT_FLOAT_EQ(slider, 0.25f);
    EXPECT_EQ(scroll, (Vector2{0, 0}));
}

TEST_F(GuiFixture, AScriptedPointerClicksButtonsTogglesAndHoldsRepeatButtons) {
    Rect okRect, holdRect, flagRect;
    int clicks = 0, heldFrames = 0;
    bool flag = false;
    script.onGui = [&](ImmediateGui& g) {
        g.BeginArea({100, 100, 300, 200});
        if (g.Button("OK")) ++clicks;
        okRect = g.lastControlRect();
        if (g.RepeatButton("Hold")) ++heldFrames;
        holdRect = g.lastControlRect();
        flag = g.Toggle(flag, "Flag");
        flagRect = g.lastControlRect();
        g.EndArea();
    };
    engine.Step();  // lays out once so the test knows where things are
    // Stops here if layout gave no rectangle, since the presses below aim at its centre.
    ASSERT_GT(okRect.width, 0);

    // PointerAt flips y: a centre 130 below the top becomes 720 - 130 = 590 above the bottom.
    pointer.Press(PointerAt(okRect));
    engine.Step();
    EXPECT_EQ(clicks, 0) << "a button clicks when released";
    pointer.Release();
    engine.Step();
    EXPECT_EQ(clicks, 1);

    pointer.Press(PointerAt(holdRect));
    // The four held frames each count once; the release frame that follows adds nothing, so the
    // total stays 4.
    engine.StepFrames(4);
    pointer.Release();
    engine.Step();
    EXPECT_EQ(heldFrames, 4);
    EXPECT_EQ(clicks, 1);

    pointer.Press(PointerAt(flagRect));
    engine.Step();
    pointer.Release();
    engine.Step();
    EXPECT_TRUE(flag);

    // Released away from the button: no click.
    pointer.Press(PointerAt(okRect));
    engine.Step();
    // x 1000 is far right of the area, which spans 100 to 400.
    pointer.Release({1000, 100});
    engine.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiFixture, UnbalancedGroupsRaiseAndGroupsLeftOpenAreClosed) {
    script.onGui = [&](ImmediateGui& g) {
        // On the second frame this also proves that the first frame's area was closed; otherwise
        // EndArea would find it open and not throw.
        EXPECT_THROW(g.EndArea(), std::logic_error);
        g.BeginArea({0, 0, 100, 100});
        g.BeginHorizontal();
        // The innermost open group is horizontal, so neither a vertical end nor an area end
        // matches it.
        EXPECT_THROW(g.EndVertical(), std::logic_error);
        EXPECT_THROW(g.EndArea(), std::logic_error);
        // Left open: the frame's end closes them.
    };
    engine.StepFrames(2);
    EXPECT_GE(gui.lastFrame().windows, 1);
}

TEST(ImmediateGui, WorksWithoutARendererOutsideFramesAndInTwoEnginesAtOnce) {
    // Neither engine is made current by a Scope here; each interface is reached through the
    // reference its own engine returned.
    engine::Engine a, b;
    auto& ga = a.AddService(std::make_unique<ImmediateGui>());
    auto& gb = b.AddService(std::make_unique<ImmediateGui>());
    // Called before any frame, outside any area: the controls lie on the screen.
    ga.Label("before the first frame");
    // The second argument caps the length, so six characters come back as the first three.
    EXPECT_EQ(ga.TextField("abcdef", 3), "abc");
    gb.BeginArea({0, 0, 50, 50});
    gb.Label("b");
    gb.EndArea();
    // Stepping after those early calls must still work, as they ran before either engine had begun
    // a frame.
    EXPECT_NO_THROW(a.Step());
    EXPECT_NO_THROW(b.Step());
}
