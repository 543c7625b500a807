// The machete's skewering, carrying and letting go, its afterimages, and the
// falling knife.

#include "projectiles/machete.hpp"

#include <algorithm>
#include <cmath>

#include "enemies/mook.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map_controller.hpp"
#include "projectiles/thrown_weapon_looks.hpp"
#include "units/unit.hpp"
#include "units/unit_searches.hpp"

namespace {
constexpr float kMaxStep = 0.0334f;
constexpr float kKnifeGravity = 1400.0f;
}  // namespace

void JeskanMachete::Start() {
    Projectile::Start();
    lastTrailPos = transform().position();
}

// Replaces the base frame so that a super machete can test for hits three times along its path.
// The member t must be set before RunProjectile, because the base movement reads it rather than
// the argument.
void JeskanMachete::Update() {
    const float step = std::clamp(engine::Time::deltaTime(), 0.0f, kMaxStep);
    if (!superMachete) {
        t = step;
        RunProjectile(t);
    } else {
        // Three thirds of the frame, each moving a third of the way.
        t = step * 0.3334f;
        for (int i = 0; i < 3 && !gameObject().IsDestroyRequested(); ++i) {
            RunProjectile(t);
            RunTrail();
        }
        // Back to about the whole frame, so that RunLife below ages the blade once by the full
        // step and not by a third of it.
        t *= 3.0f;
    }
    if (gameObject().IsDestroyRequested()) return;
    if (rotationSpeed > 0.0f) {
        engine::Transform& tr = transform();
        // The spin is in degrees per second: a rotationSpeed of 720 over a step of 0.02 turns the
        // blade by 14.4 degrees.
        tr.SetRotation(tr.rotation() *
                       engine::Quaternion::Euler(0.0f, 0.0f, -rotationSpeed * step * Sigma()));
    }
    RunLife();
}

void JeskanMachete::MoveProjectile() {
    Projectile::MoveProjectile();
    // Checked straight after each move, so a super machete looks for units that slid off in each
    // of its three steps.
    CheckUnimpaleUnits();
}

void JeskanMachete::DeregisterProjectile() {
    // The base calls this from both DestroyShot and OnDestroy, so the carried units are let go
    // however the blade ends. The second call finds the list already empty.
    ClearHitUnits();
    Projectile::DeregisterProjectile();
}

Unit* JeskanMachete::NextUnit() {
    std::vector<Unit*> skip;
    // Entries whose unit is gone give null and are left out of the skip list.
    for (const engine::Ref<Unit>& r : hitUnits)
        if (Unit* u = r.get()) skip.push_back(u);
    return MapUnitSearches::GetFirstUnit(firedBy.get(), playerNum, 5.0f, x, y, true, true, skip);
}

void JeskanMachete::HitUnits() {
    // A full blade does not search at all, so it passes heavy units too until one of its load
    // slides off. Otherwise a call deals with one unit at most.
    if (penetrationsCount >= maxPenetrations) return;
    Unit* u = NextUnit();
    if (!u) return;
    if (u->IsHeavy()) {
        u->Damage(damageInternal, DamageType::Melee, xI, yI, static_cast<int>(Sigma()),
                  firedBy.get(), x, y);
        MakeEffects(false, x, y, false, {}, {});
        DestroyShot();
        hasHit = true;
        return;
    }
    Skewer(*u, 0.2f);
}

void JeskanMachete::Skewer(Unit& u, float lifeGain) {
    hitUnits.emplace_back(&u);
    if (stunOnHit) u.Blind();
    u.Impale(&transform(), {Sigma(), 0.0f, 0.0f}, damageInternal, xI, yI, 0.0f, 0.0f);
    // The unit hangs 8 below the blade. CheckUnimpaleUnits adds the same 8 back, so a fresh catch
    // starts with no vertical offset; change both together.
    u.SetXY(u.x, y - 8.0f);
    if (dynamic_cast<Mook*>(&u)) u.useImpaledFrames = true;
    thrown_weapon_looks::Skewered(x, y, 0.4f);
    life += lifeGain;
    ++penetrationsCount;
    CameraFeedback::Get().Shake(0.3f);
    EffectFeedback& fx = EffectFeedback::Get();
    fx.BloodParticles(u.bloodColor, x, y, 4, 4.0f, 5.0f, 60.0f, 0.2f * xI, 0.5f * yI + 40.0f);
    fx.MeleeStrike(x, y, 0.2f * xI, 0.5f * yI + 24.0f);
    // The skewered ride ahead of the blade.
    if (xI > 0.0f && u.x < x + 3.0f) u.SetXY(x + 3.0f, u.y);
    // The same for flight to the left: with the blade at x 100, a unit at 99 is moved to 97, while
    // one at 95 stays where it is.
    if (xI < 0.0f && u.x > x - 3.0f) u.SetXY(x - 3.0f, u.y);
}

