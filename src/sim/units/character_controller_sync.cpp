// How a character reaches the other peers: the full state record, the synced
// position relative to a moving parent (so a unit rides a lift on every peer
// even where the lift stands a little apart), the spawn state the map sends, and
// the point the camera follows.

#include <algorithm>
#include <cmath>
#include <utility>

#include "ai/polymorphic_ai.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "net/state_fields.hpp"
#include "objects/zip_line.hpp"
#include "projectiles/projectile_kinds.hpp"
#include "rules/level_stats.hpp"
#include "rules/statistics_controller.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"
#include "units/disable_when_off_camera.hpp"
#include "units/remote_controls.hpp"
#include "units/unit_hits.hpp"

namespace {

// What a character sends of itself: in the join sync whether it is a hero, the
// unit it pilots, its action and health, in the join sync which way it faces,
// where its animation stands (its frame, the counter towards the next and the
// level time the counter has counted to) and where it stands and moves, and a
// hero's player, kind and piloted unit (sent again). Only a joiner's first copy
// reads the join sync's fields, so a state asked for in play goes without them.
// The counter goes as the level's time counts it, without the part of a frame
// the brain's running orders hold it back by: a joiner runs none of them.
struct CharacterState {
    bool isHero = false;
    bool joinSync = false;
    engine::Object* pilottedUnit = nullptr;
    std::uint8_t actionState = 0;
    std::int32_t health = 0;
    std::uint8_t facing = 1;  // 2 facing left
    std::int32_t frame = 0;
    float counter = 0.0f, countedTo = -1.0f;
    float x = 0.0f, y = 0.0f, xI = 0.0f, yI = 0.0f;
    std::int32_t playerNum = 0;
    HeroType heroType{};
    engine::Object* heroPilottedUnit = nullptr;
    // The owner's word on the unit's sleep (a joiner heard none of them):
    // bit 0 asleep, bit 1 a word waits, bit 2 it wakes; its moment.
    std::uint8_t sleep = 0;
    double sleepWordAt = 0.0;
    template <class F>
    void Fields(F& f) {
        // In play the reader's copy is a hero when the sender's is; a joiner's
        // copy of an older hero is not one yet (the call that set it up was
        // made before the join), so the join sync says so first.
        if (joinSync) f("isHero", isHero);
        f.Object("pilottedUnit", pilottedUnit);
        f("actionState", actionState);
        f("health", health);
        if (joinSync) {
            f("facing", facing);
            f("frame", frame);
            f("animationCounter", counter);
            f("animationCountedTo", countedTo);
            f("x", x);
            f("y", y);
            f("xI", xI);
            f("yI", yI);
            f("sleep", sleep);
            f("sleepWordAt", sleepWordAt);
        }
        if (!isHero) return;
        f("playerNum", playerNum);
        f("heroType", heroType);
        f.Object("pilottedUnit", heroPilottedUnit);
    }
};

// A parent that carries a falling block is no parent: the block's fall is its own.
bool CarriesFallingBlock(engine::Transform& t) {
    for (Block* b : t.gameObject().GetComponentsInChildren<Block>(true))
        if (b->IsFallingBlock()) return true;
    return false;
}

}  // namespace

// ---- the full state record ----

VantorStream& TestMarvadiAnim::PackState(VantorStream& stream) {
    // A peer that joins anew (one that left and came back under its old peer
    // id too) may ask once more for the state this join sync gives it.
    if (const PID joiner = Registry::JoinSyncRequestee(); joiner.present())
        std::erase(freshJoinStateAnswered, joiner.AsByte());
    CharacterState s{IsHero(),
                     Registry::InJoinSyncStates(),
                     pilottedUnit.get(),
                     static_cast<std::uint8_t>(actionState()),
                     health,
                     DirectionSynced(),
                     frame(),
                     counter + animationLate,
                     animationCountedTo,
                     x,
                     y,
                     xI,
                     yI,
                     playerNum(),
                     heroType,
                     pilottedUnit.get()};
    if (s.joinSync)
        if (const auto* sleeper = GetComponent<DisableWhenOffCamera>()) {
            const DisableWhenOffCamera::JoinWord w = sleeper->OwnersJoinWord();
            s.sleep = static_cast<std::uint8_t>((w.asleep ? 1 : 0) | (w.waits ? 2 : 0) |
                                                (w.waitsAwake ? 4 : 0));
            s.sleepWordAt = w.at;
        }
    PackStateFields(stream, s);
    return Unit::PackState(stream);
}

