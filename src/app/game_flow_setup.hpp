#pragma once
// The game's flow in the app: the start-up, loading and victory scenes, the
// built-in campaign of the shipped levels, and what every level gets when it
// loads: the game-mode controller, the level-over and score screens, the
// pause and the screen cover.

#include <filesystem>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// The shipped levels in file-name order.
std::vector<std::filesystem::path> ShippedLevels();
// The shipped levels of the offline campaign, in the order it plays them: the
// levels that teach first.
std::vector<std::filesystem::path> CampaignLevels();

void InstallGameFlow(engine::Engine& engine);

// The game starts in its start-up scene and goes on to the built-in campaign's
// level `levelNumber` (or to a campaign of the one level file `level`).
void StartCampaign(engine::Engine& engine, int levelNumber = 0);
// The game starts in its start-up scene and goes on to the main menu.
void StartMainMenu(engine::Engine& engine);
void StartSingleLevel(engine::Engine& engine, const std::filesystem::path& level);
// The game starts in its start-up scene and goes on to the explosion run.
void StartExplosionRun(engine::Engine& engine);
// A versus game of the built-in deathmatch and race campaigns, as the main
// menu's VERSUS starts it, its players joined as the first round starts.
void StartVersus(engine::Engine& engine);

}  // namespace app
