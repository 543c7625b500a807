/*
 * Runs flesh cells that wobble when bounced on and grow back from flesh beside them. A destroyed
 * cell leaves a timed request with its flesh neighbours, and a standing neighbour counts it down
 * in its own Update. When the time is up, growth starts directly, or in network play through a
 * word from the host that is held until it is due. The growing cell then widens its collider step
 * by step, crushing units in its way, and stays marked as destroyed until FinishRegenerating
 * restores it.
 */
#include "terrain/alien_flesh_block.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/slime_cover.hpp"
#include "terrain/theme_templates.hpp"
#include "units/unit_blasts.hpp"

KAVOX_REGISTER(AlienFleshBlock) {
    // The host decides when a destroyed cell grows back.
    AllowedRPC(t, "StartRegrowthRPC", &AlienFleshBlock::StartRegrowthRPC, RpcRule::HostOnly);
}

namespace {
constexpr float kCell = 16.0f;
}  // namespace

AlienFleshBlock::AlienFleshBlock() {
    // A unit that jumps off flesh bounces on it.
    IsBouncy = true;
}

// Gives null for an empty reference as well as for a block of another class, so callers need a
// single check.
AlienFleshBlock* AlienFleshBlock::Flesh(const engine::Ref<Block>& b) const {
    return dynamic_cast<AlienFleshBlock*>(b.get());
}

// ---- the wobble ----

void AlienFleshBlock::BounceOn() {
    // Only an open top wobbles (the flesh draws its top edge there).
    if (!AboveIsEmpty()) return;
    // The sine of 7.5 pi is -1, so the wobble starts at its deepest squash and swings up from
    // there as the counter runs down.
    bounceCounter = 7.5f * 3.14159265f;
    bounceScale = startBounceScale;
    currentBounceOccilationSpeedM = bounceOccilationSpeedM;
    bouncePassDelay = 0.2f;
}

void AlienFleshBlock::BouncePassed(float scale) {
    // A wave no stronger than the wobble already here is dropped. This keeps two neighbours from
    // handing the same wave back and forth.
    if (scale <= bounceScale || !AboveIsEmpty()) return;
    // A cell near its normal height starts at 7 pi, where the sine is 0, so it does not jump. One
    // that is already visibly stretched or squashed keeps its phase.
    if (std::abs(transform().localScale().y - 1.0f) < 0.05f) bounceCounter = 7.0f * 3.14159265f;
    bounceScale = scale;
    // A weaker wave also swings slower: at half the starting scale the speed is half as well.
    currentBounceOccilationSpeedM = bounceOccilationSpeedM * scale / startBounceScale;
    bouncePassDelay = 0.2f;
}

void AlienFleshBlock::RunWobble() {
    const float dt = engine::Time::deltaTime();
    if (bounceScale > 0.0f) {
        bounceCounter -= dt * currentBounceOccilationSpeedM;
        // The clamp keeps a long frame from carrying the speed past 0 into the negative.
        currentBounceOccilationSpeedM += (0.0f - currentBounceOccilationSpeedM) *
                                         std::clamp(dt * bounceOccilationLerpDownM, 0.0f, 1.0f);
        // The loss slows as the wobble weakens, from the full rate at scale 1 towards a fifth of
        // it near 0. That constant fifth is what lets the scale reach 0 and the wobble end.
        bounceScale -= dt * bounceScaleReduceSpeed * (0.8f * bounceScale + 0.2f);
        float sy = 1.0f;
        if (bounceScale <= 0.0f)
            transform().SetLocalScale({1, 1, 1});
        else {
            // At scale 1 the height swings between 0.8 and 1.2. At 0.8 the centre is moved down by
            // 0.2 * 16 / 2 = 1.6, which keeps the bottom in place.
            sy = 1.0f + 0.2f * std::sin(bounceCounter) * bounceScale;
            transform().SetLocalScale({1, sy, 1});
        }
        // The bottom of the cell stays where it is.
        transform().SetLocalPosition(originalLocalPos +
                                     engine::Vector3{0, (sy - 1.0f) * kCell * 0.5f, 0});
    }
    // The wave goes on once, when the delay runs out, and with the strength left at that moment:
    // 0.6 arrives next door as 0.45, while 0.33 or less is not passed on.
    if (bouncePassDelay > 0.0f) {
        bouncePassDelay -= dt;
        if (bouncePassDelay <= 0.0f && bounceScale > 0.33f)
            for (int side : {-1, 1})
                if (auto* f = dynamic_cast<AlienFleshBlock*>(Map::GetBlock(collumn + side, row));
                    f && !f->destroyed)
                    f->BouncePassed(bounceScale - 0.15f);
    }
}

