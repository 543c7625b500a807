#pragma once
// The one place that makes shots and grenades, on this peer only or on every
// peer at once, and the registry of the return zones that turn shots back. Its
// operations are static; the spawns need no instance in the scene, the return
// zones do.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/engine.hpp"
#include "net/ids.hpp"

class Projectile;
class LaserBeam;
class Grenade;
class ProjectileReturnZone;
class TestMarvadiAnim;
class Unit;

class ProjectileController : public engine::Behaviour {
    KAVOX_COMPONENT(ProjectileController, engine::Behaviour)

  public:
    std::vector<engine::Ref<ProjectileReturnZone>> returnZones;
    engine::Ref<engine::GameObject> airstrikeGrenade, mechDropGrenade, alienPheromoneGrenade;

    // The scene's controller, or null when it has none.
    static ProjectileController* instance();
    void Awake() override;

    static void RegisterReturnZone(ProjectileReturnZone* zone);
    static void RemoveReturnZone(ProjectileReturnZone* zone);
    // The first zone of another side whose square of `radius` holds the point:
    // the shot takes its side (and its firer, when it has one).
    static bool CheckReturnZone(float x, float y, int& playerNum, ProjectileReturnZone*& returnZone,
                                engine::Behaviour*& zoneFiredBy);
    // Null when the scene has no controller (or no such template), never a crash.
    static engine::GameObject* GetAirstrikeGrenadePrefab();
    static engine::GameObject* GetMechDropGrenadePrefab();
    static engine::GameObject* GetAlienPheromoneGrenadePrefab();

    // The kinds of a hero's own shots its owner tells of by word, as the word
    // names them.
    enum class WordShotKind : int { Gun = 0, ThrownKnife = 1, Barrage = 2 };
    static constexpr int kWordShotKinds = 3;

    // This peer only: instantiate, then Fire. A shot that every peer makes from
    // its own copy of a unit passes a seed all of them draw alike; it is set
    // before the shot fires, so its checks at the spawn point agree too.
    //
    // A player's hero's own shot (its gun's `projectile`, its thrown knife,
    // Velkis's barrage: a kind above) in network play is its owner's alone: a
    // copy of the hero on another peer makes none (null), and the owner's shot
    // is told to the others at the end of the firing frame (ShotFromOwnerRPC).
    static Projectile* SpawnProjectileLocally(engine::GameObject& prefab,
                                              engine::Behaviour* firedBy, float x, float y,
                                              float xI, float yI, int playerNum,
                                              float zOffset = 0.0f,
                                              std::optional<int> seed = std::nullopt);
    // The owner's word on a hero's shot, sent to the others at the end of the
    // frame it was fired in: the moment on the owner's clock, the place, speed
    // and seed it left with, and its damage and life as the firing left them.
    static void SendShotWord(Projectile& shot);
    // Remote call from the hero's owner alone. Each other peer makes the shot
    // of the kind named (among the hero's own) when its reading of the
    // owner's clock reaches the word, at the place and with the speed the
    // owner fired it, advanced by the time its reading stands past the moment
    // of firing (at most half a second). Refused (and logged): a kind the
    // hero does not fire, a repeated or older count (one count for all its
    // kinds), a moment after the call's stamp or half a second before it, a
    // speed above 2000, a place more than 96 from the hero's copy, damage
    // outside 0 to 1000, a life outside 0 to 10, or a hero with 64 shots of
    // its owner's word in flight here.
    static void ShotFromOwnerRPC(TestMarvadiAnim* hero, int kind, int serial, float firedAt,
                                 float x, float y, float xI, float yI, float zOffset, int seed,
                                 int damage, int damageInternal, int fullDamage, float life,
                                 float fullLife);
    // The owner's word on where and when its hero's shot ended (whatever
    // ended it: a unit, a block, its life), sent as it ends. The moment is
    // noted here too, for the hash.
    static void SendShotEnd(Projectile& shot);
    // Remote call from the hero's owner alone. The copy of that shot ends at
    // the owner's place, with its effects; a copy meets no unit of its own
    // (Projectile::MeetsUnitsHere), so the owner's end is the only end a hit
    // on a unit gives it. Refused (and logged): a count not taken here, one
    // whose end was told, a moment after the call's stamp or half a second
    // before it, or a place farther from the copy than the fastest shot
    // flies in half a second.
    static void ShotEndFromOwnerRPC(TestMarvadiAnim* hero, int serial, float at, float x, float y);
    // The moment on the owner's clock a hero's shot of the word ended, when
    // this peer knows it (the last 1024 ends are kept).
    static std::optional<float> WordShotEnd(std::uint64_t hero, std::uint32_t serial);
    // Told of each copy of a shot of an owner's word this peer makes, as it
    // is made: at the owner's place and moment of firing, before it is
    // brought up to this peer's reading of the owner's clock (a copy that
    // meets a wall on its way there ends before any frame of it is seen).
    // One watcher per engine; an empty one stops it.
    using WordShotWatch = std::function<void(Projectile& copy)>;
    static void WatchWordShotCopies(WordShotWatch watch);
    static constexpr int kMaxWordShotsInFlight = 64;
    static constexpr float kMaxWordShotSpeed = 2000.0f;
    static constexpr float kMaxWordShotReach = 96.0f;
    static constexpr float kMaxWordShotLate = 0.5f;

