/*
 * Simulates a jet as a queue of particles, oldest first, and draws one line through them. Restart
 * sets up a run; each Update then advances the wobble, emits and moves particles, may shed dots,
 * draws, and last handles ground hits and expiry. Hits found there therefore shape the next
 * frame's line. particlesCount bounds the drawn points, so it has to follow the vector's size.
 */
#include "effects/small/blood_stream.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/effects_random.hpp"
#include "effects/effects_controller.hpp"
#include "engine/render/mesh.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"

KAVOX_REGISTER(BloodStream) {}

namespace {
// The jet meets only the ground layer.
constexpr int kJetLayers = 1 << 8;
}  // namespace

void BloodParticle::Run(float t) {
    // A particle keeps falling, and stays in the line, for 0.2 past the end of its life.
    // RemoveParticles uses the same limit.
    if (life <= -0.2f) return;
    life -= t;
    x += xI * t;
    y += yI * t;
    z += zI * t;
    yI -= 700.0f * t;
}

void BloodStream::Start() {
    line = GetComponent<engine::LineRenderer>();
    // Restart may have run before Start; its values are then kept.
    if (!started) Restart(spurtTime, 80.0f, width);
}

void BloodStream::Restart(float time, float force_, float width_) {
    spurtTime = time;
    width = width_;
    force = force_;
    started = true;
    gameObject().SetActive(true);
    particles.clear();
    particlesCount = 0;
    sinOffset = EffectsRandom::value() * 6.0f;
    sinSpeed = EffectsRandom::value() * 10.0f + 8.0f;
    sinOffset2 = EffectsRandom::value() * 6.0f;
    sinSpeed2 = EffectsRandom::value() * 8.0f + 4.0f;
    sinSpeedISpeed = EffectsRandom::value() * 14.0f + 12.0f;
    sinSpeedI = EffectsRandom::value() * 5.0f + 2.0f;
    // A full counter makes the RunParticles call below emit the first particle at once.
    spurtCounter = spurtRate;
    particlesMade = 0;
    // A restarted jet draws again, whatever its last run ended with.
    if (auto* l = line.get()) l->SetEnabled(true);
    RunParticles(0.001f);
}

void BloodStream::Update() {
    // A hitch of 0.1 counts as 0.0334, which bounds the fall and the ray length of one frame.
    const float t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    spurtTime -= t;
    particlesCount = static_cast<int>(particles.size());
    sinSpeedI += t * sinSpeedISpeed;
    // This wave's speed itself swings between 0.3 and 1.7 times sinSpeed.
    sinOffset += t * sinSpeed * (std::sin(sinSpeedI) * 0.7f + 1.0f);
    sinOffset2 += t * sinSpeed2;
    RunParticles(t);
    if (dropBlood) RunDropBlood(t);
    if (particlesCount < 1) {
        gameObject().SetActive(false);
    } else if (particlesCount > 1) {
        // A lone particle makes a line only while the jet spurts, as the emitter is then the
        // second point.
        DrawLine();
    } else if (spurtTime > 0.0f) {
        DrawLine();
    } else {
        gameObject().SetActive(false);
    }
    if (particlesCount > 0) RemoveParticles(t);
}

void BloodStream::RunParticles(float t) {
    if (spurtTime > 0.0f) {
        spurtCounter += t;
        if (spurtCounter > spurtRate) {
            spurtCounter -= spurtRate;
            const engine::Vector3 dir = transform().rotation() * spurtDirection;
            // Varies the force, not the direction: with sinWobbleM 1 the factor stays within 0.84
            // and 1.16.
            const float wobble =
                sinWobbleM * (std::sin(sinOffset + std::sin(2.0f * sinOffset2) * 0.5f) * 0.08f +
                              std::sin(sinOffset2) * 0.08f) +
                1.0f;
            particles.emplace_back(transform().position(), dir * (force * wobble));
            particlesCount += 1;
            particlesMade += 1;
        }
    }
    // Includes the newborn, so it leaves the emitter's position in the same call.
    for (BloodParticle& p : particles) p.Run(t);
}