// ---- neighbours ----

void AlienFleshBlock::FindNeighbours() {
    // The lookup is made once and its references are kept. It filters by ground type; the class is
    // checked later, in Flesh.
    hasFoundNeighbours = true;
    auto flesh = [](int c, int r) -> Block* {
        Block* b = Map::GetBlock(c, r);
        return b && b->groundType == GroundType::AlienFlesh ? b : nullptr;
    };
    topBlock = flesh(collumn, row + 1);
    bottomBlock = flesh(collumn, row - 1);
    leftBlock = flesh(collumn - 1, row);
    rightBlock = flesh(collumn + 1, row);
    hasNeighbouringFleshAbove = topBlock.get() != nullptr;
    hasNeighbouringFleshBelow = bottomBlock.get() != nullptr;
    hasNeighbouringFleshLeft = leftBlock.get() != nullptr;
    hasNeighbouringFleshRight = rightBlock.get() != nullptr;
}

void AlienFleshBlock::FirstFrame() {
    if (hasDoneFirstFrame) return;
    DirtBlock::FirstFrame();
    originalLocalPos = transform().localPosition();
}

// ---- the regrowth ----

float AlienFleshBlock::RegrowthDelay(Randomf& r, DirectionEnum side) {
    // The side is where the grower lies as seen from the destroyed cell. Flesh below has the
    // shortest range, flesh above the next and the sides the longest, so growth from below tends
    // to win. One value is drawn whichever case is taken.
    switch (side) {
        case DirectionEnum::Up:
            return r.Range(0.7f, 1.2f);
        case DirectionEnum::Down:
            return r.Range(0.5f, 0.9f);
        default:
            return r.Range(1.0f, 1.4f);
    }
}

DirectionEnum AlienFleshBlock::GrowthSide(const Block& grower, const Block& cell) {
    // Names the side of the cell on which the grower lies: for a cell in column 4 and a grower in
    // column 5 the answer is Right. Columns are compared first, so rows matter when the columns
    // are equal.
    if (cell.collumn < grower.collumn) return DirectionEnum::Right;
    if (cell.collumn > grower.collumn) return DirectionEnum::Left;
    if (cell.row < grower.row) return DirectionEnum::Up;
    return DirectionEnum::Down;
}

void AlienFleshBlock::RequestDelayedRegeneration(AlienFleshBlock* block, float time) {
    // The two lists are parallel: a request and its delay share an index, so they must be added
    // and removed together.
    blocksToRegenerate.emplace_back(block);
    regenerateDelays.push_back(time);
}

void AlienFleshBlock::DestroyBlockInternal(bool collapseBlocksAround_) {
    // A cell can be destroyed before its first Update, and without its neighbours it would leave
    // no requests and never be asked to grow back.
    if (!hasFoundNeighbours) FindNeighbours();
    DirtBlock::DestroyBlockInternal(collapseBlocksAround_);
    regenerating = false;
    if (engine::GameObject* g = regenSprite.get()) g->SetActive(false);
    // Mended: the delays come from this cell's seeded stream, not the engine's
    // unshared one, so every peer re-grows the cell on the same frame.
    Randomf& r = BlockRandom();
    const std::pair<const engine::Ref<Block>*, DirectionEnum> sides[] = {
        {&topBlock, DirectionEnum::Up},
        {&bottomBlock, DirectionEnum::Down},
        {&leftBlock, DirectionEnum::Left},
        {&rightBlock, DirectionEnum::Right}};
    // The delays are drawn in the order above, below, left, right, and a side without flesh draws
    // nothing. Up to four neighbours may hold a request for the same cell; the earliest to act
    // starts the growth.
    for (const auto& [ref, side] : sides)
        if (AlienFleshBlock* f = Flesh(*ref))
            f->RequestDelayedRegeneration(this, RegrowthDelay(r, side));
}

