#include "players/bot_brain.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "ai/grid_path_finder.hpp"
#include "ai/path_agent.hpp"
#include "enemies/mook_hell_big_guy.hpp"
#include "engine/time/time.hpp"
#include "heroes/base/vek_base.hpp"
#include "heroes/rescue_vek.hpp"
#include "map/map.hpp"
#include "objects/exit_portal.hpp"
#include "objects/level_object_kinds.hpp"
#include "players/bot_brain_danger.hpp"
#include "players/bot_brain_shots.hpp"
#include "players/bot_brain_traps.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "terrain/cage.hpp"
#include "units/character_controller.hpp"
#include "units/unit_searches.hpp"
#include "vehicles/helicopter_kinds.hpp"
#include "vehicles/mech.hpp"

namespace {
// A cage with a prisoner to free in sight: the empty cage over a spawn point
// holds none (or one kept hidden), and a bot does not stand in it shooting.
bool HoldsPrisoner(const Cage* cage) {
    if (cage == nullptr || cage->collapsed) return false;
    const RescueVek* vek = cage->rescueVek.get();
    return vek != nullptr && !vek->freed && vek->gameObject().activeInHierarchy();
}

float Distance(float ax, float ay, float bx, float by) {
    return std::hypot(bx - ax, by - ay);
}

// Nothing solid between two points: the ground and, unless `throughFragile`,
// the fragile blocks (a barrel, a crate: shot from afar, they break).
bool ClearShot(float ax, float ay, float bx, float by, bool throughFragile = false) {
    const float length = Distance(ax, ay, bx, by);
    if (length <= 0.0f) return true;
    const engine::Vector3 dir{(bx - ax) / length, (by - ay) / length, 0.0f};
    const MapState& s = Map::State();
    const int layers = throughFragile ? s.groundLayer : s.groundLayer | s.fragileLayer;
    return !Map::Collision().Raycast({ax, ay, 0.0f}, dir, length, layers).has_value();
}

// The melee button pressed in a short rhythm, so that each press is a new blow.
bool MeleeBeat(float now) {
    return std::fmod(now, 0.3f) < 0.15f;
}
}  // namespace

void BotBrain::SetUnit(TestMarvadiAnim* u) {
    if (u == nullptr) return;
    // A new hero takes no cover its last one took.
    if (unit.get() != u) coverUntil_ = 0.0f;
    unit = engine::Ref<TestMarvadiAnim>(u);
    // A hero that came with its own path follower keeps it as it is; the bot
    // walks with that one.
    PathAgent* agent = u->GetComponent<PathAgent>();
    if (agent == nullptr) {
        agent = &u->gameObject().AddComponent<PathAgent>();
        agent->agentSize = 9.0f;
        agent->capabilities = PathAgentCapabilities{};
        agent->capabilities.canUseLadders = true;
        agent->capabilities.canWallClimb = true;
        agent->capabilities.canJump = true;
        agent->capabilities.flying = false;
        agent->capabilities.maxDropDistance = 8;
        agent->capabilities.jumpHeight = 6;
    }
    if (pathAgent.get() != agent) ownCapabilities_.reset();
    pathAgent = engine::Ref<PathAgent>(agent);
}

void BotBrain::SetUnitToFollow(TestMarvadiAnim* u) {
    leadingVek = engine::Ref<TestMarvadiAnim>(u);
}

void BotBrain::Update() {
    if (!unit || !leadingVek) return;
    const float dt = engine::Time::deltaTime();
    if (aggroMode == QuarrowMode::Aggro) {
        timeAggroOnThisTarget += dt;
        Unit* target = aggroTarget.get();
        if (timeAggroOnThisTarget > 4.0f || target == nullptr || target->health < 1 ||
            target->actionState() == ActionState::Dead) {
            aggroTarget = {};
            aggroMode = QuarrowMode::Conga;
            DropPath();
            if (timeAggroOnThisTarget < 4.0f)
                CheckForAggroTarget();
            else
                aggroCheckDelay = 1.0f;
        }
        return;
    }
    aggroCheckDelay -= dt;
    if (aggroCheckDelay < 0.0f && unit->actionState() != ActionState::Jumping)
        CheckForAggroTarget();
}

void BotBrain::CheckForAggroTarget() {
    TestMarvadiAnim* leader = leadingVek.get();
    if (leader == nullptr) return;
    aggroCheckDelay = 0.3f;
    Unit* found = MapUnitSearches::GetNearestUnit(-1, aggroRange, leader->x, leader->y, false);
    aggroTarget = engine::Ref<Unit>(found);
    if (found != nullptr) {
        DropPath();
        aggroMode = QuarrowMode::Aggro;
        timeAggroOnThisTarget = 0.0f;
    }
}

