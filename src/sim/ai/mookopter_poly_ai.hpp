#pragma once
// The enemy helicopter's brain. Before its first frame it measures a flight
// box around its start: how far it may fly left and right (walls keep it 64
// away) and how low and how high at each end. Idle, it looks about and turns
// every 1.2 s. Alerted, each time its queue runs empty it takes the next step
// of a fixed cycle of attack runs: across to the left end (bombing on the
// way), a dive at the hero there, up, across to the right end, a dive, up,
// and round again. Its owner sends every change of the cycle to the others;
// in network play a pass's bombs wait 0.5 s from the frame its queue starts,
// which is the same frame on every peer (the owner's think comes a tenth of a
// second before it, and the others never think).

#include "ai/kopter_pattern.hpp"
#include "ai/tank_poly_ai.hpp"

class Mookopter;

class MookopterPolyAI : public TankPolyAI {
    KAVOX_COMPONENT(MookopterPolyAI, TankPolyAI)

  public:
    KopterPattern kopterPattern = KopterPattern::Hovering;
    float xMin = 0.0f, xMax = 0.0f;
    float xMinMinHeight = 0.0f, xMaxMinHeight = 0.0f;
    float xMinMaxHeight = 0.0f, xMaxMaxHeight = 0.0f;
    float startX = 0.0f, startY = 0.0f;
    float groundHeight = 128.0f;
    float bombDelay = 0.0f;
    float xMinDescending = 0.0f, xMaxDescending = 0.0f;
    bool checkBlocksAfterEdit = false;
    float lastTurnTime = 0.0f;
    // Whether the box has been measured.
    bool measured = false;

    void InitialSetup() override;
    void Update() override;
    void Think() override;
    void DoIdleThink() override;
    void DoAlertedThink() override;
    void RunQueue() override;
    void GetInput(UnitBrainButtons& b) override;
    void Attract(float, float) override {}
    void HearSound(float, float) override {}
    void Blind() override {}
    virtual void CheckKopterExtents();
    // The owner's step of the cycle: taken only from the brain's owner; a
    // value outside the cycle is dropped.
    void SyncPattern(int pattern);
    // A pass across starts on every peer alike: its bombs wait from there.
    void OrdersStarted() override;

  private:
    void QueueDive(float endX, float lowest, float highest, float heroX, float heroY);
};
