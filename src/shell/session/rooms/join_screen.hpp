#pragma once
// The join screen ("newJoin"): every player who wants to play presses fire to
// claim one of the four player slots. The host alone decides who gets which
// slot (the requests go to it, its answers to every peer); once enough slots are
// taken a countdown runs on every peer, and at its end the host sends every peer
// on to the game.
//
// What differs from the countdown as first written down: the host starts the
// game whenever the countdown reaches 1 or below, even when pressed fire took it
// from above 1 to below 0 in one frame; a request the host cannot meet (no slot
// free) gets a refusal instead of no answer; and a leave is applied on receipt,
// like a join, so a leave and a later join of one slot keep their order.

#include <array>
#include <memory>
#include <string>

#include "engine/anim/animation_curve.hpp"
#include "engine/engine.hpp"
#include "engine/render/material.hpp"
#include "net/singleton_net_obj.hpp"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// One slot's display: its label over a border. A joined slot takes the player
// colour and plays its shrink clip forward over the frames' time; a freed one
// plays it back to the start.
class JoinScreenPlayerEntry : public engine::Behaviour {
    KAVOX_COMPONENT(JoinScreenPlayerEntry, engine::Behaviour)

  public:
    engine::Ref<engine::ui::Text> playerName1;
    engine::Ref<engine::ui::Image> BorderImage;
    bool joined = false;
    engine::Color defaultColor = engine::Color::white();
    engine::Color playerColor = engine::Color::red();
    // The entry's scale over seconds; its last key's time is the clip's length.
    engine::AnimationCurve shrinkClip;
    float ticker = 0.0f;

    // The label, unless the name is empty.
    void SetPlayerName(const std::string& name);
    float ClipLength() const;
    void Awake() override;
    void Update() override;

  private:
    void Sample();
};

// Gives the particle systems beneath it the scene's particle material once,
// on the frame after `UpdateMaterial` is set.
class JoinParticles : public engine::Behaviour {
    KAVOX_COMPONENT(JoinParticles, engine::Behaviour)

  public:
    bool UpdateMaterial = false;
    std::shared_ptr<engine::Material> material;
    void Update() override;
};

class JoinScreen : public SingletonNetObj<JoinScreen> {
    KAVOX_COMPONENT(JoinScreen, SingletonNetObj<JoinScreen>)

  public:
    static constexpr const char* kSceneName = "newJoin";
    static constexpr float kStartDelay = 5.8f;
    static constexpr float kCountdownRate = 1.5f;
    static constexpr float kSpeedUp = 0.5f;

    // What the screen reads of the controls this frame: the controller that
    // pressed join (fire), fire, cancel, and whether Escape went down (-1: none).
    struct Controls {
        int join = -1;
        int fire = -1;
        int cancel = -1;
        bool escape = false;
    };

    float gameStartDelay = 4.8f;
    float increasedTimeReduction = 0.0f;
    bool _gameStarted = false;
    bool _alreadyGoingBack = false;
    bool _connectRegistered = false;
    // The countdown strip's local x: 400 off-screen, then 0, -400, -800, -1200.
    float stripX = 400.0f;
    // The next drum hit's number (of five): each slot taken or freed, and each
    // count of the announcer, beats the next.
    int drumSoundNum = 0;

    // ---- remote calls ----
    // To the host, from the peer it names: a controller of that peer wants a slot.
    static void RequestJoin(int controllerID, PID requestee, std::string playerName);
    // From the host, to every peer: slot `playerNumber` is that peer's.
    static void Join(int playerNumber, int controllerJoin, PID pid, std::string playerName);
    // From the host, to the requester: no slot.
    static void FailedJoin();
    // To the host, from the peer that owns the slot.
    static void RequestUnJoin(int playerNum);
    // From the host, to every peer: the slot is free.
    static void UnJoin(int playerNumber);
    // From a peer whose joined player pressed fire: the countdown goes faster.
    void ReduceDelayTime();
    // From the host, once: on to the game.
    void StartGame();

    static int ActiveJoinRequests();
    static void IncrementJoinRequests();
    static void DecrementJoinRequests();
    // Leaves the screen once: the session ends and the menu comes back.
    void GoBackToMainMenu();
    void ResetDelay() { gameStartDelay = kStartDelay; }
    // The slots a mode needs before the countdown runs.
    static int PlayersNeeded();
    // The next drum hit, flat (not placed in the world), at a quarter volume.
    void PlaySound();

    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;

    // The controls of this frame (the keyboard's and pads' fire and Escape).
    static Controls ReadControls();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // What the countdown shows at value `v`: nothing above 5, then 3, 2 and 1
    // a unit each, and the starting word in the player's language at 2 and
    // below.
    static std::string CountdownText(float v);

  private:
    void CountdownStep(float frameTime);
    void UpdatePlayerStatus();
    void BuildDisplay();
    // Online and no player barred from chat.
    static bool IsChatAllowed();
    void EnableChatText(bool on);
    // The invite hint, shown to a host whose layer can invite while its room
    // has open slots; a high-five there opens the layer's invite prompt.
    void UpdateInviteHint();
    void OnNetworkDisconnected();
    // One of the announcer's count lines at the screen, with a drum hit; both
    // silent while the announcer is muted.
    // `count` 3, 2 and 1, and 0 for the go line.
    void Announce(int count);
    // The screen's slot display: "P" and the slot's number.
    void LabelSlot(int playerNumber);

    std::array<engine::Ref<engine::ui::Text>, 4> slotLabels_;
    std::array<engine::Ref<JoinScreenPlayerEntry>, 4> playerDisplay_;
    engine::Ref<engine::ui::Text> countdownLabel_;
    engine::Ref<engine::ui::Text> promptLabel_;
    engine::Ref<engine::ui::Text> chatTextPC_;
    engine::Ref<engine::ui::Text> inviteFriendMessage_;

  public:
    // The slot displays and the hints, for what the screen shows.
    JoinScreenPlayerEntry* PlayerDisplay(int slot) const {
        return slot >= 0 && slot < 4 ? playerDisplay_[static_cast<std::size_t>(slot)].get()
                                     : nullptr;
    }
    engine::ui::Text* ChatText() const;
    engine::ui::Text* InviteFriendMessage() const;
};

// Registers the join screen's scene.
void RegisterJoinScreenScene(engine::Engine& engine);
