#pragma once
// A level for the results screens: drawn on a null renderer, with the
// keyboard's player and a bot in it.

#include <gtest/gtest.h>

#include <memory>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"

namespace flow_test {

class ResultsLevel : public level_test::LevelFixture {
  protected:
    engine::Renderer& renderer_ = engine_.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));

    void SetUp() override {
        app::RegisterHeroTemplates(engine_);
        app::PlayLevels(engine_, app::LevelPlayers{true, 1});
        auto record = level_test::Draw({
            "................................",
            "..X.X...........................",
            "################################",
        });
        for (const auto& d : record->DoodadList())
            if (d->type == DoodadType::SpawnPoint) d->variation = 1;
        Load(std::move(record));
        engine_.StepFrames(10);
    }
    // Real seconds of frames.
    void Seconds(float s) { engine_.StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
};

}  // namespace flow_test
