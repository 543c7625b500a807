#pragma once
// The ricochet bullet, which bounces off walls up to eight times (gaining a
// little life on its first bounces and turning flat shots into diagonal ones),
// and the seeking bullet built on it, which leaves the muzzle slowly, speeds up
// and curves toward the nearest enemy it can see.

#include "projectiles/projectile.hpp"

class GulvaneBullet : public Projectile {
    KAVOX_COMPONENT(GulvaneBullet, Projectile)

  public:
    int bounceCount = 0;
    int maxBounceCount = 8;
    double fireTime = 0.0;
    // Shared by every such bullet of this game and never reset during it:
    // which way the next flat ricochet turns.
    static int& bulletCount();

    void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
              engine::Behaviour* firedBy_) override;
    bool HitWalls() override;

  protected:
    // True when the bullet met a wall (it may have ended there).
    bool Ricochet();
};

class BulletSeeking : public GulvaneBullet {
    KAVOX_COMPONENT(BulletSeeking, GulvaneBullet)

  public:
    float angle = 0.0f;
    float targetX = 0.0f, targetY = 0.0f;
    bool foundMook = false;
    float seekCounter = 0.0f;
    float targetAngle = 0.0f;
    float speed = 100.0f;
    float seekTurningSpeedM = 1.0f;
    float seekSpeedCurrent = 0.0f;
    float seekTurningSpeedLerpM = 4.0f;
    float originalSpeed = 0.0f;
    float seekRange = 80.0f;
    float startSpeedM = 0.3f;

    void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
              engine::Behaviour* firedBy_) override;
    void Start() override;
    void Update() override;
    void ReverseProjectile() override;
    bool HitWalls() override;

  private:
    void Seek();
};
