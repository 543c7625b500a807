/*
 * Pauses a level and bends its time scale through two components that sit on one object. Their
 * shared state is kept per engine, outside the components, so the static functions can be called
 * from anywhere. A menu pause passes through TogglePause, which stores the time scale and volume,
 * puts the objects to sleep, shows the overlay and then raises the event; closing it restores the
 * stored values. Cutscene and disconnection pauses use the same status and the same list of
 * sleeping objects, so only one kind of pause holds at a time. Slow motion is started by StopTime
 * and carried on frame by frame in the time controller's Update.
 */
#include "flow/pause_controller.hpp"

#include <algorithm>

#include "effects/sound/sound.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "feedback/world_texts.hpp"
#include "net/connect.hpp"
#include "net/rpc_security.hpp"
#include "players/hero_controller.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/statistics_controller.hpp"

KAVOX_REGISTER(PauseComponent) {}
KAVOX_REGISTER(PauseController) {
    // Sent by the cutscene that held every peer.
    AllowedRPC(t, "SetIntermissionPause", &PauseController::SetIntermissionPause,
               RpcRule::HostOnly);
}
KAVOX_REGISTER(TimeController) {}

namespace {
struct PauseState {
    engine::Ref<PauseController> instance;
    PauseStatus status = PauseStatus::UnPaused;
    int pausedByController = -1;
    // Exactly the objects the current pause touched. They are held as references because an object
    // may be destroyed before the pause ends.
    std::vector<engine::Ref<engine::GameObject>> pausedObjects;
    bool delayInput = false;
};
engine::EngineLocal<PauseState> g_pause;
engine::EngineLocal<engine::Event<bool>> g_menuPauseChanged;

struct TimeState {
    engine::Ref<TimeController> instance;
    bool timeStopped = false;
    float timeStopTime = 0.0f;
    float totalTimeStoppedSoFar = 0.0f;
    bool waitOneFrame = false;
    float targetTimeScale = 1.0f;
};
engine::EngineLocal<TimeState> timeState;

engine::InputSystem* InputOrNull() {
    return engine::Engine::Current().FindService<engine::InputSystem>();
}
}  // namespace

// Builds the controller, and its overlay only where there is a renderer. Without one, or when the
// font cannot be loaded, the overlay references stay empty, and the methods that use them check
// for that, so pausing still works with nothing to show.
PauseController& PauseController::AddToScene(engine::Engine& e) {
    auto& go = e.CreateObject("PauseController");
    go.SetTag("Unpausable");
    auto& c = go.AddComponent<PauseController>();
    go.AddComponent<TimeController>();
    if (!e.FindService<engine::Renderer>()) return c;
    try {
        // The font is loaded before any canvas exists, so a failure here leaves no half-built
        // overlay behind.
        auto font = std::make_shared<engine::Font>(engine::Font::DefaultPath(true), 72);
        auto& canvas = go.AddComponent<engine::ui::Canvas>();
        canvas.SetSortingOrder(900);
        auto& still = engine::ui::CreateElement(go, "Frozen level");
        still.SetAnchorMin({0, 0});
        still.SetAnchorMax({1, 1});
        still.SetSizeDelta({0, 0});
        auto& frozen = still.gameObject().AddComponent<engine::ui::Image>();
        frozen.SetRaycastTarget(false);
        // Stays off until FreezeLastFrame has a picture to put in it.
        frozen.SetEnabled(false);
        c.frozenLevel = &frozen;
        auto& sheet = engine::ui::CreateElement(go, "Pause cover");
        sheet.SetAnchorMin({0, 0});
        sheet.SetAnchorMax({1, 1});
        sheet.SetSizeDelta({0, 0});
        auto& cover = sheet.gameObject().AddComponent<engine::ui::Image>();
        cover.SetColor({0, 0, 0, 0.8f});
        c.cover = &cover;
        auto& label = engine::ui::CreateElement(go, "Paused");
        auto& text = label.gameObject().AddComponent<engine::ui::Text>();
        text.SetFont(font);
        text.SetAlignment(engine::TextAnchor::MiddleCenter);
        label.Set({0.5f, 0.85f}, {0.5f, 0.5f}, {0, 0}, {1200, 160});
        text.SetText(WorldTexts::Text("MENU_PAUSE_HEADING", "PAUSED"));
        c.overlay = &canvas;
        c.overlayText = &text;
        auto& list = engine::ui::CreateElement(go, "Players online");
        auto& names = list.gameObject().AddComponent<engine::ui::Text>();
        names.SetFont(std::make_shared<engine::Font>(engine::Font::DefaultPath(true), 36));
        // Along the bottom, below the longest pause menu (its items end about
        // two thirds down): four names of 36 fit.
        names.SetAlignment(engine::TextAnchor::LowerCenter);
        list.Set({0.5f, 0.03f}, {0.5f, 0.0f}, {0, 0}, {1200, 180});
        c.playerList = &names;
        canvas.SetEnabled(false);
    } catch (const std::exception& ex) {
        engine::Console::LogWarning(std::string("The pause shows no text: ") + ex.what());
    }
    return c;
}

