#pragma once
// The road from one scene to the next for the game state this peer plays under
// (GameState::Current(): what to play next, in which mode, with which seed and
// session): every change goes through the loading screen, online it first asks the other
// peers for their level state and holds received calls until the next scene's
// objects are registered.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "rules/game_state.hpp"

class GameFlow {
  public:
    // The member name of a mode ("Campaign", "DeathMatch", ...).
    static std::string GameModeName(GameMode mode);

    // Makes a received state this peer's own: its session id, seed and mode go
    // into the session, and the level selection takes its campaign and level
    // (a level file only by its bare name, among the game's level folders).
    static void Apply(const GameState& state);
    // The rules the next level's load reads (mode, hard and hardcore play, the
    // slot's campaign and its unlocked pickups) from the applied state.
    static void FillLevelRules();

    // A non-empty name replaces the state's scene; the scene then opens through
    // the loading screen (directly when the game has none).
    static void LoadLevel(const std::string& nextScene = "");
    // The same after a solid fade (at once without a fader).
    static void FadeToNextScene(const std::string& name);
    // Back to the main menu from anywhere; while the game has no menu scene, the
    // game ends.
    static void ReturnToMainMenu();
    // Asks whichever screen is up to go back to the main menu: the main menu
    // itself (it reloads), the join screen, a running level, the mission screen,
    // in that order, and answers true. With none of them but a scene load under
    // way, a load towards anything but the main menu is marked as failed (true);
    // a load towards the main menu already goes there (false). False with
    // nothing to act on.
    static bool GoBackToFreshMainMenuFromAnywhere();
    // Everything that says what to play back to its defaults; the seed, the
    // session id and the save slot stay.
    static void ResetToDefault();

    // Where a level that the host names by its file name is found on this peer;
    // the app sets it. Only bare file names are looked up. A name it finds no
    // file for is read from the levels folder as a campaign, then as a level
    // (LevelSelectionController::LoadFromFileName), except on the host holding
    // the level's record already.
    using LevelResolver = std::function<std::optional<std::filesystem::path>(const std::string&)>;
    static void SetLevelResolver(LevelResolver resolver);
    static std::optional<std::filesystem::path> ResolveLevel(const std::string& fileName);
};

// Counts the scene loads under way, so other parts can ask whether one is.
class SceneLoader {
  public:
    static void LoadScene(const std::string& name);
    static void LoadSceneAsync(const std::string& name);
    static bool IsSceneLoading();
    static int NumScenesLoading();
    // Every finished load lowers the count, also one this loader did not start;
    // the count never goes below zero.
    static void LevelLoadComplete();
};
