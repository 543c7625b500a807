#pragma once
// The older brain of an enemy vehicle, on the vehicle's object beside its
// `Tank`. The owner thinks at intervals of the brain's own choosing (the think
// counter holds the seconds left to the next think) and sends its state after
// each think as every older brain does. A quiet tank looks ahead three times,
// looks with a turn once and patrols once in every five thinks; once it has
// seen a player it alternates between aiming its weapon at that player (every
// peer hears the target from the owner) and a pause of two seconds.
//
// Its buttons are offered as a tank's (`GetTankMovement`) or a helicopter's
// (`GetKopterMovement`). The vehicles drive from the newer brains, so the
// templates decide whether one of these rides along; no vehicle polls them.
//
// Its patrol extent is measured from the blocks beside the tank: a side opens
// only when the first two steps have floor and no wall, and then reaches 16
// units past the open steps counted from the third to the fifth.
//
// `TankAIBig` is the big tank's variant: a fixed extent around where it first
// stood, a look behind as well as ahead while it is on screen, a long pause
// after the first sighting of its life, no patrol, and its special when a
// player comes close.

#include "ai/enemy_ai.hpp"

class Tank;

class TankAI : public EnemyAI {
    KAVOX_COMPONENT(TankAI, EnemyAI)

  public:
    engine::Ref<Tank> tank;
    int notFoundCount = 0;
    float tankSightXRange = 200.0f;
    float tankSightYRange = 90.0f;
    float turnThinkDelay = 1.5f;

    void Awake() override;
    void Start() override;
    void Update() override;
    // The vehicle's buttons come from the movement queries below.
    void GetInput(UnitBrainButtons&) override {}

    bool ReadyToThink() const { return thinkCounter < 0.0f; }
    void Think() override;
    virtual void DoAwareThink();
    virtual void DoUnawareThink();
    virtual void ThinkAboutSpecial() {}
    virtual void ThinkLookForPlayer(float timeM, bool turnAround);
    virtual void ThinkPatrolMove(float timeM);
    virtual void ThinkAboutShooting();
    virtual void GetKopterMovement(bool& up, bool& down, bool& left, bool& right, bool& fire,
                                   bool& fireLeft, bool& fireRight, bool& special);
    virtual void GetTankMovement(bool& left, bool& right, bool& fire, bool& fireLeft,
                                 bool& fireRight, bool& special);
    virtual void Land();
    virtual void HitGround() {}

    virtual void ForgetPlayer();
    virtual void TurnAround();
    virtual void CheckNearbyBlocks();
    bool IsPlayerThisWay(int direction) const;

  protected:
    // The next think comes d seconds from now.
    void Wait(float d) { thinkCounter = d; }
    float TankX() const;
    float TankY() const;
    int Facing() const;
    // A look with the sighting box in the given direction; on a sighting the
    // brain becomes aware and shows its "!" everywhere.
    bool LookWithSightBox(int direction);
    void BecomeAwareAfterSighting();
    // The waking step of the older brain, without this family's turn.
    void WakeAsEnemy() { EnemyAI::Awake(); }
    // The tank's side of the step: the tank placed at `edge`, brought to a halt,
    // and the next think at once.
    void StopAtEdge(float edge);
    // While moving: the press toward the way it walks, or a halt at the extent
    // it has reached.
    void Drive(bool& left, bool& right);
    // The common start of the extent survey: the extents opened wide, the
    // ground looked for under the vehicle (none: the brain switches off and
    // keeps a cell either way, and the result is false), the vehicle set on
    // it, and the cell it stands in.
    bool GroundCell(int& r, int& c);
    // The start every think shares: false (and the think ends) with no
    // vehicle, a dead one (the brain switches off) or a weapon still firing
    // (idle, and a look again in 0.2 s); otherwise a think counted and the
    // next one a second away.
    bool StartThink();
    // The one-frame presses asked for since the last frame, taken once.
    void TakeOneFramePresses(bool& left, bool& right);
};

class TankAIBig : public TankAI {
    KAVOX_COMPONENT(TankAIBig, TankAI)

  public:
    float startX = -100.0f;
    bool firstSighting = true;
    bool hasStartX = false;

    void Awake() override;
    void ThinkAboutSpecial() override;
    void ThinkLookForPlayer(float timeM, bool turnAround) override;
    void ThinkPatrolMove(float) override { Wait(0.2f); }
    void CheckNearbyBlocks() override;
    void GetTankMovement(bool& left, bool& right, bool& fire, bool& fireLeft, bool& fireRight,
                         bool& special) override;
    void BecomeAware(bool turnAround);

  private:
    // The pause after a sighting: a long one the first time.
    void AwarePause(float a);
};
