/*
 * Runs fluid puddles that ripple, drain and link to their neighbours, and an acid kind that also
 * bubbles. A pool enters a shared list in Awake and leaves it in OnDestroy; Start searches that
 * list to tie up left and right, so the list has to be filled first. Hits and strong enough pushes
 * end in Jiggle, which only sets targets. Update then drains the level, eases the ripple towards
 * those targets and lets ShowSurface turn both into a shift of the sprite's window. The template
 * builder at the end sets up the four fluids.
 */
#include "objects/pools.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "objects/level_object_registry.hpp"
#include "terrain/block.hpp"
#include "terrain/theme_templates.hpp"

KAVOX_REGISTER(DoodadBloodPool) {}
KAVOX_REGISTER(DoodadAcidPool) {}

namespace {
engine::EngineLocal<std::vector<engine::Ref<DoodadBloodPool>>> g_pools;
}

BloodColor BloodColorOf(FluidType fluid) {
    switch (fluid) {
        case FluidType::Blood:
            return BloodColor::Red;
        case FluidType::Sewerage:
            return BloodColor::Sewerage;
        case FluidType::Acid:
            return BloodColor::Green;
        case FluidType::Oil:
            return BloodColor::Oil;
    }
    // Reached only by a value outside the enum, for instance a number cast to it; such a fluid
    // counts as red.
    return BloodColor::Red;
}

std::vector<engine::Ref<DoodadBloodPool>>& DoodadBloodPool::bloodDoodads() {
    return g_pools.get();
}

DoodadBloodPool::DoodadBloodPool() {
    isBlood = true;
    health = 10;
    // Update steps the pool down after its block, so the doodad's own falling stays off.
    canFall = false;
    willExplode = false;
    changeSpriteToShowDamage = false;
    createGlassFragmentsOnDeath = false;
}

void DoodadBloodPool::Awake() {
    if (!sprite) sprite = GetComponentInChildren<engine::SpriteSM>();
    // ShowSurface works from this row every frame, so it must be read before the first ripple
    // shifts the window; read later, the shift would become part of the resting level.
    if (sprite) spriteBaseY = sprite->lowerLeftPixel().y;
    bloodDoodads().emplace_back(this);
    DoodadDestroyable::Awake();
}

void DoodadBloodPool::OnDestroy() {
    auto& all = bloodDoodads();
    // Takes out this pool and, in the same pass, references that have already gone empty.
    all.erase(std::remove_if(
                  all.begin(), all.end(),
                  [this](const engine::Ref<DoodadBloodPool>& r) { return !r || r.get() == this; }),
              all.end());
    DoodadDestroyable::OnDestroy();
}

void DoodadBloodPool::Start() {
    DoodadDestroyable::Start();
    // The x position serves as the phase of the sine in RunRipple, so pools side by side do not
    // rise and fall in step.
    sinOffset = x;
    leftBlock = Map::GetBlock(engine::Vector2{x - 16.0f, y + 4.0f});
    rightBlock = Map::GetBlock(engine::Vector2{x + 16.0f, y + 4.0f});
    // A link is written on both pools at once, so a pool already tied up by a neighbour's Start
    // skips the search on that side.
    if (!right) LinkRight();
    if (!left) LinkLeft();
}

// A pool's neighbour lies one cell (16 units) aside at the same height.
void DoodadBloodPool::LinkRight() {
    // The height must match exactly, while x may be 2 units off: a pool at x 40 accepts one from
    // 54 to 58. There is no early exit, so with two matches the later one in the list wins.
    for (const auto& ref : bloodDoodads()) {
        DoodadBloodPool* p = ref.get();
        if (!p || p == this || p->y != y || std::abs(p->x - (x + 16.0f)) > 2.0f) continue;
        right = p;
        p->left = this;
    }
}

void DoodadBloodPool::LinkLeft() {
    // The mirror of LinkRight: a pool at x 40 accepts one from 22 to 26 and sets that pool's right
    // link to itself.
    for (const auto& ref : bloodDoodads()) {
        DoodadBloodPool* p = ref.get();
        if (!p || p == this || p->y != y || std::abs(p->x - (x - 16.0f)) > 2.0f) continue;
        left = p;
        p->right = this;
    }
}

