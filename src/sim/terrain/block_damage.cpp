// How a block takes damage, is destroyed, and spreads its destruction: the block
// above may fall after the collapse delay with a chance that halves block by
// block, bridges beside it crumble, neighbours show broken edges, and what
// stood on it falls with it. The peer on which a collapse starts decides it and
// tells the others to destroy the same block without spreading.

#include <cmath>
#include <initializer_list>
#include <type_traits>

#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/render_component.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/mine.hpp"
#include "rules/statistics_controller.hpp"
#include "terrain/block.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/block_network.hpp"

namespace {

using G = GroundType;

// The kind comes from the set (a block's kind is kept in a byte).
template <class E>
bool In(std::type_identity_t<E> value, std::initializer_list<E> set) {
    for (E e : set)
        if (e == value) return true;
    return false;
}

// Whether the damage came from an object of the named class (or one derived
// from it); the classes of later work are known by name only.
bool SenderIs(const DamageObject& d, const char* className) {
    // A sender that is gone or a class name the engine does not know both count as no match, so
    // callers can chain these tests without checking either.
    engine::Behaviour* sender = d.damageSender.get();
    if (!sender) return false;
    const engine::TypeInfo* type = engine::TypeInfo::Find(className);
    return type && sender->GetType().IsA(*type);
}

// The sender of the call being run, when it is another peer.
bool FromAnotherPeer(PID& from) {
    from = RPCController::LastSender();
    return from.present() && !(from == PID::MyID());
}

// Only one decider is kept per block, as a byte, so a peer stops matching once NoteDecider has
// noted another.
bool DecidedBy(const Block* b, const PID& peer) {
    if (b == nullptr) return false;
    const auto& decider = b->extras().decidedBy;
    return decider && *decider == peer.AsByte();
}

// Asks the same rule check that remote calls go through, with no target object, so the host means
// one thing in both places.
bool IsHost(const PID& peer) {
    return Networking::RPCSecurity::SenderPasses(RpcRule::HostOnly, peer, nullptr);
}

}  // namespace

// Sorts a hit by its kind: some kinds end in their own case, the rest fall through to
// DamageInternal, which wears down health and starts the collapse when it runs out.
void Block::Damage(DamageObject d) {
    MakePiecesAround();
    if (settings().IsAlien) {
        BlockEffect e{BlockEffect::Kind::BloodGush};
        e.bloodColor = BloodColor::Green;
        e.x = x;
        e.y = y;
        e.xI = 0.2f * d.xForce;
        e.yI = 0.5f * d.yForce + 24.0f;
        BlockEffects::Show(e);
    }
    // Noted before anything acts on the hit, because the steps that follow read it back: Collapse
    // to choose whether to tell the others, ActuallyCollapse for the force of the debris,
    // PlayDeathSound for the volume.
    Extras().lastDamageObject = d;
    switch (d.damageType) {
        case DamageType::Fire:
            // A block that can burn hands the hit to Burn and skips the ordinary damage below; on
            // one that cannot, fire counts as a plain hit.
            if (flamable || isOily) {
                Burn(d);
                if (isOily) BurnSurroundingBlocks();
                return;
            }
            break;
        case DamageType::InstaGib:
            if (destroyed) return;
            EffectsCollapse(0, 0);
            // A hit another peer decided and forwarded reaches every peer: each
            // destroys its own copy; one decided here is told to all.
            if (PID from; FromAnotherPeer(from)) {
                DestroyBlockInternal(true);
                return;
            }
            // The name is registered to DestroyBlockFromPeer, so a peer that receives this call
            // checks its sender before the block breaks. This path rolls no collapse chance.
            Networking::RPC(PID::TargetAll(), RpcSignature(*this, "DestroyBlockInternal"), false,
                            true);
            return;
        case DamageType::DestroyBackground:
            // A block already broken skips its destruction, but its cell is still cleared from
            // both the background and the foreground.
            if (!destroyed) {
                DestroyBlockInternal(true);
                engine::Destroy(gameObject());
            }
            EffectsCollapse(0, 0);
            Map::ClearBackgroundBlock(collumn, row);
            Map::ClearForegroundBlock(collumn, row);
            return;
        case DamageType::Plasma:
            // Plasma wears off 4 more than the hit says: a damage of 3 takes 7 health.
            DamageInternal(d.damage + 4, d.xForce, d.yForce);
            return;
        default:
            break;
    }
    DamageInternal(d.damage, d.xForce, d.yForce);
    if (In(d.damageType, {DamageType::Bullet, DamageType::SilencedBullet, DamageType::Blade,
                          DamageType::Disembowel}))
        BlockEffects::Sound(settings().soundHolder, "defend", x, y, 0.8f);
}