void AlienFleshBlock::RunRegrowthRequests() {
    // Slime on the grower holds a request back but does not stop its delay, so an overdue growth
    // can start as soon as the slime is gone. A host's word that is already due is not held back
    // by it.
    const bool slimed = !SlimeCovers::On(*this).empty();
    // In network play a peer may destroy a cell frames after the host did (a
    // collapse told late, a crush told half a second later): counted from
    // each peer's own destruction, the growth would start apart. The host's
    // copy decides the moment instead and every peer waits for its word.
    const bool hostDecides = decision_time::Waits();
    auto drop = [this](std::size_t i) {
        blocksToRegenerate.erase(blocksToRegenerate.begin() + static_cast<std::ptrdiff_t>(i));
        regenerateDelays.erase(regenerateDelays.begin() + static_cast<std::ptrdiff_t>(i));
    };
    // Runs from the back so that erasing an entry does not shift those still to be visited.
    for (std::size_t i = blocksToRegenerate.size(); i-- > 0;) {
        regenerateDelays[i] -= t;
        AlienFleshBlock* cell = blocksToRegenerate[i].get();
        // The cell is gone or already stands again, so the request has no purpose.
        if (cell == nullptr || !cell->destroyed) {
            drop(i);
            continue;
        }
        // A destroyed cell does not look at its own word in Update; the neighbours holding a
        // request for it do so here, and the first to find it due starts the growth.
        if (hostDecides && cell->StartDueRegrowth()) {
            drop(i);
            continue;
        }
        if (regenerateDelays[i] > 0.0f || slimed) continue;
        if (!hostDecides) {
            cell->StartRegenerating(GrowthSide(*this, *cell));
            drop(i);
            continue;
        }
        // A joiner's copy keeps the request and waits for the host's word.
        if (!Connect::IsHost()) continue;
        // Another neighbour's request has already started this growth.
        if (cell->regenerating) {
            drop(i);
            continue;
        }
        // Several neighbours may come due while a word is still waiting, and this check keeps them
        // from sending another. The request stays listed meanwhile, so that StartDueRegrowth goes
        // on being asked.
        if (!cell->regrowWord_.waiting)
            Networking::RPC(PID::TargetAll(), RpcSignature(*cell, "StartRegrowthRPC"), true,
                            static_cast<int>(GrowthSide(*this, *cell)));
    }
}

void AlienFleshBlock::StartRegrowthRPC(int side) {
    const auto from = static_cast<DirectionEnum>(side);
    // The side arrives as a plain number, so a value that is not one of the four sides is dropped
    // before it is stored.
    if (from != DirectionEnum::Up && from != DirectionEnum::Down && from != DirectionEnum::Left &&
        from != DirectionEnum::Right)
        return;
    // The first word wins: a later one changes neither the side nor the moment.
    if (regenerating || regrowWord_.waiting) return;
    regrowWordSide_ = from;
    // The host runs its own word straight (counting from now), a joiner as
    // the call it is (from the host's stamp).
    regrowWord_.DecideFromCallOrNow();
}

bool AlienFleshBlock::StartDueRegrowth() {
    if (!regrowWord_.Due() || !destroyed) return false;
    // Cleared before the growth starts, so that a new word can be accepted if the cell is
    // destroyed again.
    regrowWord_.waiting = false;
    StartRegenerating(regrowWordSide_);
    return true;
}

void AlienFleshBlock::StartRegenerating(DirectionEnum regenFromDirection) {
    // Requests from several neighbours can end here; the first sets the side and the rest change
    // nothing.
    if (regenerating) return;
    regeningFrom = regenFromDirection;
    // The squelch of the growth: a look, its pitch from the unshared stream.
    BlockEffects::Sound(settings().soundHolder, "special", x, y, 0.7f,
                        NonDeterministicRandom::Range(0.5f, 0.7f));
    // The number picks the strip in MakeGrowthSprite's table, which is named after the side the
    // growth comes from.
    switch (regenFromDirection) {
        case DirectionEnum::Up:
            regenSpriteRow = 2;
            break;
        case DirectionEnum::Down:
            regenSpriteRow = 1;
            break;
        case DirectionEnum::Left:
            regenSpriteRow = 4;
            break;
        default:
            regenSpriteRow = 3;
            break;
    }
    regenerating = true;
    regenerationFrame = 0;
    regenerateAnimDelay = 0.033f;
    gameObject().SetActive(true);
    MakeGrowthSprite();
    ShowGrowthFrame();
    DoEnabling();
}

