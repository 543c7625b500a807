#pragma once
// The network object of one taken player slot. The slot's owner makes it over
// the network, so every peer holds one per slot: it carries the slot's lives,
// its current hero and hero type, the spawn state, the camera follow point and
// the hand-off of input to the slot's device or its bot. The owner decides for
// it; the others mirror it through its remote calls.

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "ai/decision_time.hpp"
#include "engine/engine.hpp"
#include "heroes/hero_type.hpp"
#include "net/network_object.hpp"
#include "objects/pickup_type.hpp"
#include "players/bot_brain.hpp"
#include "units/unit_input_source.hpp"

class TestMarvadiAnim;
class RescueVek;

class Player : public NetworkObject {
    KAVOX_COMPONENT(Player, NetworkObject)

  public:
    enum class SpawnType : int {
        Unknown = 0,
        AddVekToTransport = 1,
        CheckpointRespawn = 2,
        RespawnAtRescueVek = 3,
        DropInDuringGame = 4,
        SpawnInCage = 5,
        LevelEditorReload = 6,
        TriggerSwapVek = 7,
        TeamDeathMatchRewardPhase = 8,
        CustomSpawnPoint = 9,
        AirDropRespawn = 10,
    };

    int playerNum = -1;
    engine::Ref<TestMarvadiAnim> character;
    HeroType heroType = HeroType::None;
    // The slot's record names a hero's kind. A hero its maker sets up now is
    // named from one moment on every peer: a second after the maker set it
    // up, on the maker's clock, when every peer has made its copy. A copy
    // whose making is older than that (a joiner's) is named at once.
    void NameHeroKind(HeroType type);
    // The kind the record names at `at` on the clock of the player's owner:
    // the one waiting once its moment has come by then, the one before a
    // kind named later.
    HeroType HeroKindAt(double at) const;
    // The owner's state's word on the kind (a copy's): `kind`, named at the
    // moment `at` on the owner's clock when `timed` (at once otherwise), and
    // `before` it; while the owner `waits` for the moment, the copy waits for
    // it on its reading of the owner's clock. A copy whose hero's state came
    // with its player's (at a level's start) so names it from the owner's
    // moment, not as it came. A moment further on than the kind's delay past
    // this peer's reading of the owner's clock is taken as that far.
    void TakeHeroKind(HeroType kind, bool timed, double at, HeroType before, bool waits);
    // How long after its maker set a hero up every peer has made its copy: the
    // largest interpolation delay (0.75 s) and a batch's travel.
    static constexpr double kHeroKindDelay = 1.0;
    bool firstDeployment = true;
    float serverResponseTimeout = 0.0f;
    bool changingVekFromTrigger = false;
    // The caged prisoner whose rescue brings this player's next hero.
    engine::Ref<RescueVek> rescuingThisVek;
    int lives = 1;
    bool charHasBeenInstantiated = false;
    float timeSinceDeath = 0.0f;
    static constexpr float timeSinceDeathToFollow = 1.5f;
    static constexpr float kServerResponseTimeout = 15.0f;
    // An online player who gives no input for this long (unscaled seconds)
    // while others play on drops out, and the level title says so.
    static constexpr float AFKTimeLimit = 35.0f;
    float idleTimer = 0.0f;
    // How hard the slot's pad shakes: a shake raises it, it fades by 2 a
    // second (the owner's peer alone drives the pad).
    float rumbleIntensity = 0.0f;
    void SetRumble(float amount) { rumbleIntensity = std::max(amount, rumbleIntensity); }
    // Units fighting on this player's side: the enemies' looks see them too.
    std::vector<engine::Ref<Unit>> minions;

    // ---- slot tables ----
    int controllerNum() const;
    bool UsingBotBrain() const;
    int BotBrainLeader() const;

    // ---- pending answers of the host ----
    bool RescueInProgress() const { return rescueInProgress_; }
    void SetRescueInProgress(bool v);
    bool awaitingHeroTypeFromServer() const { return awaitingHeroType_; }
    void SetAwaitingHeroTypeFromServer(bool v);

    // ---- state ----
    bool IsAlive() const;
    bool IsPendingRespawnOrResuingInProgress() const {
        return rescueInProgress_ || awaitingHeroType_;
    }
    bool IsAliveAndSpawnedHero() const;
    bool Exists() const;
    void AssignCharacter(TestMarvadiAnim* unit);

    // ---- lives (player_lives.cpp) ----
    // A hardcore campaign's players share the save slot's count (it may go
    // below 0 there); otherwise the slot's own, never below 0.
    int Lives() const;
    // The owner tells the others.
    void SetLives(int value);
    void SetLivesRPC(int value);
    void AddLife();
    // A life given on every peer at one moment (a rescue's): every peer adds
    // it to the slot's count then; the owner's count is sent on as ever.
    void AddLifeOnEveryPeer();
    // Every peer takes the life of a hero that died; a hardcore hero is dead
    // for the rest of the campaign, and some levels start again at once.
    // `died` is the hero that died (the slot's hero when none is given): a
    // held death is counted when the next hero may have come.
    void RemoveLife(const TestMarvadiAnim* died = nullptr);

