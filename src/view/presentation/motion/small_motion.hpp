#pragma once
// Small behaviours that decoration and props carry to move, turn, fade or hide
// themselves. Each peer runs its own: nothing here is saved or sent. Whether a
// point is on screen is asked of the level's camera; without one nothing
// counts as on screen (a decoration with no camera to see it does not act as
// if seen).

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class SpriteSM;
class RenderComponent;
class Rigidbody2D;
}  // namespace engine

namespace small_motion {
// On screen, widened by `buffer` on each side; false without a camera.
bool OnScreen(engine::Vector3 p, float xBuffer, float yBuffer);

// Whether a component has done its work of the first enabling; a copy of the
// object (a template's) starts over.
struct Once {
    bool done = false;
    Once() = default;
    Once(const Once&) {}
    Once& operator=(const Once&) {
        done = false;
        return *this;
    }
};
}  // namespace small_motion

// Flickers the alpha of its sprite: smooth fades toward a bright or a dim
// target, or hard blinks between `maxAlpha` and `minAlpha`.
class AlphaFlicker : public engine::Behaviour {
    KAVOX_COMPONENT(AlphaFlicker, engine::Behaviour)

  public:
    float counter = 0.0f;
    float flickerRate = 0.1f;
    float maxAlpha = 0.5f, minAlpha = 0.05f;
    int count = 0;
    engine::Ref<engine::SpriteSM> sprite;
    bool newFlicker = true;
    float to = 1.0f, from = 0.0f;
    float flickerSpeed = 12.0f;
    float variance = 0.25f;

    void OnEnable() override;
    void Update() override;

  private:
    void Apply(float alpha);
};

// Hops its object 3 units up for a tenth of pi seconds, then rests until the
// cycle of six tenths of pi ends.
class Bob : public engine::Behaviour {
    KAVOX_COMPONENT(Bob, engine::Behaviour)

  public:
    float theta = 0.0f, offset = 0.0f;
    void Update() override;
};

// Rolls with its horizontal motion: 4 degrees a unit, times `rotationM`.
class Wheel : public engine::Behaviour {
    KAVOX_COMPONENT(Wheel, engine::Behaviour)

  public:
    float rotationM = 1.0f;
    float prevX = 0.0f;
    void OnEnable() override;
    void Update() override;
};

// Turns to face the nearest player's hero while it is on screen and near.
class LookAtPLayerFlipX : public engine::Behaviour {
    KAVOX_COMPONENT(LookAtPLayerFlipX, engine::Behaviour)

  public:
    float xRange = 80.0f, yRange = 32.0f;
    float checkCounter = 0.0f;
    void OnEnable() override;
    void Update() override;
};

// Hides its child objects while a player's hero is near.
class HideChildrenWhenVekNearby : public engine::Behaviour {
    KAVOX_COMPONENT(HideChildrenWhenVekNearby, engine::Behaviour)

  public:
    std::vector<engine::Ref<engine::GameObject>> children;
    float counter = 0.0f;
    bool isFaded = false;  // the visibility last given to the children (true: shown)
    float xRange = 128.0f, yRange = 64.0f;
    float xOffset = 16.0f, yOffset = 16.0f;
    void Update() override;
};

// Turns in its own space by `axis` x `speed` degrees a second (a fan, a
// windmill's sails).
class ObjectRotate : public engine::Behaviour {
    KAVOX_COMPONENT(ObjectRotate, engine::Behaviour)

  public:
    engine::Vector3 axis{0, 0, 1};
    float speed = 500.0f;
    void Update() override;
};

// At creation, sets its depth by its height: with `LowerIsCloser` a higher
// object sits further back (z grows by a thousandth of its y), with
// `LowerIsFurther` the other way.
class OffsetZbasedOnY : public engine::Behaviour {
    KAVOX_COMPONENT(OffsetZbasedOnY, engine::Behaviour)

  public:
    enum class Type { LowerIsCloser = 0, LowerIsFurther = 1 };
    Type type = Type::LowerIsCloser;
    void Awake() override;
};

// When first enabled, faces left or right with even odds (a draw of its own,
// from where it stands), so rows of the same plant do not all lean one way.
class FlipRandomXScale : public engine::Behaviour {
    KAVOX_COMPONENT(FlipRandomXScale, engine::Behaviour)

  public:
    void OnEnable() override;

  private:
    small_motion::Once once_;
};

