// Pausing a level offline puts its objects to sleep while the music plays on
// quieter, and a second press brings everything back as it was; time stops
// lower the time scale and bring it back in real time.

#include "../map/level_fixture.hpp"

#include "app/game_flow_setup.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/scripted_input.hpp"
#include "flow/pause_controller.hpp"

namespace {

class Pause : public level_test::LevelFixture {
  protected:
    engine::InputSystem& input_ = engine_.AddService(std::make_unique<engine::InputSystem>());

    void SetUp() override {
        app::InstallGameFlow(engine_);
        Load(level_test::Draw({"........", "..P.....", "########"}));
        engine_.StepFrames(2);
    }
};

TEST_F(Pause, APressPausesTheLevelAndASecondBringsItBack) {
    auto* checkpoint = engine_.FindObjectOfType<CheckPoint>();
    ASSERT_NE(checkpoint, nullptr);
    engine::AudioSystem& audio = *engine::AudioSystem::Find();
    audio.SetVolume(0.8f);
    engine::Time::SetTimeScale(0.5f);  // slow motion when the pause comes
    input_.script().PressKey(engine::KeyCode::P);
    engine_.StepFrames(2);
    EXPECT_EQ(PauseController::Status(), PauseStatus::MenuPause);
    EXPECT_FALSE(checkpoint->gameObject().activeInHierarchy()) << "the level sleeps";
    EXPECT_FLOAT_EQ(audio.volume(), 0.8f * 0.35f) << "the music ducks";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the pause runs at full speed";
    input_.script().PressKey(engine::KeyCode::Escape);
    engine_.StepFrames(2);
    EXPECT_EQ(PauseController::Status(), PauseStatus::UnPaused);
    EXPECT_TRUE(checkpoint->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(audio.volume(), 0.8f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f) << "the slow motion goes on";
    EXPECT_TRUE(PauseController::DelayInput()) << "input held back a moment";
    engine_.StepFrames(20);
    EXPECT_FALSE(PauseController::DelayInput());
}

// A stop to 0.2 at once holds for 0.3 real seconds, then climbs by 5 a real
// second back to 1.
TEST_F(Pause, ATimeStopHoldsInRealTimeThenEasesBack) {
    engine::Time::SetTimeScale(1.0f);
    TimeController::StopTime(0.3f, 0.2f, 0.4f, false, false, true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    // 0.3 real seconds are 18 frames of 1/60 s.
    engine_.StepFrames(17);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    engine_.StepFrames(3);
    EXPECT_GT(engine::Time::timeScale(), 0.2f);
    EXPECT_LT(engine::Time::timeScale(), 1.0f);
    engine_.StepFrames(12);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(TimeController::TimeStopped());
}

}  // namespace
