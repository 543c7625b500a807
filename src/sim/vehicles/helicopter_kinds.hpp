#pragma once
// The transport helicopters. The drop-off helicopter flies the spawned heroes in
// and lets them go over the start; the extraction helicopter waits hidden until
// it is called down over the level's end, lowers its ladder (on the layer
// "Finish") and flies off with the heroes that grab it. Both fly the same four
// states: landing (steering to its target), taking off, flying straight and
// crashing. Every peer flies its own copy; the calls that call it down, set its
// way in and make it crash keep the peers together. In network play nothing of
// its flight asks this peer's camera: a deathmatch fly-by goes by the view the
// host had when it called the helicopter in, and the heroes it carries draw
// their seats and their push off from streams of their own. The drop-off
// helicopter sets off on the host's word, a carried hero jumps off on its
// owner's, each at a moment every peer takes on one frame, and a rotor's cut is
// decided by the owner of the unit it cuts.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/decision_time.hpp"
#include "engine/engine.hpp"
#include "units/damage_object.hpp"

class TestMarvadiAnim;
namespace engine {
class AudioSource;
class Collider;
class Material;
class SpriteAnimator;
class SpriteSM;
}  // namespace engine

// The material a gib holder's pieces are thrown in: its first piece's (null
// for no holder or no piece).
std::shared_ptr<engine::Material> GibHolderMaterial(const engine::Component* holder);

class Helicopter : public engine::Behaviour {
    KAVOX_COMPONENT(Helicopter, engine::Behaviour)

  public:
    // Whether heroes may board now: the ladder's trigger is out and switched on.
    bool LadderTakesHeroes() const;
    enum class State : int { Landing = 0, TakingOff = 1, FlyingStraight = 2, Crashing = 3 };
    enum class Direction : int { Left = 0, Right = 1 };

    float x = 0.0f, y = 0.0f, xI = 0.0f, yI = 0.0f;
    float targetX = 0.0f, targetY = 0.0f;
    engine::Vector2 pickupTarget{};
    float t = 0.01f;
    float sinCounter = 0.0f;
    float movementM = 5.0f, leaveMovementM = 2.0f;
    float crashTime = 0.0f, arriveDelay = 0.0f;
    // The crash's smoke and sparks come out every 0.0334 s of this.
    float smokeCounter = 0.0f;
    // The rotor's loop: heard from 150 units, up to 320 away at first, and
    // farther (up to 500) as it comes down.
    float helicopterVolume = 0.5f;
    engine::Ref<engine::AudioSource> rotorSound;
    int health = 3;
    // The heroes hanging on the ladder, in the order they grabbed it.
    std::vector<engine::Ref<TestMarvadiAnim>> attachedHeroes;
    // The heroes carried inside for a drop-off.
    std::vector<engine::Ref<TestMarvadiAnim>> containedVeks;
    bool hasBeenCalledDown = false, enterWhenAllPlayersHaveSpawned = false, isEntering = false;
    bool hasReleasedHeros = false, DroppingHeroesOff = false, IsEndLevelHeli = false;
    bool waitingForPlayersAnnouncemnet = false, HasCalledInNewHeli = false;
    State state = State::Landing;
    engine::Vector3 dropOffTarget{};
    Direction deathmatchFlybyDirection = Direction::Right;
    // A view a deathmatch fly-by goes by: where it comes in above, where it
    // turns, where it is gone.
    struct View {
        engine::Vector2 centre{};
        float halfWidth = 0.0f, halfHeight = 0.0f;
    };
    // This peer's camera's view (none without a camera).
    static std::optional<View> CameraView();
    // The view given with the host's call-in, which it goes by in network play
    // (none when the host had no camera). Offline it goes by the camera.
    std::optional<View> hostView;
    std::optional<View> FlybyView() const;
    float dropOffDelay = 0.1f;
    float releaseVeksTimeOut = 0.0f;
    // In network play, for the drop-off helicopter outside a deathmatch and
    // for the extraction helicopter called down: the host told the others to
    // fly in, and the host's word has come here (TransportCallIn::MaySetOff).
    bool setOffTold = false, setOffHeard = false;
    // What the heroes hang from (the helicopter itself when it has no holder).
    engine::Ref<engine::Transform> ladderHolder;
    // The ladder's trigger on the layer "Finish" that heroes touch to board (the
    // holder's own collider when the template names none).
    engine::Ref<engine::Collider> ladderVictoryCollider;

    // ---- looks ----
    // The body's twelve turning frames: it rests on frame 0 (nose to +x) or on
    // frame 4 (nose to -x) and turns by running the strip on until it reaches
    // the other resting frame.
    engine::Ref<engine::SpriteAnimator> ani;
    // The rotors' objects (their sprites drawn only with a renderer).
    engine::Ref<engine::GameObject> topRotor, sideRotor;
    // The top rotor's strip once it has cut someone.
    engine::Vector2 bloodyRotorCell{};
    bool rotorIsBloody = false;
    std::string hitEffect = "helicopter_rotor_hit";
    // Hidden when it starts to go down (the rotors, the ladder).
    std::vector<engine::Ref<engine::GameObject>> disableObjectsOnDeath;
    // The ladder's end and the part above it: each hero carried on a deathmatch
    // fly-by hides the lowest.
    engine::Ref<engine::GameObject> lowestLadderPart, secondLowestLadderPart;
    // The pieces it breaks into (a template holder).
    engine::Ref<engine::Component> helicopterGibs;
    int idleFrame = 0, prevFrame = 0;
    bool isTurning = false;
    static constexpr int kBodyFrames = 12;

