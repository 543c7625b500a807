// The ricochet bullet's bounces and the seeking bullet's steering.

#include "projectiles/bullets/ricochet_bullets.hpp"

#include <cmath>
#include <numbers>

#include "core/maths/math.hpp"
#include "engine/time/time.hpp"
#include "projectiles/bullets/bullet_looks.hpp"
#include "terrain/barrel_block.hpp"
#include "units/unit.hpp"
#include "units/unit_searches.hpp"

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
float Lerp(float a, float b, float f) {
    return a + (b - a) * std::clamp(f, 0.0f, 1.0f);
}
}  // namespace

// ---- ricochets ----

int& GulvaneBullet::bulletCount() {
    static engine::EngineLocal<int> count;
    return *count;
}

void GulvaneBullet::Fire(float newX, float newY, float xI_, float yI_, float zOffset_,
                         int playerNum_, engine::Behaviour* firedBy_) {
    Projectile::Fire(newX, newY, xI_, yI_, zOffset_, playerNum_, firedBy_);
    // Ricochet measures the bullet's age from this stamp, to tell a wall met at the muzzle from
    // one met in flight.
    fireTime = engine::Time::time();
}

bool GulvaneBullet::HitWalls() {
    Ricochet();
    return true;
}

bool GulvaneBullet::Ricochet() {
    if (!RayAlongSpeed(x - 7.0f * Sigma(), y, 19.0f, groundLayer)) return false;
    const ProjectileRayHit hit = raycastHit;
    const engine::Vector3 p = hit.point + hit.normal * 3.0f;
    engine::GameObject* block = hit.object.get();
    const bool barrel = block && block->GetComponentInParent<BarrelBlock>();
    // A bullet younger than 0.066 s, or one that meets a barrel, deals its damage and ends here
    // without bouncing.
    if (engine::Time::time() - fireTime < 0.066 || barrel) {
        ProjectileApplyDamageToBlock(block, damageInternal, damageType, xI, yI);
        MakeEffects(false, p.x, p.y, true, hit.normal, hit.point);
        DestroyShot();
        return true;
    }
    MakeEffects(false, p.x, p.y, true, hit.normal, hit.point);
    ProjectileApplyDamageToBlock(block, damageInternal, damageType, xI, yI);
    // Reads bounceCount before it is raised. With a maximum of 8, the first four contacts add
    // 0.25, 0.20, 0.15 and 0.10 to life, and later ones add nothing.
    if (bounceCount < maxBounceCount / 2) life += 0.25f - 0.05f * static_cast<float>(bounceCount);
    ++bounceCount;
    // With a maximum of 8, seven contacts bounce and the eighth ends the bullet.
    if (bounceCount < maxBounceCount) {
        // A flat shot would only retrace its path, so it turns diagonal: xI 400 becomes 200 and yI
        // 200 or -200, by the parity of the shared count.
        if (yI == 0.0f) {
            ++bulletCount();
            xI *= 0.5f;
            yI = bulletCount() % 2 != 0 ? std::abs(xI) : -std::abs(xI);
        }
        const engine::Vector3 n = hit.normal;
        // The normal sets the sign instead of flipping it, so a bullet already leaving the wall
        // keeps its direction. On a floor this overrides the turn chosen above.
        if (n.y < -0.5f) yI = -std::abs(yI);
        if (n.y > 0.5f) yI = std::abs(yI);
        if (n.x < -0.5f) xI = -std::abs(xI);
        if (n.x > 0.5f) xI = std::abs(xI);
    } else {
        DestroyShot();
    }
    SetRotation();
    // Starts 0.01 s of travel away from the hit point along the new velocity, so the next ray does
    // not begin on the wall.
    SetXY(hit.point.x + 0.01f * xI, hit.point.y + 0.01f * yI);
    bullet_looks::Ricochet(p.x, p.y);
    return true;
}

// ---- seeking ----