void DoodadBloodPool::SetupFirstFrame() {
    DoodadDestroyable::SetupFirstFrame();
    if (!attachedToBlock || !sprite) return;
    const int c = attachedToBlock->collumn, r = attachedToBlock->row;
    const engine::Vector2 ll = sprite->lowerLeftPixel();
    // At the end of a row the window moves one 16 pixel cell aside on the sheet. The left side is
    // tested first, so a block standing alone gets the left picture. Only x changes here, because
    // ShowSurface rewrites y but keeps whatever x it finds.
    if (Map::GetBlock(c - 1, r) == nullptr)
        sprite->SetLowerLeftPixel(ll.x - 16.0f, ll.y);
    else if (Map::GetBlock(c + 1, r) == nullptr)
        sprite->SetLowerLeftPixel(ll.x + 16.0f, ll.y);
}

void DoodadBloodPool::AttachDownwards() {
    JiggleDoodad::AttachDownwards();
    Block* b = attachedToBlock;
    if (!b) return;
    // Acid and sewage leave just this mark on the block; blood and oil also stain its top below,
    // and oil makes the block oily and records this pool on it.
    if (shouldAttachToBlock) b->hasBloodPoolAbove = true;
    if (fluidType == FluidType::Blood) b->Bloody(DirectionEnum::Up, BloodColor::Red, true);
    if (fluidType == FluidType::Oil) {
        b->Bloody(DirectionEnum::Up, BloodColor::Oil, true);
        b->Extras().oilPoolPlaced = &gameObject();
        b->isOily = true;
    }
}

void DoodadBloodPool::Jiggle() {
    disturbed = true;
    // Only the target jumps. RunRipple eases the real amplitude towards it, so the surface swells
    // instead of snapping, and a second hit during a ripple just renews the target.
    amplitudeTarget = amplitudeM;
    frequecy = frequecyM;
}

void DoodadBloodPool::ApplyForce(float, float, float fxI, float fyI) {
    // The first two arguments, the place of the push, play no part. Either axis must exceed 1, so
    // a force of exactly 1 leaves the surface calm.
    if (std::abs(fxI) > 1.0f || std::abs(fyI) > 1.0f) Jiggle();
}

void DoodadBloodPool::ApplyForce(float, float, float fxI, float fyI, float forceM) {
    if (std::abs(fxI * forceM) > 1.0f || std::abs(fyI * forceM) > 1.0f) Jiggle();
}

void DoodadBloodPool::ApplyForce(float fxI, float fyI, float force) {
    if (std::abs(fxI * force) > 1.0f || std::abs(fyI * force) > 1.0f) Jiggle();
}

bool DoodadBloodPool::Damage(DamageObject damage) {
    if (isDead) return false;
    // At most one splash sound every 0.2 s, however fast the hits come; the spray and the ripple
    // below are not held back by it.
    if (playDamageSound && damageSoundCooldown <= 0.0f) {
        damageSoundCooldown = 0.2f;
        EffectFeedback::Get().PlaySound("pool_splash", 0.35f, transform().position(), 1.0f);
    }
    if (createBloodBitTimer <= 0.0f) createBloodBitTimer = 0.5f;
    CreateBloodParticlesDamaged(damage.xForce, damage.yForce);
    Jiggle();
    // Health is not touched on this path, and false tells the caller that the hit did no damage.
    return false;
}

bool DoodadBloodPool::DamageOptional(const DamageObject& damage, bool& showBulletHit) {
    (void)showBulletHit;
    // The answer is true for a dead pool as well, but then without spray or ripple. showBulletHit
    // is left as the caller set it.
    if (isDead) return true;
    Damage(damage);
    return true;
}

void DoodadBloodPool::CreateBloodParticlesDamaged(float xi, float yi) {
    if (!shouldCreateBlood) return;
    // Counted after the check, so a pool that makes no spray does not add to the number.
    ++sprays;
    EffectFeedback::Get().BloodParticles(BloodColorOf(fluidType), x, y, 8, 8.0f, 8.0f, 100.0f, xi,
                                         yi);
}

void DoodadBloodPool::MakeEffectsDeath() {
    if (shouldCreateBlood)
        EffectFeedback::Get().BloodParticles(BloodColorOf(fluidType), x, y, 8, 8.0f, 8.0f, 100.0f,
                                             xI, yI);
}

bool DoodadBloodPool::SideOpen(const DoodadBloodPool* n, const Block* block) const {
    // With no neighbour the block decides: an empty cell or a destroyed block lets the fluid out,
    // a standing block holds it.
    if (n == nullptr) return block == nullptr || block->destroyed;
    // A brim-full pool tolerates a neighbour down to 0.9, so 1.0 beside 0.95 stays shut and 1.0
    // beside 0.85 opens. Once below full, the slightest difference opens the side: 0.8 drains
    // beside 0.75. That is how draining passes along a row.
    if (n->fullness < fullness) return fullness < 1.0f || n->fullness < 0.9f;
    return n->collapsed;
}