void Block::DamageInternal(int damage, float xI, float yI) {
    MakePiecesAround();
    // A block with no health left takes no further wear, so hits that come after the breaking one
    // do not start Collapse again. With health 5, a hit of 4 leaves 1 and the block stands;
    // another 4 leaves -3 and it collapses.
    if (health < 1) return;
    health -= damage;
    if (health < 1) Collapse(xI, yI, collapseChance());
}

void Block::Weaken() {
    MakePiecesAround();
    // Leaves the block standing, but the next hit of 1 or more brings it down through
    // DamageInternal.
    health = 1;
}

// Breaks the block here with its spread, then sends the others the same collapse without it. The
// chance is not rolled here: DelayedCollapseAbove rolls before it calls, and a chance of 0 or less
// just ends the chain.
void Block::Collapse(float xI, float yI, float chance) {
    MakePiecesAround();
    if (chance <= 0.0f || destroyed) return;
    // The chance can only fall, and the lowered value is what the block above is rolled against
    // later. A block at 1 reached with 0.5 keeps 0.5, while one already at 0.25 stays there.
    SetCollapseChance(std::min(collapseChance(), chance));
    if (collapseChance() <= 0.0f) return;
    ActuallyCollapse(xI, yI, true);
    bool send = true, delay = false;
    // DelayedCollapseAbove hands the noted hit up the column, so the blocks that fall after the
    // first make the same choice here as it did.
    if (const auto& last = extras().lastDamageObject) {
        const DamageObject& d = *last;
        if (SenderIs(d, "HelicopterBossChaingun") || SenderIs(d, "ExplodingWorld") ||
            SenderIs(d, "SatanForceField"))
            send = false;
        else if (d.damageType == DamageType::Crush || SenderIs(d, "Coravel"))
            delay = true;
    }
    // A peer whose word the others would refuse (no unit near, no hit of its
    // own: a spread far away) keeps the collapse here: each of the others meets
    // the same cause itself.
    if (send && !Connect::IsOffline() && !BlockNetwork::MayTellOfCollapse(*this, PID::MyID()))
        send = false;
    if (send)
        Networking::RPC(PID::TargetOthers(), false, false, delay,
                        RpcSignature(*this, "ActuallyCollapse"), xI, yI, false);
}

void Block::CollapseForced(float xI, float yI, float chance) {
    // Forces nothing past the checks in Collapse: a chance of 0 or less, or a block already
    // destroyed, is still refused.
    Collapse(xI, yI, chance);
}

void Block::ActuallyCollapse(float xI, float yI, bool collapseBlocksAround_) {
    MakePiecesAround();
    // The remote call lands here too, so a block this peer has already broken ignores it and shows
    // no second burst of debris.
    if (protectedFromDestruction || destroyed) return;
    if (settings().IsADestroyableDoodad) {
        // The doodad falls (destroyable doodads that fall come with the doodads).
        gameObject().SendMessage("StartFalling", false);
        // This path never reaches DestroyBlockInternal, so the flag has to be set here; health,
        // replacement and neighbours are left as they are.
        destroyed = true;
        DoEnabling();
        return;
    }
    // A full chance means the block was broken directly, one lowered by the spread means it was
    // dragged down and gets the weaker effects. A noted hit of 5 throws debris with 5 * 24 + 65 =
    // 185, and a block with no noted hit uses 140.
    if (collapseChance() >= 1.0f) {
        const auto& last = extras().lastDamageObject;
        const float force = last ? static_cast<float>(last->damage) * 24.0f + 65.0f : 140.0f;
        EffectsDestroyed(xI, yI, force);
    } else {
        EffectsCollapse(xI, yI);
    }
    DestroyBlockInternal(collapseBlocksAround_);
}

void Block::NoteDecider(const PID& peer) {
    // An absent peer leaves the earlier decider in place. The note is what later lets that peer's
    // word on the block's destruction or collapse be taken here.
    if (peer.present()) Extras().decidedBy = peer.AsByte();
}

