#pragma once
// A bot drives a player slot: it follows its leader's hero, turns on enemies
// near the leader, fires at enemies in front of it and, with no living leader,
// goes to the nearest caged prisoner and shoots it free, then on toward the
// level's end. A bot with no leader at all leads: it plays toward the level's end.
// The path finder is not there yet, so the bot walks straight at its goal and
// jumps at walls, gaps and goals above it.

#include "engine/engine.hpp"
#include "units/unit_input_source.hpp"

class TestMarvadiAnim;
class Unit;
class Cage;

class BotBrain : public engine::Behaviour {
    KAVOX_COMPONENT(BotBrain, engine::Behaviour)

  public:
    enum class QuarrowMode : int { Conga = 0, Aggro = 1 };

    engine::Ref<TestMarvadiAnim> unit;
    engine::Ref<TestMarvadiAnim> leadingVek;
    engine::Ref<Unit> aggroTarget;
    QuarrowMode aggroMode = QuarrowMode::Conga;
    float timeAggroOnThisTarget = 0.0f;
    float aggroCheckDelay = 0.0f;
    int aggroRange = 200;
    engine::Ref<Cage> rescueTarget;
    // The slot has a leader to follow. A bot without one leads: it heads for the
    // level's end (see LevelEndGoal) instead of waiting by cages for a leader.
    bool hasLeaderSlot = true;

    void SetUnit(TestMarvadiAnim* u);
    void SetUnitToFollow(TestMarvadiAnim* u);
    UnitButtons GetInput();
    void CheckForAggroTarget();
    void Update() override;

    // Which way to step to stand beside a goal in the same row: -1 left, 1 right,
    // 0 when the hero is not in the goal's row or more than a column away.
    static int StepBesideGoal(int heroCollumn, int heroRow, int goalCollumn, int goalRow);

    // Where the level ends for a bot that plays it: the extraction helicopter
    // once it has come down, else the final checkpoint, else the far right.
    static engine::Vector3 LevelEndGoal(const TestMarvadiAnim& hero);

  private:
    // Walks toward x (and up toward y), jumping where the way is blocked.
    void MoveToward(UnitButtons& b, float x, float y) const;
    bool Faces(float x) const;
};

// The slot a bot on `player` follows: another player's slot, a remote one first.
int FindRemotePlayerToFollow(int player);
