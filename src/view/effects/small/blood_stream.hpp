#pragma once
// A jet of blood squirting from a point for a while: droplets leave the nozzle
// at a fixed rate along a wobbling direction, fly under gravity, and a line is
// drawn through them from the oldest droplet (or the spot where the jet meets
// the ground) to the nozzle; random droplets drop single blood dots. The stream
// switches its object off once its last droplet is gone; a later Restart runs
// it again.

#include <vector>

#include "engine/engine.hpp"
#include "engine/math/vector.hpp"
#include "units/unit_enums.hpp"

namespace engine {
class LineRenderer;
}

struct BloodParticle {
    float x = 0, y = 0, z = 0;
    float xI = 0, yI = 0, zI = 0;
    float life = 2.0f;
    bool alive = true;

    BloodParticle(engine::Vector3 pos, engine::Vector3 velocity)
        : x(pos.x), y(pos.y), z(pos.z), xI(velocity.x), yI(velocity.y), zI(velocity.z) {}
    engine::Vector3 GetPos() const { return {x, y, z}; }
    engine::Vector3 GetVelocity() const { return {xI, yI, zI}; }
    void Run(float t);
};

class BloodStream : public engine::Behaviour {
    KAVOX_COMPONENT(BloodStream, engine::Behaviour)

  public:
    std::vector<BloodParticle> particles;
    engine::Ref<engine::LineRenderer> line;
    float spurtRate = 0.0334f;
    float spurtTime = 1.5f;
    float spurtCounter = 0.0f;
    engine::Vector3 spurtDirection{1, 2, -1};
    int particlesCount = 0;
    float sinOffset = 0, sinOffset2 = 0;
    float sinSpeed = 1, sinSpeed2 = 1;
    float sinSpeedI = 1, sinSpeedISpeed = 1;
    engine::Vector3 hitPos, newHitPos, hitNormal;
    bool hitGround = false;
    int splatCount = 0;
    float materialScrolling = 0.0f;
    float width = 4.0f;
    float force = 20.0f;
    int particlesMade = 0;
    bool started = false;
    float sinWobbleM = 0.7f;
    bool scaleTextureWithLength = true;
    float lostDistance = 0.0f;
    bool dropBlood = true;
    float dropBloodCounter = 0.0f;
    BloodColor color = BloodColor::Red;

    // (Re)starts the jet for `time` seconds at emission speed `force`, line `width`.
    void Restart(float time, float force, float width);

    void Start() override;
    void Update() override;

    void RunParticles(float t);
    void RunDropBlood(float t);
    void DrawLine();
    void RemoveParticles(float t);
};
