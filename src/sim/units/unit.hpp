#pragma once
// A unit of the level: a hero, an enemy soldier, an animal, a vehicle, a boss.
// It adds the movement state, the death, the grid cell, the size, the status
// counters and the hooks that every moving actor answers. In the base nearly
// every hook does nothing or returns a constant, so a subclass overrides only
// what it supports and callers may call any hook on any unit.

#include "enemies/mook_type.hpp"
#include "units/damage_object.hpp"
#include "units/damage_type.hpp"
#include "units/direction_enum.hpp"
#include "units/networked_unit.hpp"
#include "units/unit_enums.hpp"

class Block;
class Projectile;
class ZipLine;
class XandruRope;
class Spikes;
class CharacterAction;
class TestMarvadiAnim;
class AlienFaceHugger;

class Unit : public NetworkedUnit {
    KAVOX_COMPONENT(Unit, NetworkedUnit)

  public:
    bool showDebugInfoForThisEnemy = true;
    float width = 8.0f, height = 8.0f;
    float headHeight = 15.0f;
    int row = 0, collumn = 0;
    float burnTime = 0.0f, burnCounter = 0.0f;
    int burnDamage = 0, plasmaDamage = 0, shockDamage = 0;
    float plasmaCounter = 0.0f, shockCounter = 0.0f;
    float t = 0.1f;
    bool _diedFromOOB = false;
    int _frame = 0;
    float hearingRangeX = 300.0f, hearingRangeY = 200.0f;
    bool canHear = true;
    BloodColor bloodColor = BloodColor::Red;
    bool deathNotificationSent = false;
    ActionState _actionState = ActionState::Idle;
    DeathType deathType = DeathType::Unassigned;
    float deathTime = 0.0f;
    bool hasNotifiedDeathType = false, hasReportedKill = false;
    bool beingControlledByTriggerAction = false;
    std::shared_ptr<CharacterAction> controllingTriggerAction;
    bool useImpaledFrames = false;
    bool Invulnerable = false;
    DirectionEnum wallAttachDirection = DirectionEnum::None;
    DirectionEnum lastWallAttachDirection = DirectionEnum::None;
    bool flash = false;
    bool isZombie = false;
    engine::Ref<Projectile> projectile;
    engine::Ref<ZipLine> attachedToZipline;
    bool slidingOnZipline = false;
    float zOffset = 0.0f;
    engine::Ref<XandruRope> strungUpBy;
    float strungUpX = 0.0f, strungUpY = 0.0f;
    bool canDisembowel = false;
    int timesKickedByMarvadiSinceLanding = 0;
    bool suspendFromRope = false;
    engine::Ref<Unit> skinnedPrefab;
    bool isHellEnemy = false;
    engine::Ref<Block> blockCurrentlyStandingOn;
    engine::Ref<Spikes> barbedWireWithin;
    engine::Ref<XandruRope> rope;

    // ---- plain members ----
    int frame() const { return _frame; }
    void SetFrame(int f) { _frame = f; }
    bool CanHear() const { return canHear && gameObject().activeInHierarchy(); }
    void SetCanHear(bool v) { canHear = v; }
    ActionState actionState() const { return _actionState; }
    void SetActionState(ActionState s) { _actionState = s; }
    bool CanDisembowel() const { return canDisembowel; }
    // The unit's frame time, or the engine's clamped one before the unit set it.
    float T() const;
    bool IsNotReplicantHero() const { return IsMine() || !IsHero(); }
    // Received from the unit's owner, or (for a unit that is no hero) from a
    // peer with a unit there that could have decided a hit on it; others are
    // refused and logged once per sender. It carries the hit's push, where
    // the corpse lies and, for a hero, the speed the killing hit threw its
    // owner's corpse at and the health it left (a speed not finite or above
    // 1000, a health above nothing or below -1000 is not taken).
    void DeathRPC(float xI_, float yI_, float x_, float y_, float corpseXI, float corpseYI,
                  int corpseHealth);
    void QuietDeathRPC(float x_, float y_);
    // Inside a remote call: whether its sender may announce this unit's death or
    // gibbing. A hero's end is its owner's word (another's is refused and logged
    // once per sender); any peer that saw another unit die may tell.
    bool MayAnnounceMyEnd() const;

