// The guided bullet's targets, steering and hit tests.

#include "projectiles/bullets/guided_bullet.hpp"

#include <cmath>

#include "ai/flying_path_agent.hpp"
#include "engine/engine.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "projectiles/bullets/bullet_looks.hpp"
#include "units/kavox_object.hpp"
#include "units/unit.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_searches.hpp"

void BulletGuidedZentaro::Awake() {
    BulletCoravel::Awake();
    hitObjects.Clear();
    // The trail stays off for the first 0.05 s of flight; RunProjectile counts the timer down and
    // turns it on.
    if (bulletTrail) bulletTrail->SetActive(false);
    bulletTrailEnableTimer = 0.05f;
    // Such a bullet may strike as many walls as it may pierce units.
    if (isHarvockBullet) wallHitCount = maxPenetrations;
}

void BulletGuidedZentaro::Start() {
    BulletCoravel::Start();
    // May be null, so every use in RunProjectile checks it first.
    pathAgent = GetComponent<FlyingPathAgent>();
    SetSyncingInternal(true);
}

void BulletGuidedZentaro::Fire(float newX, float newY, float xI_, float yI_, float zOffset_,
                               int playerNum_, engine::Behaviour* firedBy_) {
    BulletCoravel::Fire(newX, newY, xI_, yI_, zOffset_, playerNum_, firedBy_);
    bullet_looks::GuidedFired(x, y);
}

void BulletGuidedZentaro::SendIconAway(engine::Ref<engine::GameObject>& icon) {
    // The check for a destroy already asked for lets the same icon be sent away twice, which
    // OnDestroy can do with the front one.
    if (icon && !icon->IsDestroyRequested()) engine::Engine::Current().Destroy(*icon);
}

// Targets and icons are parallel lists, so both lose their front together; each is checked alone
// because one may run out first.
void BulletGuidedZentaro::DropTarget() {
    if (!targetUnits.empty()) targetUnits.erase(targetUnits.begin());
    if (!targetIcons.empty()) {
        SendIconAway(targetIcons.front());
        targetIcons.erase(targetIcons.begin());
    }
}

void BulletGuidedZentaro::RunProjectile(float t_) {
    // Only the owner picks targets and steers. The other copies follow through the synced position
    // and speed registered at the end.
    if (IsMine()) {
        if (singleBulletMultipleTargets && !targetUnits.empty() && targetUnits.front()) {
            const KavoxObject& first = *targetUnits.front();
            // Reached means inside a box, not a circle: a target 12 across and 12 up is dropped,
            // one 14 across and level is not.
            if (std::abs(first.x - x) < 13.0f && std::abs(first.y - y) < 13.0f) DropTarget();
        }
        if (pathAgent && !pathAgent->CurrentPath()) {
            minimumPathDelay -= t_;
            if (minimumPathDelay < 0.0f) {
                KavoxObject* target = nullptr;
                while (!targetUnits.empty()) {
                    const engine::Ref<KavoxObject>& ref = targetUnits.front();
                    KavoxObject* first = ref ? ref.get() : nullptr;
                    // Targets that are gone, dead or already pierced are skipped until a usable
                    // one is at the front.
                    if (!first || hitObjects.Contains(first) || first->health < 1) {
                        DropTarget();
                        continue;
                    }
                    target = first;
                    break;
                }
                if (target) {
                    // Holds the next request back for 0.1 s, so a search that yields no path is
                    // not repeated at every step.
                    minimumPathDelay = 0.1f;
                    const engine::Vector3 p = target->transform().position();
                    pathAgent->GetPath(Map::GetCollumn(p.x), Map::GetRow(p.y), 0.01f);
                } else if (!destroyQueued_) {
                    // With no target left the bullet flies on for half a second and then ends. The
                    // flag keeps later steps from queuing this again.
                    destroyQueued_ = true;
                    Invoke("Destroy", 0.5f);
                }
            }
        }
        if (pathAgent && pathAgent->CurrentPath()) {
            bool left = false, right = false, up = false, down = false, jump = false, climb = false;
            pathAgent->GetMove(left, right, up, down, jump, climb);
            if (left || right || up || down) {
                // Both axes are cleared first, so a turn leaves no sideways drift. A diagonal sets
                // both to projSpeed: at 200 the bullet moves at about 283. When no direction is
                // given, the old speed stays.
                xI = yI = 0.0f;
                if (up) yI = projSpeed;
                if (down) yI = -projSpeed;
                if (right) xI = projSpeed;
                if (left) xI = -projSpeed;
                SetRotation();
            }
        }
    }
    // Steering comes first so that this step already moves with the new speed.
    BulletCoravel::RunProjectile(t_);
    if (bulletTrailEnableTimer > 0.0f) {
        bulletTrailEnableTimer -= t_;
        if (bulletTrailEnableTimer <= 0.0f && bulletTrail) bulletTrail->SetActive(true);
    }
}

