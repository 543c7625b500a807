// The star fields: fifty stars scattered from four templates, the camera that
// glides in toward them, the three kinds of animated star, the streaking stars
// that settle, the star field
// drawn into a picture of its own (its size, the material's values) and its
// two clips, played by the main menu.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "animator_fixture.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "presentation/backdrop/starfield.hpp"
#include "presentation/backdrop/starfield_texture.hpp"

namespace {

using StarFixture = AnimatorFixture;

// The templates build nothing, so a spawned star carries only its name and place, and the name
// tells which template it came from.
TEST_F(StarFixture, AStarfieldScattersFiftyStarsFromItsFourTemplates) {
    for (const char* name : {"One", "Two", "Three", "Four"})
        engine.RegisterTemplate(name, [](engine::GameObject&) {});
    auto& go = engine.CreateObject("Field");
    // With the parent this far out, stars placed relative to it would fall well outside the ranges
    // checked below.
    go.transform().SetPosition({1000, 1000, 0});  // the stars' places are the world's
    auto& field = go.AddComponent<Starfield>();
    field.star1 = &engine.Template("One");
    field.star2 = &engine.Template("Two");
    field.star3 = &engine.Template("Three");
    field.star4 = &engine.Template("Four");
    engine.Step();
    ASSERT_EQ(go.transform().childCount(), 50);
    std::map<std::string, int> picked;
    for (int i = 0; i < 50; ++i) {
        const engine::Transform* star = go.transform().GetChild(i);
        const engine::Vector3 p = star->position();
        ++picked[star->gameObject().name()];
        // Places are whole numbers and both ends of each range can occur: 400 values from -200 to
        // 199 across, 350 from -190 to 159 in height.
        EXPECT_EQ(p.x, std::floor(p.x));
        EXPECT_EQ(p.y, std::floor(p.y));
        EXPECT_GE(p.x, -200.0f);
        EXPECT_LE(p.x, 199.0f);
        EXPECT_GE(p.y, -190.0f);
        EXPECT_LE(p.y, 159.0f);
        EXPECT_EQ(p.z, 80.0f);
    }
    // If the four are equally likely, fifty draws miss one of them about twice in a million runs.
    EXPECT_EQ(picked.size(), 4u) << "fifty draws of four templates use each";
}

TEST_F(StarFixture, TheStarFieldCameraGlidesInByAClampedShareOfTheWay) {
    auto& go = engine.CreateObject("Glide");
    auto& cam = go.AddComponent<engine::Camera>();
    go.AddComponent<StarFieldCamera>();
    // Start puts it at (0, 0, -200); each frame takes 0.4 × the frame time of
    // the way to (0, 0, -70), at most 0.033 of it.
    engine.Step(1.0f / 60.0f);
    // The first frame takes 0.4 / 60, about 0.0067, of the 130 units, which brings the camera to
    // about -199.13.
    const float first = -200.0f + 130.0f * 0.4f / 60.0f;
    EXPECT_NEAR(go.transform().position().z, first, 1e-4f);
    // A frame of 0.2 s would ask for 0.08 of the way, so this one runs into the cap of 0.033 and
    // moves about 4.26 units, to about -194.87.
    engine.Step(0.2f);
    const float second = first + (-70.0f - first) * 0.033f;
    EXPECT_NEAR(go.transform().position().z, second, 1e-4f);
    // The orthographic camera shows less of the star plane as it nears it.
    EXPECT_NEAR(cam.orthographicSize(), 0.6f * (80.0f - second), 1e-3f);
}

// At two seconds t is -0.5 + 1 = 0.5, and the scale is -(0.05 + 0.11) = -0.16. Before one second t
// is clamped to 0, after three to 1, which the cases at 30 and 300 frames check.
TEST_F(StarFixture, StreakingStarsStayLongTheFirstSecondThenShortenOverTwoMore) {
    auto& go = engine.CreateObject("Streaks");
    auto& p = go.AddComponent<engine::ParticleSystem>();
    p.playOnAwake = false;
    go.AddComponent<StarFieldShow>();
    struct Case {
        int frames;   // sixtieths from the start
        float scale;  // -(t x 0.1 + (1 - t) x 0.22), t = clamp(-0.5 + time / 2, 0, 1)
    };
    int done = 0;
    for (const Case& c : {Case{30, -0.22f}, Case{60, -0.22f}, Case{120, -0.16f}, Case{180, -0.10f},
                          Case{300, -0.10f}}) {
        // The cases count from the start, so only the difference to the previous one is stepped;
        // they have to stay in rising order.
        engine.StepFrames(c.frames - done);
        done = c.frames;
        EXPECT_NEAR(p.velocityScale, c.scale, 1e-4f) << c.frames;
    }
}

TEST_F(StarFixture, AStarfieldStarIsPaleBlueAndDarkHalfOfEachCycle) {
    engine::SpriteSM& s = Quad();
    auto& star = s.gameObject().AddComponent<StarfieldStar>();
    engine.Step(1.0f / 60.0f);
    EXPECT_GE(star.counter, 0.0f);
    // The starting count is random below 100, and one frame has already been added to it.
    EXPECT_LT(star.counter, 100.0f + 1.0f / 60.0f);
    // From 1 the counter goes to 1.0334, with a sine of about 0.859. From 3.5 it goes to 3.5334,
    // where the sine is about -0.38 and the alpha is cut off at 0.
    for (const float c : {1.0f, 3.5f}) {  // lit near 1, dark past pi
        star.counter = c;
        engine.Step(0.5f);  // the frame time counts at most 0.0334 s
        EXPECT_NEAR(star.counter, c + 0.0334f, 1e-5f);
        const engine::Color col = s.color();
        EXPECT_FLOAT_EQ(col.r, 0.4f);
        EXPECT_FLOAT_EQ(col.g, 0.6f);
        EXPECT_FLOAT_EQ(col.b, 0.88f);
        EXPECT_NEAR(col.a, std::clamp(std::sin(c + 0.0334f), 0.0f, 1.0f), 1e-5f);
    }
}

TEST_F(StarFixture, AGrowingStarWaitsTwiceItsDelayThenSwellsShimmersAndStartsAgain) {
    auto& parent = engine.CreateObject("Place");
    engine::SpriteSM& s = Quad();
    s.transform().SetParent(&parent.transform());
    s.transform().SetLocalPosition({0, 0, 2});
    auto& grow = s.gameObject().AddComponent<StarGrow>();
    grow.delay = 1.0f;
    // The delay runs at half speed: hidden for two seconds at 60 frames a second.
    int hiddenFrames = 0;
    // The limit of 300 frames ends the loop if the star never appears; the bounds below then fail
    // instead of the test hanging.
    while (!s.enabled() && hiddenFrames < 300) {
        engine.Step(1.0f / 60.0f);
        if (!s.enabled()) ++hiddenFrames;
    }
    EXPECT_GE(hiddenFrames, 119);
    EXPECT_LE(hiddenFrames, 121);
    const float c = grow.counter;
    // The counter also runs at half speed, 1/120 a frame, and has already moved twice from 0.2
    // when the star is first seen: about 0.2167.
    EXPECT_NEAR(c, 0.2f + 2.0f / 120.0f, 1e-5f);
    // The three colours follow one wave, shifted by 1.7 and 4.23, which runs with both the counter
    // and the game clock. Each swings between 0 and 1.6, so a colour can go above 1.
    const float phase = 5.0f * c - 3.0f * static_cast<float>(engine::Time::time());
    EXPECT_NEAR(s.color().r, 0.8f * std::sin(phase) + 0.8f, 1e-3f);
    EXPECT_NEAR(s.color().g, 0.8f * std::sin(phase + 1.7f) + 0.8f, 1e-3f);
    EXPECT_NEAR(s.color().b, 0.8f * std::sin(phase + 4.23f) + 0.8f, 1e-3f);
    EXPECT_FLOAT_EQ(s.color().a, 1.0f);
    EXPECT_NEAR(s.transform().localScale().x, 3.0f * std::sqrt(c), 1e-4f);
    const engine::Vector3 at = s.transform().localPosition();
    EXPECT_FLOAT_EQ(at.y, 36.0f);
    // The depth keeps the 2 it was given and adds a tenth of the counter, while y has gone from 0
    // to 36.
    EXPECT_NEAR(at.z, 2.0f + 0.1f * c, 1e-5f);
    // The alpha of 3 runs out after 120 frames (3 × 1/120 a frame); then it
    // starts again from 0.2, having grown to its largest, 2.5.
    float largest = 0.0f;
    // The frame that first showed the star counts as the first of its life.
    int frames = 1;
    // The return to 0.2 marks the new start. The margin of 0.0001 is far below one frame's growth
    // of 0.0083, so the loop stops on the very frame of the reset.
    while (grow.counter > 0.2f + 1e-4f && frames < 400) {
        engine.Step(1.0f / 60.0f);
        largest = std::max(largest, s.transform().localScale().x);
        ++frames;
    }
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 122);
    // Three times the root of the counter reaches 2.5 at about 0.69. The counter goes on to about
    // 1.2, where the scale would be near 3.3, so the exact 2.5 shows the cap.
    EXPECT_FLOAT_EQ(largest, 2.5f);
    EXPECT_FLOAT_EQ(grow.alpha, 3.0f);
}