int BotBrain::StepBesideGoal(int heroCollumn, int heroRow, int goalCollumn, int goalRow) {
    // In the goal's own column (on it, or just under it) the rows decide.
    if (heroCollumn != goalCollumn || std::abs(heroRow - goalRow) >= 2) return 0;
    return goalRow < heroRow ? -1 : 1;
}

bool BotBrain::Faces(float x) const {
    const float dx = x - unit->x;
    return dx != 0.0f && (dx > 0.0f) == (unit->Direction() > 0);
}

void BotBrain::MoveToward(UnitButtons& b, float x, float y, float near) const {
    const float dx = x - unit->x;
    if (std::abs(dx) > near) {
        b.right = dx > 0.0f;
        b.left = dx < 0.0f;
    }
    const int dir = dx > 0.0f ? 1 : -1;
    const bool wall =
        std::abs(dx) > 12.0f && Map::IsBlockSolid(unit->x + 12.0f * dir, unit->y + 8.0f);
    const bool gap =
        std::abs(dx) > 12.0f && !Map::IsBlockSolid(unit->x + 16.0f * dir, unit->y - 8.0f);
    const bool above = y - unit->y > 20.0f && std::abs(dx) < 48.0f;
    // A jump needs a press: hold it for part of each half second.
    const bool pressPhase = std::fmod(static_cast<float>(engine::Time::time()), 0.5f) < 0.3f;
    b.buttonJump = (wall || gap || above) && pressPhase;
    // Earth in the way that no route leads round (a crater's overhang, a wall
    // that a blast left) is shot through, as a player does; steel stops shots
    // and the bot only jumps at it.
    if (wall && Faces(x)) b.fire = true;
}

bool BotBrain::HasPath() const {
    const PathAgent* agent = pathAgent.get();
    return agent != nullptr && agent->CurrentPath() != nullptr;
}

void BotBrain::DropPath() {
    if (PathAgent* agent = pathAgent.get()) agent->ClearCurrentPath();
}

void BotBrain::AskPath(float x, float y, float timeLimit) {
    PathAgent* agent = pathAgent.get();
    if (agent == nullptr) return;
    const int c = Map::GetCollumn(x), r = Map::GetRow(y);
    // Each route starts from the hero's own capabilities; a longer reach is
    // only for the route that needs it, and is kept while it is followed (the
    // follower checks the route's steps with it).
    if (ownCapabilities_) agent->capabilities = *ownCapabilities_;
    const PathAgentCapabilities own = agent->capabilities;
    ownCapabilities_ = own;
    // First the jumps the hero's body makes; then drops of any height (a hero
    // is not hurt by a fall: off a tower's roof, down a cliff); then the
    // jumps of the bot's full reach as well, which a jump short of its cell
    // may still make good (into the rift's portal, onto a wall it climbs).
    PathAgentCapabilities tries[3] = {own, own, own};
    tries[0].jumpHeight = std::min(own.jumpHeight, kHeroJumpHeight);
    tries[1].jumpHeight = tries[0].jumpHeight;
    tries[1].maxDropDistance = std::max(own.maxDropDistance, Map::Height());
    tries[2].maxDropDistance = tries[1].maxDropDistance;
    // A goal off the level's grid (the far right past its last column) is
    // reached by no route: the first search's part of the way is the answer,
    // and the longer reaches would only search the level again in vain.
    const bool reachable = c >= 0 && r >= 0 && c < Map::Width() && r < Map::Height();
    std::optional<NavPath> partWay;
    for (int i = 0; i < 3; ++i) {
        const PathAgentCapabilities& caps = tries[i];
        if (i > 0 && !reachable) break;
        if (i > 0 && caps.jumpHeight == tries[i - 1].jumpHeight &&
            caps.maxDropDistance == tries[i - 1].maxDropDistance)
            continue;
        // The first search may extend the route being followed; the others
        // start afresh.
        if (i > 0) agent->ClearCurrentPath();
        agent->capabilities = caps;
        agent->GetPath(c, r, timeLimit);
        const NavPath* path = agent->CurrentPath();
        if (path != nullptr && path->reachesTarget) return;
        if (i == 0 && path != nullptr) partWay = *path;
    }
    // Nowhere any of them leads: part of the way, with the hero's own jumps.
    agent->ClearCurrentPath();
    agent->capabilities = tries[0];
    if (partWay) agent->SetCurrentPath(*partWay);
}

