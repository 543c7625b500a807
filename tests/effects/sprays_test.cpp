// Particle sprays: how a count splits over an effect's emitter layers, where the
// droplets start and how fast, the blood colours, and the rays of blood sprayed
// over the terrain and of burning ground, and a droplet carried by the
// level's wind.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "effects/effects_holder_theme.hpp"
#include "effects/particles/particle_animators.hpp"
#include "effects_fixture.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "map/map_controller.hpp"
#include "wind/wind_controller.hpp"

namespace {

using engine::ParticleEmitter;
using H = EffectsHolderTheme;

// Calls the static spray functions of the effects and map controllers, then reads the results back
// from the emitters' particle counts, positions and velocities, or from the rays recorded by the
// collision fixture. SetUp builds the level first, because the emitters and the controller
// instance exist only after that. Emitters and recorded rays keep their contents between calls, so
// table-driven tests empty them before each case. The last test leaves the spray functions aside
// and puts its own emitter and animator into a wind cell.
class Sprays : public effects_test::EffectsFixture {
  protected:
    void SetUp() override { MakeLevel(); }
    // Particles in every emitter of the scene, by emitter.
    std::map<const ParticleEmitter*, int> Counts() const {
        // Empty emitters are left out, so comparing this map with an expected one also fails when
        // a spray reaches an emitter that the expectation doesn't name.
        std::map<const ParticleEmitter*, int> out;
        for (ParticleEmitter* e : engine_.FindObjectsOfType<ParticleEmitter>(true))
            if (e->particleCount() > 0) out[e] = e->particleCount();
        return out;
    }
    int Total() const {
        int n = 0;
        for (auto [e, count] : Counts()) n += count;
        return n;
    }
    void Clear() {
        for (ParticleEmitter* e : engine_.FindObjectsOfType<ParticleEmitter>(true))
            e->ClearParticles();
    }
};

TEST_F(Sprays, ACountSplitsOverTheLayersOfASpray) {
    // The count asked for is not the number of particles made: flesh 10 gives 5 + 2 + 3 + 3 + 3 =
    // 16, small white 10 gives 2 + 7 = 9, and scrap 3 gives 1. The emitters are looked up while
    // this table is built, which works because SetUp has already made the level.
    struct Case {
        const char* name;
        std::function<void()> spray;
        std::map<ParticleEmitter*, int> layers;  // every emitter that gets particles
    } cases[] = {
        {"flesh 10: more than the count",
         [] { EffectsController::CreateFleshParticles(100, 100, 10, 4, 50, 0, 0); },
         {{H::GetDotsFleshEmitter(), 5},
          {H::GetMediumFleshEmitter(), 2},
          {H::GetSmallFleshEmitter1(), 3},
          {H::GetSmallFleshEmitter2(), 3},
          {H::GetSmallFleshEmitter3(), 3}}},
        {"dirt and white 10",
         [] {
             EffectsController::CreateDirtWhiteParticles(
                 100, 100, 10, 4, 50, 0, 0, engine::Color::white(), engine::Color::white());
         },
         {{H::GetDotsDirtEmitter(), 5},
          {H::GetSmallDirtWhiteEmitter(), 6},
          {H::GetSmallerDirtWhiteEmitter(), 3}}},
        {"small white 10",
         [] {
             EffectsController::CreateSmallWhiteParticles(
                 100, 100, 10, 4, 50, 0, 0, engine::Color::white(), engine::Color::white());
         },
         {{H::GetSmallerWhiteEmitter(), 2}, {H::GetDotsDirtEmitter(), 7}}},
        {"scrap 3: one from the first layer",
         [] { EffectsController::CreateScrapParticles(100, 100, 3, 4, 4, 50, 0, 0, 0); },
         {{H::GetScrapEmitter1(), 1}}},
        {"spark shower 10, a quarter floating",
         [] { EffectsController::CreateSparkShower(100, 100, 10, 4, 50, 0, 0, 1, 0.25f); },
         {{EffectsController::instance()->sparkParticleShower.get(), 7},
          {EffectsController::instance()->sparkParticleFloat.get(), 2}}},
    };
    for (const Case& c : cases) {
        Clear();
        c.spray();
        // Rebuilt with const keys so that its type matches what Counts returns. The null check
        // comes before the insert, so a missing emitter is reported under the case's name and not
        // as a map mismatch.
        std::map<const ParticleEmitter*, int> want;
        for (auto [e, n] : c.layers) {
            ASSERT_NE(e, nullptr) << c.name;
            want[e] += n;
        }
        EXPECT_EQ(Counts(), want) << c.name;
    }
}

TEST_F(Sprays, TwoDimensionalFluidSpraysScaleTheirRadiiOnce) {
    // Blood: a third big, half and one small, half and one (or two) dots.
    EffectsController::CreateBloodParticles(BloodColor::Red, 100, 100, 10, 10, 20, 60, 0, 0);
    // With a count of 10 the layers are 10 / 3 = 3 big, 10 / 2 + 1 = 6 small, and 6 or 7 dots.
    EXPECT_EQ(fx_->RedBloodParticlesBig->particleCount(), 3);
    EXPECT_EQ(fx_->RedBloodParticlesSmall->particleCount(), 6);
    EXPECT_GE(fx_->RedBloodParticlesDots->particleCount(), 6);
    EXPECT_LE(fx_->RedBloodParticlesDots->particleCount(), 7);
    // Slime: half and one droplet within a tenth of the radii (not a quarter
    // within a hundredth).
    EffectsController::CreateSlimeParticles(BloodColor::Green, 100, 100, 10, 10, 10, 60, 0, 0);
    EXPECT_EQ(fx_->slimeParticles->particleCount(), 6);
    float widest = 0.0f;
    for (const engine::Particle& p : fx_->slimeParticles->particles())
        widest =
            std::max({widest, std::abs(p.position.x - 100.0f), std::abs(p.position.y - 100.0f)});
    // A tenth of the radius 10 is 1, with 0.05 to spare. The lower bound below is what catches
    // scaling the radius twice, since a hundredth would keep all droplets within 0.1.
    EXPECT_LE(widest, 1.0f + 0.05f);
    EXPECT_GT(widest, 0.1f);
    for (auto* e : {&fx_->RedBloodParticlesBig, &fx_->RedBloodParticlesSmall})
        for (const engine::Particle& p : (*e)->particles()) {
            // The radii passed for the blood were 10 across and 20 up, so a tenth of them is 1 and
            // 2.
            EXPECT_LE(std::abs(p.position.x - 100.0f), 1.05f);
            EXPECT_LE(std::abs(p.position.y - 100.0f), 2.05f);
        }
}

TEST_F(Sprays, AFollowerDropletFliesTwoSlowerOnBothAxes) {
    EffectsController::CreateBloodParticlesSmall(BloodColor::Red, 100, 100, 60, 10, 10, 100, 0, 0);
    const auto& ps = fx_->RedBloodParticlesSmall->particles();
    int followers = 0;
    // A follower is stored directly after its leader, so comparing neighbours is enough. A leader
    // at (30, 50) would have a follower at (28, 48), a difference of 2 on both axes; two unrelated
    // droplets hardly ever match that to within 0.001.
    for (std::size_t i = 1; i < ps.size(); ++i) {
        const engine::Vector3 d = ps[i - 1].velocity - ps[i].velocity;
        if (std::abs(d.x - 2.0f) < 1e-3f && std::abs(d.y - 2.0f) < 1e-3f) ++followers;
    }
    EXPECT_GT(followers, 5);  // a droplet follows 6 times in 10, after each leader
}

TEST_F(Sprays, BloodColoursPickTheirEmitters) {
    struct Case {
        BloodColor color;
        // A pointer to member lets the table name a field of the controller; it is read through
        // fx_ in the loop.
        engine::Ref<ParticleEmitter> EffectsController::*emitter;
    } cases[] = {
        {BloodColor::Red, &EffectsController::RedBloodParticlesBig},
        {BloodColor::Quicksand, &EffectsController::RedBloodParticlesBig},
        {BloodColor::Frozen, &EffectsController::RedBloodParticlesBig},
        {BloodColor::None, &EffectsController::RedBloodParticlesBig},
        {BloodColor::Green, &EffectsController::GreenBloodParticlesBig},
        {BloodColor::Oil, &EffectsController::BlackBloodParticlesBig},
        {BloodColor::Sewerage, &EffectsController::PoopParticlesBig},
    };
    for (const Case& c : cases) {
        Clear();
        EffectsController::CreateBloodParticlesBig(c.color, 100, 100, 4, 2, 2, 50, 0, 0);
        // Compares the whole map, so all 4 droplets must be in the one expected emitter and none
        // in another colour's or another size's. Four of the colours share the red emitter.
        EXPECT_EQ(Counts(), (std::map<const ParticleEmitter*, int>{{(fx_->*c.emitter).get(), 4}}))
            << static_cast<int>(c.color);
    }
}

TEST_F(Sprays, BloodAndFireGoOutOnExactly24RaysOneEvery15Degrees) {
    struct Case {
        const char* name;
        std::function<void()> cast;
    } cases[] = {
        {"blood sprayed on the terrain",
         [] { EffectsController::SprayBlood(BloodColor::Red, 24, 100, 100, 40); }},
        {"burning ground", [] { MapController::BurnGround_Local(48, 100, 100, ~0); }},
    };
    for (const Case& c : cases) {
        // The recorder still holds the rays of the case before, which would be counted again here.
        collision_->rays.clear();
        c.cast();
        // The calls are given 24 and 48, yet both must end in 24 rays, which over 360 degrees are
        // 15 apart.
        ASSERT_EQ(collision_->rays.size(), 24u) << c.name;
        std::set<int> angles;
        for (const auto& r : collision_->rays)
            angles.insert(static_cast<int>(
                std::lround(std::atan2(r.direction.y, r.direction.x) * 57.29578f)));
        // The set drops repeated angles, so a ray cast twice would leave fewer than 24 entries.
        ASSERT_EQ(angles.size(), 24u) << c.name;  // no ray twice
        std::vector<int> sorted(angles.begin(), angles.end());
        // Whole-degree rounding can move a gap by one, hence the tolerance. The gap from the last
        // angle round to the first isn't checked, but 23 gaps of 15 make 345 and leave 15 for it.
        for (std::size_t i = 1; i < sorted.size(); ++i)
            EXPECT_NEAR(sorted[i] - sorted[i - 1], 15, 1) << c.name;
    }
}

}  // namespace

