// The host's kick menus and the kick itself, between three peers: the list
// of remote peers, the question, and a kicked peer leaving every peer even
// when it ignores the notice, and the notice on a kicked peer that hears it;
// a peer that is not the host kicks no one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/resources/asset_system.hpp"
#include "engine/ui/canvas/text.hpp"
#include "flow/pause_controller.hpp"
#include "hud/persistent_overlays.hpp"
#include "localisation/language_manager.hpp"
#include "menus/kick_menus.hpp"
#include "menus/pause_menu.hpp"
#include "net/connection_layer.hpp"
#include "peer_group.hpp"
#include "players/hero_controller.hpp"
#include "players/input_reader.hpp"
#include "players/player_slots.hpp"
#include "session/session_setup.hpp"

namespace {

constexpr std::size_t kHost = 0, kOther = 1, kVictim = 2;  // peers 6, 7, 8

class Kicks : public ::testing::Test {
  protected:
    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8})
            peers.Add(id, [](engine::Engine& e) {
                PauseController& pc = PauseController::AddToScene(e);
                PauseMenu::AddTo(pc);
            });
        peers.Connect();
        const char* names[] = {"hana", "ann", "bo"};
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                for (int p = 0; p < 3; ++p)
                    Connect::SetPlayerName(PID(static_cast<std::uint8_t>(6 + p)), names[p]);
                return 0;
            });
        peers.Step(2);
    }
    std::vector<std::string> KickList() {
        return peers.On(kHost, [] {
            std::vector<std::string> out;
            for (const MenuBarItem& item : KickPlayerMenu::Instance()->masterItems)
                out.push_back(item.name);
            return out;
        });
    }
    bool Knows(std::size_t peer, std::uint8_t id) {
        return peers.On(peer, [&] { return Connect::Layer()->FindPeer(PID(id)) != nullptr; });
    }
    PeerGroup peers;
};

TEST_F(Kicks, TheListRunsAgainstThePeerTableAboveBack) {
    peers.On(kHost, [] {
        PauseController::SetPause(PauseStatus::MenuPause);
        KickPlayerMenu::OpenMenu(0);
        return 0;
    });
    EXPECT_EQ(KickList(), (std::vector<std::string>{"bo", "ann", "BACK"}));
    EXPECT_EQ(peers.On(kHost, [] { return PauseController::Status(); }),
              PauseStatus::ConfirmationPause);
    // The accept that opened the menu chose nobody.
    peers.Step(1);
    EXPECT_TRUE(peers.On(kHost, [] { return KickPlayerMenu::Instance()->MenuActive(); }));
    peers.On(kHost, [] {
        KickPlayerMenu::Instance()->BackToPauseMenu();
        return 0;
    });
    EXPECT_EQ(peers.On(kHost, [] { return PauseController::Status(); }), PauseStatus::MenuPause);
    EXPECT_EQ(
        peers.On(kHost, [] { return KickPlayerMenu::Instance()->ControlledByControllerID(); }), -1);
}

TEST_F(Kicks, AKickedPeerThatIgnoresTheNoticeIsGoneFromEveryPeer) {
    // The victim hears nothing from anyone: it never acts on the notice.
    peers.net.inspect = [](LoopbackNetwork::Packet& p) {
        if (p.to == 8) p.bytes.clear();
    };
    peers.On(kHost, [] {
        PauseController::SetPause(PauseStatus::MenuPause);
        KickPlayerMenu::OpenMenu(0);
        KickPlayerMenu::Instance()->highlightIndex = 0;  // "bo", peer 8
        KickPlayerMenu::Instance()->ConfirmKickPlayer();
        return 0;
    });
    const std::string question =
        peers.On(kHost, [] { return ConfirmKick::Instance()->KickText->text(); });
    EXPECT_EQ(question.substr(question.find('?')), "?\nBO");
    // The question flashes between red and yellow, a swap every 0.034 s: five
    // swaps within a fifth of a second.
    int swaps = 0;
    bool yellow =
        peers.On(kHost, [] { return ConfirmKick::Instance()->KickText->color().g > 0.5f; });
    for (int frame = 0; frame < 12; ++frame) {
        peers.Step(1);
        const bool now =
            peers.On(kHost, [] { return ConfirmKick::Instance()->KickText->color().g > 0.5f; });
        swaps += now != yellow;
        yellow = now;
    }
    EXPECT_GE(swaps, 5);
    peers.On(kHost, [] {
        ConfirmKick::Instance()->KickPlayer();
        return 0;
    });
    // Nobody plays in slots here: fewer than three players, so the flag is set.
    EXPECT_TRUE(peers.On(kHost, [] { return ConfirmKick::KickedLastPlayer(); }));
    EXPECT_EQ(peers.On(kHost, [] { return PauseController::Status(); }), PauseStatus::MenuPause);
    peers.Step(6);
    EXPECT_FALSE(Knows(kHost, 8));
    EXPECT_FALSE(Knows(kOther, 8));
    // What the victim still sends reaches no one.
    const std::size_t before = peers.On(kHost, [] { return Connect::Layer()->CallsReceived(); });
    peers.On(kVictim, [] {
        Networking::RPC(PID::TargetAll(), RpcSignature::Static<Connect>("SetPlayerName"), true,
                        PID::MyID(), std::string("still here"));
        return 0;
    });
    peers.Step(4);
    EXPECT_NE(peers.On(kOther, [] { return Connect::GetPlayerName(PID(std::uint8_t{8})); }),
              "still here");
    EXPECT_EQ(peers.On(kHost, [] { return Connect::Layer()->CallsReceived(); }), before);
}

