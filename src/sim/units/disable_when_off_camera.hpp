#pragma once
// Switches its object's behaviours off while the object is out of sight and on
// again when it comes back, deciding five times a second at a phase spread by
// its position. It sits on units, hero transports and doodads. Another peer's
// synced soldier is always switched off here: its owner moves it, and the states
// the owner sends are still applied to the copy. A vehicle's brain is not a
// soldier's: another peer's vehicle on screen stays on, so that it plays what its
// owner starts (a volley, a drop) on every peer. Objects that must keep their surroundings live
// (corpses still falling, units under trigger control, or any with the force flag) widen the map's
// active rectangle every frame.
//
// In network play every peer simulates the level's units, so whether a unit
// sleeps is one decision for every peer: its owner makes it, from its own view
// and the views about every player's hero, and tells every peer, which all
// switch the object on or off a fixed delay after the owner's word (on the
// owner's clock). A copy never decides from its own camera. Offline the
// camera alone decides, at once.

#include "ai/decision_time.hpp"
#include "engine/engine.hpp"
#include "net/ids.hpp"

class Unit;
class PolymorphicAI;
class HeroTransport;
class Doodad;
class NetworkObject;

class DisableWhenOffCamera : public engine::Behaviour {
    KAVOX_COMPONENT(DisableWhenOffCamera, engine::Behaviour)

  public:
    DisableWhenOffCamera() = default;
    engine::Ref<Unit> unit;
    engine::Ref<PolymorphicAI> mookAI;
    // The brain of a vehicle (in place of a soldier's brain).
    engine::Ref<PolymorphicAI> vehicleAI;
    engine::Ref<HeroTransport> heroTransport;
    engine::Ref<Doodad> doodad;
    engine::Ref<engine::Behaviour> meshRenderer;
    bool forceExtendDisableRangeToThisObject = false;
    float forceExtendRange = 96.0f;
    float horizontalBuffer = 160.0f, verticalBuffer = 128.0f;
    bool canDisable = true;
    float interval = 0.2f;
    float timer = 0.0f;
    bool DidDisable() const { return didDisable_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void Enable();
    void Disable();
    void RunForceExtents();
    bool ShouldBeEnabled();
    // The owner's word, on every peer (the owner too): the object wakes or
    // sleeps at the owner's moment, which is `levelAt` on the level's timer
    // (below zero: not known).
    void SetAwakeRPC(bool awake, float levelAt);
    // Whether a word of the owner waits for its moment here.
    bool WordWaits() const { return word_.waiting; }

    // What the owner's words have made of the object, for a peer that joins
    // the running level and heard none of them: whether it sleeps now, and a
    // word that waits for its moment (on the owner's clock).
    struct JoinWord {
        bool asleep = false;
        bool waits = false, waitsAwake = true;
        double at = 0.0;
    };
    JoinWord OwnersJoinWord() const;
    // On a copy that has taken its unit's frame from the owner's join state:
    // it sleeps now where the owner's does (once landed, if it is in the
    // air), and a word the owner's object waits on comes due here at the
    // same moment. Whether it sleeps now (it stands as the owner's then).
    bool TakeOwnersJoinWord(const JoinWord& w, const PID& ownersClock);

    // Whether (x, y) lies in this peer's view grown by the buffers or, in
    // network play, in a view of that size about any player's hero (what
    // every player may be looking at).
    static bool SeenFromAnyView(float x, float y, float xBuffer, float yBuffer);

    // Whether a spawner at (x, y) counts towards letting its next one out: only
    // just off screen, inside the view grown by 80 across and 32 up and down but
    // not inside the view grown by 8. In network play the host alone counts,
    // judging by its own view and the views about every player's hero (each
    // peer's camera frames its own); on any other peer it is false.
    static bool SpawnerCounts(float x, float y);

  private:
    engine::Behaviour* Renderer();
    // The object that carries the owner's word (none: the camera decides here).
    NetworkObject* Decider();
    // The owner, in network play: sends its decision when it changes the
    // object's state.
    void Decide(bool awake);
    void ApplyDueWord();
    // A copy that sleeps `past` seconds after the owner's moment (on the
    // owner's clock) takes its standing unit's animation back by the frames
    // it ran past the moment (at most this long).
    static constexpr double kLongestTakenBack = 1.0;
    void TakeAnimationBackTo(double past);
    // A standing unit put to sleep on the owner's word shows, on every peer,
    // its animation as it stood at the word's moment on the level's timer.
    void TakeAnimationToLevelMoment(float levelAt);
    bool didDisable_ = false;
    bool wordAwake_ = true, wordSent_ = false;
    // Whether the object's first frame has come (its behaviours started in
    // it), and whether a join state's sleep waits for it.
    bool started_ = false, sleepsOnceStarted_ = false;
    decision_time::Pending word_;
    float wordLevelAt_ = -1.0f;
};
