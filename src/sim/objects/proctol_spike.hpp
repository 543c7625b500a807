#pragma once
// A retractable spike in a sheath: when a unit crosses its line it shakes for a
// moment, springs out, impales (or, pointing sideways, crushes) what it meets,
// stays out for 2 s, retracts and re-arms.

#include "engine/math/vector.hpp"
#include "objects/impaler.hpp"
#include "objects/live_count.hpp"

class ProctolSpike : public Impaler {
    KAVOX_COMPONENT(ProctolSpike, Impaler)

  public:
    enum class State : int {
        Armed = 0,
        Triggered = 1,
        Warning = 2,
        Releasing = 3,
        Idle = 4,
        Retracting = 5,
        Settling = 6
    };
    State state = State::Armed;
    engine::Vector3 retractedPosition;
    float timer = 0.0f;
    int protrusionHeight = 28;
    engine::Vector3 offset;
    bool isHorizontal = false;
    engine::Vector2 initPos;
    // How far below the place it is put its sheath lies (a level puts it in
    // the open cell over the floor; it rests in the floor's top).
    float sheathDepth = 0.0f;
    std::string triggeredSound = "spikes_spring", retractSound = "spikes_retract";

    void Start() override;
    void Update() override;
    // Every peer: a unit crossed the line; only an armed spike springs.
    void Trigger();
    bool EvaluateImpalent(TestMarvadiAnim* unit) override;
    void SnapUnitToPosition(Unit* unit) override;
    // Retracted in its sheath it takes no hits.
    bool Damage(DamageObject damage) override;
    // The units about the spike that move onto it (or every one, on the frame it
    // reaches full length) are impaled, crushed or burnt by it.
    void ImpaleScan(bool extended);
    // Whether a unit moving at (xI, yI) counts as coming onto a spike pointing
    // along `up`: slow falls (under 70) count as standing still.
    static bool MovesOntoSpike(float xI, float yI, engine::Vector3 up, bool horizontal);

  private:
    bool RunPhase(float t);
    void TriggerTest();
    LiveCount<ProctolSpike> live_;
};