// A droplet in a cell of the level's wind is carried by it: sideways by 0.3
// of the wind's sideways speed a second, and 0.3 of its upward speed takes
// the place of the fall. Out of the wind a droplet only falls.
TEST_F(Sprays, ADropletInAWindCellIsCarriedByThreeTenthsOfTheWindsSpeed) {
    WindController::Setup(40, 20);
    ASSERT_NE(WindController::AddWind(10, 6, 100.0f, 50.0f, 30.0f, false, 1.0f, false), nullptr);
    auto& go = engine_.CreateObject("spray");
    auto& emitter = go.AddComponent<ParticleEmitter>();
    auto& spray = go.AddComponent<ParticleCollisionAnimator>();
    // The settings from here to the energy loss switch off whatever else would change the
    // velocity, so that one frame shows just wind and gravity.
    spray.collidesWithGround = false;
    spray.randomMotion = false;
    spray.dampeningM = 0.0f;  // keeps the whole speed
    spray.gravity = 20.0f;
    spray.particleEnergyLossM = 0.0f;
    const engine::Vector3 inWind = Map::GetCenterPosition(10, 6);
    const engine::Vector3 outOfWind = Map::GetCenterPosition(13, 6);
    // Guards the comparison: if the wind reached this cell too, the second droplet would no longer
    // show a plain fall.
    ASSERT_FALSE(WindController::PositionHasWind(13, 6));
    // The order of these two calls decides the indices below: 0 is the droplet in the wind, 1 the
    // one outside it.
    ASSERT_TRUE(emitter.Emit(inWind, {0, 0, 0}, 2.0f, 5.0f, engine::Color::white()));
    ASSERT_TRUE(emitter.Emit(outOfWind, {0, 0, 0}, 2.0f, 5.0f, engine::Color::white()));
    Frames(1);
    const std::vector<engine::Particle> moved = emitter.GetParticles();
    ASSERT_EQ(moved.size(), 2u);
    constexpr float dt = 1.0f / 60.0f;
    // One frame gives 0.3 * 100 / 60 = 0.5 sideways.
    EXPECT_NEAR(moved[0].velocity.x, dt * 0.3f * 100.0f, 1e-4f);
    // Upward it is 0.3 * 50 / 60 = 0.25. Were gravity still added, 20 / 60 would be taken off and
    // the droplet would sink at about 0.083.
    EXPECT_NEAR(moved[0].velocity.y, dt * 0.3f * 50.0f, 1e-4f);
    EXPECT_NEAR(moved[1].velocity.x, 0.0f, 1e-6f);
    EXPECT_NEAR(moved[1].velocity.y, -dt * 20.0f, 1e-4f);
}
