#pragma once
// The triggers of the level being played. A component of the level scene: it
// builds the live triggers from the level's records, tests their conditions
// every frame, fires them on every peer (the host's remote call to all, itself
// included), counts down and runs the fired actions, steps the repeating
// bombardments and keeps the level's trigger variables. It also answers the game
// mode's level-end check and remembers once-only triggers across reloads.
//
// Every peer builds the same triggers in the same order, so their ids (and those
// of the objects their actions make) agree, and every peer steps the same
// triggers alike. Only the host runs the spawning actions and the level-end and
// level-change events; what they make or decide reaches the others over the
// network.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/decision_time.hpp"
#include "core/random/randomf.hpp"
#include "engine/engine.hpp"
#include "map/map_data.hpp"
#include "net/ids.hpp"
#include "triggers/trigger.hpp"

class Player;

class TriggerManager : public engine::Behaviour {
    KAVOX_COMPONENT(TriggerManager, engine::Behaviour)

  public:
    // The most seconds one frame counts.
    static constexpr float kMaxFrameTime = 0.03334f;

    // A bombardment that keeps firing at a point for the rest of the level.
    struct BombardmentRepeat {
        BombardmentRepeat(engine::Vector3 target, int seed, bool diagonal, bool vertical)
            : targetPoint(target),
              random(seed),
              fireBallDiagonal(diagonal),
              fireBallVertical(vertical) {}
        float countDown = 3.0f;
        engine::Vector3 targetPoint;
        Randomf random;
        bool fireBallDiagonal = false;
        bool fireBallVertical = false;
    };
    // A bombardment's shot the host decided, waiting for its moment: every
    // peer fires its own at that moment, on one frame.
    struct HeldBombardmentShot {
        engine::Vector3 target;
        float sideways = 0;
        bool fireBallDiagonal = false;
        bool fireBallVertical = false;
        decision_time::Pending moment;
    };
    // The most shots held at once, and the farthest a shot is moved along x
    // from its target (the repeats' spread).
    static constexpr std::size_t kMostHeldShots = 16;
    static constexpr float kMostSideways = 80.0f;
    // A level's explosion, collapse or burn the host decided, waiting for its
    // moment: every peer sets off its own at that moment, on one frame.
    // `kind` is the action's type.
    struct HeldDestruction {
        TriggerActionType kind = TriggerActionType::Explosion;
        engine::Vector3 place;
        int damage = 0;
        decision_time::Pending moment;
    };
    static constexpr std::size_t kMostHeldDestructions = 16;

    std::vector<std::shared_ptr<TriggerAction>> activeActions;
    std::vector<std::shared_ptr<Trigger>> triggers;  // in the order they were built

    static TriggerManager* Instance();

    // ---- loading ----
    static void LoadTriggers(const TriggerInfoList& triggerInfos);
    static std::shared_ptr<Trigger> RegisterEntityTrigger(std::shared_ptr<TriggerInfo> info);
    static std::string GetDeterministicUniqueTriggerName(const TriggerInfo& trig);
    // The live trigger under an id, or null.
    std::shared_ptr<Trigger> FindTrigger(const NID& id) const;

    // ---- firing ----
    // Whether this peer's word fires triggers and makes scripted blocks: the
    // host's, or anyone's offline.
    static bool MayFire();
    // Sends the firing to every peer, this one included; on a client it does
    // nothing (the host fires what holds there too).
    void ExecuteTrigger_Networked(Trigger& trigger);
    // The remote call, from the host only: schedules the trigger's actions on
    // this peer. An id that names no trigger of this level does nothing, and a
    // trigger fires once until re-armed.
    static void ExecuteTrigger_Local(NID trigger);

    // ---- actions ----
    std::vector<std::shared_ptr<TriggerAction>> GetActiveActions(TriggerActionType type) const;
    static void StopTriggerAction(const std::string& action);
    static void ClearActions();
    static void ClearActiveCameraActions();

    // ---- sequences made in code, outside any trigger ----
    // The start countdown, after `offset` seconds. Without a trigger runtime the
    // countdown starts at once, so a level always gets going.
    static void AddCountdownAction(float offset);
    // One player's intro: the camera closes in on his hero twice, his avatar
    // flashes and the info bar names his hero; each player's a second after the
    // last. Nothing for a player without a hero.
    void AddPlayerIntroAction(const Player& player, float timeOffset);
    // A run's opening: the camera cuts to the first checkpoint and swoops back
    // to just right of the start.
    void AddExplosionRunSwoopAction();
    // The action registered under an id by its AssignDeterministicIDs.
    static void RegisterAction(const NID& id, TriggerAction& action);
    static TriggerAction* FindAction(const NID& id);
    // The remote call of a block spawn, from the host only: an id that names no
    // block spawn does nothing, and a block is made once.
    static void CreateBlockRPC(NID action);

