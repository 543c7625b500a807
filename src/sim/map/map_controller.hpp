#pragma once
// The running level's networked face for terrain damage and spawning, reached as
// a scene singleton on the level's map object (so it has the same network id on
// every peer). It damages what is solid around a point under the damage policy
// and tells the other peers, burns the ground, carries the protocol by which one
// player rolls a falling block while the others follow, and spawns units and
// resources as host-owned network objects. It is also the neutral sender of the
// level's own damage (spawn fire, world explosions), a scene-owned party.
//
// The hierarchy searches of the core treat its direct children as the tops of
// their hierarchies (it is the core's HierarchyTop). Its operations are defined
// in map_controller.cpp.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "core/singletons/singleton_mono.hpp"

enum class DamageType : std::int32_t;
struct DamageObject;
class Block;
class Doodad;
class Drone;
class Mook;
class PID;
class Tank;
class TestMarvadiAnim;
class VekBase;
class Villager;

class MapController : public SingletonMono<MapController> {
    KAVOX_COMPONENT(MapController, SingletonMono<MapController>)

  public:
    using Ignored = std::span<engine::GameObject* const>;
    // The longest reach a peer may ask of a remote ground burn (ten cells).
    static constexpr float kMaxBurnRange = 160.0f;

    // Lands the decided hits on blocks and doodads that have come due, before
    // the level's other objects run their frame (on every peer alike): each on
    // the first frame at or past its moment, those of one frame earliest
    // moment first.
    void Update() override;
    // Told just before each held hit lands, with how far this peer's reading
    // of the decider's clock then is past the hit's moment (seconds, at least
    // zero): what a hit within a frame of a whole second of the level belongs
    // to. One watcher per engine; an empty one stops it.
    using HeldHitWatch = std::function<void(double past)>;
    static void WatchHeldHits(HeldHitWatch watch);
    // A decided hit on a unit other than a hero waits with them in network
    // play, to land on every peer on the same frame. Its moment is read on the
    // clock of the unit's owner, on which the unit's orders run on every peer
    // (this peer's reading of it). On the hit's decider: holds `land`, and
    // answers the moment on that clock and whether the call telling the
    // others of it is to run on arrival (`clock`: the unit's owner, none when
    // it is this peer).
    struct UnitHitMoment {
        double at = 0.0;
        bool onArrival = false;
    };
    static UnitHitMoment HoldDecidedUnitHit(engine::Behaviour* sender, const PID& clock,
                                            std::function<void()> land);
    // Inside the call that brings another peer's hit on a unit: holds `land`
    // to the moment `at` the decider gave it on the clock of the unit's owner
    // `clock` (none: this peer) (landed on the next frame when that has passed; one
    // further off than any decider waits is held no longer than that).
    static void HoldForwardedUnitHit(const PID& clock, double at, std::function<void()> land);
    // A decided hit on one of the level's objects that is neither a block nor
    // a doodad (a shot's knock on a coconut) waits with them in network play,
    // read on the level's clock. On the hit's decider: holds `land` and
    // answers the moment on that clock and whether the call telling the others
    // of it is to run on arrival, as for a hit on a block from `sender`, save
    // that any shooter's first second of hits waits as long as a hero's.
    static UnitHitMoment HoldDecidedGroundHit(engine::Behaviour* sender,
                                              std::function<void()> land);
    // Inside the call that brings another peer's such hit: holds `land` to the
    // moment `at` the decider gave it on the level's clock (held no further
    // off than any decider waits).
    static void HoldForwardedGroundHit(double at, std::function<void()> land);
    // While a held hit lands (on whatever it reaches): how far past its moment
    // the clock it is read on stands, as the watcher is told; none otherwise.
    static std::optional<double> LandingHitPast();

