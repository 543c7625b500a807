/*
 * Lets players claim slots through a round trip: a fire press becomes a request to the host, and
 * the host's answer is broadcast and written into the HeroController tables on each peer. Those
 * tables hold the lobby's state, and a player is known there by the pair of peer id and controller
 * id. Update sends the requests, copies the tables into the slot displays, then steps the
 * countdown or sets it back, depending on how many slots are playing. The countdown runs
 * separately on each peer, but the game starts on the owner's word. Widgets exist only where
 * BuildDisplay found a renderer and a font, so code that runs later tests each widget reference
 * before using it.
 */
#include "session/rooms/join_screen.hpp"

#include <algorithm>

#include "core/random/effects_random.hpp"
#include "effects/content/effects_art.hpp"
#include "effects/content/sound_content.hpp"
#include "effects/sound/announcer.hpp"
#include "effects/sound/sound.hpp"
#include "effects/sound/sound_options.hpp"
#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "feedback/world_texts.hpp"
#include "flow/game_flow.hpp"
#include "hud/chat_text_box.hpp"
#include "input/new_chat_controller.hpp"
#include "map/level_scene.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_batcher.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "net/scene_registry.hpp"
#include "persistence/platform/platform.hpp"
#include "players/hero_controller.hpp"
#include "players/input_reader.hpp"
#include "rules/game_mode_controller.hpp"
#include "session/rooms/room_info.hpp"
#include "session/session_layer.hpp"

namespace {
// Requests sent from here that still wait for an answer: Update raises the count when it sends,
// Join and FailedJoin lower it, and Start clears it. Its one reader outside this bookkeeping is
// the prompt, which asks whether it is above 0.
engine::EngineLocal<int> activeJoinRequests;

// The limit counts chars of the string, and a name within it passes unchanged. RequestJoin cuts
// before the broadcast and Join cuts again on receipt, because UnpackState calls Join directly
// with a name that has not been through RequestJoin.
std::string Cut(std::string name) {
    if (name.size() > Connect::kMaxPlayerName) name.resize(Connect::kMaxPlayerName);
    return name;
}
}  // namespace

KAVOX_REGISTER(JoinScreenPlayerEntry) {}
KAVOX_REGISTER(JoinParticles) {}

