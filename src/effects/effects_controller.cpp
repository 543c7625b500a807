#include "effects/effects_controller.hpp"

#include "engine/engine.hpp"

namespace {
engine::EngineLocal<std::shared_ptr<EffectsBackend>> backend;
}

void EffectsController::SetBackend(std::shared_ptr<EffectsBackend> b) {
    *backend = std::move(b);
}

void EffectsController::CreateProjectilePopEffect(float x, float y) {
    if (auto& b = *backend) b->ProjectilePop(x, y);
}

void EffectsController::CreateProjectileLargePopEffect(float x, float y) {
    if (auto& b = *backend) b->ProjectileLargePop(x, y);
}
