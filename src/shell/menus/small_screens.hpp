#pragma once
// Small pieces of the title and end screens: the version line that slides in
// a while after it shows, and the notice that this build is out of date
// (asked of the web score service three times a second; this build is never
// out of date, so the notice stays hidden).

#include "engine/engine.hpp"
#include "engine/math/vector.hpp"

class LerpInOut;

class DisplayVersionNumber : public engine::Behaviour {
    KAVOX_COMPONENT(DisplayVersionNumber, engine::Behaviour)

  public:
    static constexpr float kSlideInDelay = 3.3f;
    engine::Vector2 ScreenPosition{0, 0};  // configured; not read
    engine::Ref<LerpInOut> lerp;

    // "VERSION ID: {0} {1}" with the version number and the build-date text.
    static std::string Line(int version, const std::string& date);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine SlideIn();
    engine::RoutineId slide_ = 0;
};

class OutOfDateObject : public engine::Behaviour {
    KAVOX_COMPONENT(OutOfDateObject, engine::Behaviour)

  public:
    static constexpr float kCheckEvery = 0.3f;
    engine::Ref<engine::GameObject> outOfDateObject;
    bool isForBeta = true;  // not read
    float counter = 0.0f;
    int checks = 0;  // how often the service was asked

    void Start() override;
    void Update() override;
};