// The counter climbs 1.5 a second, 0.025 a frame, and the star shows while it goes from 0 to 1: 40
// frames, or two thirds of a second. Below 0 it is hidden.
TEST_F(StarFixture, ATwinkleLastsTwoThirdsOfASecondAndPausesTwoToThreeAndAThird) {
    engine::SpriteSM& s = Quad();
    auto& star = s.gameObject().AddComponent<StarTwinkle>();
    engine.Step(1.0f / 60.0f);
    EXPECT_GE(star.counter, -5.1f);
    // The random start lies between -5.1 and -0.1, and the first frame has added its 0.025.
    EXPECT_LT(star.counter, -0.1f + 0.025f);
    EXPECT_FALSE(s.enabled());
    // Setting the counter to 0 skips the random wait and starts a twinkle at a known frame.
    star.counter = 0.0f;
    int shown = 0;
    for (int f = 0; f < 60; ++f) {
        engine.Step(1.0f / 60.0f);
        if (!s.enabled()) break;
        ++shown;
        if (f == 3) {  // counter 0.1: a fifth of the way up, at half alpha
            EXPECT_NEAR(s.color().a, 0.5f, 1e-4f);
            EXPECT_NEAR(s.transform().localScale().x, std::pow(0.1f, 0.25f), 1e-4f);
        }
        if (f == 35) {
            // This is the 36th frame, with the counter at 0.9: the alpha falls as steeply as it
            // rose and is back at 0.5.
            EXPECT_NEAR(s.color().a, 5.0f - 5.0f * 0.9f, 1e-3f);
        }
    }
    // Adding 0.025 forty times may land just under or just on 1, so the last frame may or may not
    // be shown.
    EXPECT_GE(shown, 39);
    EXPECT_LE(shown, 40);
    // The pause: a counter of -5 to -3 climbs 1.5 a second.
    EXPECT_GE(star.counter, -5.0f);
    EXPECT_LT(star.counter, -3.0f);
}

