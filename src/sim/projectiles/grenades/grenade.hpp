#pragma once
// The thrown explosive, a piece of debris with a fuse. Every peer has every
// grenade: its thrower makes it over the network and sets it up on all peers
// with one seed, so each peer flies the same arc, bounces alike off the block
// grid and runs the same fuse; in its last second it flashes and panics the
// units near it; at the end of the fuse every peer damages the ground and shows
// the blast, and only the thrower's peer damages units.
//
// Its flight is the debris step (gravity, the block grid, the view's edge, the
// fuse as its life), every frame, with the grenade's own bounces, knocks and
// trail.

#include <cstdint>
#include <optional>
#include <vector>

#include "projectiles/rockets/rocket.hpp"
#include "projectiles/shrapnel.hpp"
#include "units/damage_type.hpp"

class Unit;

class Grenade : public Shrapnel {
    KAVOX_COMPONENT(Grenade, Shrapnel)

  public:
    Grenade();

    int damage = 5;
    // Bullet until a template says otherwise: the exploding ones say Explosion.
    DamageType damageType = DamageType::Bullet;
    int fragileLayer = 0;
    float range = 48.0f;
    float blastForce = 50.0f;
    float flickerCounter = 0.0f;
    bool mainMaterialShowing = true;
    float panicCounter = 0.0f;
    TrailType trailType = TrailType::None;
    bool useAngularFriction = false;
    float angularFrictionM = 1.0f;
    std::vector<Unit*> alreadyBouncedOffUnits;
    bool largeWarning = false;
    float weight = 1.0f;
    int playerNum = -1;
    int trailDrawDelay = 0;
    bool bounceOffEnemies = false;
    bool bounceOffEnemiesMultiple = false;
    float bounceYOffset = 2.0f;
    engine::Ref<engine::Behaviour> firedBy;
    bool disabledAtStart = false;
    bool shootable = false;
    bool friendlyFire = true;
    bool dontMakeEffects = false;
    // The coloured trail the effects started for the grenade (only seen).
    engine::Ref<engine::Behaviour> createdTrail;
    int pulseCount = 0;
    // Blow up in the huge explosion, its sound muffled by this much.
    bool hugeExplosion = false;
    float hugeExplosionLowPassM = 0.1f;
    float lastTrailX = 0.0f, lastTrailY = 0.0f;
    bool giveVektatoAwardIfIKillAMook = false;
    // The trail sparks and warning markers made so far (they are only seen).
    int trailSparks = 0, warningMarkers = 0;
    // A player's hero's grenade in network play (ProjectileController): the
    // hero's network key (0 for every other grenade), the owner's count of
    // that hero's grenades, the owner, the moment on the owner's clock it left
    // and the moment its place stands for at the end of the frame it was made
    // in. A copy made whole frames of the owner's late steps that many more at
    // its first step (-1: it takes no step in the frame it is made in), to
    // stand where the owner's stood at one of its frames.
    std::uint64_t wordHero = 0;
    std::uint32_t wordSerial = 0;
    std::uint8_t wordOwner = 0;
    float firedAt = 0.0f;
    float madeFor = 0.0f;
    int catchUpSteps = 0;
    // A copy of such a grenade on another peer meets none of that peer's
    // units or shots (its copies of them stand elsewhere): it skims off no
    // unit, knocks no shot away and is knocked by none. Where the owner's was
    // turned by one (or, a bottle, shattered on one), the owner tells the
    // others its place, speed, spin and fuse after that step of its flight,
    // and each copy takes them after its own step of that number: it flies
    // the owner's path in the blocks, and the owner's turns.
    struct Turn {
        int step = 0;
        float x = 0.0f, y = 0.0f, xI = 0.0f, yI = 0.0f, r = 0.0f, rI = 0.0f, life = 0.0f;
        bool ends = false;  // it ended there, before that step's flight
        // A sticky grenade took hold of a unit there (at `local`, its place in
        // the unit's frame) or let go of the unit it rode on.
        enum class Hold : std::uint8_t { None, Takes, LetsGo };
        Hold hold = Hold::None;
        engine::Ref<Unit> unit;
        engine::Vector3 local;
    };
    bool wordCopy = false;
    // The steps of its flight so far (on a copy, the catching up counted in).
    int wordSteps = 0;
    // On a copy, the owner's turns it has not reached yet, the earliest first.
    std::vector<Turn> wordTurns;
    static constexpr int kMaxWordTurnsAhead = 64;
    // Whether this peer's grenade decides what its meetings with units and
    // shots do: every grenade but a copy of the word.
    bool MeetsUnitsHere() const { return !wordCopy; }
    // On the owner: a unit or a shot turned it; the turn is told at the end of
    // the frame, with what the frame made of it.
    void NoteTurned();
    void SendTurnWord();
    // On a copy: the owner's turn, taken at once when the copy has flown past
    // its step (and its steps since flown again from there), else kept.
    void TakeOwnersTurn(const Turn& turn);
    // On a copy: the owner's hold or letting go, as its turn is taken.
    virtual void TakeOwnersHold(const Turn&) {}
    // The step of the last turn kept (0 for none).
    int LastTurnKept() const { return wordTurns.empty() ? 0 : wordTurns.back().step; }
    // Every end of such a grenade is its owner's: the owner tells its own end,
    // however it came (its fuse, a touch that sets it off, out of the owner's
    // sight, inside a wall), as a turn that ends it, and a copy ends on that
    // word, never on this peer's camera or walls (its fuse and its touches of
    // the blocks, flown on the owner's path, end it at the owner's step).
    // Called as an end begins; every peer notes the step the grenade ended in.
    void NoteWordEnd();
    // The step in which the grenade `serial` of the hero `hero`'s word ended
    // here (a copy's by the owner's word, so the owner's step), while it is
    // among the last ends kept; none while it flies.
    static std::optional<int> WordEndStep(std::uint64_t hero, std::uint32_t serial);
    // Makes this grenade a copy of its owner's: its owner's word ends it, not
    // this peer's camera or walls.
    void BecomeWordCopy();
    // The length of the grenade's own step this frame.
    static float FrameStep();

