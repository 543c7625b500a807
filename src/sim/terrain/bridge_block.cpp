/*
 * Decides when a bridge cell gives way and shows its breaking. A request to crumble either goes
 * through on its strength or depends on whether the cell is still connected along its row; both
 * routes end in Collapse, which also brings down a bridge cell underneath. Neighbours are asked
 * with the stored collapse chance, so it has to be set before Collapse runs.
 */
#include "terrain/bridge_block.hpp"

#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"
#include "terrain/block_effects.hpp"
#include "units/character_controller.hpp"

// The two sides differ: on the right one standing block of any kind is enough, on the left the
// walk must end at something other than GroundType::Bridge. From column 10, bridge cells at 9 and
// 8 and earth at 7 give true; a gap at 8 gives false, and so do 20 bridge cells in a row.
bool BridgeBlock::IsConnectedToGround() const {
    if (Block* right = Map::GetBlock(collumn + 1, row); right && right->health >= 1) return true;
    for (int i = 1; i <= 20; ++i) {
        Block* b = Map::GetBlock(collumn - i, row);
        if (!b || b->health < 1) return false;
        if (b->groundType != GroundType::Bridge) return true;
    }
    return false;
}

void BridgeBlock::CrumbleBridge(float chance) {
    KavoxObject::CrumbleBridge(chance);
    // Up to 0.7 the connection decides and no dice are thrown here; above it the cell goes even
    // when connected. A request of 1.0 hands 0.8 to Collapse.
    if (chance <= 0.7f) {
        if (IsConnectedToGround()) return;
        // Nothing holds it any more: it goes completely.
        SetCollapseChance(2.0f);
        health = 0;
        Collapse(0, 0, 1.6f);
        return;
    }
    SetCollapseChance(chance);
    health = 0;
    Collapse(0, 0, 0.8f * chance);
}

// The argument is ignored in favour of the cell's own collapse chance.
void BridgeBlock::CrumbleBridges(float) {
    Block::CrumbleBridges(collapseChance());
}

void BridgeBlock::Collapse(float xI, float yI, float chance) {
    Block::Collapse(xI, yI, chance);
    // 1.0 lies above the 0.7 limit, so a bridge cell below falls without its connection being
    // looked at.
    if (Block* below = Map::GetBlock(collumn, row - 1)) below->CrumbleBridge(1.0f);
}

// The object's tag chooses the particles; without a known tag only the sound is played. Slime
// shows its particles on a collapse but not when destroyed.
void BridgeBlock::Particles(bool destroyedBy, float force) {
    using K = BlockEffect::Kind;
    if (gameObject().CompareTag("Wood")) {
        BlockEffect e{K::WoodParticles};
        e.x = x;
        e.y = y;
        e.count = underneathPiece && !destroyedBy ? 16 : 24;
        e.radius = underneathPiece && !destroyedBy ? 10.0f : 9.0f;
        e.force = destroyedBy ? force : 20.0f;
        e.xI = destroyedBy ? 20.0f : 0.0f;
        BlockEffects::Show(e);
    } else if (gameObject().CompareTag("Metal")) {
        BlockEffect e{K::MetalParticles};
        e.x = x;
        e.y = y;
        e.count = 15;
        e.radius = 9;
        e.force = 40;
        BlockEffects::Show(e);
        BlockEffect s{K::SparkShower};
        s.x = x;
        s.y = y;
        s.count = 3;
        s.radius = 7;
        s.force = 100;
        s.xI = 0.5f * xI;
        s.yI = 100;
        BlockEffects::Show(s);
    } else if (gameObject().CompareTag("Slime") && !destroyedBy) {
        BlockEffect a{K::AlienParticles};
        a.x = x;
        a.y = y;
        a.count = 15;
        a.radius = 9;
        a.force = 40;
        BlockEffects::Show(a);
        BlockEffect s{K::SlimeParticles};
        s.bloodColor = BloodColor::Green;
        s.x = x;
        s.y = y;
        s.count = 16;
        s.radius = 7;
        s.force = 100;
        s.xI = 0.5f * xI;
        BlockEffects::Show(s);
    }
    PlayDeathSound();
}

void BridgeBlock::EffectsCollapse(float, float) {
    Particles(false, 20.0f);
}

void BridgeBlock::EffectsDestroyed(float, float, float force) {
    Particles(true, force);
}

void BridgeBlock::StepOn(TestMarvadiAnim* unit) {
    Block::StepOn(unit);
    if (!unit || !HasExtras()) return;
    const BlockExtras& f = extras();
    // A burning plank gives way under a hard landing.
    if (f.burnTime > 0.0f && f.burnDamage > 1 && f.burnDurationCounter > 2.0f &&
        unit->yI < -230.0f) {
        // The burn damage becomes three times the health, for example 9 for a health of 3, against
        // a BurnCollapsePoint of 15.
        BlockExtras& x = Extras();
        x.burnTime = 0.3f;
        x.burnDamage = 3 * health;
    }
}

void BridgeBlock::ResetBlock() {
    Block::ResetBlock();
    if (engine::SpriteSM* s = sprite.get()) s->SetEnabled(true);
}

KAVOX_REGISTER(BridgeBlock) {}
