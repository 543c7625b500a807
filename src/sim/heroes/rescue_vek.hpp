#pragma once
// The hero held in a cage. Breaking the cage frees it; a hero that reaches a
// freed prisoner asks the host for the rescue (a revived player or a swapped
// hero, the players' rescue work). The prisoner then breaks its ropes, flashes,
// waits for the new hero to be made and vanishes to show it. While it waits in
// its cage it calls for help with a bubble. It dies with its cage when the cage
// is broken with it inside.

#include <string>

#include "units/damage_type.hpp"
#include "units/kavox_object.hpp"

class TestMarvadiAnim;
class Player;
namespace engine {
class SpriteSM;
}

// The look dressed on the prisoner's picture (a child of the prisoner, so
// what moves the picture leaves the prisoner where he stands).
inline constexpr const char* kPrisonerPictureLook = "Prisoner Picture";

class RescueVek : public KavoxObject {
    KAVOX_COMPONENT(RescueVek, KavoxObject)

  public:
    enum class RescueState : int { Idle = 0, BreakingConstraints = 1, AwaitingSpawn = 2 };

    // How fast the ropes come off and the flash beats (seconds a frame).
    static constexpr float kBreakingFrameRate = 0.0667f;
    static constexpr float kFlashFrameRate = 0.03333f;
    // The sheet's cells of the breaking-free strip and of the flash, on the row
    // whose lower-left pixel is 32.
    static constexpr int kFirstBreakingColumn = 21, kFirstFlashColumn = 30;
    static constexpr float kRescueRowPixel = 32.0f;
    // The frame the ropes snap on, and the last frame of the strip.
    static constexpr int kRopeFrame = 3, kLastBreakingFrame = 10;
    // The "save me" bubble: how often it comes (a caged prisoner counts its time
    // at a third of the pace) and how long it stays.
    static constexpr float kSaveMePeriod = 1.5f, kCagedPace = 0.33f, kSaveMeLife = 0.6f;
    static constexpr float kFreedInvulnerability = 0.75f;
    static constexpr float kRescueInvulnerability = 100000.0f;
    static constexpr float kRopeVolume = 0.6f;

    int playerNum = 5;
    bool freed = false;
    bool gibbed = false;
    RescueState rescueState = RescueState::Idle;
    // The host granted a rescue of this prisoner.
    bool waitingOnServerResponse = false;
    // The new hero has been made; vanish when ready.
    bool DestroyWhenReady = false;
    // The flash after breaking free is over.
    bool ReadyToBeDestroyed = false;
    // The hero made by the rescue, hidden until this prisoner goes.
    engine::Ref<TestMarvadiAnim> showHeroOnDestroy;
    // The player whose hero comes out of this rescue.
    engine::Ref<Player> playerBeingSpawned;
    // The speech bubble that calls for rescue, made by the effects the first
    // time it is shown (none without effects).
    engine::Ref<engine::GameObject> saveMeBubble;
    float saveMeTimer = 0.0f;
    float flashTimer = 0.35f;
    float pauseTimer = 0.0f;
    std::string breakRopesAudioClip = "rescue_ropes_break";
    // The picture the cells are shown on; none: the prisoner's own quad.
    engine::Ref<engine::SpriteSM> picture;
    // The animation: the frame of the current strip and the time towards the next.
    int frame = 0;
    float frameCounter = 0.0f;

    // Waiting in its cage, it is on the hero controller's list of those
    // awaiting rescue (the list the searches for the nearest one walk) and
    // counts among the level's caged prisoners in the statistics.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Out of its cage: visible, free to be reached, and briefly unhurt.
    virtual void Free();
    // A hero reached it or the host granted its rescue: the ropes come off.
    void BeginRescueAnim();
    // The host takes this prisoner away on every peer.
    void DestroyUnit();
    // Killed with its cage (not while unhurt).
    virtual void GibNow(DamageType type, float xI_, float yI_);

    bool IsInvulnerable() const { return invulnerable_; }
    void SetInvulnerable(float time);

  private:
    void RunAnimation(float dt);
    void ShowCell(int column);
    // Shows the cell of the current state and frame.
    void AnimateFrame();

    bool invulnerable_ = false;
    float invulnerableTime_ = 0.0f;
    bool notifiedRescue_ = false;
    bool askedToGo_ = false;
};
