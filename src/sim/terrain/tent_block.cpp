/*
 * Lets units bounce on a tent and tears it down after repeated hard landings. Bounces and landings
 * only add speed to a spring component on the same object, which turns that speed into a height
 * scale each frame. The collapse and destruction effects share one routine that stops the spring
 * and flattens the cloth.
 */
#include "terrain/tent_block.hpp"

#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "terrain/block_effects.hpp"

void TentSquisher::Step(float dt) {
    // The squish moves by the old speed before the speed is damped and pulled back. With the
    // default values, a speed of -150 and dt = 0.02 give squish -3, speed -147 + 6 = -141 and a
    // height scale of 0.99625.
    squish += squishI * dt;
    squishI *= 1.0f - dt * squishDampening;
    squishI -= squish * dt * squishSpring;
    transform().SetLocalScale({1.0f, 1.0f + squish * squishM, 1.0f});
}

void TentSquisher::LateUpdate() {
    Step(engine::Time::deltaTime());
}

TentBlock::TentBlock() {
    IsBouncy = true;
}

void TentBlock::FirstFrame() {
    if (hasDoneFirstFrame) return;
    Block::FirstFrame();
    if (!squisher.get()) {
        TentSquisher* s = gameObject().GetComponent<TentSquisher>();
        if (!s) s = &gameObject().AddComponent<TentSquisher>();
        squisher = s;
    }
}

void TentBlock::BounceOn() {
    if (TentSquisher* s = squisher.get()) s->squishI -= 150.0f;
}

void TentBlock::LandOn(float yI_) {
    // A landing at exactly -100 does not count, as the speed must be below the limit.
    if (!(yI_ < kHardLanding)) return;
    if (TentSquisher* s = squisher.get()) s->squishI += yI_ * 0.5f;
    ++landCount;
    // The tent is the level's, so its owner (the host) tears it down for all;
    // a later hard landing before the collapse has come asks again.
    if (!Map::State().isEditing && landCount > kLandingsItTakes && IsMine())
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "ActuallyCollapse"), false, 0.0f,
                        100.0f, false);
}

void TentBlock::CollapseVisuals() {
    if (!hasCollapsed) {
        hasCollapsed = true;
        // The cloth lies flat.
        if (TentSquisher* s = squisher.get()) s->SetEnabled(false);
        transform().SetLocalScale({1.0f, 0.35f, 1.0f});
    }
    for (const std::string* name : {&paperBit1, &paperBit2}) {
        BlockEffect e{BlockEffect::Kind::Shrapnel};
        e.name = *name;
        e.x = transform().position().x;
        e.y = transform().position().y - 24.0f;
        e.count = 30;
        e.radius = 48;
        e.force = 100;
        e.yI = 80;
        BlockEffects::Show(e);
    }
}

void TentBlock::EffectsCollapse(float xI_, float yI_) {
    Block::EffectsCollapse(xI_, yI_);
    CollapseVisuals();
}

void TentBlock::EffectsDestroyed(float xI_, float yI_, float force) {
    Block::EffectsDestroyed(xI_, yI_, force);
    CollapseVisuals();
}

KAVOX_REGISTER(TentSquisher) {}
KAVOX_REGISTER(TentBlock) {}
