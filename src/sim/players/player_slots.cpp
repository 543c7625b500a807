/*
 * Serves each engine's slot table, owners starting as NoID, which joiners skip.
 */
#include "players/player_slots.hpp"

#include "engine/engine.hpp"

PlayerSlots::PlayerSlots() {
    PIDS.fill(PID::NoID());
}

namespace {
engine::EngineLocal<PlayerSlots> slots;
}

PlayerSlots& Slots() {
    return *slots;
}
