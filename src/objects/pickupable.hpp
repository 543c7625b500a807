#pragma once
// Things a hero picks up in the level: ammunition, pocketed specials, perks,
// money and flex powers. Each pickup registers itself while it lives; the heroes' frame
// attracts the near ones and collects those it touches. Online a touch is a
// request from the hero's own peer to the pickup's owner, which grants the
// first and tells every peer: a pickup touched by heroes of two peers at once is
// collected once, pays out once and is gone everywhere.

#include <limits>
#include <vector>

#include "engine/engine.hpp"
#include "objects/pickup_type.hpp"
#include "players/player_inventory.hpp"
#include "units/kavox_object.hpp"

class TestMarvadiAnim;

// The perk a perk pickup hands out.
class InGamePerkItem : public engine::Behaviour {
    KAVOX_COMPONENT(InGamePerkItem, engine::Behaviour)

  public:
    BasePerk PerkData;
};

class Pickupable : public KavoxObject {
    KAVOX_COMPONENT(Pickupable, KavoxObject)

  public:
    PickupType pickupType = PickupType::None;
    bool isAmmo = false;
    bool attractable = true;
    // How far from its middle the pickup is taken, and how much further it is
    // pulled from.
    float collectionRadius = 8.0f, extraAttractRange = 0.0f;
    // Seconds after it appears before it can be pulled or taken.
    float pickupDelay = 0.0f;
    bool collected = false;
    engine::Ref<TestMarvadiAnim> collectedBy, attractedBy;
    // How many times this peer paid the pickup out (0 or 1).
    int payouts = 0;
    // Its fall: the body's radius against the blocks, resting once it lands,
    // shaking a moment before it falls again when its ground goes.
    float radius = 4.0f;
    bool settled = false;
    float shakeTime = 0.0f;
    // Seconds of gravity left (then it floats, slowing), and of life left.
    float gravityTime = std::numeric_limits<float>::infinity();
    float life = std::numeric_limits<float>::infinity();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    bool Ready() const { return pickupDelay <= 0.0f; }
    // One frame of the fall and the bounces, over `t` seconds.
    void RunMovement(float t);
    void Bounce(bool bounceX, bool bounceY);
    // A hero pulls the pickup towards (x, y).
    virtual void Attract(TestMarvadiAnim* unit, float x, float y);
    // The hero's peer asks to take the pickup: offline it is taken at once,
    // online the pickup's owner decides.
    void RequestCollect(TestMarvadiAnim* unit);
    // Remote call to the pickup's owner from the hero's own peer: the first
    // request wins and goes to every peer as Collect.
    void CollectRequestRPC(TestMarvadiAnim* unit);
    // Remote call from the pickup's owner, run on every peer: the hero takes the
    // pickup and it pays out (once, whatever arrives twice).
    virtual void Collect(TestMarvadiAnim* unit);

    // The payouts, run on every peer by Collect. Every player in a slot gets the
    // perk; under the generated levels' rules the purse gets the dollars; the
    // hero's player gets the flex power, or every playing player when the hero
    // shares it (the living at once, everyone's next hero too).
    static void AddPerkToAllPlayers(const BasePerk& perk);
    static void AddDollars(int dollars);
    static void AddFlexPower(TestMarvadiAnim* hero, PickupType pickup, bool allPlayers);
    static constexpr int kDollarsPerPickup = 5;
};

class PickupableController {
  public:
    // The living pickups of this engine, in the order they appeared.
    static const std::vector<engine::Ref<Pickupable>>& Pickupables();
    // Every ready, attractable pickup within `range` plus its extra range of
    // (x, y) on both axes is pulled towards it.
    static void AttractPickupables(TestMarvadiAnim* unit, float range, float x, float y);
    // Every ready pickup not yet collected (only ammunition with `onlyAmmo`)
    // whose collection radius reaches within `range` of (x, y) is collected.
    static void UsePickupables(TestMarvadiAnim* unit, float range, float x, float y, bool onlyAmmo);

  private:
    friend class Pickupable;
    static std::vector<engine::Ref<Pickupable>>& List();
};