bool DoodadBloodPool::LeftOpen() const {
    return SideOpen(left.get(), leftBlock.get());
}
bool DoodadBloodPool::RightOpen() const {
    return SideOpen(right.get(), rightBlock.get());
}

void DoodadBloodPool::Drain(float dt) {
    if (Map::State().isEditing || fullness <= minFullness) return;
    // The rate is the same for one open side or two: from 1.0 down to a minimum of 0.1 takes 0.3
    // s. The max keeps a long frame from going below the minimum.
    if (LeftOpen() || RightOpen()) fullness = std::max(minFullness, fullness - 3.0f * dt);
}

void DoodadBloodPool::RunRipple(float dt) {
    // Capped at 1 so that a long frame brings the target to zero at most, not past it to a
    // negative amplitude. With damping 1 and a frame of 0.1 s, a target of 2 becomes 1.8.
    const float k = std::min(damping * dt, 1.0f);
    amplitudeTarget -= k * amplitudeTarget;
    amplitude += (amplitudeTarget - amplitude) * std::min(1.0f, 10.0f * dt);
    // The easing only approaches zero, so the last trace is cut off here; without that the exact
    // comparison that clears disturbed might wait a very long time.
    if (amplitude < 0.001f) amplitude = 0.0f;
    sinTimer += dt * frequecy;
    offset = std::sin(sinTimer + sinOffset) * amplitude;
    ShowSurface();
    if (amplitude == 0.0f) disturbed = false;
}

void DoodadBloodPool::ShowSurface() {
    // The level lowers the window by up to 8 pixels: at fullness 0.5 and no ripple it sits 4 under
    // spriteBaseY. Setting it from the base each time keeps errors from adding up.
    if (sprite)
        sprite->SetLowerLeftPixel(sprite->lowerLeftPixel().x,
                                  spriteBaseY + offset - 8.0f * (1.0f - fullness));
    if (engine::GameObject* f = floatingObjects.get()) {
        engine::Vector3 p = f->transform().localPosition();
        // The ripple is scaled by the fullness here, unlike for the sprite, so floating things bob
        // less in a shallow pool.
        p.y = offset * fullness - 8.0f * (1.0f - fullness);
        f->transform().SetLocalPosition(p);
    }
}

void DoodadBloodPool::Update() {
    DoodadDestroyable::Update();
    const float dt = engine::Time::deltaTime();
    if (createBloodBitTimer > 0.0f) createBloodBitTimer -= dt;
    if (damageSoundCooldown > 0.0f) damageSoundCooldown -= dt;
    // Must stay outside the visibility test below, since neighbours read this fullness in SideOpen
    // whether or not the pool is on screen.
    Drain(dt);
    if (CameraFeedback::Get().IsItSortOfVisible(x, y, 48.0f, 48.0f))
        RunRipple(dt);
    else
        ShowSurface();
    // The block under it fell: the pool follows it down a cell.
    if (Block* b = attachedToBlock; b && y > b->y + 16.0f + 0.5f) {
        // One cell per update, so a longer drop is caught up over several frames. A pool at y 80
        // on a block at 64 moves to 64 as soon as the block sinks below 63.5, and then waits until
        // the block is below 47.5.
        SetPosition(engine::Vector3{x, y - 16.0f, transform().position().z});
        collumn = Map::GetCollumn(x);
        row = Map::GetRow(y);
    }
}

// ---- acid ----

DoodadAcidPool::DoodadAcidPool() {
    fluidType = FluidType::Acid;
}

Randomf& DoodadAcidPool::Stream() {
    // Seeded from the position at the first draw; later draws carry on the same sequence even if
    // the pool has moved down since.
    if (!stream_) {
        const engine::Vector3 p = transform().position();
        stream_.emplace(CellSeed(p.x, p.y, 67));
    }
    return *stream_;
}

void DoodadAcidPool::Awake() {
    DoodadBloodPool::Awake();
    if (engine::GameObject* b = acidBubble.get()) b->SetActive(false);
    // The timer counts progress, not seconds: below zero the bubble waits, from 0 to 1 it rises.
    // At speed 3 a start of -3 means a wait of one second.
    timer = -static_cast<float>(std::min(Stream().Range(1, 4), 3));
    Jiggle();
}