// The flag is dropped before the handover, so later frames return at the first test until somebody
// sets it again. The material must be in place before the flag is raised, since it is passed on as
// it stands.
void JoinParticles::Update() {
    if (!UpdateMaterial) return;
    UpdateMaterial = false;
    for (engine::ParticleSystem* system :
         gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        system->SetSharedMaterial(material);
}

// ---- a slot's display ----

void JoinScreenPlayerEntry::SetPlayerName(const std::string& name) {
    if (!name.empty() && playerName1) playerName1->SetText(name);
}

// The last key's time is the length only if the keys stand in time order; the curve from
// BuildDisplay gives 0.3. Without keys the length is 0, and the clamp in Update then holds the
// ticker at 0.
float JoinScreenPlayerEntry::ClipLength() const {
    return shrinkClip.keys().empty() ? 0.0f : shrinkClip.keys().back().time;
}

// BuildDisplay fills the curve after it adds this component, so the curve may still be empty here.
// Sample then leaves the scale alone, and Update sets it later.
void JoinScreenPlayerEntry::Awake() {
    ticker = 0.0f;
    Sample();
}

void JoinScreenPlayerEntry::Update() {
    // The ticker is a position in the clip, not time since the join. A slot freed 0.1 s after it
    // was taken plays back from 0.1, without first jumping to the end.
    ticker += joined ? engine::Time::deltaTime() : -engine::Time::deltaTime();
    const engine::Color c = joined ? playerColor : defaultColor;
    if (playerName1) playerName1->SetColor(c);
    if (BorderImage) BorderImage->SetColor(c);
    // Without this clamp the ticker would go on growing while a slot is held: after a minute it
    // would need a minute to run back before the display moved. Clamped, it starts back from 0.3
    // at once.
    ticker = std::clamp(ticker, 0.0f, ClipLength());
    Sample();
}

// Scales x and y alike and keeps z at 1. With the curve from BuildDisplay, ticker 0 gives 1.0,
// 0.12 gives 1.25 and 0.3 gives 0.9.
void JoinScreenPlayerEntry::Sample() {
    if (shrinkClip.keys().empty()) return;
    const float k = shrinkClip.Evaluate(ticker);
    transform().SetLocalScale({k, k, 1.0f});
}

// The strings are the names that the RpcSignature calls in this class use, so renaming a remote
// method means changing both places.
KAVOX_REGISTER(JoinScreen) {
    // The host decides every slot: requests go to it, its answers to every peer.
    AllowedRPC(t, "RequestJoin", &JoinScreen::RequestJoin, RpcRule::Self);
    AllowedRPC(t, "Join", &JoinScreen::Join, RpcRule::HostOnly);
    AllowedRPC(t, "FailedJoin", &JoinScreen::FailedJoin, RpcRule::HostOnly);
    // The slot's owner asks to leave; the host checks that it owns the slot.
    AllowedRPC(t, "RequestUnJoin", &JoinScreen::RequestUnJoin, RpcRule::Anyone);
    AllowedRPC(t, "UnJoin", &JoinScreen::UnJoin, RpcRule::HostOnly);
    // Any peer with a joined player may send this, so it cannot be kept to the host.
    AllowedRPC(t, "ReduceDelayTime", &JoinScreen::ReduceDelayTime, RpcRule::Anyone);
    // The screen belongs to the host (a scene object): only the host starts.
    AllowedRPC(t, "StartGame", &JoinScreen::StartGame, RpcRule::OwnerOnly);
}

// ---- requests and answers ----

int JoinScreen::ActiveJoinRequests() {
    return activeJoinRequests.get();
}
void JoinScreen::IncrementJoinRequests() {
    ++activeJoinRequests.get();
}
void JoinScreen::DecrementJoinRequests() {
    // A Join for one of this peer's slots lowers the count even if no request was counted, as when
    // UnpackState replays the slots. Without the floor the count would reach -1, and the next real
    // request would bring it to 0 and not show as joining.
    activeJoinRequests.get() = std::max(0, activeJoinRequests.get() - 1);
}

void JoinScreen::RequestJoin(int controllerID, PID requestee, std::string playerName) {
    if (JoinScreen* screen = Instance(); screen && screen->_gameStarted) return;
    auto& s = HeroController::Tables();
    // Looks for the same player before looking for room. A second press can leave a peer before
    // the first answer has reached its tables, and it must not earn a second slot. Both values are
    // compared because controller 0 on one peer and controller 0 on another are two players.
    for (int i = 0; i < HeroController::kSlots; ++i) {
        if (s.playerControllerIDs[i] == controllerID && s.PIDS[i] == requestee) {
            Networking::RPC(requestee, RpcSignature::Static<JoinScreen>("FailedJoin"), true);
            return;
        }
    }
    // The lowest free slot wins, and a controller id of -1 marks it free: with slots 0 and 2
    // taken, the next player gets slot 1. The name can be moved out inside the loop because the
    // method returns straight after.
    for (int i = 0; i < HeroController::kSlots; ++i) {
        if (s.playerControllerIDs[i] == -1) {
            Networking::RPC(PID::TargetAll(), RpcSignature::Static<JoinScreen>("Join"), true, i,
                            controllerID, requestee, Cut(std::move(playerName)));
            return;
        }
    }
    // Every slot is taken: the requester hears so, and its request is done.
    Networking::RPC(requestee, RpcSignature::Static<JoinScreen>("FailedJoin"), true);
}

// Runs on each peer as the host's decision, so it overwrites the slot without asking who held it.
// The one judgement left is that the slot number is valid and the peer id present; otherwise
// nothing changes. UnpackState also calls it directly to replay slots already taken.
void JoinScreen::Join(int playerNumber, int controllerJoin, PID pid, std::string playerName) {
    if (!HeroController::ValidSlot(playerNumber) || !pid.present()) return;
    auto& s = HeroController::Tables();
    s.PIDS[playerNumber] = pid;
    s.playerControllerIDs[playerNumber] = controllerJoin;
    HeroController::SetPlayerName(playerNumber, Cut(std::move(playerName)));
    HeroController::SetIsPlaying(playerNumber, true);
    if (JoinScreen* screen = Instance()) {
        screen->LabelSlot(playerNumber);
        screen->PlaySound();
    }
    // The broadcast reaches peers that asked for nothing, so the prompt and the request count
    // change only where the new owner lives.
    if (pid.IsMine()) {
        // Outside hardcore, the next player may join too.
        if (JoinScreen* screen = Instance();
            screen && screen->promptLabel_ && !GameModeController::IsHardcoreMode())
            screen->promptLabel_->gameObject().SetActive(true);
        DecrementJoinRequests();
    }
}

// Sent to the requester alone, so unlike Join it needs no ownership test before it lowers the
// count.
void JoinScreen::FailedJoin() {
    DecrementJoinRequests();
}

void JoinScreen::RequestUnJoin(int playerNum) {
    JoinScreen* screen = Instance();
    if (!screen || screen->_gameStarted || !HeroController::ValidSlot(playerNum)) return;
    // The argument names just a slot, so ownership is judged by who sent the call. With no sender
    // recorded, the caller is taken to be this peer itself.
    PID sender = RPCController::LastSender();
    if (!sender.present()) sender = PID::MyID();
    if (!(HeroController::Tables().PIDS[playerNum] == sender)) {
        engine::Console::LogWarning("Peer " + sender.ToString() + " asked to free slot " +
                                    std::to_string(playerNum) + ", which is not its own.");
        return;
    }
    // Applied on receipt like Join, so that a leave and a later join of the same
    // slot reach every peer in the order the host sent them.
    Networking::RPC(PID::TargetAll(), RpcSignature::Static<JoinScreen>("UnJoin"), true, playerNum);
}

void JoinScreen::UnJoin(int playerNumber) {
    if (!HeroController::ValidSlot(playerNumber)) return;
    HeroController::Dropout(playerNumber);
    if (JoinScreen* screen = Instance()) {
        screen->LabelSlot(playerNumber);
        screen->PlaySound();
    }
}

// The cut is saved up here and not taken from gameStartDelay directly, so that CountdownStep sees
// the whole change between its old and new value and can tell which count was entered. Two calls
// before the next step add up to 1.0.
void JoinScreen::ReduceDelayTime() {
    increasedTimeReduction += kSpeedUp;
}

void JoinScreen::StartGame() {
    GameState& gs = GameState::Current();
    engine::Engine& e = engine::Engine::Current();
    std::string next = LevelSceneLayout::kName;
    // Death match and race pass through the hero selection if this engine has that scene. Other
    // modes, and engines without the scene, go to the level scene.
    const GameMode mode = GameModeController::GetGameMode();
    if ((mode == GameMode::DeathMatch || mode == GameMode::Race) && e.HasScene("HeroSelect"))
        next = "HeroSelect";
    gs.sceneToLoad = next;
    GameFlow::FadeToNextScene("");
}

int JoinScreen::PlayersNeeded() {
    const GameMode mode = GameModeController::GetGameMode();
    return mode == GameMode::DeathMatch || mode == GameMode::Race ? 2 : 1;
}

// ---- the late joiner's copy of the slots ----

VantorStream& JoinScreen::PackState(VantorStream& stream) {
    // The slots go into the stream ahead of the base class's state; UnpackState reads in the same
    // order, and the two must change together.
    HeroController::SerializeForJoin(stream);
    return NetworkObject::PackState(stream);
}

VantorStream& JoinScreen::UnpackState(VantorStream& stream) {
    HeroController::DeserializeForJoin(stream);
    const auto& s = HeroController::Tables();
    // The tables are already filled at this point. Passing each playing slot through Join again
    // gives it the label and the other effects of a live join, including a drum hit if the screen
    // exists.
    for (int i = 0; i < HeroController::kSlots; ++i)
        if (s.playersPlaying[i])
            Join(i, s.playerControllerIDs[i], s.PIDS[i], Connect::GetPlayerName(s.PIDS[i]));
    return NetworkObject::UnpackState(stream);
}

// ---- the screen ----

void JoinScreen::Awake() {
    if (!Connect::IsOffline()) {
        Connect::NetworkConnectionDown().Add(this, &JoinScreen::OnNetworkDisconnected);
        SessionLayer::GameDestroyed().Add(this, &JoinScreen::GoBackToMainMenu);
        // Remembers that the handlers were added. OnDestroy cannot ask IsOffline again, since the
        // session may have ended by then, and the handlers would stay behind pointing at a
        // destroyed screen.
        _connectRegistered = true;
    }
}

void JoinScreen::OnDestroy() {
    if (_connectRegistered) {
        Connect::NetworkConnectionDown().Remove(this, &JoinScreen::OnNetworkDisconnected);
        SessionLayer::GameDestroyed().Remove(this, &JoinScreen::GoBackToMainMenu);
    }
    SingletonNetObj<JoinScreen>::OnDestroy();
}

void JoinScreen::Start() {
    activeJoinRequests.get() = 0;
    _alreadyGoingBack = false;
    // Comes before the lines that hide hints and slots, because they act on the widgets made here.
    BuildDisplay();
    if (inviteFriendMessage_) inviteFriendMessage_->gameObject().SetActive(false);
    EnableChatText(false);
    if (IsChatAllowed()) EnableChatText(true);
    Connect::UpdateOnlinePlayerList();
    HeroController::ResetPlayersPlaying();
    // Replaces the field's initial 4.8 with 5.8. The start has to lie above 5, since the "3" is
    // announced on the way down past 5; from 4.8 that crossing would never happen.
    ResetDelay();
    // Only one player may join a hardcore campaign: its prompt and the other
    // three slots are not shown.
    if (GameModeController::IsHardcoreMode()) {
        if (promptLabel_) promptLabel_->gameObject().SetActive(false);
        for (int i = 1; i < 4; ++i)
            if (JoinScreenPlayerEntry* entry = PlayerDisplay(i))
                entry->gameObject().SetActive(false);
    }
}

void JoinScreen::PlaySound() {
    static const char* const kDrums[] = {"menu_drum_move", "menu_drum_act"};
    // Five beats in turn; this game has two drum clips, which the five take by turns.
    const int beat = drumSoundNum % 5;
    // The number moves on before the sound and the clip are looked up, so a peer without sound
    // still keeps its place in the cycle. Beats 0 to 4 give move, act, move, act, move, and the
    // next cycle opens with move again.
    ++drumSoundNum;
    Sound* sound = Sound::GetInstance();
    if (!sound) return;
    if (AudioClipRef clip = effects_content::GeneratedClip(kDrums[beat % 2]))
        sound->PlaySoundEffect(clip, 0.25f);
}

void JoinScreen::Announce(int count) {
    // Returning here silences the drum as well, since PlaySound is called at the end of this
    // method.
    if (SoundOptions::SuppressAnnouncer()) return;
    Announcer* announcer = Announcer::instance();
    SoundHolderAnnouncer* holder = announcer ? announcer->soundHolder.get() : nullptr;
    if (Sound* sound = Sound::GetInstance(); sound && holder) {
        const ClipArray& clips = count == 3   ? holder->start3
                                 : count == 2 ? holder->start2
                                 : count == 1 ? holder->start1
                                              : holder->go;
        // An empty set is skipped before the random draw, which would have no valid index to give.
        // The drum below plays whether or not a line was found.
        if (!clips.empty()) {
            const auto at =
                static_cast<std::size_t>(EffectsRandom::Range(0, static_cast<int>(clips.size())));
            sound->PlayAudioClip(clips[at], transform().position(), 0.35f, 1.0f, true, false, 0.0f,
                                 false, false);
        }
    }
    PlaySound();
}

void JoinScreen::LabelSlot(int playerNumber) {
    if (!HeroController::ValidSlot(playerNumber)) return;
    // Slots count from 0 and the names from 1, so slot 0 is labelled "P1".
    if (engine::ui::Text* label = slotLabels_[static_cast<std::size_t>(playerNumber)].get())
        label->SetText(HeroController::GetDefaultPlayerName(playerNumber + 1));
}

// Without an input service the controls keep their -1 values and nobody joins or leaves. One fire
// press fills both join and fire; Update tells a claim from a speed-up by whether that controller
// already owns a slot. Escape likewise fills both escape and cancel.
JoinScreen::Controls JoinScreen::ReadControls() {
    Controls c;
    auto* in = engine::Engine::Current().FindService<engine::InputSystem>();
    if (!in) return c;
    if (in->GetButtonDown("Fire1")) c.join = c.fire = 0;
    if (in->GetKeyDown(engine::KeyCode::Escape)) {
        c.escape = true;
        c.cancel = 0;
    }
    return c;
}

engine::ui::Text* JoinScreen::ChatText() const {
    return chatTextPC_.get();
}
engine::ui::Text* JoinScreen::InviteFriendMessage() const {
    return inviteFriendMessage_.get();
}

bool JoinScreen::IsChatAllowed() {
    return !Connect::IsOffline() &&
           !Utility::Platforms::Platform::Instance().GetAnyPlayersChatRestricted();
}

void JoinScreen::EnableChatText(bool on) {
    if (chatTextPC_) chatTextPC_->gameObject().SetActive(on);
}

void JoinScreen::UpdateInviteHint() {
    SessionLayer* layer = SessionLayer::Current();
    bool show = false;
    if (!Connect::IsOffline() && Connect::IsHost() && layer && layer->CanInviteFriends()) {
        // Worked out anew on each call, so the hint disappears when the last open slot fills. The
        // room is tested before its slots are read because there may be none.
        show = layer->IsOnlineRoomReady() && layer->Room() && layer->Room()->OpenSlots() > 0;
        if (show) {
            const int controller = InputReader::GetControllerPressingHighFive();
            if (controller >= 0 && !NewChatController::IsControllerChatOpen(controller))
                layer->PromptForInvite(controller);
        }
    }
    if (inviteFriendMessage_) inviteFriendMessage_->gameObject().SetActive(show);
}

void JoinScreen::Update() {
    const bool chatOpen = NewChatController::IsAnyPlayerChatOpen();
    if (IsChatAllowed()) {
        const ChatTextBox* box = ChatTextBox::Instance();
        // The hint stays hidden until the chat bar has wholly left the screen, so the two do not
        // overlap. Without a chat box, the open chat alone decides. Where chat is not allowed,
        // this is skipped and the hint stays hidden as Start left it.
        EnableChatText(!chatOpen && (!box || box->chatBarFullyOffscreen()));
    }
    Controls in = ReadControls();
    // While a player types, nobody joins, leaves or goes back.
    if (chatOpen) {
        in.join = in.cancel = -1;
        in.escape = false;
    }
    UpdateInviteHint();
    auto& s = HeroController::Tables();
    // Gives the slot this peer holds with that controller, or -1. The NoID test keeps an unclaimed
    // slot from counting as this peer's, whatever IsMine says of it.
    auto ownsSlotWith = [&](int controller) {
        for (int i = 0; i < HeroController::kSlots; ++i)
            if (s.PIDS[i].IsMine() && !(s.PIDS[i] == PID::NoID()) &&
                s.playerControllerIDs[i] == controller)
                return i;
        return -1;
    };
    // Read before any request goes out and used again at the end of the method. If a leave took
    // effect within this frame, a fresh count there could reach 0, and one cancel would both free
    // the last slot and close the lobby.
    const int taken = HeroController::GetPlayersPlayingCount();
    // A request for a slot. This device's first player takes its player name
    // (the one its options hold); its others, and a device with no name, take
    // "P" and the slot count. Counting every peer's slots here would leave
    // every joiner nameless.
    // In hardcore, a second player may not join.
    if (in.join >= 0 && ownsSlotWith(in.join) < 0 &&
        (taken == 0 || !GameModeController::IsHardcoreMode())) {
        // Raised before the request is sent. Were the answer to arrive during the call, raising it
        // afterwards would leave the count at 1 and the prompt stuck on joining.
        IncrementJoinRequests();
        int mine = 0;
        for (int i = 0; i < HeroController::kSlots; ++i)
            if (s.PIDS[i].IsMine() && !(s.PIDS[i] == PID::NoID())) ++mine;
        std::string name = mine == 0 ? Connect::PlayerName() : std::string();
        // With two slots taken by other peers and no name stored on this device, the request
        // carries "P3".
        if (name.empty()) name = HeroController::GetDefaultPlayerName(taken + 1);
        Networking::RPC(PID::TargetServer(), RpcSignature::Static<JoinScreen>("RequestJoin"), true,
                        in.join, PID::MyID(), name);
    }
    // Fire by a joined player speeds the countdown up on every peer.
    if (in.fire >= 0 && ownsSlotWith(in.fire) >= 0)
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "ReduceDelayTime"), true);
    // A joined player leaves.
    if (in.cancel >= 0) {
        int slot = ownsSlotWith(in.cancel);
        if (slot >= 0)
            Networking::RPC(PID::TargetServer(), RpcSignature::Static<JoinScreen>("RequestUnJoin"),
                            true, slot);
    }
    UpdatePlayerStatus();
    if (HeroController::GetPlayersPlayingCount() >= PlayersNeeded()) {
        CountdownStep(engine::Time::deltaTime());
    } else {
        // A count that falls below the need starts the wait over. In a race, a player leaving at
        // 2.5 puts the delay back to 5.8, and the counts are heard again once two slots are taken.
        // The strip jumps to its resting place here; it eases only in CountdownStep.
        stripX = 400.0f;
        gameStartDelay = kStartDelay;
    }
    if (in.escape || (in.cancel >= 0 && taken == 0)) GoBackToMainMenu();
}