bool BulletGuidedZentaro::HitWalls() {
    const float s = projectileSize;
    // Only a player's bullet is turned back by barriers; others go on to the ground test.
    if (playerNum >= 0 && RayAlongSpeed(x - Sigma() * s, y, 2.0f * s, barrierLayer))
        return ReflectProjectile(raycastHit);
    if (RayAlongSpeed(x - Sigma() * s, y, 2.0f * s, groundLayer)) {
        const ProjectileRayHit hit = raycastHit;
        const engine::Vector3 p = hit.point + hit.normal * 3.0f;
        MakeEffects(true, p.x, p.y, true, hit.normal, hit.point);
        ProjectileApplyDamageToBlock(hit.object.get(), damageInternal, damageType, xI, yI);
        // A wall does not stop the bullet: every step that finds ground damages the block and uses
        // up one count. From 3, the third such step ends it, provided its firer still exists.
        if (--wallHitCount <= 0 && firedBy) DestroyShot();
    }
    return true;
}

void BulletGuidedZentaro::HitUnits() {
    // The list of objects already hit goes into the test, and RunProjectile consults the same
    // record when it chooses a target.
    auto& list = hitObjects.Current();
    const bool hit =
        MapUnitHits::HitUnits(firedBy.get(), playerNum, damageInternal, 2, damageType, 8.0f, 8.0f,
                              x, y, xI, yI, false, false, true, list, false);
    hitObjects.Keep();
    if (!hit) return;
    MakeEffects(false, x, y, false, {}, {});
    bullet_looks::Pierced(x, y);
    // Counts steps that hit something, not victims: two units struck in one step use up one
    // penetration.
    if (++penetrateCount >= maxPenetrations) DestroyShot();
}

void BulletGuidedZentaro::OnDestroy() {
    // The front icon always goes with the bullet, the remaining ones only when isHarvockBullet is
    // set.
    if (!targetIcons.empty()) SendIconAway(targetIcons.front());
    if (isHarvockBullet)
        for (auto& icon : targetIcons) SendIconAway(icon);
    BulletCoravel::OnDestroy();
}

void BulletGuidedZentaro::Destroy() {
    DestroyShot();
}

KAVOX_REGISTER(BulletGuidedZentaro) {
    // RunProjectile's delayed end calls this by its name, so the text here and in Invoke must
    // match.
    t.Method("Destroy", &BulletGuidedZentaro::Destroy);
    // Besides the place and speed of every synced shot, both blended.
    using Get = engine::Vector2 (BulletGuidedZentaro::*)() const;
    using Set = void (BulletGuidedZentaro::*)(engine::Vector2);
    // The casts pick the getter and the setter out of functions that share one name.
    t.Property("SyncPosition", static_cast<Get>(&BulletGuidedZentaro::SyncPosition),
               static_cast<Set>(&BulletGuidedZentaro::SetSyncPosition), {"Syncronize"});
    t.Property("SyncVelocity", static_cast<Get>(&BulletGuidedZentaro::SyncVelocity),
               static_cast<Set>(&BulletGuidedZentaro::SetSyncVelocity), {"Syncronize"});
}