void BotBrain::FollowPath(UnitButtons& b) {
    PathAgent* agent = pathAgent.get();
    if (agent == nullptr || agent->CurrentPath() == nullptr) return;
    bool climb = false;
    agent->GetMove(b.left, b.right, b.up, b.down, b.buttonJump, climb);
}

void BotBrain::Head(UnitButtons& b, Goal goal, float x, float y, float timeLimit, float near) {
    // A new kind of goal makes the old route pointless: the dead leader's cell is
    // no way to a cage.
    if (goal != goal_) DropPath();
    goal_ = goal;
    if (!HasPath()) AskPath(x, y, timeLimit);
    if (HasPath())
        FollowPath(b);
    else
        MoveToward(b, x, y, near);  // no route from here: straight at it, jumping
}

// Where a bot stands to shoot a cage: the cell beside it on the bot's side (a
// cage is two columns wide; its position is the left one's). `nearX` is the
// middle of the cage's column next to the bot.
namespace {
struct CageSide {
    float nearX, standX, y;
};
CageSide SideOf(const Cage& cage, float heroX) {
    const engine::Vector3 p = cage.transform().position();
    const bool fromRight = heroX > p.x + 8.0f;
    const float nearX = fromRight ? p.x + 16.0f : p.x;
    return {nearX, nearX + (fromRight ? 16.0f : -16.0f), p.y};
}
}  // namespace

bool BotBrain::CanReach(const Cage& cage) const {
    const TestMarvadiAnim* hero = unit.get();
    const PathAgent* agent = pathAgent.get();
    if (agent == nullptr) return false;
    const CageSide side = SideOf(cage, hero->x);
    const GridPoint from(Map::GetCollumn(hero->x), Map::GetRow(hero->y));
    const GridPoint to(Map::GetCollumn(side.standX), Map::GetRow(side.y));
    return from == to ||
           GridPathFinder::FindPath(MapPathGrid(), from, to, agent->capabilities).reachesTarget;
}

bool BotBrain::Rescue(UnitButtons& b, float reach) {
    const TestMarvadiAnim* hero = unit.get();
    if (rescueTarget && !HoldsPrisoner(rescueTarget.get())) rescueTarget = {};
    // The bot that leads passes by prisoners it has no way to (walled in,
    // freed by a switch elsewhere).
    const bool leading = !hasLeaderSlot;
    if (!rescueTarget) {
        // The hero awaiting rescue nearest the bot, when he is still caged.
        const RescueVek* vek = MapUnitSearches::GetNearestRescueVek(hero->x, hero->y);
        Cage* cage = vek != nullptr ? vek->GetComponentInParent<Cage>() : nullptr;
        if (!HoldsPrisoner(cage)) return false;
        const engine::Ref<Cage> ref(cage);
        const engine::Vector3 p = cage->transform().position();
        if (std::abs(p.x - hero->x) + std::abs(p.y - hero->y) >= reach) return false;
        if (leading && std::find(outOfReach_.begin(), outOfReach_.end(), ref) != outOfReach_.end())
            return false;
        if (leading && !CanReach(*cage)) {
            outOfReach_.push_back(ref);
            return false;
        }
        rescueTarget = ref;
        DropPath();
    }
    const CageSide side = SideOf(*rescueTarget.get(), hero->x);
    // Holding a ladder that leads down to the row of the cell it would stand
    // in, beside that cell, the bot climbs down to the floor first: stepping
    // off at the ladder's height it would walk into the roof of the low way
    // beside the cage, or hang on the ladder's edge, and stay there.
    const int heroRow = Map::GetRow(hero->y), ladderCollumn = Map::GetCollumn(hero->ladderX);
    const int standCollumn = Map::GetCollumn(side.standX), standRow = Map::GetRow(side.y);
    if (hero->actionState() == ActionState::ClimbingLadder && standRow <= heroRow &&
        std::abs(standCollumn - ladderCollumn) <= 1 &&
        Map::IsBlockLadder(ladderCollumn, standRow)) {
        DropPath();
        b.down = true;
        return true;
    }
    if (std::abs(side.y - hero->y) < 16.0f && Faces(side.nearX)) b.fire = true;
    const int step = HasPath() ? 0
                               : StepBesideGoal(Map::GetCollumn(hero->x), Map::GetRow(hero->y),
                                                Map::GetCollumn(side.nearX), Map::GetRow(side.y));
    if (step != 0) {
        b.left = step < 0;
        b.right = step > 0;
        b.fire = true;
    } else {
        // The cage is solid: the route leads to the cell beside it on the
        // bot's side, from where the bot turns to it and shoots.
        Head(b, Goal::Rescue, side.standX, side.y, 15.0f);
    }
    return true;
}

