/*
 * Answers which versions this peer announces: an override if one is set, else the game systems'
 * numbers, else the struct's defaults. The override is kept per engine, so peers in one process
 * can differ.
 */
#include "session/session_versions.hpp"

#include "core/systems/game_systems.hpp"
#include "core/systems/version_number.hpp"
#include "engine/engine.hpp"

namespace session {

namespace {
engine::EngineLocal<std::optional<Versions>> overridden;
}

Versions CurrentVersions() {
    // The engine is checked first, because the override belongs to the current one.
    if (engine::Engine::CurrentOrNull() && overridden.get()) return *overridden.get();
    Versions v;
    if (DovrinGames::Systems::GameSystems::Instance()) {
        v.version = DovrinGames::Systems::VersionNumber::version();
        v.networkVersion = DovrinGames::Systems::VersionNumber::networkVersion();
    }
    return v;
}

void OverrideVersions(std::optional<Versions> versions) {
    // An empty optional removes the override again.
    overridden.get() = versions;
}

}  // namespace session
