// The flicker on a quad: it cycles its textures on the quad's material for as
// long as it lives, one change a frame at most, 0.0667 s a texture, counting
// real time clamped to 0.033 a frame, and 0.02 a frame while the game is paused.

#include <gtest/gtest.h>

#include <memory>

#include "effects/sprites/flicker_fader.hpp"
#include "effects_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Flickers : public effects_test::EffectsFixture {
  protected:
    engine::Texture textures[4];
    Flicker* flicker = nullptr;
    engine::SpriteSM* quad = nullptr;

    void SetUp() override {
        MakeLevel();
        auto& go = engine_.CreateObject("torch");
        quad = &go.AddComponent<engine::SpriteSM>();
        quad->Setup(16, 16, {0, 0}, {16, 16},
                    std::make_shared<engine::Material>(engine::ShaderKind::Additive, "flame"));
        flicker = &go.AddComponent<Flicker>();
        for (auto& t : textures) flicker->flickerTextures.push_back(&t);
        Frames(1);
    }
    // Texture changes over `frames` frames of `seconds` each.
    int Changes(int frames, float seconds) {
        int changes = 0;
        const engine::Texture* shown = quad->material().mainTexture();
        for (int f = 0; f < frames; ++f) {
            const int before = flicker->index;
            engine_.Step(seconds);
            EXPECT_LE(flicker->index - before, 1) << "frame " << f;
            if (quad->material().mainTexture() != shown) ++changes;
            shown = quad->material().mainTexture();
        }
        return changes;
    }
};

TEST_F(Flickers, ItShowsATextureFor0067SecondsOfRealTimeEvenPausedAndNeverEnds) {
    const struct {
        const char* what;
        float timeScale, frame;
        int frames;
        float step;
        int changes;
    } cases[] = {
        // 60 frames of 1/60 s: 1 s holds 14 whole 0.0667 s textures.
        {"sixty a second", 1.0f, kFrame, 60, kFrame, 14},
        // In slow motion the step is real time.
        {"slow motion", 0.5f, kFrame, 60, kFrame, 14},
        // A tenth of a second counts 0.033: 30 frames step 0.99 s.
        {"long frames", 1.0f, 0.1f, 30, 0.033f, 14},
        // Paused, 0.02 a frame: 30 frames step 0.6 s, 8 textures.
        {"paused", 0.0f, kFrame, 30, 0.02f, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Time::SetTimeScale(c.timeScale);
        flicker->counter = 0.0f;
        EXPECT_EQ(Changes(c.frames, c.frame), c.changes);
        EXPECT_NEAR(flicker->t, c.step, 1e-6f);
    }
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(flicker->gameObject().activeSelf());
}

TEST_F(Flickers, AFrameChangesItsTextureOnceHoweverShortTheTexturesTime) {
    flicker->frameRate = 0.01f;
    flicker->counter = 0.0f;
    // Every frame of 1/60 s passes more than one 0.01 s texture, and shows the next.
    EXPECT_EQ(Changes(10, kFrame), 10);
}

}  // namespace
