#include "terrain/hanging_doodad.hpp"

#include "ai/decision_time.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "terrain/block_effects.hpp"
#include "units/unit_hits.hpp"

void DoodadHanging::FirstFrame() {
    if (hasDoneFirstFrame) return;
    FallingBlock::FirstFrame();
    if (!attachedBlock.get())
        if (Block* above = Map::GetBlock(collumn, row + 1)) {
            attachedBlock = above;
            wasAttached = true;
        }
}

void DoodadHanging::Update() {
    FallingBlock::Update();
    // Placed with the decorations, it takes its cell of the grid itself once
    // play starts, as the decorations' crates do.
    if (!addedToGrid_ && !Map::State().isEditing) {
        addedToGrid_ = true;
        if (Map::GetBlock(collumn, row) == nullptr) Map::AssignBlock(this, collumn, row);
    }
    DropWhenDue();
    if (Map::State().isEditing || !wasAttached || disturbed || destroyed || disturbSent_) return;
    Block* a = attachedBlock.get();
    if (a && a->health >= 0 && !a->disturbed && !a->destroyed) return;
    // Every peer sees the block go; the host's word drops the doodad on all,
    // once, at the same moment: a tenth of a second after the host saw it, on
    // the host as on the others (a drop on the word's arrival would fall a few
    // frames later there, and what it lands on would differ).
    if (!IsMine() && !Connect::IsOffline()) return;
    disturbSent_ = true;
    drop_.DecideNow();
    if (decision_time::Waits())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "DropRPC"), true);
    DropWhenDue();
}

void DoodadHanging::DropRPC() {
    if (drop_.waiting || disturbed || destroyed) return;
    drop_.DecideFromCall();
}

void DoodadHanging::DropWhenDue() {
    if (!drop_.Due()) return;
    // Once due it tries every frame until it falls: on the frame its block
    // goes the rest of the roof may still hold it up.
    if (!disturbed && !destroyed) Disturb();
    if (disturbed || destroyed) drop_.waiting = false;
}

void DoodadHanging::Disturb() {
    FallingBlock::Disturb();
    if (disturbed) DetachRope();
}

void DoodadHanging::DetachRope() {
    detached = true;
}

void DoodadHanging::Dust(float yI_, float force, engine::Color colour) {
    BlockEffect e{BlockEffect::Kind::WhiteDirtParticles};
    e.x = x;
    e.y = y;
    e.count = 140;
    e.radius = 6;
    e.force = force;
    e.yI = yI_;
    e.colour1 = e.colour2 = colour;
    BlockEffects::Show(e);
}

void DoodadHanging::EffectsCollapse(float, float) {
    Dust(30, 40, {192 / 255.0f, 136 / 255.0f, 47 / 255.0f, 0.9f});
    PlayDeathSound();
}

void DoodadHanging::EffectsDestroyed(float, float, float) {
    Dust(100, 130, {218 / 255.0f, 168 / 255.0f, 44 / 255.0f, 0.9f});
    PlayDeathSound();
}

void DoodadHanging::CollapseForced(float xI_, float yI_, float chance) {
    health = -300;
    FallingBlock::CollapseForced(xI_, yI_, chance);
}

void DoodadHanging::HitUnits() {
    if (!(yI < -40.0f)) return;
    if (MapUnitHits::HitUnits(this, this, -10, 0, DamageType::Crush, 6.0f, x, y - halfHeight, 0.0f,
                              yI, true, false))
        CollapseForced(0, yI, 1);
}

void DoodadHanging::Land() {
    FallingBlock::Land();
    CollapseForced(0, yI, 1);
}

KAVOX_REGISTER(DoodadHanging) {
    // The drop when the block it hangs from goes: the host's word alone.
    AllowedRPC(t, "DropRPC", &DoodadHanging::DropRPC, RpcRule::HostOnly);
}
