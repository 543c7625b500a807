#pragma once
// A lift: a platform hung on a wire from the ceiling above it that moves
// straight up or down between ledges when a switch tells it to, at 120 units a
// second, stopping level with the first ledge two columns to its left or right.
// While moving it crushes units caught between it and the terrain. When the
// block it hangs from goes it shakes, falls and bursts on the ground below.
//
// The host decides every move: a go call anywhere is sent to the host, which
// starts it on every peer with the host's own position of the lift; each peer
// then runs the motion itself. A call from any other peer never moves a lift
// (neither to the place it names nor at all). A peer that joins gets the
// position of a lift that has moved.

#include <string>

#include "engine/object/ref.hpp"
#include "objects/doodad.hpp"

namespace engine {
class AudioSource;
class SpriteSM;
}  // namespace engine

class Elevator : public Doodad {
    KAVOX_COMPONENT(Elevator, Doodad)

  public:
    // The sound sets: "effort" as it starts, "hit" as it stops.
    static constexpr const char* kSounds = "Elevator";
    Elevator() { attatchToTerrain = false; }

    // ---- template values ----
    float elevatorTop = 33.0f, elevatorBottom = -11.0f;
    float speed = 120.0f, terminalVelocity = -400.0f;
    // The wire's drawing (a child stretched up to the ceiling), or none.
    engine::Ref<engine::SpriteSM> elevatorWires;
    std::string elevatorMoving;

    // ---- state ----
    float ceilingY = 10000.0f, floorY = -10.0f;
    float targetY = 0.0f;
    bool moving = false, falling = false, collapsed = false, checkedPosition = false;
    float shakeCounter = 0.22f;
    bool landed = false;

    void Start() override;
    void Update() override;
    // Hung from the ceiling, it is not attached to the ground below.
    void AttachDoodadToGround() override {}
    // The block it hangs from went: it shakes, then falls.
    void Collapse() override;

    // Asks for a move up (down): the host starts it everywhere.
    void GoUp();
    void GoDown();
    // A switch's call: the same ask as GoDown.
    void Activate();
    // Every peer: a move from (newX, newY), the host's position of the lift.
    // Sent by anyone: from the host it moves the lift; from another peer the
    // host answers with its own move and every other peer drops it.
    virtual void GoUpRPC(float newX, float newY);
    virtual void GoDownRPC(float newX, float newY);

    virtual void CheckPosition();
    void SetElevatorWires(float height);
    void SetPosition();
    void SetPosition(float xOffset);
    // The first stop above (below) the lift, as the ledges of the level as
    // loaded give it.
    float FindStopUp() const;
    float FindStopDown() const;

    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;

  protected:
    // Whether a go call may move the lift here; a call from another peer to
    // the host makes the host start its own move with `up`.
    bool TakeMove(bool up);
    virtual void StartMoving();
    virtual void AccelerateUp(float dt);
    virtual void AccelerateDown(float dt);
    virtual void HitUnits();
    virtual void StartMoveDown();
    void StopElevator();
    void RunFall(float dt);
    float FallGroundHeight(float bottom);
    void Land();
    void SendMove(bool up);
    engine::AudioSource* audio_ = nullptr;
};

// The giant lift: it slides down and to the right to a floor far below; set
// off toward no floor at all, it ends the level in success 0.75 s later (the
// host's decision; the level's end reaches every peer).
class GiantElevator : public Elevator {
    KAVOX_COMPONENT(GiantElevator, Elevator)

  public:
    bool hasDoneVictory = false;
    float victoryDelay = 0.0f;

    void Update() override;
    void CheckPosition() override;

  protected:
    void StartMoveDown() override;
    void StartMoving() override;
    void AccelerateDown(float dt) override;
};