// Lets go of units that no longer keep up with the blade, for example those held back while it
// moves on. An empty entry is stepped over and keeps its place in penetrationsCount.
void JeskanMachete::CheckUnimpaleUnits() {
    for (std::size_t i = 0; i < hitUnits.size();) {
        Unit* u = hitUnits[i].get();
        if (!u) {
            ++i;
            continue;
        }
        // With the blade at x 100 and Sigma() at 1, a unit is kept between 91 and 115. Vertically
        // its y plus 8 may differ from the blade's by up to 11.
        const bool off =
            std::abs(u->x - (x + Sigma() * 3.0f)) > 12.0f || std::abs(u->y + 8.0f - y) > 11.0f;
        if (!off) {
            ++i;
            continue;
        }
        Release(*u);
        // The last entry fills the gap, so i is not advanced and the moved entry is tested next.
        // The order of hitUnits is therefore not kept.
        hitUnits[i] = hitUnits.back();
        hitUnits.pop_back();
        --penetrationsCount;
    }
}

void JeskanMachete::Release(Unit& u) {
    u.Unimpale(unimpalementDamage, DamageType::Melee, xI, yI, firedBy.get());
    u.ReduceDeathTimer(playerNum, 0.01f);
}

void JeskanMachete::ClearHitUnits() {
    // A copy: letting a unit go may end it, and its end may come back here.
    const std::vector<engine::Ref<Unit>> carried = std::move(hitUnits);
    // The member must be empty before the first Release, so that a nested call finds nothing to
    // let go a second time.
    hitUnits.clear();
    for (const engine::Ref<Unit>& r : carried)
        if (Unit* u = r.get()) Release(*u);
}

void JeskanMachete::RunTrail() {
    const engine::Vector3 p = transform().position();
    const engine::Vector3 d = p - lastTrailPos;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length <= trailDist) return;
    ++afterimages;
    thrown_weapon_looks::Afterimage(p, transform().rotation(), transform().localScale());
    // The mark moves by trailDist only, not up to the blade, so spare distance counts towards the
    // next image. After 30 units with a trailDist of 12, 18 are left and the next call makes
    // another image.
    lastTrailPos = lastTrailPos + d * (trailDist / length);
}

void JeskanMachete::CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                                  engine::Vector3 hitNormal, engine::Vector3 hitPoint) {
    // The thud sounds once, for the first effects made from a ray hit; the base effects below are
    // still asked for each time.
    if (useRayCast && !madeRayEffects) {
        madeRayEffects = true;
        thrown_weapon_looks::MacheteThud(x_, y_, soundVolume);
    }
    Projectile::CreateEffects(particles, x_, y_, useRayCast, hitNormal, hitPoint);
}

// ---- the falling knife ----

void FalvorenSpecialKnife::RunProjectile(float t_) {
    Projectile::RunProjectile(t_);
    // Gravity comes after the move, so it first shows in the next step: 0.02 seconds takes 28 off
    // yI. SetRotation must follow it to point the knife along the new speed.
    yI -= kKnifeGravity * t_;
    SetRotation();
}

void FalvorenSpecialKnife::ProjectileApplyDamageToBlock(engine::GameObject* blockObject, int,
                                                        DamageType type, float forceX,
                                                        float forceY) {
    if (!blockObject) return;
    // The unnamed damage argument is ignored and 2 is passed whatever the caller asks for.
    MapController::Damage_Networked(firedBy.get(), blockObject, 2, type, forceX, forceY, x, y);
}

KAVOX_REGISTER(JeskanMachete) {}
KAVOX_REGISTER(FalvorenSpecialKnife) {}
