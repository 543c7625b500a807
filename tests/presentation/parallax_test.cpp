// Backdrop layers follow their target by a fraction of its movement and drift
// together; a generated backdrop lays its theme's rows from its template sets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>

#include "core/random/effects_random.hpp"
#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/render/texture.hpp"
#include "presentation/backdrop/parallax_follow.hpp"
#include "presentation/backdrop/parallax_layout.hpp"

namespace {

struct ParallaxFixture : ::testing::Test {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
    engine::GameObject& target = engine.CreateObject("Camera");

    ParallaxFollow& Layer(engine::Vector3 at, float xm, float ym) {
        auto& go = engine.CreateObject("Layer");
        go.transform().SetPosition(at);
        auto& f = go.AddComponent<ParallaxFollow>();
        f.parallaxXM = xm;
        f.parallaxYM = ym;
        f.followTransform = &target.transform();
        return f;
    }
};

TEST_F(ParallaxFixture, ALayerStandsAtItsPlaceWhenTheTargetIsThere) {
    // Placed at x 100 with factor 0.5 and bound with the camera at 300, it stands
    // at 200; with the camera back at 100 it is back at 100.
    target.transform().SetPosition({300, 50, -10});
    ParallaxFollow& layer = Layer({100, 50, 8}, 0.5f, 0.5f);
    engine.Step();
    EXPECT_FLOAT_EQ(layer.transform().position().x, 200.0f);
    target.transform().SetPosition({100, 50, -10});
    engine.Step();
    EXPECT_FLOAT_EQ(layer.transform().position().x, 100.0f);
}

TEST_F(ParallaxFixture, AZeroFactorKeepsItsAxisUnderMovementAndDrift) {
    auto& drift = engine.CreateObject("Drift").AddComponent<ParallaxController>();
    drift.setParallaxXSpeed = 10.0f;
    target.transform().SetPosition({0, 0, -10});
    ParallaxFollow& stillX = Layer({40, 60, 8}, 0.0f, 0.5f);
    ParallaxFollow& stillY = Layer({40, 60, 8}, 0.5f, 0.0f);
    engine.Step();
    target.transform().SetPosition({500, 300, -10});
    engine.StepFrames(30);
    EXPECT_FLOAT_EQ(stillX.transform().position().x, 40.0f);
    EXPECT_NE(stillX.transform().position().y, 60.0f);
    EXPECT_FLOAT_EQ(stillY.transform().position().y, 60.0f);
    EXPECT_NE(stillY.transform().position().x, 40.0f);
}

TEST_F(ParallaxFixture, TheDriftMovesANearLayerByItsSpeedOverItsFactor) {
    // Speed 10 and factor 0.5: a still camera sees the layer go left 20 a second.
    auto& drift = engine.CreateObject("Drift").AddComponent<ParallaxController>();
    drift.setParallaxXSpeed = 10.0f;
    target.transform().SetPosition({0, 0, -10});
    ParallaxFollow& layer = Layer({0, 0, 8}, 0.5f, 0.5f);
    engine.Step();
    const float x0 = layer.transform().position().x;
    engine.StepFrames(60);
    EXPECT_NEAR(layer.transform().position().x - x0, -20.0f, 0.05f);
}

TEST_F(ParallaxFixture, AFrameWithoutChangeLeavesTheLayerAlone) {
    target.transform().SetPosition({300, 0, -10});
    ParallaxFollow& layer = Layer({100, 0, 8}, 0.5f, 0.5f);
    engine.Step();
    // Something else moves the layer; with neither the camera nor the drift
    // changed, the layer's own step does not put it back.
    layer.transform().SetPosition({-7, -7, 8});
    engine.StepFrames(3);
    EXPECT_FLOAT_EQ(layer.transform().position().x, -7.0f);
    target.transform().SetPosition({301, 0, -10});
    engine.Step();
    EXPECT_FLOAT_EQ(layer.transform().position().x, 200.5f);
}

// ---- pieces drawn by a camera that follows ----

// A drawn engine: a camera of orthographic size 100 on a 1280 x 720 screen (a
// view 355.6 wide and 200 high about it), and a 32 x 32 piece at x 1000 following
// the camera by half its movement across, none up and down. With the camera
// starting at 0, the piece stands at 1000 + 0.5 (x - 1000) for a camera at x.
struct DrawnBackdrop {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
    engine::NullBackend* backend = nullptr;
    engine::GameObject* camera = nullptr;
    ParallaxFollow* follow = nullptr;
    engine::Texture sheet{1, "sheet", 64, 64};
    static constexpr float kHalfWidth = 100.0f * 1280.0f / 720.0f;