    // An enemy's weapon other than its guns (a kind past them in
    // projectiles/shot_words.hpp: a soldier's rocket launcher, a hell dog's
    // egg) fired in network play, on its owner: the shot made here from
    // `prefab`, its seed the unit's (`seed`) or else drawn here, and told to the others at the end
    // of the firing frame as its gunfire is, with the aim the shot has by then (a seeking rocket's
    // target point, and the player whose hero it follows, 0 to 3, or -1 for
    // a fixed point; -2, no aim: EnemyWeaponShotFromOwnerRPC); its end is
    // told as its gunfire's (EnemyShotEndFromOwnerRPC). Null on a copy of the
    // unit, for a prefab that is not the unit's weapon of `kind`, and offline
    // (where the weapon keeps its own road).
    static Projectile* SpawnEnemyWeaponShot(TestMarvadiAnim& unit, int kind,
                                            engine::GameObject& prefab, float x, float y, float xI,
                                            float yI, std::optional<int> seed = std::nullopt);
    // Remote call from the unit's owner alone: the marked count (the weapon's
    // kind in it), the moment on the owner's clock, the place, speed, depth
    // and seed the shot left with, and its aim. Each other peer makes the shot
    // as it makes the unit's gunfire, aimed alike. Refused (and logged): a
    // hero, a unit of this peer's, a count without the enemy's mark or naming
    // a weapon the unit does not carry (its guns included: they have their own
    // word), an aim whose player is outside -2 to 3 or whose point is more
    // than 1200 from the unit's copy, and what the unit's gunfire is refused
    // for (the same bounds and the same count of shots in flight).
    static void EnemyWeaponShotFromOwnerRPC(TestMarvadiAnim* unit, int serial, float firedAt,
                                            float x, float y, float xI, float yI, float zOffset,
                                            int seed, float aimX, float aimY, int aimPlayer);
    static constexpr float kMaxWordAimReach = 1200.0f;
    static constexpr int kNoAim = -2;

    // Every peer: a networked instance owned by this peer, then Fire and SetSeed
    // to all, optionally synced.
    static Projectile* SpawnProjectileOverNetwork(engine::GameObject& prefab,
                                                  engine::Behaviour* firedBy, float x, float y,
                                                  float xI, float yI, bool synced, int playerNum,
                                                  bool addTemporaryPlayerTarget,
                                                  bool executeImmediately, float zOffset);
    // A copy of a shot made over the network by another peer, whose firing
    // call was sent to run as it arrives (a vehicle's shell or rocket), is
    // made here as late as the call came: it starts where the owner's stands
    // by now on this peer's reading of the owner's clock, its lateness made up
    // as the copy of a shot of an owner's word makes its own up. The lateness
    // is taken as the firing call runs and made up on the copy's first frame,
    // once the other calls of its making (its seed, its aim) have run. A call
    // later than kMaxWordShotLate, a shot its owner's states place (synced)
    // and a shot of this peer's own start as they stand.
    class ArrivalCatchUp {
      public:
        // Inside the firing call.
        void Take();
        // As the copy's frame begins, before its own step of the frame.
        void Run(Projectile& shot);

      private:
        float late_ = 0.0f;
    };

    // The kinds of a hero's own grenades its owner tells of by word, as the
    // word names them.
    enum class WordGrenadeKind : int {
        Special = 0,
        Launcher = 1,
        Airstrike = 2,
        MechDrop = 3,
        AlienPheromone = 4,
        MolotovFlame = 5
    };
    static constexpr int kWordGrenadeKinds = 6;

