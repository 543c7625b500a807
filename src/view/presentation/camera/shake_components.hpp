#pragma once
// Shakes of things other than the game camera: a decaying two-axis wobble of
// any object (menus, HUD panels), a scripted one-off of it after a delay, a
// spring-damped offset, and the interface camera's shake. `ShakeM` is the small
// magnitude record that screens hand to their animated items.

#include "engine/engine.hpp"

struct ShakeM {
    ShakeM() = default;
    ShakeM(float m_, float frequencyM_) : m(m_), frequencyM(frequencyM_) {}
    float m = 0.0f;
    float frequencyM = 1.0f;
};

class Shake : public engine::Behaviour {
    KAVOX_COMPONENT(Shake, engine::Behaviour)

  public:
    engine::Vector3 offset;
    float frequencyX = 0, frequencyY = 0;
    float counterX = 0, counterY = 0;
    float amplitudeX = 0, amplitudeY = 0;
    float damping = 2;
    float freqDamping = 2;
    bool applyDampimg = true;
    float defaultXAmplitude = 0, defaultYAmplitude = 0;
    // As the game keeps them: the y default holds the x frequency and the x
    // default the y frequency.
    float defaultYFreq = 0, defaultXFreq = 0;
    bool setToZeroOnAwake = false;
    bool rememberStartPosition = false;
    bool limearDampening = true;
    engine::Vector3 startLocalPosition;

    void AddShake();
    void AddShake(float amplitude, float freqX, float freqY);
    // Never weakens a running shake.
    void AddShake2(float AmplitudeX, float AmplitudeY, float freq);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
};

class ScriptedShake : public engine::Behaviour {
    KAVOX_COMPONENT(ScriptedShake, engine::Behaviour)

  public:
    float startDelay = 0, amplitudeX = 0, amplitudeY = 0, Frequency = 0;
    engine::Ref<Shake> shake;
    void Start() override;

  private:
    engine::Routine Run();
};

class SpringShake : public engine::Behaviour {
    KAVOX_COMPONENT(SpringShake, engine::Behaviour)

  public:
    engine::Vector3 acceleration, velocity;
    float stiffness = 200;
    float damping = 0.01f;
    engine::Vector3 offset;
    float debug = 0;
    // Pushes the spring to a new offset; it swings back to rest from there.
    void Shake(engine::Vector3 newOffset);
    void Update() override;
};

class InterfaceCameraShake : public engine::Behaviour {
    KAVOX_COMPONENT(InterfaceCameraShake, engine::Behaviour)

  public:
    engine::Vector3 centerPos;
    static void Shake(float m, float xM, float yM);
    static float ShakeMagnitude();
    void Awake() override;
    void LateUpdate() override;
};
