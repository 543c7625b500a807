#pragma once
// The shots a hero steers with the direction buttons while holding them: a
// bullet flown by hand, which shoots off at 800 after each press and settles to
// 400, and the teleport marker the teleport flex launches, which drifts where
// it is pushed, passes through everything, and brings its hero to it when it
// ends (by the hero's second flex, the fire button, or straying more than 98
// from him).

#include "projectiles/bullets/penetrating_bullets.hpp"
#include "units/remote_controls.hpp"

class TestMarvadiAnim;

class RemoteBullet : public BulletCoravel, public SteeredProjectile {
    KAVOX_COMPONENT(RemoteBullet, BulletCoravel)

  public:
    float speed = 800.0f;
    float targetSpeed = 400.0f;
    float bulletTrailEnableTimer = 0.0f;
    // The streak behind the bullet (a child object), shown once it has left
    // the muzzle.
    engine::Ref<engine::GameObject> bulletTrail;

    bool StopBeingControlled() const override { return life < 0.3f; }
    float GetSuggestedSpeed() const override { return speed; }
    bool doubleSpeed() const override { return Projectile::doubleSpeed; }
    void SetSpeed(float xi, float yi) override { Projectile::SetSpeed(xi, yi); }
    void SetDoubleSpeedOnAllPeers() override;
    void Death() override { Projectile::Death(); }
    void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
              engine::Behaviour* firedBy_) override;
    void Update() override;
};

class RemoteTeleportTarget : public BulletCoravel, public SteeredProjectile {
    KAVOX_COMPONENT(RemoteTeleportTarget, BulletCoravel)

  public:
    float speed = 120.0f;
    engine::Ref<TestMarvadiAnim> vek;
    float teleportRange = 98.0f;

    bool StopBeingControlled() const override { return life < 0.3f; }
    float GetSuggestedSpeed() const override { return speed; }
    bool doubleSpeed() const override { return Projectile::doubleSpeed; }
    void SetSpeed(float xi, float yi) override { Projectile::SetSpeed(xi, yi); }
    void SetDoubleSpeedOnAllPeers() override;
    // Remembers the hero and takes its place 12 above him.
    void Setup(TestMarvadiAnim* hero);
    // The teleport: the hero lands on the marker (or on an enemy beside it),
    // crushes what he lands on and knocks over those around. Once only.
    void Death() override;
    void Update() override;

    // Nothing meets the marker: it is not even on the map's list of shots, so
    // no wave or shield turns it.
    void CheckSpawnPoint() override {}
    void TryHitUnitsAtSpawn() override {}
    void HitFragile() override {}
    void HitGrenades() override {}
    bool HitWalls() override { return false; }
    void HitHorizontalWalls() override {}
    void HitUnits() override {}
    void HitProjectiles() override {}
    void PlayDeathSound() override;

  private:
    // The hero who teleports: the one set up, or on a peer that only saw the
    // marker fired, its firer.
    TestMarvadiAnim* Hero() const;
    bool teleported_ = false;
};