UnitButtons BotBrain::GetInput() {
    UnitButtons b;
    TestMarvadiAnim* hero = unit.get();
    if (hero == nullptr || !hero->IsAlive()) return b;
    TestMarvadiAnim* leader = leadingVek.get();
    const float now = static_cast<float>(engine::Time::time());
    if (!hasLeaderSlot) {
        // The bot that leads (nobody to follow at all) plays the level itself,
        // freeing the prisoners near its way.
        if (!FightMech(b) && !KeepOffFlameWalls(b) && !Engage(b) &&
            !Rescue(b, kLeadingRescueReach) && !GoThroughPortal(b) && !FightFlagHolder(b, now)) {
            const engine::Vector3 goal = LevelEndGoal(*hero);
            Head(b, Goal::LevelEnd, goal.x, goal.y, 15.0f);
        }
    } else if (leader == nullptr || leader->health < 1) {
        if (!FightMech(b) && !KeepOffFlameWalls(b) && !Engage(b) &&
            !Rescue(b, std::numeric_limits<float>::infinity()) && !GoThroughPortal(b) &&
            !FightFlagHolder(b, now)) {
            // Nobody to follow and nobody to free: on to the level's end.
            const engine::Vector3 goal = LevelEndGoal(*hero);
            Head(b, Goal::LevelEnd, goal.x, goal.y, 15.0f);
        }
    } else if (aggroMode == QuarrowMode::Aggro && aggroTarget) {
        rescueTarget = {};
        goal_ = Goal::Aggro;
        // Out of a demon's flame wall's reach first; the target waits.
        if (!KeepOffFlameWalls(b)) Attack(b, *aggroTarget.get(), now);
    } else {
        rescueTarget = {};
        if (Map::GetCollumn(leader->x) > 0 && Map::GetRow(leader->y) > 0) {
            // Behind the leader, on the side the bot comes from, each bot a
            // spacing further than the one before it: not on the leader's pixel.
            const float dx = hero->x - leader->x;
            const int side = dx < 0.0f ? -1 : dx > 0.0f ? 1 : -leader->Direction();
            const float spot = FollowSpot(leader->x, leader->y, side, FollowerRank());
            Head(b, Goal::Leader, spot, leader->y, 15.0f, kFollowNear);
        }
    }
    // Spikes and mines on the way are met as a player meets them; a blast about
    // to go off comes first.
    BotTraps::Avoid(*hero, b);
    DodgeShots(b);
    KeepClear(b);
    JumpFlameWall(b);
    // A route knows nothing of washing lines: a hero caught on one lets go (a
    // fresh press of down each other frame).
    if (hero->attachedToZipline) b.down = !hero->wasDown;
    Unit* nearest = nullptr;
    if (MapUnitSearches::IsUnitNearby(-1, hero->x, hero->y, 128.0f, 16.0f, false, nearest) &&
        nearest != nullptr && Faces(nearest->x))
        b.fire = true;
    // The knife takes the nearest thing in front, and in the explosion run
    // that may be a friend: no blow with a hero there.
    if (b.highFive && HeroWithinKnifeReach()) b.highFive = false;
    // A gun that shoots when fire is let go (the launcher that cooks its
    // grenade) is held 0.4 s and let go for 0.1 s, again and again.
    if (b.fire)
        if (auto* vek = dynamic_cast<VekBase*>(hero); vek && vek->FiresOnRelease())
            b.fire = std::fmod(now, 0.5f) < 0.4f;
    return b;
}

void BotBrain::Attack(UnitButtons& b, Unit& target, float now) {
    TestMarvadiAnim* hero = unit.get();
    if (!HasPath()) AskPath(target.x, target.y, 10.0f);
    FollowPath(b);
    if (std::abs(target.y - hero->y) < 16.0f && Faces(target.x)) {
        if (ClearShot(hero->x, hero->y + 4.0f, target.x, target.y + 4.0f)) {
            b.fire = true;
            // In a clear line the bot holds its ground and shoots: walking
            // on into a soldier's gun or a dog's teeth loses heroes.
            if (hero->IsOnGround()) b.left = b.right = b.buttonJump = false;
        }
        b.highFive = Distance(hero->x, hero->y, target.x, target.y) < 16.0f && MeleeBeat(now);
    } else if (Distance(hero->x, hero->y, target.x, target.y) < 48.0f && hero->xI < 10.0f) {
        // Close but facing away or on another level: turn back and forth.
        b.left = std::fmod(now, 0.4f) < 0.2f;
        b.right = !b.left;
        if (MapUnitSearches::GetNearestUnit(-1, 32, hero->x, hero->y, false) != nullptr)
            b.highFive = MeleeBeat(now);
    }
}

