// A player's own chat line over the hero, between two peers: the peer where
// the player types shows the line with its caret while it is typed and the sent
// line afterwards, coming in at three units of alpha a second, standing 8 s and
// fading at one a second; the other peer's line for that slot stays empty.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_system.hpp"
#include "hud/character_ui.hpp"
#include "hud/chat_text_box.hpp"
#include "hud/hud_text.hpp"
#include "input/new_chat_controller.hpp"
#include "peer_group.hpp"
#include "players/player.hpp"
#include "players/player_slots.hpp"

namespace {

using K = engine::KeyCode;
constexpr std::size_t kHost = 0, kKeys = 1;  // peers 6 and 7

class HudTextPeers : public ::testing::Test {
  protected:
    void SetUp() override {
        for (std::uint8_t id : {6, 7})
            peers.Add(id, [](engine::Engine& e) {
                e.AddService(std::make_unique<engine::InputSystem>());
                NewChatController::Ensure(e);
                auto& canvas = e.CreateObject("HUD");
                ChatTextBox::AddTo(canvas, nullptr);
                CharacterUI::AddToLevel(e);
                HudText::AddToLevel(e);
                // Slot 0 the host's, slot 1 peer 7's keyboard.
                for (int p = 0; p < 2; ++p) {
                    Slots().PIDS[p] = PID(static_cast<std::uint8_t>(6 + p));
                    Slots().playerControllerIDs[p] = 0;
                    Slots().playersPlaying[p] = true;
                    Slots().names[p] = p == 0 ? "ann" : "bob";
                    auto& go = e.CreateObject("Player " + std::to_string(p));
                    go.SetActive(false);
                    Slots().players[p] = engine::Ref<Player>(go.AddComponent<Player>());
                }
            });
        for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
        peers.Step(10);
    }
    void Press(std::size_t peer, K key) {
        peers.engines[peer]->FindService<engine::InputSystem>()->script().PressKey(key);
        peers.Step(1);
    }
    void Seconds(float s) { peers.Step(static_cast<int>(s * 60.0f + 0.5f)); }
    struct Line {
        std::string text;
        float alpha;
        bool caret;
    };
    Line On(std::size_t peer, int slot) {
        return peers.On(peer, [&] {
            HudText* t = HudText::Of(slot);
            return t ? Line{t->Shown(), t->ShownAlpha(), t->CaretShown()}
                     : Line{"(none)", -1, false};
        });
    }
    PeerGroup peers;
};

TEST_F(HudTextPeers, TheTypedAndSentLineShowOverTheTypistsHeroOnItsOwnPeer) {
    // A line nobody wrote is empty and gone 7 s after it was made (it starts
    // its clock at one second).
    Seconds(10);
    EXPECT_EQ(On(kKeys, 1).text, "");
    EXPECT_FLOAT_EQ(On(kKeys, 1).alpha, 0.0f);

    Press(kKeys, K::Return);
    peers.Step(1);
    Press(kKeys, K::H);
    Press(kKeys, K::I);
    peers.Step(2);
    const Line typing = On(kKeys, 1);
    EXPECT_EQ(typing.text, "HI|");
    EXPECT_FLOAT_EQ(typing.alpha, 1.0f) << "the typed line shows in full";
    EXPECT_TRUE(typing.caret);
    EXPECT_EQ(On(kKeys, 0).text, "") << "only the typist's slot";
    EXPECT_EQ(On(kHost, 1).text, "") << "the other peer types nothing";

    Press(kKeys, K::Return);
    peers.Step(1);
    const Line sent = On(kKeys, 1);
    EXPECT_EQ(sent.text, "HI");
    EXPECT_FALSE(sent.caret);
    EXPECT_LT(sent.alpha, 0.15f) << "the sent line comes in from where the fade left it";
    Seconds(0.2f);
    EXPECT_NEAR(On(kKeys, 1).alpha, 0.7f, 0.07f) << "three a second";
    Seconds(7.5f);
    EXPECT_FLOAT_EQ(On(kKeys, 1).alpha, 1.0f) << "it stands 8 s";
    Seconds(0.8f);
    EXPECT_NEAR(On(kKeys, 1).alpha, 0.5f, 0.06f) << "then fades at one a second";
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(On(kKeys, 1).alpha, 0.0f);

    // The other peer saw the line as a bubble over the slot, not on this line.
    EXPECT_EQ(peers.On(kHost, [] { return CharacterUI::Of(1)->latestText; }), "HI");
    EXPECT_EQ(On(kHost, 1).text, "");
}

TEST(HudTextCaret, TheCaretSitsWithinTheLine) {
    struct Case {
        const char* text;
        int pos;
        const char* shown;
    };
    for (const Case& c : {Case{"HELLO", 2, "HE|LLO"}, Case{"HELLO", 9, "HELLO|"},
                          Case{"HELLO", -3, "|HELLO"}, Case{"", 0, "|"}})
        EXPECT_EQ(HudText::WithCaret(c.text, c.pos), c.shown) << c.text << " " << c.pos;
}

}  // namespace
