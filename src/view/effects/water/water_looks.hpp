#pragma once
// How the level's water looks: one tile per fluid cell that has ever shown
// water, made of four quads (pouring water, standing water, its surface line
// and a shimmering overlay) cut to the heights the fluid last published. A
// cell is redrawn only when its picture differs from what it shows. Pouring
// water is heard where it pours.

#include <vector>

#include "engine/engine.hpp"
#include "fluid/fluid_simulator.hpp"

namespace engine {
class AudioSource;
class SpriteSM;
}  // namespace engine

// The tile of one cell; its origin is the cell's centre.
class Water : public engine::Behaviour {
    KAVOX_COMPONENT(Water, engine::Behaviour)

  public:
    engine::SpriteSM *fallingWater = nullptr, *stillWater = nullptr, *waterSurface = nullptr,
                     *normalMap = nullptr;

    // Makes the four quads (all hidden).
    void Build();
    void HideAll();
    void Draw(bool still, bool surface, bool falling, bool offsetFalling, float stillHeight,
              float fallingHeight);
    // A quad `h` of the cell high standing on its bottom edge, hanging from its
    // top edge, or filling the part above a standing level.
    static void SetSpriteHeight(engine::SpriteSM& quad, float h);
    static void SetSpriteFalling(engine::SpriteSM& quad, float h);
    static void SetSpriteBottom(engine::SpriteSM& quad, float height);
};

class WaterLooks : public engine::Behaviour {
    KAVOX_COMPONENT(WaterLooks, engine::Behaviour)

  public:
    static void AddToLevel(engine::GameObject& root);
    void Awake() override;
    void LateUpdate() override;
    // Whether the pour is heard (while water pours somewhere).
    bool PourHeard() const;

    // Cells redrawn this frame, and tiles made so far.
    int Drawn() const { return count_; }
    int Tiles() const;
    // The tile of a cell, if it has one.
    Water* TileAt(int x, int y) const;

  private:
    int width_ = 0, height_ = 0;
    std::vector<engine::Ref<Water>> tiles_;
    std::vector<DrawInfo> shown_;
    int count_ = 0;
    engine::Ref<engine::AudioSource> pour_;
};
