/*
 * Passes a hero's value through the running engine's modifier; an empty function tests false and
 * returns it unchanged.
 */
#include "players/hero_value_modifiers.hpp"

#include "engine/engine.hpp"

HeroValueModifiers::FloatModifier& HeroValueModifiers::jumpForce() {
    static engine::EngineLocal<FloatModifier> modifier;
    return *modifier;
}

float HeroValueModifiers::JumpForce(int playerNum, float value) {
    const FloatModifier& m = jumpForce();
    return m ? m(playerNum, value) : value;
}
