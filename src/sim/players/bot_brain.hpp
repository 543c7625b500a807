#pragma once
// A bot drives a player slot: it follows its leader's hero, turns on enemies
// near the leader, fires at enemies in front of it and, with no living leader,
// goes to the nearest caged prisoner and shoots it free, then on toward the
// level's end. A bot with no leader at all leads: it plays toward the level's end.
// It moves along routes on the block grid (its hero's path follower): up
// ladders, over gaps, round walls. Where no route leads on from where it stands,
// it walks straight at its goal and jumps at walls, gaps and goals above it.

#include <optional>
#include <vector>

#include "ai/grid_path_finder.hpp"
#include "engine/engine.hpp"
#include "units/unit_input_source.hpp"

class TestMarvadiAnim;
class Unit;
class Cage;
class PathAgent;

class BotBrain : public engine::Behaviour {
    KAVOX_COMPONENT(BotBrain, engine::Behaviour)

  public:
    enum class QuarrowMode : int { Conga = 0, Aggro = 1 };
    // How far from its way the bot that leads goes to free a prisoner.
    static constexpr float kLeadingRescueReach = 320.0f;
    // How far ahead a blow of the knife may land, across and up.
    static constexpr float kKnifeReach = 28.0f;
    // How near (across and up) a walking mech turns the bot that leads on it,
    // and how far from it the bot stands to shoot it.
    static constexpr float kMechReach = 320.0f;
    static constexpr float kMechStandOff = 96.0f;
    // How far across the bot that has nobody to follow stops to shoot an enemy
    // on its own level before it walks on.
    static constexpr float kEngageReach = 300.0f;
    // How far apart the bots that follow one leader stand behind it, in the
    // order of their slots.
    static constexpr float kFollowSpacing = 24.0f;
    // How near its place behind the leader a following bot stops.
    static constexpr float kFollowNear = 4.0f;
    // How long before a flame wall's front reaches it the bot leaves the ground.
    static constexpr float kFlameWallJumpLead = 0.3f;
    // How long before a demon may roll his next flame wall the bot keeps out of
    // its reach, and how near it comes to him in between.
    static constexpr float kWallWarning = 0.8f;
    static constexpr float kCloseIn = 128.0f;
    // How near the last checkpoint (across) the bot turns on the enemy who
    // holds it shut.
    static constexpr float kFlagHolderReach = 48.0f;
    // How far beside a hell level's exit portal the bot waits for it to fill.
    static constexpr float kPortalStandOff = 24.0f;
    // How many columns aside a perch level with the portal may stand, where
    // it has eaten the floor beside it.
    static constexpr int kPortalPerchColumns = 8;
    // How far above the hero's feet an open portal is still taken with a
    // jump: the jump's rise (about 56) and the portal's reach (16).
    static constexpr float kPortalJumpReach = 72.0f;
    // How long before a shot meets it, beyond the time a jump takes to lift
    // the hero clear of it, the bot leaves the ground: the press reaches the
    // hero a frame or two later.
    static constexpr float kShotJumpLead = 0.06f;
    // Seconds the bot stays in cover after a shot has passed over it.
    static constexpr float kCoverMargin = 0.1f;
    // The jump height (in the path finder's terms: jumps reach one cell less)
    // of the jumps a hero's body makes: its feet rise three cells and a half.
    static constexpr int kHeroJumpHeight = 4;

    engine::Ref<TestMarvadiAnim> unit;
    engine::Ref<TestMarvadiAnim> leadingVek;
    engine::Ref<Unit> aggroTarget;
    QuarrowMode aggroMode = QuarrowMode::Conga;
    // The hero's path follower (added by SetUnit when the hero has none).
    engine::Ref<PathAgent> pathAgent;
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

    // Where the bot in `rank` place (1 the nearest) behind a leader at
    // (leaderX, leaderY) stands, on the side `side` (-1 left, 1 right) of it:
    // as far as the rank asks where the floor there holds it, nearer where it
    // does not (a wall, a gap), at the leader's own place at worst.
    static float FollowSpot(float leaderX, float leaderY, int side, int rank);

