/*
 * Gives each engine its own single, changeable set of options.
 */
#include "persistence/player_options.hpp"

#include "engine/engine.hpp"

namespace {
engine::EngineLocal<PlayerOptions> g_options;
}

PlayerOptions& PlayerOptions::Instance() {
    return g_options.get();
}
