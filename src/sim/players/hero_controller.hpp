#pragma once
// The level scene's manager of the four player slots. The host decides which
// slot a joining player gets and every peer mirrors it; each peer decides the
// respawns of its own slots, and the host decides the hero types, the death
// order and whether the level is lost. The slot tables themselves live on
// across scenes (player_slots.hpp); this object runs the level's part: joins
// and drop-outs, the start countdown, deaths, lives and respawns at the
// checkpoint, the next-hero choice and the heroes' ride out on the helicopter.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ai/decision_time.hpp"
#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "engine/routine/routine.hpp"
#include "heroes/hero_type.hpp"
#include "net/ack.hpp"
#include "net/network_object.hpp"
#include "players/player_queries.hpp"
#include "players/player_slots.hpp"

class TestMarvadiAnim;
class Helicopter;
class RescueVek;
class VantorStream;
class Projectile;

class HeroController : public NetworkObject, public PlayerQueries {
    KAVOX_COMPONENT(HeroController, NetworkObject)

  public:
    static HeroController* Instance();
    static bool InstanceExists();

    // ---- the slot tables (they live on across scenes; the join screen fills
    // them through the host's decisions) ----
    static constexpr int kSlots = PlayerSlots::kSlots;
    static PlayerSlots& Tables() { return Slots(); }
    static bool ValidSlot(int n) { return PlayerSlots::IsSlot(n); }
    // The tables a joining peer receives with the host's join sync: who plays,
    // their controllers and their peers. A record of the wrong kind or length
    // leaves them as they were (and raises).
    static void SerializeForJoin(VantorStream& stream);
    static void DeserializeForJoin(VantorStream& stream);

    // ---- slot queries ----
    static bool IsPlaying(int p);
    static bool IsPlayerPlaying(int p);
    static int GetPlayersPlayingCount();
    static int GetLocalPlayerCount();
    static int NumberOfConnectedMachines();
    static bool IsLocalSlot(int p);
    static PID GetPidFromControl(int controlID);
    static std::vector<int> GetPlayerNums(const PID& pid);
    static int GetPlayerNumForControllerID(int controllerID);
    static bool IsControllerIDUsed(int controllerID);
    static bool IsControIdRegisteredToPID(int controlId, const PID& pid);
    static int GetNextUnusedPlayerNumber();
    static int GetNthAvailableSlot(int n);
    static int GetNthLocalPlayerPlaying(int n);
    static bool PlayerExists(int p);
    static bool HaveAllHerosBeenInstantiated();
    static bool HaveAllPlayersJoined();
    static bool HasJustStarted();
    // Every taken slot's player has a hero in the level (true with nobody playing).
    static bool AllPlayersHaveSpawned();
    // A transport bringing the heroes in waits until every player has spawned or
    // 20 s of unscaled time have passed, saying once after 7 s that it waits;
    // `waited` and `announced` are the transport's own. True once the wait is over.
    static bool WaitedForAllPlayers(float& waited, bool& announced);
    static std::string GetDefaultPlayerName(int id) { return "P" + std::to_string(id); }
    static Player* GetPlayer(int p);

    // ---- slot writers ----
    static void SetIsPlaying(int index, bool isPlaying);
    static void SetPlayerName(int index, const std::string& name);
    static std::string GetPlayerName(int index);
    static void SetPlayerCharacter(int index, TestMarvadiAnim* character);
    static void ResetPlayersPlaying();
    static void SetTestInfo(HeroType alwaysChoose) { Slots().alwaysChooseHero = alwaysChoose; }