// After the frame's moves, stands at the mean of its objects plus `offset`;
// with none it stays where it is.
class FollowAveragePosition : public engine::Behaviour {
    KAVOX_COMPONENT(FollowAveragePosition, engine::Behaviour)

  public:
    std::vector<engine::Ref<engine::Transform>> followingPositions;
    engine::Vector3 offset{};
    void LateUpdate() override;
};

// After the frame's moves, stands where its object stands.
class FollowPos : public engine::Behaviour {
    KAVOX_COMPONENT(FollowPos, engine::Behaviour)

  public:
    engine::Ref<engine::Transform> followTransform;
    void LateUpdate() override;
};

// Sets its quad's colour again whenever the colour changes (from another
// component or an animation), and switches itself off without a quad.
class ForceVertexColourUpdate : public engine::Behaviour {
    KAVOX_COMPONENT(ForceVertexColourUpdate, engine::Behaviour)

  public:
    engine::Ref<engine::SpriteSM> sm;
    engine::Color prevColor;
    void OnEnable() override;
    void Update() override;
};

// When first enabled, moves to depth `zPosition`, keeping x and y.
class ForceZPosition : public engine::Behaviour {
    KAVOX_COMPONENT(ForceZPosition, engine::Behaviour)

  public:
    float zPosition = -1.0f;
    void OnEnable() override;

  private:
    small_motion::Once once_;
};

// Turns each frame so its forward axis points straight away from the main
// camera.
class FaceCamera : public engine::Behaviour {
    KAVOX_COMPONENT(FaceCamera, engine::Behaviour)

  public:
    void Update() override;
};

// Under the camera: grows with the following camera's zoom and moves three
// quarters of the way with it (`positionScaleM`).
class ScaleWithZoom : public engine::Behaviour {
    KAVOX_COMPONENT(ScaleWithZoom, engine::Behaviour)

  public:
    engine::Vector3 localOffset{};
    float positionScaleM = 0.75f;
    void OnEnable() override;
    void LateUpdate() override;

  private:
    small_motion::Once once_;
};

// When first enabled, plays its animation's clip `animName` at `speedFactor`.
class PlayAnimSpeed : public engine::Behaviour {
    KAVOX_COMPONENT(PlayAnimSpeed, engine::Behaviour)

  public:
    std::string animName;
    float speedFactor = 1.0f;
    void OnEnable() override;

  private:
    small_motion::Once once_;
};

// Pulls its 2D body toward its hover height (`startPosition` +
// `levitateOffset`) and toward the mean x of a group, `force` a unit away.
class Physics2DLevitator : public engine::Behaviour {
    KAVOX_COMPONENT(Physics2DLevitator, engine::Behaviour)

  public:
    engine::Ref<engine::Rigidbody2D> rigidBody;
    engine::Vector3 startPosition{};
    float force = 100.0f;
    engine::Vector3 levitateOffset{};
    std::vector<engine::Ref<engine::Transform>> targetAverageXFrom;
    void OnEnable() override;
    void FixedUpdate() override;

  private:
    small_motion::Once once_;
};

// Holds its object at the local place it had at creation (or, with
// `keepUpdatingLockedPosition`, at the one it had this frame) on each physics
// step.
class Physics2DPositionLock : public engine::Behaviour {
    KAVOX_COMPONENT(Physics2DPositionLock, engine::Behaviour)

  public:
    engine::Ref<engine::Rigidbody2D> rigidBody;
    engine::Vector3 startPosition{};
    bool keepUpdatingLockedPosition = false;
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
};

// A glow and a spiral that fade in the first time they come into view (at
// night only, by default), then light their lightning and rest. The glow's
// quad keeps its colour with alpha `glowMax` x the opacity; the spiral's
// alpha is the opacity.
class GrowOnVisible : public engine::Behaviour {
    KAVOX_COMPONENT(GrowOnVisible, engine::Behaviour)

  public:
    float currentOpacity = 1.0f;
    bool hasSetup = false, hasBeenSeen = false;
    engine::Ref<engine::SpriteSM> BackgroundGlow, BackgroundSpiral;
    float growSpeed = 9.0f;
    float sightBuffer = 96.0f;
    bool onlyAtNight = true;
    float forceZDepth = -1000.0f;
    float delay = 0.0f;
    float glowMax = 0.35f;
    engine::Ref<engine::GameObject> lightning;
    std::vector<engine::Ref<engine::RenderComponent>> renderers;

    void OnEnable() override;
    void Update() override;

  private:
    void ForceZ();
    void ApplyOpacity(float o);
    void SetRenderers(bool on);
};
