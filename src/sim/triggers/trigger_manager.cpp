/*
 * Runs a level's triggers from loading to the level-end check. LoadTriggers builds them from
 * records, Update tests the ones not yet fired, and a condition that holds travels through
 * ExecuteTrigger_Networked to ExecuteTrigger_Local, which puts the trigger's actions on
 * activeActions for RunActions to count down, run and sweep out. Bombardment shots and
 * destructions go off at once offline; in network play the host holds them for a decided moment
 * and sends them, and the other peers hold their own copies until then. The static functions share
 * one Statics record, most of which Awake clears, so Awake has to come before LoadTriggers.
 */
#include "triggers/trigger_manager.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "ai/decision_time.hpp"
#include "engine/console/console.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/hud_feedback.hpp"
#include "fluid/fluid_controller.hpp"
#include "map/map.hpp"
#include "map/set_resolution_camera.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/game_state.hpp"
#include "triggers/actions/bombardment_shot.hpp"
#include "triggers/actions/creature_actions.hpp"
#include "triggers/actions/destruction_actions.hpp"
#include "triggers/actions/snap_camera_move_action.hpp"
#include "triggers/actions/spawn_actions.hpp"
#include "triggers/trigger_factory.hpp"
#include "units/cutscene_state.hpp"

// The strings are the ones RpcSignature::Static is given where the calls are sent, so a method
// renamed here has to be renamed there too.
KAVOX_REGISTER(TriggerManager) {
    AllowedRPC(t, "ExecuteTrigger_Local", &TriggerManager::ExecuteTrigger_Local, RpcRule::HostOnly);
    AllowedRPC(t, "CreateBlockRPC", &TriggerManager::CreateBlockRPC, RpcRule::HostOnly);
    // A bombardment's shot (its first and a repeat's) is the host's to decide.
    AllowedRPC(t, "BombardmentShotRPC", &TriggerManager::BombardmentShotRPC, RpcRule::HostOnly);
    // So is a level's explosion, collapse and burn.
    AllowedRPC(t, "DestructionRPC", &TriggerManager::DestructionRPC, RpcRule::HostOnly);
}

namespace {

// State shared by the static functions. Awake leaves three things alone: onceOnlyKeys, which
// ClearAlreadyTriggeredTriggerOnceTriggers empties; pauseCameraMovements, which LoadTriggers
// resets; and the destroyOffscreenPlayers pair, which Step lets lapse.
struct Statics {
    engine::Ref<TriggerManager> instance;
    std::vector<TriggerManager::BombardmentRepeat> bombardments;
    std::vector<TriggerManager::HeldBombardmentShot> heldShots;
    std::vector<TriggerManager::HeldDestruction> heldDestructions;
    std::map<std::string, float> variables;
    std::vector<TriggerManager::VariableChanged> variableListeners;
    std::vector<std::string> onceOnlyKeys;  // outlive the scene
    float destroyOffscreenFlipDelay = 0;
    bool destroyOffscreenPlayers = false;
    // The view heroes are left behind by in network play.
    bool offscreenViewHeld = false;
    engine::Vector3 offscreenViewCentre{0, 0, 0};
    float offscreenViewZoom = 1;
    bool pauseCameraMovements = false;
    // Bare pointers that keep nothing alive: an entry is usable only as long as its action lives.
    std::vector<std::pair<NID, TriggerAction*>> addressedActions;
    std::vector<std::string> history;
};
engine::EngineLocal<Statics> statics;
Statics& S() {
    return statics.get();
}

// The sizes are compared first because this form of std::equal reads as many characters of b as a
// has. The casts matter too: tolower is undefined for a negative char.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Without the empty test, a call with an empty name would match each trigger whose name is empty.
bool NameMatches(const Trigger& t, const std::string& name) {
    return t.info->name && !t.info->name->empty() && SameIgnoringCase(*t.info->name, name);
}

// The kinds a client leaves out when it schedules a fired trigger: what the host spawns reaches it
// over the network, so running them there as well would make a second set.
bool HostOnlyAction(TriggerAction& action) {
    const TriggerActionType type = action.Info().type;
    return type == TriggerActionType::SpawnResource || type == TriggerActionType::SpawnMooks;
}

// Runs inside the setter, after the value is stored, so a listener that reads the variable back
// sees the new value. One added during the round first hears the next change.
void Notify(const std::string& name, float value) {
    // A copy: a listener may add another.
    auto listeners = S().variableListeners;
    for (const auto& listener : listeners) listener(name, value);
}

}  // namespace

