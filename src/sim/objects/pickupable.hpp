#pragma once
// Things a hero picks up in the level: ammunition, pocketed specials, perks,
// money and flex powers. Each pickup registers itself while it lives; the heroes' frame
// pulls the near ones towards them and collects those it touches. Online a touch is a
// request from the hero's own peer to the pickup's owner, which grants the
// first and tells every peer: a pickup touched by heroes of two peers at once is
// collected once, pays out once and is gone everywhere.
//
// A crate's pickup waits inside the crate. Offline it is thrown out as the crate
// breaks. In network play each peer breaks its own copy of the crate on a frame
// of its own, so the host decides: as its crate breaks it tells every peer where
// (`DropFromCrateRPC`), and every peer, the host too, throws the pickup from
// there a tenth of a second after the host's word on the host's clock, so it
// falls on one frame from one place everywhere. A peer whose crate broke first
// holds the pickup still where the crate was until then. Money sprayed in
// network play waits the same way: every peer, the sprayer too, throws each
// note a tenth of a second after the spray on the sprayer's clock, so the
// notes fly on one frame everywhere, not a call's way later on the others.
// A peer joining later is given the notes still in play, lying where the
// sprayer's lie, and a crate's pickup the host's word threw before it came
// from the join sync, lying where the host's lies.
//
// A thrown pickup falls like a stone (or, with `flutterMovement`, like a leaf),
// bounces, rests, and shakes a moment before it falls again when its ground
// goes. Every peer moves every pickup; the draws a throw makes come from the
// pickup's own stream, seeded from where it was made, so they agree too.
//
// A hero's pull is its own peer's word in network play: each peer shows
// another's hero from states a little behind it, and hears of its death a
// few frames late, so each pulled from a place of its own. The hero's peer
// decides each frame's pull from where its hero stands and tells the others
// (`PullRPC`); every peer, the decider too, pulls its pickups from there on
// the first frame at or past the decision delay after the word, on the
// level's clock, after the frame's objects have moved.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ai/decision_time.hpp"
#include "core/random/randomf.hpp"
#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "net/ids.hpp"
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

// What a pickup's template says it is worth; each throw redraws `amount` in
// [minAmount, maxAmount).
struct PickupValue {
    PickupType type = PickupType::None;
    int amount = 1, minAmount = 2, maxAmount = 4;
    engine::Color color = engine::Color::white();
};

class Pickupable : public KavoxObject {
    KAVOX_COMPONENT(Pickupable, KavoxObject)

  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    PickupType pickupType = PickupType::None;
    PickupValue pickupValue;
    // The body's radius against the blocks and the half size of the box it is
    // taken in; the collection and pull point sits `yOffset` above its middle.
    float radius = 4.0f, collectionRadius = 4.0f, yOffset = 0.0f;
    // Sounds by generated clip name: taken, bouncing on a floor, thrown. A
    // taken pickup climbs the pitch ladder unless `unshiftedSound`.
    std::string collectSound = "pickup", hitSound = "pickup_bounce", effortSound;
    bool unshiftedSound = false;
    bool settled = false;
    float shakeTime = 0.0f;
    // Seconds (real time) before it can be pulled or taken, and its copy taken
    // when the pickup was made.
    float pickupDelay = 0.3f, pickupStartDelay = 0.3f;
    // The "full" sign (a reaction bubble) an ammunition box shows to a hero whose
    // ammunition is full.
    engine::Ref<engine::Component> pickupFullBubble;
    // Falling like a leaf: its phase and strength.
    bool flutterMovement = false;
    float flutterCounter = 0.0f, flutterFallingM = 1.0f;
    // How much of its fall a pull leaves it: 0.3 right after one, back to 1 by
    // one a second.
    float attractedForcesM = 1.0f;
    // Seconds of life left (a finite life below 100 is varied by a fifth at
    // each throw), and of gravity left (then it floats, slowing).
    float life = kInfinity;
    float gravityTime = kInfinity;
    bool canBeAttracted = true;
    float attractedForce = 100.0f;
    float extraAttractRange = 0.0f, extendExtraAttractRangeOverTime = 0.0f;
    bool hasBeenAttracted = false;
    float extraLaunchForce = 0.0f, xExtraOffset = 0.0f;
    bool collected = false;
    engine::Ref<TestMarvadiAnim> collectedBy;
    // How many times this peer paid the pickup out (0 or 1).
    int payouts = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    bool Ready() const { return !heldFromCrate_ && pickupDelay <= 0.0f; }
    bool CanBeAttracted() const { return canBeAttracted && Ready(); }
    // Throws it into the level from (newX, newY).
    void Launch(float newX, float newY, float xI, float yI);
    // The crate `crate` holding it broke at (x, y) on this peer: offline it is
    // thrown out at once; online it waits for the host's word, which the host
    // sends now.
    void CrateBroke(const NID& crate, float x, float y);
    // Remote call from the host, run on every peer: the content of `crate` is
    // thrown up out of it from (x, y), the decision delay after the call.
    static void DropFromCrateRPC(NID crate, float x, float y);
    // Whether it waits out of its crate for the host's word or its moment (or,
    // sprayed money, for its throw's moment).
    bool HeldFromCrate() const { return heldFromCrate_; }
    // One frame of the fall and the bounces, over `t` seconds.
    void RunMovement(float t);
    void Bounce(bool bounceX, bool bounceY);
    // One frame of a hero's pull, with the given forces.
    virtual void Attract(float xForce, float yForce);
    // The hero's peer asks to take the pickup: offline it is taken at once,
    // online the pickup's owner decides. A hero whose ammunition is full is
    // shown the sign instead and the box stays.
    void RequestCollect(TestMarvadiAnim* unit);
    // Remote call to the pickup's owner from the hero's own peer: the first
    // request wins, and every peer, the owner too, collects the pickup for that
    // hero the decision delay after, on the owner's clock.
    void CollectRequestRPC(TestMarvadiAnim* unit);
    // The hero takes the pickup and it pays out (once, whatever arrives twice).
    virtual void Collect(TestMarvadiAnim* unit);
    // Remote call "Collect" from the pickup's owner: the hero collects it at
    // the moment `at` on the owner's clock (a second ahead at most); a moment
    // that is not a number, or a second word while one waits, is refused.
    void CollectRPC(TestMarvadiAnim* unit, double at);
    // Remote call from the owner of `hero`, run on arrival: the hero pulls the
    // pickups within `range` of (x, y) at the moment `at` on the level's clock
    // (held to it with this peer's own pulls).
    static void PullRPC(TestMarvadiAnim* hero, float range, float x, float y, double at);
    // Plays the taking sound, marks it taken and puts it away.
    void CollectAndDisappear();
    // Puts it away with a puff (a sparkle for money).
    void Death();
    // In the join sync alone, a pickup its crate threw says where it was
    // thrown from and where and how it moves now; a joiner's copy, still in
    // its crate there, comes out and takes the throw. One the host has said to
    // throw says where from and when: the joiner's waits out of its crate for
    // that moment on the host's clock.
    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;

