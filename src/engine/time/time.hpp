#pragma once
// Game time. Each engine keeps its own clock; `Time` reads the clock of the engine
// that is running (see Engine::Current()).

#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0.0;          // scaled seconds since start
    double unscaledTime = 0.0;  // unscaled seconds since start
    double fixedTime = 0.0;     // scaled time of the last physics step
    double realtimeSinceStartup = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::uint64_t frameCount = 0;
    bool inFixedTimeStep = false;
};

class Time {
  public:
    // Inside a physics step deltaTime is the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();
    static double unscaledTime();
    static double fixedTime();
    static double realtimeSinceStartup();
    static std::uint64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    static bool inFixedTimeStep();
};

}  // namespace engine
