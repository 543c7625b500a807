#pragma once
// The effects' side of the bubble with the player's number over a player's hero
// (feedback/player_bubble_feedback.hpp), installed with the effects controller:
// the number in the player's colour in a reaction bubble, a child of the hero
// 28 over its feet, made the first time it shows.

#include <string>

#include "feedback/player_bubble_feedback.hpp"

class PlayerBubbles final : public PlayerBubbleFeedback {
  public:
    // The one sink; the bubbles live on the heroes, so every engine shares it.
    static PlayerBubbles& Shared();
    // The name of slot p's bubble under its hero: "Player bubble 1" for slot 0.
    static std::string NameOf(int playerNum);
    bool HasPlayerBubble(engine::Transform& hero, int playerNum) override;
    void PlayerBubbleRestarted(engine::Transform& hero, int playerNum, bool stay) override;
    void PlayerBubbleRestartedFor(engine::Transform& hero, int playerNum, float life) override;
    void PlayerBubblesStopped(engine::Transform& hero) override;
    bool PlayerBubbleShowing(engine::Transform& hero, int playerNum) override;
};
