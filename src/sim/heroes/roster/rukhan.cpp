// Rukhan's plain slash: the first sweep where the press lands, the sweeps of
// the sword's way back to rest, the window in which it turns shots around,
// its sounds and sparks, and the guard that holds while he attacks.

#include "heroes/roster/rukhan.hpp"

#include <algorithm>

#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "units/object_queries.hpp"
#include "units/unit_hits.hpp"

namespace {
// The longest deflection window, and how fast it refills (seconds a second).
constexpr float kMaxDeflectEnergy = 0.45f;
constexpr float kDeflectRefill = 0.5f;
constexpr float kShake = 0.15f;
}  // namespace

void Rukhan::Awake() {
    isHero = true;
    ThrowingKnifeVek::Awake();
}

// Turns the stored references into plain pointers, in the same order, and drops units that are
// gone. The pointers are meant for the one query that follows; what is kept between frames stays a
// reference.
std::vector<Unit*> Rukhan::Present(const std::vector<engine::Ref<Unit>>& list) {
    std::vector<Unit*> out;
    out.reserve(list.size());
    for (const auto& u : list)
        if (Unit* p = u.get()) out.push_back(p);
    return out;
}

void Rukhan::PlayAt(const ClipArray& clips, float volume) {
    if (!soundHolder) return;
    SoundFeedback::Get().PlaySoundEffectAt(clips, volume, transform().position(), 1.0f, true, false,
                                           false, 0.0f);
}

void Rukhan::PlayAttackSound() {
    // The holder is tested here too, because its clip set is read before PlayAt can make its own
    // test.
    if (soundHolder) PlayAt(soundHolder->attackSounds, 0.6f);
}

void Rukhan::PlaySliceSound() {
    if (soundHolder) PlayAt(soundHolder->special2Sounds, sliceVolume);
}

void Rukhan::PlayWallSound() {
    if (soundHolder) PlayAt(soundHolder->attack2Sounds, wallHitVolume);
}

// Forgets whom and what the attack has struck, so every unit can be hit again. The mark for the
// hit sound is not touched here; StartFiring and UseFire reset it.
void Rukhan::ClearCurrentAttackVariables() {
    alreadyHit.clear();
    hasHitWithSlice = hasHitWithWall = attackHasHit = false;
}

void Rukhan::UseFire() {
    const float f = FacingSign();
    alreadyHit.clear();
    // RunGun counts this down to 0, and a frame above 0 is what keeps the slash alive after the
    // press.
    gunFrame = SlashStartFrame();
    hasPlayedAttackHitSound = false;
    // The speeds are a gun's; the sword reads neither, but the draw keeps the
    // hero's stream in step with the other heroes' shots.
    const float ySpeed = static_cast<float>(OwnRandomRange(0, 40) - 20);
    FireWeapon(x + f * 10.0f, y + 6.5f, f * 400.0f, ySpeed);
    PlayAttackSound();
    Map::DisturbWildLife(x, y, 60.0f, playerNum());
}

void Rukhan::FireWeapon(float px, float py, float, float) {
    const float f = FacingSign();
    Map::HurtWildLife(px + f * 13.0f, py + 5.0f, 12.0f);
    // Every slash spends all the stored deflection time at once.
    deflectProjectilesCounter = deflectProjectilesEnergy;
    deflectProjectilesEnergy = 0.0f;
    // This call turns shots on the press itself, whatever time was stored; the counter set above
    // only decides how long RunGun repeats it.
    DeflectProjectiles();
    SetGunSprite(gunFrame, 0);
    Map::DamageDoodads(3, DamageType::Knifed, px + f * 4.0f, py, 0.0f, 0.0f, 6.0f, playerNum(),
                       nullptr);
    float reach = f * 12.0f;
    ConstrainToFragileBarriers(reach, 16.0f);
    // Terrain at the blade's height, then a little higher.
    auto hit = Map::Collision().Raycast({px - f * 12.0f, py + 5.5f, 0.0f}, {f, 0.0f, 0.0f}, 19.0f,
                                        Map::State().groundLayer);
    // With the point UseFire passes, both rays start 2 units behind his x and end 17 in front, at
    // 12 and then 17 above his y. Starting behind him keeps a wall he stands against within the
    // ray.
    if (!hit || !hit->object)
        hit = Map::Collision().Raycast({px - f * 12.0f, py + 10.5f, 0.0f}, {f, 0.0f, 0.0f}, 19.0f,
                                       Map::State().groundLayer);
    if (!hit || !hit->object) {
        // Also drops the mark a deflection may have set just above, so the sword's way back begins
        // with the wide sweep.
        hasHitWithWall = false;
        SwingSwordEnemies();
        return;
    }
    // Stored before MakeEffects, which ignores its arguments and reads these two.
    raycastHitPoint = hit->point;
    raycastHitNormal = hit->normal;
    MakeEffects(px, py);
    MapController::Damage_Networked(this, hit->object, groundSwordDamage, DamageType::Blade, xI,
                                    0.0f, hit->point.x, hit->point.y);
    if (!hasHitWithWall) CameraFeedback::Get().Shake(kShake);
    hasHitWithWall = true;
    // A blade stopped by terrain gets the short sweep of 5 instead of 13, so it reaches less far
    // past the wall.
    SwingSwordGround();
    attackHasHit = true;
}

// Looks for shots around a point 6 ahead of him and 6 up. A turned shot counts as a wall hit: it
// sounds once, and attackHasHit then keeps a directional attack from going on to cut terrain.
void Rukhan::DeflectProjectiles() {
    const float f = FacingSign();
    if (!MapProjectileQueries::DeflectProjectiles(this, playerNum(), 10.0f, x + f * 6.0f, y + 6.0f,
                                                  f * 200.0f, true))
        return;
    if (!hasHitWithWall) PlayWallSound();
    hasHitWithWall = attackHasHit = true;
}