TriggerManager* TriggerManager::Instance() {
    return S().instance.get();
}

void TriggerManager::Awake() {
    Statics& s = S();
    s.instance = this;
    s.bombardments.clear();
    // A shot or destruction still waiting from the last level would otherwise go off in this one.
    s.heldShots.clear();
    s.heldDestructions.clear();
    s.variables.clear();
    s.variableListeners.clear();
    s.addressedActions.clear();
    s.history.clear();
    // Lowering the flag is enough: OffscreenView hands out the centre and zoom only while it is
    // set.
    s.offscreenViewHeld = false;
    activeActions.clear();
    triggers.clear();
    // A new level starts with nobody held still by the last one's scenes.
    CutsceneState::HoldPlayersStill(false);
}

void TriggerManager::OnDestroy() {
    // The next level's manager may have awoken before this one is destroyed; its claim on the
    // instance must then stand.
    if (S().instance.get() == this) S().instance = nullptr;
    S().addressedActions.clear();
}

// ---- loading ----

std::string TriggerManager::GetDeterministicUniqueTriggerName(const TriggerInfo& trig) {
    // Made from the record alone and not from the live trigger's id, so a reload of the level
    // yields the same key to look up in onceOnlyKeys.
    std::string key = trig.name.value_or("") + TriggerTypeName(trig.type);
    if (trig.bottomLeft) key += trig.bottomLeft->ToString();
    if (trig.upperRight) key += trig.upperRight->ToString();
    return key;
}

// The id comes from the deterministic allocator, so peers agree on it only if they build the same
// triggers in the same order. A Build made on one peer alone would break the match that
// ExecuteTrigger_Local relies on.
std::shared_ptr<Trigger> TriggerManager::Build(std::shared_ptr<TriggerInfo> info) {
    auto trigger =
        TriggerFactory::CreateTrigger(std::move(info), Registry::AllocateDeterministicID());
    triggers.push_back(trigger);
    return trigger;
}

void TriggerManager::LoadTriggers(const TriggerInfoList& triggerInfos) {
    TriggerManager* m = Instance();
    if (!m) return;
    // Drops entity triggers as well, so RegisterEntityTrigger has to be called after the load.
    m->triggers.clear();
    S().pauseCameraMovements = false;
    SpawnMooksAction::RegisterThemeSpawnables();
    AlienSpawnAction::RegisterAlienSpawnables();
    SnapCameraMoveAction::RegisterSpawnable();
    WaterSource::RegisterSpawnable();
    for (const auto& record : triggerInfos) {
        // Skipped before Build, so an empty record uses up no id.
        if (!record) continue;
        auto trigger = m->Build(record);
        const std::string key = GetDeterministicUniqueTriggerName(*record);
        // A once-only trigger fired before the reload starts out as fired, and both Step and
        // ExecuteTrigger_Local then pass it over. The keys count only offline, since each peer
        // keeps its own list and a difference would make peers disagree about what may fire.
        for (const auto& known : S().onceOnlyKeys)
            if (known == key && Connect::IsOffline()) trigger->hasBeenTriggered = true;
    }
}

// Joins the same list as the level's own triggers, and so is tested and fired alike, but the
// once-only keys are not consulted here. Null when there is no manager or no record.
std::shared_ptr<Trigger> TriggerManager::RegisterEntityTrigger(std::shared_ptr<TriggerInfo> info) {
    TriggerManager* m = Instance();
    if (!m || !info) return nullptr;
    return m->Build(std::move(info));
}

std::shared_ptr<Trigger> TriggerManager::FindTrigger(const NID& id) const {
    for (const auto& t : triggers)
        if (t->id == id) return t;
    return nullptr;
}

// ---- firing ----

bool TriggerManager::MayFire() {
    return Connect::IsHost() || Connect::IsOffline();
}