    // Which way to step off a goal the hero stands in the column of, within a
    // row of it: -1 left when the goal's row is below the hero's, else 1
    // right; 0 in another column or two rows or more away.
    static int StepBesideGoal(int heroCollumn, int heroRow, int goalCollumn, int goalRow);

    // Where the level ends for a bot that plays it: the extraction helicopter
    // once it has come down, else the final checkpoint, else the far right.
    static engine::Vector3 LevelEndGoal(const TestMarvadiAnim& hero);

  private:
    // What the current route leads to; a route to one kind of goal is dropped
    // when the bot turns to another.
    enum class Goal { None, Leader, Rescue, Aggro, LevelEnd };
    Goal goal_ = Goal::None;
    // The path follower's capabilities as the hero has them, while a route
    // asked with a longer reach is followed (see AskPath).
    std::optional<PathAgentCapabilities> ownCapabilities_;
    // Where the bot takes cover from a shot below an edge, and until when.
    float coverX_ = 0.0f, coverUntil_ = 0.0f;
    // Backing away from a demon's flame wall: kept up while in the air (over
    // a crater's rim), where no route is asked for.
    bool backingOff_ = false;
    // Cages the bot that leads found no way to.
    std::vector<engine::Ref<Cage>> outOfReach_;

    bool HasPath() const;
    void DropPath();
    // A route to the cell of (x, y) made current.
    void AskPath(float x, float y, float timeLimit);
    // The path follower's buttons for the current route.
    void FollowPath(UnitButtons& b);
    // Along a route to (x, y), asked for when there is none; straight at it
    // when none is found.
    void Head(UnitButtons& b, Goal goal, float x, float y, float timeLimit, float near = 12.0f);
    // Walks toward x (and up toward y), jumping where the way is blocked.
    // Near enough within `near` across.
    void MoveToward(UnitButtons& b, float x, float y, float near = 12.0f) const;
    bool Faces(float x) const;
    // To the nearest caged prisoner within `reach` (the sum of the distances
    // across and up) and shooting the cage open; false with none to free.
    bool Rescue(UnitButtons& b, float reach);
    // A route leads from the hero to the cell beside the cage.
    bool CanReach(const Cage& cage) const;
    // Stands off the nearest living walking mech within `kMechReach` and
    // shoots it; false with none near. Passing it by, the bot would only walk
    // under its feet and leave it behind.
    bool FightMech(UnitButtons& b);
    // Along a route to the target, shooting it when level with it and facing it.
    void Attack(UnitButtons& b, Unit& target, float now);
    // The bot's place among the bots that follow its leader: 1 for the lowest
    // slot, and so on.
    int FollowerRank() const;
    // The nearest demon who rolls flame walls that the hero can shoot from
    // where it stands: on its own level, within `reach` across, with no
    // ground between.
    Unit* ShootableEnemy(float reach) const;
    // The bot that has nobody to follow meets the flame-wall demons on its way
    // as a player does: it stops, turns to the nearest it can shoot and shoots
    // him down before it walks on; false with none.
    bool Engage(UnitButtons& b);
    // Backs away from a demon facing it on its level while it stands within
    // his flame wall's reach, when there is room behind; false otherwise.
    bool KeepOffFlameWalls(UnitButtons& b);
    // A hell level ends through the portal its last checkpoint opens in the
    // sky: the bot waits beside it, shoots it open once it is full and jumps
    // in; false with no portal.
    bool GoThroughPortal(UnitButtons& b);
    // At the level's last checkpoint while the enemy who holds it shut (the
    // general) still stands by it: the bot turns on him and fights him as it
    // fights a target near its leader; false with nobody holding it here.
    bool FightFlagHolder(UnitButtons& b, float now);
    // Jumps a flame wall rolling at the hero along the ground.
    void JumpFlameWall(UnitButtons& b) const;
    // Another hero in front, as near as the knife reaches.
    bool HeroWithinKnifeReach() const;
    // Out of the reach of a blast about to go off, overriding the way it goes.
    void KeepClear(UnitButtons& b) const;
    // Out of the way of an enemy's shot about to hit the hero: back down
    // behind an edge, or over it in a jump.
    void DodgeShots(UnitButtons& b);
};

// The slot a bot on `player` follows: another player's slot, a remote one first.
int FindRemotePlayerToFollow(int player);