    // ---- slowed time and steroids for the heroes (hero_controller_boosts.cpp) ----
    // The world slows for `time` seconds of its own slowed clock (a later boost
    // replaces an earlier one), then runs at full speed again: the high five's
    // at half speed with the sounds at 0.7 of their pitch, the time hero's at
    // 0.35 with them at half.
    static void HighFiveBoost(float time);
    static void DaskoveBoost(float time);
    static void CancelDaskoveBoost();
    // Seconds of the current slow motion left; the scale it runs at.
    static float TimeBoostTime();
    // Every playing, living hero gets its own boost for that time.
    static void BoostHeroes(float time);
    static void DaskoveBoostHeroes(float time);
    // The run's slow-down (a pickup taken in the explosion run, a run checkpoint
    // passed): the bass drop where the camera is, the world at half speed with
    // the sounds at 0.7 of their pitch for `time`, and every playing, living
    // hero boosted for as long. Each peer runs it for itself.
    static void SlowTimeDown(float time);
    // Steroids for the hero of one slot, or for every playing, living hero.
    static void OneVekUseSteroids(int playerNum);
    static void OneVekUseSteroids(int playerNum, float duration, bool timeSlowColors,
                                  bool highFiveSlowDown, float timeSlowDuration);
    static void AllVeksUseSteroids();

    // ---- the heroes at once (hero_controller_hero_wide.cpp) ----
    // Each runs on the peer that calls it, for every hero this peer knows of (a
    // slot 0 to 3 whose player has a hero, living or not). A hero keeps the
    // longer of its invulnerable time and the new one.
    static void SetAllHeroesInvulnerable(float duration);
    // The heroes the camera cannot roughly see (28 units past the view on each
    // side): invulnerable, and put back on screen only after 4 s below it.
    static void SetOffscreenHeroesInvulnerable(float duration);
    static void SetHeroInvulnerable(int playerNum, float duration);
    // The heroes whose x and y are both less than `range` from (x, y).
    static void SetHerosInvulnerable(float x, float y, float range, float duration, bool showHalo);
    // The same square: a hero that dies within `duration` comes back.
    static void SetHeroesWillComebackToLife(float x, float y, float range, float duration);
    static void SetAllHeroesImmuneToOutOfBounds();
    // Every hero's start bubble again (where the HUDs show and it is not dead).
    static void RestartAllHeroesBubbles();
    // The slot's special-ammo icons flash, where the standard HUDs show.
    static void FlashSpecialAmmo(int playerNum);

    // ---- joining ----
    // A local player on `controllerId` asks the host for a slot (`p` below 0: the
    // first free one). The host chooses the slot; `p` only says whether one is free.
    static void AddLocalPlayer(int p, int controllerId);
    // A bot on this peer asks for a slot (as the level starts: the countdown
    // runs on).
    static void AddLocalBot();
    static constexpr int kBotControllerBase = 100;
    static void AutoJoinLocalHost();
    // Host: the peer that sent the request gets the next free slot. The peer id
    // argument is what the wire carries; the host takes the sender's instead.
    void RequestJoinGame(int controllerNum, PID requesteeID, std::string playerName);
    // Every peer: the slot's owner makes its Player.
    void AddPlayer(int playerNum, int controllerNum, PID playerPID);
    // Host: sends the slot tables (and the lives) to the peer that asks.
    void RequestAllPlayerData(PID targetId, bool requestLives);
    void UpdatePlayerData(int index, bool isPlaying, PID pid, std::string playerName,
                          int controller);
    static void SpawnJoinedPlayers();

    // ---- dropping out ----
    // The slot's player leaves: on this peer only, or (sendRPC) on every peer.
    static void Dropout(int p, bool sendRPC = false);
    void DropoutRPC(int p);
    static void DeregisterPlayer(const PID& pid);
    // After a kick-out: 2 s later, a peer that holds no slot any more is sent
    // away from the game.
    static void KickPlayersIfHeHasNotJoined(const PID& pid);
    static void FlagPlayerToDrop(int p);
    bool IDroppedOutThisRound = false;

