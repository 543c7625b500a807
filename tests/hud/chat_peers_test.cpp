// Chat between three peers in one process: a line typed on the keyboard and a
// line typed on a pad's text wheel reach every peer alike, as a log line in the
// sender's colour and a bubble over its slot; a peer cannot chat in another's
// name or slot nor from another session, and received text never becomes
// markup.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_system.hpp"
#include "engine/ui/canvas/markup.hpp"
#include "engine/ui/canvas/text.hpp"
#include "hud/character_ui.hpp"
#include "hud/chat_text_box.hpp"
#include "input/daisy_wheel.hpp"
#include "input/keyboard_input.hpp"
#include "input/message_controller.hpp"
#include "input/new_chat_controller.hpp"
#include "net/connect.hpp"
#include "peer_group.hpp"
#include "players/player.hpp"
#include "players/player_slots.hpp"

namespace {

using K = engine::KeyCode;
constexpr std::size_t kHost = 0, kKeys = 1, kPad = 2;  // peers 6, 7, 8

class ChatPeers : public ::testing::Test {
  protected:
    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8})
            peers.Add(id, [](engine::Engine& e) {
                e.AddService(std::make_unique<engine::InputSystem>());
                NewChatController::Ensure(e);
                auto& canvas = e.CreateObject("HUD");
                ChatTextBox::AddTo(canvas, nullptr);
                CharacterUI::AddToLevel(e);
                // Slot 0 the host's, slot 1 peer 7's keyboard, slot 2 peer 8's pad.
                const char* names[] = {"ann", "bob", "cy"};
                const int controllers[] = {0, 0, 4};
                for (int p = 0; p < 3; ++p) {
                    Slots().PIDS[p] = PID(static_cast<std::uint8_t>(6 + p));
                    Slots().playerControllerIDs[p] = controllers[p];
                    Slots().playersPlaying[p] = true;
                    Slots().names[p] = names[p];
                    // The slot's player, asleep: the test stands in for its slot claim.
                    auto& go = e.CreateObject("Player " + std::to_string(p));
                    go.SetActive(false);
                    Slots().players[p] = engine::Ref<Player>(go.AddComponent<Player>());
                }
            });
        for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
        peers.Step(10);
    }
    engine::InputSystem& Input(std::size_t i) {
        return *peers.engines[i]->FindService<engine::InputSystem>();
    }
    // Each peer's log lines, oldest first.
    std::vector<std::vector<std::string>> Logs() {
        return peers.Collect([] {
            std::vector<std::string> out;
            if (ChatTextBox* box = ChatTextBox::Instance())
                for (auto& line : box->chatMessages)
                    if (line) out.push_back(line->text());
            return out;
        });
    }
    std::vector<std::string> Bubbles(int slot) {
        return peers.Collect([&] {
            CharacterUI* ui = CharacterUI::Of(slot);
            return ui ? ui->latestText : std::string("(none)");
        });
    }
    void Press(std::size_t peer, K key) {
        Input(peer).script().PressKey(key);
        peers.Step(1);
    }
    void Pad(std::size_t peer, engine::PadButton b) {
        Input(peer).script().PressPadButton(20, b);
        peers.Step(2);
    }

    PeerGroup peers;
};

TEST_F(ChatPeers, KeyboardAndWheelLinesAreTheSameOnEveryPeer) {
    // Peer 7 opens the line with Return, types "hi" and sends it with Return.
    Press(kKeys, K::Return);
    peers.Step(1);  // the frame after a toggle is skipped
    EXPECT_TRUE(peers.On(kKeys, [] { return NewChatController::IsPlayerChatOpen(3); }));
    Press(kKeys, K::H);
    Press(kKeys, K::I);
    Press(kKeys, K::Return);
    peers.Step(6);

    // Peer 8's pad opens the wheel and types "HI": H is group 1's A entry, I
    // group 2's X entry; then it sends.
    Input(kPad).script().ConnectPad(20);
    peers.Step(1);
    Pad(kPad, engine::PadButton::Back);
    ASSERT_TRUE(peers.On(kPad, [] { return NewChatController::IsDaisyWheelOpen(4); }));
    EXPECT_EQ(peers.On(kPad, [] { return NewChatController::Wheel()->PlayerNum(); }), 2);
    Input(kPad).script().PadAxis(20, engine::PadAxis::LeftX, 1.0f);
    Input(kPad).script().PadAxis(20, engine::PadAxis::LeftY, -1.0f);
    Pad(kPad, engine::PadButton::A);
    Input(kPad).script().PadAxis(20, engine::PadAxis::LeftY, 0.0f);
    Pad(kPad, engine::PadButton::X);
    Input(kPad).script().PadAxis(20, engine::PadAxis::LeftX, 0.0f);
    EXPECT_EQ(peers.On(kPad, [] { return MessageController::message(); }), "HI");
    Pad(kPad, engine::PadButton::RightStick);
    peers.Step(20);
    EXPECT_FALSE(peers.On(kPad, [] { return NewChatController::IsDaisyWheelOpen(4); }));

    // Each line headed by its sender's name, in its slot's colour.
    const std::vector<std::string> expected = {"<color=#FF0000FF>BOB:</color> HI",
                                               "<color=#FF7300FF>CY:</color> HI"};
    const auto logs = Logs();
    EXPECT_EQ(logs[kHost], expected);
    EXPECT_EQ(logs[kKeys], logs[kHost]);
    EXPECT_EQ(logs[kPad], logs[kHost]);
    EXPECT_EQ(Bubbles(1), std::vector<std::string>(3, "HI"));
    EXPECT_EQ(Bubbles(2), std::vector<std::string>(3, "HI"));
    EXPECT_EQ(Bubbles(0), std::vector<std::string>(3, ""));
}

