#pragma once
// The dump truck: a truck with a drill at its front and a tipping bed at its
// back. Driven, the drill digs through blocks and hurts any unit before it (its
// own side too); fired, the bed tips out soldiers of three kinds in turn, one
// every 0.22 s, each of which walks off to a point past the truck's back as if
// leaving through a door. The drill is a unit of its own: when either dies the
// other takes its death.
//
// The host makes the soldiers and tells every peer where each one walks
// (`ReleaseMook`, from the host only).

#include <string>

#include "vehicles/mook_truck.hpp"

class MookDumpTruck;

class MookVehicleDigger : public Unit {
    KAVOX_COMPONENT(MookVehicleDigger, Unit)

  public:
    MookVehicleDigger();
    bool isDrilling = true;
    // The drill point, in the drill's own space.
    engine::Vector3 damageOffset{-20.0f, 10.0f, 0.0f};
    DamageType damageType = DamageType::Drill;
    int damage = 15;
    int damageRangeX = 16, damageRangeY = 24;
    engine::Ref<MookDumpTruck> vehicle;
    float frameCounter = 0.0f;
    int drillFrame = 0;
    int frameCount = 4;
    bool damageGround = true, damageUnits = true;
    float hurtTime = 0.0f;
    bool isBloody = false;

    void Start() override;
    void Update() override;
    void StartDigging() { isDrilling = true; }
    void StopDigging() { isDrilling = false; }
    void SetDeathFrame();
    void SetDrillFrame();
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;

  private:
    void KillVehicle(float xI_, float yI_, engine::Behaviour* sender, float hitX, float hitY);
    bool wrecked_ = false;
};

class MookDumpTruck : public MookTruck {
    KAVOX_COMPONENT(MookDumpTruck, MookTruck)

  public:
    MookDumpTruck();
    engine::Ref<MookVehicleDigger> digger;
    std::string mookPrefab2 = "Jungle Suicide Mook", mookPrefab3 = "Jungle Bazooka Mook";
    int launchFrames = 6;
    int launchFrame = 0;
    bool openUpBackWhenStopped = false;
    float launchCounter = 0.0f;
    bool wasLeft = false, wasRight = false;

    void Start() override;
    void Update() override;
    void RunInput() override;
    void FireWeapon() override;
    void AnimateIdle() override;
    void SetDeathFrame() override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    // From the host, on every peer: the soldier walks to the truck's x + 45.
    void ReleaseMook(engine::Object* mook);
};
