/*
 * Getter and setter share one engine-local flag; assignment writes the current engine's value.
 */
#include "units/hero_rules.hpp"

#include "engine/engine.hpp"

namespace {
engine::EngineLocal<bool> forceInvulnerability;
}

bool HeroRules::ForceInvulnerability() {
    return *forceInvulnerability;
}
void HeroRules::SetForceInvulnerability(bool value) {
    forceInvulnerability = value;
}
