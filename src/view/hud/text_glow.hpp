#pragma once
// Two small helpers of the world's texts. TextGlowOnEnabled lights its text
// mesh up in the glow colour each time it is switched on and lets it pulse
// back to its own colour (about twice, weaker each time, done after about
// 1.7 s). TextHolder spells a fixed word as a row of one-letter copies of a
// text template, `offset` apart.

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"

namespace engine {
class TextMesh;
}

class TextGlowOnEnabled : public engine::Behaviour {
    KAVOX_COMPONENT(TextGlowOnEnabled, engine::Behaviour)

  public:
    engine::Color glowColor{1.0f, 0.92f, 0.016f, 1.0f};
    engine::Color baseColor = engine::Color::white();
    float counter = 0.0f;
    bool glowing = false;
    engine::Ref<engine::TextMesh> textMesh;

    void Start() override;
    void OnEnable() override;
    void Update() override;
};

class TextHolder : public engine::Behaviour {
    KAVOX_COMPONENT(TextHolder, engine::Behaviour)

  public:
    engine::Ref<engine::GameObject> textPrefab;
    std::vector<engine::Ref<engine::TextMesh>> letters;
    std::string text = "default";
    float offset = 14.0f;

    void Awake() override;
};
