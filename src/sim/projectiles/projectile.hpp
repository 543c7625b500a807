#pragma once
// A shot: anything that flies in a straight or steered line and hits what it
// meets. Every peer that has a shot moves it and runs its tests each frame:
// background, movement, damage fade, oil, walls and barriers, return zones,
// units, wildlife, grenades, fragile objects and other shots; then its life runs
// down. A test never sends a remote call of its own: it hands the hit to the
// map's queries, which apply the damage rules (the firer's peer decides).
//
// The shot's seeded stream `random` is the one every peer draws alike: a shot
// spawned on every peer gets the same seed everywhere (SetSeed), and so does a
// shot that every peer fires from its own copy of a unit (the unit's stream
// seeds it) or makes from its owner's word (the owner's seed). Only the look
// (depth jitter, sparks) draws from the local stream.

#include <cstdint>
#include <memory>
#include <optional>

#include "core/random/randomf.hpp"
#include "engine/engine.hpp"
#include "map/map_collision.hpp"
#include "units/damage_type.hpp"
#include "units/kavox_object.hpp"

class ProjectileReturnZone;
class Unit;

// The last hit of a wall, barrier or fragile ray.
struct ProjectileRayHit {
    engine::Vector3 point;
    engine::Vector3 normal;
    engine::Ref<engine::GameObject> object;
};

class Projectile : public KavoxObject {
    KAVOX_COMPONENT(Projectile, KavoxObject)

  public:
    float z = 0.0f;
    float t = 0.011f;
    int groundLayer = 0, barrierLayer = 0, friendlyBarrierLayer = 0, fragileLayer = 0;
    ProjectileRayHit raycastHit;
    float life = 4.0f;
    float projectileSize = 8.0f;
    bool damagedBackground = false;
    float damageBackgroundCounter = 0.0f;
    int damage = 1;
    int damageInternal = 1;
    float fullLife = 1.0f;
    int fullDamage = 1;
    bool fadeDamage = false;
    DamageType damageType = DamageType::Bullet;
    // 0 to 3 a player, below 0 the enemies, 5 an enemy shot a barrier turned back.
    int playerNum = -1;
    bool canHitGrenades = true;
    bool affectScenery = true;
    float soundVolume = 0.2f;
    // The firer: the sender of the shot's damage, spared by its unit tests.
    engine::Ref<engine::Behaviour> firedBy;
    int seed = 0;
    std::shared_ptr<Randomf> random;
    int sparkCount = 10;
    bool isDamageable = false;
    bool horizontalProjectile = true;
    bool isWideProjectile = false;
    float zOffset = 0.0f;
    bool reversing = false;
    engine::Ref<ProjectileReturnZone> zone;
    float reverseYI = 0.0f, reverseXI = 0.0f;
    bool canReflect = true;
    bool hasHit = false;
    float startProjectileSpeed = 400.0f;
    float heldDelay = 0.0f;
    bool hasMadeEffects = false;
    bool canMakeEffectsMoreThanOnce = false;
    bool whitePopEffect = false;
    bool doubleSpeed = false;
    engine::Ref<Unit> unitHit;
    bool giveDeflectAchievementOnMookKill = false;
    // A player's hero's own shot in network play (ProjectileController): the
    // hero's network key (0 for every other shot), the owner's count of that
    // hero's shots, the owner, and the moment on the owner's clock it left.
    // On the owner the word to the others waits for the end of the firing
    // frame, so that it carries what the firing made of the shot.
    std::uint64_t wordHero = 0;
    std::uint32_t wordSerial = 0;
    std::uint8_t wordOwner = 0;
    // Which of the hero's own shots it is (ProjectileController::WordShotKind).
    std::uint8_t wordKind = 0;
    float firedAt = 0.0f;
    // The moment on the owner's clock the shot's place stands for at the end
    // of the frame it was made in (the moment of firing on the owner).
    float madeFor = 0.0f;
    float wordFiredX = 0.0f, wordFiredY = 0.0f, wordFiredXI = 0.0f, wordFiredYI = 0.0f;
    bool wordToSend = false;
    // The hero whose word the shot is (its firer may change on the way).
    engine::Ref<engine::Behaviour> wordFirer;
    // On the owner: the end of the shot has been told (it is told once, as the
    // shot ends, whatever ends it). On a copy: the owner's word ended it.
    bool wordEndTold = false;
    void SendShotWord();
    // The word on a shot is its firer's owner's: a unit that changed hands
    // (its owner left and the new host took the level's units) hands the word
    // on its shots in flight to its new owner on every peer, which from then
    // on decides what they meet and tells where they end.
    void FollowFirersOwner();
    // Whether this peer's copy of the shot decides what its meeting with a unit
    // does: every shot but a copy of another peer's hero's shot made from its
    // owner's word, which meets no unit (its owner decides the hit and tells
    // where the shot ended) unless a hero may hurt a hero and the victim's
    // peer decides it.
    bool MeetsUnitsHere() const;
    // The end as the owner's word tells it: the shot ends at that place, with
    // its effects, and tells nothing.
    void EndFromOwnersWord(float x_, float y_);
    // Runs the shot's flight and life on for `by` seconds at once, in steps
    // no longer than a frame's, as a copy made late does to stand where the
    // owner's stands.
    void Advance(float by);

