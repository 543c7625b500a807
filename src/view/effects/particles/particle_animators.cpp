/*
 * Steers particles outside their emitters. The collision animator copies its emitter's particles
 * into its own array, advances them and copies them back; the array stays readable through
 * GetParticles. Followers read it in LateUpdate and fill their own emitters from it. Apart from
 * these, the wind components share one force, which a single controller eases towards random gusts
 * and each copies to its emitter.
 */
#include "effects/particles/particle_animators.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/effects_random.hpp"
#include "core/random/level_seed.hpp"
#include "effects/blood/background_blood_spray.hpp"
#include "effects/effects_controller.hpp"
#include "engine/physics/layers.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "objects/critters.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "wind/wind_controller.hpp"

KAVOX_REGISTER(ParticleAnimatorCustom) {}
KAVOX_REGISTER(ParticleCollisionAnimator) {}
KAVOX_REGISTER(ParticleFollowAnimator) {}
KAVOX_REGISTER(ParticleVapourTrailFollowAnimator) {}
KAVOX_REGISTER(ParticlesWind) {}

using engine::Particle;
using engine::Vector3;
using EC = EffectsController;

// Reads the emitter at most once; after that it returns the array as it stands, so a subclass must
// refill particles and set hasParticles itself. The reference is to the live array, and a caller's
// writes stay in it.
std::vector<Particle>& ParticleAnimatorCustom::GetParticles() {
    if (!hasParticles) {
        if (auto* e = GetComponent<engine::ParticleEmitter>()) particles = e->GetParticles();
        hasParticles = true;
    }
    return particles;
}

// ---- the collision animator ----

void ParticleCollisionAnimator::Start() {
    emitter = GetComponent<engine::ParticleEmitter>();
    // This animator moves and ages the particles; the emitter only drops the spent ones.
    if (emitter) emitter->simulates = false;
    groundLayer =
        engine::LayerMask::GetMask({"Ground", "DirtyHippie", "Platform", "IndestructibleGround"});
}