    // ---- death, lives and respawn ----
    // The owner of the slot's hero (or the host) reports its death. In network
    // play the owner counts it the decision delay from now and tells the
    // others that moment on its clock, so every peer takes the life, enters
    // the death in the level's list and notes the death order on one frame.
    static void PlayerHasDied(int playerNum);
    // The report, on the others (and offline on this peer): counted at the
    // moment `at` on the sender's clock, or at once where nothing waits. A
    // moment that is not a number is refused; one far ahead is held a second
    // at most.
    void PlayerHasDiedRPC(int playerNum, double at);
    // The slot whose death this peer counts now, -1 outside a count: in network
    // play only that count enters a player's hero in the level's death list.
    static int SlotDeathBeingCounted();
    void UpdateDeathOrder(std::vector<int> latestDeathOrder);
    static void AddLife(int playerNum);
    static void GiveAllLifelessPlayersALife();
    static void SetLives(int playerNum, int livesCount);
    static void AssignPlayerCharacter(int playerNum, TestMarvadiAnim* unit);
    static bool IsDead(int p);
    static bool AreAllHerosDead();
    static bool AreAllOtherHerosDead(int p);
    bool IsAnyHeroDead() const;
    static int GetPlayersAliveCount();
    // The first slot whose player is alive, or slot 0 when nobody is.
    static int GetFirstHeroAlive();
    TestMarvadiAnim* GetMostRightHero() const;
    // Lives are read here as they stand once the deaths held on this peer
    // (network play: a death waits the decision delay before it is counted)
    // have taken theirs, so a held death neither brings its slot back on the
    // life it is about to take nor leaves the lose test a life already spent.
    static bool AtLeastOnePlayerStillHasALife();
    static bool PlayerHasALife(int p);
    // Slot p's lives less its deaths held here and not yet counted (a hardcore
    // campaign's one count less every slot's), never below 0; 0 without a player.
    static int LivesLeft(int p);
    // Some hero's death is held on this peer and not yet counted.
    static bool AnyDeathHeld();
    static int GetPlayerLives(int p);
    static int GetTotalLives();
    bool CanSpawn(int p) const;
    static bool PlayerIsBeingRescuedOrRespawned(int p);
    static constexpr float kRespawnDelay = 1.8f;
    std::vector<int> playerDeathOrder;
    // Deathmatch: dead players waiting in turn for a place on the helicopter
    // (the host's; the others hold the copy it last sent).
    std::vector<int> deathmatchSpawnQueue;
    void SyncRespawnQueue(std::vector<int> queue);
    float vekRespawnDelay = 0.4f;
    bool allDead = true;
    // The fade of a lost level: a rescue that brings a player back while
    // everyone is down raises the timer to its full time and stops the fade.
    float lossTimer = 0.5f;
    float lossCounterTime = 0.5f;
    static void ResetLossCounter();

    // ---- rescue ----
    // A prisoner freed from its cage waits here to be reached.
    static void RegisterRescueVek(RescueVek* rescueVek);
    std::vector<engine::Ref<RescueVek>> rescueVeks;
    // A hero of `playerNum` at (x, y) reaches freed prisoners within `range`:
    // each asks the host once. True when a request went out.
    static bool CheckRescueVeks(int playerNum, float x, float y, float range);
    // Host: revives the player who died first, else the rescuer swaps heroes.
    // In network play the host holds its answer the decision delay and tells
    // the others its moment, so the rescue begins on one frame on every peer;
    // one answer waits per prisoner, and a prisoner with one waiting is not
    // granted again.
    void MayIRescueThisVek(int playerNum, RescueVek* rescueVek, Ack ackRequest);
    // The host's answer, on the others: the death order is taken at once, and
    // the rescued player comes back as the prisoner, with a life, at the
    // moment `at` on the host's clock. A moment that is not a number, or a
    // second answer while one waits on the prisoner, is refused; a moment far
    // ahead is held a second at most.
    void RespawnVek(int rescuedPlayer, RescueVek* rescueVek, std::vector<int> latestDeathOrder,
                    Ack ackResponse, double at);
    // The host's answer, on the others, taken as RespawnVek's is: the rescuer
    // becomes the prisoner, with a life, at the moment `at`.
    void SwapVek(int playerNum, RescueVek* rescueVek, std::vector<int> latestDeathOrder,
                 Ack ackResponse, double at);
    // Whether an answer of the host's waits for its moment on the prisoner here.
    bool RescueWaits(const RescueVek& rescueVek) const;
    // Every peer, from the host: the prisoner goes (its new hero comes out).
    void DestroyRescueVekRPC(RescueVek* rescueVek);