void TriggerManager::ExecuteTrigger_Networked(Trigger& trigger) {
    // Every peer tests every trigger, but only the host's word fires one: a
    // client could otherwise end the level or start any wave it liked. A client
    // keeps testing until the host's firing reaches it.
    if (!MayFire()) return;
    // hasBeenTriggered is set only when the call arrives, so this flag keeps Step from sending the
    // same firing again on each frame in between.
    trigger.fireSent = true;
    Networking::RPC(PID::TargetAll(), RpcSignature::Static<TriggerManager>("ExecuteTrigger_Local"),
                    false, trigger.id);
}

void TriggerManager::ExecuteTrigger_Local(NID id) {
    TriggerManager* m = Instance();
    if (!m) return;
    std::shared_ptr<Trigger> trigger = m->FindTrigger(id);
    // A second call for the same firing ends here, so its actions are not scheduled twice.
    if (!trigger || trigger->hasBeenTriggered) return;
    trigger->hasBeenTriggered = true;
    if (trigger->info->onlyTriggerOnce)
        S().onceOnlyKeys.push_back(GetDeterministicUniqueTriggerName(*trigger->info));
    S().history.push_back(trigger->info->name.value_or("") + " @ " + id.ToString());
    for (const auto& action : trigger->actions) {
        if (HostOnlyAction(*action) && !Connect::IsHost()) continue;
        if (!trigger->PassesVektalityCheck(action.get())) continue;
        // An action still scheduled from an earlier firing is not scheduled
        // twice: a trigger that re-arms itself would grow the list every frame.
        if (std::find(m->activeActions.begin(), m->activeActions.end(), action) !=
            m->activeActions.end())
            continue;
        // The list shares ownership of the action, so it can finish even if the triggers are
        // cleared meanwhile.
        m->activeActions.push_back(action);
    }
}

// ---- the step ----

void TriggerManager::Update() {
    if (Map::State().isEditing) return;
    // A stall of half a second counts as 0.03334 s, and a negative time as 0. Below about 30
    // frames a second the countdowns therefore run slower than the clock instead of jumping.
    Step(std::clamp(engine::Time::deltaTime(), 0.0f, kMaxFrameTime));
}

void TriggerManager::Step(float dt) {
    Statics& s = S();
    s.destroyOffscreenFlipDelay -= dt;
    // The delay starts at 0.1 s, so with frames of 0.016 s the flag drops on the seventh (0.1 -
    // 0.112 < 0) unless it is set again before then.
    if (s.destroyOffscreenPlayers && s.destroyOffscreenFlipDelay < 0)
        SetDestroyOffscreenPlayers(false);
    // By index: a firing offline runs at once and may build no trigger, but an
    // entity trigger registered meanwhile is tested from the next frame on.
    const std::size_t count = triggers.size();
    // The second bound covers a list that shrank during a firing.
    for (std::size_t i = 0; i < count && i < triggers.size(); ++i) {
        // A copy of the pointer, so the trigger stays valid even if its firing changes the list.
        std::shared_ptr<Trigger> t = triggers[i];
        if (t->hasBeenTriggered || t->fireSent) continue;
        if (t->Evaluate()) ExecuteTrigger_Networked(*t);
    }
    // After the tests, so a trigger fired offline in this step has its actions counted down in the
    // same step.
    RunActions(dt);
    StepHeldDestructions();
    StepBombardments(dt);
}

