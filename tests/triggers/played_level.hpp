#pragma once
// A shipped level played headless as the game loads it, with one player: the
// level's scene is loaded and stepped until the count before play is over.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "map/level_file.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"

namespace trigger_test {

class PlayedLevel : public ::testing::Test {
  protected:
    engine::Engine e;
    engine::Engine::Scope scope{e};

    // Plays content/levels/`file` up to the end of the count.
    void Play(const std::string& file) {
        e.AddService(std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
        level_test::SetUpLevelEngine(e);
        app::RegisterHeroTemplates(e);
        app::PlayLevels(e, app::LevelPlayers{true, 0});
        LevelSelectionController::LoadFromMapData(
            LevelFile::Read(KAVOX_SOURCE_DIR "/content/levels/" + file));
        e.LoadScene(LevelSceneLayout::kName);
        e.StepFrames(2);
        // The heroes go once the count is over.
        for (int f = 0; f < 60 * 6 && !HeroController::isCountdownFinished(); ++f) e.Step();
    }
    // The first playing slot's hero, or null.
    static TestMarvadiAnim* Hero() {
        for (int p = 0; p < HeroController::kSlots; ++p)
            if (Player* player = HeroController::GetPlayer(p); player && player->character)
                return player->character.get();
        return nullptr;
    }
};

}  // namespace trigger_test
