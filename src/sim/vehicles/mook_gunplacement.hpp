#pragma once
// The enemy's fixed gun: a sandbagged emplacement with a soldier manning it.
// It never moves and faces one way; its mounted gun fires while its brain
// holds fire. The gunner is its weak point: a blade or a bite, any hit from
// behind its left side (which also does double damage) or making it dance
// drives him off, and he leaps out as a live soldier while the gun falls
// silent. Destroyed, it bursts into scrap, sparks and flames and is gone.
//
// Its owner (the host, for the level's guns) runs the brain and sends the
// fire order to every peer each frame fire is held; the gunner is made by the
// host alone, and every peer hides him and stops the brain when he leaves.

#include "vehicles/tank.hpp"

class MookGunplacement : public Tank {
    KAVOX_COMPONENT(MookGunplacement, Tank)

  public:
    MookGunplacement();

    int forceFacingDirection = -1;
    // The soldier who leaps out, by template.
    std::string mookTrooper = "Jungle Mook";
    // The gunner drawn at the gun.
    engine::Ref<engine::GameObject> driverSprite;
    bool mookKilled = false;
    bool wasFire = false;
    // Gunners this peer has made leap out (the tests read it).
    int gunnersReleased = 0;

    void Start() override;
    void RunInput() override {}
    void RunAI() override;
    bool CanFire() const override;
    void GetGroundHeight() override;
    void CheckCrushGroundWhenStanding() override;
    void SetDeathFrame() override;
    void RunBlindStars() override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Blind(float time) override;
    void Blind() override;
    void Dance(float time) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;

    // Drives the gunner out: the host makes the soldier, every peer hides the
    // gunner and stops the brain.
    void SpawnMook();
    // From the owner: its gunner has left.
    void GunnerLeavesRPC();

  private:
    void GunnerLeavesHere();
};
