// A player's own chat line over the hero, between two peers: it takes neither
// the line being typed nor the sent one, so it stays empty on every peer (the
// sent line shows as the bubble), and it fades at one unit of alpha a second
// from 7 s after it was made.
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
    struct Line {
        std::string text;
        float alpha;
    };
    Line On(std::size_t peer, int slot) {
        return peers.On(peer, [&] {
            HudText* t = HudText::Of(slot);
            return t ? Line{t->Shown(), t->ShownAlpha()} : Line{"(none)", -1};
        });
    }
    PeerGroup peers;
};

TEST_F(HudTextPeers, TheTypedAndSentLineStayOffItAndItFadesSevenSecondsAfterItIsMade) {
    Press(kKeys, K::Return);
    peers.Step(1);
    Press(kKeys, K::H);
    Press(kKeys, K::I);
    peers.Step(2);
    EXPECT_EQ(On(kKeys, 1).text, "") << "the typed line";
    Press(kKeys, K::Return);
    peers.Step(3);
    for (std::size_t peer : {kHost, kKeys}) EXPECT_EQ(On(peer, 1).text, "") << "the sent line";
    // The line was sent all the same: the other peer shows it over the slot.
    EXPECT_EQ(peers.On(kHost, [] { return CharacterUI::Of(1)->latestText; }), "HI");

    // The lines were made as the peers started.
    auto until = [&](double seconds) {
        while (peers.On(kKeys, [] { return engine::Time::time(); }) < seconds) peers.Step(1);
    };
    until(6.9);
    EXPECT_FLOAT_EQ(On(kKeys, 1).alpha, 1.0f);
    until(7.5);
    EXPECT_NEAR(On(kKeys, 1).alpha, 0.5f, 0.06f) << "one a second";
    until(8.1);
    EXPECT_FLOAT_EQ(On(kKeys, 1).alpha, 0.0f);
    EXPECT_EQ(On(kKeys, 1).text, "");
}

}  // namespace
