#pragma once
// Seats a hand-made hero as player p's hero, as the players' own code does when
// a hero spawns, so that what enemies ask about the players finds it.

#include "engine/engine.hpp"
#include "players/player.hpp"
#include "players/player_slots.hpp"
#include "units/character_controller.hpp"

namespace ai_test {

inline Player& SeatHero(TestMarvadiAnim& hero, int p) {
    auto& go = engine::GameObject::Create("player");
    go.SetActive(false);  // a seat, not a join: it takes no slot of its own
    auto& player = go.AddComponent<Player>();
    player.playerNum = p;
    player.AssignCharacter(&hero);
    Slots().players[p] = engine::Ref<Player>(&player);
    return player;
}

}  // namespace ai_test
