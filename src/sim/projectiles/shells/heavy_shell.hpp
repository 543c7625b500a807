#pragma once
// The heavy shell: a lobbed artillery shell that leaves the barrel fast, brakes,
// and dips into an arc under growing gravity, trailing smoke. When its template
// gives it an impact cross it runs a ghost of itself ahead at twice its pace and
// draws the ghost's path in the firing player's colour, with the cross where the
// ghost first meets a wall. It lands in a large explosion, dealt on every peer
// that runs it. A copy made as its owner's late word arrives starts where the
// owner's shell stands by then.

#include "projectiles/lobbed_shot.hpp"
#include "projectiles/projectile_controller.hpp"

namespace engine {
class LineRenderer;
}

class HeavyShell : public LobbedShot {
    KAVOX_COMPONENT(HeavyShell, LobbedShot)

  public:
    bool reduceCameraShake = false;
    bool smokeTrail = true;
    bool longerTrail = false;
    bool thickTrail = false;
    bool speedTrail = false;
    float trailFrequency = 0.334f;
    // The prediction trail being drawn (null between trails).
    engine::Ref<engine::LineRenderer> createdTrail;
    // Smoke puffs made so far, and prediction trails started.
    int smokePuffs = 0;
    int predictionTrails = 0;

    void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
              engine::Behaviour* firedBy_) override;
    void Update() override;
    void RunProjectile(float t_) override;
    void Damage(int damage_, DamageType type, float xI_, float yI_, float damageDelay,
                int newPlayerNum) override;
    // A shell that goes without a blast (the level ending) takes its cross along.
    void OnDestroy() override;
    virtual void RunPredictionTrail();
    virtual void RunSmokeTrail();

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;

  private:
    ProjectileController::ArrivalCatchUp arrival;
    void RemoveCross();
    // The braking or dipping change to a velocity at flight clock d, over t_.
    static void Dip(float d, float t_, float& vx, float& vy);
};

namespace shell_templates {
inline constexpr const char* kHeavyShell = "Heavy Shell";
}  // namespace shell_templates
