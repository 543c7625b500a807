// Sand pouring away, skulls throwing bones, and quicksand that only splashes.

#include "terrain/sand_blocks.hpp"

#include <algorithm>

#include "engine/console/console.hpp"
#include "engine/math/random.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "projectiles/shrapnel_manager.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/quicksand_controller.hpp"
#include "units/character_controller.hpp"
#include "units/unit.hpp"
#include "units/unit_searches.hpp"

namespace {

using K = BlockEffect::Kind;

// Whether the peer owns a unit standing on the cell of `b` (or on its top).
bool OwnsUnitOn(const Block& b, const PID& peer) {
    // The search is centred 8 above the block's centre, since a unit on sand stands at its top
    // rather than inside it.
    for (Unit* u : MapUnitSearches::GetUnitsInRange(12.0f, 20.0f, b.x, b.y + 8.0f, false))
        if (u && u->Owner() == peer) return true;
    return false;
}

}  // namespace

// ---- sand ----

void SandBlock::SetDestroyDelay(float seconds) {
    if (settings().collapseDelayTime != seconds) Settings().collapseDelayTime = seconds;
}

void SandBlock::FirstFrame() {
    if (hasDoneFirstFrame) return;
    DirtBlock::FirstFrame();
    SetDestroyDelay(kDestroyDelay);
}

void SandBlock::ResetBlock() {
    DirtBlock::ResetBlock();
    // Drops a countdown still running from the last play, which would otherwise collapse the
    // restored block.
    collapseDelay = 0.0f;
    // CrumbleBridge may have put kCrumbleDelay in its place.
    SetDestroyDelay(kDestroyDelay);
}

void SandBlock::StepOn(TestMarvadiAnim* unit) {
    // The disturbed flag is set when the call arrives, not here, so several steps may be sent
    // before the first takes effect. StepOnBlock keeps the later ones from restarting the
    // countdown.
    if (!unit || disturbed || Map::State().isEditing) return;
    if (!unit->IsMine() && !unit->IsEnemy()) return;  // that unit's own peer asks
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "StepOnBlock"), false);
}

void SandBlock::StepOnBlock() {
    const PID from = RPCController::LastSender();
    // A call with no sender, or from this peer itself, is taken as it is. Another peer must own a
    // unit on this block as this peer sees it, or the step is logged and dropped.
    if (from.present() && !(from == PID::MyID()) && !OwnsUnitOn(*this, from)) {
        Networking::RPCSecurity::LogRefusal(from, "a step on sand",
                                            gameObject().name() + ": no unit of its stands there.");
        return;
    }
    if (!disturbed) {
        disturbed = true;
        collapseDelay = kStepDelay;
        DoEnabling();
    }
    // Runs for an accepted step even when the countdown was already under way.
    DisturbNetworked();
}

bool SandBlock::ShouldEnable() const {
    // The countdown is worked off in Update, so the block has to stay enabled until it ends.
    return DirtBlock::ShouldEnable() || collapseDelay > 0.0f;
}

void SandBlock::Update() {
    BlockUpdate();
    if (collapseDelay > 0.0f) {
        collapseDelay -= engine::Time::deltaTime();
        if (collapseDelay <= 0.0f) {
            collapseDelay = 0.0f;
            // The low chance decides the look: Collapse takes the smaller of 0.1 and the 1 passed
            // below, stays under 1 and so lets the sand pour away instead of bursting.
            SetCollapseChance(0.1f);
            health = 0;
            Collapse(0, 0, 1);
        }
    }
    DoEnabling();
}

void SandBlock::Collapse(float xI, float yI, float chance) {
    MakePiecesAround();
    // A second collapse ends here, after the pieces around have been made but before more effects
    // or another destruction.
    if (destroyed) return;
    // Any chance, none included, makes sand go; each peer runs it by itself.
    SetCollapseChance(std::min(collapseChance(), chance));
    // A burst needs both the block's own chance and the one passed in to be at least 1, since the
    // smaller was kept.
    if (collapseChance() >= 1.0f) {
        const auto& last = extras().lastDamageObject;
        // The last blow sets the force of the burst: 5 damage gives 5 * 24 + 65 = 185, and a block
        // with no recorded blow uses 140.
        EffectsDestroyed(xI, yI, last ? static_cast<float>(last->damage) * 24.0f + 65.0f : 140.0f);
    } else {
        EffectsCollapse(xI, yI);
    }
    DestroyBlockInternal(true);
}

