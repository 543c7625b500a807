#pragma once
// Playing levels in the app: the players join once (the keyboard's player and
// any bots), every load of the level scene brings their heroes in, the camera
// frames the heroes; the same players play on from level to level (the game
// flow moves them to the next level or a retry, game_flow_setup.hpp).
//
// The keys and buttons are the input reader's (players/input_reader.hpp).

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

struct LevelPlayers {
    bool keyboard = true;  // the keyboard's player joins
    int bots = 0;          // bots that join beside it (at most four slots in all)
};

// The hero templates the app plays with: the players' hero, drawn with the
// generated hero sheet in its player's colour.
void RegisterHeroTemplates(engine::Engine& engine);

// From now on every load of the level scene plays with these players.
void PlayLevels(engine::Engine& engine, LevelPlayers players);

}  // namespace app
