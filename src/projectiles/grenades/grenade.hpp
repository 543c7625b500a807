#pragma once
// The thrown explosive. Every peer has every grenade: its thrower makes it over
// the network and sets it up on all peers with one seed, so each peer flies the
// same arc, bounces alike off the block grid and runs the same fuse; in its last
// second it flashes and panics the units near it; at the end of the fuse every
// peer damages the ground and shows the blast, and only the thrower's peer
// damages units.
//
// Its flight is the falling-debris step (gravity, the block grid, the view's
// edge, the fuse as its life) with the grenade's own bounces and knocks.

#include <memory>
#include <optional>

#include "core/random/randomf.hpp"
#include "units/damage_type.hpp"
#include "units/kavox_object.hpp"

class Grenade : public KavoxObject {
    KAVOX_COMPONENT(Grenade, KavoxObject)

  public:
    // ---- the falling-debris part ----
    float r = 0.0f, rI = 0.0f;
    float life = 0.0f, startLife = 1.0f, lifeM = 1.0f, randomLifeM = 1.0f;
    float t = 0.0f;
    float size = 3.0f;
    float frictionM = 1.0f, bounceM = 0.4f, gravityM = 1.0f;
    bool deathOnBounce = false;
    int seed = 0;
    std::shared_ptr<Randomf> random;
    // ---- the grenade ----
    int damage = 5;
    DamageType damageType = DamageType::Explosion;
    float range = 48.0f;
    float blastForce = 50.0f;
    float flickerCounter = 0.0f;
    bool mainMaterialShowing = true;
    float panicCounter = 0.0f;
    float weight = 1.0f;
    int playerNum = -1;
    engine::Ref<engine::Behaviour> firedBy;
    bool disabledAtStart = false;
    bool shootable = false;
    bool friendlyFire = true;
    bool dontMakeEffects = false;
    int pulseCount = 0;
    bool giveVektatoAwardIfIKillAMook = false;

    // Remote calls of the thrower, in the order the controller sends them.
    void SetupGrenade(int newSeed, int pNum, engine::Behaviour* firedBy_);
    virtual void Launch(float x_, float y_, float xI_, float yI_);
    // The fuse times the factor; never 0 or less (then 0.01 s).
    void ReduceLife(float launchLifeM);
    // Pushed by a shot, blast or kick (a remote call: any peer that hit it says so).
    virtual void Knock(float xDiff, float yDiff, float xI_, float yI_);
    // A unit that held it throws it: at least 0.7 s of fuse left.
    virtual void ThrowGrenade(float XI, float YI, float newX, float newY, int playerNum_);
    virtual void Bounce(bool bounceX, bool bounceY);
    // The explosion: ground damage on every peer, the unit blast on the thrower's.
    virtual void Death();
    virtual void MakeEffects();
    virtual void RegisterGrenade();
    virtual void DestroyGrenade();
    virtual void RunWarnings();
    void SetMinLife(float amount) { life = std::max(life, amount); }
    void SetToDisable(bool v) { disabledAtStart = v; }
    void GiveVektatoAchievementOnKill() { giveVektatoAwardIfIKillAMook = true; }
    // Whether this peer threw it: the firer's owner, or the grenade's without one.
    bool FiredLocally();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  protected:
    virtual void RunMovement();
    // A grenade launched inside a wall is moved to the free side the probes find.
    void LeaveWallAtLaunch();

  private:
    std::optional<bool> firedLocally_;
};
