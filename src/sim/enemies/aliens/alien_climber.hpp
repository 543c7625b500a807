#pragma once
// The alien that clings to the walls and ceilings of the block grid. Its brain
// holds the climb button with a direction; the climber then sticks to the
// surface that way, crawls along it, takes inner and outer corners in two
// straight legs at 40 units a second, and drops off when the surface ends, when
// the block it holds breaks, when it is hurt or when the brain lets go. On the
// ground it moves as any alien. Every peer runs the same climbing on the unit's
// synced input.

#include <optional>

#include "enemies/aliens/alien.hpp"
#include "net/ids.hpp"
#include "units/direction_enum.hpp"
#include "units/grid_probe.hpp"

class AlienClimber : public Alien {
    KAVOX_COMPONENT(AlienClimber, Alien)

  public:
    // Corner moves run at this speed on both legs.
    static constexpr float kTransitionSpeed = 40.0f;
    // How long a corner move forces its two keys on each frame.
    static constexpr float kTransitionKeyTime = 0.075f;

    float maxRoofClimbSpeedMod = 0.8f;
    bool slowRoofClimb = true;
    float climbStunTime = -0.1f;
    float wallStickDistance = 15.0f;
    float roofStickDistance = 12.0f;
    DirectionEnum wallTransitionToAttachDirection = DirectionEnum::None;
    DirectionEnum wallTransitionTravelDirection = DirectionEnum::None;
    engine::Vector3 wallTransistionToPoint{};
    // The forced keys of a corner move (down, up, right, left), kept apart from
    // the controller's own held-key timers, which mean other things.
    float forceDownTime = 0.0f, forceUpTime = 0.0f, forceRightTime = 0.0f, forceLeftTime = 0.0f;
    // The last wall ray: its hit, none when it missed.
    std::optional<GridProbe::Hit> raycastHitWalls;

    virtual bool CanClimb() const { return health >= 1 && climbStunTime <= 0.0f; }
    bool Transitioning() const { return wallTransitionToAttachDirection != DirectionEnum::None; }
    bool OnWall() const {
        return wallAttachDirection == DirectionEnum::Left ||
               wallAttachDirection == DirectionEnum::Right;
    }

    // Holds the climb button and the named directions, and has the brain keep
    // holding them.
    void ForceClimbing(bool leftClimb, bool rightClimb, bool topClimb);
    // Runs the start-up at once, for climbers made outside the usual order.
    void ForceStart() { Start(); }
    // Thrown sideways or down out of an egg: the brain does not stick to the
    // ceiling on spawn.
    void DontStickToRoofOnSpawn();

    // Made during play (let out of a nest, grown out of a chest): it comes to
    // life on every peer at one moment, the decision delay after its owner
    // made it, and holds still until then.
    void SetSpawnState(float xI_, float yI_, bool tumble, bool useParachuteDelay, bool useParachute,
                       bool onFire, bool isAlert) override;

    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Start() override;
    void Update() override;
    void CheckInput() override;
    void CheckFacingDirection() override;
    void AnimateHanging() override;
    void ChangeFrame() override;
    void AnimateWallDrag() override;
    void AnimateWallAnticipation() override { wallClimbAnticipation = false; }
    void AnimateWallClimb() override;
    void RunMovement() override;
    bool CanCheckClimbAlongCeiling() override { return !ducking; }
    virtual void AnimateWallClimbTransition();

    void CheckFacingDirectionOnFrameChange();
    void RunWallClimbMovement();
    void RunWallClimbTransitionMovement();
    // The forced keys of a corner move, in the order down, up, right, left.
    void RunClimbForcedInput();

  protected:
    // The sheet's moving cycle along a surface (24 columns; the hugger's 4).
    int moveCycleColumns = 24;
    // Starts a corner move onto `onto` going `travel` towards (tx, ty).
    void StartTransition(DirectionEnum onto, DirectionEnum travel, float tx, float ty);
    bool HeldBlockLost() const;
    void Detach() { wallAttachDirection = DirectionEnum::None; }
    // Turns a wall frame: rotation, vertical scale, offset (0, -8).
    void WallPose();
};
