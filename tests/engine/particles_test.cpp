// Particles and trails as the recording backend sees them: an emitter's
// particles age, move and go as one draw item; a particle system waits its
// delay, bursts and removes itself; a trail keeps points while its object moves.
#include <gtest/gtest.h>

#include "engine/particles/particle_emitter.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/trail_renderer.hpp"
#include "render_fixture.hpp"

using namespace engine;

using ParticleTest = NullRenderFixture;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

TEST_F(ParticleTest, EmitterMovesAgesAndDrawsItsParticlesInOneItem) {
    auto& go = engine.CreateObject("Emitter");
    auto& e = go.AddComponent<ParticleEmitter>();
    e.SetSharedMaterial(material);
    e.cellLowerLeft = {16, 32};
    e.cellSize = {8, 8};
    e.force = {0, -60, 0};
    ASSERT_TRUE(e.Emit({10, 20, 1}, {60, 0, 0}, 4, 0.5f, Color::white()));
    ASSERT_TRUE(e.Emit({-10, 0, 1}, {0, 0, 0}, 2, 2.0f, Color::red()));
    engine.Step();
    ASSERT_EQ(e.particleCount(), 2);
    const Particle& p = e.particles()[0];
    EXPECT_NEAR(p.position.x, 11.0f, 1e-4f);  // 60 units a second for one frame
    EXPECT_NEAR(p.velocity.y, -1.0f, 1e-4f);
    EXPECT_NEAR(p.energy, 0.5f - kFrame, 1e-5f);

    ASSERT_EQ(backend.draws().size(), 1u);
    EXPECT_EQ(backend.draws()[0].vertexCount, 8u);  // two quads
    const DrawList& list = renderer.drawList();
    const Vertex& lowerLeft = list.vertices[list.items[0].firstVertex];
    EXPECT_NEAR(lowerLeft.x, 11.0f - 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(lowerLeft.u, 16.0f / 128.0f);
    EXPECT_FLOAT_EQ(lowerLeft.v, 32.0f / 64.0f);

    for (int i = 0; i < 30; ++i) engine.Step();
    EXPECT_EQ(e.particleCount(), 1);  // the half-second one has gone
}

TEST_F(ParticleTest, AVelocityScaleDrawsStreaksAlongTheFlightTrailingForANegativeOne) {
    auto& go = engine.CreateObject("Streaks");
    auto& e = go.AddComponent<ParticleEmitter>();
    e.SetSharedMaterial(material);
    // Two units across at 100 a second: a streak 2 + 0.22 x 100 = 24 long,
    // from 23 behind the particle to 1 ahead of it.
    e.velocityScale = -0.22f;
    ASSERT_TRUE(e.Emit({0, 0, 1}, {100, 0, 0}, 2, 1.0f, Color::white()));
    ASSERT_TRUE(e.Emit({0, 0, 1}, {0, 100, 0}, 2, 1.0f, Color::white()));
    engine.Step();
    const DrawList& list = renderer.drawList();
    const Vertex* v = &list.vertices[list.items[0].firstVertex];
    const float x = e.particles()[0].position.x;
    EXPECT_NEAR(v[0].x, x - 23.0f, 1e-3f);
    EXPECT_NEAR(v[1].x, x + 1.0f, 1e-3f);
    EXPECT_NEAR(v[0].y, -1.0f, 1e-3f);
    EXPECT_NEAR(v[2].y, 1.0f, 1e-3f);
    // Flying up, the same streak stands upright below the particle.
    const float y = e.particles()[1].position.y;
    EXPECT_NEAR(v[4].y, y - 23.0f, 1e-3f);
    EXPECT_NEAR(v[5].y, y + 1.0f, 1e-3f);
    EXPECT_NEAR(v[4].x, 1.0f, 1e-3f);
}

TEST_F(ParticleTest, GivenBackParticlesWithoutEnergyAreDroppedAndFullEmittersRefuse) {
    auto& e = engine.CreateObject("Emitter").AddComponent<ParticleEmitter>();
    e.maxParticles = 3;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(e.Emit({}, {}, 1, 1, Color::white()));
    EXPECT_FALSE(e.Emit({}, {}, 1, 1, Color::white()));
    auto ps = e.GetParticles();
    ps[1].energy = 0;
    e.SetParticles(std::move(ps));
    EXPECT_EQ(e.particleCount(), 2);
    // A component that moves the particles itself switches the emitter's own motion off.
    e.simulates = false;
    auto before = e.particles()[0].position;
    e.GetParticles();
    engine.Step();
    EXPECT_EQ(e.particles()[0].position, before);
    EXPECT_EQ(e.particles()[0].energy, 1.0f);
}

TEST_F(ParticleTest, AKeptArrayGivenBackIsCopiedWithoutItsSpentParticles) {
    auto& e = engine.CreateObject("Emitter").AddComponent<ParticleEmitter>();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(e.Emit({static_cast<float>(i), 0, 0}, {}, 1, 1, Color::white()));
    std::vector<Particle> kept(e.particles().begin(), e.particles().end());
    kept[1].energy = 0;
    e.CopyParticles(kept);
    ASSERT_EQ(e.particleCount(), 2);
    EXPECT_EQ(e.particles()[0].position.x, 0.0f);
    EXPECT_EQ(e.particles()[1].position.x, 2.0f);
    // The giver keeps its array as it was, the spent particle too.
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[1].energy, 0.0f);
    // Its own particles given back leave the set as it is.
    e.CopyParticles(e.particles());
    ASSERT_EQ(e.particleCount(), 2);
    EXPECT_EQ(e.particles()[1].position.x, 2.0f);
}

