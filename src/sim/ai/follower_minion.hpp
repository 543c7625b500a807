#pragma once
// What makes an armed civilian fight on a hero's side. It adopts the nearest
// hero as its leader and hands itself to that hero's player (the object goes to
// the player's peer, and the player counts it among its minions). It marches
// with the group toward the next checkpoint not yet reached on the right, falls
// back to its leader when it gets too far ahead, climbs where its route climbs,
// and turns and fires at enemies it can see. It gives the six buttons a player
// would; the civilian's brain forwards them once the civilian is armed.
//
// Only the minion's owner decides its buttons (after the hand-off, the leader's
// peer): the other peers follow the states it sends. Its random numbers come from
// a stream of its own, seeded from its network id.
//
// Used as
//     auto& f = go.AddComponent<FollowerMinion>();   // beside a PathAgent
//     f.FindLeader();                                // when first asked
//     bool led = f.GetInput(l, r, u, d, jump, fire); // false without a leader

#include "engine/engine.hpp"
#include "engine/math/seeded_stream.hpp"

class PathAgent;
class Unit;
class TestMarvadiAnim;

class FollowerMinion : public engine::Behaviour {
    KAVOX_COMPONENT(FollowerMinion, engine::Behaviour)

  public:
    engine::Ref<PathAgent> pathAgent;
    engine::Ref<TestMarvadiAnim> leader;
    int leaderPlayerNo = -1;
    // How far ahead it looks for enemies (units).
    float visRange = 64.0f;
    engine::Ref<TestMarvadiAnim> unit;
    // In cells, by |columns| + |rows|: how far it may run ahead of its leader,
    // and how close it comes back before marching on.
    int maxDistanceFromLeader = 16;
    int vekCatchupDistance = 4;
    bool waitingForVekToCatchUp = false;
    float climbTime = 0.0f;
    float pathingDelay = 0.0f;
    int enemyDirection = 1;
    float moveDelay = 0.0f;

    // The leader's player number (-1 without one).
    int LeaderIndex() const { return leaderPlayerNo; }

    // Takes the nearest hero within 128 units on both axes as the leader and
    // hands the minion to its player; nothing when there is none.
    void FindLeader();
    // The six buttons for this frame; false without a leader (all released).
    bool GetInput(bool& left, bool& right, bool& up, bool& down, bool& jump, bool& fire);
    // A living unit the minion may hurt, ahead in its look box, with clear ground
    // between them (an animal never counts).
    bool CanSeeEnemy();
    // The player's list of minions gets it, once.
    static void RegisterWith(int playerNum, Unit& minion);
    // And loses it.
    static void DeRegisterFrom(int playerNum, Unit& minion);

    void Awake() override;

    // Its random numbers: a value in [0, 1) and an integer lo..hi with both ends.
    float RandomValue();
    int RandomInt(int lo, int hiInclusive);

  private:
    void FirstEnabled();
    int CellsToLeader() const;
    bool LeaderJumping() const;
    engine::SeededStream random_{1};
    bool randomSeeded_ = false;
    bool enabledOnce_ = false;
};

// Whether a unit is a farm animal (a minion never fires at one). The animals
// answer for themselves.
bool IsFarmAnimal(const Unit& u);
