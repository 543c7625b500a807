#pragma once
// A boulder that sits still until it is set off, then rolls along the ground in
// a fixed direction: it crushes the units it touches, chews through weak blocks
// at the cost of speed, rebounds from strong ones, bounces when it drops off a
// ledge and breaks apart after a fixed rolling time. The host decides when it
// starts (from its own view and the damage it saw) and tells every peer; in
// network play every peer, the host too, starts it the decision delay after
// the host's word, on the host's clock, so it rolls on the same frames
// everywhere.

#include "ai/decision_time.hpp"
#include "objects/doodad_destroyable.hpp"

class RollingBoulder : public DoodadDestroyable {
    KAVOX_COMPONENT(RollingBoulder, DoodadDestroyable)

  public:
    RollingBoulder();

    bool waitForDamage = true;
    bool hasBeenDamaged = false;
    // -1 rolls left, +1 rolls right.
    int launchDirection = -1;
    bool hasLaunched = false;
    float launchSpeed = 200.0f;
    float minSpeed = 5.0f;
    float collisionSlowdownPerBlock = 20.0f;
    float bounceThreshold = -90.0f;
    float bounciness = 0.3f;
    float distancePerFrame = 4.0f;
    int rollingFrame = 0;
    float lastXFramePosition = 0.0f;
    float lastBoulderPuffX = 0.0f, lastBoulderDustX = 0.0f;
    int maxRollTime = 6;
    float rollTimer = 0.0f;
    std::string rollingSound = "boulder_roll";

    // The shipped boulder's body: three cells across, 40 units wide and high,
    // resting on the ground and not stuck to the terrain, 40 health.
    void SetUpThreeCellsAcross();

    void Start() override;
    void Update() override;
    bool Damage(DamageObject damage) override;
    void Death() override;
    void RunXMovement(float t) override;
    void Bounce() override;
    bool GroundBelowInadiquate(float hitRatio) override;

    // Every peer: starts rolling, once, at the host's moment (offline at
    // once). Sent by the host alone; a second word while one waits or after
    // the start changes nothing.
    void Launch();
    // Whether the host's word waits here for its moment.
    bool LaunchWaits() const { return launching_.waiting; }
    // The same, for scripted starts on this peer.
    void StartRolling();
    // One sideways probe from `origin`: may shorten `step` and change the speed.
    void CollideWithBlocks(engine::Vector2 origin, float& step);

    // A joiner's copy stands still where the level placed it: the host's may
    // wait for its moment or roll already.
    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;

  private:
    decision_time::Pending launching_;

    void LaunchHere();
    bool ShouldLaunch();
    // Rolls on, as the frames would have, the whole frames that the clock of
    // `clock` stands past `moment` (a joiner's catching up), at most a second.
    void RollOnFramesPast(double moment, const PID& clock);
};
