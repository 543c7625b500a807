// A shake rumbles the pad of each player, at the strongest shake asked for,
// fading by 2 a second.

#include "players_fixture.hpp"

#include "engine/input/input_system.hpp"
#include "persistence/player_options.hpp"
#include "players/hero_hud_forwarders.hpp"
#include "players/input_reader.hpp"

namespace {

using players_test::PlayerPeers;

// Runs a single peer whose player holds a scripted pad, asks for two shakes through the call that
// reaches the controllers of all players, then steps frames and reads the pad's rumble along its
// fade.
class Rumble : public PlayerPeers {};

TEST_F(Rumble, AShakeRumblesThePlayersPadAndFadesByTwoASecond) {
    StartLevel(players_test::kTwoSpawnFloor, 1);
    const int pad = InputReader::GamepadStartID;
    On(0, [&] {
        auto& in = engine::Engine::Current().AddService(std::make_unique<engine::InputSystem>());
        in.script().ConnectPad(20, "Scripted Pad");
        PlayerOptions::Instance().controllerRumble = true;
        HeroController::AddLocalPlayer(-1, pad);
        return 0;
    });
    peers.Step(30);
    ASSERT_NE(PlayerOn(0, 0), nullptr);
    On(0, [] {
        HeroHudForwarders::SetAllControllerRumble(0.8f);
        HeroHudForwarders::SetAllControllerRumble(0.3f);  // the weaker shake adds nothing
        return 0;
    });
    peers.Step(1);
    // A sum of both shakes would read near 1.1, and the weaker one replacing the stronger near
    // 0.3.
    EXPECT_NEAR(On(0, [&] { return InputReader::GetRumble(pad); }), 0.8f, 0.01f);
    peers.Step(12);  // 0.2 s
    EXPECT_NEAR(On(0, [&] { return InputReader::GetRumble(pad); }), 0.4f, 0.04f);
    // Thirty more frames would take 1.0 off the 0.4 left, so the fade has to stop at zero.
    peers.Step(30);
    EXPECT_FLOAT_EQ(On(0, [&] { return InputReader::GetRumble(pad); }), 0.0f);
}

}  // namespace
