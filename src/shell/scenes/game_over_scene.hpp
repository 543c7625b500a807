#pragma once
// The end of a hardcore campaign whose last life is lost: a banner, then, after
// a few seconds or a press of fire, the main menu.

#include "engine/engine.hpp"
#include "scenes/results_panel.hpp"

class GameOverScreen : public engine::Behaviour {
    KAVOX_COMPONENT(GameOverScreen, engine::Behaviour)

  public:
    static constexpr float kShowFor = 6.0f;
    // Fire skips the banner once it has stood this long.
    static constexpr float kSkippableAfter = 1.0f;
    float shownFor = 0.0f;
    bool left = false;
    ResultsPanel panel;
    FirePresses fire;

    void Update() override;
};

void RegisterGameOverScene(engine::Engine& engine);