TEST_F(ChatPeers, ALineInAnothersNameOrSlotIsRefused) {
    engine::ConsoleCapture capture(peers.engines[kHost]->console());
    peers.On(kPad, [] {
        // In peer 7's name: refused everywhere.
        Networking::AdminRPC(PID::TargetAll(), false,
                             RpcSignature::Static<ChatTextBox>("SubmitMessageRPC"),
                             std::string("I AM BOB"), PID(std::uint8_t{7}), 1, 1);
        // A bubble over peer 7's slot: refused.
        Networking::RPC(PID::TargetAll(), true, false,
                        RpcSignature::Static<CharacterUI>("AddChatMessage"),
                        std::string("I AM BOB"), 1);
        Networking::RPC(PID::TargetAll(), true, false,
                        RpcSignature::Static<CharacterUI>("SetIsTyping"), 1, true);
        // In its own name but for peer 7's slot: shown as its own slot.
        Networking::AdminRPC(PID::TargetAll(), false,
                             RpcSignature::Static<ChatTextBox>("SubmitMessageRPC"),
                             std::string("<color=#ff0000>red</color>"), PID(std::uint8_t{8}), 1, 1);
        // A slot number past the table reads as its own slot too.
        Networking::AdminRPC(PID::TargetAll(), false,
                             RpcSignature::Static<ChatTextBox>("SubmitMessageRPC"),
                             std::string("far"), PID(std::uint8_t{8}), 99, 99);
    });
    peers.Step(8);
    for (const auto& log : Logs()) {
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[1], "<color=#FF7300FF>CY:</color> FAR");
        EXPECT_EQ(log[0].rfind("<color=#FF7300FF>CY:</color> ", 0), 0u) << log[0];
        // The received text stays text: no colour of it is read as markup.
        const engine::ui::MarkedText shown = engine::ui::ParseMarkup(log[0]);
        EXPECT_NE(shown.plain.find("<COLOR=#FF0000>RED</COLOR>"), std::string::npos) << log[0];
    }
    EXPECT_EQ(Bubbles(1), std::vector<std::string>(3, ""));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(peers.On(i, [] { return CharacterUI::Of(1)->IsTyping; }));
    bool logged = false;
    for (const auto& m : capture.messages())
        logged |= m.text.find("SubmitMessageRPC") != std::string::npos;
    EXPECT_TRUE(logged);
}

// A line sent under another session than the one the others play (a peer
// still on the level before a restart, or one replaying old calls) shows on no
// other peer: the chat's calls carry the session rather than skipping its check.
// The same line sent again under the shared session shows everywhere.
TEST_F(ChatPeers, ALineFromAnotherSessionIsShownByNoOtherPeer) {
    auto send = [&](const char* text, bool stale) {
        peers.On(kPad, [&] {
            const SID shared = Connect::SessionID();
            if (stale) Connect::SessionID() = Connect::GetIncrementedSessionID();
            MessageController::message() = text;
            MessageController::SubmitMessage(PID(std::uint8_t{8}), 2);
            Connect::SessionID() = shared;
        });
        peers.Step(8);
    };
    send("STALE", true);
    for (std::size_t peer : {kHost, kKeys}) {
        EXPECT_TRUE(Logs()[peer].empty()) << peer;
        EXPECT_EQ(Bubbles(2)[peer], "") << peer;
    }
    send("FRESH", false);
    for (std::size_t peer : {kHost, kKeys}) {
        ASSERT_EQ(Logs()[peer].size(), 1u) << peer;
        EXPECT_EQ(Logs()[peer][0], "<color=#FF7300FF>CY:</color> FRESH");
        EXPECT_EQ(Bubbles(2)[peer], "FRESH") << peer;
    }
}

// A peer that skips its own line's tidying cannot make the others keep more:
// the bar line and the bubble show the first 80 characters, in capitals.
TEST_F(ChatPeers, AnOverlongLineFromAPeerIsCutTo80OnReceipt) {
    const std::string longLine(5000, 'z');
    peers.On(kPad, [&] {
        Networking::AdminRPC(PID::TargetAll(), false,
                             RpcSignature::Static<ChatTextBox>("SubmitMessageRPC"), longLine,
                             PID(std::uint8_t{8}), 2, 2);
        Networking::RPC(PID::TargetAll(), true, false,
                        RpcSignature::Static<CharacterUI>("AddChatMessage"), longLine, 2);
    });
    peers.Step(8);
    for (const auto& log : Logs()) {
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0], "<color=#FF7300FF>CY:</color> " + std::string(80, 'Z'));
    }
    EXPECT_EQ(Bubbles(2), std::vector<std::string>(3, std::string(80, 'Z')));
}

}  // namespace
