/*
 * Runs a door through three states: shut, open and broken. Damage sends a melee or knife hit to
 * Open and other hits to DoodadDestroyable, while Use can shut an open door through Close. The
 * look taken at the end of Start is what ShowClosed puts back, so it has to be taken before the
 * first opening. The last hit is shared state: it sets how loudly the door opens and which way its
 * splinters fly.
 */
#include "objects/door_doodad.hpp"

#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "terrain/block.hpp"
#include "terrain/block_effects.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(DoorDoodad) {
    t.Method("Use", &DoorDoodad::Use);
    t.Method("Open", &DoorDoodad::Open);
    t.Method("Close", &DoorDoodad::Close);
}

namespace {

// Differs from IsClosedBehind only in BrickBehindDoodads, which counts as a wall here but not
// there.
bool IsWall(GroundType g) {
    using G = GroundType;
    return g == G::BrickBehind || g == G::WoodenBehind || g == G::BunkerBehind ||
           g == G::BrickBehindDoodads || g == G::AlienEarthBehind || g == G::EarthBehind;
}

bool IsClosedBehind(GroundType g) {
    using G = GroundType;
    return g == G::BrickBehind || g == G::BunkerBehind || g == G::AlienEarthBehind ||
           g == G::EarthBehind || g == G::WoodenBehind;
}

}  // namespace

int DoorDoodad::FrameSide(int c, int r) {
    const GroundType left = Map::GetBackgroundGroundType(c - 1, r, GroundType::Empty);
    const GroundType right = Map::GetBackgroundGroundType(c + 1, r, GroundType::Empty);
    const bool wallLeft = IsWall(left);
    // BrickBehindDoodads on the left gives 0 whatever stands on the right: it counts as a wall,
    // yet openRight becomes false, so neither return below is taken.
    const bool openRight = !IsClosedBehind(right) && left != GroundType::BrickBehindDoodads;
    // BrickBehind left and Empty right give 1, Empty left and BrickBehind right give -1;
    // BrickBehind on both sides, or Empty on both, gives 0.
    if (wallLeft && openRight) return 1;
    if (!wallLeft && !openRight) return -1;
    return 0;
}

void DoorDoodad::Start() {
    DoodadDestroyable::Start();
    const int side = FrameSide(Map::GetCollumn(x), Map::GetRow(y));
    engine::Vector3 p = transform().position();
    if (side > 0) {
        x += 4.0f;
        // The negated abs mirrors the picture whatever sign the width had before.
        if (sprite) sprite->SetSize(-std::abs(sprite->width()), sprite->height());
    } else if (side < 0) {
        x -= 4.0f;
    }
    transform().SetPosition({x, p.y, p.z});
    // Comes after the mirroring, so a mirrored door is still mirrored when it shuts again.
    TakeStartLook();
}

void DoorDoodad::TakeStartLook() {
    if (!sprite) return;
    startOffset = sprite->offset();
    startWidth = sprite->width();
    startHeight = sprite->height();
    startLowerLeft = sprite->lowerLeftPixel();
}

void DoorDoodad::ShowOpened(engine::Vector2 openCell) {
    openTime = static_cast<float>(engine::Time::time());
    gameObject().SetLayer(engine::LayerMask::NameToLayer("Movetivate"));
    opened = true;
    if (sprite) sprite->SetLowerLeftPixel(openCell);
    Map::RemoveDestroyableDoodad(this);
    // Reads the hit Damage stored just before calling Open. A knife opens the door at volume 0.2
    // and leaves the wildlife undisturbed.
    const bool quiet = lastDamageObject && lastDamageObject->damageType == DamageType::Knifed;
    BlockEffects::Sound(kSounds, "hit", x, y, quiet ? 0.2f : 0.77f);
    if (!quiet) Map::DisturbWildLife(centerX(), centerY(), 90.0f, 5);
}

void DoorDoodad::Open(int direction) {
    if (opened) return;
    ShowOpened({16.0f, 32.0f});
    const int s = direction < 0 ? -1 : 1;
    if (sprite) {
        sprite->SetSize(s < 0 ? 16.0f : -16.0f, 32.0f);
        // The 6 units are added to the current offset; they don't pile up over repeated openings
        // because ShowClosed restores startOffset.
        sprite->SetOffset({sprite->offset().x + 6.0f * s, 8.0f, 10.0f});
    }
    // Whoever stands just behind it is knocked away; the opener is spared.
    MapUnitHits::HitUnits(this, ignoreObject.get(), 15, 8, DamageType::Knock, 6.0f, x + 6.0f * s, y,
                          100.0f * s, 27.0f, true, true);
    openedDirection = s;
}

