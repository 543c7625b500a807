#pragma once
// The warlock: a hell soldier who does not shoot. When his brain presses fire
// he plays his summoning frames and, at the fourteenth, casts a slow orb
// towards the hero he sees; where the orb meets a floor, wall or ceiling a
// portal opens that raises an undead soldier and hurls it at that hero. A hit
// while his portal holds its soldier drops the soldier. He keeps running off
// screen, but only falls while roughly in view.
//
// His owner alone decides a cast and draws the two ids (the portal's and its
// soldier's) that every peer gives them. Every peer flies its own orb, but in
// network play only the owner's orb decides where it lands (or that it left
// the level): it tells the others at once, and a copy of the orb that meets a
// surface or leaves the level first waits there for that word. A guided orb's
// owner tells its course as well, which its copies fly.

#include "ai/polymorphic_ai.hpp"
#include "enemies/mook.hpp"
#include "engine/math/vector.hpp"
#include "map/grid_point.hpp"
#include "projectiles/projectile.hpp"

class WarlockPortal;
class WarlockPortalProjectile;

class Warlock : public Mook {
    KAVOX_COMPONENT(Warlock, Mook)

  public:
    Warlock();

    std::string warlockPortalPrefab = "Warlock Portal";
    std::string warlockPortalProjectile = "Warlock Portal Projectile";
    engine::Ref<WarlockPortal> activePortal;
    int startSummonFrames = -1;
    bool waitingForProjectile = false;
    bool haveFired = false;
    // Orbs this peer cast (for counts).
    int orbsCast = 0;

    // The owner's cast, on every peer: the orb towards `spawnPos`, the ids of
    // the portal and of its soldier (free ones of the owner's range).
    void SpawnPortalProjector(engine::Vector2 spawnPos, NID portalNid, NID summonedUnitNid);
    engine::Vector2 FindPortalSpawnPos();
    void ProjectileDied() { waitingForProjectile = false; }
    void NotifyPortalLaunch() {}

    // The orb of his last cast on this peer, while it flies.
    engine::Ref<WarlockPortalProjectile> castOrb;
    // The direction a word gives an orb that left the level, opening nothing.
    static constexpr int kOrbGone = -1;
    // Remote call from the warlock's owner alone: his orb for the portal
    // `portalNid` landed at (x_, y_) facing `direction` (Up, Down, Left or
    // Right), or left the level (kOrbGone), at the moment `at` on the owner's
    // clock. This peer's copy of that orb lands there, its turning into the
    // portal as far on as the owner's stands by now on this peer's reading of
    // its clock (half a second at most). Refused (and logged): no orb of that
    // portal in flight here, one the word told of already, another direction,
    // a place outside the level, a moment that is not a number.
    void OrbLandedRPC(NID portalNid, float at, float x_, float y_, int direction);
    // Remote call from the warlock's owner alone: his guided orb for the
    // portal `portalNid` stood at (x_, y_) flying at (xI_, yI_) at the moment
    // `at` on the owner's clock. This peer's copy of that orb, which steers
    // by nothing of its own, takes that course where the owner's stands by
    // now on this peer's reading of its clock. Refused (and logged): no
    // guided orb of that portal in flight here, one that landed, a moment no
    // later than the last course taken or away from the call's stamp, a speed
    // above 1000, a place more than 96 from the copy, a value that is not a
    // number.
    void OrbCourseRPC(NID portalNid, float at, float x_, float y_, float xI_, float yI_);
    static constexpr float kMaxOrbSpeed = 1000.0f;
    static constexpr float kMaxOrbCourseReach = 96.0f;

    void Start() override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void AnimateIdle() override;
    void IncreaseFrame() override;
    void RunFiring() override;
    void ApplyFallingGravity() override;
    void UseFire() override {}

  private:
    bool lastFire_ = false;
    // The player the brain sees, or -1.
    int SeenPlayer() const;
};

