/*
 * Checks the easing functions, first against the shipped curve data and then against a made-up set
 * without curves, where results can be worked out by hand. The fixture puts an engine in scope and
 * installs a loader that supplies the data as text; a test swaps that loader through Use().
 * Evaluating an ease asks the loader for data when the current engine has none. The last tests
 * step the engine to drive the two components that move an object by an ease.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/easing/ease_components.hpp"
#include "core/easing/easer.hpp"
#include "core/framework_errors.hpp"

using EaserCore::EaserDataManager;

namespace {

// An unreadable file gives nullopt, which the easing code turns into an InvalidOperationError.
std::optional<std::string> ShippedData(std::string_view name) {
    std::ifstream in(std::string(KAVOX_SOURCE_DIR) + "/content/Resources/" + std::string(name) +
                     ".json");
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Eighteen entries, none of which has a curve: every ease is linear.
std::string CurvelessData() {
    std::string eases;
    // The comma goes before each entry but the first, as JSON allows none at the end of a list.
    for (int i = 0; i < kEaserEaseCount; ++i)
        eases += std::string(i ? "," : "") + "{\"name\":\"e\",\"curve\":null}";
    return "{\"data\":{\"eases\":[" + eases + "]}}";
}

// The easing data is the engine's: each test's engine starts with none.
class Easing : public ::testing::Test {
  protected:
    // The Reset() drops curves already loaded, so the next ease asks the new loader. Both calls
    // act on the engine in scope.
    void Use(EaserDataManager::ResourceLoader loader) {
        EaserDataManager::SetResourceLoader(std::move(loader));
        EaserDataManager::Reset();
    }
    void SetUp() override { Use(ShippedData); }

    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
};

}  // namespace

TEST_F(Easing, ShippedCurvesRunFromZeroToOneWithTheirShapes) {
    for (int i = 0; i < kEaserEaseCount; ++i) {
        auto e = static_cast<EaserEase>(i);
        EXPECT_NEAR(Easer::Ease01(e, 0.0f), 0.0f, 1e-5f) << i;
        EXPECT_NEAR(Easer::Ease01(e, 1.0f), 1.0f, 1e-5f) << i;
        EXPECT_NEAR(Easer::Ease01(e, 2.0f), 1.0f, 1e-5f) << i;  // clamped beyond the keys
    }
    struct Case {
        EaserEase ease;
        float t, expected;
    };
    // The expected values come from the formulas: 0.5 cubed is 0.125, and its mirror is 0.875. The
    // first arc of the bounce is 7.5625 t², which reaches 1 at t = 1/2.75 and is 0.3025 at 0.2.
    // The wide tolerance leaves room for curves that only approximate these.
    for (auto c : {Case{EaserEase::Linear, 0.3f, 0.3f}, Case{EaserEase::InCubic, 0.5f, 0.125f},
                   Case{EaserEase::OutCubic, 0.5f, 0.875f}, Case{EaserEase::InOutSine, 0.5f, 0.5f},
                   Case{EaserEase::InSine, 0.37f, 1 - std::cos(0.37f * 3.14159265f / 2)},
                   Case{EaserEase::OutBounce, 1 / 2.75f, 1.0f},
                   Case{EaserEase::OutBounce, 0.2f, 7.5625f * 0.04f}})
        EXPECT_NEAR(Easer::Ease01(c.ease, c.t), c.expected, 2e-3f)
            << static_cast<int>(c.ease) << " " << c.t;
    float lowest = 1;
    for (float t = 0; t <= 1; t += 0.01f)
        lowest = std::min(lowest, Easer::Ease01(EaserEase::InBack, t));
    EXPECT_LT(lowest, -0.05f);  // the back ease pulls back first
    EXPECT_GT(Easer::Ease01(EaserEase::OutElastic, 0.15f), 1.0f);
}

TEST_F(Easing, WithoutCurvesEasesAreLinearAndClamped) {
    Use([](std::string_view) { return CurvelessData(); });
    // Halfway from 2 to 4 is 3; outside 0 to 1 the results stick to the ends, even for a back
    // ease, which overshoots when it has a curve.
    EXPECT_EQ(Easer::Ease(EaserEase::OutBack, 2, 4, 0.5f), 3.0f);
    EXPECT_EQ(Easer::Ease(EaserEase::OutBack, 2, 4, 1.5f), 4.0f);
    EXPECT_EQ(Easer::Ease(EaserEase::OutBack, 2, 4, -1.0f), 2.0f);
    // PingPong turns round at 1, so 1.5 reads like 0.5 and 2.0 is back at the start.
    EXPECT_EQ(Easer::PingPong(EaserEase::Linear, 0, 10, 1.5f),
              Easer::Ease(EaserEase::Linear, 0, 10, 0.5f));
    EXPECT_EQ(Easer::PingPong(EaserEase::Linear, 0, 10, 2.0f), 0.0f);
    // The result is a Vector3: a quarter of 4, 8 and 12, with no fourth component.
    EXPECT_EQ(Easer::EaseVector4(EaserEase::Linear, {0, 0, 0, 0}, {4, 8, 12, 16}, 0.25f),
              engine::Vector3(1, 2, 3));
    EXPECT_EQ(Easer::EaseColor(EaserEase::Linear, {0, 0, 0, 0}, {1, 1, 1, 1}, 0.5f),
              engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
    auto q = Easer::EaseQuaternion(EaserEase::Linear, {},
                                   engine::Quaternion::AngleAxis(90, {0, 0, 1}), 1.0f);
    // A turn of 90 degrees about z has z = sin 45°, the square root of one half.
    EXPECT_NEAR(q.z, std::sqrt(0.5f), 1e-5f);
}

TEST_F(Easing, MissingOrShortDataFailsEveryTimeUntilItIsThere) {
    Use([](std::string_view) { return std::nullopt; });
    EXPECT_THROW(Easer::Ease01(EaserEase::Linear, 0.5f), Corvane::InvalidOperationError);
    // The second call must throw as well: a failed load may not leave the data marked as present.
    EXPECT_THROW(Easer::Ease01(EaserEase::Linear, 0.5f), Corvane::InvalidOperationError);
    // One entry is too few, and the whole set is refused, even for an ease other than the one
    // listed.
    Use([](std::string_view) {
        return std::string("{\"data\":{\"eases\":[{\"name\":\"InSine\",\"curve\":null}]}}");
    });
    EXPECT_THROW(Easer::Ease01(EaserEase::Linear, 0.5f), Corvane::InvalidOperationError);
    std::string asked;
    Use([&](std::string_view name) {
        asked = name;
        return ShippedData(name);
    });
    EXPECT_NEAR(Easer::Ease01(EaserEase::Linear, 0.5f), 0.5f, 1e-5f);
    // The loader is given a bare name; ShippedData adds the folder and the extension.
    EXPECT_EQ(asked, "easer_data");
}

TEST_F(Easing, EachPeerHasItsOwnCurves) {
    engine::Engine other;
    {
        engine::Engine::Scope scope(other);
        Use([](std::string_view) { return CurvelessData(); });
        EXPECT_FLOAT_EQ(Easer::Ease01(EaserEase::InCubic, 0.5f), 0.5f);
    }
    // This test's own engine still has the shipped curves.
    EXPECT_NEAR(Easer::Ease01(EaserEase::InCubic, 0.5f), 0.125f, 2e-3f);
    // Going back to the other engine finds its linear curves again, without a second Use().
    engine::Engine::Scope scope(other);
    EXPECT_FLOAT_EQ(Easer::Ease01(EaserEase::InCubic, 0.5f), 0.5f);
}

TEST_F(Easing, EaseToTargetWaitsThenCompletesAndResetRestoresThePose) {
    Use([](std::string_view) { return CurvelessData(); });
    auto& go = engine_.CreateObject("button");
    go.transform().SetPosition({5, 0, 0});
    auto& ease = go.AddComponent<EaseToTarget>();
    ease.finalOffset = {0, 10, 0};
    ease.startDelay = 0.5f;
    ease.rate = 2;
    ease.scale = 1;
    // 30 frames of 1/60 s use up exactly the 0.5 s delay, so lerp has not moved yet.
    engine_.StepFrames(30);  // the delay
    EXPECT_NEAR(ease.lerp, 0.0f, 1e-6f);
    // At rate 2, 15 frames bring lerp to about 0.5; the 16 after them would take it past 1, so the
    // ease completes.
    engine_.StepFrames(15);
    EXPECT_FALSE(ease.complete);
    EXPECT_GT(go.transform().position().y, 0.0f);
    engine_.StepFrames(16);
    EXPECT_TRUE(ease.complete);
    // Completing does not clear running; the Reset() below does.
    EXPECT_TRUE(ease.running);
    EXPECT_NEAR(go.transform().position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(go.transform().localScale().x, 2.0f, 1e-4f);
    go.transform().Translate({1, 0, 0});  // another mover
    ease.Reset();
    // Reset() takes back the component's own offset and not the whole position: y returns from 10
    // to 0, while x keeps the other mover's step from 5 to 6.
    EXPECT_NEAR(go.transform().position().x, 6.0f, 1e-5f);
    EXPECT_NEAR(go.transform().position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(go.transform().localScale().x, 1.0f, 1e-5f);
    EXPECT_FALSE(ease.running);
    ease.Begin();
    engine_.Step();
    // Begin() has armed the full delay again, and one frame has been taken off it.
    EXPECT_NEAR(ease.delayTimer, 0.5f - 1 / 60.0f, 1e-5f);
}

TEST_F(Easing, EaseTypeRisesOntoItsPlacedPositionAndStops) {
    Use([](std::string_view) { return CurvelessData(); });
    auto& go = engine_.CreateObject("title");
    auto& ease = go.AddComponent<EaseType>();
    ease.startOffset = {0, -10, 0};
    ease.rotationOffset = 90;
    engine_.Step();
    // One frame covers 1/60 of the way from -10 to 0, so the rise lasts one second, and the 60
    // frames below finish it.
    EXPECT_NEAR(go.transform().position().y, -10.0f * (1 - 1 / 60.0f), 1e-4f);
    engine_.StepFrames(60);
    EXPECT_FALSE(ease.enabled());
    EXPECT_NEAR(go.transform().position().y, 0.0f, 1e-4f);
    // The rotation offset is where the turn ends, whereas startOffset is where the move begins.
    EXPECT_NEAR(go.transform().eulerAngles().z, 90.0f, 1e-2f);
}
