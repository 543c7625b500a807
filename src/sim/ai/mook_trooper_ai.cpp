/*
 * Builds one round of the alerted rifle soldier as a queue: a turn if needed, a burst, sometimes a
 * second one, steps and a pause. thoughtsSincePlayerSeen carries the sight result into the later
 * choices.
 */
#include "ai/mook_trooper_ai.hpp"

#include "enemies/mook.hpp"
#include "players/player_queries.hpp"
#include "units/unit.hpp"

KAVOX_REGISTER(MookTrooperAI) {}

void MookTrooperAI::DoAlertedThink() {
    using T = EnemyActionType;
    if (mook && mook->IsBlind()) {
        const int scale = transform().localScale().x < 0.0f ? -1 : 1;
        int any = -1;
        if (PlayerQueries::CanSeePlayer(unit->x, unit->y, scale, 100000.0f, 100000.0f, any))
            walkDirection = -walkDirection;
    } else if (SeePlayerAlong(walkDirection)) {
        thoughtsSincePlayerSeen = 0;
        if (!PlayerThisWay(walkDirection, 0.0f)) {
            const int old = walkDirection;
            walkDirection = -walkDirection;
            // One column back toward the player: from column 20 with old = 1 the goal is 19.
            AddAction(T::Move, GridPoint(unit->collumn - old, unit->row));
            QueueWait(ReactionTime());
        }
    } else {
        ++thoughtsSincePlayerSeen;
        // From the third miss in a row he picks a side at random at each think.
        if (thoughtsSincePlayerSeen >= 3) walkDirection = RandomValue() > 0.5f ? 1 : -1;
    }
    AddAction(T::Fire, attackTime);
    if (thoughtsSincePlayerSeen > 1 && RandomValue() > 0.7f &&
        PlayerThisWay(walkDirection, 36.0f)) {
        QueueWait(0.27f);
        AddAction(T::Fire, attackTime);
    }
    QueueAlertedSteps(false, true);
    QueueWait(delayBetweenFiring);
    // A player behind puts the turn at the front, ahead of the burst; with nobody on either side
    // BecomeIdle goes last, after the firing is done.
    if (willStopFiringQuickly && thoughtsSincePlayerSeen > 1) {
        const int facing = FacingDirection();
        if (CanSeeEnemyThisWay(facing))
            thoughtsSincePlayerSeen = 0;
        else if (CanSeeEnemyThisWay(-facing))
            AddAction(std::make_shared<ActionObject>(
                          T::FacePoint, GridPoint(unit->collumn - 2 * facing, unit->row), 0.0f),
                      QueueMode::First);
        else
            AddAction(T::BecomeIdle, 0.1f);
    }
}
