// The brain's frame loop: set-up on its first active frame, thinking on the
// owner when the queue is empty, the queue run on every peer after all
// updates, the buttons of the head action, and the queue's sync to the peers.

#include <algorithm>
#include <cmath>

#include "ai/path_agent.hpp"
#include "ai/polymorphic_ai.hpp"
#include "enemies/mook.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "rules/game_state.hpp"
#include "triggers/character_action.hpp"
#include "units/character_controller.hpp"
#include "units/unit.hpp"

namespace {
constexpr float kMaxT = 0.033334f;
constexpr float kHardModeFactor = 2.5f;
}  // namespace

PolymorphicAI::PolymorphicAI() = default;

KAVOX_REGISTER(PolymorphicAI) {
    // The queue and state come only from the brain's owner (the host for the
    // level's enemies); a mental state is set remotely by the owner alone too.
    AllowedRPC(t, "Sync", &PolymorphicAI::Sync, RpcRule::OwnerOnly);
    AllowedRPC(t, "SetMentalState", &PolymorphicAI::SetMentalState, RpcRule::OwnerOnly);
    // The "!" and "?" over the unit: the owner's brain decided it.
    AllowedRPC(t, "RestartExclamationBubbleRPC", &PolymorphicAI::RestartExclamationBubbleRPC,
               RpcRule::OwnerOnly);
    AllowedRPC(t, "RestartQuestionBubbleRPC", &PolymorphicAI::RestartQuestionBubbleRPC,
               RpcRule::OwnerOnly);
}

void PolymorphicAI::Awake() {
    NetworkObject::Awake();
    unit = GetComponent<Unit>();
    // The templates add the brain after the unit has woken: the unit learns of
    // its brain here.
    if (unit && !unit->enemyAI) unit->enemyAI = this;
    mook = GetComponent<Mook>();
    pathAgent = GetComponent<PathAgent>();
    blockOffset = Map::GetUnitXOffset();
}

float PolymorphicAI::RandomValue() {
    if (!randomSeeded_) {
        // Seeded from the unit's network id (its first cell without one): never
        // from the level's shared stream, which every peer must keep in step.
        std::uint64_t key = 0;
        const NID id = Registry::GetNID(*this);
        if (id != NID::NoID())
            key = Registry::KeyOf(id);
        else if (unit)
            key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(unit->collumn)) << 32) |
                  static_cast<std::uint32_t>(unit->row);
        const std::uint64_t h = (key ^ 0x9e3779b97f4a7c15ull) * 0xbf58476d1ce4e5b9ull;
        random_ = engine::SeededStream(static_cast<std::int32_t>((h >> 33) & 0x7fffffff));
        randomSeeded_ = true;
    }
    return static_cast<float>(random_.NextDouble());
}

int PolymorphicAI::RandomInt(int lo, int hiInclusive) {
    RandomValue();  // seeds on first use
    return random_.Next(lo, hiInclusive + 1);
}

void PolymorphicAI::InitialSetup() {
    SetupAvailableGridPoints();
}

bool PolymorphicAI::UnitCanSetup() {
    return unit && unit->IsOnGround();
}

void PolymorphicAI::SetDeltaTime() {
    // Hard mode quickens the brain's clock by the same factor as the frame
    // loop's (the other way round would make hard-mode enemies slower).
    t = engine::Time::deltaTime() * (GameState::HardMode() ? kHardModeFactor : 1.0f);
}

void PolymorphicAI::Think_Networked() {
    if (unit && unit->health > 0) Think();
}

void PolymorphicAI::Update() {
    if (!unit || Map::State().isEditing || unit->health < 1) return;
    if (mentalState == MentalState::Idle &&
        !CameraFeedback::Get().IsItSortOfVisible(unit->x, unit->y, 128.0f, 128.0f))
        return;
    if (firstFrame) {
        firstFrame = false;
        InitialSetup();
    }
    t = std::clamp(engine::Time::deltaTime(), 0.0f, kMaxT);
    if (GameState::HardMode()) t *= kHardModeFactor;
    if (!IsMine() || !ReadyToThink() || !thinkingEnabled) return;
    if (!unit->controllingTriggerAction) {
        Think_Networked();
        return;
    }
    auto* c = dynamic_cast<TestMarvadiAnim*>(unit.get());
    CharacterCommand* command = c ? unit->controllingTriggerAction->GetCurrentCommand(c) : nullptr;
    if (command != nullptr && command->type == CharacterCommandType::AICommand)
        unit->controllingTriggerAction->CompleteCurrentCommand(c);
}

void PolymorphicAI::LateUpdate() {
    NetworkObject::LateUpdate();
    if (!unit) return;
    RunQueue();
    if (IsMine() && hasActionQueueChanged && unit->health > 0) {
        SendSync();
    } else {
        ++framesSinceSync;
    }
}

void PolymorphicAI::SendSync() {
    framesSinceSync = 0;
    hasActionQueueChanged = false;
    std::vector<ActionObject> queue;
    queue.reserve(actionQueue.size());
    for (const ActionPtr& a : actionQueue) queue.push_back(*a);
    Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "Sync"), true, queue, mentalState,
                    unit->x, unit->y, seenEnemyNum, static_cast<int>(unit->actionState()));
}