// The sweep is centred on the hero, not in front of him. The list goes in with the units already
// struck and is stored again afterwards, which keeps one slash from hitting a unit on every step.
bool Rukhan::SwingSword(float range) {
    const float f = FacingSign();
    std::vector<Unit*> hitList = Present(alreadyHit);
    const bool struck =
        MapUnitHits::HitUnits(this, playerNum(), enemySwordDamage, 1, DamageType::Blade, range, x,
                              y, f * 420.0f, 360.0f, true, true, true, hitList, false);
    alreadyHit.assign(hitList.begin(), hitList.end());
    if (struck) {
        if (!hasHitWithSlice) CameraFeedback::Get().Shake(kShake);
        hasHitWithSlice = attackHasHit = true;
    } else {
        // A miss clears only this mark; attackHasHit stays as it was, since it speaks for the
        // whole attack.
        hasHitWithSlice = false;
    }
    return struck;
}

void Rukhan::SwingSwordGround() {
    SwingSword(5.0f);
}

void Rukhan::SwingSwordEnemies() {
    SwingSword(13.0f);
}

void Rukhan::MakeEffects(float, float) {
    const engine::Vector3 p = raycastHitPoint, n = raycastHitNormal;
    const float ex = p.x + n.x * 3.0f, ey = p.y + n.y * 3.0f;
    // Three sparks thrown off the cut, and a puff where the blade bit.
    EffectFeedback::Get().SparkShower(ex, ey, 3, 4.0f, 30.0f, n.x * 60.0f, n.y * 30.0f, 0.0f, 1.0f);
    EffectFeedback::Get().BulletPoof(ex, ey);
}

void Rukhan::RunGun() {
    // The return comes before the timers, so deflection time neither runs down nor refills during
    // the dash.
    if (DashRunning()) {
        // The blade held out level for the dash.
        if (gunSprite) gunSprite->SetLowerLeftPixel({352.0f, 32.0f});
        return;
    }
    deflectProjectilesCounter -= t;
    // An empty store is full after 0.9 s; a slash 0.2 s after the last one gets 0.1 s of
    // deflection.
    deflectProjectilesEnergy =
        std::min(deflectProjectilesEnergy + t * kDeflectRefill, kMaxDeflectEnergy);
    // The refill above goes on at rest, but shots are turned only while the sword is still on its
    // way back, about 0.2 s for six steps of 0.0334 s.
    if (WallDrag() || gunFrame < 1) return;
    if (deflectProjectilesCounter > 0.0f) DeflectProjectiles();
    gunCounter += t;
    const float step = GunStepTime();
    if (gunCounter <= step) return;
    // The remainder is carried over, and one call makes at most one step.
    gunCounter -= step;
    gunFrame = std::max(gunFrame - 1, 0);
    SetGunSprite(gunFrame, 0);
    // Sounds the result of the sweep before this step, since the next sweep comes further down,
    // and does so once a slash.
    if (!hasPlayedAttackHitSound) {
        if (hasHitWithSlice) {
            PlaySliceSound();
            hasPlayedAttackHitSound = true;
        } else if (hasHitWithWall) {
            PlayWallSound();
            hasPlayedAttackHitSound = true;
        }
    }
    // The way back sweeps again on its first three steps.
    if (gunFrame > 2) {
        if (hasHitWithWall)
            SwingSwordGround();
        else
            SwingSwordEnemies();
    }
}

// Three things count as attacking: fire held early in a slash, the 0.0445 s after a strike noted
// by StrikeUnits, and frames 2 to 4 of a directional attack. The forward strike frame sets that
// last range for all three attacks.
bool Rukhan::IsAttacking() {
    if (fire && gunFrame > 1) return true;
    if (Now() - lastAttackingTime < 0.0445) return true;
    return AttackRunning() && attackFrames >= 2 && attackFrames < attackForwardsStrikeFrame + 2;
}

void Rukhan::SetGunPosition(float xOffset, float yOffset) {
    if (!gunSprite) return;
    gunSprite->transform().SetLocalPosition({xOffset + 4.0f, yOffset, -1.0f});
}

void Rukhan::AnimateZipline() {
    ThrowingKnifeVek::AnimateZipline();
    SetGunSprite(gunFrame, 0);
}

void Rukhan::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                    engine::Behaviour* damageSender, float hitX, float hitY) {
    const bool guardable = damageType == DamageType::Melee || damageType == DamageType::Knifed ||
                           damageType == DamageType::Drill;
    if (guardable && IsAttacking()) {
        if (damageType == DamageType::Drill) return;
        // A push toward him comes from the side he faces.
        const float pushSign = xI_ > 0.0f ? 1.0f : (xI_ < 0.0f ? -1.0f : 0.0f);
        // Facing right (1), a push of -50 gives -1 and is stopped, while a push of 50 comes from
        // behind and passes on. A push of zero matches neither facing and is stopped as well.
        if (FacingSign() != pushSign) return;
    }
    ThrowingKnifeVek::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
}

bool Rukhan::Inseminate(AlienFaceHugger* hugger, float xForce, float yForce) {
    if (fire || gunFrame > 0) {
        const float ownSign = xI > 0.0f ? 1.0f : (xI < 0.0f ? -1.0f : 0.0f);
        if (FacingSign() != ownSign) return false;
    }
    return ThrowingKnifeVek::Inseminate(hugger, xForce, yForce);
}

KAVOX_REGISTER(Rukhan) {}