void SandBlock::RunCollapseLogic() {
    SetCollapseChance(1.0f);  // the block above is always considered
    DirtBlock::RunCollapseLogic();
}

void SandBlock::CrumbleBridges(float chance) {
    DirtBlock::CrumbleBridges(chance);
    if (auto hit = Map::Collision().Raycast({x, y, 0}, {0, -1, 0}, 24.0f, groundLayer()))
        if (hit->object && hit->object != &gameObject())
            hit->object->SendMessage("CrumbleBridge", -1.0f);
}

void SandBlock::CrumbleBridge(float chance) {
    // A block already disturbed keeps the countdown it has, so repeated calls cannot put off its
    // fall.
    if (disturbed) return;
    disturbed = true;
    if (chance <= 0.0f) {
        collapseDelay = kFastCrumbleDelay;
    } else {
        // The slower case also changes the block's collapse delay setting, which lasts until
        // ResetBlock.
        SetDestroyDelay(kCrumbleDelay);
        collapseDelay = kCrumbleDelay;
    }
    DoEnabling();
    SetCollapseChance(0.1f);
}

void SandBlock::ThrowSand(int count, float radius, float force, float yI) const {
    // The white form is used for both tinted kinds, which bring their own two colours. With both
    // flags set, colouredSand wins.
    BlockEffect e{colouredSand || greySand ? K::WhiteDirtParticles : K::DirtParticles};
    e.bloodColor = BloodColor::Quicksand;  // the sand form of the debris
    e.x = x;
    e.y = y;
    e.count = count;
    e.radius = radius;
    e.force = force;
    e.yI = yI;
    if (colouredSand) {
        e.colour1 = extras().particleColor1;
        e.colour2 = extras().particleColor2;
    } else if (greySand) {
        e.colour1 = engine::Color{0.62f, 0.62f, 0.6f, 1};
        e.colour2 = engine::Color{0.45f, 0.45f, 0.44f, 1};
    }
    BlockEffects::Show(e);
}

void SandBlock::EffectsCollapse(float, float) {
    ThrowSand(33, 7, 40, 0);
    PlayDeathSound();
}

void SandBlock::EffectsDestroyed(float, float, float force) {
    // A burst differs from the pour above in throwing more grains, with the force of the blow and
    // an upward push of 40.
    ThrowSand(45, 5, force, 40);
    PlayDeathSound();
}

// ---- skulls ----

int SkullsBlock::SkullCount(int activeShrapnel, float draw) {
    // Keeps the draw below 1, as a draw of exactly 1 would give 2 + 3 = 5 skulls in the last case
    // instead of at most 4.
    draw = std::clamp(draw, 0.0f, 0.999999f);
    // The more shrapnel is in the air, the fewer skulls are added. The limits belong to the fuller
    // case: 128 still gives 1 to 3, and 64 gives 2 to 4.
    if (activeShrapnel > 128) return static_cast<int>(draw * 2.0f);     // 0 or 1
    if (activeShrapnel > 64) return 1 + static_cast<int>(draw * 3.0f);  // 1 to 3
    return 2 + static_cast<int>(draw * 3.0f);                           // 2 to 4
}

void SkullsBlock::ThrowSkulls(float force, float xI, float yI) const {
    const Effects::ShrapnelManager* m = Effects::ShrapnelManager::Instance();
    // With no manager the count is taken as 0, which gives the full 2 to 4.
    const int n = SkullCount(m ? m->ActiveShrapnelCount : 0, engine::Random::value());
    if (n <= 0) return;
    BlockEffect e{K::Shrapnel};
    if (!skullsGibs.empty())
        e.name = skullsGibs[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(skullsGibs.size()) - 1))];
    e.x = x;
    e.y = y;
    e.count = n;
    e.radius = 4;
    e.force = force;
    // The sideways push is cut here, but the upward one arrives already cut and lifted by the
    // callers: a yI of 100 comes in as 50 from a collapse and 80 from a burst.
    e.xI = 0.3f * xI;
    e.yI = yI;
    BlockEffects::Show(e);
}

void SkullsBlock::EffectsCollapse(float xI, float yI) {
    BlockEffects::Particles(K::WhiteDirtParticles, x, y, 18, 7, 40, 0, 0);
    ThrowSkulls(10, xI, 0.3f * yI + 20.0f);
    PlayDeathSound();
}