PauseController* PauseController::Instance() {
    return g_pause->instance.get();
}
PauseStatus PauseController::Status() {
    return g_pause->status;
}
int PauseController::PausedByController() {
    return g_pause->pausedByController;
}
engine::Event<bool>& PauseController::MenuPauseChanged() {
    return g_menuPauseChanged.get();
}
bool PauseController::DelayInput() {
    return g_pause->delayInput;
}

// The status outlives the component, so a new controller has to reset it or a level could begin
// paused.
void PauseController::Awake() {
    g_pause->instance = this;
    g_pause->status = PauseStatus::UnPaused;
}

void PauseController::OnDestroy() {
    // A newer controller may already have registered itself; only the entry that still points here
    // is cleared.
    if (g_pause->instance.get() == this) g_pause->instance = nullptr;
    g_pause->delayInput = false;
    g_pause->pausedObjects.clear();
    if (frozenTexture_)
        if (auto* renderer = gameObject().engine().FindService<engine::Renderer>())
            renderer->ReleaseTexture(*frozenTexture_);
    frozenTexture_ = nullptr;
}

std::vector<std::string> PauseController::OnlinePlayerList() {
    Connect::GetPlayerName(PID::MyID());  // this peer's own name is filled in when asked
    std::vector<std::string> out;
    const std::uint8_t host = Connect::HostID().AsByte();
    for (const auto& [peer, name] : Connect::PlayerNames())
        out.push_back(name + (peer == host
                                  ? " " + WorldTexts::Text("MENU_PAUSE_HOST_MARK", "(HOST)")
                                  : std::string()));
    return out;
}

// Rebuilds the whole text, one name to a line, and empties it when hidden.
void PauseController::ShowPlayerList(bool shown) {
    auto* list = playerList.get();
    if (!list) return;
    std::string text;
    if (shown)
        for (const std::string& line : OnlinePlayerList())
            text += (text.empty() ? "" : "\n") + line;
    list->SetText(text);
}

// Hiding also switches the still off, so an old picture cannot turn up in a later pause. Showing
// does not switch it on, since FreezeLastFrame has done that when it succeeded.
void PauseController::ShowOverlay(bool shown, float alpha) {
    if (auto* c = overlay.get()) c->SetEnabled(shown);
    if (auto* image = cover.get()) image->SetColor({0, 0, 0, alpha});
    if (!shown)
        if (auto* still = frozenLevel.get()) still->SetEnabled(false);
}