    // ---- ground damage ----
    // The solid things within a circle of `range` / 2 get a damage record each;
    // false when nothing was in reach. The local form applies on this peer only.
    static bool DamageGroundLocal(engine::Behaviour* sender, int damage, DamageType damageType,
                                  float range, float x, float y, Ignored ignore = {},
                                  bool strictlyGround = false);
    static bool DamageGround(engine::Behaviour* sender, int damage, DamageType damageType,
                             float range, float x, float y, Ignored ignore = {},
                             bool groundLayerStrict = false);
    // The box form: what lies within the box of (width + 8) x (height + 8).
    static bool DamageGround(engine::Behaviour* sender, int damage, DamageType damageType,
                             float width, float height, float x, float y, bool debugDraw,
                             Ignored ignore = {});
    // One delivery under the policy; the networked form tells the others when the
    // policy says so.
    static void Damage_Local(engine::Behaviour* sender, engine::GameObject* receiver, int damage,
                             DamageType type, float forceX, float forceY, float x, float y);
    static void Damage_Networked(engine::Behaviour* sender, engine::GameObject* receiver,
                                 int damage, DamageType type, float forceX, float forceY, float x,
                                 float y);
    static void DamageBlock(engine::Behaviour* sender, Block* block, int damage,
                            DamageType damageType, float forceX, float forceY);
    // A hit of a shot made from its owner's word (a hero's, an enemy's
    // weapon's) on a doodad whose showing of a shot's hit hangs on nothing
    // (Doodad::ShotHitShows), in network play: the shot's owner decides it,
    // holds it as a hit on a block and tells the others its moment; another
    // peer's copy of the shot deals none (the owner's word brings it). Each
    // peer's copy met the doodad on its own view of the owner, a tenth of a
    // second or more after the owner's, and broke it that much later.
    // Answers whether the hit shows; none when it is no such hit (it is dealt
    // here at once).
    static std::optional<bool> ShotHitOnDoodad(engine::Behaviour* sender, Doodad& doodad,
                                               const DamageObject& hit);
    // From the owner of the hit's sender (the shot's firer) alone: the hit,
    // held to `at` on the level's clock. A damage outside 0 to 1000, a type of
    // no kind, a force or place that is not finite or a moment that is no
    // number is refused; a moment further off than any decider waits is held
    // no longer than that.
    static void ShotHitDoodadRPC(Doodad* doodad, DamageObject record, double at);
    // Whether a block tougher than 200 is within `range` / 2.
    static bool IsIndestructibleGround(float range, float x, float y, Ignored ignore = {},
                                       bool groundLayerStrict = false);

    // ---- fire ----
    static void BurnUnitsAround_NotNetworked(engine::Behaviour* firedBy, int playerNum, int damage,
                                             float range, float x, float y, bool penetrates,
                                             bool setGroundAlight);
    // Sets the burnable ground around the grid point nearest (x, y) alight: 24
    // rays of `range` (bounded by kMaxBurnRange), each first thing hit once,
    // on this peer at once.
    static void BurnGround_Local(float range, float x, float y, int groundLayer);
    // The host's word that the ground around (x, y) burns, for what breaks or
    // lands on every peer in its own place (a brazier, burning debris).
    // Offline it burns at once. In network play the host alone decides it: it
    // burns on every peer, the host too, the decision delay after the host's
    // word on the level's clock, so that every peer's ground catches on one
    // frame; a copy's word is none.
    static void BurnGroundEverywhere(float range, float x, float y, int groundLayer);
    // From the host alone: the burn, held to `at` on the level's clock. A place
    // or moment that is not finite, or a burn past the 64 that may wait at
    // once, is refused; a moment further off than any decider waits is held
    // no longer than that.
    static void BurnGroundRPC(float range, float x, float y, int groundLayer, double at);

