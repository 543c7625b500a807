#pragma once
// The satchel pack: a thrown charge that flies as a shot under its own gravity,
// feels its way along walls, floors and ceilings with short rays, and blows up
// when its fuse (the shot's life) runs out. It does no harm on contact. Fired
// against a wall or a ceiling it sticks there; it sticks to the boss parts it
// meets in flight and to the enemy it flies into, and rides on him. A boss may
// swallow it, and is then told when it goes off inside.
//
// Who it sticks to is the owner's decision, sent to every peer (StickToUnit);
// the damage of its blast is dealt on the owner's peer alone, the fire around it
// and the looks on every peer.

#include <string>

#include "projectiles/projectile.hpp"

class Unit;

// Which way a bounce went, for the puff it makes.
enum class SatchelBounce : int { Down = 0, Up = 1, Left = 2, Right = 3 };

class SachelPack : public Projectile {
    KAVOX_COMPONENT(SachelPack, Projectile)

  public:
    float range = 28.0f;
    // The blast's push is 40 times this.
    float blastForce = 20.0f;
    float heightOffGround = 2.0f;
    engine::Ref<Unit> stuckToUnit;
    engine::Vector3 stuckTolocalPos;
    float bounceYM = 0.3f;
    float bounceXM = 0.7f;
    float frictionM = 0.4f;
    float bounceVolumeM = 1.0f;
    // Sticks to the wall or ceiling it is fired against.
    bool sticky = false;
    // Sticks to the enemy it flies into.
    bool stickyToUnits = false;
    bool stuckLeft = false, stuckRight = false, stuckUp = false;
    engine::Ref<engine::GameObject> objectThatHasSwallowedMe;
    int projectileHitCount = 0;
    float hitProjectileDelay = 0.0f;
    // Keeps riding on its unit after the unit died.
    bool stickToDeadUnit = false;

    // Its clips, by name: stuck, bouncing, and its blast.
    std::string stuckSound = "satchel_stick";
    std::string bounceSound = "satchel_bounce";
    std::string deathSound = "satchel_blast";

    // The owner tries the enemy it is in; then the unit it is given (a hero
    // throwing it onto the enemy he holds passes `stickToDeadUnit`).
    virtual void TryStickToUnit();
    virtual void TryStickToUnit(Unit* unit, bool stickToDeadUnit_);
    virtual void PlayStuckSound(float v);
    virtual void MakeBounceEffect(SatchelBounce direction, engine::Vector3 pos);
    virtual void PlayBounceSound(float velocity);
    virtual void ApplyGravity();

    // Remote calls of the owner: it rides on the unit at that local position
    // (nothing when the unit is gone); it comes off and never sticks to a unit again.
    void StickToUnit(Unit* unit, engine::Vector3 stucklocalPos);
    void DetachFromUnit();
    void SwallowedByObject(engine::GameObject* swallower);
    void NoLongerSwallowedByObject();
    bool StuckToSurface() const { return stuckUp || stuckLeft || stuckRight; }

    void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
              engine::Behaviour* firedBy_) override;
    void CheckSpawnPoint() override;
    void Update() override;
    void HitFragile() override;
    void RunDamageBackground(float) override {}
    bool HitWalls() override;
    void HitUnits() override;
    void HitProjectiles() override;
    void Death() override;
    // The fuse's end is a death too: a swallower hears of it.
    void RunLife() override;
    void PlayDeathSound() override;
    void OnDestroy() override;

  protected:
    // The blast: ground, units and shots on the owner's peer; fire and looks everywhere.
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
    // The ground and the fragile layer, which the satchel's rays feel for.
    int SurfaceMask() const { return groundLayer | fragileLayer; }
    // The keep-stuck checks: a support that is gone lets it fall. The ceiling
    // and side rays reach `up` and `side` past the height kept off the surface.
    void KeepStuck(int mask, float up, float side);
    // Rides on its unit; the owner lets go of a dead one that has nearly stopped
    // (`evenWhenKept`: whatever `stickToDeadUnit` says).
    void RideOnUnit(bool evenWhenKept);
    void StopDead() { xI = yI = 0.0f; }
    // What the ray hit: a saw blade, or a boss's part.
    bool HitSawBlade() const;
    bool HitBossPart() const;
    void PlayClip(const std::string& clip, float volume, float pitch = 1.0f);
    // Tells the swallower, once, that it goes off inside.
    void TellSwallower();

  private:
    bool toldSwallower_ = false;
};