VantorStream& TestMarvadiAnim::UnpackState(VantorStream& stream) {
    CharacterState s;
    s.isHero = IsHero();
    s.joinSync = Registry::InJoinSyncStates();
    s = UnpackStateFields(stream, s, StateRead::Refuse, "a character's");
    pilottedUnit = dynamic_cast<Unit*>(s.pilottedUnit);
    if (pilottedUnit) pilottedUnit->UpdateHasRunAtleastOnce = true;
    SetActionState(static_cast<ActionState>(s.actionState));
    health = s.health;
    // A unit this peer's own load placed, whose counter has counted little or none of the level's
    // time the sender's has (a joiner of a running level, in the join sync: its timer ran on its
    // own from the level's zero, if at all, until the host's time came), faces as the sender's
    // does and goes on with its animation from where the sender's stands. Placed by the load, it
    // faced as the level placed it until its brain's next turn, and counted its animation from
    // the level's zero at whatever speed it runs now, while the sender's has stepped at the speeds
    // of all it did since (a dog that ran, a villager that walked stood a hundred frames and more
    // apart). The counter counts on from the sender's level time. A unit made later, or one whose
    // counter already counts the level's time here (within a second of the sender's, as on peers
    // that joined at the level's start), keeps its own. So with where it stands: a soldier that
    // walked before the join stood where the level placed him. (Taken only by a counter that had
    // counted nothing, the state was refused by a joiner whose timer had run its own first frames
    // before the host's time came.) The state is taken once: whether it was stays, for the brain's
    // orders that follow (see PolymorphicAI's join state).
    const bool missed =
        s.joinSync && std::isfinite(s.countedTo) && MissedTheLevelsTime(s.countedTo);
    // Where the owner's unit stands and which way it faces.
    auto takePlace = [&] {
        if (!s.isHero && std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.xI) &&
            std::isfinite(s.yI)) {
            engine::Vector3 at = transform().position();
            at.x = s.x;
            at.y = s.y;
            transform().SetPosition(at);
            SetXY(s.x, s.y);
            xI = s.xI;
            yI = s.yI;
            CalculateGridPosition();
        }
        if (s.facing == 1 || s.facing == 2) {
            engine::Vector3 scale = transform().localScale();
            scale.x = std::abs(scale.x) * (s.facing == 2 ? -1.0f : 1.0f);
            transform().SetLocalScale(scale);
        }
    };
    if (missed) {
        animationTookJoinState = true;
        takePlace();
        if (s.frame >= 0 && std::isfinite(s.counter)) {
            SetFrame(s.frame);
            counter = std::clamp(s.counter, 0.0f, 1.0f);
            animationCountedTo = s.countedTo;
            animationFirstCountToCome = false;
        }
    }
    // A unit the owner had put to sleep before this peer joined sleeps here
    // too, on the owner's frame, whether or not its counter had counted the
    // level's time.
    if (auto* sleeper = GetComponent<DisableWhenOffCamera>();
        s.joinSync && sleeper != nullptr && !IsMine()) {
        DisableWhenOffCamera::JoinWord w;
        w.asleep = (s.sleep & 1) != 0;
        w.waits = (s.sleep & 2) != 0;
        w.waitsAwake = (s.sleep & 4) != 0;
        w.at = s.sleepWordAt;
        const PID sender = RPCController::LastSender();
        const bool sleepsNow = sleeper->TakeOwnersJoinWord(w, sender.present() ? sender : PID());
        // Asleep, the owner's unit stands where it fell asleep: the load
        // placed this copy where the level does, in the air above the ground
        // the owner's had landed on (soldiers of the shooting lesson stood
        // half a cell higher on the late copy while they slept).
        if (sleepsNow) takePlace();
        if (sleepsNow && s.frame >= 0 && std::isfinite(s.counter) && std::isfinite(s.countedTo)) {
            SetFrame(s.frame);
            counter = std::clamp(s.counter, 0.0f, 1.0f);
            animationCountedTo = s.countedTo;
            animationFirstCountToCome = false;
        }
    }
    if (s.isHero) {
        const int num = s.playerNum;
        const HeroType type = s.heroType;
        Unit* piloted = dynamic_cast<Unit*>(s.heroPilottedUnit);
        if (health > 0) {
            if (SetsItselfUpFromState()) SetUpHero(num, type, true);
            if (piloted != nullptr) StartPilotingUnit(piloted);
        } else if (s.joinSync && !isHero && SetsItselfUpFromState()) {
            // A hero that died before this peer joined is still its slot's
            // hero, lying dead: its kind and slot are the owner's (the slot
            // names it), though it no longer counts as the player's hero.
            SetUpHero(num, type, false);
        }
    }
    if (health < 1) DeactivateGun();
    return Unit::UnpackState(stream);
}