    // Every peer: a networked grenade owned by this peer, then SetupGrenade,
    // Launch, ReduceLife (only for a factor below 1) and NetworkSetup to all.
    // `radius` and `force` are not used.
    //
    // A player's hero's own grenade (its special's, Hurlane's launcher's, a
    // pocketed special's, its molotov's flames: a kind above) in network play
    // is its owner's word, as its gunfire is: the owner makes it here and at
    // once tells the others GrenadeFromOwnerRPC, the copies of the hero throw
    // none of their own.
    static Grenade* SpawnGrenadeOverNetwork(engine::GameObject& prefab, engine::Behaviour* firedBy,
                                            float x, float y, float radius, float force, float xI,
                                            float yI, int playerNum, float lifeM);
    // Remote call from the hero's owner alone: the kind, the owner's count,
    // the moment on its clock, the place and speed the grenade left with, its
    // seed and its fuse's factor. Each other peer makes the grenade when its
    // reading of the owner's clock reaches the moment, made up for how far
    // past the moment its reading stands (at most half a second). Refused
    // (and logged): a kind the hero does not throw, a repeated or older
    // count, a moment after the call's stamp or half a second before it, a
    // speed above 1000, a place more than 96 from the hero's copy (a
    // molotov's flame: from the hero's molotov of the word here), a fuse's
    // factor outside 0 to 1, or a hero with 16 grenades of its owner's word
    // in flight here.
    static void GrenadeFromOwnerRPC(TestMarvadiAnim* hero, int kind, int serial, float firedAt,
                                    float x, float y, float xI, float yI, int seed, float lifeM);
    // The owner's word on a turn of its hero's grenade by a unit or a shot
    // (Grenade::NoteTurned; `ends`: its end, however it came, Grenade::NoteWordEnd),
    // sent at the end of the frame that turned it (an end at once, before a
    // bottle's flames):
    // the grenade's step and its place, speed, spin and fuse after it.
    static void SendGrenadeTurn(Grenade& grenade, bool ends);
    // Remote call from the owner of the grenade's thrower alone (a hero, or a
    // unit whose grenade is its owner's word). This peer's copy of the
    // grenade takes the turn after its own step of that number
    // (Grenade::TakeOwnersTurn). Refused (and logged): a count never told
    // here, a step not after the last turn kept or more than 64 steps past
    // the copy's, a speed above 1000, a place farther from the copy than
    // half a second at that speed, a fuse longer than the copy's by half a
    // second, or a grenade with 64 turns kept.
    static void GrenadeTurnFromOwnerRPC(TestMarvadiAnim* hero, int serial, int step, float x,
                                        float y, float xI, float yI, float r, float rI, float life,
                                        bool ends);
    // The owner's word on whom its hero's sticky grenade took hold of (at
    // `local`, its place in the unit's frame) or let go of, sent at once: the
    // grenade's step, and its place, speed, spin and fuse then.
    static void SendGrenadeHold(Grenade& grenade, Unit& unit, engine::Vector3 local, bool takes);
    // Remote call from the hero's owner alone. This peer's copy takes hold of
    // its copy of the unit, or lets go of it, after its own step of that
    // number, as it takes a turn. Refused (and logged): what a turn is
    // refused for, no unit, a hold farther than 32 from the unit, a grenade
    // that is no sticky grenade, a hold on a grenade held or let go before,
    // or a letting go of a unit it was not told to hold.
    static void GrenadeHoldFromOwnerRPC(TestMarvadiAnim* hero, int serial, int step, Unit* unit,
                                        bool takes, engine::Vector3 local, float x, float y,
                                        float xI, float yI, float r, float rI, float life);
    static constexpr float kMaxWordHoldReach = 32.0f;
    // This peer only: a cluster's small grenade (the `index`th it threw, from
    // 1). A hero's cluster's is the owner's word as well, as the cluster's
    // place and seed are: every peer throws it alike on its own and the hash
    // reads it at the owner's moments; a copy's meets none of this peer's
    // units, shots or blocks and takes the owner's turns and end (counted
    // with the cluster, apart from the grenades in flight), those told before
    // this peer's cluster burst too.
    static Grenade* SpawnBomblet(const Grenade& cluster, engine::GameObject& prefab, float x,
                                 float y, float xI, float yI, int seed, int index);
    static bool IsBomblet(const Grenade& grenade);
    // The owner's word on the hilt its hero's knife of the word left in a
    // stabbed soldier, sent after the knife's end: the knife's count and the
    // turn it stuck in at.
    static void SendKnifeHilt(Projectile& knife, Unit& soldier);
    // Remote call from the hero's owner alone: every other peer sticks the
    // hilt of the hero's knife in its copy of the soldier. Refused (and
    // logged): a hero of this peer's or without the knife, a count whose end
    // was not told here or whose hilt was, no soldier that takes a hilt.
    static void KnifeHiltFromOwnerRPC(TestMarvadiAnim* hero, int serial, Unit* soldier,
                                      float angle);
    static constexpr int kMaxWordGrenadesInFlight = 16;
    static constexpr float kMaxWordGrenadeSpeed = 1000.0f;
    // An enemy's own grenade (a unit other than a hero: a kind below) thrown
    // through SpawnGrenadeOverNetwork in network play is its owner's word as a
    // hero's grenade is: the owner makes it here and at once tells the others
    // EnemyGrenadeFromOwnerRPC, and its turns as a hero's grenade's
    // (GrenadeTurnFromOwnerRPC, which names the unit).
    enum class EnemyGrenadeKind : int { Special = 0, LongFuse = 1 };
    static constexpr int kEnemyGrenadeKinds = 2;
    // Remote call from the unit's owner alone: what a hero's grenade's word
    // carries, the kind one of the unit's own (0, its special grenade, such as
    // a grenadier's corpse's; 1, a grenadier's long-fuse lob), and the unit's
    // id. Each other peer makes it as it makes a hero's. A unit torn apart
    // drops its grenade as it goes, on the frame its copies go too, so the
    // word may find the unit gone here: then the id names it among the
    // throwers gone here (NoteThrowerGone), and the word is taken from the
    // peer that owned this peer's copy as it went (the host, for the host's
    // units), near where it went, of a grenade it threw. Refused (and
    // logged): a hero, a unit of this peer's, a unit neither here nor gone
    // here, a word from any peer but the unit's owner, a kind the unit does
    // not throw, and what a hero's grenade is refused for (the same bounds,
    // 16 of the unit's grenades in flight).
    static void EnemyGrenadeFromOwnerRPC(TestMarvadiAnim* unit, int kind, int serial, float firedAt,
                                         float x, float y, float xI, float yI, int seed,
                                         float lifeM, NID thrower);
    // This peer's copy of another peer's unit that throws grenades by its
    // owner's word goes: where it went, its player, its owner and its
    // grenades are kept a while (the last 64, for 5 s), for a word of a
    // grenade it dropped as it went.
    static void NoteThrowerGone(TestMarvadiAnim& unit);
    static constexpr std::size_t kMostGoneThrowers = 64;
    static constexpr float kGoneThrowerKept = 5.0f;
    // This peer only, the same calls made directly with the caller's seed.
    static Grenade* SpawnGrenadeLocally(engine::GameObject& prefab, engine::Behaviour* firedBy,
                                        float x, float y, float radius, float force, float xI,
                                        float yI, int playerNum, int seed);
    // The heavy beams: made on every peer by this one, the one "Fire" call
    // aiming every copy at the target; or made on this peer only, at an angle.
    static LaserBeam* SpawnLaserBeamOverNetwork(engine::GameObject& prefab,
                                                engine::Behaviour* firedBy, float x, float y,
                                                float z, float duration, engine::Behaviour* target,
                                                bool synced, int playerNum,
                                                bool executeImmediately);
    static LaserBeam* SpawnLaserBeamLocally(engine::GameObject& prefab, engine::Behaviour* firedBy,
                                            float x, float y, float z, float angle, float duration,
                                            float rotateSpeed, int playerNum);