    DrawnBackdrop() {
        auto b = std::make_unique<engine::NullBackend>();
        backend = b.get();
        engine.AddService(std::make_unique<engine::Renderer>(std::move(b)));
        camera = &engine.CreateObject("Main Camera");
        camera->AddComponent<engine::Camera>().SetOrthographicSize(100);
        auto& piece = engine.CreateObject("Piece");
        piece.transform().SetPosition({1000, 0, 0});
        auto m = std::make_shared<engine::Material>(engine::ShaderKind::UnlitTexture, "sheet");
        m->SetMainTexture(&sheet);
        piece.AddComponent<engine::SpriteSM>().Setup(32, 32, {0, 32}, {32, 32}, m);
        follow = &piece.AddComponent<ParallaxFollow>();
        follow->parallaxXM = 0.5f;
        follow->parallaxYM = 0.0f;
        follow->followTransform = &camera->transform();
    }
    // Steps a frame with the camera at x and gives the drawn piece's middle
    // across, or nothing when it was not drawn.
    std::optional<float> FrameAt(float x) {
        camera->transform().SetPosition({x, 0, -10});
        engine.Step();
        for (const engine::RecordedDraw& d : backend->draws())
            if (d.isSprite) return 0.5f * (d.corners[0].x + d.corners[1].x);
        return std::nullopt;
    }
    static float PlaceFor(float x) { return 1000.0f + 0.5f * (x - 1000.0f); }
    // The middles across of every sprite the last frame drew.
    std::vector<float> Drawn() const {
        std::vector<float> out;
        for (const engine::RecordedDraw& d : backend->draws())
            if (d.isSprite) out.push_back(0.5f * (d.corners[0].x + d.corners[1].x));
        return out;
    }
};

// Most frames the piece is far from the view; whenever the view reaches it, by
// steps or in one jump, it is drawn where the camera puts it that frame.
TEST(DrawnParallax, APieceIsDrawnWhereTheCameraPutsItWhenTheViewReachesIt) {
    struct Path {
        const char* name;
        std::vector<float> xs;
    };
    std::vector<float> steps;
    for (float x = 0.0f; x <= 1600.0f; x += 50.0f) steps.push_back(x);
    for (float x = 1600.0f; x >= 0.0f; x -= 75.0f) steps.push_back(x);
    const std::vector<Path> paths = {
        {"by steps there and back", steps},
        {"in one jump", {0.0f, 10.0f, 20.0f, 1000.0f, 1010.0f}},
        {"jumping past it and back", {0.0f, 3000.0f, 3010.0f, 1100.0f, 0.0f, 990.0f}},
    };
    for (const Path& path : paths) {
        DrawnBackdrop f;
        int drawn = 0;
        for (float x : path.xs) {
            const std::optional<float> at = f.FrameAt(x);
            const float place = DrawnBackdrop::PlaceFor(x), apart = std::abs(place - x);
            if (apart < DrawnBackdrop::kHalfWidth - 8.0f) {
                ASSERT_TRUE(at.has_value()) << path.name << ": camera at " << x;
                EXPECT_FLOAT_EQ(*at, place) << path.name << ": camera at " << x;
                EXPECT_FLOAT_EQ(f.follow->transform().position().x, place) << path.name;
                ++drawn;
            } else if (apart > DrawnBackdrop::kHalfWidth + 24.0f) {
                EXPECT_FALSE(at.has_value()) << path.name << ": camera at " << x;
            }
        }
        EXPECT_GT(drawn, 0) << path.name;
    }
}

// A piece whose follow is switched off keeps the place of its last frame
// switched on, wherever the view was then.
TEST(DrawnParallax, APieceSwitchedOffStaysAtItsLastPlaceEvenFarFromTheView) {
    DrawnBackdrop f;
    f.FrameAt(0.0f);
    f.FrameAt(100.0f);
    f.follow->SetEnabled(false);
    const float last = DrawnBackdrop::PlaceFor(100.0f);  // 550
    for (float x : {last - 100.0f, last, last + 20.0f}) {
        const std::optional<float> at = f.FrameAt(x);
        ASSERT_TRUE(at.has_value()) << "camera at " << x;
        EXPECT_FLOAT_EQ(*at, last) << "camera at " << x;
    }
}

// Copies an object in its late step, after the pieces made before it had theirs.
class CopiesInItsLateStep : public engine::Behaviour {
    KAVOX_COMPONENT(CopiesInItsLateStep, engine::Behaviour)

