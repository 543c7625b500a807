// What a player hears of a unit, rendered by the loopback sound device with the
// generated unit sounds: the footstep's clip follows the tag of the ground
// underfoot, and an untagged block plays none.

#include <gtest/gtest.h>

#include <cmath>

#include "../effects/effects_fixture.hpp"
#include "character_fixture.hpp"
#include "effects/sound/sound.hpp"
#include "engine/audio/openal_backend.hpp"
#include "persistence/player_options.hpp"
#include "units/character_controller.hpp"
#include "units/grid_map_collision.hpp"
#include "units/unit_looks.hpp"

namespace {

constexpr int kRate = 44100;
constexpr int kFrameSamples = kRate / 60;

class UnitHearing : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    engine::OpenALBackend* out_ = nullptr;
    TestMarvadiAnim* hero_ = nullptr;

    void SetUp() override {
        PlayerOptions::Instance().musicVolume = 0.0f;
        std::unique_ptr<engine::OpenALBackend> backend;
        try {
            backend = engine::OpenALBackend::OpenLoopback(kRate);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no loopback sound device: " << e.what();
        }
        out_ = backend.get();
        effects_test::AddServices(engine_, std::move(backend), true);
        effects_test::MakeLevelIn(engine_, 20, 10, 80, 60);
        Map::GetMapData()->ambience = AmbienceType::None;
        Map::State().units.Create();
        auto& go = engine_.CreateObject("hero");
        go.transform().SetPosition({80, 8, 0});
        hero_ = &go.AddComponent<TestMarvadiAnim>();
        hero_->SetUpHero(0, false);
        unit_looks::AddSounds(go, *hero_, unit_looks::Voice::Hero);
        // It only listens here: no ground, so it must not fall out of the level.
        hero_->SetEnabled(false);
        Frames(2);
    }
    std::vector<float> Frames(int n) {
        std::vector<float> heard;
        for (int i = 0; i < n; ++i) {
            engine_.Step();
            auto buf = out_->Render(kFrameSamples);
            heard.insert(heard.end(), buf.begin(), buf.end());
        }
        return heard;
    }
    static double Rms(const std::vector<float>& s) {
        double sum = 0;
        for (float v : s) sum += static_cast<double>(v) * v;
        return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
    }
    // The share of the power in fast changes (the left channel's steps).
    static double Brightness(const std::vector<float>& s) {
        double steps = 0, all = 1e-12;
        for (std::size_t i = 2; i < s.size(); i += 2) {
            const double d = s[i] - s[i - 2];
            steps += d * d;
            all += static_cast<double>(s[i]) * s[i];
        }
        return steps / all;
    }
    // One footstep on ground tagged `tag`, as heard over a sixth of a second.
    std::vector<float> StepOn(const char* tag) {
        auto& ground = engine_.CreateObject("ground");
        ground.SetTag(tag);
        hero_->SetCurrentFootstepSound(&ground);
        hero_->footstepDelay = 0.0f;
        hero_->PlayFootStepSound();
        auto heard = Frames(10);
        Frames(30);
        return heard;
    }
};

TEST_F(UnitHearing, TheFootstepFollowsTheGroundsTag) {
    ASSERT_NE(hero_->soundHolderFootSteps.get(), nullptr);
    if (hero_->soundHolderFootSteps->footStepDirtSounds.empty())
        GTEST_SKIP() << "the generated sounds are not built";
    const auto dirt = StepOn("Dirt");
    const auto metal = StepOn("Metal");
    ASSERT_GT(Rms(dirt), 0.003);
    ASSERT_GT(Rms(metal), 0.003);
    // Metal rings high; earth is a dull thud.
    EXPECT_GT(Brightness(metal), 3.0 * Brightness(dirt));
    hero_->currentFootStepGroundType = {};
    const auto untagged = StepOn("Untagged");
    EXPECT_LT(Rms(untagged), 1e-4) << "no tag, no footstep (and no grass to rustle)";
}

// A hero sliding down a wall scrapes it with the generated scrape, and is
// silent again once it stands on the floor.
TEST_F(UnitHearing, AHeroSlidingDownAWallScrapesItAndFallsSilentOnTheFloor) {
    if (hero_->soundHolderFootSteps->wallDragLoops.empty())
        GTEST_SKIP() << "the generated sounds are not built";
    // A floor and a wall in the listener's picture; the hero runs at the wall,
    // jumps, clings and slides down it.
    for (int c = 0; c < 20; ++c) units_test::Put(engine_, c, 0);
    for (int r = 1; r < 9; ++r) units_test::Put(engine_, 7, r);
    hero_->SetXY(60.0f, 8.0f);
    hero_->transform().SetPosition({60.0f, 8.0f, 0.0f});
    auto input = std::make_shared<ScriptedUnitInput>();
    hero_->player = input;
    hero_->SetEnabled(true);
    input->Set(units_test::Buttons(false, true));
    Frames(30);
    input->Queue(units_test::Buttons(false, true, true), 1);
    input->Queue(units_test::Buttons(false, true, false), 1);
    std::vector<float> sliding;
    bool clung = false;
    for (int i = 0; i < 90 && !(clung && !hero_->WallDrag()); ++i) {
        const auto heard = Frames(1);
        clung = clung || hero_->WallDrag();
        if (hero_->WallDrag() && hero_->yI < -20.0f)
            sliding.insert(sliding.end(), heard.begin(), heard.end());
    }
    ASSERT_TRUE(clung);
    ASSERT_GT(sliding.size(), 20u * kFrameSamples) << "a third of a second of sliding";
    EXPECT_GT(Rms(sliding), 0.003);
    input->Set(units_test::Buttons(false, false));
    Frames(30);  // the landing's thud dies away
    EXPECT_LT(Rms(Frames(10)), 1e-4) << "on the floor the scrape has stopped";
}

}  // namespace