void Block::DestroyBlockFromPeer(bool collapseBlocksAround_) {
    PID from;
    if (FromAnotherPeer(from)) {
        // Tested before the sender's right, so a call that comes after the block has broken is
        // dropped quietly and not logged as a refusal.
        if (destroyed) return;
        if (!IsHost(from) && !DecidedBy(this, from)) {
            Networking::RPCSecurity::LogRefusal(
                from, "the destruction of a block",
                gameObject().name() + ": no hit of its on the block was taken here.");
            return;
        }
    }
    DestroyBlockInternal(collapseBlocksAround_);
}

// Does the breaking itself and has no early return for a block already destroyed, so the steps
// that must happen once each carry their own guard.
void Block::DestroyBlockInternal(bool collapseBlocksAround_) {
    MakePiecesAround();
    if (IsParachuteActive()) SetIsParachuteActive(false);
    // A broken block's aim point stays listed but is worth nothing to a search
    // for living targets.
    if (auto* target = GetComponent<TargetableObject>()) target->health = 0;
    if (Doodad* d = extras().supportedBy.get()) {
        d->gameObject().SendMessage("Collapse");
        // Cleared so that a second run sends the doodad no second message, and so that IsSupported
        // no longer counts it.
        Extras().supportedBy = nullptr;
    }
    // Kept for RunCollapseLogic, which spreads the collapse later; the edges of the neighbours are
    // dealt with at the end of this call.
    collapseBlocksAround = collapseBlocksAround_;
    // A mine in a broken block goes off at once, on the peer where it broke.
    if (Mine* m = Mine::InBlock(this); m != nullptr && !m->exploded) m->DetonateHere(true);
    if (engine::Collider* c = OwnCollider()) c->SetEnabled(false);
    health = 0;
    SetCollapsedVisuals();
    // Must come before the flag is set on the next line, or the block would never be counted.
    if (!destroyed) StatisticsController::NotifyBlockDestroyed(this);
    destroyed = true;
    DoEnabling();
    if (replaceOnCollapse) {
        // Cleared before the new block is placed, so that another run cannot place a second one.
        replaceOnCollapse = false;
        ReplaceBlockWith(replacementBlockType);
    }
    if (collapseBlocksAround_) {
        InformSurroundingBlocksOfCollapse();
        SetBelowBlockCollapsedVisuals();
    }
}

Block* Block::ReplaceBlockWith(GroundType type) {
    Map* map = Map::Instance();
    MapState& s = Map::State();
    if (!map || !s.blocks) return nullptr;
    Block* placed = nullptr;
    try {
        placed = map->PlaceGround(type, collumn, row, *s.blocks);
    } catch (const std::exception& e) {
        engine::Console::LogWarning("Block " + gameObject().name() + " not replaced: " + e.what());
        return nullptr;
    }
    if (!placed) return nullptr;
    // SetupBlock takes the row first, while PlaceGround and GetBlock take the column first. The
    // neighbours follow as above, then below.
    placed->SetupBlock(row, collumn, Map::GetBlock(collumn, row + 1),
                       Map::GetBlock(collumn, row - 1));
    placed->Extras().persistThisBlockInstead = this;
    // The id was set aside by RegisterBlockOnNetwork on every peer, so the peers agree on the new
    // block's id without a message.
    Registry::RegisterGameObject(ReplacementNID(), placed->gameObject());
    engine::Transform& tr = transform();
    const engine::Vector3 p = tr.position();
    // Only the depth changes, so the old block keeps its place in x and y behind its replacement.
    tr.SetPosition({p.x, p.y, p.z + 20.0f});
    gameObject().SetName(gameObject().name() + " replaced with " + placed->gameObject().name());
    placed->FirstFrame();
    return placed;
}

void Block::InformSurroundingBlocksOfCollapse() {
    InformAboveBlockOfCollapse();
    // Each neighbour shows the side that faces the gap: the block below its top, the one to the
    // left its right side. Empty cells are passed over.
    if (Block* b = Map::GetBlock(collumn, row - 1)) b->ShowTopEdge();
    if (Block* b = Map::GetBlock(collumn - 1, row)) b->ShowRightEdge();
    if (Block* b = Map::GetBlock(collumn + 1, row)) b->ShowLeftEdge();
}

void Block::InformAboveBlockOfCollapse() {
    Block* above = Map::GetBlock(collumn, row + 1);
    if (!above) {
        // With nothing in the grid cell above, a ray one cell long (16 units) looks for a block
        // that stands there without being listed in the grid.
        if (auto hit = Map::Collision().Raycast({x, y, 0}, {0, 1, 0}, 16.0f, groundLayer()))
            if (hit->object) above = hit->object->GetComponent<Block>();
    }
    if (!above) return;
    above->ShowBottomEdge();
    if (above->GetType().name() == "World.OilTankBlock") above->DisturbNetworked();
}