TEST(StarfieldTexture, ThePictureIsTheScreenUpTo720HighAnd720HighAbove) {
    struct Case {
        int w, h, expectW, expectH;
    };
    for (const Case& c : {Case{1920, 1080, 1280, 720}, Case{2340, 1080, 1560, 720},
                          Case{1280, 720, 1280, 720}, Case{800, 480, 800, 480}}) {
        // Above 720 the width shrinks in the same proportion as the height: 2340 x 720 / 1080 =
        // 1560. A smaller screen such as 800 x 480 is not enlarged.
        const StarfieldTextureSize size = StarfieldTextureSizeFor(c.w, c.h);
        EXPECT_EQ(size.width, c.expectW) << c.w << "x" << c.h;
        EXPECT_EQ(size.height, c.expectH) << c.w << "x" << c.h;
    }
}

// The renderer owns the backend and the engine owns the renderer, so the two plain pointers are
// good only as long as the engine is. The screen of 1920 x 1080 leads to a picture of 1280 x 720.
struct TextureFixture : ::testing::Test {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
    engine::NullBackend* backend = nullptr;
    engine::Renderer* renderer = nullptr;

    TextureFixture() {
        auto b = std::make_unique<engine::NullBackend>();
        // The pointer has to be taken before the move into the renderer, which leaves b empty.
        backend = b.get();
        backend->SetScreenSize(1920, 1080);
        renderer = &engine.AddService(std::make_unique<engine::Renderer>(std::move(b)));
    }
};