    // ---- flex power (held in the player inventory's slot of this player) ----
    // Stored when forced or when the slot holds none.
    void AddFlexPower(PickupType pickup, bool forced);
    bool HasFlexPower() const;
    bool HasFlexPower(PickupType type) const;
    PickupType GetFlexPower() const;
    // When not None, the player's next hero arrives with this flex power.
    PickupType _forceFlexPowerupSpawn = PickupType::None;
    // The flex power the level gives each new hero (None for none). Where the
    // level gives only a power some save has earned, the saves are the slot
    // owner's: `earned` is its word, the power its saves allow this hero.
    PickupType LevelSpawnFlexPower(PickupType earned) const;
    // On the slot's owner, for the hero it makes next: the power of the
    // level's draw when one of its saves has earned it, else None.
    PickupType EarnedSpawnFlexPower() const;

    // ---- spawning ----
    // The owner asks the host for its next hero (nothing while an answer is pending).
    void RespawnVek(bool swappingVek);
    void SpawnHero(HeroType nextHeroType);
    TestMarvadiAnim* InstantiateHero(HeroType heroTypeEnum, int PlayerNum, int ControllerNum);
    SpawnType WorkOutSpawnScenario();
    void WorkOutSpawnPosition(TestMarvadiAnim& unit);
    void SetSpawnPositon(TestMarvadiAnim* unit, int spawnType, bool spawnViaAirDrop,
                         engine::Vector3 pos);
    // The hero sets itself up for this slot on every peer (only the slot's own
    // hero: the call names a unit this player's peer owns), with the earned
    // flex power the owner's saves give it.
    void SetUpHeroRPC(TestMarvadiAnim* unit, HeroType type, PickupType earnedFlex);
    // The slot's owner calls its old hero away for the next one, and every
    // other peer calls its copy away too (only the slot's own hero, by the
    // slot's owner, with a moment that is a number). In network play every
    // peer, the owner too, calls it away at the moment `at` on the owner's
    // clock: it leaves the slot and starts to fade on one frame everywhere.
    void RecallHeroRPC(TestMarvadiAnim* unit, double at);
    bool IsNearbyActivatedCheckPoint(engine::Vector3& pos, bool& spawnViaAirdrop) const;

    // ---- camera ----
    bool HasFollowPosition();
    engine::Vector3 GetFollowPosition();
    void ClearTimeSinceDeath() { timeSinceDeath = timeSinceDeathToFollow; }
    // The camera looks for the player at `p` until a living hero of it leads again.
    void MoveFollowPositionTo(engine::Vector3 p) { lastFollowPosition_ = p; }
    engine::Vector3 GetCharacterPosition() const;

    // ---- input ----
    UnitButtons GetInput();
    void EnableBotBrain();
    void DisableBotBrain();
    void SetBotbrainLeader(int p);
    // A bot's leader as its own peer chose it (any slot, or -1 for none).
    void SetBotLeaderRPC(int leader);
    BotBrain* Bot() const { return bot_.get(); }

    // The state a joining peer receives from the slot's owner.
    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // How long a player on a peer other than the host waits for the host's
    // slot tables to name its maker before it is refused.
    static constexpr float kSlotWaitSeconds = 15.0f;

  private:
    // Heroes set up for this slot in this level (every peer counts alike).
    int heroesSetUp_ = 0;
    // The level's random flex power for the slot's `heroNumber`th hero.
    PickupType DrawnSpawnFlexPower(int heroNumber) const;
    enum class SlotClaim { Taken, Waiting, Refused };
    SlotClaim TakeSlot();
    void Refuse();
    void BeginInSlot();
    void RunIdleDropout();
    void RunRumble();
    bool rescueInProgress_ = false, awaitingHeroType_ = false;
    // The hero kind the slot's record names once its moment has come (on
    // `heroKindClock`'s clock: none, this peer's own).
    bool heroKindWaiting_ = false;
    HeroType heroKindPending_ = HeroType::None;
    double heroKindAt_ = 0.0;
    PID heroKindClock_;
    // The moment the kind now named was named at after a wait (none: at
    // once), and the kind before it.
    double heroKindNamedAt_ = -std::numeric_limits<double>::infinity();
    HeroType heroKindBefore_ = HeroType::None;
    bool settingUpOwnHero_ = false;
    void NameHeroKindIfDue();
    // The heroes whose call away waits for its moment on this peer (a few at
    // most: a call beyond them, or a second for one hero, is refused).
    static constexpr std::size_t kRecallsWaiting = 3;
    std::vector<engine::Ref<TestMarvadiAnim>> recallsWaiting_;
    bool RecallWaits(const TestMarvadiAnim& unit) const;
    std::function<void()> RecallLanding(TestMarvadiAnim& unit);
    void RecallHero(TestMarvadiAnim& unit);
    // The leader this peer last told the others for its bot (-1 at first:
    // the others' tables start with none).
    int sentBotLeader_ = -1;
    void TellBotLeader();
    bool tookSlot_ = false;
    // A copy whose lives came in the join sync (a peer that joined the running
    // level): the slot's start leaves them as the owner counted them.
    bool livesFromJoinState_ = false;
    float slotWait_ = 0.0f;
    engine::Vector3 lastFollowPosition_{-1, -1, -1};
    std::shared_ptr<UnitInputSource> input_;
    engine::Ref<BotBrain> bot_;
};
