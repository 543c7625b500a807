#pragma once
// A billboard that counts the seconds since the last accident, up to three
// digits; every explosion sets it back to 0.

#include <array>

#include "engine/engine.hpp"
#include "engine/render/sprite_sm.hpp"

struct SpriteOffset {
    engine::Vector2 LowerLeftPixel;
    engine::Vector2 PixelSize;
};

class OilAccidentTicker : public engine::Behaviour {
    KAVOX_COMPONENT(OilAccidentTicker, engine::Behaviour)

  public:
    OilAccidentTicker() = default;
    engine::Ref<engine::SpriteSM> Hundreds, Tens, Units;
    std::array<SpriteOffset, 10> NumberOffsets{};
    float _ticker = 0.0f;
    int _counter = 0;

    void SetCounter(int count);
    void ResetCounter() { SetCounter(0); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Redraw();
};