void Block::RunCollapseLogic() {
    // False on a peer that was only told of the collapse: its neighbours fall when the deciding
    // peer's own calls for them arrive.
    if (collapseBlocksAround) {
        aboveBlock = Map::GetBlock(collumn, row + 1);
        DelayedCollapseAbove();
        if (Block* below = Map::GetBlock(collumn, row - 1)) below->Disturb();
        CrumbleBridges(1.0f);
    }
    // The flag holds back one run only. The join sync also reads it: a broken block with the flag
    // set is taken to have its own spread and ignores the sender's.
    collapseBlocksAround = true;
}

void Block::DelayedCollapseAbove() {
    Block* a = aboveBlock.get();
    if (In(groundType, {G::AlienEgg, G::AlienEggExplosive}) || !a) return;
    // Drawn before the kind above is looked at, so whether a number is used up depends only on
    // there being a block above and on this one being no egg.
    const float r = CollapseRandom().value();
    // With a chance of 0.25, a draw of 0.4 leaves the block above standing and 0.2 lets it go on
    // to the next test. The kinds listed here go on whatever the draw.
    if (r > collapseChance() &&
        !In(a->groundType, {G::HutScaffolding, G::Bridge, G::AlienEggExplosive, G::AlienEgg,
                            G::Bridge2, G::AlienBridge, G::Barrel, G::BuriedRocket, G::FallingBlock,
                            G::WoodenBlock, G::DesertOilBarrel, G::SmallCageBlock}))
        return;
    // The second test asks whether the two kinds fall together: the same kind, a kind above that
    // falls with anything, or a kind below that takes anything with it. A Cage must win the draw
    // but then passes here; an AlienBridge skips the draw but still needs a match. Steel above
    // never falls.
    const bool pair =
        a->groundType == groundType ||
        In(a->groundType, {G::Bridge, G::Bridge2, G::AlienEgg, G::AlienEggExplosive,
                           G::HutScaffolding, G::FallingBlock, G::Barrel, G::BuriedRocket, G::Cage,
                           G::WoodenBlock, G::DesertOilBarrel, G::SmallCageBlock}) ||
        In(groundType, {G::Bridge, G::AlienBridge, G::FallingBlock, G::Barrel, G::BuriedRocket,
                        G::EarthTop, G::Earth, G::Wall, G::CaveRock, G::HellEarth, G::HellRock});
    if (!pair || a->groundType == G::Steel) return;
    // If either block has a noted hit, the one above takes this block's, even when that is none,
    // so an old hit of its own does not decide how its collapse is told or sounds.
    if (extras().lastDamageObject || a->extras().lastDamageObject)
        a->Extras().lastDamageObject = extras().lastDamageObject;
    // With a multiplier of 0.5, a block broken at 1 passes on 0.5, and the next passes on 0.25.
    // Collapse keeps the lower of this and the upper block's own chance.
    a->Collapse(0, 0, collapseChance() * settings().collapseChanceMultiplier);
}

void Block::CrumbleBridges(float chance) {
    for (int side : {1, -1}) {
        // The ray comes first, and the grid is asked only when it meets nothing within 20 units on
        // that side.
        auto hit = Map::Collision().Raycast({x, y, 0}, {static_cast<float>(side), 0, 0}, 20.0f,
                                            groundLayer());
        if (hit && hit->object) {
            hit->object->SendMessage("CrumbleBridge", chance);
        } else if (Block* b = Map::GetBlock(collumn + side, row)) {
            b->CrumbleBridge(chance);
        }
    }
}

namespace {

// The debris of a broken block: tinted white dirt, alien bits or plain dirt.
void ShowDebris(const Block& b, int count, float force, float yI) {
    using K = BlockEffect::Kind;
    // A custom colour wins over the alien look when a block has both settings.
    BlockEffect e{b.settings().dropCustomParticleColor
                      ? K::WhiteDirtParticles
                      : (b.settings().IsAlien ? K::AlienParticles : K::DirtParticles)};
    e.x = b.x;
    e.y = b.y;
    e.count = count;
    e.radius = 5;
    e.force = force;
    e.yI = yI;
    e.colour1 = b.extras().particleColor1;
    e.colour2 = b.extras().particleColor2;
    BlockEffects::Show(e);
}

}  // namespace

