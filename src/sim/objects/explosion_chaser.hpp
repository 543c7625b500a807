#pragma once
// A red, pulsing glow that sweeps rightwards across the level and sets off up
// to four staggered lines of blasts behind itself, hurting units and breaking
// the ground. It presses on faster in the left half of the view than in the
// right, so it drives the players on without overtaking the view.
//
// The chaser is the host's: the host moves it by its own camera, draws where
// each blast falls and how big it is from a stream of its own, and sends every
// blast; every peer (the host too) sets off the blasts it is sent, so all
// peers are hit in the same places.

#include <cmath>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/seeded_stream.hpp"

class ExplosionChaser : public engine::Behaviour {
    KAVOX_COMPONENT(ExplosionChaser, engine::Behaviour)

  public:
    struct Blast {
        float x, y;
        bool huge;
        bool operator==(const Blast&) const = default;
    };

    float speed = 80.0f;
    float x = 0.0f;
    float explosionCounter = 0.0f, explosionCounter2 = 0.0f, explosionCounter3 = 0.0f,
          explosionCounter4 = 0.0f;
    float lastExplosionY = 0.0f;
    float delay = 1.0f;
    float spriteSin = 0.0f;

    // The look the chaser is dressed in when it is made: its glow.
    static constexpr const char* kGlowLook = "Explosion Chaser Glow";

    static ExplosionChaser* Instance();
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The glow's colour now: red, its alpha pulsing.
    float GlowAlpha() const { return 0.2f + 0.1f * std::sin(16.0f * spriteSin); }
    // The blasts set off on this peer, in order.
    const std::vector<Blast>& Blasts() const { return blasts_; }

    // A blast the host sent, set off on every peer.
    static void ChaserBlastRPC(float x, float y, bool huge);

  private:
    void Step(float dt);
    float FindGroundY(float minY, float maxY);
    void CreateExplosion(float eX, float eY);
    void SetOff(float eX, float eY, bool huge);

    engine::SeededStream rng_{0x3c4a5e};
    std::vector<Blast> blasts_;
};