    // ---- triggers by name (case ignored; empty names never match) ----
    static void ActivateTrigger(const std::string& name);
    static void DeactivateTrigger(const std::string& name);
    static void Reset();
    static void ClearAlreadyTriggeredTriggerOnceTriggers();

    // ---- level end ----
    static bool CheckAndTriggerLevelEndTriggers();

    // ---- variables ----
    static bool HasVariable(const std::string& name);
    // -1 for a variable never set.
    static float GetVariableValue(const std::string& name);
    static void SetVariable(const std::string& name, float amount);
    static void IncrementVariable(const std::string& name, float amount);
    using VariableChanged = std::function<void(const std::string& name, float value)>;
    static void OnTriggerVariableChanged(VariableChanged listener);

    // ---- flags ----
    static bool PauseCameraMovements();
    static void SetPauseCameraMovements(bool pause);
    static bool DestroyOffscreenPlayers();
    static void SetDestroyOffscreenPlayers(bool destroy);

    // ---- the view heroes are left behind by ----
    // The screen a hero falls behind is the player's own in a game alone. In
    // network play each peer's window, aspect and zoom are its own, so the
    // edges are those of the game's reference view (227 units either side of
    // the middle and 128 above and below at zoom 1, larger as the zoom grows)
    // about the point the scripted camera is taken to, at the zoom it is
    // given: a camera move's goal, the helicopter boss's wanted point. Those
    // are the same on every peer.
    static constexpr float kViewHalfWidth = 227.0f, kViewHalfHeight = 128.0f;
    // The scripted camera is taken to `centre` at `zoom`; held until the next
    // one, or the next level.
    static void SetOffscreenView(engine::Vector3 centre, float zoom);
    // Whether a scripted camera has been taken somewhere this level, and where.
    static bool OffscreenView(engine::Vector3& centre, float& zoom);
    // The left and bottom edges a hero is left behind by: offline the screen's
    // as given (left alone); in network play the view's above (with no view
    // yet, the screen's still).
    static void OffscreenEdges(float& minX, float& minY);

    // ---- repeating bombardments ----
    static BombardmentRepeat& AddRepeatingBombardment(engine::Vector3 pos, int seed,
                                                      bool fireBallDiagonal, bool fireBallVertical);
    static const std::vector<BombardmentRepeat>& Bombardments();
    // A bombardment's shot at `target`, moved `sideways` along x: offline
    // fired at once; in network play the host's to decide (the decision delay
    // on, told to the others with its place), and nothing on another peer,
    // which fires the host's shot when its word comes. `repeat` is the repeat
    // whose stream drew the place, or -1.
    static void BombardmentShot(engine::Vector3 target, float sideways, bool fireBallDiagonal,
                                bool fireBallVertical, int repeat = -1);
    // Every peer but the host: the host decided a shot at (x, y), moved
    // `sideways`, from repeat `repeat`'s draw (-1: a bombardment's first shot);
    // every peer fires it at the host's moment. A shot not finite, or one more
    // than the held ones may be, is refused; the place along x is kept within
    // the repeats' spread.
    static void BombardmentShotRPC(int repeat, float x, float y, float sideways,
                                   bool fireBallDiagonal, bool fireBallVertical);
    static const std::vector<HeldBombardmentShot>& HeldBombardmentShots();

    // ---- a level's explosions, collapses and burns ----
    // The action of type `kind` (an explosion of `damage`, a collapse or a
    // burn) at `place`: offline set off at once; in network play the host's
    // to decide (the decision delay on, told to the others with its kind and
    // place), and nothing on another peer, which sets off the host's when its
    // word comes.
    static void Destruction(TriggerActionType kind, engine::Vector3 place, int damage);
    // Every peer but the host: the host decided the action of type `kind` at
    // (x, y); every peer sets it off at the host's moment. A kind other than
    // the three, a place not finite, or one more than may wait at once, is
    // refused.
    static void DestructionRPC(int kind, float x, float y, int damage);
    static const std::vector<HeldDestruction>& HeldDestructions();

    // What this peer has fired, in order ("<name> @ <trigger id>"): the same on
    // every peer of one session.
    static const std::vector<std::string>& History();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Step(float dt);
    void RunActions(float dt);
    void StepBombardments(float dt);
    void StepHeldDestructions();
    std::shared_ptr<Trigger> Build(std::shared_ptr<TriggerInfo> info);
};