void ParticleCollisionAnimator::Update() {
    bledTrail = false;
    if (!emitter) return;
    particleCount = emitter->particleCount();
    if (particleCount == 0) return;
    int n = particleCount;
    // Uses the average speed of the frame before. Fast sprays are split later: 900 slow particles
    // pass the threshold of 480 and take two turns, 900 fast ones count as 450 and take one.
    if (_avgSpeed > 200.0f) n /= 2;
    int s = 1;
    // The thresholds must ascend, since the first one not passed ends the search.
    for (int threshold : _particleTimesliceThresholds) {
        if (threshold < n)
            s += 1;
        else
            break;
    }
    // A particle is advanced once in s frames, so its step covers s frames of time.
    const float dt = engine::Time::deltaTime() * static_cast<float>(s);
    // The emitter's particles are copied into this animator's own array, in
    // the room it kept from the frame before.
    const std::vector<Particle>& live = emitter->particles();
    particles.assign(live.begin(), live.end());
    hasParticles = true;
    _timesliceCounter += 1;
    _avgSpeed = 0.0f;
    const auto now = static_cast<float>(engine::Time::time());
    // Trail periods since the last trail: 0.0632 s at a frequency of 0.0316 gives 2. ParticleStep
    // scales its number of trail drops by it.
    const float f = (now - lastBloodTrailTime) / bloodTrailFrequency;
    // The share of speed kept over this step: dampeningM 2 and dt 0.02 keep 0.96.
    const float d = 1.0f - dt * dampeningM;
    // May be null; particles then fly on without hitting anything.
    auto* collision = engine::Engine::Current().FindService<MapCollision>();
    int processed = 0;
    // The counter shifts the starting index each frame: with s = 2 and a counter of 7, this frame
    // takes particles 1, 3, 5 and so on.
    for (std::size_t i = static_cast<std::size_t>(_timesliceCounter % s); i < particles.size();
         i += static_cast<std::size_t>(s)) {
        Particle& p = particles[i];
        if (p.size <= 0.0f || p.energy <= 0.0f) continue;
        // The visibility test is spread out: when all particles advance every frame, each is
        // tested on every sixth. One that fails is spent at once.
        if ((static_cast<int>(i) + _timesliceCounter) % 6 == 0 &&
            !SortOfFollow::IsItSortOfVisible(p.position.x, p.position.y, 96.0f, 96.0f)) {
            p.energy = 0.0f;
            continue;
        }
        Vector3 v = p.velocity;
        // The speed before this step's forces. The ray length, the split kick and the average all
        // use this value, not the updated one.
        const float m = v.magnitude();
        float g = gravity;
        float wx = 0.0f;
        // A particle in a wind cell is carried by it.
        const int wc = Map::GetCollumn(p.position.x), wr = Map::GetRow(p.position.y);
        if (WindController::PositionHasWind(wc, wr)) {
            float xs = 0.0f, ys = 0.0f;
            WindController::GetWindSpeedSafe(wc, wr, xs, ys);
            wx = 0.3f * xs;
            // The wind replaces gravity here. g is subtracted from v.y below, so the minus sign
            // makes a positive ys lift the particle.
            g = -0.3f * ys;
        }
        if (Map::IsBlockQuicksand(p.position.x, p.position.y)) {
            v.x = 0.0f;
            g *= 0.1f;
            v.y = std::clamp(v.y, -2.0f, 5.0f);
            // This comes on top of the ordinary energy loss further down.
            p.energy -= 16.0f * dt;
        }
        if (randomMotion) {
            v.x = dt * wx + d * (v.x + randomMotionM * (1.0f - 2.0f * EffectsRandom::value()));
            v.y = d * (v.y + randomMotionM * (1.0f - 2.0f * EffectsRandom::value())) - dt * g;
            // No particle is added: the one there is kicked in a random direction, about twice a
            // second, and lives a little longer for it. The kick scales with its speed m.
            if (splits && p.energy > emitter->minEnergy * 0.5f &&
                EffectsRandom::value() < 2.0f * dt) {
                const Vector3 dir = EffectsRandom::onUnitSphere();
                v = v * 0.8f + dir * (0.4f * m);
                p.energy += 0.1f;
            }
        } else {
            v.x = d * v.x + dt * wx;
            v.y = d * v.y - dt * g;
        }
        v.z = 0.0f;
        p.energy -= dt * particleEnergyLossM;
        if (resetParticleAngleOnCollision) p.rotation += dt * p.angularVelocity;
        // Growth is in proportion to the size, and a negative growSizeM, as by default, shrinks
        // the particle.
        p.size += dt * p.size * growSizeM;

        bool collided = false;
        if (collidesWithGround && collision && m > 0.0f) {
            // The ray reaches past the coming step: speed 100 and dt 0.02 give 4 + 16 = 20 units.
            // A hit is therefore only a candidate, and the cases below decide whether the step
            // really touches it.
            auto hit =
                collision->Raycast(p.position, v.normalized(), m * 2.0f * dt + 16.0f, groundLayer);
            if (hit) {
                const Vector3 nrm = hit->normal, h = hit->point;
                // The coming step, cut short on contact so that the particle's edge rests on the
                // surface. With y 10, yIT -3, r 1 and ground at 7.5, the edge would reach 6, so
                // yIT becomes -1.5 and the centre stops at 8.5.
                float xIT = dt * v.x, yIT = dt * v.y;
                const float r = p.size / 2.0f;
                DirectionEnum dir = DirectionEnum::Any;
                // dir is the side the surface faces. Vertical is tried first, so a slope with
                // normal (0.7, 0.7) counts as floor.
                if (nrm.y >= 0.5f)
                    dir = DirectionEnum::Up;
                else if (nrm.y <= -0.5f)
                    dir = DirectionEnum::Down;
                else if (nrm.x >= 0.5f)
                    dir = DirectionEnum::Right;
                else if (nrm.x <= -0.5f)
                    dir = DirectionEnum::Left;
                const float x = p.position.x, y = p.position.y;
                switch (dir) {
                    case DirectionEnum::Up:
                        if (h.y > y + yIT - r) {
                            yIT = h.y - y + r;
                            collided = true;
                        }
                        break;
                    case DirectionEnum::Down:
                        if (h.y < y + yIT + r) {
                            yIT = h.y - y - r;
                            collided = true;
                        }
                        break;
                    case DirectionEnum::Left:
                        if (h.x < x + xIT + r) {
                            xIT = h.x - x - r;
                            collided = true;
                        }
                        break;
                    case DirectionEnum::Right:
                        if (h.x > x + xIT - r) {
                            xIT = h.x - x + r;
                            collided = true;
                        }
                        break;
                    default:
                        break;
                }
                if (collided) {
                    // A critter the particle came down on notices it.
                    Critter::ParticleHitAt(h);
                    if (resetParticleAngleOnCollision) {
                        p.rotation = 0.0f;
                        // Taken from v before the bounce below slows it, so the spin follows the
                        // speed of arrival.
                        p.angularVelocity = 30.0f * v.x;
                    }
                    // Tested before the collision loss is taken off, so a particle that dies in
                    // this hit can still leave its stain.
                    if (leavesDecals && p.energy > minEnergyDecal && hit->object)
                        hit->object->SendMessage(
                            "CreateDecal", DecalInfo(DecalType::Bloody, color, p.position, dir,
                                                     static_cast<float>(decalEffectSize), nrm));
                    // With no loss set, contact still drains 2 energy a second.
                    p.energy -= collisionEnergyLoss > 0.0f ? collisionEnergyLoss : 2.0f * dt;
                    const bool floor = dir == DirectionEnum::Up;
                    if (p.energy > 0.0f) {
                        p.position += Vector3{xIT, yIT, 0.0f};
                        // Mirrors v about the normal and then slows it: (10, -20) on a flat floor
                        // becomes (10, 20), and at 0.35 (3.5, 7).
                        v = (v - nrm * (2.0f * (v.x * nrm.x + v.y * nrm.y + v.z * nrm.z))) *
                            collisionSpeedM;
                    } else if (floor && createSplashParticles) {
                        if (p.size > 3.0f)
                            EC::CreateBloodSmallSplashEffect(color, x, h.y, v.x, v.y);
                        else if (p.size >= 1.8f)
                            EC::CreateBloodTinySplashEffect(color, x, h.y, v.x, v.y);
                    }
                    // Independent of the branch above: the particle ends on the floor even with
                    // energy left, and its splash then gets the velocity after the bounce.
                    if (floor && createSplashParticlesAndDie) {
                        if (p.size > 3.0f)
                            EC::CreateBloodSplashEffect(color, x, h.y, v.x, v.y);
                        else if (p.size > 2.0f)
                            EC::CreateBloodSmallSplashEffect(color, x, h.y, v.x, v.y);
                        else if (p.size >= 1.8f)
                            EC::CreateBloodTinySplashEffect(color, x, h.y, v.x, v.y);
                        p.energy = 0.0f;
                    }
                }
            }
        }
        p.velocity = v;
        // A collided particle was already placed above; stepping it again would carry it into the
        // surface. It also skips fading and trailing for this step.
        if (!collided && p.size > 0.01f && p.energy > 0.0f) ParticleStep(p, dt, f);
        _avgSpeed += m;
        ++processed;
    }
    // Goes back whole, including the particles whose turn it was not.
    emitter->CopyParticles(particles);
    if (processed > 0) _avgSpeed /= static_cast<float>(processed);
    // Set after the loop, so that all particles of this frame measure their trail from the same
    // moment.
    if (bledTrail) lastBloodTrailTime = now;
}