// Has to run before the level's objects are put to sleep, while the last drawn frame still shows
// them. Each failure returns false, and TogglePause then makes the cover fully opaque.
bool PauseController::FreezeLastFrame() {
    auto* still = frozenLevel.get();
    auto* renderer = gameObject().engine().FindService<engine::Renderer>();
    if (!still || !renderer) return false;
    engine::Image shot;
    try {
        shot = renderer->ReadPixels();
    } catch (const std::exception&) {
        return false;  // the recording renderer keeps no pixels
    }
    if (shot.width <= 0 || shot.height <= 0) return false;
    // What was blended into the screen leaves its alpha below full: the still
    // is shown as the screen showed it, opaque.
    for (std::size_t i = 3; i < shot.rgba.size(); i += 4) shot.rgba[i] = 255;
    // The texture is kept from one pause to the next and only refilled. A changed screen size, say
    // from 1280x720 to 1920x1080, makes it unusable, so it is released and a new one created.
    if (frozenTexture_ &&
        (frozenTexture_->width != shot.width || frozenTexture_->height != shot.height)) {
        renderer->ReleaseTexture(*frozenTexture_);
        frozenTexture_ = nullptr;
    }
    if (frozenTexture_)
        renderer->UpdateTexture(*frozenTexture_, shot);
    else
        frozenTexture_ = &renderer->CreateTexture(shot, "Frozen level");
    const auto w = static_cast<float>(shot.width), h = static_cast<float>(shot.height);
    still->SetSprite(frozenTexture_, {0.0f, h}, {w, h});
    still->SetColor(engine::Color::white());
    still->SetEnabled(true);
    return true;
}

// The status is only compared, not set: any difference leads to one toggle. It therefore serves to
// open or close the menu pause, while the other kinds of pause have their own functions.
void PauseController::SetPause(PauseStatus status) {
    if (!Instance()) return;
    if (status != g_pause->status) TogglePause();
}

// Only the status changes; the sleeping objects, time scale and volume stay as the menu pause left
// them. In any other state the call does nothing.
void PauseController::SetConfirmationPause(bool asking) {
    PauseStatus& s = g_pause->status;
    if (asking && s == PauseStatus::MenuPause) s = PauseStatus::ConfirmationPause;
    if (!asking && s == PauseStatus::ConfirmationPause) s = PauseStatus::MenuPause;
}

bool PauseController::PauseIsAllowed() {
    return !GameModeController::IsLevelFinished();
}

// Closes an open menu pause or opens one from the unpaused state; during any other pause it does
// nothing. Closing is handled first, so a menu pause can still be ended after the level has
// finished, when opening one is refused.
void PauseController::TogglePause() {
    PauseController* c = Instance();
    if (!c) return;
    engine::AudioSystem* audio = engine::AudioSystem::Find();
    if (g_pause->status == PauseStatus::MenuPause) {
        // Only an offline pause stored and changed the time scale, so only an offline one puts it
        // back.
        if (Connect::IsOffline()) engine::Time::SetTimeScale(c->timescaleWhenPaused);
        UnpauseGameObjects();
        if (audio) audio->SetVolume(c->volumeWhenPaused);
        g_pause->status = PauseStatus::UnPaused;
        c->ShowOverlay(false, 0.0f);
        c->ShowPlayerList(false);
        g_pause->pausedByController = -1;
        // Starts the short span in which DelayInput answers true, so that the press that closed
        // the menu need not also act in the game.
        c->pauseTicker = c->pauseInputDelay;
        engine::Console::Log("The game goes on.");
        // Raised last, so a listener that asks for the status already gets the new one.
        MenuPauseChanged()(false);
        return;
    }
    if (g_pause->status != PauseStatus::UnPaused || !PauseIsAllowed()) return;
    const bool frozen = Connect::IsOffline() && c->FreezeLastFrame();
    if (Connect::IsOffline()) {
        // A pause during slow motion stores that scale, for example 0.3, and runs at 1 so that the
        // menu moves at normal speed; closing brings 0.3 back.
        c->timescaleWhenPaused = engine::Time::timeScale();
        engine::Time::SetTimeScale(1.0f);
        PauseGameObjects();
    }
    // The music plays on, quieter.
    if (audio) {
        c->volumeWhenPaused = audio->volume();
        // With a volume of 0.8 the music drops to 0.28, and the stored 0.8 returns on closing.
        audio->SetVolume(c->volumeWhenPaused * kDuckedVolume);
    }
    g_pause->status = PauseStatus::MenuPause;
    // Offline with no still (headless) the sleeping level would show nothing.
    c->ShowOverlay(true, !Connect::IsOffline() ? kOnlineCoverAlpha
                         : frozen              ? kOfflineCoverAlpha
                                               : 1.0f);
    c->ShowPlayerList(!Connect::IsOffline());
    engine::Console::Log("The game is paused.");
    MenuPauseChanged()(true);
}

