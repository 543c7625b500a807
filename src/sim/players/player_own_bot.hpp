#pragma once
// Scripted network play: this peer's bot plays a slot of its own that a person
// holds, as the bot that leads plays offline (toward the level's end). Only the
// owner's buttons change: the brain runs on the slot's owner alone, the slot
// stays a person's in every peer's tables, and the others see the hero through
// its states as any hero.

class Player;

class PlayerOwnBot {
  public:
    // From now on (while the player lasts) its bot plays it; nothing for
    // another peer's slot or a bot's own.
    static void Play(Player& player);
    static bool Plays(const Player& player);
};
