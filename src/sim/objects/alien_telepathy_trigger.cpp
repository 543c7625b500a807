// The alien telepathy marker: a disturbance near its cell wakes its object
// after minDelay plus a delay for each cell of distance (or at once), and a
// marker that passes the wave on disturbs the cells around its own once.

#include <any>
#include <cmath>
#include <cstdlib>

#include "map/map.hpp"
#include "objects/level_object_kinds.hpp"

void AlienTelepathyTrigger::OnEnable() {
    if (cellTaken_) return;
    cellTaken_ = true;
    const engine::Vector3 p = transform().position();
    collumn = Map::GetCollumn(p.x);
    row = Map::GetRow(p.y);
}

void AlienTelepathyTrigger::Update() {
    if (!hasRegisteredTrigger && !Map::State().isEditing) {
        Map::RegisterAlienTelepathyTrigger(this);
        hasRegisteredTrigger = true;
    }
    if (activationDelay > 0.0f) {
        activationDelay -= engine::Time::deltaTime();
        if (activationDelay <= 0.0f) SendActivationMessage();
    }
}

void AlienTelepathyTrigger::OnDestroy() {
    if (hasRegisteredTrigger) Map::RemoveAlienTelepathyTrigger(this);
}

void AlienTelepathyTrigger::LeaveRegistry() {
    if (!removeTriggerOnActivation) return;
    removeTriggerOnActivation = false;
    Map::RemoveAlienTelepathyTrigger(this);
}

void AlienTelepathyTrigger::ActivateAlienObject(int triggerCollumn, int triggerRow,
                                                int newChainCount) {
    chainCount = newChainCount;
    if (activateInstantly) {
        SendActivationMessage();
    } else {
        const int distance = std::abs(triggerCollumn - collumn) + std::abs(triggerRow - row);
        activationDelay = minDelay + static_cast<float>(distance) * delayPerBlockDistance;
    }
    LeaveRegistry();
}

void AlienTelepathyTrigger::SendActivationMessage() {
    activationDelay = 0.0f;
    gameObject().SendMessage("Activate", std::any(chainCount));
    LeaveRegistry();
    if (retriggerAlienTelepathy) {
        retriggerAlienTelepathy = false;
        Map::ActivateNearbyAlienTelepathyTriggers(collumn, row, chainCount);
    }
}