void TriggerManager::RunActions(float dt) {
    const std::size_t scheduled = activeActions.size();
    // By index against the live size: an action may schedule others, which moves the vector's
    // storage, and those are then run in this same pass. The copied pointer keeps the current
    // action alive even if the list is cleared under it.
    for (std::size_t i = 0; i < activeActions.size(); ++i) {
        std::shared_ptr<TriggerAction> action = activeActions[i];
        // A retired action can come back when its trigger fires again; it is passed over here and,
        // being Done, swept out below.
        if (action->failed) continue;
        try {
            // A repeating action counts down in whatever state it is, so it can be started again
            // while busy. A pause freezes the countdown of camera moves, but one already busy
            // still gets its Update below.
            if ((action->state == TriggerActionState::Waiting || action->repeat) &&
                (action->Info().type != TriggerActionType::CameraMove ||
                 !S().pauseCameraMovements)) {
                action->timeOffsetLeft -= dt;
                if (action->timeOffsetLeft <= 0) {
                    // Off hard mode the action is finished without ever starting; left Waiting, it
                    // would stay on the list and come up again each frame.
                    if (!action->Info().onlyOnHardMode || GameState::HardMode())
                        action->Start();
                    else
                        action->state = TriggerActionState::Done;
                }
            }
            // Tested after the start, so an action that became busy just now gets its first Update
            // in the same frame.
            if (action->state == TriggerActionState::Busy) action->Update();
        } catch (const std::exception& e) {
            // One failing action must not stall every later one, frame after
            // frame: it is told once and retired for the level.
            engine::Console::LogWarning("The trigger action " + action->Info().ToString() +
                                        " failed and is retired: " + e.what());
            action->failed = true;
            action->state = TriggerActionState::Done;
        }
    }
    if (scheduled == 0) return;
    bool cameraLeft = false, cameraRemoved = false;
    // Backwards, because an erase shifts only the entries after it, and those have been looked at
    // already.
    for (std::size_t i = activeActions.size(); i-- > 0;) {
        TriggerAction& a = *activeActions[i];
        const bool camera = a.Info().type == TriggerActionType::CameraMove;
        if (a.state != TriggerActionState::Done) {
            cameraLeft = cameraLeft || camera;
            continue;
        }
        cameraRemoved = cameraRemoved || camera;
        activeActions.erase(activeActions.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The camera is given back only when the last camera move goes. Of the two that
    // AddPlayerIntroAction schedules, the first to finish leaves the other listed, so cameraLeft
    // is true and zoom and HUDs stay as they are.
    if (cameraRemoved && !cameraLeft) {
        CameraFeedback::Get().SetControlledByTriggerAction(false);
        CameraFeedback::Get().SetZoomLevel(1);
        HudFeedback::Get().SetPlayerHudsEnabled(true);
    }
}

void TriggerManager::StepBombardments(float dt) {
    Statics& s = S();
    // The held shots whose moment has come, in the order they were decided.
    // Firing holds no new one, so the list stands still meanwhile.
    for (HeldBombardmentShot& h : s.heldShots)
        if (h.moment.TakeDue())
            bombardment_shot::Fire(h.target, h.sideways, h.fireBallDiagonal, h.fireBallVertical);
    // Swept after the loop, since erasing inside it would invalidate the iteration.
    std::erase_if(s.heldShots, [](const HeldBombardmentShot& h) { return !h.moment.waiting; });
    std::vector<BombardmentRepeat>& list = s.bombardments;
    for (std::size_t i = 0; i < list.size(); ++i) {
        BombardmentRepeat& r = list[i];
        r.countDown -= dt;
        if (r.countDown > 0) continue;
        // Added to the countdown, not assigned, so the overshoot carries over: at -0.01 with a
        // draw of 0.5 the next wait is 3.74 s. The draw comes before the host and view tests, so
        // each peer takes it and the random streams stay alike.
        r.countDown += 3.0f + 1.5f * r.random.value();
        // Offline this peer's view decides and the shot goes at once. In
        // network play every peer's view frames its own stretch: the host's
        // view decides, and every peer, the host too, fires the shot the host
        // drew the decision delay after the host's word, on one frame.
        if (decision_time::Waits() && !Connect::IsHost()) continue;
        // A shot out of view is dropped, not postponed: the countdown has already been set for the
        // next one.
        if (!SetResolutionCamera::IsItSortOfVisible(r.targetPoint.x, r.targetPoint.y)) continue;
        // Drawn only for a shot that is to be made; the other peers take the matching draw in
        // BombardmentShotRPC. k runs from 0 to 10, which moves the shot by -80 to 80 in steps of
        // 16: k = 7 gives 32. The index passed as `repeat` names the stream, so peers must add
        // their repeats in the same order.
        const int k = r.random.Range(0, 11);
        BombardmentShot(r.targetPoint, 16.0f * static_cast<float>(k - 5), r.fireBallDiagonal,
                        r.fireBallVertical, static_cast<int>(i));
    }
}

void TriggerManager::BombardmentShot(engine::Vector3 target, float sideways, bool fireBallDiagonal,
                                     bool fireBallVertical, int repeat) {
    if (!decision_time::Waits()) {
        bombardment_shot::Fire(target, sideways, fireBallDiagonal, fireBallVertical);
        return;
    }
    if (!Connect::IsHost()) return;
    Statics& s = S();
    // A shot over the limit is neither held nor sent, so no peer fires it.
    if (s.heldShots.size() >= kMostHeldShots) return;
    HeldBombardmentShot& h = s.heldShots.emplace_back();
    h.target = target;
    h.sideways = sideways;
    h.fireBallDiagonal = fireBallDiagonal;
    h.fireBallVertical = fireBallVertical;
    h.moment.DecideNow();
    Networking::RPC(PID::TargetOthers(), RpcSignature::Static<TriggerManager>("BombardmentShotRPC"),
                    true, repeat, target.x, target.y, sideways, fireBallDiagonal, fireBallVertical);
}

// `repeat` is checked against the list before it is used as an index; the -1 of a first shot fails
// that check and leaves the streams alone.
void TriggerManager::BombardmentShotRPC(int repeat, float x, float y, float sideways,
                                        bool fireBallDiagonal, bool fireBallVertical) {
    const auto refuse = [](const char* why) {
        Networking::RPCSecurity::LogRefusal(RPCController::LastSender(), "a bombardment's shot",
                                            why);
    };
    // Has to come before the clamp below, which would let a NaN through unchanged.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(sideways))
        return refuse("its place is not a number.");
    Statics& s = S();
    if (s.heldShots.size() >= kMostHeldShots) return refuse("too many shots wait already.");
    // The host drew the shot's place from this repeat's stream: this copy of
    // the stream takes the same draw.
    if (repeat >= 0 && static_cast<std::size_t>(repeat) < s.bombardments.size())
        s.bombardments[static_cast<std::size_t>(repeat)].random.Range(0, 11);
    HeldBombardmentShot& h = s.heldShots.emplace_back();
    // Only x and y travel with the call, so the shot is placed at depth 0.
    h.target = {x, y, 0.0f};
    h.sideways = std::clamp(sideways, -kMostSideways, kMostSideways);
    h.fireBallDiagonal = fireBallDiagonal;
    h.fireBallVertical = fireBallVertical;
    h.moment.DecideFromCall();
}

const std::vector<TriggerManager::HeldBombardmentShot>& TriggerManager::HeldBombardmentShots() {
    return S().heldShots;
}

// ---- a level's explosions, collapses and burns ----

namespace {

// Both Destruction and DestructionRPC pass through this test, so SetOff's default case is not
// reached from them. A further kind has to be added here and in SetOff.
bool IsDestruction(TriggerActionType kind) {
    return kind == TriggerActionType::Explosion || kind == TriggerActionType::Collapse ||
           kind == TriggerActionType::Burn;
}

// Damage counts for an explosion alone; the other two kinds ignore it.
void SetOff(TriggerActionType kind, engine::Vector3 place, int damage) {
    switch (kind) {
        case TriggerActionType::Explosion:
            scripted_destruction::Explosion(place, damage);
            break;
        case TriggerActionType::Collapse:
            scripted_destruction::Collapse(place);
            break;
        case TriggerActionType::Burn:
            scripted_destruction::Burn(place);
            break;
        default:
            break;
    }
}

}  // namespace

// Takes the same route as BombardmentShot: at once offline, held and sent by the host, ignored on
// a client until DestructionRPC brings the host's word.
void TriggerManager::Destruction(TriggerActionType kind, engine::Vector3 place, int damage) {
    if (!IsDestruction(kind)) return;
    if (!decision_time::Waits()) {
        SetOff(kind, place, damage);
        return;
    }
    if (!Connect::IsHost()) return;
    Statics& s = S();
    if (s.heldDestructions.size() >= kMostHeldDestructions) return;
    HeldDestruction& h = s.heldDestructions.emplace_back();
    h.kind = kind;
    h.place = place;
    h.damage = damage;
    h.moment.DecideNow();
    Networking::RPC(PID::TargetOthers(), RpcSignature::Static<TriggerManager>("DestructionRPC"),
                    true, static_cast<int>(kind), place.x, place.y, damage);
}

void TriggerManager::DestructionRPC(int kind, float x, float y, int damage) {
    const auto refuse = [](const char* why) {
        Networking::RPCSecurity::LogRefusal(RPCController::LastSender(),
                                            "a level's explosion, collapse or burn", why);
    };
    // The cast accepts numbers that name no action type, so the kind is tested straight after it,
    // before anything is held.
    const auto type = static_cast<TriggerActionType>(kind);
    if (!IsDestruction(type)) return refuse("its kind is none of the three.");
    if (!std::isfinite(x) || !std::isfinite(y)) return refuse("its place is not a number.");
    Statics& s = S();
    if (s.heldDestructions.size() >= kMostHeldDestructions) return refuse("too many wait already.");
    HeldDestruction& h = s.heldDestructions.emplace_back();
    h.kind = type;
    h.place = {x, y, 0.0f};
    h.damage = damage;
    h.moment.DecideFromCall();
}

const std::vector<TriggerManager::HeldDestruction>& TriggerManager::HeldDestructions() {
    return S().heldDestructions;
}

void TriggerManager::StepHeldDestructions() {
    Statics& s = S();
    // The ones whose moment has come, in the order they were decided. Setting
    // one off may end in another action's start, which holds a new one at the
    // list's end: by index, and the new one waits its own moment.
    for (std::size_t i = 0; i < s.heldDestructions.size(); ++i) {
        if (!s.heldDestructions[i].moment.TakeDue()) continue;
        // A copy, because SetOff may add to the list and move its storage, which would leave a
        // reference dangling.
        const HeldDestruction h = s.heldDestructions[i];
        SetOff(h.kind, h.place, h.damage);
    }
    std::erase_if(s.heldDestructions, [](const HeldDestruction& h) { return !h.moment.waiting; });
}

// ---- actions ----

std::vector<std::shared_ptr<TriggerAction>> TriggerManager::GetActiveActions(
    TriggerActionType type) const {
    // Includes actions still waiting for their offset, not just those under way.
    std::vector<std::shared_ptr<TriggerAction>> out;
    for (const auto& a : activeActions)
        if (a->Info().type == type) out.push_back(a);
    return out;
}

// Ends the busy actions of that name; one still waiting will start in its turn. The name is
// compared with case, unlike a trigger's. RunActions sweeps the stopped ones out.
void TriggerManager::StopTriggerAction(const std::string& action) {
    TriggerManager* m = Instance();
    if (!m) return;
    for (const auto& a : m->activeActions)
        if (a->state == TriggerActionState::Busy && a->Info().name && *a->Info().name == action)
            a->state = TriggerActionState::Done;
}

// Empties the list directly, so the sweep in RunActions never sees a camera move leave; the
// camera's release is therefore done here.
void TriggerManager::ClearActions() {
    if (TriggerManager* m = Instance()) m->activeActions.clear();
    CameraFeedback::Get().SetControlledByTriggerAction(false);
}

void TriggerManager::ClearActiveCameraActions() {
    TriggerManager* m = Instance();
    if (!m) return;
    // Waiting moves are ended along with busy ones. They are only marked, so the sweep in
    // RunActions removes them and, finding no camera move left, gives the camera back.
    for (const auto& a : m->activeActions)
        if (a->Info().type == TriggerActionType::CameraMove) a->state = TriggerActionState::Done;
}

void TriggerManager::RegisterAction(const NID& id, TriggerAction& action) {
    S().addressedActions.emplace_back(id, &action);
}

// The first action registered under an id wins, as RegisterAction does not look for duplicates.
TriggerAction* TriggerManager::FindAction(const NID& id) {
    for (const auto& [key, action] : S().addressedActions)
        if (key == id) return action;
    return nullptr;
}

void TriggerManager::CreateBlockRPC(NID action) {
    // The cast gives null both for an unknown id and for an action of another kind, so either does
    // nothing.
    if (auto* spawn = dynamic_cast<SpawnBlockAction*>(FindAction(action))) spawn->CreateBlock();
}

// ---- triggers by name ----

void TriggerManager::ActivateTrigger(const std::string& name) {
    TriggerManager* m = Instance();
    if (!m) return;
    // No stop at the first match: one name can re-arm a whole group of triggers.
    for (const auto& t : m->triggers) {
        if (!NameMatches(*t, name)) continue;
        t->enabled = true;
        t->Reset();
    }
}

// Actions the trigger has already scheduled are not withdrawn.
void TriggerManager::DeactivateTrigger(const std::string& name) {
    TriggerManager* m = Instance();
    if (!m) return;
    for (const auto& t : m->triggers)
        if (NameMatches(*t, name)) t->enabled = false;
}

void TriggerManager::Reset() {
    if (TriggerManager* m = Instance())
        for (const auto& t : m->triggers) t->Reset();
}

void TriggerManager::ClearAlreadyTriggeredTriggerOnceTriggers() {
    S().onceOnlyKeys.clear();
}

// Fires at most one trigger per call, the first match in build order. True says that a match was
// found, on a client too, where the firing itself is left to the host.
bool TriggerManager::CheckAndTriggerLevelEndTriggers() {
    TriggerManager* m = Instance();
    if (!m) return false;
    const LevelResult result = GameModeController::GetLevelResult();
    for (const auto& t : m->triggers) {
        if (t->hasBeenTriggered || !t->enabled) continue;
        if ((t->type() == TriggerType::LevelFail && result == LevelResult::Fail) ||
            (t->type() == TriggerType::LevelSuccess && result == LevelResult::Success)) {
            m->ExecuteTrigger_Networked(*t);
            return true;
        }
    }
    return false;
}

// ---- variables ----

bool TriggerManager::HasVariable(const std::string& name) {
    return S().variables.count(name) != 0;
}

float TriggerManager::GetVariableValue(const std::string& name) {
    // Looked up with find, because operator[] would create the variable and make HasVariable true.
    // A variable may also be set to -1, so only HasVariable tells the two cases apart.
    auto it = S().variables.find(name);
    return it == S().variables.end() ? -1.0f : it->second;
}

void TriggerManager::SetVariable(const std::string& name, float amount) {
    S().variables[name] = amount;
    Notify(name, amount);
}

void TriggerManager::IncrementVariable(const std::string& name, float amount) {
    // A variable never set starts here from 0, not from the -1 GetVariableValue reports: a first
    // increment of 2 gives 2.
    float& v = S().variables[name];
    v += amount;
    Notify(name, v);
}

// Listeners stay until the next Awake, so whatever one captures has to live that long.
void TriggerManager::OnTriggerVariableChanged(VariableChanged listener) {
    S().variableListeners.push_back(std::move(listener));
}

// ---- flags ----

bool TriggerManager::PauseCameraMovements() {
    return S().pauseCameraMovements;
}
void TriggerManager::SetPauseCameraMovements(bool pause) {
    S().pauseCameraMovements = pause;
}
bool TriggerManager::DestroyOffscreenPlayers() {
    return S().destroyOffscreenPlayers;
}
void TriggerManager::SetDestroyOffscreenPlayers(bool destroy) {
    S().destroyOffscreenPlayers = destroy;
    // Restarted by each call, so repeated calls with true keep the flag up.
    S().destroyOffscreenFlipDelay = 0.1f;
}

void TriggerManager::SetOffscreenView(engine::Vector3 centre, float zoom) {
    Statics& s = S();
    s.offscreenViewHeld = true;
    s.offscreenViewCentre = centre;
    s.offscreenViewZoom = zoom;
}

bool TriggerManager::OffscreenView(engine::Vector3& centre, float& zoom) {
    const Statics& s = S();
    if (!s.offscreenViewHeld) return false;
    centre = s.offscreenViewCentre;
    zoom = s.offscreenViewZoom;
    return true;
}

void TriggerManager::OffscreenEdges(float& minX, float& minY) {
    if (!decision_time::Waits()) return;
    engine::Vector3 centre;
    float zoom = 1;
    if (!OffscreenView(centre, zoom)) return;
    minX = centre.x - kViewHalfWidth * zoom;
    minY = centre.y - kViewHalfHeight * zoom;
}

// The reference holds only until the next repeat is added, which may move the vector's storage.
// Peers need the same seed for the same repeat, or their draws part ways.
TriggerManager::BombardmentRepeat& TriggerManager::AddRepeatingBombardment(engine::Vector3 pos,
                                                                           int seed, bool diagonal,
                                                                           bool vertical) {
    S().bombardments.emplace_back(pos, seed, diagonal, vertical);
    return S().bombardments.back();
}

const std::vector<TriggerManager::BombardmentRepeat>& TriggerManager::Bombardments() {
    return S().bombardments;
}

const std::vector<std::string>& TriggerManager::History() {
    return S().history;
}
