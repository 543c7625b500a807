#pragma once
// Checkpoints: flag posts a hero takes. The flag rises, the players' respawn
// point moves to it, and the ground under it is hardened (its blocks turn to
// steel when they collapse) so the respawn point stays. The last one of a level
// (an evil unit stands by it at set-up) ends the level: taking it calls the
// helicopter down, or opens the exit portal in hell. A super checkpoint also
// revives the players without lives and marks where a failed level restarts.
//
// The checkpoint's owner (the host: it is a level object) sends
// "ActivateInternal" to all when it sees a hero touch it, whichever peer's
// hero it is; a checkpoint acts on the first. In network play every peer, the
// host too, takes it the decision delay after the host's word, on the host's
// clock, so the players' respawn point moves on one frame everywhere. Its
// taken state is also its synced state.

#include "ai/decision_time.hpp"
#include "engine/engine.hpp"
#include "feedback/camera_feedback.hpp"
#include "units/kavox_object.hpp"

class Unit;
namespace engine {
class SpriteSM;
}

// The flag of a checkpoint: hidden under its pole until the checkpoint is
// taken, then it rises to the top and flaps.
class FlagFlap : public engine::Behaviour {
    KAVOX_COMPONENT(FlagFlap, engine::Behaviour)

  public:
    // The flapping cells (32 pixels apart on row 32); none: it only rises.
    engine::SpriteSM* sprite = nullptr;
    int frame = 0;
    float frameCounter = 0.0f;
    float yTarget = 0.0f, y = 0.0f;
    int frameCount = 33;
    float flagHeight = 32.0f;
    bool isFlapping = false;
    // Taken off screen it waits low and still until it comes into view.
    bool raiseOnlyOnScreen = false;

    void Awake() override;
    void Update() override;
};

class CheckPoint : public KavoxObject {
    KAVOX_COMPONENT(CheckPoint, KavoxObject)

  public:
    engine::Ref<FlagFlap> flag;
    bool activated = false;
    engine::Ref<Unit> blockingUnit;
    // The level's last checkpoint (an evil one stands by it at set-up).
    bool isFinal = false, isSetup = false;
    float deactivateDelay = 0.0f;
    // Heroes respawning here come down from the air, this much above the
    // higher of the screen's top and a point 128 over the respawn point.
    bool airDropCheckPoint = false;
    float airDropExtraHeight = 128.0f;
    // No flag, no hardened ground, never final, no cheer from the heroes.
    bool invisibleCheckPoint = false;
    // Its index in the map's list, given when it registers.
    int checkPointID = 0;
    int timesReactivated = 0;
    // The sound set played when it is taken ("effort"); empty: silent.
    std::string flagRaiseSound;

    void Awake() override;
    // Its first frame: the flag hides under the pole.
    void Start() override { FirstFrame(); }
    void Update() override;
    void OnDestroy() override;
    virtual void FirstFrame();
    // An evil unit within 96 units that stood by it at set-up keeps heroes off.
    virtual bool IsBlockedByUnit();
    void DelayDeactivate(float time) { deactivateDelay = time; }
    // Remote calls from the checkpoint's owner, run on every peer: each takes
    // (or takes again) the checkpoint at the owner's moment of the word.
    void ActivateInternal();
    void ReactivateInternal();
    // Whether a word to take it (or take it again) waits here for its moment.
    bool TakingWaits() const { return taking_.waiting || retaking_.waiting; }
    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;

  protected:
    // The checkpoint is taken, or taken again (the players come back to it).
    virtual void Take();
    void TakeAgain();
    // Every peer makes it the players' respawn point, at the same moment.
    void TellThePlayers();
    void ShowFlag();
    // Marks the blocks hit by rays 16 down from these points to turn to steel
    // when they collapse (`mark` false clears the mark).
    void HardenGround(float dx, float dy, bool mark, bool sparesSandbags, int layerMask);

  private:
    decision_time::Pending taking_, retaking_;
};

// A checkpoint of the explosion run: when it comes into view the scrolling
// camera turns to its follow mode and speed factor (once); taking it slows
// the world down for half a second, boosts the heroes and sets the scroll
// back to the level's speed.
class CheckPointExplosionRun : public CheckPoint {
    KAVOX_COMPONENT(CheckPointExplosionRun, CheckPoint)

  public:
    // What the camera reads: the place, the mode, the factor, and whether it
    // has turned here.
    ExplosionRunCheckPoint run;
    void FirstFrame() override;
    void OnDestroy() override;

  protected:
    void Take() override;

  private:
    bool registered_ = false;
};

class SuperCheckpoint : public CheckPoint {
    KAVOX_COMPONENT(SuperCheckpoint, CheckPoint)

  public:
    bool horizontal = true, vertical = false;
    float lightblinkDelay = 0.0f;
    void FirstFrame() override;
    void Update() override;

  protected:
    void Take() override;
};