void BloodStream::RunDropBlood(float t) {
    if (particles.size() < 3) return;
    dropBloodCounter += t;
    if (dropBloodCounter <= 0.05f) return;
    // One subtraction keeps up, since t is at most 0.0334 a frame.
    dropBloodCounter -= 0.05f;
    const BloodParticle& p = particles[static_cast<std::size_t>(
        EffectsRandom::Range(0, static_cast<int>(particles.size())))];
    EffectsController::CreateBloodParticlesDots(color, p.x, p.y, p.z + 0.1f, 1, 0.0f, 0.0f, 3.0f,
                                                p.xI, p.yI, 1.0f);
}

void BloodStream::RemoveParticles(float t) {
    const bool canCast = gameObject().engine().FindService<MapCollision>() != nullptr;
    for (int i = 0; canCast && i < particlesCount && i < static_cast<int>(particles.size()); ++i) {
        BloodParticle& p = particles[static_cast<std::size_t>(i)];
        if (!(p.life > 0.0f && p.alive)) continue;
        const engine::Vector3 v = p.GetVelocity();
        const float speed = v.magnitude();
        if (speed <= 0.0f) continue;
        // The ray starts two steps back and ends two ahead: at speed 300 and t 0.02 it starts 12
        // behind and is 24 long. The speed test above avoids a division by zero.
        const auto hit = Map::Collision().Raycast(p.GetPos() - v * (t * 2.0f), v * (1.0f / speed),
                                                  speed * 4.0f * t, kJetLayers);
        if (!hit) continue;
        newHitPos = hit->point;
        hitNormal = hit->normal;
        hitGround = true;
        p.alive = false;
        p.life = 0.0f;
        splatCount -= 1;
        if (splatCount <= 0) {
            splatCount = 1;
            newHitPos = newHitPos + hitNormal * 0.01f;
        }
        // Only a hit among the three oldest particles anchors the line's tail, sunk 0.1 into the
        // surface.
        if (i <= 2)
            hitPos = newHitPos - hitNormal * 0.1f;
        else
            hitGround = false;
    }
    // At most one particle leaves per frame, from the front.
    if (!particles.empty() && particles.front().life <= -0.2f) {
        if (particles.size() >= 2)
            lostDistance += (particles[1].GetPos() - particles[0].GetPos()).magnitude();
        particles.erase(particles.begin());
        particlesCount = static_cast<int>(particles.size());
    }
    if (scaleTextureWithLength && particlesCount >= 3) {
        float length = 0.0f;
        for (std::size_t i = 1; i < particles.size(); ++i)
            length += (particles[i].GetPos() - particles[i - 1].GetPos()).magnitude();
        // The texture stretches along the jet, on the line's own material.
        if (engine::LineRenderer* l = line.get())
            l->material().SetMainTextureScale({length / 60.0f, 1.0f});
    }
}

void BloodStream::DrawLine() {
    engine::LineRenderer* l = line.get();
    if (!l) return;
    // While spurting, the emitter is an extra last point: 5 particles give 6 points, and index 5
    // is the transform.
    const int n = spurtTime > 0.0f ? particlesCount + 1 : particlesCount;
    if (n < 2) {
        l->SetEnabled(false);
        return;
    }
    l->SetEnabled(true);
    l->SetPositionCount(n);
    l->startWidth = (static_cast<float>(n) * 0.02f + 0.9f) * width;
    // Over the last second of the spurt the end narrows from 40% to 4% of the start width.
    l->endWidth = l->startWidth * std::clamp(spurtTime, 0.1f, 1.0f) * 0.4f;
    if (spurtTime > 0.0f) l->SetPosition(particlesCount, transform().position());
    const int h = hitGround ? 1 : 0;
    for (int i = 0; i < static_cast<int>(particles.size()); ++i) {
        const int point = i + h;
        // With a ground hit the particles shift up one slot to free slot 0 for hitPos. Of 5
        // particles the first four take slots 1 to 4 and the newest is left out.
        if (point >= particlesCount || point >= n) continue;
        l->SetPosition(point, particles[static_cast<std::size_t>(i)].GetPos());
    }
    if (hitGround) l->SetPosition(0, hitPos);
}
