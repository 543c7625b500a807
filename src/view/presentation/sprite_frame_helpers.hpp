#pragma once
// Small components that choose which cell of a sheet a quad shows without running
// a clock of their own: a column-and-row wrapper that other code drives, and
// helpers placed on level decoration that pick a cell once (by the grid column or
// at random) or mirror another quad. Cell (column c, row r) of w x h cells has
// the lower-left pixel (c x w, (r + 1) x h).

#include "engine/engine.hpp"
#include "engine/math/color.hpp"

namespace engine {
class SpriteSM;
}

class SimpleSpriteWrapper : public engine::Behaviour {
    KAVOX_COMPONENT(SimpleSpriteWrapper, engine::Behaviour)

  public:
    SimpleSpriteWrapper() = default;

    engine::Ref<engine::SpriteSM> sprite;
    int _frame = 0;
    int _row = 0;
    float frameCounter = 0.0f;
    int spritePixelWidth = 32;
    int spritePixelHeight = 32;

    int Frame() const { return _frame; }
    void SetFrame(int v);
    int Row() const { return _row; }
    void SetRow(int v);
    void SetSpriteFrame(int collumn, int row);
    // Adds t; true (one frame to advance) once more than `rate` has gathered.
    bool RunFrameCounter(float t, float rate);
    void SetOffset(float x, float y, float z);
    void RecalcTexture();

    // Subclasses that override these call this class's Awake first.
    void Start() override {}
    void Awake() override;

  private:
    void Show();
};

class SetLowerLeftBasedOnCollumn : public engine::Behaviour {
    KAVOX_COMPONENT(SetLowerLeftBasedOnCollumn, engine::Behaviour)

  public:
    SetLowerLeftBasedOnCollumn() = default;
    int collumnsTiling = 4;
    void Start() override;
};

class RandomLowerLeftPixel : public engine::Behaviour {
    KAVOX_COMPONENT(RandomLowerLeftPixel, engine::Behaviour)

  public:
    RandomLowerLeftPixel() = default;
    int uVCollumns = 8;
    void Start() override;
};

class ReplicateSprite : public engine::Behaviour {
    KAVOX_COMPONENT(ReplicateSprite, engine::Behaviour)

  public:
    ReplicateSprite() = default;
    engine::Ref<engine::SpriteSM> original;
    engine::Ref<engine::SpriteSM> clone;
    bool hide = true;
    void LateUpdate() override;
};

class OffsetSprite : public engine::Behaviour {
    KAVOX_COMPONENT(OffsetSprite, engine::Behaviour)

  public:
    OffsetSprite() = default;
    int RandomRowOffset = 0;
    bool modulateColumns = false;
    int modulationFrequency = 2;
    bool onFirstFrame = true;
    void Update() override;
};

class OffsetBasedOnCollumn : public engine::Behaviour {
    KAVOX_COMPONENT(OffsetBasedOnCollumn, engine::Behaviour)

  public:
    OffsetBasedOnCollumn() = default;
};

// Colours a text mesh in the level editor's view; in play it does nothing.
class SetTextMeshColor : public engine::Behaviour {
    KAVOX_COMPONENT(SetTextMeshColor, engine::Behaviour)

  public:
    SetTextMeshColor() = default;
    engine::Color color{1.0f, 0.0f, 0.0f, 1.0f};
};
