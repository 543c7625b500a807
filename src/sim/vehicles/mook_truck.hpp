#pragma once
// The enemy's troop truck: a wheeled vehicle on the tank's base that drives
// left or right at 80 without turning and, while its brain holds fire, lets a
// soldier out of its back every 0.6 s until it is empty. Destroyed, it hops
// and lies as a wreck.
//
// Its owner (the host, for the level's trucks) counts the releases and makes
// each soldier through the map's networked spawn; the others take the count
// from what the owner sends, so no call travels for each frame fire is held.

#include <string>
#include <vector>

#include "vehicles/mook_motor_bike.hpp"
#include "vehicles/tank.hpp"

class MookTruck : public Tank {
    KAVOX_COMPONENT(MookTruck, Tank)

  public:
    MookTruck();

    // The soldier it drops, by template.
    std::string mookTrooper = "Jungle Mook";
    int mookSpawnCount = 0;
    int mooksToSpawn = 6;
    // The holder of its colliders: bobs with the wheels, drops on its death.
    engine::Ref<engine::Transform> colliders;
    // Countdown to the next release (the truck's own).
    float fireDelay = 0.6f;
    bool wasFire = false;
    // The clip of a soldier jumping out.
    std::string dropClip = "truck_drop";

    void Start() override;
    void RunInput() override;
    void RunAI() override;
    void FireWeapon() override;
    void AnimateRolling() override;
    void Land() override;
    void SetDeathFrame() override;
    void NotifyDeath() override;
    void GiveHeroesDeathGrace() override {}
    void Blind(float time) override;
    void Blind() override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    // The hop of a destroyed truck.
    virtual void BounceOnDeath();
    bool TurnsToFace() const override { return false; }

    // What the owner sends of its load.
    int SyncedSpawnCount() const { return mookSpawnCount; }
    virtual void SetSyncedSpawnCount(int count);

  protected:
    // This peer makes the soldiers: the host (or a peer playing alone).
    static bool MakesSoldiers();
    // Makes one soldier of `templateName` at (sx, sy) with speed (vx, vy).
    Unit* SpawnSoldier(const std::string& templateName, float sx, float sy, float vx, float vy,
                       bool tumble, bool alert);
};

// The armoured personnel carrier: a truck that carries motorbikes parked
// inside it and suicide soldiers. While its brain holds fire it first lets
// its bikes go, 0.8 s apart, then its soldiers, 0.5 s apart, through a door
// in its side; destroyed, it lets two parked bikes go and, with soldiers
// still inside, three jump out at once.
//
// The host makes the bikes, once, on its first frame, as networked vehicles
// (the same ids on every peer), and tells every peer which place each is
// parked in and when each is let go. The bikes still parked are also part of
// the carrier's state a joiner is sent, so a peer that joins later parks them
// too.
class MookAPC : public MookTruck {
    KAVOX_COMPONENT(MookAPC, MookTruck)

  public:
    MookAPC();
    std::string mookSuicide = "Jungle Suicide Mook";
    // The bike it carries, by template.
    std::string motorBikePrefab = "Mook Motor Bike";
    // The places the bikes are parked in (offsets in the carrier), one bike each.
    std::vector<engine::Vector3> motorBikeDummy;
    // The bikes still parked, in the order they were made.
    std::vector<engine::Ref<MookMotorBike>> motorBikes;
    // The parent the bikes had when made, given back when they leave.
    engine::Ref<engine::Transform> motorBikeNaturalParent;
    // The open-door panel drawn in front of the soldiers.
    engine::Ref<engine::GameObject> inFrontPanel;
    // Bikes let go on this peer so far (the tests read it).
    int bikesReleased = 0;

    void Start() override;
    void FireWeapon() override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void SetSyncedSpawnCount(int count) override;
    // The host lets the first parked bike go, on every peer.
    void ReleaseMotorBike();

    // The host's word: `bike` (a bike the host made) is parked in `place`.
    // A place out of range or taken, or a bike parked or let go before, is
    // refused.
    void ParkMotorBikeRPC(Unit* bike, int place);
    // The host's word: the parked `bike` leaves. Nothing for a bike not parked
    // here.
    void ReleaseMotorBikeRPC(Unit* bike);

    // A joiner's state: the bike parked in each place, null where none is.
    // Sent by the carrier's owner (the host) when a peer joins; taken only by
    // the peers that do not make the bikes, through the same checks as
    // `ParkMotorBikeRPC`.
    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;
    std::vector<engine::Object*> Parking() const;
    void ParkFromState(const std::vector<engine::Object*>& parking);

  private:
    // The bikes this carrier has ever parked, by place.
    std::vector<engine::Ref<MookMotorBike>> parkedIn_;
};
