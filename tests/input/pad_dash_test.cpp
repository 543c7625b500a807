// A pad player's hero dashes while the pad holds its "Dash" button (the left
// shoulder) and a direction.
#include <gtest/gtest.h>

#include <memory>

#include "../players/players_fixture.hpp"
#include "engine/input/input_system.hpp"
#include "players/input_reader.hpp"

namespace {

class PadDash : public players_test::PlayerPeers {};

TEST_F(PadDash, APadPlayersHeroDashesWithItsDashButton) {
    StartLevel(players_test::kTwoSpawnFloor, 1);
    engine::InputSystem* in = On(0, [] {
        auto& e = engine::Engine::Current();
        auto& input = e.AddService(std::make_unique<engine::InputSystem>());
        input.script().ConnectPad(20, "Scripted Pad");
        return &input;
    });
    peers.Step(1);
    On(0, [] {
        HeroController::AddLocalPlayer(-1, InputReader::GamepadStartID);
        return 0;
    });
    peers.Step(90);
    TestMarvadiAnim* hero = HeroOn(0, 0);
    ASSERT_NE(hero, nullptr);
    // Running right without the dash button: no dash.
    in->script().PadAxis(20, engine::PadAxis::LeftX, 1.0f);
    peers.Step(10);
    EXPECT_FALSE(hero->dashing);
    // The left shoulder is the pad's "Dash".
    in->script().PadButtonDown(20, engine::PadButton::LeftShoulder);
    peers.Step(3);
    EXPECT_TRUE(hero->dashing);
    in->script().PadButtonUp(20, engine::PadButton::LeftShoulder);
    peers.Step(3);
    EXPECT_FALSE(hero->dashing);
}

}  // namespace