// Sets the pause without looking at the current status and, unlike the menu pause, puts the
// objects to sleep online too. The overlay, time scale and volume are not touched.
void PauseController::SetIntermissionPause(bool paused) {
    if (paused) {
        PauseGameObjects();
        g_pause->status = PauseStatus::CutscenePause;
    } else {
        UnpauseGameObjects();
        g_pause->status = PauseStatus::UnPaused;
    }
}

// Begins only from the unpaused state and ends only its own pause, so it can neither replace nor
// release a menu or cutscene pause.
void PauseController::SetDisconnectionPause(bool paused) {
    if (paused) {
        if (g_pause->status != PauseStatus::UnPaused || !PauseIsAllowed()) return;
        if (Connect::IsOffline()) PauseGameObjects();
        g_pause->status = PauseStatus::DisconnectionPause;
    } else if (g_pause->status == PauseStatus::DisconnectionPause) {
        UnpauseGameObjects();
        g_pause->status = PauseStatus::UnPaused;
    }
}

void PauseController::PauseGameObjects() {
    PauseController* c = Instance();
    if (!c) return;
    g_pause->pausedObjects.clear();
    engine::Engine& e = engine::Engine::Current();
    Sound* sound = Sound::GetInstance();
    for (engine::GameObject* go : e.AllObjects()) {
        // Objects that are already inactive are not recorded, otherwise the end of the pause would
        // wake things the level had switched off. Children of an object put to sleep earlier in
        // this loop are skipped the same way and wake with their parent.
        if (!go->activeInHierarchy() || go->CompareTag("Unpausable")) continue;
        // Comparing roots spares the controller's whole tree, overlay included.
        if (&go->transform().root().gameObject() == &c->gameObject()) continue;
        // The music's object plays on; the cameras go on showing the cover.
        if (sound && &go->transform().root().gameObject() == &sound->gameObject()) continue;
        if (go->GetComponent<engine::Camera>()) continue;
        // The marker is also looked for among the parents, so the children of a marked object stay
        // awake with it.
        if (auto* marker = go->GetComponentInParent<PauseComponent>()) {
            marker->NotifyPause(true);
        } else {
            go->SetActive(false);
        }
        g_pause->pausedObjects.push_back(go);
    }
    StatisticsController::NotifyPause(true);
    // The controller must stay active, since its Update reads the key that ends the pause.
    c->gameObject().SetActive(true);
}

void PauseController::UnpauseGameObjects() {
    for (const engine::Ref<engine::GameObject>& ref : g_pause->pausedObjects) {
        engine::GameObject* go = ref.get();
        if (!go) continue;
        if (auto* marker = go->GetComponent<PauseComponent>()) {
            marker->NotifyPause(false);
            if (marker->PauseOnMenu) go->SetActive(false);
        } else {
            go->SetActive(true);
        }
    }
    // Must come before the list is cleared: the countdown is cut short only when this pause really
    // held objects.
    if (!g_pause->pausedObjects.empty() && HeroController::InstanceExists())
        HeroController::EndCountdownEarly();
    g_pause->pausedObjects.clear();
}

void PauseController::Update() {
    // Drops a holder left over from a pause that has ended or was refused.
    if (g_pause->pausedByController >= 0 && g_pause->status == PauseStatus::UnPaused)
        g_pause->pausedByController = -1;
    engine::InputSystem* input = InputOrNull();
    const bool key = input && (input->GetKeyDown(engine::KeyCode::Pause) ||
                               input->GetKeyDown(engine::KeyCode::Escape) ||
                               input->GetKeyDown(engine::KeyCode::P));
    const PauseStatus s = g_pause->status;
    if (key && s != PauseStatus::DisconnectionPause && s != PauseStatus::CutscenePause &&
        s != PauseStatus::ConfirmationPause) {
        // A pause opened by a key is closed by a key.
        if (s == PauseStatus::UnPaused || g_pause->pausedByController == 0) {
            // The keys count as controller 0. It is entered before the toggle so that listeners to
            // the event can already see who opened the pause. If the toggle is refused, the next
            // Update sets it back to -1. A menu pause with any other holder, or none, is not
            // closed by the keys.
            g_pause->pausedByController = 0;
            TogglePause();
        }
    }
    // Players come and go while the list shows.
    if (g_pause->status == PauseStatus::MenuPause && !Connect::IsOffline()) ShowPlayerList(true);
    if (pauseTicker > 0.0f) {
        g_pause->delayInput = true;
        // Counts scaled game time: the default 0.15 lasts about nine frames at 60 frames a second,
        // and twice as long at half speed.
        pauseTicker -= engine::Time::deltaTime();
    } else {
        g_pause->delayInput = false;
        pauseTicker = 0.0f;
    }
}

