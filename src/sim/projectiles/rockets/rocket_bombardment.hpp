#pragma once
// Bombardments fall from above the screen on a target area. Each draws an aiming
// line ahead of itself that grows until it meets the ground, where a cross marks
// the impact point; the line then fades and the cross stays until the blast.
//
// RocketBombardment is the airstrike salvo's rocket (and the one a launch rocket
// calls down): it burns the ground and sets the units round its blast alight.
// ShellBombardment is the heavier shell of the level's bombardments and of the
// soldiers' artillery calls: a bigger blast, dealt on every peer that runs it,
// and a whistle that falls in pitch. RocketLaunch is a rocket that calls one
// bombardment rocket down from the sky when it goes off.

#include "projectiles/rockets/rocket.hpp"

namespace engine {
class AudioSource;
class LineRenderer;
}  // namespace engine

// The impact marker: shown where the aiming line met the ground, it outlives
// its shot and fades out by itself once told to go.
class BombardmentCross : public engine::Behaviour {
    KAVOX_COMPONENT(BombardmentCross, engine::Behaviour)

  public:
    bool shown = false;
    bool leaving = false;
    float fade = 1.0f;

    void Show(engine::Vector3 at);
    void GoAway();
    void Update() override;
};

class RocketBombardment : public Rocket {
    KAVOX_COMPONENT(RocketBombardment, Rocket)

  public:
    // The aiming line in use and its two alternatives (the salvo's colours).
    engine::Ref<engine::LineRenderer> line, lineWhite, lineBlue;
    engine::Ref<BombardmentCross> cross;
    engine::Vector3 lineTarget;
    engine::Vector3 lineOrigin;
    float lineM = 0.0f;
    bool runningLine = true;
    float lineFadeTime = 0.3333f;
    float lineFadeSpeed = 3.0f;
    float accelerationSpeed = 0.0f;
    float lineGrowSpeed = 2.0f;
    // When set the rocket splits into this shot instead of exploding.
    engine::GameObject* spawnProjectileOnDeath = nullptr;

    // The salvo's colour counter: default, white, blue in turn, across salvos
    // too (one count per game world).
    static int& redWhiteAndBlueCount();
    // The next colour of the salvo's cycle for this rocket.
    void RedWhiteAndBlue();
    // Remote call (the owner): the line of salvo colour 0 (default), 1 (white)
    // or 2 (blue).
    void UseLine(int colour);

    void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
              engine::Behaviour* firedBy_) override;
    // Exactly where it is: falling shots are drawn without rounding.
    void SetPosition() override;
    using Projectile::SetPosition;
    void Update() override;
    // A shot that goes without a blast (the level ending) takes its cross along.
    void OnDestroy() override;

  protected:
    // The shared frame: three movement steps at a third of the frame time, the
    // smoke, the life and the aiming line; false once the shot has gone.
    bool RunBombardmentFrame();
    void RunAimingLine(float t_);
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
    void RemoveCross();
};

class ShellBombardment : public RocketBombardment {
    KAVOX_COMPONENT(ShellBombardment, RocketBombardment)

  public:
    engine::Ref<engine::AudioSource> whistle;

    void Start() override;
    void Update() override;
    // A copy owned by another peer only flies: it bursts where and when its
    // owner's copy tells it, so every peer's blast breaks the same ground. A
    // shell of no network id, which every peer fires alike, flies and bursts
    // by itself.
    void RunProjectile(float t_) override;
    // The shell bursts on the ground, never on a unit in its way: a unit stands
    // where its owner's peer has it, so a burst on a unit would come at different
    // places on different peers. Its blast catches the units round the burst.
    void HitUnits() override {}
    // The wall it meets takes its damage from the blast, on every peer alike.
    void Bounce(const ProjectileRayHit& hit) override;

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
};

class RocketLaunch : public Rocket {
    KAVOX_COMPONENT(RocketLaunch, Rocket)

  public:
    engine::GameObject* rocketBombardmentPrefab = nullptr;
    // Call it down on a random player rather than near the launch rocket.
    bool seekPlayer = true;

    // The side of the next call's offset and the offset's step counter, shared by
    // the launch rockets of one game world.
    static int& offsetSide();
    static int& offsetAmount();

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
};

namespace rocket_templates {
inline constexpr const char* kRocketBombardment = "Rocket Bombardment";
inline constexpr const char* kShellBombardment = "Shell Bombardment";
inline constexpr const char* kRocketLaunch = "Rocket Launch";
// The shells of the level's bombardments and of the soldiers' artillery calls.
engine::GameObject* ShellBombardmentTemplate();
}  // namespace rocket_templates