void Block::EffectsCollapse(float xI, float yI) {
    if (settings().IsAlien) MakeAlienBlockCollapseEffects(x, y, xI, yI, true);
    if (settings().dropDirt) ShowDebris(*this, 20, 50, 0);
    PlayDeathSound();
}

void Block::EffectsDestroyed(float xI, float yI, float force) {
    if (settings().IsAlien) MakeAlienBlockCollapseEffects(x, y, xI, yI, true);
    if (settings().dropDirt) ShowDebris(*this, 25, force, 40);
    PlayDeathSound();
}

void Block::MakeAlienBlockCollapseEffects(float x, float y, float xI, float /*yI*/,
                                          bool createParticles) {
    // Looks only: a stream seeded with the level's seed and the place, never
    // the stream the peers share.
    const auto cell = [](float v) {
        // Floored first, so that -8 falls in cell -1 and not in cell 0 with 8. The step through a
        // signed integer is needed because turning a negative float straight into an unsigned one
        // is undefined.
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(v / 16.0f)));
    };
    const std::uint32_t seed = static_cast<std::uint32_t>(Networking::RandomSeed()) ^
                               (cell(x) * 73856093u) ^ (cell(y) * 19349663u);
    // The top bit is masked off so that the seed stays non-negative as an int.
    Randomf looks(static_cast<int>(seed & 0x7fffffffu));
    auto r = [&looks] { return looks.value(); };
    // The stronger gush goes against the push: a push to the right, or none, gives -50 and 30, and
    // a push to the left gives 50 and -30.
    const float sign = xI < 0 ? -1.0f : 1.0f;
    for (float vx : {sign * -50.0f, sign * 30.0f}) {
        BlockEffect e{BlockEffect::Kind::BloodGush};
        e.bloodColor = BloodColor::Green;
        e.x = x - 2 + 4 * r();
        e.y = y - 2 + 4 * r();
        e.xI = vx;
        e.yI = 40 * r() - 20;
        BlockEffects::Show(e);
    }
    if (createParticles)
        BlockEffects::Particles(BlockEffect::Kind::AlienParticles, x, y, 12, 5, 20, 0, 0);
    // Two bursts straight out to either side, then three thrown higher, right,
    // left and right again.
    for (int burst = 0; burst < 5; ++burst) {
        const bool low = burst < 2;
        const float side = burst % 2 == 0 ? 1.0f : -1.0f;
        BlockEffect e{BlockEffect::Kind::SlimeParticles};
        e.bloodColor = BloodColor::Green;
        e.x = x;
        e.y = y + 6;
        e.count = 2;
        e.radius = 5;
        e.force = low ? 30.0f : 35.0f;
        // With a push of 10, the two low bursts leave at 33 and -27, and the higher ones at 30 to
        // 50 to their side plus 3. The low bursts draw nothing from the stream.
        e.xI = 0.3f * xI + side * (low ? 30.0f : 20 * r() + 30);
        e.yI = low ? 25.0f : 200 * r() + 25;
        BlockEffects::Show(e);
    }
}

void Block::PlayDeathSound() {
    float v = settings().soundVolume;
    const auto& last = extras().lastDamageObject;
    // A holder volume of 0.8 drops to 0.12 for an Unholy hit and to 0.48 for InstaGib.
    if (last && last->damageType == DamageType::Unholy) v *= 0.15f;
    if (last && last->damageType == DamageType::InstaGib) v *= 0.6f;
    BlockEffects::Sound(settings().soundHolder, "death", x, y, v);
}

bool Block::IsSupported() const {
    // Outside falling structures, only the doodad noted on the block itself counts, and neither
    // health nor neighbours matter.
    if (!settings().fallingStructure) return extras().supportedBy.get() != nullptr;
    if (destroyed || health < 1 || disturbed) return false;
    // Support is carried through an unbroken run of at most two cells to the right, starting at
    // the block itself. A gap or a block without health ends the search, so a support two cells
    // away does not count if the cell between is empty.
    for (int i = 0; i <= 2; ++i) {
        Block* b = Map::GetBlock(collumn + i, row);
        if (!b || b->health < 1) break;
        if (b->extras().supportedBy.get() || b->IsSolid()) return true;
    }
    // To the left, a block counts only through its own noted support, not by being solid.
    for (int i = 0; i >= -2; --i) {
        Block* b = Map::GetBlock(collumn + i, row);
        if (!b || b->health < 1) break;
        if (b->extras().supportedBy.get()) return true;
    }
    return false;
}
