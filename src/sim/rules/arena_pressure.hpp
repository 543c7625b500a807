#pragma once
// What drives the versus modes on: in a race whose camera scrolls by itself,
// heroes left behind the screen's edge are crushed; in a deathmatch or horde
// arena the top rows collapse, three at a time, at least every collapse
// interval and sooner once three lives are lost, so the fight goes downwards.
// The game-mode controller adds both to its object when a level begins.

#include "engine/engine.hpp"

class RaceModeController : public engine::Behaviour {
    KAVOX_COMPONENT(RaceModeController, engine::Behaviour)

  public:
    void Update() override;
};

class CollapsingDeathmatchLevel : public engine::Behaviour {
    KAVOX_COMPONENT(CollapsingDeathmatchLevel, engine::Behaviour)

  public:
    float descentCouner = 0.0f;
    float t = 0.01f;
    bool firstFrame = true;
    int currentLives = 20;
    float lastFallTime = 0.0f;
    float fallInterval = 3.0f;
    float collapsingCounter = 0.0f;
    int collapsingCount = 0;

    static bool IsCollapsing();
    void Start() override;
    void Update() override;
    // Remote call from the host, run on every peer: three rows come down.
    static void SetCollapsing();
    void StartCollapsing();
};
