#include "presentation/color_shift.hpp"

#include "engine/engine.hpp"

namespace {
engine::EngineLocal<bool> g_running;
}

bool ColorShiftController::CanFlashHot() {
    return !g_running.get();
}

void ColorShiftController::SetSlowTimeColourRunning(bool running) {
    g_running.get() = running;
}
