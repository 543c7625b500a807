#pragma once
// Whether a cutscene is playing in the level, as far as the units ask, and
// whether the players are held still (a scripted camera move can hold them
// without any cutscene playing). The cutscene controller reports its scenes
// here; a level without one never plays a cutscene. Each engine keeps its own.

class CutsceneState {
  public:
    static bool InCutscene();
    static void SetInCutscene(bool playing);
    // While held, the players' heroes get no input (their keys, pads or bots).
    static bool PlayersCanMove();
    static void HoldPlayersStill(bool hold);
};
