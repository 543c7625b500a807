#pragma once
// The enemy's motorbike: a light vehicle on the tank's base that races along
// the ground, hops small steps, tilts nose-up in the air, opens doors and
// breaks fragile things it runs into and knocks units aside. Driven into a
// wall it is wrecked at once. Its driver, a soldier, jumps clear when it is
// destroyed (unless it carries a bomb); its load is a suicide passenger, who
// leaps off on the fire command or burning when the bike dies, or a nuclear
// bomb, which goes off on the fire command or when the bike dies.
//
// Its owner (the host, for the level's bikes) drives it as the tank's owner
// does; the fire command starts on every peer by one call, and the riders who
// leave it are made by the host as networked units.

#include <string>

#include "vehicles/tank.hpp"

namespace engine {
class AudioSource;
}

class MookMotorBike : public Tank {
    KAVOX_COMPONENT(MookMotorBike, Tank)

  public:
    MookMotorBike();

    // The riders it lets go, by template.
    std::string mookSuicide = "Jungle Suicide Mook";
    std::string mookTrooper = "Jungle Mook";
    bool mookSpawned = false;
    bool hasExploded = false;
    // The holder of its colliders: bobbed while rolling, lowered on its death.
    engine::Ref<engine::Transform> colliders;
    bool hasLanded = false;
    float mookJumpForce = 200.0f;
    // The riders and the load it shows; which of the last two it has is its load.
    engine::Ref<engine::GameObject> driverSprite, suicideSprite, nuclearBombSprite;
    bool hooted = false;
    float hootDelay = 0.4f;
    bool driveOnPlatforms = true;
    int openDoorsLayer = 0;
    int fragileLayer = 0;
    bool wasFire = false;
    // The engine's loop (the rolling clip plays on it while it is not playing).
    engine::Ref<engine::AudioSource> engineAudio;
    // The clips of the hoot, a landing and the bomb's blast.
    std::string effortClip = "motorbike_hoot", hitClip = "motorbike_land",
                crashClip = "motorbike_crash", bombClip = "nuclear_blast";
    // The z angle it leans by (degrees; nose-up in the air).
    float tiltAngle = 0.0f;
    // Riders this peer made (the tests read them).
    engine::Ref<Unit> lastSuicideMook, lastTrooper;
    // The carrier it was parked in: it rides out through it and never knocks it.
    engine::Ref<Unit> carrier;

    void Start() override;
    void Update() override;
    void RunInput() override;
    void ConstrainToBlocks(int direction, float& xIT) override;
    void RunMovement() override;
    void RunAI() override;
    void FireWeapon() override;
    void AnimateRolling() override;
    void CrushGroundAbove() override;
    void ShakeBeforeFalling() override { settled = false; }
    void Land() override;
    void GetGroundHeight() override;
    void CheckCrushGroundWhenStanding() override {}
    void DamageGroundBelow(bool) override {}
    void RunHitUnits() override {}
    void HitUnits() override;
    void SetDeathFrame() override;
    void NotifyDeath() override;
    void GiveHeroesDeathGrace() override {}
    void PlayRollingClip() override;
    void PlaySettleClip() override;
    void StopEngineSound() override;
    void Blind(float time) override;
    void Blind() override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    bool TurnsToFace() const override { return false; }

    virtual void BounceOnDeath();
    virtual void PlayEffortSound();
    // The passenger leaps off: made on the host, its sprite hidden on every peer.
    Unit* SpawnSuicideMook(bool jump, bool tumble, float xI_, float yI_, bool panicSound,
                           bool laughSound, bool isOnFire);
    // The driver jumps off the same way.
    Unit* SpawnMookTrooper(bool jump, bool tumble, float xI_, float yI_, bool panicSound,
                           bool laughSound);
    void ExplodeNuclearBomb();

    bool HasSuicidePassenger() const { return static_cast<bool>(suicideSprite); }
    bool HasNuclearBomb() const { return static_cast<bool>(nuclearBombSprite); }

  private:
    static bool MakesRiders();
    Unit* SpawnRider(const std::string& templateName, float sx, float sy, float vx, float vy,
                     bool jump, bool tumble, bool onFire, bool panicSound, bool laughSound);
    void UseAndBreakAhead();
    bool EnginePlaying() const;
};
