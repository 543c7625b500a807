#pragma once
// The end of the built-in campaign: a banner, then after a few seconds the
// campaign starts again from its first level.

#include "engine/engine.hpp"
#include "scenes/results_panel.hpp"

class VictoryScreen : public engine::Behaviour {
    KAVOX_COMPONENT(VictoryScreen, engine::Behaviour)

  public:
    static constexpr float kShowFor = 6.0f;
    float shownFor = 0.0f;
    bool left = false;
    ResultsPanel panel;

    void Update() override;
};

void RegisterVictoryScene(engine::Engine& engine);