// Expects p.velocity to be updated already. The move comes first, and the trail is then laid back
// along the path just covered.
void ParticleCollisionAnimator::ParticleStep(Particle& p, float dt, float f) {
    const Vector3 v = p.velocity;
    p.position += v * dt;
    // The last quarter of the particle's life. Without linearFade the alpha falls only here:
    // startEnergy 2 gives q 0.5, so at energy 0.25 the alpha is 0.5.
    const float q = p.startEnergy * 0.25f;
    if (fadeColor) {
        if (linearFade && p.startEnergy > 0.0f)
            p.color.a = p.energy / p.startEnergy;
        else if (!linearFade && p.energy < q && q > 0.0f)
            p.color.a = p.energy / q;
    }
    if (fadeSize && p.energy < q) {
        // A startEnergy of 2 shrinks it by 8 units a second, and falling below 0.3 ends it early.
        p.size -= 4.0f * p.startEnergy * dt;
        if (p.size < 0.3f) p.energy = 0.0f;
    }
    // Trail drops for this step, at most 3. Energy 5 with f = 2 gives (2 - 1) * 2 = 2; at energy
    // 2.5 or less there are none.
    const int k = std::min(static_cast<int>((p.energy * 0.4f - 1.0f) * f), 3);
    if (trailBlood) {
        if (k >= 1) {
            bledTrail = true;
            for (int j = 0; j < k; ++j) {
                // Spaces the drops evenly: for k = 2, e is 1 and then 0.5, the start of the step
                // and its middle.
                const float e = 1.0f - static_cast<float>(j) / static_cast<float>(k);
                const float scale = EffectsRandom::value() < 0.3f * p.startEnergy ? 1.3f : 1.0f;
                EC::CreateBloodParticlesDots(color, p.position.x - e * v.x * dt,
                                             p.position.y - e * v.y * dt, p.position.z + 0.1f, 1,
                                             0.0f, 0.0f, 3.0f, 0.6f * v.x, 0.6f * v.y, scale);
            }
        }
    } else if (trailDust && p.energy > 2.0f && k >= 1) {
        bledTrail = true;
        for (int j = 0; j < k; ++j) {
            const float e = 1.0f - static_cast<float>(j) / static_cast<float>(k);
            EC::CreateDustParticles(p.position.x - e * v.x * dt, p.position.y - e * v.y * dt, 1,
                                    0.0f, 6.0f * p.energy, 0.6f * v.x, 0.6f * v.y);
        }
    }
}

