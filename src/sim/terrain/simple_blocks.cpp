/*
 * Gives ladders, big blocks and a corner decoration their own behaviour on top of the shared
 * block. An alien ladder's swing is driven by its amplitude: Jiggle sets it, Update moves the
 * middle piece and wears it down, and ShouldEnable keeps the block updating while any is left. Big
 * blocks disturb what rests on them once per life and throw debris from their centre. The
 * decoration checks its parent's neighbours at the start, then watches for the parent's
 * destruction.
 */
#include "terrain/simple_blocks.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"
#include "terrain/block_effects.hpp"

// ---- ladders ----

void LadderBlock::FirstFrame() {
    // A repeated call must not draw from the block's stream again, which would change the look.
    if (hasDoneFirstFrame) return;
    Block::FirstFrame();
    if (!isAlien) return;
    if (!AboveBlock()) {
        isTopLadderBlock = true;
        return;
    }
    // Stacked alien ladders vary: a look, from the block's own stream of
    // effects (seeded with the level's seed and the block's place), the same on
    // every peer whenever its first frame comes.
    const float py = 16.0f * static_cast<float>(std::min(EffectsRandom().Range(2, 4), 3));
    // The cap leaves a draw of 2 or 3, so py is 32 or 48; all three pieces share that one draw and
    // stay matched.
    for (engine::SpriteSM* s : {sprite.get(), jigglyMiddle.get(), rightSide.get()})
        if (s) s->SetLowerLeftPixel(s->lowerLeftPixel().x, py);
}

void LadderBlock::ResetBlock() {
    Block::ResetBlock();
    if (engine::Collider* c = OwnCollider()) c->SetEnabled(true);
    if (engine::RenderComponent* r = Renderer()) r->SetEnabled(true);
}

// Restarting t at 0 starts the sine at the rest height. The amplitude is set before DoEnabling
// because ShouldEnable reads it.
void LadderBlock::Jiggle() {
    t = 0.0f;
    jiggleFreq = jiggleFrequencyStart;
    jiggleAmplitude = jiggleAmplitudeStart;
    DoEnabling();
}

bool LadderBlock::ShouldEnable() const {
    return Block::ShouldEnable() || (isAlien && !isTopLadderBlock && jiggleAmplitude > 0.0f);
}

void LadderBlock::Update() {
    // Replaces the block's frame: a ladder's destruction never spreads.
    const float dt = engine::Time::deltaTime();
    if (isAlien && !isTopLadderBlock && jiggleAmplitude > 0.0f) {
        t += dt;
        if (engine::SpriteSM* m = jigglyMiddle.get()) {
            engine::Transform& tr = m->transform();
            const engine::Vector3 p = tr.localPosition();
            tr.SetLocalPosition({p.x, std::sin(t * jiggleFreq) * jiggleAmplitude, p.z});
        }
        // With the default amplitude of 2 and a loss of 4 per second the swing lasts half a
        // second. Clamping to exactly 0 makes the test above fail and ends it.
        jiggleAmplitude = std::max(0.0f, jiggleAmplitude - dt * amplitudeFallOff);
    }
    DoEnabling();
}

namespace {
// The tag picks the debris, and a ladder with neither tag throws none. Only wood uses woodForce;
// metal keeps its fixed force.
void LadderDebris(const Block& b, float xI, float woodForce) {
    using K = BlockEffect::Kind;
    if (b.gameObject().CompareTag("Wood")) {
        BlockEffect e{K::WoodParticles};
        e.x = b.x;
        e.y = b.y;
        e.count = 24;
        e.radius = 9;
        e.force = woodForce;
        e.delay = 2000;  // angular velocity
        BlockEffects::Show(e);
    } else if (b.gameObject().CompareTag("Metal")) {
        BlockEffect e{K::MetalParticles};
        e.x = b.x;
        e.y = b.y;
        e.count = 15;
        e.radius = 9;
        e.force = 40;
        e.delay = 320;
        BlockEffects::Show(e);
        BlockEffect s{K::SparkShower};
        s.x = b.x;
        s.y = b.y;
        s.count = 3;
        s.radius = 7;
        s.force = 100;
        s.xI = 0.5f * xI;
        s.yI = 100;
        BlockEffects::Show(s);
    }
}
}  // namespace

void LadderBlock::EffectsCollapse(float xI, float) {
    LadderDebris(*this, xI, 40.0f);
}

void LadderBlock::EffectsDestroyed(float xI, float, float force) {
    LadderDebris(*this, xI, force);
}

// ---- big blocks ----

void BigBlock::Collapse(float xI, float yI, float chance) {
    if (chance < 1.0f && cannotCrumbleFromBelow) return;
    Block::Collapse(xI, yI, chance);
    if (disturbedAbove) return;
    // Set before the neighbours are disturbed, so a collapse that comes back here, or a later one,
    // does not disturb them again until ResetBlock.
    disturbedAbove = true;
    // Covers both columns of the block's width; aboveBlock ends up holding what lies over the
    // right-hand one, null if nothing does.
    for (int dc : {0, 1}) {
        aboveBlock = Map::GetBlock(collumn + dc, row + 1);
        if (Block* a = aboveBlock.get()) a->Disturb();
    }
}

void BigBlock::ResetBlock() {
    Block::ResetBlock();
    disturbedAbove = false;
}

void BigBlock::Effects(float force) {
    const engine::Vector3 p = transform().position();
    BlockEffect s{BlockEffect::Kind::Shrapnel};
    s.name = settings().shrapnelPrefab;
    // The position is the middle of the top left cell, so 8 right and 8 down is the centre of the
    // two-by-two block.
    s.x = p.x + 8;
    s.y = p.y - 8;
    s.radius = 16;
    s.force = force;
    s.count = 16;
    BlockEffects::Show(s);
    PlayDeathSound();
    if (settings().dropCustomParticleColor) {
        BlockEffect d{BlockEffect::Kind::WhiteDirtParticles};
        d.x = p.x + 8;
        d.y = p.y - 8;
        d.count = 30;
        d.radius = 16;
        d.force = force;
        d.colour1 = extras().particleColor1;
        d.colour2 = extras().particleColor2;
        BlockEffects::Show(d);
    }
}

void BigBlock::EffectsCollapse(float, float) {
    Effects(16.0f);
}

void BigBlock::EffectsDestroyed(float, float, float) {
    Effects(96.0f);
}

// ---- the corner decoration ----

void StupidArial::Start() {
    // Without a parent block the decoration simply stays. Neighbours are looked at only here, so a
    // block placed later does not remove it.
    engine::Transform* parent = transform().parent();
    block = parent ? parent->gameObject().GetComponent<Block>() : nullptr;
    if (Block* b = block.get())
        if (b->AboveBlock() || b->LeftBlock()) engine::Destroy(gameObject());
}

void StupidArial::Update() {
    if (Block* b = block.get())
        if (b->destroyed) engine::Destroy(gameObject());
}

KAVOX_REGISTER(LadderBlock) {
    // The message is matched by this string, so it must stay the same as the name senders use.
    t.Method("OnVekExit", &LadderBlock::OnVekExit);
}
KAVOX_REGISTER(SteelBlock) {}
KAVOX_REGISTER(BigBlock) {}
KAVOX_REGISTER(StupidArial) {}
