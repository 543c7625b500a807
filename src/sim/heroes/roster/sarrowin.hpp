#pragma once
// Sarrowin: one player's pair of gunmen. The player steers the lead; the
// partner, spawned beside it by the lead's owner, follows by replaying the
// lead's recorded input a moment later (sarrowin_replay.cpp). The special adds
// a third gunman, Quarrow, or brings back a lost partner.
//
// One gunman dying enrages the others for 5.6 s (a quarter of the fire rate,
// half again the speed, invulnerable); only the last gunman's death costs a
// life, and a lead dying with its partner alive hands the lead on.
//
// Every gunman is a hero and network object of its own, owned by the lead's
// owner: the followers' input runs there and the others see them synced.

#include <array>
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "heroes/roster/pistol_whip_heroes.hpp"

class PathAgent;

// The input a follower replays.
struct InputState {
    bool up = false, down = false, left = false, right = false, jump = false, fire = false,
         special = false, dashing = false;
};

// The keys a recorded change names, in the shared order of the input keys.
enum class InputKey : int { Up = 0, Down = 1, Left = 2, Right = 3, Jump = 4, Fire = 5, Dash = 6 };

// One recorded change of the lead's input, with where the lead was and how it
// moved at that moment.
struct InputStateChange {
    float timeLeft = 0.0f;
    InputKey key = InputKey::Up;
    bool newState = false;
    engine::Vector3 pos{};
    float xI = 0.0f, yI = 0.0f;
};

enum class VekFollowMode : int { CopyCat = 0, CatchUp = 1, Calibrate = 2 };

class Sarrowin : public PistolWhipVek {
    KAVOX_COMPONENT(Sarrowin, PistolWhipVek)

  public:
    engine::Ref<Sarrowin> leadingVek, trailingVek, quarrowVek;
    // The gunmen who come with this one (the trailing partner and Quarrow),
    // each null when not there; never this one itself.
    std::array<Sarrowin*, 2> Partners() const {
        Sarrowin* t = trailingVek.get();
        Sarrowin* q = quarrowVek.get();
        return {t == this ? nullptr : t, q == this ? nullptr : q};
    }
    // The third gunman's template name.
    std::string quarrowPrefab = "Hero Quarrow";
    InputState trackedInputState;
    bool needPathRecompute = false;
    float inputDelay = 0.15f;
    // 0 the lead, 1 the partner, 2 Quarrow.
    int position = 0;
    float calibrateTimer = 0.0f;
    bool enraged = false;
    float enragedTimer = 0.0f;
    bool isLeadVek = true;
    int lastTargetCol = 0, lastTargetRow = 0;
    VekFollowMode followMode = VekFollowMode::CopyCat;
    float copyCatDistanceSquared = 36.0f;
    float defaultSpeed = 0.0f, defaultFireRate = 0.0f;
    std::vector<InputStateChange> inputChanges, fireInputChanges;
    float repositionDelay = 0.2f, repositionTimeLeft = 0.4f;
    bool frontBullet = false;
    bool leadVekWasDashing = false;
    float arbitraryTrackingDelay = 0.1f;
    engine::Vector3 enrageStartPos{};
    // The rage's red pulse, 0 outside it (a look).
    float rageTint = 0.0f;
    // The partner wears the pair's second look (its own sheet and face), and
    // keeps it when it takes the lead.
    bool secondLook = false;
    // The colour of body and gun for a rage pulse of `tint` (0: their own).
    static engine::Color RageColor(float tint);

    virtual VekFollowMode FollowMode() const { return followMode; }
    virtual void SetFollowMode(VekFollowMode mode);

    // ---- remote calls of the lead's owner ----
    // On the new partner: its lead, player, speeds and avatar.
    void SetUpTrailingVek(TestMarvadiAnim* lead, int playerNum_, float defaultSpeed_,
                          float defaultFireRate_, bool usePrimaryAvatar_);
    // On the partner: the Quarrow it rides with.
    void SetQuarrowVek(TestMarvadiAnim* q);
    // The Quarrow joins the lead's line as its third gunman.
    static void SetUpQuarrowVek(TestMarvadiAnim* q, TestMarvadiAnim* lead, int playerNum_);
    // On the partner: the lead died, the partner leads now.
    void SwitchToLeadVek();
    // The player's character is this hero now.
    static void SetPlayerCharacter(int playerNum_, TestMarvadiAnim* hero);

    void SetEnraged(bool on);
    // Drops the pending movement changes (a teleport of the players).
    void ClearInputs() { inputChanges.clear(); }
    void ForceStartDash() { VekBase::StartDashing(); }
    // Destroys the pair's companions (a hero change takes the whole pair away).
    void DestroyCompanions();

    void Awake() override;
    void Start() override;
    void Update() override;
    void CheckInput() override;
    void UseFire() override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
    void RunFiring() override;
    void UseSpecial() override;
    void StartDashing() override;
    void CheckRescues() override;
    void ReduceLives(bool destroyed_) override;
    bool Revive(int playerNum_, bool isUnderPlayerControl, TestMarvadiAnim* reviveSource_) override;
    void RecallVek() override;
    void DestroyUnit() override;
    // The lead's ride hides its companions (sarrowin_looks.cpp).
    void StartPilotingUnit(Unit* pilottedUnit_) override;
    void DischargePilotingUnit(float newX, float newY, float xI_, float yI_,
                               bool stunPilot) override;
    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;
    // A face-hugger on a gunman: its frames from the time left before the burst,
    // on the sheet's row 7 from column 24 (sarrowin_looks.cpp).
    void AnimateInseminationFrames() override;

  protected:
    void SpawnTrailingVek();
    // Body and gun show the rage's pulse (sarrowin_looks.cpp).
    void ShowRageTint();
    // A companion hidden for the lead's ride, or shown again after it.
    void HideForRide();
    // The replay of the lead's input (sarrowin_replay.cpp).
    void TrackInputStateChanges();
    void CopyInputStateChanges(std::vector<InputStateChange>& list);
    void GetCopyCatInput();
    void GetCalibrateInput();
    void GetCatchupInput();
    virtual void DoCatchup();
    // The buttons' previous-step copies, then the buttons cleared.
    void ShiftAndClearButtons();
    PathAgent* Agent();
    // The lead started and spawns its partner once it has a player.
    bool wantsPartner_ = false;
    bool IsQuarrow() const { return position == 2; }
    Sarrowin* Lead() const { return leadingVek.get(); }
};
