#pragma once
// Particles: many small quads kept by one component and drawn by the renderer in
// one batch. `ParticleSet` holds the particles and draws them; the emitter and
// the particle system (particle_emitter.hpp, particle_system.hpp) give them
// birth and motion. Particles live in world space. Each is a square of `size`
// world units around its position, turned by its rotation (or stretched along
// its velocity, `velocityScale`), showing a cell of the
// material's texture (the same cell convention as sprite quads: lower-left
// pixel, y counted down from the sheet's top) and tinted by its colour.
//
// Components beside a set may read the particles, change them and give them
// back each frame (SetParticles); a particle whose energy is 0 or less is gone.

#include <cstdint>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/render_component.hpp"

namespace engine {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float energy = 0.0f;       // seconds left
    float startEnergy = 0.0f;  // seconds at birth
    float size = 1.0f;         // world units across
    float rotation = 0.0f;     // degrees
    float angularVelocity = 0.0f;
    Color color = Color::white();
    int frame = -1;  // a fixed frame of the strip, or -1 to run through it over the life
};

class ParticleSet : public RenderComponent {
    KAVOX_TYPE(ParticleSet, RenderComponent)

  public:
    ~ParticleSet() override = default;
    const TypeInfo& GetType() const override { return StaticType(); }

    // ---- the look ----
    // The first frame's cell, and how many frames lie to its right.
    Vector2 cellLowerLeft{0.0f, 16.0f};
    Vector2 cellSize{16.0f, 16.0f};
    int sheetFrames = 1;
    // Each particle keeps one frame of the strip, drawn at its birth.
    bool randomFrame = false;
    // Colours over the life, evenly spaced from birth to death (none: white);
    // they multiply each particle's own colour.
    std::vector<Color> colorOverLife;
    // Size factors over the life, spaced the same way (none: 1 throughout).
    std::vector<float> sizeOverLife;
    // More are refused once this many live.
    int maxParticles = 20000;
    // 0: each particle is a square. Otherwise it is a streak along its
    // velocity, `size` wide and `size` + |velocityScale| x its speed long,
    // reaching ahead of its position for a positive scale and trailing behind
    // it for a negative one (its rotation is then ignored).
    float velocityScale = 0.0f;

    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // A copy of the particles, to change and give back.
    std::vector<Particle> GetParticles() const { return particles_; }
    // Replaces the particles; those with no energy left are dropped.
    void SetParticles(std::vector<Particle> particles);
    // The same with a copy of `particles`, made in the set's own room (a caller
    // that keeps its array gives it back each frame with no new allocation).
    void CopyParticles(const std::vector<Particle>& particles);
    void ClearParticles() { particles_.clear(); }
    // Adds one particle as it is; false when the set is full.
    bool Add(const Particle& p);

    // The colour a particle is drawn in now.
    Color DrawColor(const Particle& p) const;
    // The size it is drawn at now.
    float DrawSize(const Particle& p) const;
    void Collect(DrawList& list) override;

  protected:
    ParticleSet() = default;
    ParticleSet(const ParticleSet& o);
    void Awake() override;
    // Drops particles with no energy left, keeping the order of the others.
    void RemoveDead();
    // Draws of this set's own stream: a float in [0, 1) and a frame of the sheet.
    float Random01() { return static_cast<float>(random_.NextDouble()); }
    int RandomFrame() { return sheetFrames > 1 ? random_.Next(sheetFrames) : 0; }

    std::vector<Particle> particles_;

  private:
    SeededStream random_{1};
};

}  // namespace engine