void JoinScreen::CountdownStep(float frameTime) {
    const float old = gameStartDelay;
    gameStartDelay = gameStartDelay - frameTime * kCountdownRate - increasedTimeReduction;
    increasedTimeReduction = 0.0f;
    const float v = gameStartDelay;
    float target = stripX;
    // Each count is heard as the countdown crosses into it.
    if (v > 5.0f) {
        target = 400.0f;
    } else if (v > 4.0f) {
        target = 0.0f;
        // The old value makes this a crossing test: going from 5.02 to 4.99 announces 3, and the
        // next frame, starting at 4.99, does not. A large speed-up announces just the count it
        // lands in: from 5.1 to 3.9 only 2 is heard.
        if (old >= 5.0f) Announce(3);
    } else if (v > 3.0f) {
        target = -400.0f;
        if (old >= 4.0f) Announce(2);
    } else if (v > 2.0f) {
        target = -800.0f;
        if (old >= 3.0f) Announce(1);
    } else if (v > 1.0f) {
        target = -1200.0f;
        if (old >= 2.0f) Announce(0);
    } else {
        target = -1200.0f;
    }
    // Covers a share of the remaining way: in a 0.02 s frame 20 percent, so from 400 towards 0 the
    // strip moves to 320. The clamp makes frames of 0.1 s or longer land on the target instead of
    // overshooting it.
    stripX += (target - stripX) * std::clamp(frameTime * 10.0f, 0.0f, 1.0f);
    // The host starts the game once the countdown is at 1 or below, however far
    // the speed-ups took it in this frame (not only when it lands in (0, 1]).
    if (v <= 1.0f && IsMine() && !_gameStarted) {
        // The delay stays at 1 or below on the following frames, so this flag is what keeps the
        // start from being sent again. It also makes RequestJoin and RequestUnJoin turn away late
        // changes to the slots.
        _gameStarted = true;
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "StartGame"), true);
        RPCBatcher::FlushQueue();
    }
    if (countdownLabel_) countdownLabel_->SetText(CountdownText(v));
}

