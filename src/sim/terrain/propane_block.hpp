#pragma once
// The gas cylinder, two cells long. Set off, it does not explode where it
// stands: it takes off like a rocket along its own length, accelerating,
// smashing through soft ground and crushing units against walls, and explodes
// as a barrel when its 1.25 s of flight end or it strikes metal. The oil tank is
// its oil-filled kind: its cap blows off, it flies backwards for 3 s spraying
// oil, pierces up to ten blocks and ends stuck in the last one it meets.
//
// Offline a tank set off takes off at once. In network play the host decides
// the moment: a tank set off on the host takes off the decision delay later,
// on the host and on every other peer alike (the host's word names the
// moment); one set off on another peer first asks the host, once. So every
// peer's flight starts on one frame, and its blasts break the same ground.
// What strikes a flying tank (a shot, a blast) bursts it the same way: the
// host decides the moment and every peer bursts on it. The flight's own end
// (its time out, metal ahead, the helicopter boss) runs alike on every peer
// and bursts at once.

#include "ai/decision_time.hpp"
#include "terrain/barrel_block.hpp"

namespace engine {
class AudioSource;
}

class PropaneBlock : public BarrelBlock {
    KAVOX_COMPONENT(PropaneBlock, BarrelBlock)

  public:
    bool flying = false;
    float flyingTime = 0.0f;
    float flyingCounter = 0.0f;
    float flyingSpeed = 0.0f;
    bool rolled = false;
    float startZAngle = 0.0f;
    bool clearedBlocks = false;
    // The looping roar of its jet, made at its first launch.
    engine::AudioSource* blastSound = nullptr;

    static constexpr float kFlightTime = 1.25f;
    static constexpr float kStartSpeed = 40.0f;
    static constexpr float kAcceleration = 300.0f;

    void FirstFrame() override;
    void Rotate(int direction) override;
    void Collapse(float xI, float yI, float chance) override;
    bool Push(float xINormalized) override;
    bool ShouldEnable() const override { return true; }
    void Update() override;
    void ResetBlock() override;
    void ClearBlock() override;
    bool RollOver(int direction) override;
    void FinishRoll(float final_zAngle) override;
    void Land() override;
    void Explode() override;
    // Sets the tank off (above). A remote call from any peer to the host, as a
    // peer asks for the host's decision; one in flight, or waiting for its
    // moment already, does nothing.
    virtual void Launch();
    // Every peer but the host: the host set the tank off; it takes off at the
    // host's moment. One waiting or in flight already does nothing.
    void LaunchRPC();
    // The host's moment of the take-off, while it waits.
    decision_time::Pending launchMoment;
    // Whether this peer has asked the host to set the tank off.
    bool askedLaunch = false;
    // Bursts the flying tank, struck in flight (as Launch sets it off): a
    // remote call from a peer to the host, which takes it only from a peer
    // whose word that the tank broke it would take; one not flying, or whose
    // burst waits already, does nothing.
    void Burst();
    // Every peer but the host: the host burst the flying tank; it bursts at
    // the host's moment. One neither flying nor about to, or whose burst
    // waits already, does nothing.
    void BurstRPC();
    // The host's moment of the burst, while it waits.
    decision_time::Pending burstMoment;
    // Whether this peer has asked the host to burst the tank.
    bool askedBurst = false;

    // The direction the tank's top points (its local up axis).
    engine::Vector2 UpAxis() const;

  protected:
    // The take-off itself, on the moment decided.
    virtual void TakeOff();
    // Takes off when the host's moment has come.
    void TakeOffWhenDue();
    // The burst itself: on the moment decided, or at the flight's own end.
    void BurstNow();
    // Bursts when the host's moment has come; true when it burst.
    bool BurstWhenDue();
    // The shared start of a flight: false when the tank already flies.
    bool StartFlight(float seconds);
    void DisturbSurroundings();
    void StopBlastSound();
    void PushThroughDoorsAndFragileThings();
    void PropaneUpdate();
    void Shake(float t_);
    // The cell beside a lying tank that it also fills (-1 left, 1 right, 0 none).
    int SideCell() const;
    // Whether the flight has struck the helicopter boss (and, on the tank's
    // owner, the report of it to every peer).
    bool MeetsTheHelicopterBoss(engine::Vector2 d);
    bool warnedBoss_ = false;
};

namespace World {

class OilTankBlock : public PropaneBlock {
    KAVOX_COMPONENT(OilTankBlock, PropaneBlock)

  public:
    float _oilSpewCounter = 0.0f;
    bool _capGibbed = false;
    bool _stuck = false;
    bool _hasSprayed = false;
    int _blockPierceCount = 10;
    // Oil blobs thrown while it flies (seconds apart) and their life.
    static constexpr float kSpewEvery = 0.025f;
    static constexpr float kOilTankFlightTime = 3.0f;

    void DamageInternal(int damage, float xI, float yI) override;
    void Update() override;
    void Launch() override;
    void ResetBlock() override;

  protected:
    void TakeOff() override;

  private:
    void Fly();
    void Stick(int c, int r, float bx, float by);
};

}  // namespace World