bool TestMarvadiAnim::MissedTheLevelsTime(float ownersTime) const {
    if (animationTookJoinState || animationCountedAlone) return true;
    if (animationCountedTo < 0.0f || !std::isfinite(ownersTime)) return false;
    return animationCountedTo + kMissedLevelTime < ownersTime;
}

// The join sync's states are the owner's as it packed them, and a joiner of
// a running level takes them after its own load, its level timer then on
// from the host's: a second and more later on a loaded machine. A unit that
// stands steps those frames at the speed it shows, as the owner's did, but
// one the owner's brain walked and stopped meanwhile stepped them all at the
// run's speed, twenty and more frames ahead of the owner's from then on (the
// first level's villager), and walked on from the place of the join, or
// stood there once the owner's next orders came. So on its first frame here
// such a copy asks the owner for its state once more, and the owner sends
// it as the join sync does, with its brain's, each call taken as it comes (a
// call that waits for its moment waits for this peer's reading of the
// sender's clock, held back by the interpolation delay): the state is then
// as old as its way here, a frame or two, which the brain's queue makes up.
// A corpse asks too: one still sliding or flying from its throw when the join
// sync left the owner went on here from where it was then, and a hit that
// came meanwhile (held for its moment, which had passed, it lands on this
// peer's first frame) threw it again from there rather than from where the
// owner's had slid to, so it came to lie a few pixels short of the owner's
// for the rest of the level.
void TestMarvadiAnim::AskForFreshJoinState() {
    freshJoinStateAsked = true;
    if (Connect::IsOffline() || IsMine() || IsHero() || !Owner().present()) return;
    Networking::RPC(Owner(), RpcSignature(*this, "FreshJoinStateRequest"), true);
}

void TestMarvadiAnim::FreshJoinStateRequest() {
    const PID sender = RPCController::LastSender();
    if (!IsMine() || IsHero() || !sender.present() || sender == PID::MyID()) return;
    // One answer for each peer: asking again makes the owner send nothing.
    const std::uint8_t peer = sender.AsByte();
    if (std::find(freshJoinStateAnswered.begin(), freshJoinStateAnswered.end(), peer) !=
        freshJoinStateAnswered.end())
        return;
    freshJoinStateAnswered.push_back(peer);
    std::vector<std::uint8_t> unitState, brainState;
    {
        const Registry::JoinSyncStates joinSync;
        unitState = GetState();
        if (PolymorphicAI* brain = enemyAI.get()) brainState = brain->GetState();
    }
    Networking::RPC(sender, RpcSignature(*this, "FreshJoinState"), true, unitState, brainState);
}

void TestMarvadiAnim::FreshJoinState(std::vector<std::uint8_t> unitState,
                                     std::vector<std::uint8_t> brainState) {
    // Only a copy that asked takes it, once.
    if (IsMine() || !freshJoinStateAsked || freshJoinStateTaken) return;
    freshJoinStateTaken = true;
    const Registry::JoinSyncStates joinSync;
    // A copy that died here (a hit that landed on its moment before the
    // answer came) stays dead: an answer packed before that moment on the
    // owner, a living soldier, would stand it up again for good, the hit
    // being spent here.
    const bool deadHere = health < 1;
    const int keptHealth = health;
    const ActionState keptAction = actionState();
    const float keptX = x, keptY = y, keptXI = xI, keptYI = yI;
    SetState(std::move(unitState));
    if (deadHere && health > 0) {
        health = keptHealth;
        SetActionState(keptAction);
        SetXY(keptX, keptY);
        xI = keptXI;
        yI = keptYI;
        SetPosition();
        CalculateGridPosition();
        return;
    }
    PolymorphicAI* brain = enemyAI.get();
    if (brain == nullptr || brainState.empty() || health < 1) return;
    brain->SetState(std::move(brainState));
    // The state is as old as its way here: the counter steps that time on its
    // next step, and the orders count it now, a walk made up by what it ran
    // meanwhile (a cell at most: further could cross a wall) and the wait at
    // the head of the queue by the time gone. (Shifted instead, as orders
    // started late are, the owner's next orders cut the walk that much short
    // here.) A state longer on its way makes nothing up. The owner packed it
    // after its last frame, whose time its queue and the unit's move have
    // run, and this peer takes it before its own frame: the way is the level
    // time this peer's last frame reached less the owner's. (The counter has
    // counted only to the frame before that on both: measured from it, the
    // copy ran a frame of its orders twice, a wait ending and a walk stepping
    // a frame before the owner's.)
    constexpr float kLongestWay = 0.5f;
    const LevelStats* stats = StatisticsController::PeekStats();
    const std::optional<float> ranTo = brain->JoinStateRanTo();
    if (brain->actionQueue.empty() || stats == nullptr || !std::isfinite(stats->elapsedTime) ||
        !ranTo)
        return;
    const float late = stats->elapsedTime - *ranTo;
    if (!(late > 0.0f && late <= kLongestWay)) return;
    if (actionState() == ActionState::Running && IsOnGround() && std::isfinite(xI) &&
        std::abs(xI * late) <= 16.0f)
        x += xI * late;
    if (ActionObject* head = brain->actionQueue.front().get();
        head != nullptr && head->type == EnemyActionType::Wait && head->duration > 0.0f)
        head->duration = std::max(0.0f, head->duration - late);
}