    void SetSpeed(float xi, float yi) override {
        xI = xi;
        yI = yi;
    }
    void Awake() override;

    // ---- hooks ----
    virtual bool CanHearFriendlies() { return false; }
    virtual bool invulnerable() const;
    virtual void SetInvulnerable(bool v) { Invulnerable = v; }
    virtual bool IsParachuteActive() const { return true; }
    virtual void SetIsParachuteActive(bool) {}
    virtual bool AnyInput() { return false; }
    virtual bool IsOnGround() { return true; }
    virtual bool IsInQuicksand() { return false; }
    virtual bool CanDisableOffGround() { return false; }
    virtual bool IsIncapacitated() { return false; }
    virtual bool IsNearGround(float) { return true; }
    virtual void HeadShot(int damage, DamageType type, float xI_, float yI_, int direction,
                          float xHit, float yHit, engine::Behaviour* sender) {
        Damage(damage, type, xI_, yI_, direction, sender, xHit, yHit);
    }
    virtual void Damage(int, DamageType, float, float, int, engine::Behaviour*, float, float) {}
    virtual void ReduceDeathTimer(int, float) {}
    virtual void Knock(DamageType, float, float, bool) {}
    virtual void SetVelocity(DamageType, float, float, float) {}
    virtual void SetPositionAndVelocity(float, float, float, float) {}
    virtual bool IsSubmergedInPool();
    // Places the transform at (x, y) with the unit's depth offset.
    virtual void SetPosition();
    using KavoxObject::SetPosition;
    virtual void KnockSimple(const DamageObject&) {}
    virtual void BurnInternal(int, int) {}
    virtual void Impale(engine::Transform*, engine::Vector3, int, float, float, float, float) {}
    virtual void Unimpale(int damage, DamageType type, float xI_, float yI_,
                          engine::Behaviour* firedBy);
    virtual void Panic(bool) {}
    virtual void Panic(float, bool) {}
    virtual void Panic(int, float, bool) {}
    virtual void Terrify() {}
    virtual void OpenParachute() {}
    virtual void SetCanParachute() { SetCanParachute(true); }
    virtual void SetCanParachute(bool) {}
    virtual void CheckDestroyed() {}
    virtual void Blind(float) {}
    virtual void Stun(float) {}
    virtual void Dance(float) {}
    virtual void Freeze(float) {}
    virtual bool CanFreeze() { return false; }
    virtual void Stun() {}
    virtual void TearGas(float) {}
    virtual bool IsBlind() { return false; }
    virtual void Blind() {}
    virtual void Attract(float, float) {}
    virtual void Alert(float, float) {}
    virtual void FullyAlert(float, float, int) {}
    virtual void HearSound(float, float) {}
    virtual void ForgetPlayer(int) {}
    using KavoxObject::ForgetPlayer;
    virtual void FetchObject(engine::Transform*) {}
    // `damage` may be null.
    virtual void Death(float xI_, float yI_, const DamageObject* damage);
    virtual void GibNow(DamageType type, float xI_, float yI_) { Gib(type, xI_, yI_); }
    virtual void Gib(DamageType, float, float) {}
    virtual void CreateGibEffects(DamageType, float, float) {}
    virtual void SilentDeath() { QuietDeath(); }
    virtual void QuietDeath();
    virtual void AttachToZipline(engine::Ref<ZipLine> zipLine) { attachedToZipline = zipLine; }
    virtual bool TryConnectHighFive() { return false; }
    virtual MookType GetMookType() { return MookType::None; }
    virtual bool IsEvil() { return false; }
    virtual bool IsHeavy() { return false; }
    virtual bool CanBeThrown() { return !IsHeavy(); }
    virtual void RollOnto(int) {}
    virtual void RunWarning(float, float) {}
    virtual void SetDeathType(DamageType damageType, int health_);
    virtual void RecoverFromInsemination() {}
    virtual bool Activate() { return true; }
    virtual bool Deactivate() { return true; }
    virtual bool IsPressingDown() { return false; }
    virtual bool IsPressingLeftOrRight() { return false; }
    virtual bool CanPilotUnit(int) { return false; }
    virtual void PilotUnit(Unit* pilotUnit);
    // Vehicles that can be piloted override it; the pilot travels as an object.
    virtual void PilotUnitRPC(engine::Object*) {}
    // The remote form: only from the pilot's owner.
    void PilotUnitFromPeer(engine::Object* pilot);
    virtual void DischargePilotingUnit(float, float, float, float, bool) {}
    virtual void StartPilotingUnit(Unit*) {}
    virtual Unit* GetPilottedUnit() { return nullptr; }
    virtual float GetFuel() { return 0.0f; }
    virtual bool GetFuelWarning() { return false; }
    virtual bool Revive(int, bool, TestMarvadiAnim*) { return false; }
    // Received from the reviver's peer: only the owner of the reviving unit (the
    // host when there is none) may raise the dead on the other peers.
    bool ReviveRPC(int playerNum_, bool underControl, TestMarvadiAnim* source);
    virtual void DestroyCharacter();
    virtual void SetTargetPlayerNum(int, engine::Vector3) {}
    virtual bool CanInseminate(float, float) { return false; }
    virtual bool Inseminate(AlienFaceHugger*, float, float) { return false; }
    virtual void BackSomersault(bool) {}
    virtual void FrontSomersault() {}
    virtual void ForceFaceDirection(int direction);
    virtual bool IsInStealthMode() { return false; }
    virtual bool UsingJetpack() { return false; }
    virtual bool HasBeenCoveredInAcid() { return false; }
    virtual void RemoveAcid() {}
    virtual bool CatchFriendlyBullets() { return false; }
    virtual void StartSummoningAnimation() {}
    virtual bool PlayingSummoningAnimationIntro() { return false; }
    virtual void StopSummoningAnimation() {}
    virtual bool PlayingSummoningAnimation() { return false; }
    virtual void SetImmuneToOutOfBounds() {}
    virtual bool IsDecapitated() { return false; }
    virtual void SetFriendlyExplosion() {}
    virtual bool ShowFuelGauge() { return false; }
    virtual int GetSpecialAmmo() { return 0; }
    virtual bool CanHeadShot() { return true; }
    virtual bool IsFlexing() { return false; }
    virtual engine::Vector3 WhereDidIDie() { return transform().position(); }