    // Remote calls of the thrower, in the order the controller sends them.
    void SetupGrenade(int newSeed, int pNum, engine::Behaviour* firedBy_);
    using Shrapnel::Launch;
    void Launch(float x_, float y_, float xI_, float yI_) override;
    // The fuse times the factor; never 0 or less (then 0.01 s).
    void ReduceLife(float launchLifeM);
    // Pushed by a shot, blast or kick (a remote call: any peer that hit it says so).
    virtual void Knock(float xDiff, float yDiff, float xI_, float yI_);
    // A unit that held it throws it: at least 0.7 s of fuse left.
    virtual void ThrowGrenade(float XI, float YI, float newX, float newY, int playerNum_);
    void Bounce(bool bounceX, bool bounceY) override;
    // The explosion: ground damage on every peer, the unit blast on the thrower's.
    void Death() override;
    virtual void MakeEffects();
    virtual void RegisterGrenade();
    virtual void DestroyGrenade();
    virtual void RunWarnings();
    virtual void RunTrail();
    virtual bool CanBounceOnEnemies() const { return yI < -120.0f; }
    virtual void BounceOffEnemies();
    virtual void HitFragile();
    // The marker of every other flash of the last half second.
    virtual void CreateWarningEffect();
    void ResetTrail() {
        lastTrailX = x;
        lastTrailY = y;
    }
    void SetMinLife(float amount) { life = std::max(life, amount); }
    void SetToDisable(bool v) { disabledAtStart = v; }
    void GiveVektatoAchievementOnKill() { giveVektatoAwardIfIKillAMook = true; }
    // Whether this peer threw it: the firer's owner, or the grenade's without one.
    bool FiredLocally();
    // A grenade runs every frame, however much debris is about.
    bool ShouldTimeslice() const override { return false; }
    bool Step() override;

    void Start() override;
    void OnDestroy() override;

  protected:
    void WakeStep() override;
    void RunMovement() override;
    // A grenade launched inside a wall is moved to the free side the probes find.
    void LeaveWallAtLaunch();

  private:
    void ApplyTurn(const Turn& turn);
    std::optional<bool> firedLocally_;
    bool turnToSend_ = false;
    // Made over the network, a grenade waits for its launch before it flies.
    bool launched_ = false;
};