TEST_F(Kicks, AKickedPeerShowsWhoKickedItUntilItLeavesFourSecondsLater) {
    peers.On(kVictim, [] {
        engine::Engine& e = engine::Engine::Current();
        e.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
            KAVOX_SOURCE_DIR "/content/Resources", KAVOX_SOURCE_DIR "/content/none"}));
        Localisation::LanguageManager::Create(e);
        Interface::PersistentOverlayUI::AddPersistent(e);
        SessionHooks hooks = Connect::Hooks();
        session::AddKickNotice(hooks);
        Connect::InstallSessionHooks(std::move(hooks));
        Connect::HubObject();  // the session's hub, whose step leaves after a kick
        return 0;
    });
    peers.On(kHost, [] {
        Connect::SendKick(PID(std::uint8_t{8}));
        return 0;
    });
    peers.Step(3);
    auto message = [this] {
        return peers.On(kVictim, [] {
            auto* ui = Interface::PersistentOverlayUI::Instance();
            return Interface::PersistentOverlayUI::IsOverlayMessageShowing()
                       ? ui->m_Message->messageText->text()
                       : std::string();
        });
    };
    // The English bank's notice, a blank line, the host's name in capitals.
    EXPECT_EQ(message(), "YOU WERE KICKED BY\n\nHANA");
    EXPECT_TRUE(peers.On(kVictim, [] { return InputReader::IsBlocked(); }));
    // The host's transport has dropped the victim, which now runs on alone.
    auto victimSteps = [this](int frames) {
        for (int i = 0; i < frames; ++i) peers.engines[kVictim]->Step(0.25f);
    };
    victimSteps(14);  // 3.5 s on: still in the session, the notice up
    EXPECT_EQ(message(), "YOU WERE KICKED BY\n\nHANA");
    EXPECT_NE(peers.On(kVictim, [] { return Connect::Layer(); }), nullptr);
    victimSteps(4);
    EXPECT_EQ(message(), "");
    EXPECT_FALSE(peers.On(kVictim, [] { return InputReader::IsBlocked(); }));
    EXPECT_TRUE(peers.On(kVictim, [] {
        return Connect::Layer() == nullptr ||
               Connect::Layer()->FindPeer(PID(std::uint8_t{6})) == nullptr;
    }));
}

TEST_F(Kicks, OnlyTheHostKicks) {
    peers.On(kOther, [] {
        Connect::SendKick(PID(std::uint8_t{8}));
        // Sent by hand, the notice is refused where it lands.
        Networking::RPC(PID(std::uint8_t{8}),
                        RpcSignature::Static<Connect>("NotifyPlayerThatHeHasBeenKicked"), true,
                        PID::MyID());
        return 0;
    });
    peers.Step(6);
    EXPECT_TRUE(Knows(kHost, 8));
    EXPECT_TRUE(Knows(kOther, 8));
    EXPECT_TRUE(Knows(kVictim, 7));
    peers.StepAt(0.5f, 12);  // past the 4 s a kicked peer waits before it leaves
    EXPECT_TRUE(Knows(kVictim, 6));
    EXPECT_FALSE(peers.On(kVictim, [] { return Connect::IsDisconnecting(); }));
}

}  // namespace
