/*
 * Hangs a hive on what a ray finds above it and drops, bursts and empties it. FirstFrame measures
 * the rope and remembers the block it hangs from; Update watches that block and calls Disturb when
 * it goes. Landing or striking a unit forces a collapse, and Collapse removes the rope and starts
 * the swarm. The flags `detached` and beesReleased keep those last two steps from being repeated.
 */
#include "terrain/beehive_block.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_sm.hpp"

#include "map/map.hpp"
#include "terrain/block_effects.hpp"
#include "units/unit_hits.hpp"

namespace {

// One starter serves every hive. As a static inside the function it is made at first use, so it
// can be set even while other statics are being initialised.
DoodadBeehive::SwarmStarter& Starter() {
    static DoodadBeehive::SwarmStarter starter;
    return starter;
}

}  // namespace

float DoodadBeehive::RopeLengthTo(float y_, float hitY) {
    // The rope starts 6 above the hive's centre: at y 100 with a hit at 148 it is 42 long. A hit
    // 624 up would give 618, cut to 500.
    return std::min(hitY - (y_ + 6.0f), kLongestRope);
}

void DoodadBeehive::SetSwarmStarter(SwarmStarter starter) {
    Starter() = std::move(starter);
}

void DoodadBeehive::FirstFrame() {
    if (hasDoneFirstFrame) return;
    FallingBlock::FirstFrame();
    if (auto hit = Ray({x, y, 0}, {0, 1, 0}, kRopeRay)) {
        ropeLength = RopeLengthTo(y, hit->point.y);
        if (Block* b = hit->object->GetComponent<Block>()) {
            attachedBlock = b;
            // Kept apart from the reference, which can become null once the block is gone; Update
            // could not then tell a lost block from a hive that never had one.
            wasAttached = true;
        }
        if (engine::SpriteSM* rope = beehiveRope.get()) {
            rope->SetSize(2.0f, ropeLength);
            rope->SetPixelDimensions(2.0f, ropeLength);
            rope->SetLowerLeftPixel(0.0f, std::floor(ropeLength));
        }
    }
}

void DoodadBeehive::Update() {
    FallingBlock::Update();
    if (Map::State().isEditing || !wasAttached || disturbed || destroyed) return;
    Block* a = attachedBlock.get();
    // Every peer sees its own copy of the block go and drops its own hive.
    if (!a || a->health < 0 || a->disturbed || a->destroyed) Disturb();
}

void DoodadBeehive::Disturb() {
    FallingBlock::Disturb();
    // The rope goes only if the base call really left the hive disturbed.
    if (disturbed) DetachRope();
}

void DoodadBeehive::DetachRope() {
    // Disturb and Collapse both come here; only the first may puff the rope away.
    if (detached) return;
    detached = true;
    if (engine::SpriteSM* rope = beehiveRope.get()) rope->gameObject().SetActive(false);
    // The rope puffs away along its length.
    for (float d = 0.0f; d < ropeLength; d += 2.0f)
        Dust(0, 1, 6, 1, {97 / 255.0f, 67 / 255.0f, 37 / 255.0f, 0.9f}, 0.1f, x, y + 6.0f + d);
}

void DoodadBeehive::Dust(float xI_, float yI_, float force, int count, engine::Color colour,
                         float radius, float x_, float y_) {
    BlockEffect e{BlockEffect::Kind::WhiteDirtParticles};
    e.x = x_;
    e.y = y_;
    e.count = count;
    e.radius = radius;
    e.force = force;
    e.xI = xI_;
    e.yI = yI_;
    e.colour1 = e.colour2 = colour;
    BlockEffects::Show(e);
}

void DoodadBeehive::EffectsCollapse(float, float) {
    Dust(0, 30, 40, 140, {192 / 255.0f, 136 / 255.0f, 47 / 255.0f, 0.9f}, 6, x, y);
}

void DoodadBeehive::EffectsDestroyed(float, float, float) {
    Dust(0, 100, 130, 140, {218 / 255.0f, 168 / 255.0f, 44 / 255.0f, 0.9f}, 6, x, y);
}

void DoodadBeehive::Collapse(float xI_, float yI_, float chance) {
    FallingBlock::Collapse(xI_, yI_, chance);
    DetachRope();
    // The base collapse may leave the hive standing, so `destroyed` is read after it and the bees
    // stay in until the hive is really gone.
    if (!beesReleased && destroyed) {
        beesReleased = true;
        if (Starter()) Starter()(*this);
    }
}

void DoodadBeehive::CollapseForced(float xI_, float yI_, float chance) {
    // Set first, so that the base collapse finds the health far below zero.
    health = -300;
    FallingBlock::CollapseForced(xI_, yI_, chance);
}

void DoodadBeehive::HitUnits() {
    // Only a hive falling faster than 40 can strike; it bursts only if the hit below its lower
    // edge finds a unit.
    if (!(yI < -40.0f)) return;
    if (MapUnitHits::HitUnits(this, this, -10, 0, DamageType::Crush, 6.0f, x, y - halfHeight, 0.0f,
                              yI, true, false))
        CollapseForced(0, yI, 1);
}

void DoodadBeehive::Land() {
    FallingBlock::Land();
    CollapseForced(0, yI, 1);
}

KAVOX_REGISTER(DoodadBeehive) {}