// The warlock's brain: it notices the nearest hero within its sight box
// whatever the facing or cover, and while no portal of his is open it faces
// that hero and presses fire briefly, then waits 2 s; with a portal open it
// only waits 1 s.
class MookWarlockAI : public PolymorphicAI {
    KAVOX_COMPONENT(MookWarlockAI, PolymorphicAI)

  public:
    void LookForEnemy() override;
    void DoAlertedThink() override;
};

// The warlock's orb: it flies straight, passes through units, and where it
// meets a surface it turns, over eight frames, into a portal facing away from
// that surface, under the id the warlock's owner drew. An orb that leaves the
// level frees its warlock to cast again.
class WarlockPortalProjectile : public Projectile {
    KAVOX_COMPONENT(WarlockPortalProjectile, Projectile)

  public:
    WarlockPortalProjectile();

    GridPoint target;
    engine::Ref<Warlock> owner;
    int targetPlayer = 0;
    std::string warlockPortalPrefab = "Warlock Portal";
    NID portalNid, summonedUnitNid;
    int frame = 0;
    float frameCounter = 0.0f;
    bool transforming = false;
    DirectionEnum portalDirection = DirectionEnum::None;

    void Setup(Warlock* owner_, GridPoint target_, int targetPlayer_, NID portalNid_,
               NID summonUnitNid_);
    void RunProjectile(float t_) override;
    void RunLife() override;
    void Bounce(const ProjectileRayHit& hit) override;
    void HitUnits() override {}
    void SetRotation() override {}
    virtual void RunAnimation();
    // Lands at (x_, y_), facing away from a surface of normal `n`: the owner's
    // orb (and every orb offline) there and then, telling the others in
    // network play; a copy waits for the owner's word.
    void Land(float x_, float y_, engine::Vector2 n);
    // The owner's word: lands at (x_, y_) facing `direction`, its turning
    // `late` seconds on; or, for Warlock::kOrbGone, leaves the level.
    void TakeOwnersLanding(float x_, float y_, int direction, float late);
    // Whether it is a copy that met a surface or left the level before the
    // owner's word came: it stands still until the word comes, or until its
    // warlock passes to this peer, which lands it where it waits.
    bool AwaitingWord();
    // Whether the owner's word on its landing was taken here.
    bool toldByWord = false;
    // The orb meets a surface of normal `n`, (x_, y_) 3 units off it: the
    // plain orb lands there.
    virtual void MeetSurface(float x_, float y_, engine::Vector2 n) { Land(x_, y_, n); }
    // Portals this peer's orbs did not open because the registry refused their id.
    static int& portalsRefused();
    // Whether this orb flies its warlock's owner's course rather than its own
    // steering: a copy of the owner's in network play.
    bool FollowsOwnersCourse() const { return !DecidesHere(); }
    // On the owner: tells the others its course now, at most once each
    // kCourseEvery of its clock unless `now` (a turn off a surface).
    void TellCourse(bool now);
    static constexpr float kCourseEvery = 0.05f;
    // The owner's word: the course (x_, y_) at (xI_, yI_), `ahead` seconds on.
    void TakeOwnersCourse(float at, float x_, float y_, float xI_, float yI_, float ahead);
    // The moment on the owner's clock of the last course taken here.
    float courseAt = -1.0e9f;

  private:
    void MakePortal();
    void LandHere(float x_, float y_, engine::Vector2 n);
    void LeaveLevel();
    // The owner's orb tells the others where it landed (or that it left).
    void TellOthers(int direction);
    // Whether this peer's orb decides its own landing.
    bool DecidesHere() const;
    bool done_ = false;
    float courseToldAt_ = -1.0e9f;
    // A copy's own landing, kept while it waits for the owner's word.
    bool waiting_ = false, waitingGone_ = false;
    float waitX_ = 0.0f, waitY_ = 0.0f;
    engine::Vector2 waitN_{};
};
