#pragma once
// How hard the fighting is, for the music: kills raise the intensity (1 an enemy
// soldier, 3 a truck, 4 a tank, plus any brutality bonus) and, once the kill
// streak's grace has run out, it falls by the frame time and by a further factor
// (1 - 0.66 × frame time) each frame. The component sits in the level scene;
// without one the intensity reads 0.

#include "engine/engine.hpp"

class StatisticsController : public engine::Behaviour {
    KAVOX_COMPONENT(StatisticsController, engine::Behaviour)

  public:
    StatisticsController() = default;
    // Seconds after a kill before the intensity starts to fall.
    static constexpr float kKillStreakGrace = 2.0f;

    static StatisticsController* Instance();
    static float GetMusicIntensity();
    // A kill worth `intensity` (1 for an enemy soldier).
    static void AddMusicIntensity(float intensity);

    float musicIntensity = 0.0f;
    float graceLeft = 0.0f;

    void Update() override;
};