std::string JoinScreen::CountdownText(float v) {
    if (v <= 2.0f) return WorldTexts::Text("ANNOUNCE_GO", "GO!");
    if (v <= 3.0f) return "1";
    if (v <= 4.0f) return "2";
    if (v <= 5.0f) return "3";
    return {};
}

// Copies the tables on each frame instead of on each join or leave, so a slot changed by any other
// route shows too. The entry's own Update turns the flag into colour and movement.
void JoinScreen::UpdatePlayerStatus() {
    const auto& s = HeroController::Tables();
    // The slot shows its number only; a joined one shows in colour.
    for (int i = 0; i < HeroController::kSlots; ++i)
        if (JoinScreenPlayerEntry* entry = playerDisplay_[static_cast<std::size_t>(i)].get())
            entry->joined = s.playersPlaying[i];
    if (promptLabel_)
        promptLabel_->SetText(ActiveJoinRequests() > 0
                                  ? WorldTexts::Text("LOBBY_JOINING", "JOINING...")
                                  : WorldTexts::Text("LOC_HUD_PRESSTOJOIN", "PRESS FIRE TO JOIN"));
}

void JoinScreen::GoBackToMainMenu() {
    if (_alreadyGoingBack) return;
    // Set before disconnecting, because ending the session may raise the very events that call
    // this method again. Start clears it.
    _alreadyGoingBack = true;
    Connect::Disconnect();
    GameFlow::ReturnToMainMenu();
}