void SkullsBlock::EffectsDestroyed(float xI, float yI, float force) {
    BlockEffects::Particles(K::WhiteDirtParticles, x, y, 22, 5, force, 0, 40);
    ThrowSkulls(force, xI, 0.3f * yI + 50.0f);
    PlayDeathSound();
}

// ---- quicksand ----

void QuicksandBlock::FirstFrame() {
    if (hasDoneFirstFrame) return;
    DirtBlock::FirstFrame();
    // A refused block still works as quicksand here, but lookups by cell will not find it.
    QuicksandController::AddQuicksand(this);
}

void QuicksandBlock::SecondFrame() {
    DirtBlock::SecondFrame();
    const BlockExtras& xs = extras();
    // Changes the depth alone and passes over pieces the block does not have.
    auto depth = [](const engine::Ref<BlockPiece>& piece, float z) {
        if (BlockPiece* p = piece.get()) {
            engine::Transform& t = p->transform();
            const engine::Vector3 l = t.localPosition();
            t.SetLocalPosition({l.x, l.y, z});
        }
    };
    // The centre, sides and top get different depths so that their overlap is settled rather than
    // left to chance.
    depth(xs.centreObject, -4.5f);
    depth(xs.topEdge, -4.9f);
    depth(xs.leftEdge, -4.8f);
    depth(xs.rightEdge, -4.8f);
    // The four neighbours bring forward the edge that faces this block. Empty cells and blocks
    // that are not dirt give a null cast and are skipped.
    if (auto* b = dynamic_cast<DirtBlock*>(Map::GetBlock(collumn - 1, row)))
        b->MoveRightEdgeToForeground();
    if (auto* b = dynamic_cast<DirtBlock*>(Map::GetBlock(collumn + 1, row)))
        b->MoveLeftEdgeToForeground();
    if (auto* b = dynamic_cast<DirtBlock*>(Map::GetBlock(collumn, row + 1)))
        b->MoveBottomEdgeToForeground();
    if (auto* b = dynamic_cast<DirtBlock*>(Map::GetBlock(collumn, row - 1)))
        b->MoveTopEdgeToForeground();
}

void QuicksandBlock::Damage(DamageObject d) {
    switch (d.damageType) {
        case DamageType::Bullet:
        case DamageType::Crush:
        case DamageType::Melee:
        case DamageType::Chainsaw:
        case DamageType::Bite:
        case DamageType::Blade:
        case DamageType::Disembowel:
            // These kinds of damage are recorded and heard but cost no health; the rest go on to
            // the dirt's own handling.
            Extras().lastDamageObject = d;
            BlockEffects::Sound(settings().soundHolder, "defend", x, y, 0.8f);
            break;
        default:
            DirtBlock::Damage(d);
            break;
    }
    BlockEffect gush{K::BloodGush};
    gush.bloodColor = BloodColor::Quicksand;
    gush.x = x;
    gush.y = y;
    gush.xI = 0.2f * d.xForce;
    // Sand splashes up even from a blow with no force, at 24; a yForce of 100 gives 74.
    gush.yI = 0.5f * d.yForce + 24.0f;
    BlockEffects::Show(gush);
}

void QuicksandBlock::ActuallyCollapse(float xI, float yI, bool collapseBlocksAround_) {
    DirtBlock::ActuallyCollapse(xI, yI, collapseBlocksAround_);
    // The entry goes only once the base call has really destroyed the block; otherwise the cell
    // still holds quicksand.
    if (destroyed) QuicksandController::RemoveQuicksand(this);
}

void QuicksandBlock::CrumbleBridges(float) {
    // Neighbours are told with full chance, whatever was passed in.
    DirtBlock::CrumbleBridges(1.0f);
}

void QuicksandBlock::CrumbleBridge(float chance) {
    DirtBlock::CrumbleBridge(chance);
    SetCollapseChance(chance);
    // Unlike sand, which counts down first, quicksand collapses within this call.
    health = 0;
    Collapse(0, 0, 1);
}

KAVOX_REGISTER(SandBlock) {
    // Asked by the owner of the unit that stepped on the sand; checked in the call.
    AllowedRPC(t, "StepOnBlock", &SandBlock::StepOnBlock, RpcRule::Anyone);
}
KAVOX_REGISTER(SkullsBlock) {}
KAVOX_REGISTER(QuicksandBlock) {}
