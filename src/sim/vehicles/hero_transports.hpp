#pragma once
// The truck that brings the heroes into a level they do not reach by
// helicopter or portal. The map makes it on every peer while the level loads,
// hidden; called in, it waits for the players (at most 20 s; in network play
// the host's word, which every peer takes on one frame), then drives in
// from beyond the level's left edge with the heroes hidden inside, runs over
// what stands in its way, crushes the ground under it where it is badly held
// up, shakes and falls where its ground gives way, and at its destination
// stops and throws the heroes out, 8 apart with a hop. Every peer drives its
// own copy; a joiner gets its flags and place in the packed state. The truck
// grows bloodier with every mission in which it ran someone over.

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "map/map_collision.hpp"
#include "net/network_object.hpp"

class TestMarvadiAnim;
namespace engine {
class SpriteSM;
}

// The least carrier: it hides the heroes put in it at its place. Nothing in the
// game makes one; the truck below is the one that drives.
class HeroTransportBase : public engine::Behaviour {
    KAVOX_COMPONENT(HeroTransportBase, engine::Behaviour)

  public:
    static HeroTransportBase* instance();
    std::vector<engine::Ref<TestMarvadiAnim>> containedVeks;
    static void AddVekToTransport(TestMarvadiAnim* vek);
};

class HeroTransport : public NetworkObject {
    KAVOX_COMPONENT(HeroTransport, NetworkObject)

  public:
    // The level's truck (the running engine's, found among its objects, so a
    // destroyed truck is no longer it), or none.
    static HeroTransport* instance();

    float x = 96.0f, y = 196.0f;
    float destinationX = 80.0f;
    bool enteringLevel = false, hasEnteredLevel = false, hasReleasedHeros = false;
    engine::Vector3 targetPosition{};
    bool settled = true;
    float frameCounter = 0.0f;
    int frame = 0;
    engine::Ref<engine::SpriteSM> sprite;
    float xI = 0.0f, yI = 0.0f;
    float t = 0.01f;
    float shakeCounter = 0.0f;
    int groundLayer = 0;
    std::string stopSound = "truck_stop", landGroundSound = "truck_land";
    // Shown once the truck is as bloody as it gets.
    engine::Ref<engine::GameObject> bloodDrip1, bloodDrip2;
    std::vector<engine::Ref<TestMarvadiAnim>> containedVeks;
    bool enterWhenAllPlayersHaveSpawned = false;
    float releaseVeksTimeOut = 0.0f;
    bool waitingForPlayersAnnouncemnet = false;
    // In network play: the host told the others to drive in, and the host's
    // word has come here (TransportCallIn::MaySetOff).
    bool setOffTold = false, setOffHeard = false;
    float groundHeight = 0.0f;
    // The last results of the five ground probes under the truck.
    std::optional<MapRayHit> raycastHitMidLeft, raycastHitMidRight, raycastHitLeft, raycastHitMid,
        raycastHitRight;
    bool leftGround = false, rightGround = false, midLeftGround = false, midGround = false,
         midRightGround = false;

    // Blood columns of the sheet: 10 clean … 0 soaked.
    static int BloodColumn(int truckBloodSplatter);
    // The sheet's cell height: odd wheel frames on the first row, even on the second.
    static constexpr float kCellWidth = 64.0f, kCellHeight = 64.0f;

    void Awake() override;
    void Update() override;

    // Every peer: called in at the start (once; a truck already driving or in
    // changes nothing).
    static void EnterLevel(engine::Vector3 target);
    // Every peer: takes a spawned hero in (once), hidden and invulnerable.
    static void AddVekToTransport(TestMarvadiAnim* vek);
    static engine::Vector3 GetPosition();
    static bool Exists();
    static bool IsTransportingVeks();

    void SetStartPosition(engine::Vector3 target);
    void SetPosition(float xOffset);
    virtual void SetGroundHeightGround();
    virtual void PlayFrame(int frame);
    virtual void HitUnits();
    virtual void GetGroundHeight();

    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;

  private:
    void WaitForThePlayers();
    void Drive();
    void Arrive(bool atDestination);
    void RunFalling();
    void DamageGroundBelow();
    void ReleaseVeks();
    void CountTheBlood();
};

// What the truck and the entry portal share.
namespace hero_transport {
// Out of a transport at (x, y): shown, jumping on with (60, 360 to 430) from the
// hero's own random numbers (every peer draws the same for it), a second of
// invulnerability.
void ThrowOut(TestMarvadiAnim& hero, float x, float y);
}  // namespace hero_transport

namespace hero_transport_templates {
// The truck (with its sheet, drips and sounds) under `name`.
void Register(engine::Engine& e, const std::string& name);
}  // namespace hero_transport_templates