void AlienFleshBlock::MakeGrowthSprite() {
    static const char* const kStrips[] = {"", "flesh_growth_down", "flesh_growth_up",
                                          "flesh_growth_right", "flesh_growth_left"};
    // A cell can grow back more than once, perhaps from another side, so the last sprite is
    // removed and a new one made with the right strip.
    if (engine::GameObject* old = regenSprite.get()) engine::DestroyImmediate(*old);
    engine::GameObject& made = engine::Engine::Current().CreateObject("regenSprite");
    made.transform().SetParent(&transform(), false);
    made.transform().SetLocalPosition({0, 0, -0.1f});
    theme_templates::AddCellSprite(made, kGrowthSheet, kStrips[std::clamp(regenSpriteRow, 0, 4)]);
    if (auto* s = made.GetComponent<engine::SpriteSM>()) growthFirstCell_ = s->lowerLeftPixel();
    regenSprite = &made;
}

void AlienFleshBlock::ShowGrowthFrame() {
    engine::GameObject* g = regenSprite.get();
    if (g == nullptr) return;
    // Frames lie side by side in the strip, one cell wide: frame 3 is read 48 to the right of the
    // first.
    if (auto* s = g->GetComponent<engine::SpriteSM>())
        s->SetLowerLeftPixel(growthFirstCell_.x + kCell * static_cast<float>(regenerationFrame),
                             growthFirstCell_.y);
    g->SetActive(true);
}

void AlienFleshBlock::SetRegenCollider() {
    // With a collider that is not a box this is null; nothing is resized then, but units are still
    // crushed.
    auto* box = dynamic_cast<engine::BoxCollider*>(OwnCollider());
    const float f = static_cast<float>(regenerationFrame);
    const float X = x, Y = y;
    if (box) box->SetEnabled(true);
    switch (regeningFrom) {
        case DirectionEnum::Up:
            // The box covers the grown part, anchored to the side it grows from. At frame 4 it is
            // 4 high with its centre at 6, so it spans 4 to 8, the top of the cell, and units are
            // crushed at its moving edge, Y + 4. The other cases mirror this.
            if (box) {
                box->SetSize({16, f, 64});
                box->SetCenter({0, 8 - f / 2, 0});
            }
            MapUnitBlasts::CrushUnitsAgainstWallsVertical(this, X, Y + 8 - f, 7, -1);
            break;
        case DirectionEnum::Down:
            if (box) {
                box->SetSize({16, f, 64});
                box->SetCenter({0, f / 2 - 8, 0});
            }
            MapUnitBlasts::CrushUnitsAgainstWallsVertical(this, X, Y - 8 + f, 7, 1);
            break;
        case DirectionEnum::Left:
            if (box) {
                box->SetSize({f, 16, 64});
                box->SetCenter({f / 2 - 8, 0, 0});
            }
            MapUnitBlasts::CrushUnitsAgainstWallsHorizontal(this, X - 8 + f, Y, 7, 1);
            break;
        default:
            if (box) {
                box->SetSize({f, 16, 64});
                box->SetCenter({8 - f / 2, 0, 0});
            }
            MapUnitBlasts::CrushUnitsAgainstWallsHorizontal(this, X + 8 - f, Y, 7, -1);
            break;
    }
}

void AlienFleshBlock::RunGrowth() {
    regenerateAnimDelay -= t;
    if (regenerateAnimDelay > 0.0f) return;
    // The old frame is tested, so frames 1 to 15 are shown and the sixteenth step finishes. With
    // delays of 0.033 and then 15 times 0.06, growth takes at least about 0.93; there is at most
    // one step per call, and time overshot is not carried over.
    const int previous = regenerationFrame++;
    if (previous >= 15) {
        FinishRegenerating();
        return;
    }
    ShowGrowthFrame();
    SetRegenCollider();
    regenerateAnimDelay = 0.06f;
}