    // ---- checkpoints and spawn points ----
    static void SetCheckPoint(engine::Vector2 checkPointPos, int checkPointID);
    void RequestCheckpointSet(engine::Vector2 checkPointPos, int checkPointID);
    void SetCheckPointInternal(engine::Vector2 checkPointPos, int checkPointID);
    static int GetCurrentCheckPointID() { return Slots().currentCheckPointID; }
    static engine::Vector3 GetCheckPointOffset(int playerNum);
    static engine::Vector3 GetCheckPointPosition(int playerNum, bool spawnViaAirDrop);
    static bool IsPlayerNearbyActivatedCheckPoint(engine::Vector3& pos, bool& spawnViaAirdrop);
    static engine::Vector3 GetFirstPlayerPosition(int ignorePlayerNum);
    // Cleared by every change of the checkpoint (and set by nothing), so a
    // truck's stop always takes the checkpoint for its drop point.
    bool checkPointSet = false;
    // The truck's drop point becomes the checkpoint while the flag is clear.
    static void SetArrivalCheckPoint(engine::Vector2 dropPoint);
    // Set when this peer took the host's checkpoint from the join sync of a
    // running level: the level's start does not put it back to the start.
    bool checkPointFromJoin = false;

    // ---- hero tables ----
    static std::string GetHeroName(HeroType type) { return HeroTypeName(type); }
    static engine::Color GetHeroColor(int playerNum);
    // The slot's colour in the player's words ("WHITE" outside the slots 0 to 3).
    static std::string GetHeroColorName(int playerNum);
    static engine::GameObject* GetHeroPrefab(HeroType heroType);
    static bool IsTypeInUse(HeroType typeTocheck);
    static HeroType GetCurrentHeroType(int playerNum);
    // The player's primary-fire level from its value modifiers (the roguelike
    // runs raise it); 0 for a player number outside the slots 0 to 3.
    static int GetPrimaryFireLevel(int playerNum);
    // Which hero template each hero type makes (the template's name); a type
    // without one makes Kordath's.
    struct HeroDefinition {
        std::string name, characterReference;
    };
    std::vector<std::pair<HeroType, HeroDefinition>> heroList;
    static constexpr const char* kDefaultHeroTemplate = "Hero";
    static constexpr const char* kPlayerTemplate = "Player";

    // ---- the next hero ----
    static void RequestHeroTypeFromMaster(int PlayerNum, bool ignoreYetToBeSeenHeroes);
    void RequestHeroTypeFromMasterRPC(PID Requestee, int PlayerNum,
                                      std::vector<HeroType> unlockedTypes,
                                      HeroType preferedNextHero,
                                      std::vector<HeroType> yetToBeSeenUnlockedHereos,
                                      Ack ackRequest, bool ignoreYetToBeSeenHeroes);
    void RecieveHeroTypeFromMaster(HeroType nextHeroTypeRecieved, int playerNum,
                                   std::vector<HeroType> updatedHeroAlreadyChosenTypes,
                                   Ack ackResponse);
    static HeroType GetHeroType(int playerNum, std::vector<HeroType> unlockedVeks,
                                std::vector<HeroType>* yetToBeSeenUnlockedHereos,
                                bool ignoreYetToBeSeenHeroes);
    static void AddHeroToAlreadyChosenHeroes(HeroType currentType);
    // A level trigger's (or a shop's) hero change, run by each peer for itself:
    // a living player's hero is replaced at once, where it stood and at its
    // speed, by a hero of the new type, which is not left invulnerable. Only
    // the slot's owner acts: it takes the old hero away and makes the new one,
    // and the others see both over the network.
    static void ChangeVek(int playerNum, HeroType newHeroType);
    // The heroes this peer may play: every hero the table can make.
    static std::vector<HeroType> GetUnlockedHeroes(bool ignoreYetToBeSeenHeroes);

