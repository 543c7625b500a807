// The persistent overlays: the modal message that blocks input while it
// shows, the system dialog that owns it, the please-wait request that only
// answers true when its message shows, the fades, and the room's name list.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/canvas_system.hpp"
#include "engine/ui/canvas/text.hpp"
#include "hud/persistent_overlays.hpp"
#include "players/input_reader.hpp"

namespace {

using Interface::PersistentOverlayUI;

// Drives the overlay through its static calls and checks two things that can differ: what is
// drawn, and whether InputReader blocks input. Each test gets its own engine and overlay, stepped
// one frame before the test body runs. TearDown resets the three settings made through static
// calls, so none of them reaches the next test.
class Overlays : public ::testing::Test {
  protected:
    engine::Engine engine_;
    // Declared after the engine it refers to, so it is built after it and destroyed before it.
    engine::Engine::Scope scope_{engine_};
    PersistentOverlayUI* ui = nullptr;

    void SetUp() override {
        ui = &PersistentOverlayUI::AddPersistent(engine_);
        engine_.StepFrames(1);
    }
    void TearDown() override {
        InputReader::SetIsBlocked(false);
        PersistentOverlayUI::SetBlockOverlayHiding(false);
        PersistentOverlayUI::SetJoinScreenQuery({});
    }
    // Reads the canvas itself, which stays on during a fade when input is already free again.
    bool MessageOnScreen() { return ui->m_Message->m_Canvas->activeSelf(); }
};

TEST_F(Overlays, APleaseWaitShowsAtOnceBlocksInputAndNeverReplacesAMessage) {
    EXPECT_TRUE(PersistentOverlayUI::ShowPleaseWaitOverlay());
    EXPECT_TRUE(MessageOnScreen());
    EXPECT_FLOAT_EQ(ui->m_Message->m_FadeGroup->alpha(), 1) << "immediate: full in the same frame";
    EXPECT_TRUE(InputReader::IsBlocked());
    EXPECT_FALSE(PersistentOverlayUI::ShowPleaseWaitOverlay()) << "a message is showing";
    // Passing false asks for a fade: input is freed in the same call, while the canvas goes off
    // only within the next 30 frames, half a second.
    PersistentOverlayUI::HideOverlayMessage(false);
    EXPECT_FALSE(InputReader::IsBlocked());
    EXPECT_TRUE(MessageOnScreen()) << "it fades first";
    engine_.StepFrames(30);
    EXPECT_FALSE(MessageOnScreen()) << "and its canvas goes off after the fade";
    // Not while the join screen is up.
    PersistentOverlayUI::SetJoinScreenQuery([] { return true; });
    // No message is up by now, so the refusal comes from the join screen query alone.
    EXPECT_FALSE(PersistentOverlayUI::ShowPleaseWaitOverlay());
    EXPECT_FALSE(InputReader::IsBlocked());
}

TEST_F(Overlays, AMessageThatCannotShowNeitherBlocksInputNorClaimsSuccess) {
    // Without its text the message cannot show, and input blocked behind nothing visible would
    // give the player no sign of why.
    ui->m_Message->messageText = nullptr;
    EXPECT_FALSE(PersistentOverlayUI::ShowPleaseWaitOverlay());
    EXPECT_FALSE(InputReader::IsBlocked());
    EXPECT_FALSE(PersistentOverlayUI::IsOverlayMessageShowing());
}

TEST_F(Overlays, ASystemDialogOwnsTheMessageUntilItIsClosed) {
    ASSERT_TRUE(PersistentOverlayUI::ShowPleaseWaitOverlay());
    // The dialog takes the showing message over: its text, no new fade, important.
    ui->m_Message->m_FadeTimer = -1;
    EXPECT_TRUE(PersistentOverlayUI::ShowSystemDialogOverlay("DISCONNECTED", false));
    EXPECT_EQ(ui->m_Message->messageText->text(), "DISCONNECTED");
    // No frame has run since the timer was set to -1, so any other value would mean the call began
    // a fade.
    EXPECT_FLOAT_EQ(ui->m_Message->m_FadeTimer, -1) << "no new fade";
    EXPECT_TRUE(ui->_messageIsImportant);
    // Neither the plain hide nor the plain show gets through while the dialog holds the message.
    PersistentOverlayUI::HideOverlayMessage(true);
    PersistentOverlayUI::ShowOverlayMessage("OTHER", true, false);
    EXPECT_EQ(ui->m_Message->messageText->text(), "DISCONNECTED");
    EXPECT_TRUE(PersistentOverlayUI::IsOverlayMessageShowing());
    // Passing true skips the fade, so the canvas is off with no frame stepped.
    PersistentOverlayUI::HideSystemDialogOverlay(true);
    EXPECT_FALSE(PersistentOverlayUI::IsOverlayMessageShowing());
    EXPECT_FALSE(MessageOnScreen());
    EXPECT_FALSE(InputReader::IsBlocked());
}

TEST_F(Overlays, AnImportantMessageIsHeldWhileHidingIsBlockedAndHiddenOnceItLifts) {
    PersistentOverlayUI::ShowOverlayMessage("SAVING YOUR GAME", true, true);
    PersistentOverlayUI::SetBlockOverlayHiding(true);
    PersistentOverlayUI::HideOverlayMessage(true);
    engine_.StepFrames(3);
    EXPECT_TRUE(PersistentOverlayUI::IsOverlayMessageShowing());
    EXPECT_TRUE(InputReader::IsBlocked());
    // The hide is not asked for again: the request made while hiding was blocked is kept and
    // carried out now.
    PersistentOverlayUI::SetBlockOverlayHiding(false);
    engine_.StepFrames(3);
    EXPECT_FALSE(PersistentOverlayUI::IsOverlayMessageShowing());
    EXPECT_FALSE(InputReader::IsBlocked());
}

TEST_F(Overlays, TheNameListShowsTheNamesGivenOneARow) {
    auto& canvas = engine_.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    auto& list = Interface::OnlinePlayerList::AddTo(canvas, nullptr);
    auto on = [&](int i) {
        return list.m_PlayerListItems[static_cast<std::size_t>(i)]->gameObject().activeSelf();
    };
    // An empty name takes no row, so "B" moves up to row 1 and row 2 stays off.
    list.UpdateNames({"A", "", "B"});
    EXPECT_TRUE(on(0));
    EXPECT_TRUE(on(1));
    EXPECT_FALSE(on(2));
    EXPECT_EQ(list.m_PlayerListItems[1]->Name(), "B");
    // A shorter list must also switch off the rows the longer one used.
    list.UpdateNames({"C"});
    EXPECT_TRUE(on(0));
    EXPECT_FALSE(on(1));
    EXPECT_EQ(list._numNamesInList, 1);
    list.UpdateNames({});
    EXPECT_FALSE(on(0));
}

}  // namespace