TEST_F(ParticleTest, ColourAndSizeOverTheLife) {
    auto& e = engine.CreateObject("Emitter").AddComponent<ParticleEmitter>();
    e.colorOverLife = {Color::white(), Color(1, 1, 1, 0)};
    e.sizeOverLife = {1.0f, 3.0f};
    Particle p;
    p.energy = 1;
    p.startEnergy = 2;  // half-way through its life
    p.size = 2;
    p.color = Color(1, 0, 0, 1);
    EXPECT_EQ(e.DrawColor(p), Color(1, 0, 0, 0.5f));
    EXPECT_FLOAT_EQ(e.DrawSize(p), 4.0f);
}

TEST_F(ParticleTest, SystemWaitsItsDelayBurstsAndRemovesItselfWhenDone) {
    auto& go = engine.CreateObject("Explosion");
    auto& child = go.CreateChild("Smoke");
    auto& s = go.AddComponent<ParticleSystem>();
    s.playOnAwake = false;
    s.duration = 0.1f;
    s.minStartLifetime = s.maxStartLifetime = 0.25f;
    s.bursts = {{0.0f, 5, 5}};
    s.destroyWhenDone = true;
    auto& smoke = child.AddComponent<ParticleSystem>();
    smoke.playOnAwake = false;
    smoke.duration = 0.1f;
    smoke.minStartLifetime = smoke.maxStartLifetime = 1.0f;
    smoke.bursts = {{0.0f, 2, 2}};
    s.startDelay = 0.1f;
    s.Play();
    smoke.Play();
    engine.Step();
    EXPECT_EQ(s.particleCount(), 0);  // still waiting
    EXPECT_EQ(smoke.particleCount(), 2);
    for (int i = 0; i < 7; ++i) engine.Step();
    EXPECT_EQ(s.particleCount(), 5);
    Ref<GameObject> ref(go);
    // The parent's particles are gone after a quarter second; the smoke's, and with
    // them the object, after a second.
    for (int i = 0; i < 24; ++i) engine.Step();
    EXPECT_EQ(s.particleCount(), 0);
    EXPECT_TRUE(ref);
    for (int i = 0; i < 30; ++i) engine.Step();
    EXPECT_FALSE(ref);
}

TEST_F(ParticleTest, EmitWithParamsOverridesOnlyWhatIsGiven) {
    auto& s = engine.CreateObject("System").AddComponent<ParticleSystem>();
    s.playOnAwake = false;
    s.minStartSize = s.maxStartSize = 7;
    s.minStartLifetime = s.maxStartLifetime = 3;
    ParticleEmitParams params;
    params.position = Vector3{5, 6, 0};
    params.startSize = 32.0f;
    s.Emit(params);
    s.Emit(1);
    ASSERT_EQ(s.particleCount(), 2);
    EXPECT_EQ(s.particles()[0].position, Vector3(5, 6, 0));
    EXPECT_EQ(s.particles()[0].size, 32.0f);
    EXPECT_EQ(s.particles()[0].energy, 3.0f);
    EXPECT_EQ(s.particles()[1].size, 7.0f);
}

TEST_F(ParticleTest, TrailKeepsPointsWhileMovingAndLetsThemRunOutStandingStill) {
    auto& go = engine.CreateObject("Grenade");
    auto& trail = go.AddComponent<TrailRenderer>();
    trail.SetSharedMaterial(material);
    trail.time = 0.1f;
    engine.Step();
    EXPECT_EQ(trail.positionCount(), 1);  // where it starts
    for (int i = 1; i <= 3; ++i) {
        go.transform().SetPosition({10.0f * i, 0, 0});
        engine.Step();
    }
    EXPECT_EQ(trail.positionCount(), 4);
    ASSERT_FALSE(backend.draws().empty());
    EXPECT_EQ(backend.draws()[0].vertexCount, 8u);  // two vertices a point
    for (int i = 0; i < 8; ++i) engine.Step();
    EXPECT_EQ(trail.positionCount(), 0);
    trail.Clear();
    engine.Step();
    EXPECT_EQ(trail.positionCount(), 1);
}

TEST_F(ParticleTest, CameraViewOffsetShiftsThePictureOnly) {
    camera.SetViewOffset({10, 0});
    float m[16];
    camera.ViewProjection(m);
    EXPECT_NEAR(m[12], -10.0f / 640.0f, 1e-6f);
    EXPECT_EQ(camera.WorldToScreenPoint({0, 0, 0}).x, 640.0f);
}