TEST_F(TextureFixture, TheAnimatorDrawsItsCameraIntoAPictureWhileEnabled) {
    auto& camGo = engine.CreateObject("Star Camera");
    auto& cam = camGo.AddComponent<engine::Camera>();
    // The camera's object starts switched off, so finding it on later shows that the animator did
    // it.
    camGo.SetActive(false);
    auto& shown = engine.CreateObject("Shown").AddComponent<engine::ui::Image>();
    auto& go = engine.CreateObject("Animator");
    go.SetActive(false);
    auto& animator = go.AddComponent<StarfieldMaterialAnimator>();
    animator.starfieldCam = &cam;
    animator.starfieldTarget = &shown;
    // Camera and target are assigned before this, because the picture is made on enabling and
    // checked without a step.
    go.SetActive(true);
    EXPECT_TRUE(camGo.activeSelf());
    ASSERT_NE(animator.Texture(), nullptr);
    EXPECT_EQ(animator.Texture()->width, 1280);
    EXPECT_EQ(animator.Texture()->height, 720);
    EXPECT_EQ(cam.targetTexture(), animator.Texture());
    ASSERT_NE(shown.sheet(), nullptr);
    EXPECT_EQ(shown.sheet(), animator.Texture()->texture);
    EXPECT_EQ(shown.sheet()->filterMode, engine::FilterMode::Bilinear);
    // Switching off undoes all of it at once: the picture goes, camera and image let go of it, and
    // the camera's object is off again.
    go.SetActive(false);
    EXPECT_EQ(animator.Texture(), nullptr);
    EXPECT_EQ(cam.targetTexture(), nullptr);
    EXPECT_EQ(shown.sheet(), nullptr);
    EXPECT_FALSE(camGo.activeSelf());
}

