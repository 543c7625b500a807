/*
 * Keeps the mouth at a tube's open end up to date and carries a cell's death along the tube. The
 * first frame, a new look and a reset each end in CreateOrifice, which rebuilds the mouth from the
 * neighbours as they stand at that moment. Both effects hooks lead to Explode, where the exploded
 * flag lets a cell sound and hurt its neighbours once until it is reset. The sound has to come
 * before the damage, because PlayDeathSound also hands the next pitch to the neighbours.
 */
#include "terrain/mouth_block.hpp"

#include <algorithm>
#include <vector>

#include "map/map.hpp"
#include "net/registry.hpp"
#include "objects/alien_transport.hpp"
#include "terrain/block_effects.hpp"

bool AssMouthBlock::IsEndCap() const {
    // The four answers add up as whole numbers, so exactly one like neighbour makes an end. A lone
    // cell gives 0 and gets no mouth.
    return IsAboveTheSame() + IsBelowTheSame() + IsLeftTheSame() + IsRightTheSame() == 1;
}

bool AssMouthBlock::IsEndCorner() const {
    const bool a = IsAboveTheSame(), b = IsBelowTheSame(), l = IsLeftTheSame(),
               r = IsRightTheSame();
    // Two neighbours that do not face each other make a corner: above and left pass, left and
    // right do not.
    return a + b + l + r == 2 && !(a && b) && !(l && r);
}

Block* AssMouthBlock::GetOppositeBlock(Block* current) const {
    Block* sides[4] = {LeftBlock(), RightBlock(), AboveBlock(), BelowBlock()};
    // Entry i faces sides[i]. A null `current` matches the first empty side, so the answer is then
    // whatever lies across from that gap.
    Block* opposite[4] = {sides[1], sides[0], sides[3], sides[2]};
    for (int i = 0; i < 4; ++i)
        if (sides[i] == current) return opposite[i];
    return nullptr;
}

Block* AssMouthBlock::GetNextBlock(Block* prevBlock) const {
    Block* straight = GetOppositeBlock(prevBlock);
    // Going straight on wins over turning; the cast also fails on null, so a missing block falls
    // through to the search.
    if (dynamic_cast<AssMouthBlock*>(straight)) return straight;
    std::vector<Block*> ways;
    for (Block* b : {LeftBlock(), RightBlock(), AboveBlock(), BelowBlock()})
        if (dynamic_cast<AssMouthBlock*>(b) && !b->destroyed && b != prevBlock) ways.push_back(b);
    if (ways.empty()) return nullptr;
    // The remainder keeps the draw within the list: with two ways, a draw of 7 gives index 1. The
    // list runs left, right, above, below.
    return ways[static_cast<std::size_t>(PsuedoRandomNumber(103)) % ways.size()];
}

void AssMouthBlock::SetIncrementedDeathPitch(float prevBlockPitch) {
    // Steps of 0.15 that shrink near 3: 1.0 leads to 1.15, and 2.8 leads to 2.9, so the pitch
    // closes in on 3 without passing it.
    deathPitch = NextPitch(prevBlockPitch);
}

void AssMouthBlock::CreateOrifice() {
    // Mended: a mouth made again (on reset or a new look) replaces the old one.
    if (engine::GameObject* old = orificeInstance.get()) engine::Destroy(*old);
    // Cleared before the end test, so a cell that has stopped being an end keeps no mouth.
    orificeInstance = nullptr;
    if (!IsEndCap()) return;
    float dx = 0, dy = 0, turn = 0, xs = 1;
    // The mouth goes across from the one neighbour: with a like cell above, it sits 16 lower and
    // is turned by 180. The last branch can only mean a neighbour on the right.
    if (IsAboveTheSame()) {
        dy = -16;
        turn = 180;
    } else if (IsBelowTheSame()) {
        dy = 16;
    } else if (IsLeftTheSame()) {
        dx = 16;
        turn = -90;
        xs = -1;
    } else {
        dx = -16;
        turn = 90;
    }
    engine::Engine& e = engine::Engine::Current();
    engine::GameObject* mouth = nullptr;
    const engine::Vector3 at{x + dx, y + dy, transform().position().z};
    const engine::Quaternion q = engine::Quaternion::AngleAxis(turn, {0, 0, 1});
    if (const engine::GameObject* t = e.FindTemplate(kMouthTemplate))
        mouth = &e.Instantiate(*t, at, q);
    else {
        mouth = &e.CreateObject(kMouthTemplate);
        mouth->transform().SetPosition(at);
        mouth->transform().SetRotation(q);
    }
    mouth->transform().SetLocalScale({xs, 1, 1});
    Registry::RegisterDeterminsiticGameObject(*mouth);
    if (auto* orifice = mouth->GetComponent<AssMouthOrifice>()) orifice->root = this;
    orificeInstance = mouth;
}

