#pragma once
// The armoured suit: a walking big guy in armour with a minigun and a jet pack.
// Its armour swallows hits until 35 fire (acid counts as fire) or 60 other
// damage has been taken in all; a crush, or any hit while it panics, goes
// through. Killed, it stays as an empty shell that any unit can climb into:
// the pilot brings it back to full health under the pilot's player number, and
// the suit passes to the pilot's peer. The pilot leaves by the special or melee
// key, or is thrown out when the suit dies, explodes or a second player boards
// it; an abandoned suit dies of its own pride (`SelfEsteem`), an empty shell
// once more. Its jets burn fuel, sputtering below a quarter tank.
//
// Climbing in (`PilotUnitRPC`) is taken only from the pilot's owner; throwing
// out (`DisChargePilotRPC`) and the self-destruct stage (`SetDeathCountRpc`)
// only from the suit's owner. Every peer then does the same: the new owner is
// set on every peer from the climb-in itself.

#include "enemies/mook_big_guy.hpp"

class MobileSwitch;
namespace engine {
class AudioSource;
}

class MookArmouredGuy : public MookBigGuy {
    KAVOX_COMPONENT(MookArmouredGuy, MookBigGuy)

  public:
    MookArmouredGuy();

    int knockCount = 0;
    bool alwaysKnockOnExplosions = false;
    int fireAmount = 0, shieldDamage = 0;
    int crushingGroundLayers = 0;
    float originalSpeed = 0.0f;
    float jetPackFuel = 1.0f;
    bool jetPackFuelWarningOn = false;
    float jetPackFuelConsumption = 0.2f, jetPackXSpeed = 100.0f, jetPackForce = 1200.0f;
    float jetPackFuelCounter = 0.0f;
    bool hasBeenPiloted = false;
    bool liftingOff = false, landing = false;
    int liftOffFrames = 0, landingFrames = 0;
    engine::Ref<Unit> pilotUnit;
    int deathCount = 0;
    float pilotUnitDelay = 0.0f;
    // The climb-in switch carried 28 above the suit.
    engine::Ref<MobileSwitch> pilotSwitch;
    // Set when the suit's death destroyed its brain: an empty suit never thinks again.
    bool brainGone = false;
    // Landing speeds (negative): from the hurt speed a landing breaks ground and
    // hurts the suit; from the death speed the smash is heaviest.
    float fallDamageHurtSpeed = -250.0f, fallDamageHurtSpeedHero = -250.0f;
    float fallDamageDeathSpeed = -400.0f, fallDamageDeathSpeedHero = -400.0f;
    bool overwriteSpeedOnLandAndLiftOff = false;
    // A suit dropped from a supply plane: its first landing smashes it to a shell.
    bool americanSupplySmash = false;
    // The body's hurt tint, and the supply drop's colours: its own and its hurt
    // tint for the body, and a pair for the gun that the drop carries but does
    // not put on (the gun keeps its colour).
    engine::Color hurtColor{1.0f, 0.35f, 0.3f, 1.0f};
    engine::Color americaOriginalColor{0.72f, 0.82f, 1.0f, 1.0f};
    engine::Color americaHurtColor{1.0f, 0.55f, 0.55f, 1.0f};
    engine::Color americaOriginalGunColor{0.85f, 0.85f, 0.95f, 1.0f};
    engine::Color americaHurtGunColor{1.0f, 0.6f, 0.6f, 1.0f};
    // The minigun: its two barrels fire in turn, and its spin loops while fire
    // is held (armoured_minigun.cpp).
    engine::Ref<engine::AudioSource> miniGunAudio;
    // The jets' roar, looping while they thrust.
    engine::Ref<engine::AudioSource> jetPackAudio;
    float attackPitch = 0.8f;
    bool frontGun = false;
    float lastIdleShing = 2.0f;
    bool animatingIdleShing = false;
    // The 14-frame stomp (armoured_walk.cpp); the tank variant starts its walk
    // at once.
    bool useHeavierWalkFrames = true;
    bool isTank = false;
    // A doomed suit smokes; past stage 2 it counts down to its explosion, its
    // ticks coming faster to the end; stage 9001 is the offline self-destruct,
    // which blows up the wider blast.
    float smokeCounter = 0.0f;
    float deathCountdownCounter = 0.0f;
    float deathCountdown = 0.0f;
    int deathCountdownExplodeThreshold = 20;
    static constexpr int kSelfDestruct = 9001;

