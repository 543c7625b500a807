// The city's television as a player sees it: its picture drawn through the
// glitching screen's material, flaring brighter or dimmer, torn sideways and
// barred at each glitch, a third of a second to a second apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/level_play.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/ui/canvas/canvas_system.hpp"
#include "gl_level_engine.hpp"
#include "map/doodad_info.hpp"
#include "objects/props.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "presentation/image/tv_glitch_animator.hpp"
#include "units/character_controller.hpp"

namespace {

using gl_test::Now;
using gl_test::View;

// The screen's pixels, inside the picture's 26 x 20 (centred 12 over the
// television's place), two units in from its edges.
struct Screen {
    float x = 0, y = 0;
    template <class F>
    void Each(const engine::Image& img, const View& v, F f) const {
        for (int py = v.Y(y + 12 + 8); py < v.Y(y + 12 - 8); ++py)
            for (int px = v.X(x - 11); px < v.X(x + 11); ++px) f(px, py, img.At(px, py));
    }
    double Mean(const engine::Image& img, const View& v) const {
        double sum = 0;
        int n = 0;
        Each(img, v, [&](int, int, engine::Color32 c) {
            sum += c.r + c.g + c.b;
            ++n;
        });
        return n ? sum / n : 0.0;
    }
    int Changed(const engine::Image& a, const engine::Image& b, const View& v) const {
        int n = 0;
        Each(a, v, [&](int px, int py, engine::Color32 p) {
            const engine::Color32 q = b.At(px, py);
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24;
        });
        return n;
    }
};

TEST(TVGlitchScreenshot, TheCityTelevisionsPictureFlaresTearsAndBarsAtEachGlitch) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& renderer = gl_test::PlayLevel(
        e, 1280, 720, std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/10_city.bytes");
    e.StepFrames(40);

    auto* tv = e.FindObjectOfType<Television>();
    ASSERT_NE(tv, nullptr);
    auto* glitch = tv->GetComponent<TVGlitchAnimator>();
    auto* picture = tv->GetComponent<engine::SpriteSM>();
    ASSERT_TRUE(glitch && picture);
    ASSERT_TRUE(glitch->enabled());
    engine::Material* m = picture->sharedMaterial().get();
    ASSERT_EQ(glitch->glitchMaterial.get(), m);
    EXPECT_EQ(engine::ShaderName(m->shader()), "Custom Shaders/TV Glitch");
    // The set around the picture keeps the sheet's plain material.
    auto* set = tv->transform().GetChild(0)->gameObject().GetComponent<engine::SpriteSM>();
    ASSERT_NE(set, nullptr);
    EXPECT_NE(set->sharedMaterial().get(), m);

    // Both heroes stand a little right of the set, so the camera holds it, and
    // the house's soldier is out of play; the channel stays where it is, so
    // what changes the picture is the glitch alone.
    const engine::Vector3 at = tv->transform().position();
    const Screen screen{at.x, at.y};
    std::vector<TestMarvadiAnim*> heroes;
    for (int p = 0; p < 2; ++p) {
        Player* player = HeroController::GetPlayer(p);
        ASSERT_TRUE(player && player->character);
        heroes.push_back(player->character.get());
        heroes.back()->SetXY(at.x + 56.0f + 12.0f * static_cast<float>(p), at.y);
        heroes.back()->SetPosition();
    }
    for (auto* u : e.FindObjectsOfType<TestMarvadiAnim>())
        if (std::find(heroes.begin(), heroes.end(), u) == heroes.end() &&
            std::abs(u->x - at.x) < 240.0f)
            e.Destroy(u->gameObject());
    e.StepFrames(120);
    tv->SetEnabled(false);

    // Four seconds of play: each glitch is seen as a new picture, and the
    // screen is brighter as the material's brightness is.
    struct Seen {
        float at, brightness;
        double mean;
    };
    std::vector<Seen> glitches;
    float now = 0.0f, last = m->GetFloat("_Brightness");
    engine::Image before = renderer.ReadPixels();
    for (int frame = 0; frame < 240; ++frame) {
        e.Step();
        now += e.config().fixedFrameTime;
        if (m->GetFloat("_Brightness") == last) continue;
        last = m->GetFloat("_Brightness");
        const engine::Image after = renderer.ReadPixels();
        const View v = Now(after);
        glitches.push_back({now, last, screen.Mean(after, v)});
        EXPECT_GT(screen.Changed(before, after, v), 0) << "glitch at " << now;
        // A frame well before the next glitch (the wait is at least 0.3 s); the
        // city around the set keeps moving meanwhile, so only the glitch's own
        // change is looked at.
        e.StepFrames(10);
        now += 10 * e.config().fixedFrameTime;
        frame += 10;
        before = renderer.ReadPixels();
    }
    ASSERT_GE(glitches.size(), 4u);
    for (std::size_t i = 1; i < glitches.size(); ++i) {
        const float wait = glitches[i].at - glitches[i - 1].at;
        EXPECT_GE(wait, 0.3f - 0.001f);
        EXPECT_LE(wait, 1.0f + e.config().fixedFrameTime + 0.001f);
    }
    // Where each glitch puts its tear and bar moves the screen's mean by a few
    // levels too (171.5 against 174.3 for brightnesses 0.21 apart), so only
    // glitches half the brightness range apart are compared here; the extremes
    // below are compared untorn.
    for (const Seen& a : glitches)
        for (const Seen& b : glitches)
            if (a.brightness > b.brightness + 0.5f) {
                EXPECT_GT(a.mean, b.mean) << a.brightness << " against " << b.brightness;
            }

    // The extremes of the brightness, untorn, with the bar at the bottom: the
    // picture at 1.8 is brighter than at 0.8 wherever it is not already white.
    glitch->SetEnabled(false);
    auto show = [&](float brightness, float x, float y, float strength, const char* name) {
        m->SetFloat("_Brightness", brightness);
        m->SetVector("_GlitchOffset", {x, y, 0.0f, 0.0f});
        m->SetFloat("_DistortStrength", strength);
        e.Step();
        return name ? gl_test::Shoot(renderer, name) : renderer.ReadPixels();
    };
    const engine::Image dim = show(0.8f, 0.0f, 0.0f, 0.0f, "tv_glitch_dim.png");
    const engine::Image bright = show(1.8f, 0.0f, 0.0f, 0.0f, "tv_glitch_bright.png");
    const View v = Now(bright);
    int brighter = 0, darker = 0;
    screen.Each(dim, v, [&](int px, int py, engine::Color32 d) {
        const engine::Color32 b = bright.At(px, py);
        const int sd = d.r + d.g + d.b, sb = b.r + b.g + b.b;
        if (sd > 30 && sd < 300) (sb > sd ? brighter : darker) += 1;
    });
    EXPECT_GT(brighter, 50);
    EXPECT_LT(darker, brighter / 20);

    // Torn at the largest strength, 0.005: rows of the picture move sideways.
    const engine::Image torn = show(1.0f, 0.3f, 0.0f, 0.005f, "tv_glitch_torn.png");
    const engine::Image whole = show(1.0f, 0.3f, 0.0f, 0.0f, nullptr);
    EXPECT_GT(screen.Changed(whole, torn, v), 40);
    // The bar moves with the offset's y, the rest of the picture stays.
    const engine::Image barLow = show(1.0f, 0.0f, 0.0f, 0.0f, nullptr);
    const engine::Image barHigh = show(1.0f, 0.0f, 0.5f, 0.0f, "tv_glitch_bar.png");
    const int moved = screen.Changed(barLow, barHigh, v);
    EXPECT_GT(moved, 20);
    int all = 0;
    screen.Each(barLow, v, [&](int, int, engine::Color32) { ++all; });
    EXPECT_LT(moved, all * 3 / 4);
}

}  // namespace