namespace {
// A demon who rolls flame walls, alive and able to fire (not stunned).
MookHellBigGuy* FlameDemon(Unit& u) {
    auto* demon = engine::detail::ComponentAs<MookHellBigGuy>(&u);
    const bool able = demon != nullptr && demon->health >= 1 && !demon->IsStunned() &&
                      demon->actionState() != ActionState::Dead &&
                      demon->gameObject().activeInHierarchy();
    return able ? demon : nullptr;
}
// A demon's next wall is on its way soon: two seconds pass between his walls,
// and the bot keeps off him for the last of them.
bool WallReady(const MookHellBigGuy& demon) {
    return demon.fireDelay < BotBrain::kWallWarning;
}
bool Enemy(const Unit& u, const TestMarvadiAnim& hero) {
    return &u != &hero && !u.IsHero() && u.playerNum() < 0 && u.health >= 1 &&
           u.actionState() != ActionState::Dead && u.gameObject().activeInHierarchy();
}
}  // namespace

Unit* BotBrain::ShootableEnemy(float reach) const {
    const TestMarvadiAnim* hero = unit.get();
    Unit* found = nullptr;
    // Without a demon alive there is none to shoot.
    if (!LiveCount<MookHellBigGuy>::AnyAlive()) return found;
    float best = reach;
    for (const engine::Ref<Unit>& ref : Map::State().units.Entries()) {
        Unit* u = ref.get();
        // Only the demons who roll flame walls: walking on into them loses
        // heroes, where the other enemies are met on the way.
        if (u == nullptr || !Enemy(*u, *hero) || FlameDemon(*u) == nullptr ||
            std::abs(u->y - hero->y) >= 16.0f)
            continue;
        const float d = std::abs(u->x - hero->x);
        if (d >= best || !ClearShot(hero->x, hero->y + 4.0f, u->x, u->y + 4.0f, true)) continue;
        best = d;
        found = u;
    }
    return found;
}

bool BotBrain::Engage(UnitButtons& b) {
    TestMarvadiAnim* hero = unit.get();
    const Unit* foe = ShootableEnemy(kEngageReach);
    if (foe == nullptr) return false;
    if (Faces(foe->x)) {
        b.fire = true;
        // A demon who has just rolled a wall cannot roll the next for a while:
        // the bot closes in meanwhile, shooting, as far as its shots surely reach.
        // Never into the wall he has just rolled, while it is still coming.
        if (MookHellBigGuy* demon = FlameDemon(*const_cast<Unit*>(foe));
            demon != nullptr && !WallReady(*demon) && std::abs(foe->x - hero->x) > kCloseIn &&
            hero->IsOnGround() && !BotDangers::FlameWallComing(hero->x, hero->y)) {
            b.left = foe->x < hero->x;
            b.right = !b.left;
        }
    } else {
        // A press toward it turns the hero round.
        b.left = foe->x < hero->x;
        b.right = !b.left;
    }
    return true;
}

