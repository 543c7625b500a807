// The pad's text wheel as it is drawn on an online peer: it slides in from
// the right when the pad opens it, and the group the stick points at stands
// larger on its lighter backing, its four entries in their button colours.
// The picture is written to test-output/ to be looked at.
#include <gtest/gtest.h>

#include "engine/input/input_system.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/asset_system.hpp"
#include "engine/ui/canvas/canvas_system.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "gl_level_engine.hpp"
#include "hud/chat_text_box.hpp"
#include "input/daisy_wheel.hpp"
#include "input/new_chat_controller.hpp"
#include "peer_group.hpp"
#include "players/player.hpp"
#include "players/player_slots.hpp"
#include "test_support.hpp"

namespace {

TEST(WheelScreenshot, TheOpenWheelSlidesInAndTheSelectedGroupStandsOut) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    PeerGroup peers;
    engine::Renderer* renderer = nullptr;
    for (std::uint8_t id : {6, 7})
        peers.Add(id, [id, &renderer](engine::Engine& e) {
            if (id == 6) {
                renderer = &gl_test::HiddenGlWindow(e, 640, 360);
                e.AddService(std::make_unique<engine::ui::CanvasSystem>(renderer));
            }
            e.AddService(std::make_unique<engine::InputSystem>());
            e.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
                KAVOX_SOURCE_DIR "/content/Resources", KAVOX_BINARY_DIR "/StreamingAssets"}));
            NewChatController::Ensure(e);
            auto& canvas = e.CreateObject("HUD");
            ChatTextBox::AddTo(canvas, nullptr);
            // Slot 0 is the host's pad player.
            Slots().PIDS[0] = PID(std::uint8_t{6});
            Slots().playerControllerIDs[0] = 4;
            Slots().playersPlaying[0] = true;
            Slots().names[0] = "ann";
            auto& go = e.CreateObject("Player 0");
            go.SetActive(false);
            Slots().players[0] = engine::Ref<Player>(go.AddComponent<Player>());
        });
    ASSERT_NE(renderer, nullptr);
    for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
    peers.Step(10);
    auto& input = *peers.engines[0]->FindService<engine::InputSystem>();
    input.script().ConnectPad(20);
    peers.Step(1);
    const engine::Image before =
        peers.On(0, [&] { return gl_test::Shoot(*renderer, "chat_wheel_closed.png"); });
    auto wheelX = [&] {
        return peers.On(0,
                        [] { return NewChatController::Wheel()->wheelRoot->anchoredPosition().x; });
    };

    input.script().PressPadButton(20, engine::PadButton::Back);
    peers.Step(3);
    ASSERT_TRUE(peers.On(0, [] { return NewChatController::IsDaisyWheelOpen(4); }));
    const float sliding = wheelX();
    EXPECT_GT(sliding, 100.0f) << "still on its way in";
    EXPECT_LT(sliding, 1000.0f);
    peers.Step(60);
    EXPECT_NEAR(wheelX(), 0.0f, 1.0f);

    // The stick right picks group 2 (I, J, K, L).
    input.script().PadAxis(20, engine::PadAxis::LeftX, 1.0f);
    peers.Step(20);
    const engine::Image open =
        peers.On(0, [&] { return gl_test::Shoot(*renderer, "chat_wheel.png"); });
    const float grown = peers.On(0, [] {
        return NewChatController::Wheel()->letterGroups[2].rect->transform().localScale().x;
    });
    EXPECT_NEAR(grown, 1.1f, 0.01f);
    input.script().PadAxis(20, engine::PadAxis::LeftX, 0.0f);

    // The wheel stands right of the middle, low: white letters of the other
    // groups, the selected group's red K and its lighter backing.
    const engine::Rect wheel{300, 90, 340, 270};
    const engine::Color32 white{255, 255, 255, 255}, red{242, 51, 51, 255},
        lighter{87, 98, 130, 255};
    EXPECT_GT(testing_support::CountPixelsNear(open, wheel, white, 30),
              testing_support::CountPixelsNear(before, wheel, white, 30) + 200);
    EXPECT_GT(testing_support::CountPixelsNear(open, wheel, red, 40), 15);
    EXPECT_LT(testing_support::CountPixelsNear(before, wheel, red, 40), 5);
    EXPECT_GT(testing_support::CountPixelsNear(open, wheel, lighter, 12), 300);
}

}  // namespace
