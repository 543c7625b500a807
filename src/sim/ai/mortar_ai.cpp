/*
 * Runs an alerted soldier through a four-beat cycle picked by thinkCount: a shot, a long idle
 * pause, a conditional second shot, a short pause. Up to six seconds after alertTime no beat turns
 * him; later ones also check which side the player is on and may turn him round.
 */
#include "ai/mortar_ai.hpp"

#include "core/demonstration.hpp"
#include "map/map.hpp"
#include "players/player_queries.hpp"

KAVOX_REGISTER(MortarAI) {}

void MortarAI::Fire() {
    thinkState = EnemyActionState::Shooting;
    Wait(attackTime);
}

void MortarAI::DoAlertedThink() {
    const int r = thinkCount % 4;
    const double age = engine::Time::time() - alertTime;
    const float px = transform().position().x, py = transform().position().y;
    auto seenDead = [this] {
        // Only the player slots (0 to 3) are players: a number 4 is no one's.
        return Map::IsPlayerSlot(seenPlayerNum) && !PlayerQueries::PlayerIsAlive(seenPlayerNum);
    };
    if (age <= 6.0) {
        // Must come before the beats: a count of -4 also gives remainder 0 and would fire.
        if (thinkCount < 0) return;
        if (r == 0) {
            Fire();
        } else if (r == 1) {
            thinkState = EnemyActionState::Idle;
            Wait(2.0f);
            if (V() < 0.7f && seenDead()) isAwareOfPlayer = false;
        } else if (r == 2) {
            // The query starts 30 units behind him: at x 100 with walkDirection 1 it starts at 70.
            if (V() < 0.7f && PlayerQueries::IsPlayerNearby(px - 30.0f * walkDirection, py + 10.0f,
                                                            walkDirection, 300.0f, 50.0f)) {
                Fire();
            } else {
                thinkState = EnemyActionState::Idle;
                Wait(0.1f * V());
            }
        } else {
            thinkState = EnemyActionState::Idle;
            Wait(0.26f);
        }
        return;
    }
    if (thinkCount < 0) {
        const bool thisWay = IsPlayerThisWay(walkDirection);
        Wait(sightDelay * (0.5f + 0.1f * V()));
        if (thisWay) {
            if (!Demonstration::enemiesHaveDelayOnAlert) Wait(0.1f);
        } else {
            TurnAround();
            // Set after the turn, so the scale reads walkDirection as TurnAround left it.
            transform().SetLocalScale({static_cast<float>(walkDirection), 1.0f, 1.0f});
        }
        // Keeps negative counts out of the cycle below, where -1 % 4 is -1 and would land in the
        // last branch.
        return;
    }
    if (r == 0) {
        Fire();
    } else if (r == 1) {
        thinkState = EnemyActionState::Idle;
        Wait(2.8f + 0.55f * V());
        if (V() < 0.2f && seenDead()) isAwareOfPlayer = false;
        if (!IsPlayerThisWay(walkDirection)) TurnAround();
    } else if (r == 2) {
        // Facing comes first: with the player on the other side, this beat turns and tries no
        // shot.
        if (!IsPlayerThisWay(walkDirection)) {
            Wait(0.16f + 0.05f * V());
            TurnAround();
        } else if (V() < 0.75f &&
                   PlayerQueries::IsPlayerNearby(px - 30.0f * walkDirection, py + 10.0f,
                                                 walkDirection, 400.0f, 50.0f)) {
            Fire();
        } else if (V() < 0.7f) {
            thinkState = EnemyActionState::Idle;
        } else {
            Wait(0.16f + 0.05f * V());
            if (V() < 0.66f) TurnAround();
        }
    } else {
        thinkState = EnemyActionState::Idle;
        Wait(0.26f);
        if (!IsPlayerThisWay(walkDirection)) {
            Wait(0.76f);
            TurnAround();
        }
    }
}
