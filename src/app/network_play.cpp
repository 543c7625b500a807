#include "app/network_play.hpp"

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>

#include "app/level_play.hpp"
#include "app/world_check.hpp"
#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/net/local_network.hpp"
#include "engine/storage/preferences.hpp"
#include "flow/game_flow.hpp"
#include "input/keyboard_input.hpp"
#include "map/level_file.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "map/map_data.hpp"
#include "menus/make_online_menu.hpp"
#include "net/connect.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "players/player_own_bot.hpp"
#include "scenes/level_over_screen.hpp"
#include "session/lan/lan_layer.hpp"
#include "session/rooms/join_screen.hpp"
#include "session/rooms/lobby.hpp"
#include "session/session_setup.hpp"

namespace app {

namespace {

struct PlayState {
    std::optional<float> autoplay;
    std::string password;             // the one a scripted joiner types
    std::optional<float> levelStart;  // when the level was first loaded
    bool keyScript = false;           // a room reached through the menus' keys
    int exitCode = 0;
};
engine::EngineLocal<PlayState> play;

// The keys a scripted player of a room reached through the menus holds in a
// level: a fixed script, the same for every run (such a room's tests type and
// press in the level for longer than the bots take to win it). The player
// runs right and left, jumps, and fires in bursts at the level's soldiers,
// each slot a little out of step with the others.
struct ScriptedKeys {
    bool right = false, left = false, jump = false, fire = false;
    bool operator==(const ScriptedKeys&) const = default;
};
ScriptedKeys ScriptAt(int slot, float sinceLevelStart) {
    const float t = std::fmod(sinceLevelStart + 0.7f * static_cast<float>(slot), 4.0f);
    ScriptedKeys k;
    k.right = t < 1.6f;
    k.left = t >= 2.0f && t < 3.6f;
    k.jump = (t > 0.9f && t < 1.2f) || (t > 2.9f && t < 3.2f);
    k.fire = std::fmod(t, 0.5f) < 0.25f;
    return k;
}

}  // namespace

// Scripted play: presses join on the join screen (a host once its room is
// full) and the lobby's first room; in a level this peer's first player is
// played by its bot, as the bots play the campaign offline (a peer that
// joined the running level, with no player yet, drops in with fire first),
// and a won level's results are confirmed with fire as a player would (a
// room reached through the menus' keys plays the keyboard's player on the key
// script instead); the world check ends the game after its seconds.
class Autoplay final : public engine::Behaviour {
    KAVOX_COMPONENT(Autoplay, engine::Behaviour)

  public:
    void Update() override {
        engine::Engine& e = gameObject().engine();
        auto* input = e.FindService<engine::InputSystem>();
        if (!input || !play->autoplay) return;
        const float now = Connect::Timef();
        if (e.ActiveScene().name == LevelSceneLayout::kName && play->keyScript) {
            // A player typing a chat line lets go of the game's keys (they
            // would type into the line).
            if (KeyboardInput::open()) {
                Hold(*input, {});
                return;
            }
            Hold(*input, ScriptAt(std::max(0, HeroController::GetNthLocalPlayerPlaying(0)),
                                  now - play->levelStart.value_or(now)));
            return;
        }
        if (e.ActiveScene().name == LevelSceneLayout::kName) {
            // The bot plays this peer's first player (the one the join pressed
            // for); a player who joined beside it plays on its own device.
            if (Player* player =
                    HeroController::GetPlayer(HeroController::GetNthLocalPlayerPlaying(0)))
                PlayerOwnBot::Play(*player);
            // A peer that joined the running level drops in as a player
            // would, with fire (it never saw the join screen).
            else if (!Connect::IsOffline() && HeroController::GetLocalPlayerCount() == 0 &&
                     now >= nextPress_)
                Press(*input, now);
            LevelOverScreen* over = LevelOverScreen::Instance();
            if (over != nullptr && over->waitingForVote && now >= nextPress_) Press(*input, now);
            return;
        }
        Hold(*input, {});
        if (now < nextPress_) return;
        if (JoinScreen::Instance()) {
            const bool mine = HeroController::GetLocalPlayerCount() > 0;
            // Everyone waits until the room is full, so that the countdown, which
            // the first join starts, finds every player in; a room of two or
            // more that has not grown for 15 s plays with those it has (the
            // others join the running level).
            auto* lan = LanLayer::Instance();
            auto* room = lan ? dynamic_cast<CFRoom*>(lan->Room().get()) : nullptr;
            const int members = room ? static_cast<int>(room->members.size()) : 0;
            if (members != roomMembers_) {
                roomMembers_ = members;
                roomSince_ = now;
            }
            const bool full = room && members >= room->Capacity();
            const bool settled = members >= 2 && now - roomSince_ >= kRoomWait;
            if (!mine && JoinScreen::ActiveJoinRequests() == 0 && (full || settled))
                Press(*input, now);
        } else if (Lobby* lobby = Lobby::instance()) {
            if (lobby->TypedPassword().empty()) lobby->SetTypedPassword(play->password);
            if (!lobby->entries.empty() && lobby->highlightState == Lobby::HighlightState::Listing)
                Press(*input, now);
        }
    }

