/*
 * Supplies the wall test, ghost prediction and damage handling that lobbed shots build their own
 * arcs on. StartFlight puts the trail and the ghost at the muzzle; after that a step of the ghost
 * is GhostSteps, then the kind's change of speed, then MoveGhost. The two share
 * foundPredictedTarget, which ends the search once it is set.
 */
#include "projectiles/lobbed_shot.hpp"

#include <cmath>

#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "projectiles/rockets/rocket_bombardment.hpp"

KAVOX_REGISTER(LobbedShot) {}

bool LobbedShot::CheckWalls(float& xPos, float& yPos, float xV, float yV, float t_) {
    const float v = std::sqrt(xV * xV + yV * yV);
    // A shot at rest has no direction, and the division below would fail.
    if (v <= 0.0f) return false;
    const float ux = xV / v, uy = yV / v;
    const engine::Vector3 from{xPos - ux * projectileSize, yPos - uy * projectileSize, 0.0f};
    // The ray starts one projectileSize behind the point, so a wall already touching the shot is
    // still met. With speed 300, a step of 0.02 and size 4 it is 14 long, reaching 10 ahead of the
    // point.
    auto hit =
        Map::Collision().Raycast(from, {ux, uy, 0.0f}, v * t_ + 2.0f * projectileSize, groundLayer);
    if (!hit) return false;
    const float hx = hit->point.x - from.x, hy = hit->point.y - from.y;
    if (std::sqrt(hx * hx + hy * hy) >= v + projectileSize) return false;
    xPos = hit->point.x;
    yPos = hit->point.y;
    return true;
}

void LobbedShot::StartFlight(float fromX, float fromY, float xI_, float yI_) {
    lastTrailX = predictedTrailX = predictedLastTrailX = fromX;
    lastTrailY = predictedTrailY = predictedLastTrailY = fromY;
    predictedTrailXI = xI_;
    predictedTrailYI = yI_;
    dipCounter = predictedTrailDipCounter = dipCounterStart;
    if (cross) cross->gameObject().SetActive(false);
}

bool LobbedShot::GhostSteps() {
    if (foundPredictedTarget) return false;
    // The ghost is put back on the shot at each call during the delay, so it sets out from the
    // shot's latest place and speed. Only the ghost's clock is advanced in this method; dipCounter
    // is just read.
    if (dipCounter < -0.1f) {
        predictedTrailX = predictedLastTrailX = x;
        predictedTrailY = predictedLastTrailY = y;
        predictedTrailXI = xI;
        predictedTrailYI = yI;
        predictedTrailDipCounter = dipCounter;
        lastTrailAlphaM = 0.0f;
        return false;
    }
    predictedTrailDipCounter += t;
    return true;
}

bool LobbedShot::MoveGhost(bool belowLevelEndsIt) {
    if (predictedTrailY <= -32.0f) {
        if (belowLevelEndsIt) foundPredictedTarget = true;
        return false;
    }
    if (CheckWalls(predictedTrailX, predictedTrailY, predictedTrailXI, predictedTrailYI, t)) {
        // GhostSteps refuses further steps once this is set, so the ghost stays at the wall. The
        // step that finds the wall still returns true.
        foundPredictedTarget = true;
        if (cross) cross->Show({predictedTrailX, predictedTrailY, 0.0f});
    } else {
        predictedTrailX += predictedTrailXI * t;
        predictedTrailY += predictedTrailYI * t;
    }
    return true;
}

void LobbedShot::LoseHealth(int damage_, float damageDelay, int newPlayerNum) {
    if (isDamageable) health -= damage_;
    if (health < 1) {
        // The shot now belongs to its killer's side.
        playerNum = newPlayerNum;
        // The delayed form finds Death by its registered name, so the string must match the one in
        // Projectile's registration.
        if (damageDelay <= 0.0f)
            Death();
        else
            Invoke("Death", damageDelay);
    }
}

void LobbedShot::ShowHurt() {
    hurtCounter = 0.0334f;
    if (auto* s = GetComponentInChildren<engine::SpriteSM>()) s->SetColor({1.0f, 0.2f, 0.2f, 1.0f});
}
