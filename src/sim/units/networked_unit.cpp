#include "units/networked_unit.hpp"

#include "ai/polymorphic_ai.hpp"
#include "enemies/mook.hpp"

std::uint8_t NetworkedUnit::DirectionSynced() const {
    return transform().localScale().x < 0.0f ? 2 : 1;
}

void NetworkedUnit::SetDirectionSynced(std::uint8_t value) {
    syncedDirection = value == 2 ? -1 : 1;
    auto s = transform().localScale();
    s.x = static_cast<float>(syncedDirection);
    transform().SetLocalScale(s);
}

bool NetworkedUnit::IsLocalMook() const {
    return (enemyAI || enemyAIOnChildOrParent) && IsMine();
}

void NetworkedUnit::Awake() {
    KavoxObject::Awake();
    maxHealth = health;
}

bool NetworkedUnit::IsEnemy() {
    if (isEnemy) return *isEnemy;
    // Caged heroes waiting for rescue are heroes too (they come with the heroes).
    isEnemy = !isHero;
    return *isEnemy;
}

// Asked of every unit each frame: the answer is the engine's, kept for each
// class of component, rather than a walk of the class's bases each time.
bool NetworkedUnit::IsMook() const {
    return engine::detail::ComponentAs<Mook>(const_cast<NetworkedUnit*>(this)) != nullptr;
}