// ---- followers ----

void ParticleFollowAnimator::Start() {
    emitter = GetComponent<engine::ParticleEmitter>();
    // This emitter's particles are replaced in LateUpdate, so it must not move them itself.
    if (emitter) emitter->simulates = false;
    if (followingParticles && !followingParticlesAnimator)
        followingParticlesAnimator = followingParticles->GetComponent<ParticleAnimatorCustom>();
}

void ParticleFollowAnimator::LateUpdate() {
    if (!followingParticlesAnimator || !emitter) return;
    // A reference, so the shift and shrink below change the followed animator's own array, though
    // not its emitter. A collision animator refills that array on its next pass with live
    // particles.
    std::vector<Particle>& followed = followingParticlesAnimator->GetParticles();
    for (Particle& p : followed) {
        p.position -= p.velocity.normalized() * followDist;
        p.size *= followSizeM;
    }
    particles = followed;
    // Lets another follower take this one as its source through GetParticles.
    hasParticles = true;
    emitter->SetParticles(particles);
}

void ParticleVapourTrailFollowAnimator::Start() {
    emitter = GetComponent<engine::ParticleEmitter>();
    if (emitter) emitter->simulates = false;
    if (followingParticles && !emitterAnimator)
        emitterAnimator = followingParticles->GetComponent<ParticleAnimatorCustom>();
}