  public:
    engine::GameObject* original = nullptr;
    void LateUpdate() override {
        if (original) engine::Instantiate(*original);
        original = nullptr;
    }
};
KAVOX_REGISTER(CopiesInItsLateStep) {}

// A copy made of a piece while it waits far from the view, in the very frame
// it waits, follows the camera as the piece does.
TEST(DrawnParallax, ACopyOfAWaitingPieceFollowsTheCameraToo) {
    DrawnBackdrop f;
    f.FrameAt(0.0f);
    f.engine.CreateObject("Copier").AddComponent<CopiesInItsLateStep>().original =
        &f.follow->gameObject();
    f.FrameAt(100.0f);
    f.FrameAt(890.0f);
    f.FrameAt(900.0f);
    const float place = DrawnBackdrop::PlaceFor(900.0f);  // 950
    EXPECT_EQ(f.Drawn(), (std::vector<float>{place, place}));
}

// ---- the generated layout ----

BackdropRandom Stream() {
    EffectsRandom::Reset(11);
    return {[] { return EffectsRandom::value(); },
            [](int a, int b) { return EffectsRandom::Range(a, b); }};
}

struct LayoutFixture : ::testing::Test {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
    // Sets as large as every recipe indexes, factor 1.
    BackdropSetSizes Full() {
        BackdropSetSizes s;
        s.clouds = 3;
        s.far = 11;
        s.middle = 10;
        s.near = 7;
        s.foliage = 20;
        return s;
    }
    static std::vector<BackdropPlacement> Of(const std::vector<BackdropPlacement>& all,
                                             BackdropSet set) {
        std::vector<BackdropPlacement> out;
        for (const auto& p : all)
            if (p.set == set) out.push_back(p);
        return out;
    }
    static std::set<int> Indices(const std::vector<BackdropPlacement>& ps) {
        std::set<int> out;
        for (const auto& p : ps) out.insert(p.index);
        return out;
    }
};

TEST_F(LayoutFixture, EachThemeUsesTheSetsAndTemplatesOfItsRecipe) {
    struct Case {
        LevelTheme theme;
        bool middle;
        int farMin, farMax, middleMin, middleMax, foliageMin, foliageMax;
    };
    const Case cases[] = {
        {LevelTheme::Jungle, false, 0, 10, 0, 0, 0, 2},
        {LevelTheme::City, false, 0, 1, 0, 0, -1, -1},
        {LevelTheme::Hell, true, 0, 10, 0, 9, 3, 6},
        {LevelTheme::Desert, true, 0, 2, 0, 2, 10, 19},
        {LevelTheme::BurningJungle, true, 0, 10, 0, 9, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.theme));
        const auto all = LayOutBackdrop(c.theme, Full(), Stream());
        const auto far = Indices(Of(all, BackdropSet::Far));
        const auto middle = Indices(Of(all, BackdropSet::Middle));
        const auto foliage = Indices(Of(all, BackdropSet::Foliage));
        ASSERT_FALSE(far.empty());
        EXPECT_GE(*far.begin(), c.farMin);
        EXPECT_LE(*far.rbegin(), c.farMax);
        EXPECT_EQ(!middle.empty(), c.middle);
        if (c.middle) {
            EXPECT_GE(*middle.begin(), c.middleMin);
            EXPECT_LE(*middle.rbegin(), c.middleMax);
        }
        if (c.foliageMin < 0) {
            EXPECT_TRUE(foliage.empty());
        } else {
            ASSERT_FALSE(foliage.empty());
            EXPECT_GE(*foliage.begin(), c.foliageMin);
            EXPECT_LE(*foliage.rbegin(), c.foliageMax);
        }
    }
    // The city places its first far piece twice, then only index 1 in its far
    // row, and its whole near set.
    const auto city = LayOutBackdrop(LevelTheme::City, Full(), Stream());
    const auto cityFar = Of(city, BackdropSet::Far);
    ASSERT_GE(cityFar.size(), 3u);
    EXPECT_EQ(cityFar[0].index, 0);
    EXPECT_EQ(cityFar[1].index, 0);
    EXPECT_FLOAT_EQ(cityFar[1].x - cityFar[0].x, 768.0f);
    for (std::size_t i = 2; i < cityFar.size(); ++i) EXPECT_EQ(cityFar[i].index, 1);
    BackdropSetSizes three = Full();
    three.near = 3;
    const auto cityNear = Of(LayOutBackdrop(LevelTheme::City, three, Stream()), BackdropSet::Near);
    EXPECT_EQ(Indices(cityNear), (std::set<int>{0, 1, 2}));
}

