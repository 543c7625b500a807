/*
 * Answers each call from the clock of the engine that is current at that moment, so the same call
 * can read a different clock once another engine is current. Nothing is cached here, and the time
 * scale is the one value written.
 */
#include "engine/time/time.hpp"

#include "engine/engine.hpp"

namespace engine {

namespace {
TimeState& T() {
    return Engine::Current().time();
}
}  // namespace

float Time::deltaTime() {
    return T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
double Time::time() {
    return T().time;
}
double Time::unscaledTime() {
    return T().unscaledTime;
}
double Time::fixedTime() {
    return T().fixedTime;
}
double Time::realtimeSinceStartup() {
    return T().realtimeSinceStartup;
}
std::uint64_t Time::frameCount() {
    return T().frameCount;
}
float Time::timeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale is stored as 0, so passing -2 stops scaled time and cannot turn it
    // backwards.
    T().timeScale = scale < 0.0f ? 0.0f : scale;
}
bool Time::inFixedTimeStep() {
    return T().inFixedTimeStep;
}

}  // namespace engine
