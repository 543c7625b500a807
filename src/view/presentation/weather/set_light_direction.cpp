/*
 * Every instance writes the same per-engine slot in Update and GlobalVector reads it back, so with
 * several active lights the last one updated in a frame wins.
 */
#include "presentation/weather/set_light_direction.hpp"

namespace {
struct Published {
    engine::Vector4 lightDir;
};
engine::EngineLocal<Published> g_published;
}  // namespace

engine::Vector4 SetLightDirection::GlobalVector(std::string_view name) {
    if (name == "lightDir") return g_published->lightDir;
    return {};
}

void SetLightDirection::Update() {
    const engine::Vector3 f = transform().forward();
    forwardDir = {-f.x, -f.y, -f.z};
    const engine::Vector3 n = forwardDir.normalized();
    g_published->lightDir = {n.x, n.y, n.z, 0.0f};
}

KAVOX_REGISTER(SetLightDirection) {}
