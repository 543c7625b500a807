// The session hub: its answers before a layer exists, names, the session id, the
// clean-up of dropped peers, and the session calls a peer may make only about
// itself or only as the host.

#include <gtest/gtest.h>

#include <set>

#include "net/connection_layer.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/game_state.hpp"
#include "session_fixture.hpp"

namespace {

// A layer that reports the peers of `gone` as unreachable.
class DroppingLayer final : public ConnectionLayer {
  public:
    DroppingLayer() { SetOffline(false); }
    std::set<std::uint8_t> gone;
    void SendData(const PID&, std::vector<std::uint8_t>, bool) override {}
    PID HostID() const override { return PID::MyID(); }
    bool IsPlayerDisconnected(const PID& p) const override { return gone.count(p.AsByte()) > 0; }
};

// A layer that knows another peer as the host, in a room or not as told.
class HostedElsewhere final : public ConnectionLayer {
  public:
    void SendData(const PID&, std::vector<std::uint8_t>, bool) override {}
    PID HostID() const override { return PID(std::uint8_t{40}); }
    void InRoom(bool in) { SetOffline(!in); }
};

}  // namespace

// Playing alone, with no layer or one in no room, this peer is the host; in a
// room the layer's host is asked for, and it follows as the layer changes.
TEST(Hub, APeerPlayingAloneIsTheHostAndOneInARoomIsNot) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    EXPECT_TRUE(Connect::IsHost());
    HostedElsewhere layer;
    Connect::SetLayer(&layer);
    EXPECT_TRUE(Connect::IsHost());
    layer.InRoom(true);
    EXPECT_FALSE(Connect::IsHost());
    EXPECT_FALSE(Connect::IsOffline());
    layer.InRoom(false);
    EXPECT_TRUE(Connect::IsHost());
    layer.InRoom(true);
    Connect::SetLayer(nullptr);
    EXPECT_TRUE(Connect::IsHost());
    Connect::SetLayer(&layer);
    EXPECT_FALSE(Connect::IsHost());
    Connect::SetLayer(nullptr);
}

TEST(Hub, AsksForNoLayerToSayItIsOfflineAndCutsLongNames) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    int made = 0;
    std::string stored = std::string(17, 'n');
    SessionHooks hooks;
    hooks.createLayer = [&]() -> std::unique_ptr<ConnectionLayer> {
        ++made;
        return std::make_unique<DroppingLayer>();
    };
    hooks.loadPlayerName = [&] { return stored; };
    Connect::InstallSessionHooks(std::move(hooks));
    EXPECT_TRUE(Connect::IsOffline());
    EXPECT_FALSE(Connect::LayerExists());
    Connect::IsHost();
    EXPECT_EQ(made, 1);
    // Offline follows the layer as it is made, handed over and let go.
    EXPECT_FALSE(Connect::IsOffline());
    {
        DroppingLayer other;
        Connect::SetLayer(&other);
        EXPECT_FALSE(Connect::IsOffline());
        Connect::SetLayer(nullptr);
        EXPECT_TRUE(Connect::IsOffline());
    }

    EXPECT_EQ(Connect::PlayerName(), std::string(17, 'n'));
    stored = std::string(18, 'm');
    EXPECT_EQ(Connect::PlayerName(), std::string(17, 'm'));
    stored.clear();
    EXPECT_EQ(Connect::PlayerName(), "Fildrak");

    // Another peer's name is not made up; this peer's own is filled in.
    EXPECT_EQ(Connect::GetPlayerName(PID(std::uint8_t{40})), "");
    EXPECT_EQ(Connect::PlayerNames().count(40), 0u);
    EXPECT_EQ(Connect::GetPlayerName(PID::MyID()), "Fildrak");
    EXPECT_EQ(Connect::PlayerNames().count(PID::MyID().AsByte()), 1u);

    Connect::SetSessionID(253);
    EXPECT_EQ(Connect::GetIncrementedSessionID().AsByte(), 0);
    EXPECT_EQ(Connect::SessionID().AsByte(), 253);
}

TEST(Hub, ClearsEveryDroppedPeerEvenAsTheTableChanges) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    DroppingLayer layer;
    Connect::SetLayer(&layer);
    for (std::uint8_t id : {5, 6, 7, 8}) layer.AddPeer(PID(id));
    layer.gone = {6, 8};
    Connect::ClearDCPlayers();
    EXPECT_EQ(layer.PlayerIDPairs().size(), 2u);
    EXPECT_TRUE(layer.FindPeer(PID(std::uint8_t{5})) && layer.FindPeer(PID(std::uint8_t{7})));
    Connect::SetLayer(nullptr);
}

