// A shipped level, drawn, with a chat line in the log (the sender's name in its
// slot's colour), the line as a bubble over the first hero, and then the Tab
// connection panel over the play (each slot's row in its colour). The
// pictures are written to test-output/ to be looked at.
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
#include "hud/character_ui.hpp"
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

    // The line as a bubble over player 0's hero: white letters that go when
    // the bubble is taken away a frame later.
    CharacterUI* ui = CharacterUI::Of(0);
    ASSERT_NE(ui, nullptr);
    ui->ShowMessage("HELLO THERE");
    e.StepFrames(30);
    const engine::Image bubble = Shoot(renderer, "chat_bubble.png");
    engine::GameObject* shown = nullptr;
    for (auto* t : e.FindObjectsOfType<engine::Transform>())
        if (t->gameObject().name() == "Chat bubble") shown = &t->gameObject();
    ASSERT_NE(shown, nullptr);
    shown->SetActive(false);
    e.StepFrames(1);
    const engine::Image noBubble = renderer.ReadPixels();
    // The hero stands low at the left; its bubble floats above it, below the
    // start banner (the clock and the banner change from frame to frame).
    const engine::Rect aboveHero{0, 195, 200, 45};
    const engine::Color32 white{255, 255, 255, 255};
    const int withBubble = testing_support::CountPixelsNear(bubble, aboveHero, white, 20);
    EXPECT_GT(withBubble, testing_support::CountPixelsNear(noBubble, aboveHero, white, 20) + 40)
        << withBubble;
    shown->SetActive(true);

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
