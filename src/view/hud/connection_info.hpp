#pragma once
// The connection panel of an online game, toggled with Tab (Escape closes it):
// who hosts, the game's name, the traffic of the last second, and for each of
// the four slots the player's name, ping and state, in the slot's colour. Its
// shown state outlives the level, and a new level's panel opens as the last
// one was left.

#include <array>

#include "engine/engine.hpp"

namespace engine::ui {
class Text;
}

struct PlayerConnectionInfo {
    engine::Ref<engine::ui::Text> playerName, ping, status;
};

class ConnectionInfoForPlayers : public engine::Behaviour {
    KAVOX_COMPONENT(ConnectionInfoForPlayers, engine::Behaviour)

  public:
    // This engine's toggle, kept across scenes.
    static bool& show();
    // Builds the panel (switched off) on the canvas object.
    static ConnectionInfoForPlayers& AddTo(engine::GameObject& canvas);

    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::ui::Text> host, game, kbIn, kbOut;
    std::array<PlayerConnectionInfo, 4> ConnectoInfos;

    // What a slot's ping reads: "(local)", the rounded milliseconds, or
    // "UNKNOWN" below one.
    static std::string PingText(bool local, float pingSeconds);
    // What a slot's state reads.
    static std::string StatusText(int playerNum);

    void Start() override;
    void Update() override;

  private:
    void Refresh();
    double second_ = 0.0;
    std::size_t lastIn_ = 0, lastOut_ = 0;
    double inPerSecond_ = 0.0, outPerSecond_ = 0.0;
};
