#include "flow/statistics_controller.hpp"

#include <algorithm>

KAVOX_REGISTER(StatisticsController) {}

namespace {
engine::EngineLocal<engine::Ref<StatisticsController>> g_instance;
}

StatisticsController* StatisticsController::Instance() {
    auto& slot = g_instance.get();
    if (!slot) slot = engine::Engine::Current().FindObjectOfType<StatisticsController>();
    return slot.get();
}

float StatisticsController::GetMusicIntensity() {
    StatisticsController* s = Instance();
    return s ? s->musicIntensity : 0.0f;
}

void StatisticsController::AddMusicIntensity(float intensity) {
    if (StatisticsController* s = Instance()) {
        s->musicIntensity += intensity;
        s->graceLeft = kKillStreakGrace;
    }
}

void StatisticsController::Update() {
    const float dt = engine::Time::deltaTime();
    if (graceLeft > 0.0f) {
        graceLeft -= dt;
        return;
    }
    musicIntensity = std::max(0.0f, (musicIntensity - dt) * (1.0f - 0.66f * dt));
}