void AlienFleshBlock::FinishRegenerating() {
    // Falls back to the starting health when no maximum is set.
    health = maxHealth > 0 ? maxHealth : startHealth;
    destroyed = false;
    regenerating = false;
    SetDestroyCounter(0.0f);
    BlockEffects::Sound(settings().soundHolder, "special2", x, y, 0.1f,
                        NonDeterministicRandom::Range(0.9f, 1.3f));
    if (engine::GameObject* g = regenSprite.get()) g->SetActive(false);
    if (engine::RenderComponent* r = Renderer()) r->SetEnabled(true);
    ShowCentre();
    // The last growth step left the box 15 long and off centre, so the full cell is set again
    // here.
    if (auto* box = dynamic_cast<engine::BoxCollider*>(OwnCollider())) {
        box->SetEnabled(true);
        box->SetSize({16, 16, 64});
        box->SetCenter({0, 0, 0});
    }
    // The neighbours close their sides to the cell again.
    if (Block* b = AboveBlock(); b && !b->destroyed) b->HideBelow();
    if (Block* b = BelowBlock(); b && !b->destroyed) b->HideAbove();
    if (Block* b = LeftBlock(); b && !b->destroyed) b->HideRight();
    if (Block* b = RightBlock(); b && !b->destroyed) b->HideLeft();
    DoEnabling();
}

void AlienFleshBlock::Damage(DamageObject damageObject) {
    if (regenerating) {
        // A hit on the growth kills it again; the neighbours are asked anew.
        regenerating = false;
        // The strength of the hit plays no part, and the base Damage is skipped. New requests are
        // left with new delays, and cells around are not asked to collapse.
        DestroyBlockInternal(false);
        return;
    }
    DirtBlock::Damage(damageObject);
}

// ---- per frame ----

void AlienFleshBlock::Update() {
    DirtBlock::Update();
    if (Map::State().isEditing) return;
    if (!hasFoundNeighbours) FindNeighbours();
    RunWobble();
    // A cell serves its neighbours' requests while it stands; destroyed or growing, it leaves
    // their delays where they are until it is whole again.
    if (regenerating)
        RunGrowth();
    else if (!destroyed)
        RunRegrowthRequests();
}

// ---- looks ----

void AlienFleshBlock::ShowTopEdge() {
    // `destroyed` stays true throughout the growth, so the edges remain hidden until the cell is
    // whole.
    if (!destroyed) DirtBlock::ShowTopEdge();
}
void AlienFleshBlock::ShowBottomEdge() {
    if (!destroyed) DirtBlock::ShowBottomEdge();
}
void AlienFleshBlock::ShowLeftEdge() {
    if (!destroyed) DirtBlock::ShowLeftEdge();
}
void AlienFleshBlock::ShowRightEdge() {
    if (!destroyed) DirtBlock::ShowRightEdge();
}

void AlienFleshBlock::EffectsDestroyed(float xI, float yI, float /*force*/) {
    using K = BlockEffect::Kind;
    // A push of 0 counts as one to the right. The gushes then go at -50 and 30, the faster one
    // against the push; a push to the left mirrors both.
    const float side = xI < 0 ? -1.0f : 1.0f;
    for (float speed : {-50.0f, 30.0f}) {
        BlockEffect gush{K::BloodGush};
        gush.bloodColor = BloodColor::Red;
        // The scatter of these looks is drawn outside the block's seeded stream, so it does not
        // shift the regrowth delays.
        gush.x = x + NonDeterministicRandom::Range(-2.0f, 2.0f);
        gush.y = y + NonDeterministicRandom::Range(-2.0f, 2.0f);
        gush.xI = speed * side;
        gush.yI = NonDeterministicRandom::Range(-20.0f, 20.0f);
        BlockEffects::Show(gush);
    }
    for (int i = 0; i < 5; ++i) {
        BlockEffect slime{K::SlimeParticles};
        slime.bloodColor = BloodColor::Red;
        slime.x = x;
        slime.y = y + 6;
        slime.count = 2;
        slime.radius = 5;
        // A push of 100 gives 30 plus or minus 30, so the slime drifts at 0 to 60 along it. Below,
        // rounds 0, 2 and 4 rise at a fixed 25 and the two others at a random speed of up to 225.
        slime.xI = 0.3f * xI + NonDeterministicRandom::Range(-30.0f, 30.0f);
        slime.yI = i % 2 == 0 ? 25.0f : NonDeterministicRandom::Range(25.0f, 225.0f);
        BlockEffects::Show(slime);
    }
    BlockEffects::Particles(K::AlienParticles, x, y + 6, 5, 5, 25, 0.3f * xI, 0.3f * yI);
    PlayDeathSound();
}