TimeController* TimeController::Instance() {
    return timeState->instance.get();
}
bool TimeController::TimeStopped() {
    return timeState->timeStopped;
}

void TimeController::Awake() {
    timeState->instance = this;
    timeState->timeStopped = false;
    // Clears any slow motion left running by an earlier scene.
    engine::Time::SetTimeScale(1.0f);
}

void TimeController::OnDestroy() {
    if (timeState->instance.get() == this) timeState->instance = nullptr;
}

// Starts a time stop and replaces one already running, timer included. The duration is in real
// seconds. With down set the scale is eased towards the target by Update, otherwise it drops at
// once; up chooses whether it climbs back gradually or jumps.
void TimeController::StopTime(float duration, float toTimeScale, float audioFilterAmount, bool down,
                              bool alterSound, bool up) {
    TimeController* c = Instance();
    if (!c) return;
    TimeState& t = timeState.get();
    t.timeStopTime = duration;
    t.timeStopped = true;
    t.totalTimeStoppedSoFar = 0.0f;
    if (down) {
        t.targetTimeScale = toTimeScale;
    } else {
        engine::Time::SetTimeScale(toTimeScale);
    }
    // The first Update after the call only clears this flag, so the frame in which the stop began
    // is not taken off its duration.
    t.waitOneFrame = true;
    c->scaleDown = down;
    c->scaleUp = up;
    if (alterSound) Sound::SetPitchNearInstant(audioFilterAmount);
}

void TimeController::Update() {
    TimeState& t = timeState.get();
    if (!t.timeStopped) return;
    if (t.waitOneFrame) {
        t.waitOneFrame = false;
        return;
    }
    float scale = engine::Time::timeScale();
    // Dividing by the scale turns game time back into real time: a step of 0.004 at scale 0.25 is
    // 0.016 real seconds. At scale 0 there is nothing to divide by, and the step counts as 0.
    float real = scale > 0.0f ? engine::Time::deltaTime() / scale : 0.0f;
    if (scale > 0.0f && t.timeStopTime > 0.0f) {
        t.timeStopTime -= real;
        t.totalTimeStoppedSoFar += real;
        if (scaleDown) {
            // The easing takes a quarter of a second. Towards 0.2 the scale is 0.6 after 0.125
            // seconds and 0.2 after 0.25; a shorter duration ends before the target is reached.
            scale = 1.0f + (t.targetTimeScale - 1.0f) *
                               std::clamp(4.0f * t.totalTimeStoppedSoFar, 0.0f, 1.0f);
            if (scale <= t.targetTimeScale) {
                scale = t.targetTimeScale;
                scaleDown = false;
            }
        }
        // Reached once per stop, in the frame that uses up the duration, because the surrounding
        // condition needs time left.
        if (t.timeStopTime <= 0.0f) Sound::SetPitchNearInstant(1.0f);
    }
    // At a scale of exactly 0 no game time would pass, the real step could not be worked out and
    // the stop would never end. The tiny scale keeps the clock measurable.
    if (scale <= 0.0f) scale = 0.001f;
    if (t.timeStopTime <= 0.0f) {
        if (scaleUp) {
            // Climbs by 5 per real second, so the way from 0.2 back to 1 takes about 0.16 seconds.
            scale += 5.0f * real;
        } else {
            scale = 1.0f;
            t.timeStopped = false;
        }
    }
    // Reaching normal speed ends the stop, and the overshoot of the last step is cut off.
    if (scale >= 1.0f) {
        scale = 1.0f;
        t.timeStopped = false;
    }
    engine::Time::SetTimeScale(scale);
}
