#pragma once
// A frame of nine sprites (four edges, four corners and an optional middle)
// that grows smoothly toward the size its owner asks for: each frame it moves
// from its size toward the desired one by the fraction frame time × growSpeed.
// The edges stretch between the corners; the middle fills the frame less 8
// units each way.

#include "engine/engine.hpp"
#include "engine/math/color.hpp"

namespace engine {
class SpriteSM;
}

class ScalingBox : public engine::Behaviour {
    KAVOX_COMPONENT(ScalingBox, engine::Behaviour)

  public:
    engine::Ref<engine::SpriteSM> top, bot, left, right, botLeft, botRight, topLeft, topRight;
    engine::Ref<engine::SpriteSM> middle;  // may be none
    engine::Vector2 minimumSize{12.0f, 12.0f};
    engine::Vector2 lastSize;
    engine::Vector2 desiredSize;
    bool preview = false;
    float growSpeed = 0.1f;

    // The box's object and its pieces switched on.
    void Activate();
    void SetMinimumSize(engine::Vector2 newSize) { minimumSize = newSize; }
    void SetToMinimumSize();
    // Laid out at the desired size; the size it grows from is unchanged.
    void SetToDesiredSize();
    // Still more than the square root of 5 away from the desired size.
    bool IsBusyGrowing() const;
    // The next frame lays the box out at exactly the desired size.
    void FinishGrowing() { lastSize = desiredSize; }
    // The edges and corners take the colour; the middle keeps its own.
    void SetColor(engine::Color color);
    // The pieces placed for a frame of size w × h around the object's origin.
    void LayOut(float w, float h);

    void Start() override;
    void Update() override;
};
