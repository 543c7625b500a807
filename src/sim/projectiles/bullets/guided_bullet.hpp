#pragma once
// A hero's special shot that flies to its marked targets one after another,
// finding its way round the block grid instead of flying straight. The hero's
// peer steers it (its copies on the other peers follow the synced position
// and speed and run the same hit tests); it drops a target that is gone, dead
// or already hit, and ends half a second after it has none left.

#include <vector>

#include "projectiles/bullets/hit_list.hpp"
#include "projectiles/bullets/penetrating_bullets.hpp"

class FlyingPathAgent;
class KavoxObject;

class BulletGuidedZentaro : public BulletCoravel {
    KAVOX_COMPONENT(BulletGuidedZentaro, BulletCoravel)

  public:
    // The marked targets, the current one first, and their icons in the same order.
    std::vector<engine::Ref<KavoxObject>> targetUnits;
    HitList<KavoxObject> hitObjects;
    std::vector<engine::Ref<engine::GameObject>> targetIcons;
    engine::Ref<engine::GameObject> bulletTrail;
    bool isHarvockBullet = false;
    float bulletTrailEnableTimer = 0.05f;
    float minimumPathDelay = 0.0f;
    int wallHitCount = 2;
    float projSpeed = 400.0f;
    engine::Ref<FlyingPathAgent> pathAgent;
    bool singleBulletMultipleTargets = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
              engine::Behaviour* firedBy_) override;
    void RunProjectile(float t_) override;
    bool HitWalls() override;
    void HitUnits() override;
    // Ends the bullet (the delayed end once no target is left).
    void Destroy();

  private:
    void DropTarget();
    static void SendIconAway(engine::Ref<engine::GameObject>& icon);
    bool destroyQueued_ = false;
};
