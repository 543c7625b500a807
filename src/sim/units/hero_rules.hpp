#pragma once
// Switches that hold for every hero of this peer: forced invulnerability (the
// level editor and the tests turn it on). Each engine keeps its own.

class HeroRules {
  public:
    static bool ForceInvulnerability();
    static void SetForceInvulnerability(bool value);
};
