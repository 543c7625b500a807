#pragma once
// Loose debris: a piece that falls under gravity, spins, bounces off the block
// grid, shrinks or fades and dies when its life runs out or it leaves the view.
// Sparks, stones, splinters, leaves, plumes and gibs are shrapnel of different
// templates. Pieces are pooled effects; when many are alive the shrapnel manager
// lets each run only every second or third frame with a longer step.
//
// BloodyShrapnel drips blood along its path while blood is left; Plume drags a
// small fire trail.

#include <memory>

#include "core/pools/poolable_effect.hpp"
#include "core/random/randomf.hpp"
#include "engine/render/sprite_sm.hpp"
#include "units/kavox_object.hpp"
#include "units/unit_enums.hpp"

namespace engine {
class ParticleSystem;
class Collider;
}  // namespace engine
namespace Effects {
class ShrapnelManager;
}

class Shrapnel : public KavoxObject, public Effects::PoolableEffect {
    KAVOX_COMPONENT(Shrapnel, KavoxObject)

  public:
    Shrapnel() = default;

    float r = 0.0f;
    float rI = 0.0f;
    bool rotateAtRightAngles = true;
    float life = 0.0f;
    int timesliceIndex = 0;
    float startLife = 1.0f;
    float t = 0.0f;
    int groundLayer = 0;
    float spriteWidth = 2.0f, spriteHeight = 2.0f;
    float size = 3.0f;
    float lifeM = 1.0f;
    float randomLifeM = 1.0f;
    float frictionM = 1.0f;
    float drag = 0.0f;
    float spriteWidthI = 0.0f, spriteHeightI = 0.0f;
    bool shrink = true;
    bool fades = false;
    bool fadeUVs = false;
    int spritePixelHeight = 2;
    float gravityM = 1.0f;
    bool randomMotion = false;
    float randomMotionM = 1.0f;
    bool collidesWithWalls = true;
    bool seeSawFalling = false;
    float seeSawIntesity = 1.0f;
    float seeSawCounter = 0.0f;
    float seeSawSpeed = 1.0f;
    bool deathOnBounce = false;
    bool bloodSplashOnDeath = false;
    float rotationSpeedMultiplier = 1.0f;
    bool lifeLossOnBounce = false;
    float lifeLossM = 0.2f;
    bool isDead = false;
    float zOffset = 0.0f;
    bool destroyInsideWalls = true;
    engine::Ref<engine::SpriteSM> sprite;
    int seed = 10;
    bool RandomizeSeed = false;
    std::shared_ptr<Randomf> random;
    float xI_randomOnBounce = 0.0f;
    float bounceM = 0.4f;
    float curGravity = 0.0f;
    bool moveWithRestingTransform = false;
    BloodColor bloodColor = BloodColor::Red;
    bool setColorAtStart = false;

    virtual bool ShouldTimeslice() const { return true; }
    // Whether the piece dies once it leaves the view (48 units beyond each edge).
    virtual bool ShouldKillIfNotVisible() const { return shouldKillIfNotVisible_; }
    virtual void SetShouldKillIfNotVisible(bool v) { shouldKillIfNotVisible_ = v; }

    virtual void Launch(float x, float y, float xI, float yI);
    virtual void Launch(float x, float y, float xI, float yI, float rI);
    void SetColor(engine::Color color);
    virtual void Bounce(bool bounceX, bool bounceY);
    virtual void Death();
    // The frame step; false when the piece did not run this frame.
    virtual bool Step();

    void EffectResurrect() override;
    void EffectDie() override;
    void EffectFirstUpdate() override;

    void Awake() override;
    void Start() override;
    void Update() override;

  protected:
    virtual void WakeStep();
    void SetPositionFromXY();
    void ApplyGravity();
    virtual void RunLife();
    virtual void RunMovement();
    virtual void CheckWallCollisions(bool& bounceY, bool& bounceX, float& yIT, float& xIT);
    float UnseededValue() const;

  private:
    float _curRandomOnBounce = 0.0f;
    bool shouldKillIfNotVisible_ = true;
    bool _spriteValuesCached = false;
    engine::Color _originalSpriteColor = engine::Color::white();
    float _originalSpriteWidth = 1.0f, _originalSpriteHeight = 1.0f;
    float _originalSpriteDimY = 2.0f;
    engine::Ref<Effects::ShrapnelManager> _shrapnelManager;
};

class BloodyShrapnel : public Shrapnel {
    KAVOX_COMPONENT(BloodyShrapnel, Shrapnel)

  public:
    BloodyShrapnel() = default;
    using KavoxObject::SetXY;
    engine::Vector2 lastPosition;
    float bloodyM = 1.0f;
    bool hasBloodTrail = true;
    bool onlySmallBloodParticles = false;
    BloodColor color = BloodColor::Red;
    float _bloodyMLeft = 0.0f;

    void SetXY(float x_, float y_) override;
    void Launch(float x, float y, float xI, float yI) override;
    void Launch(float x, float y, float xI, float yI, float rI) override;
    bool Step() override;
    void EffectResurrect() override;
    void EffectFirstUpdate() override;
    // Whether the shrapnel's own step ran in this frame's step (the bloody step
    // also reports false when no blood is left).
    bool baseStepRan() const { return baseStepRan_; }

  protected:
    void WakeStep() override;

  private:
    bool baseStepRan_ = false;
};

class Plume : public Shrapnel {
    KAVOX_COMPONENT(Plume, Shrapnel)

  public:
    Plume() = default;
    engine::Vector3 lastPosition;
    engine::Ref<engine::ParticleSystem> particles;

    void SpawnTrail();
    void UnparentTrail();
    void Launch(float x, float y, float xI, float yI) override;
    void Death() override;
    void EffectResurrect() override;
    void Start() override;
};