bool BotBrain::KeepOffFlameWalls(UnitButtons& b) {
    // Without a demon alive there is no wall to keep off.
    if (!LiveCount<MookHellBigGuy>::AnyAlive()) return backingOff_ = false;
    TestMarvadiAnim* hero = unit.get();
    const Unit* demon = nullptr;
    float best = BotDangers::kFlameWallReach;
    for (const engine::Ref<Unit>& ref : Map::State().units.Entries()) {
        Unit* u = ref.get();
        const MookHellBigGuy* able = u != nullptr ? FlameDemon(*u) : nullptr;
        if (able == nullptr || !WallReady(*able)) continue;
        // His wall rolls along his own ground, three cells high: a hero down
        // in a crater below it (a cell below the band is still a hero's height
        // in it) is out of its way.
        const float dy = hero->y - u->y;
        if (Map::GetRow(hero->y) < Map::GetRow(u->y) - 1 || dy >= 40.0f) continue;
        const float d = std::abs(u->x - hero->x);
        // A demon turned away rolls his walls the other way.
        const bool facesHero = (hero->x > u->x) == (u->Direction() > 0);
        if (d < best && facesHero) {
            best = d;
            demon = u;
        }
    }
    if (demon == nullptr) return backingOff_ = false;
    const int away = hero->x < demon->x ? -1 : 1;
    if (backingOff_ && !hero->IsOnGround()) {
        // On its way up a rim or over a drop behind it: on away until it lands.
        DropPath();
        b.left = away < 0;
        b.right = away > 0;
        b.buttonJump = hero->yI > 0.0f;
        return true;
    }
    backingOff_ = false;
    // No room behind (the level's edge, a wall, a drop): the bot stands and
    // shoots it out. A step of one cell (a crater's rim) is room: the bot
    // jumps up it on its way back.
    const float behind = hero->x + 16.0f * away;
    const bool wall = Map::IsBlockSolid(behind, hero->y + 8.0f);
    const bool step = wall && !Map::IsBlockSolid(behind, hero->y + 24.0f) &&
                      !Map::IsBlockSolid(hero->x, hero->y + 24.0f);
    if (behind < 16.0f || behind > 16.0f * (Map::Width() - 1) || (wall && !step) ||
        (!wall && !Map::IsBlockSolid(behind, hero->y - 8.0f)))
        return false;
    // Nor past a solid thing on the ground (an altar): the bot shoots from
    // beside it.
    if (Map::Collision()
            .Raycast({hero->x, hero->y + (step ? 24.0f : 8.0f), 0.0f},
                     {static_cast<float>(away), 0.0f, 0.0f}, 16.0f, Map::State().groundLayer)
            .has_value())
        return false;
    DropPath();
    b.left = away < 0;
    b.right = away > 0;
    if (step) b.buttonJump = hero->IsOnGround() ? !hero->wasButtonJump : true;
    return backingOff_ = true;
}

bool BotBrain::FightFlagHolder(UnitButtons& b, float now) {
    TestMarvadiAnim* hero = unit.get();
    for (const engine::Ref<CheckPoint>& ref : Map::State().checkPoints.Entries()) {
        CheckPoint* cp = ref.get();
        if (cp == nullptr || !cp->isFinal || cp->activated || !cp->IsBlockedByUnit()) continue;
        const engine::Vector3 flag = cp->transform().position();
        if (std::abs(flag.x - hero->x) > kFlagHolderReach || std::abs(flag.y - hero->y) >= 16.0f)
            continue;
        Unit* holder = cp->blockingUnit.get();
        if (holder == nullptr || holder->actionState() == ActionState::Dead) continue;
        goal_ = Goal::Aggro;
        Attack(b, *holder, now);
        return true;
    }
    return false;
}

void BotBrain::JumpFlameWall(UnitButtons& b) const {
    TestMarvadiAnim* hero = unit.get();
    const std::optional<FlameFront> front = BotDangers::FlameWallComing(hero->x, hero->y);
    if (!front) return;
    if (hero->IsOnGround()) {
        // Off the ground just before the front comes, high over it as it passes.
        if (front->arrival < kFlameWallJumpLead) b.buttonJump = !hero->wasButtonJump;
    } else {
        b.buttonJump = true;
    }
}