TEST_F(TextureFixture, TheAnimatorKeepsItsFiveValuesOnItsOwnMaterialAndRestoresThemAtTheEnd) {
    auto material = std::make_shared<engine::Material>(engine::ShaderKind::UnlitTexture, "field");
    auto& go = engine.CreateObject("Field");
    auto& s = go.AddComponent<engine::SpriteSM>();
    s.Setup(8, 8, {0, 8}, {8, 8}, material);
    auto& animator = go.AddComponent<StarfieldMaterialAnimator>();
    animator.starfield = &s;
    animator.col = {0.2f, 0.3f, 0.4f, 1};
    animator.parameters = {1, 2, 3, 4};
    animator.density = 2.6f;
    animator.distance = 7.0f;
    animator.width = 9.0f;
    engine.Step();
    // The animator works on the quad's own material, not on the shared one passed to Setup, so
    // other users of the shared one keep their values.
    ASSERT_EQ(animator.starfieldMat, &s.material());
    engine::Material& m = s.material();
    EXPECT_FLOAT_EQ(m.GetColor("_Color").b, 0.4f);
    EXPECT_FLOAT_EQ(m.GetColor("_Params").a, 4.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Density"), 3.0f) << "rounded to a whole number";
    EXPECT_FLOAT_EQ(m.GetFloat("_Distance"), 7.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Width"), 9.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Distance"), 0.0f) << "the shared one is untouched";
    // Without a camera there is no picture, but the material still animates.
    EXPECT_EQ(animator.Texture(), nullptr);
    // Changed later, then the animator goes: the start values come back.
    animator.distance = 11.0f;
    animator.density = 5.0f;
    engine.Step();
    EXPECT_FLOAT_EQ(m.GetFloat("_Distance"), 11.0f);
    // Only the animator is destroyed. The quad and its material live on, so m can still be read.
    // The density comes back as 3, the rounded 2.6.
    engine.DestroyImmediate(animator);
    EXPECT_FLOAT_EQ(m.GetFloat("_Distance"), 7.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Density"), 3.0f);
}

TEST_F(TextureFixture, TheMenuStarFieldGlidesInOnShowAndRushesOnForTheLobby) {
    auto& backdrop = engine.CreateObject("Backdrop").AddComponent<engine::ui::Image>();
    StarFieldAnimation& clips = starfield::BuildMenuStarField(engine, &backdrop);
    // The stars are looked up only after the first frames have run, since a Starfield fills itself
    // on a step and not when it is added.
    engine.StepFrames(2);
    engine::GameObject* stars = engine.Find("Stars");
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->transform().childCount(), 50);
    ASSERT_NE(backdrop.sheet(), nullptr) << "the backdrop shows the stars' picture";
    ASSERT_NE(clips.glide.get(), nullptr);
    engine::Transform& cam = clips.glide->transform();
    // The stars are drawn by their own camera alone.
    for (int i = 0; i < stars->transform().childCount(); ++i)
        EXPECT_EQ(stars->transform().GetChild(i)->gameObject().layer(), starfield::kMenuStarLayer);
    EXPECT_EQ(cam.gameObject().GetComponent<engine::Camera>()->cullingMask(),
              1 << starfield::kMenuStarLayer);
    // Stars stream out of its middle as streaks that settle.
    engine::GameObject* streaks = engine.Find("Star Streaks");
    ASSERT_NE(streaks, nullptr);
    EXPECT_EQ(streaks->layer(), starfield::kMenuStarLayer);
    auto* flow = streaks->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(streaks->GetComponent<StarFieldShow>(), nullptr);
    // Two frames in, the streaks are still within their first second and have their full length.
    EXPECT_FLOAT_EQ(flow->velocityScale, -0.22f);

    engine.StepFrames(120);
    EXPECT_GT(cam.position().z, -200.0f);
    // Playing without a name takes the default clip and puts the camera back at -200 at once,
    // before the next step.
    clips.Play();
    EXPECT_EQ(clips.clip, StarFieldAnimation::kDefaultClip);
    EXPECT_FLOAT_EQ(cam.position().z, -200.0f) << "the glide begins again";
    engine.StepFrames(60);
    const float before = cam.position().z;
    // The menu's glide covers a share of the remaining way each frame, so it nears -70 without
    // passing it. Only the lobby clip gets beyond.
    EXPECT_LT(before, -70.0f);
    EXPECT_TRUE(clips.Play(StarFieldAnimation::kLobbyTransition));
    engine.StepFrames(600);
    EXPECT_GT(cam.position().z, -70.0f) << "on past the menu's stop, into the stars";
    // An unknown name is refused and leaves the current clip as it was.
    EXPECT_FALSE(clips.Play("nothing"));
    EXPECT_EQ(clips.clip, StarFieldAnimation::kLobbyTransition);
}

}  // namespace
