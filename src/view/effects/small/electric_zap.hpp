#pragma once
// The electric zap: a jagged bolt that grows from its start to its end in a
// fixed time, deals its damage to what is at the end when its head arrives,
// flickers while it lasts, shrinks away from the start and may then jump on to
// an enemy in front of it, with a range that shrinks at each jump.
//
// ElectricZap is the attacker's configuration (a component on the attacking
// hero); its Create is the one road in for lightning weapons and electric
// blows. The chain searches for enemies of the attacker's own side.

#include <vector>

#include "core/pools/poolable_effect.hpp"
#include "engine/engine.hpp"
#include "engine/math/vector.hpp"
#include "units/damage_object.hpp"

namespace engine {
class LineRenderer;
class ParticleSystem;
}  // namespace engine
class Unit;
class Shrapnel;

namespace Effects {
class ElectricZapLineElement;
}

class ElectricZap : public engine::Behaviour {
    KAVOX_COMPONENT(ElectricZap, engine::Behaviour)

  public:
    float MaxDeviation = 5.0f;
    float MaxLife = 0.35f;
    // Scale of the sideways offsets along the bolt; 0 at both ends pins them.
    float (*ElectricCurve)(float t) = [](float t) { return 4.0f * t * (1.0f - t); };
    engine::Ref<engine::ParticleSystem> SparkParticles;
    bool particleSparks = true;
    bool shrapnelSparks = false;
    engine::Ref<Shrapnel> sparkShrapnelPrefab;
    bool UseBezier = true;
    float BezierFrontDistance = 10.0f;
    float ZapDuration = 0.1f;
    float MinTimeBeforeReposition = 0.1f, MaxTimeBeforeReposition = 0.2f;
    engine::Ref<Effects::ElectricZapLineElement> zapEffect;
    // The side the attacker is on: whom a chain may jump to. Taken from the
    // unit on the same object when there is one.
    int playerNum = 0;

    // One bolt from `start` to `end` dealing `damage` to `unit` or `target`;
    // chain count and range -1 for a single bolt, else the jumps, the first
    // jump's range and the facing (+1 or -1).
    Effects::ElectricZapLineElement* Create(engine::Vector3 start, engine::Vector3 end,
                                            const DamageObject* damage, Unit* unit,
                                            engine::GameObject* target, int chainCount,
                                            int chainRange, int chainDirection);
    // The side whose enemies a chain looks for.
    int ChainPlayerNum() const;
};

namespace Effects {

class ElectricZapLineElement : public engine::Behaviour, public PoolableEffect {
    KAVOX_COMPONENT(ElectricZapLineElement, engine::Behaviour)

  public:
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<ElectricZap> zapController;
    engine::Ref<Unit> zappedUnit;
    engine::Ref<engine::GameObject> zappedGameObject;
    bool hasDamageObject = false;
    DamageObject damageObject;
    int chainCount = 0;
    int chainXRange = 32;
    int chainDirection = 0;
    std::vector<engine::Vector3> nodes;
    std::vector<engine::Vector3> segmentVectors;
    std::vector<float> segmentLengths;
    std::vector<engine::Vector3> linePoints;
    engine::Vector3 sideways;
    float tailPosition = 0.0f, headPosition = 0.0f;
    float animationSpeed = 0.0f;
    float redrawTimer = 0.0f;
    float pathLength = 0.0f;
    bool hasDealtDamage = false;
    // The points drawn this frame (what the line shows).
    int drawnPoints = 0;

    void Setup(ElectricZap& controller, engine::Vector3 start, engine::Vector3 end,
               const DamageObject* damage, Unit* unit, engine::GameObject* target, int chainCount,
               int chainRange, int chainDirection);
    void CalculateLightning(engine::Vector3 start, engine::Vector3 end);
    void UpdateLightningTrail(float dt);
    void PerformZap();

    void EffectResurrect() override;
    void EffectDie() override;
    void EffectFirstUpdate() override { SetDoneFirstUpdate(true); }
    void Awake() override;
    void Start() override { EffectFirstUpdate(); }
    void Update() override;

    static engine::Vector3 CalculateBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                engine::Vector3 p2, engine::Vector3 p3);
};

}  // namespace Effects
