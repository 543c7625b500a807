#pragma once
// A glitching screen: every so often the shared "Custom Shaders/TV Glitch"
// material of the renderer on its object flares, jumps and tears. The city's
// television wears it on its picture.

#include <memory>
#include <string_view>

#include "engine/engine.hpp"

namespace engine {
class Material;
}  // namespace engine

// After a wait drawn in [minWait, maxWait] the material gets a new "_Brightness"
// in [minBrightness, maxBrightness], a new "_GlitchOffset" (x and y in [0, 1])
// and a new "_DistortStrength" in [minStrength, maxStrength], and a new wait is
// drawn. The draws come from the looks' stream, and every screen that shares
// the material changes at once. Without a renderer on its object whose shared
// material uses the shader, the animator switches itself off when it starts.
class TVGlitchAnimator : public engine::Behaviour {
    KAVOX_COMPONENT(TVGlitchAnimator, engine::Behaviour)

  public:
    float minWait = 0.3f, maxWait = 1.0f;
    float minBrightness = 0.8f, maxBrightness = 1.8f;
    float minStrength = 0.0f, maxStrength = 0.005f;
    float ticker = 0.0f;
    // Held with the renderer, so it lives as long as the animator works on it.
    std::shared_ptr<engine::Material> glitchMaterial;

    void Start() override;
    void Update() override;
};

namespace tv_glitch {
// The shader the animator looks for, by its name.
inline constexpr std::string_view kShaderName = "Custom Shaders/TV Glitch";
}  // namespace tv_glitch