  private:
    void Press(engine::InputSystem& input, float now) {
        input.script().PressKey(engine::KeyCode::X);
        nextPress_ = now + 0.5f;
    }
    // The keyboard player's arrows and jump key, held as the key script says.
    void Hold(engine::InputSystem& input, ScriptedKeys keys) {
        if (keys == held_) return;
        auto set = [&input](engine::KeyCode key, bool was, bool now) {
            if (was == now) return;
            if (now)
                input.script().KeyDown(key);
            else
                input.script().KeyUp(key);
        };
        set(engine::KeyCode::RightArrow, held_.right, keys.right);
        set(engine::KeyCode::LeftArrow, held_.left, keys.left);
        set(engine::KeyCode::Space, held_.jump, keys.jump);
        set(engine::KeyCode::X, held_.fire, keys.fire);
        held_ = keys;
    }
    static constexpr float kRoomWait = 15.0f;
    float nextPress_ = 0.0f;
    int roomMembers_ = -1;
    float roomSince_ = 0.0f;
    ScriptedKeys held_;
};

void DefineLobbyButtons(engine::InputSystem& input) {
    input.DefineButton(
        "Fire1", {{engine::KeyCode::X, engine::KeyCode::J, engine::KeyCode::LeftControl},
                  {},
                  {engine::PadElement{engine::PadElement::Kind::Button, engine::PadButton::X}}});
}

bool WantsNetworkPlay(const Options& o) {
    return o.host || o.join || o.lobby;
}

void AddNetworkPlay(engine::Engine& e, engine::Preferences& prefs, const Options& options) {
    engine::Engine::Scope scope(e);
    InstallNetworkSession(e, prefs, options, true);
}

void InstallNetworkSession(engine::Engine& e, engine::Preferences& prefs, const Options& options,
                           bool withPlayers) {
    engine::Engine::Scope scope(e);
    play->autoplay = options.autoplay;
    play->password = options.password;
    play->keyScript = options.keys.has_value();
    e.AddService(engine::net::CreateEnetNetwork());
    session::SessionSetup setup;
    setup.lan.gamePort = static_cast<std::uint16_t>(prefs.GetInt("lan.gamePort", 25060));
    setup.lan.clientPort = static_cast<std::uint16_t>(prefs.GetInt("lan.clientPort", 25061));
    if (options.port) setup.lan.gamePort = static_cast<std::uint16_t>(*options.port);
    const std::string targets = prefs.GetString("lan.discoveryTargets", "");
    if (!targets.empty()) {
        std::vector<engine::net::IPv4> list;
        std::stringstream in(targets);
        for (std::string item; std::getline(in, item, ',');) {
            if (auto ip = engine::net::IPv4::Parse(item)) {
                list.push_back(*ip);
            } else {
                engine::Console::LogWarning("lan.discoveryTargets: \"" + item +
                                            "\" is not an IPv4 address; left out.");
            }
        }
        setup.lan.discoveryTargets = list;
    }
    engine::Preferences* p = &prefs;
    setup.loadPlayerName = [p] { return p->GetString("playerName", ""); };
    setup.storePlayerName = [p](const std::string& name) { p->SetString("playerName", name); };
    session::InstallLanSession(std::move(setup));
    Connect::HubObject().AddComponent<Autoplay>();

    RegisterJoinScreenScene(e);
    RegisterLobbyScene(e);
    // The players of the join screen play the game's heroes, as on one machine
    // (a game started from the menus has them already).
    if (withPlayers) RegisterHeroTemplates(e);
    WorldCheck::Register(e);
    if (withPlayers) PlayLevels(e, LevelPlayers{false, 0});
    // A level the host names is looked for among the shipped levels, then in
    // the data folder's "Levels".
    const std::filesystem::path data = prefs.file().parent_path();
    GameFlow::SetLevelResolver(
        [data](const std::string& name) -> std::optional<std::filesystem::path> {
            for (const std::filesystem::path& dir :
                 {std::filesystem::path(KAVOX_SOURCE_CONTENT_DIR) / "levels", data / "Levels"}) {
                std::error_code ec;
                if (std::filesystem::is_regular_file(dir / name, ec)) return dir / name;
            }
            return std::nullopt;
        });
    // The scripted play's seconds count from the first load of the level: a
    // lost level that starts again goes on with the seconds left, its world
    // check with it (each load has its own world clock and check to make).
    e.sceneLoaded.Add(&e, 1, [](engine::SceneInfo scene, engine::LoadSceneMode) {
        if (scene.name != LevelSceneLayout::kName || Connect::IsOffline()) return;
        if (!play->levelStart) play->levelStart = Connect::Timef();
        if (play->autoplay) WorldCheck::Begin(*play->levelStart, *play->autoplay);
    });
    SessionLayer::FailedToJoinGame().Add(&e, 1, [&e, options](const std::string& reason) {
        if (!options.join) return;  // the lobby shows it and lists again
        std::fprintf(stderr, "kavox: could not join: %s\n",
                     reason.empty() ? "no reason given" : reason.c_str());
        play->exitCode = 1;
        e.Quit();
    });
}

void StartNetworkPlay(engine::Engine& e, const Options& options,
                      const std::filesystem::path& level) {
    engine::Engine::Scope scope(e);
    GameState& gs = GameState::Current();
    if (options.host) {
        gs.gameMode = GameMode::Campaign;
        if (options.autoplay && !options.level) {
            // Scripted play without a level plays the campaign, as offline:
            // a won level goes on to the next on every peer.
            gs.loadMode = MapLoadMode::Campaign;
            gs.customLevelID.clear();
            gs.campaignName = LevelSelectionController::OfflineCampaign;
            gs.levelNumber = 0;
            LevelSelectionController& sel = LevelSelectionController::Current();
            sel.loadMode = MapLoadMode::Campaign;
            sel.currentCampaign = nullptr;
            sel.campaignToLoad = gs.campaignName;
            sel.CurrentLevelNum = 0;
        } else {
            gs.loadMode = MapLoadMode::LoadFromFile;
            gs.customLevelID = level.filename().string();
        }
        Connect::SetPassword(options.password);
        if (options.players) Connect::SetPlayerLimit(*options.players);
        auto* lan = dynamic_cast<LanLayer*>(Connect::Layer());
        if (!lan) throw std::runtime_error("no local network to host on");
        lan->CreateMatch();
        if (!lan->PeerRunning()) throw std::runtime_error("no UDP port to host on");
        std::printf("kavox: hosting \"%s\" on UDP port %u\n", Connect::GameName().c_str(),
                    static_cast<unsigned>(lan->BoundPort()));
        std::fflush(stdout);
        gs.sceneToLoad = JoinScreen::kSceneName;
        e.LoadScene(JoinScreen::kSceneName);
    } else if (options.join) {
        std::string address = *options.join;
        int port = LanLayer::GamePort;
        if (auto colon = address.rfind(':'); colon != std::string::npos) {
            const std::string p = address.substr(colon + 1);
            port = std::atoi(p.c_str());
            address.resize(colon);
            if (port < 1 || port > 65535)
                throw std::runtime_error("--join: bad port \"" + p + "\"");
        }
        auto ip = engine::net::IPv4::Parse(address);
        if (!ip) throw std::runtime_error("--join needs an IPv4 address, not \"" + address + "\"");
        auto* lan = dynamic_cast<LanLayer*>(Connect::Layer());
        if (!lan) throw std::runtime_error("no local network to join over");
        lan->JoinAddress({*ip, static_cast<std::uint16_t>(port)}, options.password);
    } else {
        e.LoadScene(Lobby::kSceneName);
    }
}

void AddMenuNetworkPlay(engine::Engine& e, engine::Preferences& prefs, const Options& options,
                        std::filesystem::path level) {
    // The network is installed when a player first hosts or joins from the
    // menus: offline play never opens a socket.
    auto installed = std::make_shared<bool>(false);
    auto ensure = [&e, &prefs, options, installed] {
        if (*installed) return;
        *installed = true;
        InstallNetworkSession(e, prefs, options, false);
    };
    // A room on the local network, then the join screen; the game state says
    // what the room plays.
    auto openRoom = [&e, ensure](const std::function<void(GameState&)>& what) -> bool {
        engine::Engine::Scope scope(e);
        ensure();
        auto* lan = dynamic_cast<LanLayer*>(Connect::Layer());
        if (!lan) return false;
        GameState& gs = GameState::Current();
        what(gs);
        lan->CreateMatch();
        if (!lan->PeerRunning()) {
            engine::Console::LogWarning("No UDP port to host on.");
            Connect::Disconnect();
            return false;
        }
        std::printf("kavox: hosting \"%s\" on UDP port %u\n", Connect::GameName().c_str(),
                    static_cast<unsigned>(lan->BoundPort()));
        std::fflush(stdout);
        gs.sceneToLoad = JoinScreen::kSceneName;
        e.LoadScene(JoinScreen::kSceneName);
        return true;
    };
    OnlinePlayHooks hooks;
    // The main menu's room plays the level --host would.
    hooks.host = [openRoom, level] {
        return openRoom([&level](GameState& gs) {
            LevelSelectionController::LoadFromMapData(LevelFile::Read(level));
            gs.loadMode = MapLoadMode::LoadFromFile;
            gs.customLevelID = level.filename().string();
            gs.gameMode = GameMode::Campaign;
        });
    };
    // The pause menu's room plays on what the level was playing.
    hooks.hostRunning = [openRoom] { return openRoom([](GameState&) {}); };
    hooks.lobby = [&e, ensure] {
        engine::Engine::Scope scope(e);
        ensure();
        e.LoadScene(Lobby::kSceneName);
    };
    MakeOnlineMenu::SetHooks(std::move(hooks));
}

int NetworkPlayExitCode(engine::Engine& e) {
    engine::Engine::Scope scope(e);
    return play->exitCode;
}

}  // namespace app

KAVOX_REGISTER(app::Autoplay) {}
