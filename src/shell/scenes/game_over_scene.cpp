/*
 * Shows the lost-campaign panel for a while, then clears the campaign's state and goes to the main
 * menu. The registered scene builds the camera, panel and fader; GameOverScreen::Update times the
 * stay and leaves once.
 */
#include "scenes/game_over_scene.hpp"

#include "engine/render/camera.hpp"
#include "feedback/world_texts.hpp"
#include "flow/fader.hpp"
#include "flow/game_flow.hpp"
#include "map/level_selection.hpp"

KAVOX_REGISTER(GameOverScreen) {}

void GameOverScreen::Update() {
    // Unscaled time, so a slowed or stopped game clock does not hold the screen.
    shownFor += engine::Time::unscaledDeltaTime();
    // A press before kSkippableAfter is not remembered; it takes a new one from then on to skip.
    const bool skipped = fire.PressedThisFrame() && shownFor >= kSkippableAfter;
    if (left || (shownFor < kShowFor && !skipped)) return;
    // Latched so that further updates before the scene changes do not reset and leave again.
    left = true;
    // The campaign's save slot is gone: nothing of it stays in the game state.
    GameFlow::ResetToDefault();
    GameState::Current().currentWorldmapSave.reset();
    GameFlow::ReturnToMainMenu();
}

void RegisterGameOverScene(engine::Engine& engine) {
    engine.RegisterScene(LevelSelectionController::GameOverScene, [](engine::Engine& e) {
        auto& cam = e.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>().SetBackgroundColor({0.08f, 0.0f, 0.0f, 1});
        auto& go = e.CreateObject("Game Over");
        auto& screen = go.AddComponent<GameOverScreen>();
        screen.panel.Build(go, 2);
        screen.panel.SetVisible(true);
        screen.panel.SetTitle(WorldTexts::Text("RESULT_GAME_OVER", "GAME OVER"));
        screen.panel.SetLine(0, WorldTexts::Text("RESULT_GAME_OVER_1", "EVERY VEK IS LOST"));
        screen.panel.SetLine(
            1, WorldTexts::Text("RESULT_GAME_OVER_2", "THE IRONVEK CAMPAIGN IS OVER"));
        engine::Console::Log("Game over: the hardcore campaign is lost.");
        Fader::AddToScene(e);
    });
}
