#pragma once
// The values of a player's hero that the perks of a run change (its jump force
// for now). Without a run's modifiers every value is the hero's own; a run
// installs what changes them, per engine.

#include <functional>

class HeroValueModifiers {
  public:
    using FloatModifier = std::function<float(int playerNum, float value)>;
    // The player's jump force, from the hero's own.
    static float JumpForce(int playerNum, float value);
    // What changes a player's jump force (none: unchanged).
    static FloatModifier& jumpForce();
};
