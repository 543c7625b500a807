#pragma once
// A shipped level as the game loads it, under fixed run seeds, and a hero to
// put in it: a Wystrel seated as player 0's hero wherever the test wants him,
// hurtable, whom the camera follows while the test steps and keeps alive.

#include <filesystem>
#include <functional>
#include <memory>

#include "../ai/seated_hero.hpp"
#include "core/random/run_seeds.hpp"
#include "feedback/camera_feedback.hpp"
#include "heroes/hero_templates.hpp"
#include "level_fixture.hpp"
#include "map/level_file.hpp"
#include "net/registry.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"

namespace level_test {

// The file of a shipped level, by its name in content/levels.
inline std::filesystem::path ShippedLevelPath(const char* file) {
    return std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" / file;
}

inline std::shared_ptr<MapData> ReadShippedLevel(const char* file) {
    return LevelFile::Read(ShippedLevelPath(file));
}

class ShippedLevelFixture : public LevelFixture {
  protected:
    // Loads the shipped level `file` with the run seeds fixed at `seed`, then
    // lets `frames` frames pass.
    void LoadShipped(const char* file, int seed, int frames = 30) {
        RunSeeds::Fix(seed);
        Load(ReadShippedLevel(file));
        engine_.StepFrames(frames);
    }

    // The health a hero starts with once he is in, and whether his object is
    // made alike on every peer (for a level whose shots ask for his id).
    int heroHealth_ = 1000;
    bool heroRegistered_ = false;

    // A hero at (x, y), seated as player 0's, three frames in and hurtable.
    TestMarvadiAnim& HeroAt(float x, float y) {
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                                {x, y, 0.0f}, engine::Quaternion::identity());
        auto* hero = go.GetComponent<TestMarvadiAnim>();
        if (heroRegistered_) Registry::RegisterDeterminsiticGameObject(go);
        hero->SetUpHero(0, HeroType::Wystrel, false);
        hero->player = std::make_shared<ScriptedUnitInput>();
        ai_test::SeatHero(*hero, 0);
        engine_.StepFrames(3);
        hero->SetInvulnerable(false);
        hero->health = heroHealth_;
        return *hero;
    }

    // Whether the hero followed has been hurt since the test last cleared it.
    bool hurt_ = false;

    // Up to `frames` frames, until `done`, with the camera on the hero; after
    // each the hero's health is put back, a hit noted in `hurt_`.
    void Follow(TestMarvadiAnim& hero, int frames, const std::function<bool()>& done) {
        for (int f = 0; f < frames && !done(); ++f) {
            CameraFeedback::Get().SetFollowPos({hero.x, hero.y + 64.0f, 0.0f});
            engine_.Step();
            hurt_ = hurt_ || hero.health < heroHealth_;
            hero.health = heroHealth_;
        }
    }
};

}  // namespace level_test