    // Whether the jets fire this frame with `fuel` left, asked for `counter`
    // seconds so far, at height y_: over a quarter tank they fire above the
    // ground line; below it they cut out for the first 0.1 s of every cycle
    // of 12 x fuel + 0.2 s; an empty tank never fires.
    static bool JetThrusts(float fuel, float counter, float y_);

    void Start() override;
    void Update() override;
    MookType GetMookType() override { return MookType::ArmouredGuy; }
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Knock(DamageType damageType, float xI_, float yI_, bool forceTumble) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void Gib(DamageType type, float xI_, float yI_) override;
    bool DiesQuietlyFrom(const DamageObject* damage) const override;
    void ResetSpecialAmmo() override;
    bool IsAmmoFull() override { return jetPackFuel >= 1.0f; }
    bool ShowFuelGauge() override { return true; }
    float GetFuel() override { return jetPackFuel; }
    bool GetFuelWarning() override { return jetPackFuelWarningOn; }
    void CheckRescues() override {}
    void PressSpecial() override;
    // The big guy's firing, with the minigun's big flash left where it went off.
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
    void PressHighFiveMelee(bool forceHighFive) override;
    // Hard landings break ground, shake the trees and send waves out
    // (armoured_landing.cpp); a fall from too high hurts the suit and those
    // around it.
    void Land() override;
    void FallDamage(float landingYI) override;
    // The smash's two shock waves, the units under it and the ground beside it.
    void CreateGroundWave();
    // A jump from the ground is a lift-off: six crouching frames, then the leap
    // with a blast under it while up or jump is still held; let go before the
    // third and the suit settles back (armoured_lift_off.cpp). Landings play
    // their frames, the jets off meanwhile.
    void Jump(bool wallJump) override;
    void AddSpeedLeft() override;
    void AddSpeedRight() override;
    // The plain soldier's jump at once, with no lift-off.
    void ForceJump();
    void ChangeFrame() override;
    // Whether a foot of the suit (or its middle, with `middle`) stands on ground.
    bool TouchesGround(bool middle);
    // The lift-off's wall of flames behind it, made by the suit's owner.
    void BlastOffFlames();

    // ---- piloting ----
    bool CanPilotUnit(int newPlayerNum) override;
    void PilotUnitRPC(engine::Object* pilot) override;
    void ActuallyPilot(Unit* pilot);
    // The climb-in switch's operation: the using unit's peer asks every peer.
    void PilotUnitBySwitch(Unit* pilot);
    void DisChargePilot(float disChargeYI, bool stunPilot, Unit* dischargedBy);
    // Every peer, from the suit's owner.
    void DisChargePilotRPC(float disChargeYI, bool stunPilot, engine::Object* dischargedBy);
    void SetDeathCountRpc(int value) { deathCount = value; }
    // The minigun: shots leave the front barrel and the back one in turn at
    // 700 a second, a little up or down; the spin plays while fire is held
    // and runs down when it is let go.
    void UseFire() override;
    void RunFiring() override;
    // The black smoke of a doomed suit and the self-destruct's ticks, each frame.
    void RunDeathCountdown();
    // The body's hurt tint (on odd countdown ticks) or its own colour.
    void SetHurtMaterial();
    void SetUnhurtMaterial();
    // The supply drop's colours, and its smash armed for the next landing.
    void SetAmericaMaterials();
    // The suit's owner puts them on every peer's copy (the drop is one world).
    void SetAmericaMaterials_Networked();
    void SetAmericaMaterialsRPC() { SetAmericaMaterials(); }
    void ResetDamageAmounts();
    // The jets, each frame: thrust on fuel while up or jump is held.
    void RunJetPack();
    void PlayJetSound();
    void StopJetSound();

    // ---- walking (armoured_walk.cpp) ----
    // Whether the suit stands still on this frame of its walk: frames 1 to 4
    // and 8 to 11 of the 14-frame stomp, or 1, 2, 5 and 6 of every 8 of the
    // lighter walk.
    static bool StompStandsStill(int walkFrame, bool heavy);
    void StompStep(bool still);
    void AnimateRunning() override;
    void CheckInput() override;
    void CalculateMovement() override;
    void AnimateActualIdleFrames() override;
    void AnimateFrozen() override;

    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;

  private:
    void KillByPride();
    // The blast of a suit blown apart: the huge one, or the self-destruct's
    // massive one; its owner deals the damage.
    void Explode();
    engine::Color originalColor_{1.0f, 1.0f, 1.0f, 1.0f};
    bool originalColorTaken_ = false;
    // The switch a hero uses to climb in: the level's pilot switch when it has
    // one, else a plain switch of the suit's own.
    void MakePilotSwitch();
};
