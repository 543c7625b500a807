#pragma once
// The heavy beam of bosses and level traps: a straight beam from a point
// (carried along by its firer when it has one) that charges for a while, then
// burns for its life while it sweeps at a fixed angular speed or follows a
// target, and finally dissipates and removes itself. While it burns it sets
// fire to every unit along its length, crushes the terrain its end rests on and
// shakes the camera.
//
// A beam fired locally is made by every peer that runs the same trap or boss;
// a beam fired over the network is made on every peer by its owner, whose one
// "Fire" call starts every copy. Nothing of its state travels afterwards.

#include <vector>

#include "engine/engine.hpp"
#include "net/network_object.hpp"

// The timeline of the beam's body: it grows during the charge, holds its full
// width while the beam burns and shrinks while it dissipates. Each beam owns
// its own tint and bend values, so one beam's show never changes another's.
class LaserBeamVisuals : public engine::Behaviour {
    KAVOX_COMPONENT(LaserBeamVisuals, engine::Behaviour)

  public:
    LaserBeamVisuals() = default;

    // The beam's own material values (each beam its own copy).
    struct Material {
        engine::Color tint{1, 1, 1, 1};
        engine::Vector4 bendParams{};
        float width = 0.0f;
        engine::Vector4 params{};
        float mainTexScaleY = 1.0f;
    };

    float tilingFactor = 1.0f;
    float referenceLength = 205.9f;
    float Width = 1.0f;
    float MinBeamLength = 170.0f;
    float DissolveWidth = 0.3f;
    engine::Color TintColour{1.0f, 0.35f, 0.2f, 1.0f};
    float TintLerp = 0.0f;
    engine::Vector4 StartBendParams{0.2f, 0.0f, 0.0f, 0.0f};
    engine::Vector4 FullBendParams{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector4 EndBendParams{-0.2f, 0.0f, 0.0f, 0.0f};
    float ParamBlend = 0.5f;
    float beamLength = 0.0f;
    float previousWidth = 0.0f;
    bool isGrowing = true;
    float ticker = -1.0f;
    float charge = 1.0f;
    float maxWidth = 0.5f;
    float duration = 5.0f;
    float dissipate = 0.3f;

    // Where the drawn beam runs (the beam sets both every frame).
    engine::Vector3 beamSource{};
    engine::Vector3 beamEnd{};
    // What the view reads.
    Material material;
    bool rendererEnabled = false;
    bool dissolveEmitting = false;
    float beamScaleX = 1.0f;
    // The drawn body, stretched from the source to the end, tinted, thinned
    // with the width, hidden with the renderer.
    engine::Ref<engine::GameObject> body;

    void Fire(float chargeTime, float beamWidth, float beamDuration, float dissipateTime);
    void InitValues();
    void Start() override;
    void LateUpdate() override;
    // The timeline and the drawn length, for a frame of `dt` seconds.
    void Step(float dt);

  private:
    void DrawBody();
};

class LaserBeam : public NetworkObject {
    KAVOX_COMPONENT(LaserBeam, NetworkObject)

  public:
    LaserBeam() = default;

    int damage = 15;
    float damageCounter = 0.0f;
    float damageRate = 0.025f;
    int damageCount = 0;
    float beamWidth = 16.0f;
    float damageBeamWidth = 16.0f;
    engine::Ref<engine::GameObject> attachedTransform;
    float angle = 0.0f;
    engine::Vector3 currentDirection{1.0f, 0.0f, 0.0f};
    engine::Vector3 currentOrigin{};
    std::vector<engine::Ref<engine::GameObject>> damagedColliders;
    float currentLength = 1000.0f;
    float rotationSpeed = 0.0f;
    float life = 2.0f;
    bool hitGroundOnly = true;
    int playerNum = -5;
    float beamStartupDelayCounter = 0.0f;
    float beamStartupDelayDelay = 2.0f;
    float currentWidth = 2.0f;
    engine::Ref<engine::GameObject> targetTransform;
    float visualsWidthM = 0.025f;
    float disappateTime = 0.4f;
    bool dissapating = false;
    engine::Vector3 localPosition{};
    int groundLayer = 0;
    float chargeUpVolume = 0.4f;
    float laserVolume = 0.5f;
    float dissapateVolume = 0.3f;
    float shakeCounter = 0.0f;
    // The drawn line: its two ends and its width.
    engine::Vector3 linePoint0{}, linePoint1{};
    float lineWidth = 0.0f;
    engine::Ref<LaserBeamVisuals> laserBeamVisuals;

    // The local form: a sweeping beam from `origin` at `angle` (radians).
    void Fire(engine::Vector3 origin, float startAngle, float duration, float rotateSpeed,
              engine::Behaviour* originObject, int num);
    // The target form, the one remote call: a beam that follows `target`.
    void FireAt(engine::Vector3 origin, engine::Behaviour* target, float duration,
                engine::Behaviour* originObject, int num);
    void SetGroundLayer(int layerMask);
    bool IsRotating() const { return rotationSpeed > 0.1f; }

    void Awake() override;
    void Update() override;
    // One frame of `t` seconds (the frame step, without the engine's clock).
    void Step(float t);

    // ---- the beam's own steps ----
    void RunAngle(float t);
    void RunLength();
    void DrawLaser();
    void CalculateWidth();
    void RunDamage(float t);

  private:
    void Begin(float duration, engine::Behaviour* originObject, int num);
    void Release(engine::GameObject* collider);
    void Play(const char* clip, float volume);
};

namespace laser_beam {
// The level's shared beam template.
inline constexpr const char* kTemplate = "Laser Beam";
}  // namespace laser_beam