TEST_F(LayoutFixture, ARowEndsAtItsFirstPiecePastTheEndUnlessCapped) {
    const auto all = LayOutBackdrop(LevelTheme::Jungle, Full(), Stream());
    const auto far = Of(all, BackdropSet::Far);
    ASSERT_GE(far.size(), 2u);
    EXPECT_GE(far.back().x, 10000.0f);
    EXPECT_LT(far[far.size() - 2].x, 10000.0f);
    for (std::size_t i = 1; i < far.size(); ++i) {
        const float step = far[i].x - far[i - 1].x;  // 128 r + 256 with factor 1
        EXPECT_GE(step, 256.0f);
        EXPECT_LT(step, 384.0f);
    }
    // With factor 0.05 the far row starts at -20480, steps 16 on average, and the
    // 800-piece cap ends it near -7700.
    BackdropSetSizes slow = Full();
    slow.farFactor = 0.05f;
    const auto capped = Of(LayOutBackdrop(LevelTheme::Jungle, slow, Stream()), BackdropSet::Far);
    EXPECT_EQ(capped.size(), 800u);
    EXPECT_NEAR(capped.back().x, -7700.0f, 300.0f);
}

TEST_F(LayoutFixture, CloudsAndFoliageNeedTheirSets) {
    BackdropSetSizes s = Full();
    s.clouds = 0;
    s.foliage = 0;
    const auto all = LayOutBackdrop(LevelTheme::Jungle, s, Stream());
    EXPECT_TRUE(Of(all, BackdropSet::Clouds).empty());
    EXPECT_TRUE(Of(all, BackdropSet::Foliage).empty());
    EXPECT_FALSE(Of(all, BackdropSet::Far).empty());
    // Fifteen columns of each cloud template, the k-th between its heights.
    const auto clouds =
        Of(LayOutBackdrop(LevelTheme::Jungle, Full(), Stream()), BackdropSet::Clouds);
    ASSERT_EQ(clouds.size(), 45u);
    const float lo[] = {105, 225, 385}, hi[] = {239, 459, 719};
    for (const auto& c : clouds) {
        EXPECT_GE(c.y, lo[c.index]);
        EXPECT_LE(c.y, hi[c.index]);
    }
}

}  // namespace
