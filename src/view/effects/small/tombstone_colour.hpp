#pragma once
// The tombstone's paint: what flies into the stone (the particles of the sets
// it listens to) leaves white marks on it, drawn into a mask with one alpha byte
// a pixel that the stone's paint layer shows. Each frame the particles that
// reached the stone are its collisions, at most 16 of each set; every one is
// probed along the view from in front of the stone, and where the probe meets
// the stone a mark is painted there: mostly a 3 by 3 dab, sometimes a run of
// nine pixels down from the hit, else one pixel. Marks stay as long as the
// stone stands; the mask goes up to the picture once per set and frame.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/render/image.hpp"

namespace engine {
class ParticleSet;
class RenderComponent;
class SpriteSM;
struct Texture;
}  // namespace engine

class TombstoneColour : public engine::Behaviour {
    KAVOX_COMPONENT(TombstoneColour, engine::Behaviour)

  public:
    static constexpr int kMaxEvents = 16;
    struct CollisionEvent {
        engine::Vector3 intersection;
    };

    std::array<CollisionEvent, kMaxEvents> collisionEvents{};
    // The mask it starts from (its size is the mask's; alpha is read).
    engine::Image sourceTexture;
    // The second picture sharing the mask, or none.
    engine::Ref<engine::RenderComponent> otherTombstone;
    // One alpha byte a pixel, counted from the lower-left pixel, rows upward.
    std::vector<std::uint8_t> paintMask;
    int maskWidth = 0, maskHeight = 0;
    engine::Vector3 rayOrigin, rayDirection{0.0f, 0.0f, 1.0f};
    std::array<engine::Color, 9> whiteDot1{};
    std::array<engine::Color, 9> whiteDot2{};
    // The stone the probes meet: its picture (the mask spans it).
    engine::Ref<engine::SpriteSM> stone;
    // The particles that collide with the stone; with `collideWithBlood` and
    // none given, the effects' blood sprays and drips.
    std::vector<engine::Ref<engine::ParticleSet>> collidingParticles;
    bool collideWithBlood = false;
    // Mask uploads (once per set that hit the stone in a frame).
    int applies = 0;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // One collision callback: up to 16 particles of `set` that reached the
    // stone are painted, and the mask applied once.
    void OnParticleCollision(engine::ParticleSet& set);
    // The probe from in front of (x, y): where on the mask it meets the stone,
    // in mask pixels, or false for a miss.
    bool Probe(float x, float y, engine::Vector2& pixel) const;
    // A mark at mask pixel p with the draw u (over 0.3 a dab, over 0.2 a run
    // down, else a dot); pixels beyond the mask are not written.
    void Paint(engine::Vector2 p, float u);
    std::uint8_t MaskAt(int px, int py) const;

  private:
    void SetPixel(int px, int py, std::uint8_t alpha);
    void Apply();
    engine::SeededStream random_{1};
    // The stone's own paint texture and the pictures that draw it, each with
    // a material of its own: stones of one kind shared their template's, and
    // one stone's paint showed on every other, which drew it on after the
    // stone that made it had gone. A copy of the stone makes its own.
    struct OwnPaint {
        engine::Texture* texture = nullptr;
        engine::Ref<engine::RenderComponent> own, other;
        OwnPaint() = default;
        OwnPaint(const OwnPaint&) {}
        OwnPaint& operator=(const OwnPaint&) { return *this; }
    };
    OwnPaint paint_;
    engine::Image upload_;
};