void TestMarvadiAnim::RunSync() {
    NetworkObject::RunSync();
    SetPosition();
}

// ---- a hero's health ----

// Another peer's hero takes the health its owner's states carry while it
// lives here and there: a hit the owner took (or one the owner decided, or
// one another peer decided and told it) lowers it on the owner alone, so the
// copies showed the health the hero had when they met it until its death. A
// state that says the hero is down comes no sooner than the owner's word of
// the death, which ends it here.
void TestMarvadiAnim::SetSyncedHealth(std::int32_t value) {
    if (IsMine() || !IsHero() || value < 1 || health < 1) return;
    health = value;
}

// ---- riding a moving parent ----

ParentedPosition TestMarvadiAnim::SyncParentedPosition() const {
    engine::Transform* parent = lastParentedToTransform.get();
    if (parent != nullptr && CarriesFallingBlock(*parent)) parent = nullptr;
    return ParentedPosition::FromWorld(x, y, parent);
}

void TestMarvadiAnim::SetSyncParentedPosition(ParentedPosition p) {
    SetXY(p.WorldX(), p.WorldY());
    lastParentedToTransform = p.parent;
}

engine::Object* TestMarvadiAnim::SyncParent() const {
    return lastParentedToTransform.get();
}

void TestMarvadiAnim::SetSyncParent(engine::Object* parent) {
    lastParentedToTransform = dynamic_cast<engine::Transform*>(parent);
}

// ---- hanging on a zipline ----

std::vector<float> TestMarvadiAnim::SyncZiplineRide() const {
    return ZipLine::RideOf(*this);
}

void TestMarvadiAnim::SetSyncZiplineRide(std::vector<float> ride) {
    if (!IsMine()) ZipLine::FollowRide(*this, ride);
}

// ---- cells ----

void TestMarvadiAnim::CalculateGridPosition() {
    row = static_cast<int>((y + 16.0f) / 16.0f);
    collumn = static_cast<int>((x + 8.0f) / 16.0f);
}

void TestMarvadiAnim::CalculateCollumnRowFromTransform() {
    SetXY(transform());
    CalculateGridPosition();
}

// ---- spawned by the map ----

void TestMarvadiAnim::SetSpawnState(float spawnXI, float spawnYI, bool tumble,
                                    bool useParachuteDelay, bool useParachute, bool onFire, bool) {
    if (onFire)
        MapUnitHits::KnockAndDamageUnit(MapController::Instance(), this, 3, DamageType::Fire, 0.0f,
                                        0.0f, 0, false);
    if (tumble) Tumble();
    if (useParachuteDelay) SetCanParachute(true);
    if (useParachute) OpenParachute();
    xI = spawnXI;
    yI = spawnYI;
    // A unit made off screen still moves until its next look switches it off.
    if (auto* off = GetComponent<DisableWhenOffCamera>()) off->SetEnabled(true);
}

engine::Vector3 TestMarvadiAnim::GetFollowPosition() {
    if (IsParachuteActive() || (parachute && parachuteDelay > 0.0f))
        return {x, parachuteTemporyPositionY, 0.0f};
    return {x, y, 0.0f};
}

void TestMarvadiAnim::SetRemoteProjectile(Projectile* p) {
    remoteProjectile = p;
    projectileTime = static_cast<float>(Now());
}
