#pragma once
// While a level's cells and doodads are placed (`Map::LoadArea`), the blocks
// are made off and stay off until their first frame switches on those with
// something to do each frame; a block placed at any other time (a replacement,
// a scripted spawn) is made on, as before. Per engine.

class LevelPlacement {
  public:
    LevelPlacement();
    ~LevelPlacement();
    LevelPlacement(const LevelPlacement&) = delete;
    LevelPlacement& operator=(const LevelPlacement&) = delete;

    static bool Active();

  private:
    bool was_;
};
