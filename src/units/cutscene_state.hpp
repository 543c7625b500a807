#pragma once
// Whether a cutscene is playing in the level, as far as the units ask. The
// cutscene controller reports its scenes here; a level without one never plays
// a cutscene. Each engine keeps its own.

class CutsceneState {
  public:
    static bool InCutscene();
    static void SetInCutscene(bool playing);
};