bool BotBrain::GoThroughPortal(UnitButtons& b) {
    HeroLevelExitPortal* portal = HeroLevelExitPortal::instance();
    if (portal == nullptr) return false;
    TestMarvadiAnim* hero = unit.get();
    const engine::Vector3 p = portal->transform().position();
    const int side = hero->x < p.x ? -1 : 1;
    if (portal->opened) {
        // Open, it takes whoever touches it: up to it and a jump into it.
        Head(b, Goal::LevelEnd, p.x, p.y, 15.0f);
        // Beside it and within a jump of it; from further below the route
        // leads up to a perch first.
        if (std::abs(hero->x - p.x) < kPortalStandOff + 8.0f && p.y - hero->y < kPortalJumpReach) {
            b.left = side > 0;
            b.right = side < 0;
            b.buttonJump = hero->IsOnGround() ? !hero->wasButtonJump : true;
        }
        return true;
    }
    // Closed, it crushes what comes too near: the bot waits beside it, out of
    // its reach, and once it is full shoots it open, jumping so that its shots
    // rise to it. Where the portal has eaten the floor beside it, the bot
    // waits instead on the nearest perch level with it (a ladder's top, a
    // ledge) out of its reach, and shoots it from there.
    float standX = p.x + static_cast<float>(side) * kPortalStandOff;
    float standY = p.y;
    const int row = Map::GetRow(p.y);
    // A hero stands in the cell over a solid one or over a ladder's top.
    const auto standable = [](int c, int r) {
        return !Map::IsBlockSolid(c, r) && !Map::IsBlockLadder(c, r) &&
               (Map::IsBlockSolid(c, r - 1) || Map::IsBlockLadder(c, r - 1));
    };
    if (!standable(Map::GetCollumn(standX), row)) {
        // Its own side first, then the other.
        const int pc = Map::GetCollumn(p.x);
        bool found = false;
        for (int way : {side, -side})
            for (int k = 2; k <= kPortalPerchColumns && !found; ++k) {
                const int c = pc + way * k;
                if (!standable(c, row)) continue;
                standX = 16.0f * static_cast<float>(c);
                standY = 16.0f * static_cast<float>(row);
                found = true;
            }
    }
    Head(b, Goal::LevelEnd, standX, standY, 15.0f, 6.0f);
    const bool level = std::abs(p.y - hero->y) < 16.0f && std::abs(p.x - hero->x) < 160.0f;
    if (portal->FillRatio() >= 1.0f && level && Faces(p.x) &&
        ClearShot(hero->x, hero->y + 4.0f, p.x, p.y, true))
        b.fire = true;
    if (std::abs(hero->x - standX) <= 8.0f && portal->FillRatio() >= 1.0f) {
        b.left = b.right = false;
        if (!Faces(p.x)) {
            b.left = side > 0;
            b.right = side < 0;
        }
        b.fire = true;
        b.buttonJump = hero->IsOnGround() ? !hero->wasButtonJump : true;
    }
    return true;
}

int BotBrain::FollowerRank() const {
    const TestMarvadiAnim* hero = unit.get();
    const int mine = hero->playerNum();
    if (!PlayerSlots::IsSlot(mine)) return 1;
    const int leader = Slots().BotBrainLeader[mine];
    int rank = 1;
    for (int p = 0; p < mine; ++p)
        if (Slots().playersPlaying[p] && Slots().UseBotBrain[p] &&
            Slots().BotBrainLeader[p] == leader)
            ++rank;
    return rank;
}

float BotBrain::FollowSpot(float leaderX, float leaderY, int side, int rank) {
    for (int k = rank; k > 0; --k) {
        const float x = leaderX + static_cast<float>(side * k) * kFollowSpacing;
        // The way from the leader to the spot: open at the hero's height and
        // floored, cell by cell.
        bool holds = true;
        for (float at = leaderX; holds && (at - x) * static_cast<float>(side) <= 0.0f;
             at += 8.0f * static_cast<float>(side))
            holds = !Map::IsBlockSolid(at, leaderY + 8.0f) && Map::IsBlockSolid(at, leaderY - 8.0f);
        if (holds) return x;
    }
    return leaderX;
}

bool BotBrain::FightMech(UnitButtons& b) {
    TestMarvadiAnim* hero = unit.get();
    if (!LiveCount<Mech>::AnyAlive()) return false;
    Mech* mech = nullptr;
    float best = kMechReach;
    for (const engine::Ref<Unit>& ref : Map::State().units.Entries()) {
        // The kind of each class of unit is asked once (the walk meets every unit).
        auto* m = engine::detail::ComponentAs<Mech>(ref.get());
        if (m == nullptr || m->health < 1 || !m->gameObject().activeInHierarchy()) continue;
        const float d = std::abs(m->x - hero->x) + std::abs(m->y - hero->y);
        if (d < best) {
            best = d;
            mech = m;
        }
    }
    if (mech == nullptr) return false;
    // On the bot's own side of it, out of reach of its feet.
    const float side = hero->x < mech->x ? -1.0f : 1.0f;
    const float standX = mech->x + side * kMechStandOff;
    if (std::abs(hero->x - standX) > 16.0f) {
        Head(b, Goal::Aggro, standX, mech->y, 10.0f);
    } else {
        DropPath();
        goal_ = Goal::Aggro;
        // Turned to it: a press towards it turns the hero round.
        if (!Faces(mech->x)) {
            b.left = side > 0.0f;
            b.right = side < 0.0f;
        }
    }
    if (Faces(mech->x) && std::abs(mech->y - hero->y) < 24.0f &&
        ClearShot(hero->x, hero->y + 4.0f, mech->x, mech->y + 12.0f)) {
        b.fire = true;
        if (hero->IsOnGround() && std::abs(hero->x - standX) <= 16.0f)
            b.left = b.right = b.buttonJump = false;
    }
    return true;
}