// Copies one random particle, so from must not be empty; LateUpdate calls it only with more than
// 3. A draw with under 0.5 energy adds nothing and is not repeated.
void ParticleVapourTrailFollowAnimator::Release(const std::vector<Particle>& from, float speedM) {
    Particle p =
        from[static_cast<std::size_t>(EffectsRandom::Range(0, static_cast<int>(from.size())))];
    if (p.energy < 0.5f) return;
    p.position -= p.velocity.normalized() * followDist;
    p.velocity *= speedM;
    p.size = size;
    particles.push_back(p);
}

void ParticleVapourTrailFollowAnimator::LateUpdate() {
    particleVapourCounter += engine::Time::deltaTime();
    if (!(particleVapourCounter > 0.033f)) return;
    // Keeps the remainder, so the pace holds at about 30 ticks a second: 0.05 leaves 0.0166. One
    // frame runs one tick at most.
    particleVapourCounter -= 0.0334f;
    if (!emitter || !emitterAnimator) return;
    particles = emitter->GetParticles();
    const std::vector<Particle>& followed = emitterAnimator->GetParticles();
    const std::size_t count = followed.size();
    if (count > 3)
        Release(followed, 0.95f);
    else if (!particles.empty())
        particles.erase(particles.begin());
    if (count > 15) Release(followed, 0.9f);
    if (count > 30) Release(followed, 0.9f);
    // Aims at a third of the followed count: with 30 followed, an eleventh particle makes the
    // front one go. Only one goes each tick.
    if (particles.size() > count / 3 && !particles.empty()) particles.erase(particles.begin());
    emitter->SetParticles(particles);
}

// ---- wind ----

namespace {
struct WindState {
    Vector3 force{0, 1, 0};
    bool hasController = false;
};
// Shared by the wind components through the static accessors below.
engine::EngineLocal<WindState> g_wind;
}  // namespace

Vector3& ParticlesWind::currentParticlesForce() {
    return g_wind->force;
}
bool& ParticlesWind::hasController() {
    return g_wind->hasController;
}

// The salt of the gusts' stream of looks ("gust").
constexpr std::uint64_t kGustsSalt = 0x67757374u;

// The claim is cleared in Awake and taken in Start, so the first component to start becomes the
// controller. This relies on the Awakes of a level running before its Starts.
void ParticlesWind::Awake() {
    hasController() = false;
}

void ParticlesWind::Start() {
    currentParticlesForce() = {7, 12, 0};
    particlesForce = {7, 12, 0};
    pA = GetComponent<engine::ParticleEmitter>();
    if (!hasController()) {
        hasController() = true;
        controller = true;
        gusts = engine::SeededStream(level_seed::Of(level_seed::CellKey(0, 0), kGustsSalt));
    }
}

void ParticlesWind::Update() {
    const float dt = engine::Time::deltaTime();
    if (controller) {
        windCounter += dt;
        if (windCounter > 0.5f) {
            // Sends the counter below its limit so that the next gust waits 0.5 to 3.5 s: from
            // 0.51 a draw of 0.5 leaves -1.49. The order of the draws here is part of the seeded
            // pattern; changing it changes the gusts.
            windCounter -= 0.5f + 3.0f * static_cast<float>(gusts.NextDouble());
            const float across = static_cast<float>(gusts.NextDouble());
            particlesForce = {5.0f + 20.0f * across,
                              15.0f + 15.0f * static_cast<float>(gusts.NextDouble()), 0.0f};
        }
        // The clamp stops a long frame from overshooting: dt 0.2 gives 1.8, held to 1, which lands
        // exactly on the target.
        const float t = std::clamp(9.0f * dt, 0.0f, 1.0f);
        Vector3& f = currentParticlesForce();
        f = f + (particlesForce - f) * t;
    }
    if (pA) pA->force = currentParticlesForce();
}
