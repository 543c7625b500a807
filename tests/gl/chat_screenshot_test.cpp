// A shipped level, drawn, with a chat line in the log (the sender's name in its
// slot's colour) and then the Tab connection panel over the play (each slot's
// row in its colour). The pictures are written to test-output/ to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "engine/input/input_system.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas/canvas_system.hpp"
#include "gl_level_engine.hpp"
#include "hud/chat_text_box.hpp"
#include "hud/connection_info.hpp"
#include "map/level_file.hpp"
#include "players/hero_controller.hpp"
#include "test_support.hpp"

namespace {

using gl_test::Shoot;

TEST(ChatScreenshots, ALogLineInItsSendersColourAndTheTabPanel) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& renderer = gl_test::PlayFirstLevel(e, 640, 360);
    if (HasFailure()) return;
    auto& input = *e.FindService<engine::InputSystem>();
    e.StepFrames(40);
    ChatTextBox* box = ChatTextBox::Instance();
    ASSERT_NE(box, nullptr);
    const engine::Image before = Shoot(renderer, "chat_before.png");

    // A line from slot 2 (orange), shown in the log over the bar.
    box->SubmitMessage("HELLO THERE", PID::MyID(), 2, 2);
    e.StepFrames(30);
    const engine::Image chat = Shoot(renderer, "chat_log.png");
    const engine::Rect lowLeft{0, 120, 360, 160};
    const engine::Color32 orange{255, 115, 0, 255};
    EXPECT_GT(testing_support::CountPixelsNear(chat, lowLeft, orange, 30), 15);
    EXPECT_LT(testing_support::CountPixelsNear(before, lowLeft, orange, 30), 5);

    // Tab shows the panel: player 0's row in blue in the middle of the screen.
    input.script().PressKey(engine::KeyCode::Tab);
    e.StepFrames(3);
    EXPECT_TRUE(ConnectionInfoForPlayers::show());
    const engine::Image tab = Shoot(renderer, "chat_tab_panel.png");
    const engine::Rect middle{140, 60, 360, 240};
    const engine::Color32 blue{0, 128, 255, 255};
    EXPECT_GT(testing_support::CountPixelsNear(tab, middle, blue, 30),
              testing_support::CountPixelsNear(chat, middle, blue, 30) + 30);
}

}  // namespace