void BulletSeeking::Fire(float newX, float newY, float xI_, float yI_, float zOffset_,
                         int playerNum_, engine::Behaviour* firedBy_) {
    GulvaneBullet::Fire(newX, newY, xI_, yI_, zOffset_, playerNum_, firedBy_);
    // Headings count right as pi/2 and left as -pi/2; an xI of zero counts as left.
    angle = targetAngle = xI > 0.0f ? kPi / 2.0f : -kPi / 2.0f;
    originalSpeed = std::abs(xI);
    speed = std::abs(xI) * startSpeedM;
}

void BulletSeeking::Start() {
    GulvaneBullet::Start();
    targetX = x + 12.0f * xI;
    targetY = y + 12.0f * yI;
}

void BulletSeeking::Update() {
    GulvaneBullet::Update();
    if (gameObject().IsDestroyRequested()) return;
    const bool held = IsHeldByZone();
    if (!held) {
        seekCounter += t;
        // The first search comes after 0.1 s, later ones about every 0.03 s, at most one a frame.
        // Time held by a zone does not count.
        if (seekCounter > 0.1f) {
            seekCounter -= 0.03f;
            Seek();
        }
    }
    // Brings angle within half a turn of the target so the blend takes the short way: from -3.0 to
    // 3.0, angle becomes 3.28 and turns back by 0.28.
    if (targetAngle > angle + kPi)
        angle += 2.0f * kPi;
    else if (targetAngle < angle - kPi)
        angle -= 2.0f * kPi;
    if (reversing && held)
        speed *= 1.0f - 8.0f * t;
    else if (reversing)
        speed = Lerp(speed, originalSpeed, 8.0f * t);
    else
        speed = Lerp(speed, originalSpeed, 10.0f * t);
    // Turning strength grows from zero, so the bullet leaves nearly straight and curves harder
    // later.
    seekSpeedCurrent = Lerp(seekSpeedCurrent, seekTurningSpeedM, seekTurningSpeedLerpM * t);
    angle = Lerp(angle, targetAngle, seekSpeedCurrent * t);
    // Velocity is rebuilt from angle and speed each frame, so code that changes xI or yI must also
    // set angle, as HitWalls does.
    const engine::Vector2 v = Math::Point2OnCircle(angle, speed);
    xI = v.x;
    yI = v.y;
    SetRotation();
}

// Once a unit is found, its mid-height point at that moment stays the target and the search stops.
// Until then the target lies along the present velocity, which keeps the heading.
void BulletSeeking::Seek() {
    if (!foundMook) {
        Unit* u = MapUnitSearches::GetNearestVisibleUnitDamagebleBy(
            playerNum, static_cast<int>(seekRange), x, y, false);
        if (u && u->gameObject().activeInHierarchy()) {
            foundMook = true;
            targetX = u->x;
            targetY = u->y + u->height / 2.0f;
            bullet_looks::SeekerLocked(x, y);
        } else {
            targetX = x + xI;
            targetY = y + yI;
        }
    }
    targetAngle = Math::GetAngle(targetY - y, targetX - x);
}

bool BulletSeeking::HitWalls() {
    // After a ricochet the heading is the new velocity's, so the bullet is
    // not steered straight back into the wall.
    if (Ricochet() && !gameObject().IsDestroyRequested())
        angle = targetAngle = Math::GetAngle(yI, xI);
    return true;
}

void BulletSeeking::ReverseProjectile() {
    GulvaneBullet::ReverseProjectile();
    if (playerNum < 0) return;
    const float dx = targetX - x, dy = targetY - y;
    const float c = std::abs(dx) + std::abs(dy);
    if (c <= 0.0f) return;
    // Throws the target far to the opposite side: dx 30 and dy 10 give c 40, so it lands 22500 and
    // 7500 units away. The check above avoids dividing by zero.
    targetX = x - dx / c * 300.0f * 100.0f;
    targetY = y - dy / c * 300.0f * 100.0f;
}

KAVOX_REGISTER(GulvaneBullet) {}
KAVOX_REGISTER(BulletSeeking) {}