    // The remote forms of a hit: applied only when the sender is the peer the
    // damage policy names as the decider of the hit, the game mode lets the
    // shooter hurt this unit and the unit is within the shooter's reach
    // (ForwardedHits, docs/damage-policy.md). `at`: when the hit lands, on the
    // clock of this unit's owner, as its decider holds it. `knock`: whether the
    // hit knocks the unit by (xI_, yI_) as it lands, taken only for a throw
    // that is a number and no faster than 1000 either way.
    void DamageFromPeer(int damage, DamageType type, float xI_, float yI_, int direction,
                        engine::Behaviour* sender, float hitX, float hitY, double at, bool knock);
    void HeadShotFromPeer(int damage, DamageType type, float xI_, float yI_, int direction,
                          float xHit, float yHit, engine::Behaviour* sender, double at, bool knock);
    // The remote forms of a knock and of the place and speed a knock left: only
    // from the unit's owner or from a peer that could have decided a hit on it
    // (a knock's speed, too, a number no faster than 1000 either way).
    void KnockFromPeer(DamageType type, float xI_, float yI_, bool forceTumble);
    void SetPositionAndVelocityFromPeer(float newX, float newY, float xi, float yi);

    // An armoured suit destroyed by its own pride dies without telling the others.
    virtual bool DiesQuietlyFrom(const DamageObject*) const { return false; }
};
