/*
 * Holds the controller that woke last, one slot per engine; a destroyed controller empties the
 * slot only while it still holds itself.
 */
#include "effects/cutscene_effects_controller.hpp"

KAVOX_REGISTER(CutsceneEffectsController) {}

namespace {
engine::EngineLocal<engine::Ref<CutsceneEffectsController>> g_instance;
}

CutsceneEffectsController* CutsceneEffectsController::instance() {
    return g_instance->get();
}

void CutsceneEffectsController::Awake() {
    g_instance.get() = this;
}

void CutsceneEffectsController::OnDestroy() {
    if (g_instance->get() == this) g_instance.get() = nullptr;
}
