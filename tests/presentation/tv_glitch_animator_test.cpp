// The glitching screen's animator: which renderers it works on, how long it
// waits between glitches and the values it gives the shared material.
// (tests/gl/tv_glitch_screenshot_test.cpp shows the city's television.)

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/random/effects_random.hpp"
#include "engine/engine.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "presentation/image/tv_glitch_animator.hpp"

namespace {

// Gives each test a fresh engine with a renderer on a null backend, so no picture is drawn and the
// tests read the material's values instead. The scope is declared after the engine because it is
// built from it and must end before it. Both tests build an object with a renderer, add the
// animator, step the engine and look at what the animator did with the material.
class TVGlitch : public ::testing::Test {
  protected:
    engine::Engine e;
    engine::Engine::Scope scope{e};

    TVGlitch() {
        e.AddService(
            std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(320, 180)));
        // Restarting the generator for each test keeps the drawn waits and values independent of
        // which tests ran before.
        EffectsRandom::Reset(5);
    }
    static std::shared_ptr<engine::Material> Glitch() {
        auto m = std::make_shared<engine::Material>(
            engine::ShaderByName("Custom Shaders/TV Glitch"), "Screen");
        m->SetFloat("_Brightness", 1.0f);
        return m;
    }
};

// All cases share one engine, so the screens of earlier cases go on running; only the newest one
// is checked. An animator that finds no fitting material must switch itself off and hold no
// material.
TEST_F(TVGlitch, ItRunsOnlyOnARendererWhoseSharedMaterialUsesTheGlitchShader) {
    enum class Holder { None, Mesh, Sprite };
    struct Case {
        const char* what;
        Holder holder;
        bool glitchShader, material;
        bool runs;
    };
    const Case cases[] = {
        {"a mesh renderer with the glitch material", Holder::Mesh, true, true, true},
        {"a sprite with the glitch material", Holder::Sprite, true, true, true},
        {"a mesh renderer with another shader", Holder::Mesh, false, true, false},
        {"a mesh renderer without a material", Holder::Mesh, true, false, false},
        {"no renderer at all", Holder::None, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& go = e.CreateObject("Screen");
        std::shared_ptr<engine::Material> m =
            c.glitchShader ? Glitch()
                           : std::make_shared<engine::Material>(engine::ShaderKind::UnlitTexture);
        // This overrides the shader choice, so the glitchShader flag has no bearing on the case
        // without a material.
        if (!c.material) m = nullptr;
        if (c.holder == Holder::Mesh) {
            auto& r = go.AddComponent<engine::MeshRenderer>();
            r.mesh = std::make_shared<engine::Mesh>();
            r.SetSharedMaterial(m);
        } else if (c.holder == Holder::Sprite) {
            auto& s = go.AddComponent<engine::SpriteSM>();
            s.Setup(26.0f, 20.0f, {0.0f, 0.0f}, {26.0f, 20.0f}, m);
        }
        // The animator comes last so that its renderer already holds the material when the step
        // below starts it.
        auto& tv = go.AddComponent<TVGlitchAnimator>();
        e.Step(0.05f);
        EXPECT_EQ(tv.enabled(), c.runs);
        EXPECT_EQ(tv.glitchMaterial != nullptr, c.runs);
        if (c.runs) {
            // The pointers are compared because an equal copy would not do: other screens using
            // the material would miss the glitches.
            EXPECT_EQ(tv.glitchMaterial.get(), m.get());
            // The frame that draws the wait may already count it down, so a shortest wait of 0.3
            // can read 0.25 here.
            EXPECT_GE(tv.ticker, 0.3f - 0.05f);
            EXPECT_LE(tv.ticker, 1.0f);
        }
    }
}

// Each glitch is recognised by a change of brightness, and the other values are read in that same
// frame. The checks on the gathered lists follow after 300 simulated seconds.
TEST_F(TVGlitch, AfterAWaitOfAThirdToOneSecondTheSharedMaterialFlaresJumpsAndTears) {
    auto m = Glitch();
    auto& go = e.CreateObject("Television");
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.mesh = std::make_shared<engine::Mesh>();
    r.SetSharedMaterial(m);
    go.AddComponent<TVGlitchAnimator>();
    // A second screen on the same material sees every glitch as well.
    auto& other = e.CreateObject("Other Television");
    auto& r2 = other.AddComponent<engine::MeshRenderer>();
    r2.SetSharedMaterial(m);

    constexpr float kStep = 0.02f;
    float now = 0.0f, last = 0.0f;
    float lastBrightness = m->GetFloat("_Brightness");
    std::vector<float> waits, brightness, strength, xs, ys;
    for (int frame = 0; frame < 15000; ++frame) {  // 300 s
        e.Step(kStep);
        now += kStep;
        const float b = m->GetFloat("_Brightness");
        // A glitch that drew exactly the former brightness would go unseen and join two waits into
        // one.
        if (b == lastBrightness) continue;
        lastBrightness = b;
        waits.push_back(now - last);
        last = now;
        brightness.push_back(b);
        strength.push_back(m->GetFloat("_DistortStrength"));
        const engine::Vector4 o = m->GetVector("_GlitchOffset");
        xs.push_back(o.x);
        ys.push_back(o.y);
        EXPECT_EQ(o.z, 0.0f);
        EXPECT_EQ(o.w, 0.0f);
        EXPECT_EQ(r2.sharedMaterial()->GetFloat("_Brightness"), b);
    }
    // About one glitch every 0.65 s.
    ASSERT_GT(waits.size(), 350u);
    // 300 s at 0.65 s each gives about 460 glitches; the limits allow mean waits from about 0.54
    // to 0.86 s.
    ASSERT_LT(waits.size(), 560u);
    // Each wait is drawn in [0.3, 1] and ends on the first frame past it; the
    // first runs from the start of the first frame.
    struct Range {
        const char* what;
        const std::vector<float>& values;
        float min, max, slack;
    };
    // Only the waits get slack, a frame and a half or 0.03 s, because they are measured in whole
    // frames and summed in floats.
    const Range ranges[] = {
        {"waits", waits, 0.3f, 1.0f, kStep * 1.5f},
        {"brightness", brightness, 0.8f, 1.8f, 0.0f},
        {"distortion strength", strength, 0.0f, 0.005f, 0.0f},
        {"offset x", xs, 0.0f, 1.0f, 0.0f},
        {"offset y", ys, 0.0f, 1.0f, 0.0f},
    };
    for (const Range& range : ranges) {
        SCOPED_TRACE(range.what);
        // Both iterators are dereferenced, so the lists must not be empty; the asserted count
        // above ends the test before this if they are.
        const auto [lo, hi] = std::minmax_element(range.values.begin(), range.values.end());
        EXPECT_GE(*lo, range.min - range.slack);
        EXPECT_LE(*hi, range.max + range.slack);
        // Drawn over the whole range, not a corner of it.
        const float tenth = (range.max - range.min) / 10.0f;
        // For brightness the tenth is 0.1, so the lowest value must lie under 0.9 and the highest
        // above 1.7.
        EXPECT_LT(*lo, range.min + tenth);
        EXPECT_GT(*hi, range.max - tenth);
    }
}

}  // namespace
