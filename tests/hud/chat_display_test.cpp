// The chat's displays on one peer: the log's stacking and dropping of old
// lines, the bar leaving the screen, a slot's bubbles and typing ellipsis; and
// the Tab connection panel's toggling and texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/input_system.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "hud/character_ui.hpp"
#include "hud/chat_text_box.hpp"
#include "hud/chat_view.hpp"
#include "hud/connection_info.hpp"
#include "map/map.hpp"
#include "players/player_slots.hpp"

namespace {

class InMenu final : public ChatView {
  public:
    bool menu = false;
    bool InMainMenu() override { return menu; }
};

class ChatDisplay : public ::testing::Test {
  protected:
    void SetUp() override { ChatView::Install(&view_); }
    void TearDown() override { ChatView::Uninstall(&view_); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(1.0f / 60);
    }
    std::size_t LiveLines() {
        std::size_t n = 0;
        for (auto* t : engine_.FindObjectsOfType<engine::ui::Text>(true))
            if (t->gameObject().name() == "Chat log line") ++n;
        return n;
    }
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    InMenu view_;
    engine::GameObject& canvas_ = engine_.CreateObject("HUD");
    ChatTextBox& box_ = ChatTextBox::AddTo(canvas_, nullptr);
};

TEST_F(ChatDisplay, LinesPastFiveHundredUnitsUpGoAndTheMainMenuDropsTheLog) {
    box_.lineHeight = 70.0f;
    Step();
    for (int i = 0; i < 7; ++i) box_.SubmitMessage("LINE " + std::to_string(i), PID::NoID(), -1, 0);
    Step(2);
    // Running totals from the newest: 80, 160, ..., 480, then 560 for the oldest.
    ASSERT_EQ(box_.chatMessages.size(), 6u);
    EXPECT_NE(box_.chatMessages.front()->text().find("LINE 1"), std::string::npos);
    EXPECT_FLOAT_EQ(box_.offset, 480.0f);
    EXPECT_EQ(LiveLines(), 6u);

    view_.menu = true;
    Step(2);
    EXPECT_TRUE(box_.chatMessages.empty());
    EXPECT_EQ(LiveLines(), 0u);  // destroyed, not left switched off
}

TEST_F(ChatDisplay, TheIdleBarLeavesSixSecondsAfterTheLastLine) {
    Step();
    box_.SubmitMessage("HELLO", PID::NoID(), -1, 0);
    auto x = [&] {
        return box_.gameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition().x;
    };
    Step(5 * 60);
    EXPECT_NEAR(x(), box_.startPos.x, 1.0f);
    EXPECT_FALSE(box_.chatBarFullyOffscreen());
    Step(4 * 60);
    EXPECT_LT(x(), box_.startPos.x - 600.0f);
    // Its colour is the slot's (-3: no slot), its name the room's.
    EXPECT_EQ(box_.chatMessages[0]->text().rfind("<color=#666666FF>", 0), 0u);
}

TEST_F(ChatDisplay, AThirdLineDropsTheFirstBubbleAndTheEllipsisCycles) {
    CharacterUI::AddToLevel(engine_);
    CharacterUI* ui = CharacterUI::Of(1);
    ASSERT_NE(ui, nullptr);
    for (const char* m : {"ONE", "TWO", "THREE"}) ui->ShowMessage(m);
    EXPECT_EQ(ui->latestText, "THREE");
    EXPECT_EQ(ui->prevText, "TWO");
    Step();
    std::size_t bubbles = 0;
    for (auto* go : engine_.FindObjectsOfType<engine::Transform>(true))
        if (go->gameObject().name() == "Chat bubble") ++bubbles;
    EXPECT_EQ(bubbles, 2u);

    // Slot 1 is another peer's: while it types, its dots step every 0.35 s.
    Slots().PIDS[1] = PID(std::uint8_t{9});
    ui->IsTyping = true;
    std::vector<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        Step();
        if (seen.empty() || seen.back() != ui->ellipsis) seen.push_back(ui->ellipsis);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", ".", "..", "...", ""}));
}

class TabPanel : public ::testing::Test {
  protected:
    void Step() { engine_.Step(1.0f / 60); }
    // A press, then a frame for the key to come up.
    void Tab() {
        input_.script().PressKey(engine::KeyCode::Tab);
        Step();
        Step();
    }
    bool Shown() { return panel_->root->activeSelf(); }
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    engine::InputSystem& input_ = engine_.AddService(std::make_unique<engine::InputSystem>());
    engine::GameObject& canvas_ = engine_.CreateObject("HUD");
    ConnectionInfoForPlayers* panel_ = &ConnectionInfoForPlayers::AddTo(canvas_);
};

TEST_F(TabPanel, TabTogglesEscapeClosesAndTheEditorKeepsItShut) {
    Step();
    Tab();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(panel_->ConnectoInfos[2].playerName->text(), "open");
    // Escape closes even when Tab opens in the same frame.
    Tab();
    ASSERT_FALSE(Shown());
    input_.script().PressKey(engine::KeyCode::Tab);
    input_.script().PressKey(engine::KeyCode::Escape);
    Step();
    Step();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(ConnectionInfoForPlayers::show());
    Map::State().isEditing = true;
    Tab();
    EXPECT_FALSE(Shown());
    Map::State().isEditing = false;
}

TEST_F(TabPanel, OneTabTogglesTheNextLevelsPanel) {
    Step();
    Tab();
    ASSERT_TRUE(Shown());
    // A new level's panel opens as the last was left; one Tab closes it.
    engine::Destroy(panel_->gameObject());
    panel_ = &ConnectionInfoForPlayers::AddTo(canvas_);
    Step();
    EXPECT_TRUE(Shown());
    Tab();
    EXPECT_FALSE(Shown());
}

TEST(TabTexts, PingsReadAsTheirRoundedMilliseconds) {
    EXPECT_EQ(ConnectionInfoForPlayers::PingText(true, 0.2f), "(local)");
    EXPECT_EQ(ConnectionInfoForPlayers::PingText(false, 0.0004f), "UNKNOWN");
    EXPECT_EQ(ConnectionInfoForPlayers::PingText(false, 0.0456f), "46");
}

}  // namespace