void DoorDoodad::ShowClosed() {
    if (sprite) {
        sprite->SetSize(startWidth, startHeight);
        sprite->SetOffset(startOffset);
        sprite->SetLowerLeftPixel(startLowerLeft);
    }
    opened = false;
    gameObject().SetLayer(engine::LayerMask::NameToLayer("DirtyHippie"));
    BlockEffects::Sound(kSounds, "defend", x, y, 0.6f);
    Map::DisturbWildLife(centerX(), centerY(), 80.0f, 5);
}

void DoorDoodad::Close() {
    ShowClosed();
}

void DoorDoodad::Use(DamageObject damage) {
    if (!opened || engine::Time::time() - openTime <= kCloseDelay) return;
    // With openedDirection 1, an xForce of -50 shuts the door, while +50 or 0 leaves it open.
    if ((damage.xForce < 0.0f && openedDirection > 0) ||
        (damage.xForce > 0.0f && openedDirection < 0))
        Close();
}

bool DoorDoodad::Damage(DamageObject damage) {
    // These hits return true without reaching the base class, even when the door is already open.
    if (damage.damageType == DamageType::Knifed || damage.damageType == DamageType::Melee) {
        // Stored before Open, which needs the damage type for its volume and the sender to know
        // whom to spare.
        lastDamageObject = damage;
        ignoreObject = damage.damageSender;
        if (!opened) Open(damage.xForce < 0.0f ? -1 : 1);
        return true;
    }
    return DoodadDestroyable::Damage(damage);
}

bool DoorDoodad::DamageOptional(const DamageObject& damage, bool& showBulletHit) {
    showBulletHit = true;
    return Damage(damage);
}

void DoorDoodad::Collapse() {
    DoodadDestroyable::Collapse();
    // The Bullet type takes this hit past the opening branch of Damage to the base class.
    Damage(DamageObject(5, DamageType::Bullet, 0, 50, x, y, nullptr));
}

void DoorDoodad::AttachUpwards() {
    if (auto hit = GroundRay({0, 1, 0}, 30.0f); hit && hit->object)
        if (Block* block = hit->object->GetComponent<Block>()) block->AttachMe(this);
}

void DoorDoodad::BreakApart() {
    float xI_ = 0.0f, yI_ = 50.0f;
    // Splinters carry 30% of the last hit's force plus a lift of 50: forces of 100 and 20 give 30
    // and 56. With no stored hit they get 0 and 50.
    if (lastDamageObject) {
        xI_ = 0.3f * lastDamageObject->xForce;
        yI_ = 0.3f * lastDamageObject->yForce + 50.0f;
    }
    BlockEffects::Sound(kSounds, "death", x, y, 0.45f);
    using K = BlockEffect::Kind;
    if (willExplode) {
        BlockEffects::Particles(K::WoodParticles, centerX(), centerY(), 24, width / 2, 300.0f, xI_,
                                yI_);
        BlockEffect e(K::Explosion);
        e.x = centerX();
        e.y = centerY();
        e.radius = width / 2.0f;
        e.force = 0.45f;
        BlockEffects::Show(e);
        BlockEffects::Shake(0.5f, centerX(), centerY());
        Map::DisturbWildLife(centerX(), centerY(), 120.0f, 5);
        MapUnitBlasts::BurnUnitsAround_Local(this, -1, 1, 64.0f, x, y, true, true);
        MapUnitBlasts::ExplodeUnits(this, 12, DamageType::Explosion, 48.0f, 32.0f, x, y, 200.0f,
                                    300.0f, 10, false, false, true);
    } else {
        BlockEffects::Particles(K::WoodParticles, centerX(), centerY(), 24, width / 2, 120.0f, xI_,
                                yI_);
    }
    if (sprite) {
        engine::Vector3 o = sprite->offset();
        sprite->SetOffset({o.x, o.y, 10.0f});
    }
    if (auto* c = gameObject().GetComponent<engine::Collider>()) c->SetEnabled(false);
}

void DoorDoodad::MakeEffectsDeath() {
    BreakApart();
}