    // ---- a vehicle's guns of its owner's word ----
    // A shot of a gun mounted on a vehicle (`vehicle`: a tank's or a mech's
    // chaingun, a helicopter's chaingun or bombs, a massive gun's bullets),
    // fired by `firedBy`. In network play it is the vehicle's owner's word, as
    // an enemy's gunfire is (the driver's peer, or the host for the level's
    // vehicles): the owner makes the shot, counts it (marked as an enemy's,
    // the gun's kind among the vehicle's) and tells the others at the end of
    // the firing frame; a copy of the vehicle makes none (null). Its end is
    // told as an enemy's shot's is. Offline, and for a vehicle without a
    // network id, the shot is made here alone as before.
    static Projectile* SpawnVehicleShot(Unit* vehicle, engine::GameObject& prefab,
                                        engine::Behaviour* firedBy, float x, float y, float xI,
                                        float yI, int playerNum, float zOffset = 0.0f);
    // Remote call from the vehicle's owner alone: the marked count, the moment
    // on the owner's clock, the place, speed, depth and seed the shot left
    // with. Each other peer makes it as it makes an enemy's gunfire, fired by
    // its copy of the gun. Refused (and logged): a character, a vehicle of
    // this peer's, a count without the enemy's mark or of a gun the vehicle
    // does not carry, and what an enemy's gunfire is refused for (the same
    // bounds, 64 of the vehicle's shots in flight at most).
    static void VehicleShotFromOwnerRPC(Unit* vehicle, int serial, float firedAt, float x, float y,
                                        float xI, float yI, float zOffset, int seed);
    // Remote call from the vehicle's owner alone: where and when its shot
    // ended, taken and refused as an enemy's shot's end is.
    static void VehicleShotEndFromOwnerRPC(Unit* vehicle, int serial, float at, float x, float y);
};