    // ---- level start and the way out ----
    static bool isCountdownFinished() { return Slots().isCountdownFinished; }
    static void SetCountdownFinished(bool v) { Slots().isCountdownFinished = v; }
    // A player dropping in or the end of a pause lets the heroes act at once,
    // unless this peer's start countdown is still to come: then everybody,
    // the newcomer too, waits for the count.
    static void EndCountdownEarly();
    static void StartCountdown();
    static bool VeksReleased();
    static void SetVeksReleased(bool value);
    void NotifyVeksReleased();
    // The text the start countdown shows now ("3", "2", "1", "GO!"), empty between.
    std::string countdownText;
    bool veksHaveBeenReleased = false;
    // This level's start countdown has not begun yet on this peer (it comes
    // after the wait for every hero, or through the level's triggers).
    bool countdownToCome = true;
    // The versus modes wait at most this long for their heroes before showing
    // each player's.
    static constexpr float kWaitForIntroHeroesSeconds = 2.0f;
    // The explosion run and the race wait at the start for every hero and the
    // host's agreed start time (network time), at most 20 s.
    bool WaitForAllPlayersToSpawnBeforeStarting = false;
    float waitForPlayersTimeout = 0.0f;
    static constexpr float kWaitForPlayersSeconds = 20.0f;
    float beginRoundAtTimeStamp = 0.0f;
    bool timeStampSet = false;
    // The host's word on when the level starts (network time).
    void SetRoundBeginTimeStamp(float timestamp);

    // ---- the state a joining peer receives from the host ----
    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;
    // A hero grabbed the helicopter's ladder on its owner's peer (every peer runs
    // it, the owner too): the helicopter leaves, the hero hangs on its ladder at
    // `localPosition` facing `direction`, can no longer be hurt or move, and the
    // level is finished (at once where the hero's owner already knew; after the
    // watchdog's 6 s at the latest elsewhere).
    // In network play every peer, the owner too, boards the hero the decision
    // delay after the owner's word, on the owner's clock, so the hero leaves
    // its slot on one frame everywhere (one boarding waits for each hero).
    static void AttachHeroToHelicopter(engine::Vector3 localPosition, float direction,
                                       TestMarvadiAnim* hero, Helicopter* heli,
                                       bool startExplosions);
    static constexpr std::size_t kMostBoardingsWaiting = 8;
    static constexpr float kExitWatchdogSeconds = 6.0f;
    // A hero falls off the ladder of a helicopter that starts to crash: free to
    // move again, hurt half a second later (in deathmatch at once).
    static void DetachHeroFromHelicopter(TestMarvadiAnim* hero);
    // Taken slots whose living player's hero is on a helicopter (carried or hanging).
    static int GetPlayersOnHelicopterAmount();
    static bool PlayerIsOnHelicopter(int p);

    // ---- a steered shot leads the camera ----
    // Every peer: slot p is framed at its steered shot in place of its hero until
    // the shot stops being steered. Only the peer that plays the slot says so,
    // and only of a shot of its own.
    static void AddTemporaryPlayerTarget(int playerNum, Projectile* shot);
    static void RemoveTemporaryPlayerTarget(int playerNum);

    // ---- the frame ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    float inputDelay = 0.25f;

