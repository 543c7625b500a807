#pragma once
// The cross-scene game state of this peer (what to play next, in which mode,
// with which seed and session) and the way from one scene to the next. Online,
// every scene change first asks the other peers for their level state and holds
// received calls until the next scene's objects are registered.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "flow/game_state.hpp"

class GameFlow {
  public:
    // GameState.Instance: one per engine.
    static GameState& State();
    // The member name of a mode ("Campaign", "DeathMatch", ...).
    static std::string GameModeName(GameMode mode);
    static bool HardMode();
    static bool HardCoreMode();

    // Takes a game state from the host (session id, seed, mode, level) and loads
    // its scene.
    static void ApplyAndLoad(const GameState& state);
    // Loads the state's scene; online it asks every other peer for its level
    // state first and holds received calls until the scene is up.
    static void LoadLevel();
    // A non-empty name replaces the scene to load.
    static void FadeToNextScene(const std::string& name);
    // Back to the main menu from anywhere; while the game has no menu scene, the
    // game ends.
    static void ReturnToMainMenu();
    // The session id and, when none is set, the active scene go into the state.
    static void SelectiveRefresh();

    // Where a level that the host names by its file name is found on this peer;
    // the app sets it. Only bare file names are looked up.
    using LevelResolver = std::function<std::optional<std::filesystem::path>(const std::string&)>;
    static void SetLevelResolver(LevelResolver resolver);
    static std::optional<std::filesystem::path> ResolveLevel(const std::string& fileName);
};
