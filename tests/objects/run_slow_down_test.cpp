// Ammunition taken in the explosion run slows the run a moment: the bass drop
// where the camera is, the world at half speed with the sounds at 0.7 of their
// pitch for 1.25 s of the slowed clock, easing back over its last 0.2 s, every
// playing, living hero boosted as long, and the scroll back at its checkpoint's
// speed. Taken in the campaign it only refills the hero.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "engine/resources/asset_system.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "heroes/base/vek_base.hpp"
#include "objects/pickup_creators.hpp"
#include "objects/pickupable.hpp"
#include "players/hero_controller.hpp"
#include "rules/game_mode_controller.hpp"

namespace {

// Every clip asked for at a place, and every pitch the whole mix was given.
struct RunEar : SoundFeedback {
    struct Heard {
        std::string clip;
        float volume, pitch;
        V3 at;
        bool bypassReverb;
    };
    std::vector<Heard> heard;
    std::vector<float> mixPitches;
    bool HasPlayer() override { return true; }
    engine::AudioSource* PlaySoundEffectAt(const ClipArray& clips, float volume, V3 at, float pitch,
                                           bool bypassReverb, bool, bool, float) override {
        heard.push_back(
            {clips.empty() ? "" : clips.front()->name(), volume, pitch, at, bypassReverb});
        return nullptr;
    }
    void SetGlobalPitch(float pitch) override { mixPitches.push_back(pitch); }
    int BassDrops() const {
        int n = 0;
        for (const Heard& h : heard) n += h.clip == "bass_drop";
        return n;
    }
};

// A camera that stands at a known place and counts the scroll's resets.
struct RunCamera : CameraFeedback {
    int resets = 0;
    engine::Vector3 Position() override { return {300.0f, 200.0f, -10.0f}; }
    void ResetSpeed() override { ++resets; }
};

class RunSlowDown : public level_test::LevelFixture {
  protected:
    RunEar ear;
    RunCamera camera;

    RunSlowDown() {
        // The built sound bundle, so the bass drop is the game's own clip.
        engine_.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
            KAVOX_SOURCE_DIR "/content/Resources", KAVOX_BINARY_DIR "/StreamingAssets"}));
    }
    void SetUp() override {
        Load(level_test::Draw({"................", "................", "################"}));
        engine_.StepFrames(2);
        SoundFeedback::Install(&ear);
        CameraFeedback::Install(&camera);
    }
    void TearDown() override {
        CameraFeedback::Uninstall(&camera);
        SoundFeedback::Uninstall(&ear);
        GameModeController::SetGameMode(GameMode::Campaign);
        engine::Time::SetTimeScale(1.0f);
    }
    // Player 0's hero, seated as a spawned hero is, with no specials left.
    VekBase& Hero() {
        auto& go = engine_.CreateObject("hero");
        go.transform().SetPosition({40.0f, 16.0f, 0.0f});  // on the floor
        auto& hero = go.AddComponent<VekBase>();
        hero.SetUpHero(0, false);
        hero.SetXY(40.0f, 16.0f);
        ai_test::SeatHero(hero, 0);
        hero.SetSpecialAmmo(0);
        return hero;
    }
    // An ammunition box floating ready at the hero, taken through the pickups'
    // own reach test.
    Pickupable& TakeAmmo(VekBase& hero) {
        Pickupable* box = PickupCreators::CreateAmmoBox(hero.x, hero.y + 8.0f);
        box->gravityTime = 0.0f;
        box->pickupDelay = 0.0f;
        PickupableController::UsePickupables(&hero, 4.0f, box->x, box->y, false);
        return *box;
    }
};

TEST_F(RunSlowDown, AmmunitionInTheRunSlowsTheWorldAndBoostsTheHeroesForOneAndAQuarterSeconds) {
    GameModeController::SetGameMode(GameMode::ExplosionRun);
    VekBase& hero = Hero();
    Pickupable& box = TakeAmmo(hero);
    ASSERT_TRUE(box.collected);
    EXPECT_EQ(hero.SpecialAmmo(), hero.originalSpecialAmmo) << "it still refills the hero";

    // One bass drop at the camera, 0.6 loud at its own pitch, past the reverb.
    ASSERT_EQ(ear.BassDrops(), 1);
    for (const RunEar::Heard& h : ear.heard) {
        if (h.clip != "bass_drop") continue;
        EXPECT_FLOAT_EQ(h.volume, 0.6f);
        EXPECT_FLOAT_EQ(h.pitch, 1.0f);
        EXPECT_TRUE(h.bypassReverb);
        EXPECT_FLOAT_EQ(h.at.x, 300.0f);
        EXPECT_FLOAT_EQ(h.at.y, 200.0f);
    }
    EXPECT_EQ(camera.resets, 1) << "the scroll goes back to its checkpoint's speed";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    ASSERT_FALSE(ear.mixPitches.empty());
    EXPECT_FLOAT_EQ(ear.mixPitches.back(), 0.7f);
    EXPECT_FLOAT_EQ(HeroController::TimeBoostTime(), 1.25f);
    EXPECT_TRUE(hero.highFiveBoost);
    EXPECT_FLOAT_EQ(hero.highFiveBoostTime, 1.25f);

    // Frames of 1/60 s at half speed take 1/120 s off the slowed clock: after
    // 125 of them 0.2083 s are left, so the world still runs at half speed.
    engine_.StepFrames(125);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    // Within the last 0.2 s it eases back towards full speed.
    engine_.StepFrames(3);
    EXPECT_GT(engine::Time::timeScale(), 0.5f);
    EXPECT_LT(engine::Time::timeScale(), 1.0f);
    // Those 0.2 s last at most 24 frames (at least half speed): then the world
    // and its sounds are back at full speed.
    engine_.StepFrames(22);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(ear.mixPitches.back(), 1.0f);
    EXPECT_EQ(HeroController::TimeBoostTime(), 0.0f);
}

TEST_F(RunSlowDown, AmmunitionInTheCampaignLeavesTheWorldsSpeedAlone) {
    GameModeController::SetGameMode(GameMode::Campaign);
    VekBase& hero = Hero();
    ASSERT_TRUE(TakeAmmo(hero).collected);
    EXPECT_EQ(hero.SpecialAmmo(), hero.originalSpecialAmmo);
    EXPECT_EQ(ear.BassDrops(), 0);
    EXPECT_EQ(camera.resets, 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(hero.highFiveBoost);
}

}  // namespace
