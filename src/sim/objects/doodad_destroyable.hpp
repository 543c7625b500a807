#pragma once
// A doodad with hit points, a three-frame damage picture (intact, damaged,
// destroyed side by side), collider sets for those three shapes, burning and
// gravity: when its support goes it shakes, falls, crushes what is below, lands
// with a camera shake and may die from the landing. Fences and fragile scenery
// sit on the fragile layer ("DirtyHippie"), where units running or jumping into
// them hit them for a point. Its rules run on every peer; the start of a fall is
// the one decision it shares (the remote call "StartFalling").

#include <cstdint>
#include <optional>
#include <vector>

#include "objects/doodad.hpp"
#include "units/damage_object.hpp"

namespace engine {
class SpriteSM;
}

class DoodadDestroyable : public Doodad {
    KAVOX_COMPONENT(DoodadDestroyable, Doodad)

  public:
    DoodadDestroyable() { isDamageable = true; }

    engine::SpriteSM* sprite = nullptr;
    int spritePixelWidth = 64;
    float spriteInitialX = 0.0f;
    float damageOffsetWidth = 0.0f;
    bool changeSpriteToShowDamage = true;
    float shakeTime = 0.0f;
    bool settled = true, shakeBeforeFalling = true;
    bool createmetalParticlesOnDeath = false, createWoodParticlesOnDeath = false;
    bool createSparksOnDeath = false, createGlassFragmentsOnDeath = true;
    bool createSandParticlesOnFall = false, createBloodOnDeath = false;
    engine::Ref<engine::GameObject> collidersPristine, collidersDamaged, collidersDestroyed;
    std::vector<engine::Ref<engine::GameObject>> prinstineChildren;
    bool isDamaged = false;
    bool destroyOnDeath = false, destroyDoodadOnFall = false, waitForDamageToFall = false;
    bool falling = false, canFall = true, willExplode = true, takeDamageOnFall = true;
    bool crushUnitsAndTerrain = false, dontCrushOnceDestroyed = false;
    bool fallOnReceivingAnyDamage = false, fallOnDisturb = false;
    float screenShakeAmountOnFall = 0.3f;
    float groundHeight = -200.0f;
    engine::Vector3 bottomLeftOffset, topLeftOffset;
    int widthInBlocks = 1, heightInBlocks = 1;
    bool CollapseDoodadsAboveWhenDestroyed = false;
    bool acceptDamageCalls = true;
    bool flamable = false, heatable = false, explosive = false;
    int burnDamage = 0;
    float burnTime = 0.0f, burnCounter = 0.0f, burnUnitsCounter = 0.0f, flameCounter = 0.0f;
    // In network play the fire keeps its own time, as a block's does (the
    // engine's fixed steps fall on other frames on each peer): the time the
    // doodad's frames have passed since it caught, less the steps it has burnt
    // of it, and the frame it caught on (which counts none of it).
    // `fireCounting` says the time is this fire's.
    double fireClock = 0.0;
    std::uint64_t fireCaughtOnFrame = 0;
    bool fireCounting = false;
    bool tintScorchedSprite = false;
    bool deregisterDoodadOnDeath = true;
    float scorchDamage = 1.0f;
    bool SnapToGround = false;
    float previousXOffset = -1.0f;
    bool collapseOnLanding = true;
    bool xyDirty = false;
    float burningFlamesScatterDistance = 6.0f;

    // Resting blocks count it as ground only while this is false.
    bool Falling() const { return falling || shakeTime > 0.0f; }
    // Also the remote call every peer runs when one of them starts the fall.
    void StartFalling(bool forceDisturbAbove);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void Collapse() override;
    // The message "Damage": true when this hit killed it.
    bool Damage(DamageObject damage) override;
    bool DamageOptional(const DamageObject& damage, bool& showBulletHit) override;
    std::optional<bool> ShotHitShows() const override { return true; }
    void Death() override;
    bool SubMergesUnit() override { return !isDead && !isDamaged; }
    void Disturb() override;
    void SetXY(float x_, float y_) override;
    using KavoxObject::SetXY;

    virtual void RunXMovement(float t) { x += xI * t; }
    virtual void Land();
    virtual void Bounce();
    virtual void HitUnits();
    virtual void SetPosition(float xOffset);
    using KavoxObject::SetPosition;
    virtual void GetGroundHeight();
    virtual bool GroundBelowInadiquate(float hitRatio) { return hitRatio <= 0.5f; }
    virtual void TryCollapseAbove();
    virtual void Hurt();
    virtual void MakeEffectsDamaged();
    virtual void MakeEffectsDeath();
    virtual void CreateExplosion();
    // The message "Burn" of burning blocks and fire.
    virtual void Burn(DamageObject damage);
    // The message "SetAlight_Local" of burning ground.
    virtual void SetAlight_Local();
    int BurnCollapsePoint() const { return 3 * health; }

    // The join state: nothing while it stands whole; once worn, its health,
    // whether it shows its damage, the wait before the next hit counts and
    // its scorch, so a peer that joins later wears its copy alike (a dead one
    // comes in the dead doodads' list).
    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;

  protected:
    // The shards' speed: the last hit's push scaled by 0.3, plus `up`.
    engine::Vector2 ShardSpeed(float up) const;
    void SetColliders(bool pristine, bool damaged, bool destroyedSet);
    void ShowFrame(int frame);
    void StartFallingHere();
    void RunBurnLogic(float s);
    // A fire that was not burning before starts its own time on this frame.
    void KeepFireMoment(bool wasBurning);
    // In network play: the fire's steps the frame has brought.
    void RunFireFrame();
    void BurnKillCheck();
};
