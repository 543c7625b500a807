#pragma once
// A live trigger of the running level. Only what the level map calls so far.

class Unit;

class Trigger {
  public:
    virtual ~Trigger() = default;
    // An enemy died; enemy-death triggers count it.
    virtual void EvaluateEnemyDeathEvent(Unit* unit);
};
