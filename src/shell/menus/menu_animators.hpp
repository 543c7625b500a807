#pragma once
// Small animators for menu elements on the canvas: sliding panels in and out,
// easing back to a resting place, zooming a title in, tabs and their jiggle,
// loading and bouncing dots, colour flashes, a glow ping and a drop shadow.
// "Position" is an element's anchored position, "scale" its object's scale.

#include "engine/anim/animation_curve.hpp"
#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

namespace engine::ui {
class Graphic;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class LerpInOut : public engine::Behaviour {
    KAVOX_COMPONENT(LerpInOut, engine::Behaviour)

  public:
    bool startLerpIn = false;
    bool lerpingIn = false;
    engine::Vector2 lerpOutOffset{0, 0};
    engine::Vector3 lerpOutScaleOffset{0, 0, 0};
    float speed = 5.0f;
    engine::Vector2 inPos{0, 0};
    engine::Vector3 inScale{1, 1, 1};

    void SnapToOutPos();
    void Start() override;
    void Update() override;
};

class LerpToInitialPosition : public engine::Behaviour {
    KAVOX_COMPONENT(LerpToInitialPosition, engine::Behaviour)

  public:
    float speed = 10.0f;
    engine::Vector2 target{0, 0};
    void Offset(engine::Vector2 by);
    void Awake() override;
    void Update() override;
};

// One flag for every instance: the online screens slide their world in with it.
class LerpWorldIn : public engine::Behaviour {
    KAVOX_COMPONENT(LerpWorldIn, engine::Behaviour)

  public:
    static bool& lerpingIn();
    engine::Vector2 inPos{0, 0}, outPos{0, 0};
    void Awake() override;
    void Update() override;
};

// Grows from nothing along its curve half a second after it is switched on,
// then lands with the main menu's thump.
class ZoomIn : public engine::Behaviour {
    KAVOX_COMPONENT(ZoomIn, engine::Behaviour)

  public:
    engine::AnimationCurve curve = engine::AnimationCurve::Default01();
    float speed = 1.0f;
    float progress = 0.0f;
    float wait = 0.0f;
    bool landed = false;
    void OnEnable() override;
    void Update() override;
};

class Tab : public engine::Behaviour {
    KAVOX_COMPONENT(Tab, engine::Behaviour)

  public:
    bool selected = false, highlighted = false;
    engine::Ref<engine::ui::Text> text;
    void Start() override;
    void Update() override;
};

class TabJiggle : public engine::Behaviour {
    KAVOX_COMPONENT(TabJiggle, engine::Behaviour)

  public:
    engine::AnimationCurve curve = engine::AnimationCurve::Default01();
    float frequency = 1.0f, xAmplitude = 1.0f, yAmplitude = 1.0f;
    engine::Vector3 sizeOffset{0, 0, 0};
    float time = 0.0f;
    void Jiggle() { time = 0.0f; }
    void Update() override;
};

// Its text cycles ".", "..", "..." (as many dots as it had letters), once
// every two seconds.
class LoadingDots : public engine::Behaviour {
    KAVOX_COMPONENT(LoadingDots, engine::Behaviour)

  public:
    int count = 0;
    int shown = 0;
    float timer = 0.0f;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

class BouncingDots : public engine::Behaviour {
    KAVOX_COMPONENT(BouncingDots, engine::Behaviour)

  public:
    engine::AnimationCurve curve = engine::AnimationCurve::Default01();
    float offset = 0.2f, speed = 3.0f, offsetMultiplier = 1.0f;
    float t = 0.0f;
    void Update() override;
};

// After Reset the graphic's colour swaps between color1 and color2 `iterations`
// times, `interval` apart, beginning after `delay`.
class FlashColor : public engine::Behaviour {
    KAVOX_COMPONENT(FlashColor, engine::Behaviour)

  public:
    engine::Color color1 = engine::Color::white(), color2 = engine::Color::white();
    float interval = 0.1f;
    int iterations = 5;
    float delay = 0.0f;
    bool forceColor1 = false;
    engine::Ref<engine::ui::Graphic> graphic;
    float flashTimer = 0.0f;
    int frame = 0;
    bool showColor = false;

    void Reset();
    void Stop();
    void Step(float dt);
    void Awake() override;
    void Update() override { Step(engine::Time::unscaledDeltaTime()); }
};

class GlowPingText : public engine::Behaviour {
    KAVOX_COMPONENT(GlowPingText, engine::Behaviour)

  public:
    engine::Color pingColor = engine::Color::white();
    engine::Color mainColor{0.5f, 0.5f, 0.5f, 1};
    float pingTime = 1.0f;
    bool wibble = true;
    float counter = 1000.0f;
    engine::Ref<engine::ui::Text> text;

    void Ping(engine::Color colour);
    void Ping();
    void Step(float dt);
    void Update() override { Step(engine::Time::unscaledDeltaTime()); }
};

// A shadow under its text: a copy drawn beneath it, kept in step with the text.
class CreateDropShadow : public engine::Behaviour {
    KAVOX_COMPONENT(CreateDropShadow, engine::Behaviour)

  public:
    engine::Color color{0, 0, 0, 1};
    void Start() override;
};