    // ---- rolling blocks ----
    // Offline: this peer's player rolls a falling block one cell, at once.
    static void SendRollBlockRPC(Block* block, int direction);
    // In network play: this peer's player pushed a falling block hard enough
    // to roll it, and asks the block's decider (its owner, the host for the
    // level's blocks) to roll it.
    static void AskToRollBlock(Block* block, int direction);
    // On the block's decider: the push of the peer that sent the call (any
    // peer's unit may push), taken in the order the pushes come; a push that
    // comes while the block rolls or waits to roll, or that the block cannot
    // roll by here, is lost and rolls nothing.
    void RequestBlockRollRPC(Block* block, int direction);
    // From the peer whose word rolled the block, once the roll ended; any
    // other sender is ignored.
    static void SettleBlockRPC(Block* block, float X, float Y, int colOffset, float final_zAngle);

    // ---- spawning (on the host) ----
    // Any character-controller unit as a host-owned network object, set up on
    // every peer by its immediate SetSpawnState (`isAlert`: an enemy starts
    // fully alerted to one of the players). Null on a client, or without a
    // template in the spawnable list.
    static TestMarvadiAnim* SpawnTestMarvadi_Networked(engine::GameObject& prefab, float x, float y,
                                                       float xI, float yI, bool tumble,
                                                       bool useParachuteDelay, bool useParachute,
                                                       bool onFire, bool isAlert = false);
    // A soldier the same way, typed (null when the template makes no soldier).
    static Mook* SpawnMook_Networked(engine::GameObject& prefab, float x, float y, float xI,
                                     float yI, bool tumble, bool useParachuteDelay,
                                     bool useParachute, bool onFire, bool isAlert);
    // A soldier the same way who then holds still until the decision delay
    // after the host made him, on the host's clock, and so makes his first
    // step on one frame on every peer, the host's own too (a copy hears of him
    // a frame or more after the host made him); at once offline.
    static Mook* SpawnMookAtOwnersMoment_Networked(engine::GameObject& prefab, float x, float y,
                                                   float xI, float yI, bool tumble,
                                                   bool useParachuteDelay, bool useParachute,
                                                   bool onFire, bool isAlert);
    // A soldier leaving a vehicle, set up on every peer by his immediate
    // SetSpawnStateJumping: leaping clear when `forceJump`, crying out in panic
    // or laughing when asked.
    static Mook* SpawnMookJumping_Networked(engine::GameObject& prefab, float x, float y, float xI,
                                            float yI, bool forceJump, bool tumble, bool onFire,
                                            bool isAlert, bool panicSound, bool laughSound);
    // A soldier on this peer only, set up at once; no other peer hears of him.
    static Mook* SpawnMook_Local(engine::GameObject& prefab, float x, float y, float xI, float yI,
                                 bool tumble, bool useParachuteDelay, bool useParachute,
                                 bool onFire, bool isAlert);
    // A civilian the same way, armed on every peer for `armedPlayerNum` (-1:
    // unarmed) when that player's hero lives.
    static Villager* SpawnVillager_Networked(engine::GameObject& prefab, float x, float y, float xI,
                                             float yI, bool tumble, bool useParachuteDelay,
                                             bool useParachute, bool onFire, bool isAlert,
                                             int armedPlayerNum);
    // A vehicle the same way, set up on every peer by its immediate
    // SetSpawnState: moving at (xI, yI), its brain fully alerted to a living
    // player when `isAlert`. Null when the template makes no vehicle.
    static Tank* SpawnVehicle_Networked(engine::GameObject& prefab, float x, float y, float xI,
                                        float yI, bool isAlert);
    // A hero's drone, made by the hero's owner (on any other peer: nothing, and
    // null) at (x, y) on every peer, then set up on every peer by the owner's
    // SetupDrone to follow `followVek` at speed (xI, yI). It is the owner's
    // object, not the host's: the host alone makes host-owned objects, so a
    // client's hero would otherwise never get its drone. Null without a drone
    // on the template or in the spawnable list.
    static Drone* SpawnDrone_Networked(engine::GameObject& prefab, VekBase* followVek, float x,
                                       float y, float xI, float yI);
    static void SpawnResource_Networked_Block(engine::GameObject* prefab, float x, float y,
                                              const std::string& tag);
    static void SpawnResource_Networked(const std::string& resourceName, float x, float y,
                                        const std::string& tag);
};