float DoodadAcidPool::Curve(float u) {
    // Quick off the bottom, slowing as it nears the top.
    return 1.0f - (1.0f - u) * (1.0f - u);
}

void DoodadAcidPool::RunBubble(float dt) {
    timer += dt * speed;
    engine::GameObject* b = acidBubble.get();
    if (timer <= 0.0f) {
        if (b) {
            // A new x of -1, 0 or 1 is drawn on each waiting frame; the last one before the timer
            // passes zero is where the bubble comes up.
            const float bx = static_cast<float>(std::min(Stream().Range(-1, 2), 1));
            b->transform().SetLocalPosition({bx, yOffset, -0.1f});
            b->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
            b->SetActive(false);
        }
        return;
    }
    if (b) {
        b->SetActive(true);
        engine::Vector3 p = b->transform().localPosition();
        // With the default height 16 and offset -8 the bubble goes from -8 to 8, and is at 4 when
        // the timer reads 0.5.
        p.y = Curve(std::clamp(timer, 0.0f, 1.0f)) * defaultHeight + yOffset;
        b->transform().SetLocalPosition(p);
    }
    if (timer >= 1.0f) {
        // Speed is drawn before the wait; swapping the two draws would change the sequence that
        // follows from the seed. The new speed also governs the coming wait, as the timer runs by
        // it throughout.
        speed = defaultSpeed * Stream().Range(0.7f, 1.3f);
        timer = -Stream().Range(minBubbleInterval, maxBubbleInterval);
        if (b) b->transform().SetLocalScale({1.2f, 1.2f, 1.0f});
        ++bubbles;
        Jiggle();
    }
}

void DoodadAcidPool::Update() {
    DoodadBloodPool::Update();
    RunBubble(engine::Time::deltaTime());
}

// ---- the pools' templates ----

namespace {

// A pool's picture: a window on its cell that the ripple and the level move
// up and down (the fluid's surface lies 5 pixels over the block at rest).
template <class P>
void PoolTemplate(engine::Engine& e, const std::string& name, const char* cell, FluidType fluid) {
    // The builder keeps cell as a bare pointer, so it must outlive the template; the callers below
    // pass string literals.
    e.RegisterTemplate(name, [cell, fluid](engine::GameObject& go) {
        auto& pool = go.AddComponent<P>();
        pool.fluidType = fluid;
        pool.width = 16.0f;
        pool.height = 8.0f;
        pool.offsetY = -4.0f;
        pool.attachToGroundNoMatterHowFarDownItIs = false;
        auto& surface = go.CreateChild("Surface");
        theme_templates::AddSprite(surface, {"pools", cell});
        if (auto* s = surface.GetComponent<engine::SpriteSM>()) {
            // Awake takes the row it finds as the resting one, so the shift is made here on the
            // template.
            const engine::Vector2 ll = s->lowerLeftPixel();
            s->SetLowerLeftPixel(ll.x, ll.y - 7.0f);
        }
        // Only the acid class has acidBubble, so this has to be a compile-time branch; an ordinary
        // if would not compile for the plain pool.
        if constexpr (std::is_same_v<P, DoodadAcidPool>) {
            auto& bubble = go.CreateChild("Bubble");
            bubble.transform().SetLocalPosition({0.0f, -8.0f, -0.1f});
            theme_templates::AddSprite(bubble, {"wildlife", "bubble"});
            if (auto* s = bubble.GetComponent<engine::SpriteSM>()) s->SetSize(6, 6);
            pool.acidBubble = &bubble;
        }
    });
}

}  // namespace

KAVOX_LEVEL_OBJECT("City Blood Pool", [](engine::Engine& e, const std::string& name) {
    PoolTemplate<DoodadBloodPool>(e, name, "pool_blood", FluidType::Blood);
});
KAVOX_LEVEL_OBJECT("City Sewage Pool", [](engine::Engine& e, const std::string& name) {
    PoolTemplate<DoodadBloodPool>(e, name, "pool_sewage", FluidType::Sewerage);
});
KAVOX_LEVEL_OBJECT("City Acid Pool", [](engine::Engine& e, const std::string& name) {
    PoolTemplate<DoodadAcidPool>(e, name, "pool_acid", FluidType::Acid);
});
// The pool a block soaked in oil lays on its top.
KAVOX_LEVEL_OBJECT(kOilPoolTemplate, [](engine::Engine& e, const std::string& name) {
    PoolTemplate<DoodadBloodPool>(e, name, "pool_oil", FluidType::Oil);
});
