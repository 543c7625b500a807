/*
 * Holds back the soldier's buttons while editing or fallen, and tells his brain once each time his
 * blindness runs out.
 */
#include "enemies/mook.hpp"

#include "ai/polymorphic_ai.hpp"
#include "map/map.hpp"

KAVOX_REGISTER(Mook) {}

void Mook::GetEnemyMovement() {
    if (Map::State().isEditing || actionState() == ActionState::Fallen) return;
    TestMarvadiAnim::GetEnemyMovement();
}

void Mook::Update() {
    if (blindTime > 0.0f) {
        blindTime -= t;
        if (blindTime <= 0.0f && enemyAI) enemyAI->StopBeingBlind();
    }
    TestMarvadiAnim::Update();
}
