#pragma once
// Single backdrop buildings put together when they start: a building stacked
// out of floors and a roof on its base (`ParalaxBuildingBuilder`), a tower's
// supports stacked from the ground up to its own height
// (`ParallaxStructureBuilder`), and lit windows switching on and off now and
// then, some with a blink (`ParalaxBuildingWindowsFlicker`). Looks only: every
// peer builds its own, drawing from the effects' stream.

#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace engine {
class SpriteSM;
}

class ParalaxBuildingBuilder : public engine::Behaviour {
    KAVOX_COMPONENT(ParalaxBuildingBuilder, engine::Behaviour)

  public:
    std::vector<std::string> buildingMiddles;
    std::vector<std::string> buildingTops;
    engine::Ref<engine::SpriteSM> sprite;
    int minMiddleCount = 1;
    int maxMiddleCount = 7;  // exclusive

    void Start() override;
    // The floors and the roof, bottom to top (after it started).
    const std::vector<engine::Ref<engine::GameObject>>& Pieces() const { return pieces_; }

  private:
    std::vector<engine::Ref<engine::GameObject>> pieces_;
};

class ParallaxStructureBuilder : public engine::Behaviour {
    KAVOX_COMPONENT(ParallaxStructureBuilder, engine::Behaviour)

  public:
    std::vector<std::string> structurePieces;

    void Start() override;
    const std::vector<engine::Ref<engine::GameObject>>& Pieces() const { return pieces_; }

  private:
    std::vector<engine::Ref<engine::GameObject>> pieces_;
};

class ParalaxBuildingWindowsFlicker : public engine::Behaviour {
    KAVOX_COMPONENT(ParalaxBuildingWindowsFlicker, engine::Behaviour)

  public:
    float turnOnCounter = 0.0f;
    float turnOffCounter = 0.0f;
    float flickerCounter = 0.0f;
    int currentWindow = -1;
    std::vector<engine::Ref<engine::GameObject>> windows;

    void Start() override;
    void Update() override;

  private:
    void Switch(int window, bool on);
    int RandomWindow() const;
};