void AssMouthBlock::FirstFrame() {
    // Without this return, a second call would shift the cell another 10 units in depth.
    if (hasDoneFirstFrame) return;
    PipeBlock::FirstFrame();
    // Drawn in front of the other ground.
    const engine::Vector3 p = transform().position();
    transform().SetPosition({p.x, p.y, p.z - 10.0f});
    // Comes after the shift, since the mouth takes its depth from the cell's transform.
    CreateOrifice();
}

void AssMouthBlock::ShowForeground(bool isEarth, bool isBrick, bool onlyEdges) {
    PipeBlock::ShowForeground(isEarth, isBrick, onlyEdges);
    CreateOrifice();
}

void AssMouthBlock::ResetBlock() {
    PipeBlock::ResetBlock();
    exploded = false;
    deathPitch = 1.0f;
    CreateOrifice();
}

void AssMouthBlock::EffectsCollapse(float xI, float) {
    if (!isCityAssMouth) MakeAlienBlockCollapseEffects(x, y, xI, 0, false);
    Explode();
}

void AssMouthBlock::EffectsDestroyed(float xI, float yI, float) {
    EffectsCollapse(xI, yI);
}

void AssMouthBlock::Explode() {
    if (exploded) return;
    // Raised before the neighbours are hurt, so damage that comes back from one of them finds this
    // cell already done.
    exploded = true;
    PlayDeathSound();
    if (isCityAssMouth) return;
    const DamageObject d(10, DamageType::Explosion, 0, 0, x, y, this);
    // Any pipe beside the cell is hurt, not just another tube cell.
    for (Block* b : {LeftBlock(), RightBlock(), AboveBlock(), BelowBlock()})
        if (dynamic_cast<PipeBlock*>(b) && !b->destroyed) b->Damage(d);
}

void AssMouthBlock::PlayDeathSound() {
    float volume = settings().soundVolume;
    if (const auto& last = extras().lastDamageObject) {
        if (last->damageType == DamageType::InstaGib) volume *= 0.6f;
        if (last->damageType == DamageType::Unholy) volume *= 0.15f;
    }
    BlockEffects::Sound(settings().soundHolder, "death", x, y, volume, deathPitch);
    // Cells that have exploded keep the pitch they died with.
    for (Block* b : {LeftBlock(), RightBlock(), AboveBlock(), BelowBlock()})
        if (auto* m = dynamic_cast<AssMouthBlock*>(b); m && !m->exploded)
            m->SetIncrementedDeathPitch(deathPitch);
}

void AssMouthBlock::DestroyBlockInternal(bool collapseBlocksAround_) {
    PipeBlock::DestroyBlockInternal(collapseBlocksAround_);
    engine::GameObject* go = orificeInstance.get();
    auto* mouth = go ? go->GetComponent<AssMouthOrifice>() : nullptr;
    const auto& last = extras().lastDamageObject;
    // With no recorded damage there is no sender to name, and the mouth is left as it is.
    if (!mouth || !last || mouth->isDead) return;
    // The mouth dies with its cell: a hit of all it has, from whoever broke the cell.
    mouth->Damage(
        DamageObject(mouth->health, DamageType::Normal, 0, 0, x, y, last->damageSender.get()));
    // Mended: a mouth still shrugging off hits just after an earlier one would
    // otherwise stay open in front of a cell that is gone.
    if (!mouth->isDead) mouth->Death();
}

void AssMouthBlock::OnDestroy() {
    // The mouth is an object of its own, so it has to be destroyed along with the cell.
    if (engine::GameObject* mouth = orificeInstance.get()) engine::Destroy(*mouth);
    PipeBlock::OnDestroy();
}

KAVOX_REGISTER(AssMouthBlock) {}