TEST(Hub, SessionCallsAboutAPeerComeOnlyFromItOrTheHost) {
    PeerGroup p;
    for (std::uint8_t id : {6, 7, 8}) p.Add(id);
    for (std::size_t i = 0; i < 3; ++i) p.Handshake(i);
    p.Step(10);
    p.On(1, [] { Connect::SetPlayerName(PID(std::uint8_t{7}), "ann"); });
    engine::ConsoleCapture log(p.engines[1]->console());
    const PID ann(std::uint8_t{7}), bo(std::uint8_t{8});
    p.On(2, [&] {
        auto call = [&](const char* method, auto... args) {
            Networking::AdminRPC(PID::TargetOthers(), true, RpcSignature::Static<Connect>(method),
                                 args...);
        };
        call("DeregisterPlayer", ann);
        call("SetPlayerName", ann, std::string("evil"));
        call("OnHostMigration", bo, true);
        call("NotifyPlayerThatHeHasBeenKicked", bo);
        Networking::AdminRPC(PID::TargetOthers(), true,
                             RpcSignature::Static<ConnectionLayer>("RegisterPlayerID"),
                             std::uint8_t{9}, std::uint8_t{0}, std::string("x"));
        Networking::AdminRPC(PID::TargetOthers(), true, RpcSignature::Static<PID>("SetServerID"),
                             bo);
        Networking::AdminRPC(PID::TargetOthers(), true,
                             RpcSignature::Static<PingController>("SetApproximateTime"), ann,
                             1000.0f);
        Networking::AdminRPC(PID::TargetOthers(), true,
                             RpcSignature::Static<GameModeController>("LoadNextScene"),
                             GameState{});
    });
    p.Step(6);
    for (const char* refused :
         {"Connect.DeregisterPlayer", "Connect.SetPlayerName", "Connect.OnHostMigration",
          "Connect.NotifyPlayerThatHeHasBeenKicked", "ConnectionLayer.RegisterPlayerID",
          "PID.SetServerID", "PingController.SetApproximateTime",
          "GameModeController.LoadNextScene"})
        EXPECT_TRUE(log.Contains(std::string("Refused ") + refused + " from peer 8")) << refused;
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(p.On(i, [] { return Connect::Layer()->PlayerIDPairs().size(); }), 3u);
        EXPECT_EQ(p.On(i, [] { return PID::ServerID().AsByte(); }), 6);
    }
    EXPECT_EQ(p.On(1, [&] { return Connect::GetPlayerName(ann); }), "ann");

    // The peer itself may leave, and the host may let it go.
    p.On(2, [&] {
        Networking::AdminRPC(PID::TargetOthers(), true,
                             RpcSignature::Static<Connect>("DeregisterPlayer"), bo);
    });
    p.Step(6);
    EXPECT_EQ(p.On(0, [] { return Connect::Layer()->PlayerIDPairs().size(); }), 2u);
    EXPECT_EQ(p.On(1, [] { return Connect::Layer()->PlayerIDPairs().size(); }), 2u);
}

// The hub's words to the player come from the language banks: the prefix of a
// hosted game's name, a new host and a joiner in the chat (a joiner only while
// a level's scene runs), a closed connection on the title banner and, in
// brackets and from nobody, in the chat. Without a language the game's name
// falls back to "GAME".
TEST(Hub, TellsThePlayerOfANewHostAClosedConnectionAndAJoinerInTheirLanguage) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    DroppingLayer layer;
    Connect::SetLayer(&layer);
    using Line = std::pair<int, std::string>;
    std::vector<Line> chat;
    std::vector<std::string> banner;
    bool inLevel = false;
    SessionHooks hooks;
    hooks.localise = [](const std::string& key) { return "<" + key + ">"; };
    hooks.chat = [&](const PID& from, const std::string& text) {
        chat.emplace_back(from.AsByte(), text);
    };
    hooks.banner = [&](const std::string& text) { banner.push_back(text); };
    hooks.inCampaignScene = [&] { return inLevel; };
    SessionHooks unlocalised = hooks;
    unlocalised.localise = nullptr;
    Connect::InstallSessionHooks(std::move(hooks));

    Connect::GenerateGameName();
    EXPECT_EQ(Connect::GameName().rfind("<MENU_JOIN_ONLINE_HEADER_GAME> ", 0), 0u)
        << Connect::GameName();

    Connect::OnHostMigration(PID(std::uint8_t{7}), true);
    Connect::OnHostMigration(PID(std::uint8_t{8}), false);  // unannounced: nothing said
    EXPECT_EQ(chat, (std::vector<Line>{{7, "<CHAT_IS_HOSTING>"}}));

    chat.clear();
    Connect::OnConnectionClosed();
    EXPECT_EQ(banner, std::vector<std::string>{"<LOC_HUD_DISCONNECTED>"});
    EXPECT_EQ(chat, (std::vector<Line>{{PID::NoID().AsByte(), "[<LOC_HUD_DISCONNECTED>]"}}));

    chat.clear();
    ConnectionLayer::RegisterPlayerID(9, 9, "peer nine");
    EXPECT_TRUE(chat.empty()) << "not greeted outside a level";
    inLevel = true;
    ConnectionLayer::RegisterPlayerID(10, 10, "peer ten");
    EXPECT_EQ(chat, (std::vector<Line>{{10, "<CHAT_HAS_JOINED>"}}));

    Connect::InstallSessionHooks(std::move(unlocalised));
    Connect::GenerateGameName();
    EXPECT_EQ(Connect::GameName().rfind("GAME ", 0), 0u) << Connect::GameName();
    Connect::SetLayer(nullptr);
}