    // The pitch of a taking sound at game time `now`: 0.8 for the first, 0.05
    // more for each one that follows within 0.25 s of the last, at most 1.55.
    static float CollectionPitch(double now);

    // The payouts, run on every peer by Collect. Every player in a slot gets the
    // perk; under the generated levels' rules the purse gets the dollars; the
    // hero's player gets the flex power, or every playing player when the hero
    // shares it (the living at once, everyone's next hero too).
    static void AddPerkToAllPlayers(const BasePerk& perk);
    static void AddDollars(int dollars);
    static void AddFlexPower(TestMarvadiAnim* hero, PickupType pickup, bool allPlayers);
    static constexpr int kDollarsPerPickup = 5;

  private:
    void Fall(float t);
    void Flutter(float t);
    void Draw(float xOffset);
    void PlayClip(const std::string& name, float volume, float pitch) const;
    // The pickup's own draws, seeded from where it was made.
    Randomf random_{0};
    // This frame's step, which the bounce reads.
    float xIT_ = 0.0f, yIT_ = 0.0f;
    // Out of a broken crate and held still (not to be taken) until the host's
    // word comes and its moment with it.
    void HoldOutOfCrate();
    // The crate it lies in (its parent's) lets it go.
    void TakeOutOfItsCrate();
    void DropWhenDue();
    // One frame of play out of the crate, over `frame` seconds: its fall or
    // flutter, its move and its life running down.
    void Move(float frame);
    NID fromCrate_;
    bool heldFromCrate_ = false;
    decision_time::Pending drop_;
    float dropX_ = 0.0f, dropY_ = 0.0f, dropXI_ = 0.0f, dropYI_ = 200.0f;
    // Money sprayed in network play: held still where it was made until the
    // sprayer's moment, then thrown as the sprayer threw it.
    bool throwOnOwnersClock_ = false;
    // The owner's word that a hero collects it waits for its moment here.
    bool collectWaits_ = false;
    // What the word does at its moment: `unit` collects it, if still here.
    static std::function<void(Pickupable&)> CollectFor(TestMarvadiAnim* unit);
};

class PickupableController {
  public:
    // The living pickups of this engine, in the order they appeared.
    static const std::vector<engine::Ref<Pickupable>>& Pickupables();
    // Every ready, attractable pickup within `range` plus its extra range of
    // (x, y) on both axes is pulled towards it, the harder the nearer, unless a
    // wall stands between them further than 16 apart. Offline (or with no
    // hero) at once; in network play the hero's own peer decides the pull,
    // once the hero has been in play a second (the others make their copies
    // of a new hero later), and only while a pickup lies near: it holds it to
    // the decision delay and tells the others; the others' copies pull nothing
    // of their own.
    static void AttractPickupables(TestMarvadiAnim* unit, float range, float x, float y);
    // The farthest a hero's pull reaches (without a pickup's extra range).
    static constexpr float kLongestPull = 32.0f;
    // The most pulls of one hero that wait for their moments on a peer.
    static constexpr std::size_t kMostHeldPulls = 64;
    // How many pulls wait for their moments on this peer.
    static std::size_t HeldPulls();
    // Every ready pickup not yet collected (only ammunition boxes with `onlyAmmo`)
    // whose collection box reaches within `range` of (x, y) is collected.
    static void UsePickupables(TestMarvadiAnim* unit, float range, float x, float y, bool onlyAmmo);
    // The oldest ready pickup within reach of (x, y), or none; changes nothing.
    static Pickupable* CollectPickupables(TestMarvadiAnim* unit, float range, float x, float y);
    // Whether a wall of the level's ground lies on the way of a body of
    // `radius` from `from` over `distance` in `direction`.
    static bool WallBetween(engine::Vector3 from, engine::Vector3 direction, float distance,
                            float radius);

    // One frame's pull from (x, y), at once.
    static void Pull(float range, float x, float y);

  private:
    friend class Pickupable;
    static std::vector<engine::Ref<Pickupable>>& List();
};
