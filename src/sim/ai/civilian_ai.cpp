/*
 * Gives units that don't fight for themselves their buttons and idle orders. A villager uses the
 * plain brain's input until minion mode hands it to the follower component. A citizen's idle think
 * queues waits, turns, a raised hand or a stroll, and remembers a raised hand for the next think.
 * An animal alternates pauses and wandering until panic replaces its queue with a short run.
 */
#include "ai/civilian_ai.hpp"

#include "ai/follower_minion.hpp"
#include "enemies/field/animal.hpp"
#include "players/player_queries.hpp"
#include "units/character_controller.hpp"
#include "units/unit.hpp"

KAVOX_REGISTER(VillagerAI) {}
KAVOX_REGISTER(CitizenAI) {}
KAVOX_REGISTER(AnimalAI) {}

void VillagerAI::GetInput(UnitBrainButtons& b) {
    if (!inMinionMode) {
        PolymorphicAI::GetInput(b);
        return;
    }
    auto* follower = GetComponent<FollowerMinion>();
    // In minion mode without a follower component it presses nothing and does not fall back on the
    // plain brain.
    if (!follower) {
        b.left = b.right = b.up = b.down = b.buttonJump = b.fire = false;
        return;
    }
    // The follower's owner leads it; the other peers follow the states it
    // sends, its buttons among them, and press nothing of their own. Its shots
    // are its owner's.
    if (!follower->leader && unit && unit->IsMine()) follower->FindLeader();
    if (unit && !unit->IsMine()) {
        if (!unit->Syncronize()) b.left = b.right = b.up = b.down = b.buttonJump = false;
        b.fire = false;
        return;
    }
    follower->GetInput(b.left, b.right, b.up, b.down, b.buttonJump, b.fire);
}

namespace {
// Zero counts as right, so a stroll to the citizen's own column is treated as a move to the right.
int SignOrRight(int v) {
    return v < 0 ? -1 : 1;
}
}  // namespace

void CitizenAI::FaceNearestHero() {
    int nearest = -1;
    const engine::Vector3 hero = PlayerQueries::GetNearestPlayerPos(unit->x, unit->y, nearest);
    // Aims five columns to the hero's side: from column 10, a hero to the left gives column 5. A
    // hero at the same x counts as right.
    const int side = hero.x < unit->x ? -1 : 1;
    QueueFace(unit->collumn + 5 * side, unit->row);
}

void CitizenAI::DoIdleThink() {
    const float lo = minIdleWaitDuration, hi = maxIdleWaitDuration;
    ActionPtr w = std::make_shared<ActionObject>(EnemyActionType::Wait, RandomRange(lo, hi));
    const bool hasPlayer = unit->playerNum() >= 0;
    if (!hasPlayer && PlayerQueries::IsPlayerNearby(unit->x, unit->y, 144.0f, 80.0f)) {
        AddAction(w);
        FaceNearestHero();
        QueueWait(RandomRange(lo + 0.1f, hi + 0.1f));
        raisedHand = false;
        return;
    }
    // Once raised, the hand goes up again on later thinks even if nobody is in range; within this
    // think, only the branch for citizens without a player lowers it.
    const bool raise = hasPlayer && (raisedHand || PlayerQueries::IsPlayerNearby(
                                                       unit->x, unit->y, highFiveRange, 80.0f));
    if (raise) {
        AddAction(w);
        FaceNearestHero();
        QueueWait(RandomRange(lo, hi));
        if (canHighFive) AddAction(EnemyActionType::UseSpecial2, 2.0f * RandomRange(lo, hi));
        raisedHand = true;
        return;
    }
    if (RandomValue() > 0.5f)
        w = std::make_shared<ActionObject>(EnemyActionType::Move, GetNewGridPoint(), hi);
    AddAction(w);
    // A stroll the way it already faces ends with a look and a turn back: from column 10 facing
    // right to column 13, it then faces column 5. The column and facing are those at think time,
    // not on arrival.
    if (w->type == EnemyActionType::Move && w->gridPoint &&
        SignOrRight(w->gridPoint->collumn - unit->collumn) == FacingDirection()) {
        QueueWait(RandomRange(lo, hi));
        QueueLook();
        QueueFace(unit->collumn - FacingDirection() * 5, unit->row);
        QueueWait(RandomRange(lo, hi));
    }
}

void AnimalAI::Awake() {
    PolymorphicAI::Awake();
    animal = GetComponent<Animal>();
}

void AnimalAI::DoIdleThink() {
    QueueWait(RandomRange(0.5f, 3.5f));
    // With no cells it only pauses; the test also keeps the random range from ending at -1.
    if (!availableGridPoints.empty()) {
        const int i = RandomInt(0, static_cast<int>(availableGridPoints.size()) - 1);
        AddAction(EnemyActionType::Move, availableGridPoints[static_cast<std::size_t>(i)]);
    }
}

bool AnimalAI::Panic(int direction, bool) {
    // With no direction given, it turns back nine times in ten and otherwise keeps its way; if it
    // had no way at all it runs right.
    if (direction == 0) {
        direction = walkDirection;
        if (RandomValue() > 0.1f) direction = -direction;
        if (direction == 0) direction = 1;
    }
    walkDirection = direction;
    // An animal already fleeing with orders left finishes that run, so repeated scares don't
    // restart the sound or the queue; only walkDirection changes.
    if (mentalState != MentalState::Panicking || actionQueue.empty()) {
        if (animal) animal->PlayPanicSound();
        ClearActionQueue(false);
        AddAction(EnemyActionType::Move,
                  GridPoint(unit->collumn + direction * RandomInt(2, 3), unit->row));
    }
    mentalState = MentalState::Panicking;
    return true;
}

void AnimalAI::Blind() {
    PolymorphicAI::Blind();
    // Set after the base call, to override whatever state that leaves: a blinded animal goes back
    // to idling.
    mentalState = MentalState::Idle;
}
