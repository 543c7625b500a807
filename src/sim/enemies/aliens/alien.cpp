#include "enemies/aliens/alien.hpp"

#include "ai/polymorphic_ai.hpp"
#include "map/map.hpp"
#include "players/player_queries.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(Alien) {
    // Sent by its own telepathy marker, never over the network.
    t.Method("Activate", &Alien::Activate);
}

void Alien::Start() {
    MookDog::Start();
    firingPlayerNum = kAlienTeam;
    JUMP_TIME = 0.215f;
    hangGraceTime = 0.6f;
    maxWallClimbYI = 250.0f;
    SetPlayerNum(kAlienTeam);
}

void Alien::Update() {
    MookDog::Update();
    // An alerted alien keeps the soldiers near it in a panic, a wave every
    // 0.2 s, unless it cannot see or is burning.
    const bool alerted = enemyAI && enemyAI->IsAlerted();
    if (health > 0 && playerNum() == kAlienTeam && alerted && blindTime <= 0.0f &&
        burnTime <= 0.0f) {
        panicSurroundingMooksDelay -= t;
        if (panicSurroundingMooksDelay < 0.0f) {
            panicSurroundingMooksDelay = kPanicInterval;
            MapUnitEffects::PanicUnits(kAlienTeam, x, y, kPanicRange, false);
        }
    }
}

void Alien::NotPressingJump() {
    if (!WallDrag()) {
        MookDog::NotPressingJump();
        return;
    }
    if (down || up) {
        // Holding up or down on a wall climbs it instead of sliding.
        if (!wallClimbing && canWallClimb && wallClimbAnticipation)
            lastKnifeClimbStabY = y + knifeClimbStabHeight;
        wallClimbing = true;
        wallDragTime = 0.0f;
    } else {
        wallClimbing = false;
    }
}

void Alien::GetEnemyMovement() {
    // Flung through the air the alien's input stays as it was.
    if (backSomersaulting || backTumbling) return;
    MookDog::GetEnemyMovement();
}

VantorStream& Alien::UnpackState(VantorStream& stream) {
    const bool wasDead = actionState() == ActionState::Dead;
    MookDog::UnpackState(stream);
    // The owner says it is dead: the replica dies here too.
    if (!wasDead && actionState() == ActionState::Dead) Death(0.0f, 0.0f, nullptr);
    return stream;
}

void Alien::Death(float xI_, float yI_, const DamageObject* damage) {
    MookDog::Death(xI_, yI_, damage);
    // A mirrored or upside-down alien lies upright.
    yScale = 1.0f;
    const engine::Vector3 s = transform().localScale();
    transform().SetLocalScale({s.x, 1.0f, 1.0f});
}

void Alien::AnimateActualJumpingFrames() {
    yScale = 1.0f;
    MookDog::AnimateActualJumpingFrames();
}

void Alien::FallDamage(float yI_) {
    yScale = 1.0f;
    if (yI_ < maxFallSpeed + 100.0f && (backSomersaulting || backTumbling)) {
        // Flung and landing hard: the fall kills it.
        MapUnitHits::KnockAndDamageUnit(this, this, health > 0 ? health + 1 : 0, DamageType::Fall,
                                        0.0f, 450.0f, 0, false);
    } else if (yI_ < maxFallSpeed + 50.0f && enemyAI) {
        // A hard fall: a stumble.
        enemyAI->ClearActionQueue(false);
        enemyAI->AddAction(EnemyActionType::Wait, 0.4f);
    }
}

// ---- telepathy ----

void Alien::Activate(int) {
    if (!enemyAI || !enemyAI->IsMine() || health <= 0 || enemyAI->IsAlerted()) return;
    int nearest = -1;
    const engine::Vector3 p = PlayerQueries::GetNearestPlayerPos(x, y, nearest);
    if (nearest < 0) return;
    wakingByTelepathy = true;
    {
        // Woken by a neighbour's call, it chooses to wake as a thought does:
        // in network play its owner wakes it on the frame its copies do.
        const PolymorphicAI::Choice choice(*enemyAI);
        enemyAI->FullyAlert(p.x, p.y, nearest);
    }
    wakingByTelepathy = false;
}

void Alien::DisturbAliensAround() {
    if (wakingByTelepathy || Map::State().isEditing) return;
    Map::ActivateNearbyAlienTelepathyTriggers(collumn, row, 0);
}