    // Height of the hover over the target; the ladder hangs down to it.
    static constexpr float kHoverHeight = 70.0f;
    // A helicopter flying straight on goes this far past the level's right edge,
    // then stops and hides.
    static constexpr float kFlightEndBeyondLevel = 400.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    // Every peer: called down to hover over `target` after `delay` seconds. A
    // second call while it is called down only sets the state back to landing.
    virtual void Enter(engine::Vector2 target, float delay);
    // Where it comes from for a drop at `p`: a free way in above it.
    void SetDropStartPosition(engine::Vector3 p);
    virtual void Leave();
    // The rotor's loop starts as it flies in.
    void StartRotorSound();
    bool IsLanding() const { return state == State::Landing; }
    // 1 while it rests facing +x, -1 facing -x.
    int GetDirection() const { return idleFrame == 4 ? -1 : 1; }
    void StartIdleAnim();
    void StartTurningAnim();
    // Puts the ladder holder under the body as frame `frame` of the turn shows it.
    void SetLadderTransistion(int frame);
    void SetLadderTransistion(float t);
    // The x of the ladder holder for a frame of the turn.
    static float LadderXForFrame(int frame);
    // Places the object (and the heroes it carries) at x, y.
    void SetPosition();
    engine::Transform& LadderHolder() { return ladderHolder ? *ladderHolder : transform(); }
    void AddAttachedHero(TestMarvadiAnim* hero);
    // A hero left on it: the level is won here too, should no word of the end
    // have come by then.
    void FinishLevelWatchdog();

    // ---- carrying heroes in ----
    static Helicopter* DropOffHeliInstance();
    static Helicopter* CreateDropoffInstance();
    // Whether a new hero may be sent in by the drop-off helicopter now.
    static bool CanAddVek();
    void SetToDroppingHerosOff();
    void AddVekToTransport(TestMarvadiAnim* hero);
    void ReleaseVeks();
    void ReleaseVek(int playernum);
    // The owner of a carried hero lets it jump off this peer's drop-off
    // helicopter (deathmatch fly-by). In network play every peer, the owner
    // too, lets it go the decision delay after the owner's word, on the
    // owner's clock; a peer whose frame comes later than that moves the hero
    // on for the time it is late.
    static void ReleaseVekRPC(int playernum);
    // Whether a jump off for that player waits for its moment here.
    bool HoldsRelease(int playernum) const;

    // ---- damage and the crash ----
    void Damage(DamageObject damageObject);
    void StartCrashAnim();
    virtual void CallInNewHelicopter();
    virtual void Death();

    // Directions of the way in and out, in degrees from straight up (positive
    // toward +x), tried in this order.
    static engine::Vector3 DirectionOf(float degrees);
    engine::Vector3 FindBestWayIn(engine::Vector3 target) const;
    engine::Vector3 FindBestWayOut(engine::Vector3 from) const;

  protected:
    virtual void RegisterHelicopter();

  private:
    bool CheckDirection(float degrees, engine::Vector3 position) const;
    void RunWaitForAllPlayersToSpawn();
    void RotorStrike();
    void LandingStep(float dx, float dy);
    void TakingOffStep(float dx, float dy);
    void CrashingStep();
    void ReleaseFromHelicopter(TestMarvadiAnim& hero, float deathmatchInvulnerableTime,
                               float invulnerableTime, bool releasingOneVek);
    void ShowParts(bool shown);
    void SetLadderTriggerEnabled(bool enabled);
    // The carried heroes hang under it facing the way of the fly-by.
    void SetDeathmatchContainedVeksPositions();
    void CheckTurnEnd();
    int BodyFrame() const;
    void MakeDropOffInstance();
    // Lets the carried heroes go whose owner's jump has come to its moment.
    void ReleaseDue();
    struct HeldRelease {
        int playerNum = -1;
        decision_time::Pending when;
    };
    // At most one a player's slot.
    std::vector<HeldRelease> heldReleases_;
    bool flightEnded_ = false, dropOffInstance_ = false;
    engine::Vector2 bodyFirstCell_{};
    bool partsShown_ = false;
};

// The decoy that a level event flies over the level: it never registers and
// never calls in a replacement.
class HelicopterFake : public Helicopter {
    KAVOX_COMPONENT(HelicopterFake, Helicopter)

  public:
    static HelicopterFake* CreateFakeHelicopter();
    void CallInNewHelicopter() override {}
    void Death() override;

  protected:
    void RegisterHelicopter() override {}
};
