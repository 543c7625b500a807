// A level's spark shower drags a streak and a smoke trail of its own sparks, and
// a fire's embers drift in the shared gusting wind.

#include <gtest/gtest.h>

#include <cmath>

#include "effects/particles/particle_animators.hpp"
#include "effects_fixture.hpp"

namespace {

using engine::Particle;
using engine::Vector3;

// Drives the spark shower emitter of a built level and checks what is derived from it: a short
// streak behind the sparks, a smoke trail, and the wind force on the fire's embers. Tests emit
// straight into the shower, step frames so the animators on its child objects run, then compare
// particle lists by index. MakeLevel has to come first, because the helpers reach the emitters
// through fx_.
class SparkFollowers : public effects_test::EffectsFixture {
  protected:
    void Shower(int count, Vector3 velocity) {
        for (int i = 0; i < count; ++i)
            fx_->sparkParticleShower->Emit({150.0f + 2.0f * i, 110.0f, 0.0f}, velocity, 3.0f, 1.5f,
                                           engine::Color::white());
    }
    engine::ParticleEmitter* FollowerOf(bool vapour) {
        // The two branches give pointers to different animator types, so one is cast to the base
        // for the conditional to have a common type.
        engine::Component* c =
            vapour ? static_cast<engine::Component*>(
                         fx_->sparkParticleShower
                             ->GetComponentInChildren<ParticleVapourTrailFollowAnimator>())
                   : fx_->sparkParticleShower->GetComponentInChildren<ParticleFollowAnimator>();
        return c ? c->GetComponent<engine::ParticleEmitter>() : nullptr;
    }
};

TEST_F(SparkFollowers, EverySparkIsShownAgainTwoUnitsBehindAtHalfItsSize) {
    MakeLevel();
    Shower(3, {30.0f, 40.0f, 0.0f});
    Frames(1);
    const std::vector<Particle> sparks = fx_->sparkParticleShower->GetParticles();
    engine::ParticleEmitter* follower = FollowerOf(false);
    ASSERT_NE(follower, nullptr);
    const std::vector<Particle> streak = follower->GetParticles();
    ASSERT_EQ(sparks.size(), 3u);
    ASSERT_EQ(streak.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The direction comes from the velocity as it stands after the frame. For a spark still
        // flying at (30, 40), of length 50, the offset is (1.2, 1.6).
        const Vector3 back = sparks[i].velocity.normalized() * 2.0f;
        EXPECT_NEAR(streak[i].position.x, sparks[i].position.x - back.x, 1e-3f);
        EXPECT_NEAR(streak[i].position.y, sparks[i].position.y - back.y, 1e-3f);
        EXPECT_NEAR(streak[i].size, sparks[i].size * 0.5f, 1e-4f);
    }
}

TEST_F(SparkFollowers, TheSmokeTrailTakesTwoSlowedSparksPerUpdateAndShrinksOnceTheyAreFew) {
    MakeLevel();
    Shower(20, {0.0f, 60.0f, 0.0f});  // 16 to 30 sparks: two a trail update
    ASSERT_NE(FollowerOf(true), nullptr);
    engine::ParticleEmitter& trail = *FollowerOf(true);
    // Stops at the first frame that leaves puffs, so a second trail update cannot add two more
    // before the count is checked.
    for (int i = 0; i < 3 && trail.particleCount() == 0; ++i) Frames(1);
    const std::vector<Particle> sparks = fx_->sparkParticleShower->GetParticles();
    const std::vector<Particle> smoke = trail.GetParticles();
    ASSERT_EQ(smoke.size(), 2u);
    // Both puffs are measured against spark 0, since all sparks were emitted with one velocity.
    // From 60 the two slowed speeds are about 57 and 54, far enough apart for the tolerance to
    // tell them apart.
    EXPECT_NEAR(smoke[0].velocity.y, 0.95f * sparks[0].velocity.y, 0.05f);
    EXPECT_NEAR(smoke[1].velocity.y, 0.9f * sparks[0].velocity.y, 0.05f);

    // Three sparks or fewer: each update only drops the oldest puff.
    fx_->sparkParticleShower->SetParticles({});
    Shower(3, {0.0f, 60.0f, 0.0f});
    // The two earlier puffs are still in the trail. The loop ends at the first change, so a count
    // of 1 means a single puff was dropped.
    for (int i = 0; i < 3 && trail.particleCount() == 2; ++i) Frames(1);
    EXPECT_EQ(trail.particleCount(), 1);
}

TEST_F(SparkFollowers, EmbersRiseInTheSharedWindWhichGustsWithinItsRange) {
    MakeLevel();
    const Vector3 start = fx_->sparkParticleFire->force;
    EXPECT_FLOAT_EQ(start.x, 7.0f);
    EXPECT_FLOAT_EQ(start.y, 12.0f);
    bool gusted = false;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        const Vector3 f = fx_->sparkParticleFire->force;
        EXPECT_GE(f.x, 5.0f - 1e-3f);
        EXPECT_LE(f.x, 25.0f + 1e-3f);
        EXPECT_GE(f.y, 12.0f - 1e-3f);
        EXPECT_LE(f.y, 30.0f + 1e-3f);
        // Latches once the sideways force has been more than 0.5 from its starting 7, since
        // staying inside the range would also hold for a wind that never changed.
        gusted = gusted || std::abs(f.x - 7.0f) > 0.5f;
    }
    EXPECT_TRUE(gusted);
    EXPECT_TRUE(ParticlesWind::hasController());
}

}  // namespace