    // ---- steering ----
    virtual bool StopBeingControlled() const { return false; }
    virtual float GetSuggestedSpeed() const { return 120.0f; }
    // Remote call: twice as far each step, at most one more second of life.
    void SetDoubleSpeed();

    virtual void SetDamage(int d) {
        damage = d;
        damageInternal = d;
    }
    // Starts the shot (a remote call when the shot is on every peer).
    virtual void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
                      engine::Behaviour* firedBy_);
    // Remote call: every peer with the same seed draws the same values.
    void SetSeed(int newSeed);
    virtual void CheckFriendlyFireMaterial() {}
    virtual void CheckSpawnPoint();
    virtual bool CheckWallsAtSpawnPoint();
    virtual void TryHitUnitsAtSpawn();
    virtual void RegisterProjectile();
    virtual void DeregisterProjectile();
    virtual void CheckSpawnPointFragile();
    virtual void SetRotation();
    // The drawn position: whole units, halves to the even unit.
    virtual void SetPosition();
    using KavoxObject::SetPosition;
    // A synced shot's state on the others: its owner's place (blended between
    // snapshots) and speed (switched at the midpoint).
    engine::Vector2 PositionProperty() const { return {x, y}; }
    void SetPositionProperty(engine::Vector2 p);
    engine::Vector2 VelocityProperty() const { return {xI, yI}; }
    void SetVelocityProperty(engine::Vector2 v);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void SetSpeed(float xi, float yi) override;

    // The hit effects, made once unless `canMakeEffectsMoreThanOnce` (a remote
    // call the owner of a synced shot sends at its end). The guard is here, for
    // every kind of shot; kinds change what the effects are in CreateEffects.
    void MakeEffects(bool particles, float x_, float y_, bool useRayCast, engine::Vector3 hitNormal,
                     engine::Vector3 hitPoint);

    virtual void RunLife();
    virtual void RunProjectile(float t_);
    virtual void RunReversing();
    virtual void HitFragile();
    // Every other frame: damages the background doodads the shot passes (the
    // first one it hurts ends the test for good) and knocks the scenery.
    virtual void RunDamageBackground(float t_);
    // Knocking scenery holds the next background test off a third of a second,
    // unless the shot's damage fades.
    virtual bool TakesSceneryDelay() const { return !fadeDamage; }
    virtual void MoveProjectile();
    virtual void HitWildLife();
    virtual void HitGrenades();
    virtual void MakeSparkShower(float xPos, float yPos, float showerXI, float showerYI);
    virtual bool CheckReturnZones();
    virtual bool IsHeldByZone();
    virtual void ReverseProjectile();
    virtual void IncreaseLife(float m) {
        life += m;
        fullLife += m;
    }
    virtual bool HitWalls();
    virtual void HitHorizontalWalls();
    virtual void Bounce(const ProjectileRayHit& hit);
    virtual bool ReflectProjectile(const ProjectileRayHit& hit);
    virtual void ProjectileApplyDamageToBlock(engine::GameObject* blockObject, int damage_,
                                              DamageType type, float forceX, float forceY);
    virtual void HitUnits();
    virtual void HitProjectiles();
    // Harm done to the shot itself (a damageable one may burst and change sides);
    // the base shrugs it off.
    virtual void Damage(int, DamageType, float, float, float /*damageDelay*/,
                        int /*newPlayerNum*/) {}
    // The shot ends: its object goes, then its effects.
    virtual void Death();
    virtual void PlayDeathSound() {}
    virtual void AvoidRect(engine::Transform*, float, float) {}
    // Remote call for seeking shots; the base ignores it.
    virtual void Target(float, float, int) {}

    // The engine's frame time clamped to a shot's step.
    static float ClampedFrameTime();
    // The sign of the horizontal speed (+1 for 0).
    float Sigma() const { return xI >= 0.0f ? 1.0f : -1.0f; }

  protected:
    // What the effects are; MakeEffects has checked the once-only rule.
    virtual void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                               engine::Vector3 hitNormal, engine::Vector3 hitPoint);
    // A ray from (ox, oy) along the speed; its hit goes to raycastHit.
    bool RayAlongSpeed(float ox, float oy, float length, int mask, float* distance = nullptr);
    bool Ray(engine::Vector3 origin, engine::Vector3 direction, float length, int mask,
             float* distance = nullptr);
    // The shot is destroyed with its effects.
    void DestroyWithEffects();
    // Destroys the scene object (the end of the frame) and deregisters.
    void DestroyShot();
    // A draw from the shot's stream in [lo, hi].
    float SeededRange(float lo, float hi);
};
