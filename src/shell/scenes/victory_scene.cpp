/*
 * Shows the campaign's closing banner, counts the time it has been up, then rewrites the current
 * game state for a new campaign run and fades out to it.
 */
#include "scenes/victory_scene.hpp"

#include "engine/render/camera.hpp"
#include "feedback/world_texts.hpp"
#include "flow/fader.hpp"
#include "flow/game_flow.hpp"
#include "map/level_selection.hpp"
#include "rules/game_mode_controller.hpp"

KAVOX_REGISTER(VictoryScreen) {}

void VictoryScreen::Update() {
    // Unscaled time keeps the banner's six seconds the same when the game's time scale is changed.
    shownFor += engine::Time::unscaledDeltaTime();
    // The flag lets the departure run once, although Update may be called again while the fade is
    // under way.
    if (left || shownFor < kShowFor) return;
    left = true;
    // Back to the first level of the campaign, as a new game.
    GameState& s = GameState::Current();
    s.levelNumber = 0;
    s.gameMode = GameMode::Campaign;
    s.loadMode = MapLoadMode::Campaign;
    // A campaign name already in the state is kept; the current one only fills a gap.
    if (s.campaignName.empty()) s.campaignName = LevelSelectionController::CurrentCampaignName();
    s.sceneToLoad = LevelSelectionController::CampaignScene;
    // The state is applied before the fade is asked for, once all its fields are set.
    GameFlow::Apply(s);
    GameFlow::FadeToNextScene("");
}

void RegisterVictoryScene(engine::Engine& engine) {
    engine.RegisterScene(LevelSelectionController::VictoryScene, [](engine::Engine& e) {
        auto& cam = e.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>().SetBackgroundColor({0.1f, 0.06f, 0.02f, 1});
        auto& go = e.CreateObject("Victory");
        auto& screen = go.AddComponent<VictoryScreen>();
        // Two lines are built, matching the indexes 0 and 1 filled below.
        screen.panel.Build(go, 2);
        screen.panel.SetVisible(true);
        screen.panel.SetTitle(WorldTexts::Text("RESULT_CAMPAIGN_COMPLETE", "CAMPAIGN COMPLETE!"));
        screen.panel.SetLine(
            0, WorldTexts::Text("RESULT_CAMPAIGN_COMPLETE_1", "EVERY AREA IS LIBERATED"));
        screen.panel.SetLine(
            1, WorldTexts::Text("RESULT_CAMPAIGN_COMPLETE_2", "THE CAMPAIGN STARTS AGAIN"));
        engine::Console::Log("The campaign is complete.");
        Fader::AddToScene(e);
    });
}
