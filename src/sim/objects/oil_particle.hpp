#pragma once
// Spilt oil: small blobs thrown by a shot pipe, an oil barrel or a flying oil
// tank. A blob that meets a terrain block sticks to its surface, paints that
// face with oil and makes the block oily; a character touching it gets oily.
// A burning blob sets its neighbours, oily blocks and units alight every 0.1 s
// and is gone after ten of those ticks, about a second. A blob on a burning
// block catches fire.
//
// Blobs move by a fixed-step rule of their own (gravity, then the grid's solid
// cells), with no engine random and no physics engine, so every peer that
// spawns the same blobs ends with the same oily cells. The flames' places come
// from the blob's own seeded stream.

#include <cstdint>

#include "core/random/randomf.hpp"
#include "engine/math/vector.hpp"
#include "terrain/block.hpp"
#include "units/kavox_object.hpp"

namespace World::Doodads {

class DoodadOilParticle : public KavoxObject {
    KAVOX_COMPONENT(DoodadOilParticle, KavoxObject)

  public:
    float SqrRelativeVelocityToSpawnSplash = 10.0f;
    float ImpactParticleSpeedMultipler = 0.5f;
    float MinParticleSpeedMultiplier = 0.2f, MaxParticleSpeedMultiplier = 1.0f;
    engine::Ref<Block> _stuckBlock;
    float _deltaTime = 0.0f;  // time spent free
    float _ttl = 0.0f;
    float _baseScale = 1.0f, _minScale = 0.25f, scale = 1.0f;
    float _flameDeltaTime = 0.0f;
    float _startingDeltaTime = 0.0f;
    float _timeTillFlameSpreads = 0.1f;
    float _fireSpreadRange = 10.0f;
    int _burnHealth = 10;
    bool _onFire = false;
    bool _markedToDie = false;
    bool _explode = false;
    bool colliderOn = true;
    bool gravity = true;
    int offset = 0;
    Randomf random{0};
    engine::Vector2 velocity;
    // The character it touched last step (it leaves the oil when the contact ends).
    engine::Ref<KavoxObject> touching;

    static constexpr float kGravity = -500.0f;
    static constexpr float kInertTime = 0.25f;

    Block* StuckBlock() const;
    // A blob from the "Oil Blob" template (a bare one without it) at `at`, started.
    static DoodadOilParticle* Spawn(engine::Vector2 at, float ttl, engine::Vector2 force,
                                    bool explode);
    // The live blobs of this engine, oldest first.
    static const std::vector<DoodadOilParticle*>& All();

    void Awake() override;
    void OnDestroy() override;
    void Initialize(float ttl, engine::Vector2 force, bool explode);
    void SetAlight();
    void BecomeUnstuck();
    void ShrinkToDeath() { _markedToDie = true; }
    void ShrinkToDeath(float ttl) {
        _markedToDie = true;
        _deltaTime -= ttl;
    }
    // In network play the blob keeps its own steps: the time its frames have
    // passed since it was made, less the steps it has taken of it, and the
    // frame it was made on (which counts none of it).
    double stepClock = 0.0;
    std::uint64_t madeOnFrame = 0;

    // One fixed step of the blob.
    void Step(float dt);
    // Offline the engine's fixed steps step the blob. In network play each
    // engine's fixed steps fall on other frames (where they fall hangs on when
    // its clock began), so the blob takes its steps of the engine's fixed
    // length on its own clock, on its frames, from the frame it was made.
    void FixedUpdate() override;
    void LateUpdate() override;

  private:
    bool IsFree() const { return !_stuckBlock.get() || _markedToDie; }
    void MoveFree(float dt);
    void StayStuck();
    void Burn(float dt);
    void Flame();
    void SetAlightAround();
    void TouchCharacters();
};

}  // namespace World::Doodads