void JoinScreen::OnNetworkDisconnected() {
    engine::Console::LogError("The network connection was lost.");
    GoBackToMainMenu();
}

void JoinScreen::BuildDisplay() {
    engine::Engine& e = engine::Engine::Current();
    if (!e.FindService<engine::Renderer>()) return;
    std::shared_ptr<engine::Font> font, big;
    // Both fonts are loaded before the canvas is created, so a failure leaves no half-built
    // display, just empty references as on a peer without a renderer.
    try {
        font = std::make_shared<engine::Font>(engine::Font::DefaultPath(true), 36);
        big = std::make_shared<engine::Font>(engine::Font::DefaultPath(true), 96);
    } catch (const std::exception& ex) {
        engine::Console::LogWarning(std::string("The join screen draws no text: ") + ex.what());
        return;
    }
    auto& canvas = e.CreateObject("Join canvas").AddComponent<engine::ui::Canvas>();
    auto label = [&](const std::string& name, engine::Vector2 anchor, engine::Vector2 pos,
                     engine::Vector2 size, std::shared_ptr<engine::Font> f) {
        auto& rt = engine::ui::CreateElement(canvas.gameObject(), name);
        rt.Set(anchor, {0.5f, 0.5f}, pos, size);
        auto& text = rt.gameObject().AddComponent<engine::ui::Text>();
        text.SetFont(std::move(f));
        text.SetAlignment(engine::TextAnchor::MiddleCenter);
        text.SetShadow(true);
        return engine::Ref<engine::ui::Text>(text);
    };
    auto title = label("Title", {0.5f, 1.0f}, {0, -80}, {900, 60}, font);
    title->SetText(WorldTexts::Text("JOINSCREEN_TITLE", "JOIN THE GAME"));
    // Four is the size of slotLabels_ and playerDisplay_. UpdatePlayerStatus indexes the displays
    // up to HeroController::kSlots, so that number must not be larger.
    for (int i = 0; i < 4; ++i) {
        // A border, its dark inside, and the label "P<n>" on top.
        auto& slot =
            engine::ui::CreateElement(canvas.gameObject(), "Slot " + std::to_string(i + 1));
        // The centres fall at -480, -160, 160 and 480, which is symmetric about the middle; slots
        // 280 wide and 320 apart leave gaps of 40.
        slot.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {-480.0f + 320.0f * static_cast<float>(i), 60.0f},
                 {280, 90});
        auto& border = slot.gameObject().AddComponent<engine::ui::Image>();
        auto& inside = engine::ui::CreateElement(slot.gameObject(), "Inside");
        // 268 by 78 within 280 by 90 leaves 6 units of the border showing on each side.
        inside.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {268, 78});
        inside.gameObject().AddComponent<engine::ui::Image>().SetColor({0.08f, 0.08f, 0.12f, 1});
        auto& text = engine::ui::CreateElement(slot.gameObject(), "Label");
        text.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {260, 60});
        auto& t = text.gameObject().AddComponent<engine::ui::Text>();
        t.SetFont(font);
        t.SetAlignment(engine::TextAnchor::MiddleCenter);
        t.SetShadow(true);
        t.SetText(HeroController::GetDefaultPlayerName(i + 1));
        // The same text is held twice: LabelSlot changes its words through this reference, while
        // the entry colours it through playerName1.
        slotLabels_[i] = engine::Ref<engine::ui::Text>(t);
        auto& entry = slot.gameObject().AddComponent<JoinScreenPlayerEntry>();
        entry.playerName1 = engine::Ref<engine::ui::Text>(t);
        entry.BorderImage = engine::Ref<engine::ui::Image>(border);
        // Taken, the slot swells and settles a little smaller than it waited.
        entry.shrinkClip = engine::AnimationCurve({{0.0f, 1.0f}, {0.12f, 1.25f}, {0.3f, 0.9f}});
        playerDisplay_[i] = engine::Ref<JoinScreenPlayerEntry>(entry);
    }
    chatTextPC_ = label("Chat hint", {0.5f, 0.0f}, {0, 30}, {900, 40}, font);
    chatTextPC_->SetText(WorldTexts::Text("JOINSCREEN_PRESSENTERTOCHAT", "PRESS ENTER TO CHAT"));
    inviteFriendMessage_ = label("Invite hint", {0.5f, 1.0f}, {0, -140}, {900, 40}, font);
    inviteFriendMessage_->SetText(WorldTexts::Text("MENU_PAUSE_INVITE", "INVITE FRIEND"));
    countdownLabel_ = label("Countdown", {0.5f, 0.5f}, {0, -120}, {600, 140}, big);
    promptLabel_ = label("Prompt", {0.5f, 0.0f}, {0, 80}, {900, 60}, font);
    // Gives the prompt its words before the first Update, so it has to follow the creation of
    // promptLabel_.
    UpdatePlayerStatus();
}