    // Whether a player may join with the join button during this level.
    static bool AllowPlayerDropIn();
    // Online: this machine's slots drop out, a dialog says the connection was
    // lost, and the game goes back to the main menu (hero_controller_online.cpp).
    void OnDisconnect();
    void GoBackToMainMenu();
    // The join prompt on screen: 0 none, 1 the invitation to join, 2 the full game.
    int JoinMessageShown() const { return joinMessageIndex_; }

  private:
    void MonitorPlayerDropin(int p);
    void RunHeroRespawnLogic(int p, float dt);
    void RunDeathmatchRespawn(int p, Player& player);
    void UpdateRespawnDelay();
    void RunLoseTest();
    void WaitForAllPlayersToSpawn();
    // Every playing slot has its Player and his hero.
    static bool AllPlayingHeroesExist();
    engine::Routine KickIfNotJoinedRoutine(PID pid);
    void RegisterConnectionEvents();
    void UnregisterConnectionEvents();
    // Online, while this machine's own user plays no slot: "press to join", or
    // that the game is full.
    void UpdateJoinPrompt();
    int joinMessageIndex_ = 0;
    bool connectRegistered_ = false;
    bool goingBack_ = false;
    void DetectRelease();
    engine::Routine LevelStartRoutine();
    engine::Routine CountdownRoutine();
    engine::Routine ShowCountdownText(std::string text, float seconds);
    // How long a count stays: longer while the announcer is desperate.
    static float CountdownWait(float desperate, float normal);
    // The level's draw for an encouragement in place of the count, in [0, 1).
    static double EncouragementDraw();
    // Whether a call that changes slot `p` came from the slot's own peer or the host.
    static bool SentBySlotOwnerOrHost(int p);
    void BeginRescue(int playerNum, RescueVek& vek, bool swap);
    // The host's answer `call` for the rescue of `vek` by (or for) `playerNum`:
    // begun here at once offline, else held the decision delay and told to
    // the others with its moment.
    void AnswerRescue(const char* call, int playerNum, RescueVek& vek, bool swap, Ack ack);
    // The host's answer on a copy: refused (and false) for a moment that is
    // not a number or while one waits on the prisoner; else held to `at`.
    bool TakeRescueAnswer(const char* what, int playerNum, RescueVek* vek,
                          std::vector<int> latestDeathOrder, bool swap, double at);
    // The prisoners with an answer of the host's waiting for its moment here.
    std::vector<engine::Ref<RescueVek>> rescuesWaiting_;
    // A hero's boarding of a helicopter waiting for its owner's moment.
    struct HeldBoarding {
        decision_time::Pending when;
        engine::Vector3 localPosition;
        float direction = 1.0f;
        engine::Ref<TestMarvadiAnim> hero;
        engine::Ref<Helicopter> heli;
        bool startExplosions = false;
    };
    std::vector<HeldBoarding> boardings_;
    // The hero hangs on the helicopter's ladder (see AttachHeroToHelicopter);
    // neither may be null.
    static void BoardHelicopter(engine::Vector3 localPosition, float direction,
                                TestMarvadiAnim* hero, Helicopter* heli, bool startExplosions);
    void BoardDueHeroes();
    // The prisoner (and any that has gone) no longer waits for an answer.
    void StopWaitingOn(const RescueVek* vek);
    // What the answer does at its moment: the rescue begins, unless the
    // prisoner has gone meanwhile.
    std::function<void()> Landing(int playerNum, RescueVek& vek, bool swap);
    // What a death report does on every peer, once its moment has come:
    // `hero` is the slot's hero that died (null when gone meanwhile).
    void CountDeath(int playerNum, TestMarvadiAnim* hero);
    int countingDeathOf_ = -1;
    // Holds a death of the slot here until it is counted.
    std::function<void()> DeathLanding(int playerNum);
    // Each slot's deaths held on this peer and not yet counted.
    std::array<int, PlayerSlots::kSlots> heldDeaths_{};
    bool respawnDelayTakenThisFrame_ = false;
};