void PolymorphicAI::Sync(std::vector<ActionObject> queue, MentalState newMentalState, float newX,
                         float newY, int seenPlayer, int state) {
    // A peer sends at most what a brain queues in one think; a longer list is
    // cut rather than kept.
    constexpr std::size_t kMaxQueue = 64;
    if (queue.size() > kMaxQueue) queue.resize(kMaxQueue);
    mentalState = newMentalState;
    actionQueue.clear();
    for (ActionObject& a : queue) actionQueue.push_back(std::make_shared<ActionObject>(a));
    KeepOnlyThePathOfTheQueue();
    if (!unit) return;
    const auto as = unit->actionState();
    if ((as == ActionState::Idle || as == ActionState::Hanging) && unit->health > 0) {
        const auto newState = static_cast<ActionState>(state);
        if (std::abs(unit->x - newX) > 32.0f) {
            unit->x = newX;
            unit->SetActionState(newState);
        }
        if (!unit->IsParachuteActive() && std::abs(unit->y - newY) > 32.0f &&
            unit->actionState() != ActionState::Jumping) {
            unit->y = newY;
            unit->SetActionState(newState);
        }
    }
    seenEnemyNum = seenPlayer;
    ownersX = newX;
    ownersY = newY;
    Synced();
}

void PolymorphicAI::KeepOnlyThePathOfTheQueue() {
    // A copy walks a queued path by the route its own agent finds, and keeps
    // that route until the walk ends. A route left from an earlier queue, which
    // the owner has since dropped, would take it elsewhere: only a route to
    // where the new queue's walk ends is kept.
    const NavPath* path = pathAgent ? pathAgent->CurrentPath() : nullptr;
    if (path == nullptr) return;
    const ActionObject* head = actionQueue.empty() ? nullptr : actionQueue.front().get();
    if (head != nullptr && head->type == EnemyActionType::FollowPath && head->gridPoint &&
        *head->gridPoint == path->TargetPoint)
        return;
    pathAgent->ClearCurrentPath();
}

// ---- buttons ----

void PolymorphicAI::GetInput(UnitBrainButtons& b) {
    b.left = b.right = b.up = b.down = b.buttonJump = b.fire = false;
    b.usingSpecial = b.usingSpecial2 = b.usingSpecial3 = b.usingSpecial4 = false;
    const bool hiding = mentalState == MentalState::Hiding;
    if (actionQueue.empty()) {
        b.down = hiding;
        return;
    }
    const ActionObject& head = *actionQueue.front();
    const bool grounded =
        unit->IsOnGround() || (mook && mook->UsingJetpack()) || unit->UsingJetpack();
    using T = EnemyActionType;
    switch (head.type) {
        case T::Wait:
        case T::LookForEnemy:
            b.down = hiding;
            break;
        case T::Fire:
            b.fire = grounded;
            break;
        case T::Move:
            RunMovementInput(b.left, b.right, b.up, b.down, head);
            break;
        case T::FacePoint: {
            if (!grounded || !head.gridPoint) break;
            const int target = head.gridPoint->collumn, facing = FacingDirection();
            if (hiding) {
                b.down = true;
                if (target < unit->collumn && facing > 0) ForceFacingDirection(-1);
                if (target > unit->collumn && facing < 0) ForceFacingDirection(1);
            } else {
                b.left = target < unit->collumn && facing > 0;
                b.right = target > unit->collumn && facing < 0;
            }
            break;
        }
        case T::UseSpecial:
            b.usingSpecial = true;
            break;
        case T::UseSpecial2:
            b.usingSpecial2 = true;
            break;
        case T::UseSpecial3:
            b.usingSpecial3 = true;
            break;
        case T::UseSpecial4:
            b.usingSpecial4 = true;
            break;
        case T::FollowPath:
            if (pathAgent && pathAgent->CurrentPath() != nullptr)
                pathAgent->GetMove(b.left, b.right, b.up, b.down, b.buttonJump, b.climbButton);
            break;
        case T::Hover:
            RunHoverInput(b.left, b.right, b.up, b.down, head);
            break;
        case T::Stomp:
            RunStompingInput(b);
            break;
        case T::Jump:
            RunJumpingInput(b);
            break;
        default:
            break;
    }
}

void PolymorphicAI::RunMovementInput(bool& left, bool& right, bool&, bool&,
                                     const ActionObject& action) {
    if (!action.gridPoint) return;
    const auto* c = dynamic_cast<TestMarvadiAnim*>(unit.get());
    const bool can = unit->IsOnGround() || unit->IsInQuicksand() ||
                     unit->actionState() == ActionState::Hanging ||
                     (c != nullptr && c->wallClimbing) || (mook && mook->UsingJetpack());
    if (!can) return;
    const float target = GetTargetX(*action.gridPoint);
    if (std::abs(unit->x - target) > 1.0f) {
        left = unit->x > target;
        right = unit->x < target;
    }
}

void PolymorphicAI::RunJumpingInput(UnitBrainButtons& b) {
    (transform().localScale().x < 0.0f ? b.left : b.right) = true;
    b.buttonJump = true;
}

void PolymorphicAI::RunStompingInput(UnitBrainButtons& b) {
    (transform().localScale().x < 0.0f ? b.left : b.right) = true;
    b.down = true;
}