namespace {
// Soft embers drifting up behind the slots; their material is handed over by
// the scene's particle component.
void AddJoinParticles(engine::Engine& e) {
    auto& root = e.CreateObject("Join Particles");
    auto& embers = root.CreateChild("Embers");
    embers.transform().SetPosition({0, -6, 5});
    auto& system = embers.AddComponent<engine::ParticleSystem>();
    EffectsArt::Get().Dress(system, "particles16", "flash_soft", true);
    auto& particles = root.AddComponent<JoinParticles>();
    // The material is taken from the system before the next line clears it there; the other way
    // round, JoinParticles would hand back null. The embers have no material until its first
    // Update.
    particles.material = system.sharedMaterial();
    system.SetSharedMaterial(nullptr);
    particles.UpdateMaterial = true;
    system.looping = true;
    // At 6 a second with lives of 3 to 5 seconds, roughly 18 to 30 embers are in the air once the
    // flow has settled.
    system.rateOverTime = 6.0f;
    system.minStartLifetime = 3.0f;
    system.maxStartLifetime = 5.0f;
    system.minStartSpeed = 0.6f;
    system.maxStartSpeed = 1.4f;
    system.shapeArc = 60.0f;
    system.shapeAngle = 60.0f;
    system.shapeRadius = 8.0f;
    system.minStartSize = 0.15f;
    system.maxStartSize = 0.4f;
    system.startColorA = {1.0f, 0.55f, 0.15f, 0.6f};
    system.startColorB = {1.0f, 0.85f, 0.4f, 0.4f};
    // Alpha is 0 at both ends, so an ember fades in and out instead of popping.
    system.colorOverLife = {{1, 1, 1, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 0}};
}
}  // namespace

void RegisterJoinScreenScene(engine::Engine& engine) {
    engine.RegisterScene(JoinScreen::kSceneName, [](engine::Engine& e) {
        // The screen is there, asleep, when the registry wakes and numbers the
        // scene's singletons, so it has the same id on every peer.
        auto& screen = e.CreateObject("JoinScreen");
        screen.SetActive(false);
        screen.AddComponent<JoinScreen>();
        e.CreateObject("Registry").AddComponent<SceneRegistry>();
        screen.SetActive(true);
        auto& cam = e.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        // The same colour as the inside of a slot, so an empty slot reads as a frame around the
        // background.
        cam.AddComponent<engine::Camera>().SetBackgroundColor({0.08f, 0.08f, 0.12f, 1});
        cam.transform().SetPosition({0, 0, -10});
        AddJoinParticles(e);
    });
}