bool BotBrain::HeroWithinKnifeReach() const {
    const TestMarvadiAnim* hero = unit.get();
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        Player* player = HeroController::GetPlayer(p);
        TestMarvadiAnim* other = player != nullptr ? player->character.get() : nullptr;
        if (other == nullptr || other == hero || !other->IsAlive()) continue;
        if (Faces(other->x) && std::abs(other->x - hero->x) < kKnifeReach &&
            std::abs(other->y - hero->y) < kKnifeReach)
            return true;
    }
    return false;
}

void BotBrain::KeepClear(UnitButtons& b) const {
    const TestMarvadiAnim* hero = unit.get();
    const std::optional<BotDanger> danger = BotDangers::Nearest(hero->x, hero->y);
    if (!danger) return;
    const int way = BotDangers::WayOut(*danger, hero->x);
    b.left = way < 0;
    b.right = way > 0;
    b.up = b.down = false;
    // A wall in the way out is jumped; nothing else is (a jump may land on it).
    b.buttonJump = Map::IsBlockSolid(hero->x + 12.0f * way, hero->y + 8.0f) && !hero->wasButtonJump;
}

void BotBrain::DodgeShots(UnitButtons& b) {
    TestMarvadiAnim* hero = unit.get();
    const float now = static_cast<float>(engine::Time::time());
    // Going down behind an edge, it stays there until the shot has passed
    // over: in the middle of the column below it, where nothing holds it back
    // at the edge (a hero who lets go at an edge keeps his footing on it).
    // Jumping a shot, it goes straight up and down over the place it took off
    // from, holding the jump while it rises, until the shot has passed under:
    // a route on (to its place behind the leader) would carry it along with
    // the shot and down into its line again.
    if (now < coverUntil_) {
        b.left = coverX_ < hero->x - 1.0f;
        b.right = coverX_ > hero->x + 1.0f;
        b.up = b.down = false;
        b.buttonJump = !hero->IsOnGround() && hero->yI > 0.0f;
        return;
    }
    const std::optional<ShotComing> shot = BotShots::Coming(*hero);
    if (!shot) return;
    if (!hero->IsOnGround()) {
        // Held, a jump goes higher and lasts longer while the shot passes.
        if (hero->yI > 0.0f) b.buttonJump = true;
        return;
    }
    if (const std::optional<float> cover = BotShots::Cover(*hero, *shot)) {
        coverX_ = *cover;
        // A little past the shot's passing: a route that leads out of the
        // cover with a jump would rise into its tail.
        coverUntil_ = now + shot->passed + kCoverMargin;
        b.left = coverX_ < hero->x;
        b.right = !b.left;
        b.up = b.down = b.buttonJump = false;
        return;
    }
    // Off the ground at the last moment that lifts the hero clear: sooner, he
    // may come down into it.
    const float lift = BotShots::LiftTime(*hero, BotShots::RiseToClear(*hero, *shot));
    if (lift >= 0.0f && shot->arrival <= lift + kShotJumpLead) {
        b.buttonJump = !hero->wasButtonJump;
        if (b.buttonJump) {
            coverX_ = hero->x;
            coverUntil_ = now + shot->passed + kCoverMargin;
        }
    }
}

engine::Vector3 BotBrain::LevelEndGoal(const TestMarvadiAnim& hero) {
    // The extraction helicopter once it has come down, else the final checkpoint
    // that calls it, else the far right of the level.
    if (Helicopter* heli = Map::State().newestHelicopter.get();
        heli != nullptr && heli->hasBeenCalledDown && heli->gameObject().activeInHierarchy()) {
        // Under the ladder where the helicopter comes to hover.
        const float ladder = heli->LadderHolder().position().x - heli->transform().position().x;
        return {heli->pickupTarget.x + ladder, heli->pickupTarget.y, 0.0f};
    }
    for (const engine::Ref<CheckPoint>& ref : Map::State().checkPoints.Entries())
        if (CheckPoint* cp = ref.get(); cp != nullptr && cp->isFinal && !cp->activated)
            return cp->transform().position();
    return {16.0f * Map::Width(), hero.y, 0.0f};
}

int FindRemotePlayerToFollow(int player) {
    int remembered = -1;
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        Player* other = HeroController::GetPlayer(p);
        if (other == nullptr || p == player) continue;
        remembered = p;
        if (!other->IsMine()) return p;
    }
    return remembered;
}

KAVOX_REGISTER(BotBrain) {}
