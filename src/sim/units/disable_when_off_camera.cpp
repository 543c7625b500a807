#include "units/disable_when_off_camera.hpp"

#include <algorithm>
#include <cmath>

#include "ai/decision_time.hpp"
#include "ai/polymorphic_ai.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/network_object.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "objects/level_object_kinds.hpp"
#include "players/player_queries.hpp"
#include "rules/level_stats.hpp"
#include "rules/statistics_controller.hpp"
#include "units/character_controller.hpp"
#include "units/unit.hpp"
#include "vehicles/hero_transports.hpp"
#include "vehicles/tank.hpp"

void DisableWhenOffCamera::Awake() {
    unit = GetComponent<Unit>();
    if (GetComponent<Tank>())
        vehicleAI = GetComponent<PolymorphicAI>();
    else
        mookAI = GetComponent<PolymorphicAI>();
    heroTransport = GetComponent<HeroTransport>();
    doodad = GetComponent<Doodad>();
    didDisable_ = false;
    const engine::Vector3 p = transform().position();
    const float v = p.x * p.y / 97.0f;
    timer = interval * (v - std::floor(v));
}

// The unit starts before this one on the object's first frame (this one is
// added after the unit on every object that has one), and both before any of
// that frame's updates: a join state's sleep taken before that frame is held
// to here, once the unit has started. (A brain added after this one starts
// when the unit wakes, as it did.)
void DisableWhenOffCamera::Start() {
    started_ = true;
    if (!sleepsOnceStarted_) return;
    sleepsOnceStarted_ = false;
    Disable();
}

bool DisableWhenOffCamera::ShouldBeEnabled() {
    Unit* u = unit.get();
    if (u == nullptr) return false;
    // A corpse still falling, or a jumper that may not be switched off in the air.
    return (u->actionState() == ActionState::Dead && !u->IsOnGround()) ||
           (u->actionState() == ActionState::Jumping && !u->CanDisableOffGround());
}

void DisableWhenOffCamera::RunForceExtents() {
    Unit* u = unit.get();
    if (u != nullptr && !u->enabled() && forceExtendDisableRangeToThisObject) return;
    const engine::Vector3 p = transform().position();
    if (forceExtendDisableRangeToThisObject)
        Map::ExtendDisableToUnitPosition(p.x, p.y, forceExtendRange);
    if (u == nullptr) return;
    if (u->beingControlledByTriggerAction) Map::ExtendDisableToUnitPosition(u->x, u->y, 48.0f);
    if (ShouldBeEnabled()) Map::ExtendDisableToUnitPosition(u->x, u->y - 32.0f, 56.0f);
}

void DisableWhenOffCamera::Update() {
    RunForceExtents();
    // A switched-off copy of another peer's unit still takes the states its
    // owner sends, so that it is where the owner has it when it shows; and
    // one torn apart by its owner's word while switched off here goes then,
    // as the owner's went (it lingered, a corpse on this peer alone, until a
    // word woke it, which the owner of a unit gone sends no more).
    if (Unit* u = unit.get(); u != nullptr && !u->enabled() && !u->IsMine()) {
        if (u->Syncronize()) u->RunSync();
        if (didDisable_) u->CheckDestroyed();
    }
    ApplyDueWord();
    timer -= engine::Time::deltaTime();
    if (timer > 0.0f) return;
    timer = interval;
    Unit* u = unit.get();
    if (!canDisable && u != nullptr && u->enabled()) return;
    const bool mayDisable =
        u == nullptr || (!u->beingControlledByTriggerAction && !ShouldBeEnabled() && !u->IsHero());
    bool asleep = false;
    if (mayDisable) {
        // The brain of another peer's synced enemy: its owner runs it, and
        // its states move the copy.
        if (mookAI && u != nullptr && !u->IsMine() && u->Syncronize()) {
            Disable();
            return;
        }
        const engine::Vector3 p = transform().position();
        auto seen = [&](float x, float y) {
            return SeenFromAnyView(x, y, horizontalBuffer, verticalBuffer);
        };
        asleep = (u != nullptr && !seen(u->x, u->y)) || (heroTransport && !seen(p.x, p.y)) ||
                 (doodad && !seen(p.x, p.y));
    }
    // In network play the owner's word switches every peer's object alike.
    if (NetworkObject* decider = Decider()) {
        if (decider->IsMine()) Decide(!asleep);
        return;
    }
    if (asleep)
        Disable();
    else
        Enable();
}

bool DisableWhenOffCamera::SeenFromAnyView(float x, float y, float xBuffer, float yBuffer) {
    CameraFeedback& camera = CameraFeedback::Get();
    if (camera.IsItSortOfVisible(x, y, xBuffer, yBuffer)) return true;
    if (!decision_time::Waits()) return false;
    // Every peer's camera follows the heroes: a view of this peer's size
    // about each (the level's normal view without a camera).
    const float w = camera.WorldScreenWidth(), h = camera.WorldScreenHeight();
    const float halfW = w > 0.0f ? 0.5f * w : 227.0f, halfH = h > 0.0f ? 0.5f * h : 128.0f;
    return PlayerQueries::IsPlayerNearby(x, y, halfW + xBuffer, halfH + yBuffer);
}

bool DisableWhenOffCamera::SpawnerCounts(float x, float y) {
    if (decision_time::Waits()) {
        if (!Connect::IsHost()) return false;
        return SeenFromAnyView(x, y, 80.0f, 32.0f) && !SeenFromAnyView(x, y, 8.0f, 8.0f);
    }
    CameraFeedback& camera = CameraFeedback::Get();
    return camera.IsItSortOfVisible(x, y, 80.0f, 32.0f) &&
           !camera.IsItSortOfVisible(x, y, 8.0f, 8.0f);
}

NetworkObject* DisableWhenOffCamera::Decider() {
    if (!decision_time::Waits()) return nullptr;
    // The word needs this component's own id on every peer (given when the
    // object was registered with it on).
    auto* n = gameObject().GetComponent<NetworkObject>();
    if (n == nullptr || Registry::GetNID(*this) == NID::NoID()) return nullptr;
    return n;
}

void DisableWhenOffCamera::Decide(bool awake) {
    if (wordSent_ || word_.waiting || awake == !didDisable_) return;
    wordSent_ = true;
    // Sent at once: a word held for the sender's clock ran on a copy no
    // sooner than its moment, and on that frame before the object's own
    // update, where its owner's runs after it.
    // The word also names its moment on the level's timer, which every
    // peer's animation counts: a unit put to sleep shows its frame at that
    // moment on every peer, whichever frame of each peer takes the word.
    const LevelStats* stats = StatisticsController::PeekStats();
    const float levelAt = stats != nullptr && std::isfinite(stats->elapsedTime)
                              ? stats->elapsedTime + decision_time::Delay()
                              : -1.0f;
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "SetAwakeRPC"), true, awake, levelAt);
}

void DisableWhenOffCamera::SetAwakeRPC(bool awake, float levelAt) {
    wordSent_ = false;
    wordAwake_ = awake;
    wordLevelAt_ = std::isfinite(levelAt) && levelAt >= 0.0f ? levelAt : -1.0f;
    // Taken in this component's update on every peer, the owner's too, so the
    // object's own update on that frame runs (or not) alike everywhere.
    word_.DecideFromCallOrNow();
}

DisableWhenOffCamera::JoinWord DisableWhenOffCamera::OwnersJoinWord() const {
    JoinWord w;
    w.asleep = didDisable_;
    if (word_.waiting) {
        w.waits = true;
        w.waitsAwake = wordAwake_;
        w.at = word_.at;
    }
    return w;
}

// The owner tells each change of its object's sleep once, as it makes it, so
// a peer that joins a running level hears none made before: its copy of a
// soldier the owner had put to sleep long before stayed awake there for good
// (the general by the last checkpoint counting his animation on while every
// other peer's stood still).
bool DisableWhenOffCamera::TakeOwnersJoinWord(const JoinWord& w, const PID& ownersClock) {
    Unit* u = unit.get();
    if (u == nullptr || u->IsMine() || word_.waiting) return false;
    // The join state tells no moment on the level's timer.
    wordLevelAt_ = -1.0f;
    bool sleepsNow = false;
    if (w.asleep) {
        wordAwake_ = false;
        if (ShouldBeEnabled()) {
            // Due at once: it sleeps once it has landed, as the owner's did.
            word_.waiting = true;
            word_.at = 0.0;
            word_.clock = ownersClock;
        } else if (!started_) {
            // Switched off before its first frame, the copy's unit would not
            // start until it woke: its looks drawn at its start (a soldier's
            // voice and dance row) stood as no peer had them, and its start
            // came seconds after the owner's. It sleeps once it has started.
            sleepsOnceStarted_ = true;
            sleepsNow = true;
        } else {
            Disable();
            sleepsNow = true;
        }
    }
    if (w.waits && std::isfinite(w.at)) {
        wordAwake_ = w.waitsAwake;
        word_.waiting = true;
        word_.at = w.at;
        word_.clock = ownersClock;
    }
    return sleepsNow;
}

void DisableWhenOffCamera::ApplyDueWord() {
    if (!word_.Due()) return;
    Unit* u = unit.get();
    // The owner puts to sleep no unit that lands or falls (its own has stood
    // since its first frames). A copy whose level began after the word's
    // moment (a joiner whose load came late) still has the unit the load
    // placed in the air: it sleeps once it has landed, as the owner's did,
    // where switched off at once it stayed in its landing for good.
    const bool copy = u != nullptr && !u->IsMine();
    if (!wordAwake_ && copy && ShouldBeEnabled()) return;
    const double past = decision_time::PastMoment(word_.at, word_.clock);
    word_.TakeDue();
    // Another peer's synced enemy stays off here whatever its owner says: the
    // owner's states move it.
    const bool syncedCopy = mookAI && copy && u->Syncronize();
    if (wordAwake_ && !syncedCopy) {
        Enable();
        return;
    }
    const bool wasOn = u != nullptr && u->enabled();
    Disable();
    if (!wasOn || wordAwake_) return;
    if (wordLevelAt_ >= 0.0f)
        TakeAnimationToLevelMoment(wordLevelAt_);
    else if (copy)
        TakeAnimationBackTo(past);
}

// A copy that sleeps frames past the owner's moment (its level began after
// it, or the word came late) ran its unit on through them, and its animation
// counted the level's time the owner's did not: the owner's stopped at the
// moment's frame. A unit that stood there (it stepped its frames one by one,
// and nothing else) takes its animation back by the whole frames between, so
// it shows the owner's frame while it sleeps and counts on from the owner's
// when it wakes.
void DisableWhenOffCamera::TakeAnimationBackTo(double past) {
    auto* c = GetComponent<TestMarvadiAnim>();
    const float frameTime = engine::Time::deltaTime();
    if (c == nullptr || !(past > 0.0) || past > kLongestTakenBack || !(frameTime > 0.0f) ||
        !(c->frameRate > 0.0f) || c->animationCountedTo < 0.0f)
        return;
    if (c->actionState() != ActionState::Idle || !c->IsOnGround() || c->xI != 0.0f ||
        c->yI != 0.0f || c->health <= 0)
        return;
    const float back = std::round(static_cast<float>(past) / frameTime) * frameTime;
    if (back <= 0.0f) return;
    c->animationCountedTo = std::max(0.0f, c->animationCountedTo - back);
    c->counter -= back;
    int frame = c->frame();
    while (c->counter < 0.0f && frame > 0) {
        --frame;
        c->counter += c->frameRate;
    }
    c->counter = std::max(c->counter, 0.0f);
    c->SetFrame(frame);
    c->ChangeFrame();
}

// Each peer takes the word on its own frame nearest the moment, up to half a
// frame before it or after it (a copy's frames fall elsewhere in the level's
// time than the owner's, and its word may come late), and its standing unit's
// animation has counted the level's time to that frame. Stepped a part of a
// frame before the moment on one peer and after it on another, the unit slept
// a frame apart on the two for as long as it slept. So on every peer, the
// owner's too, the animation goes to where it stood at the moment itself:
// the counter and the time counted go back (or on, by a part of a frame) to
// the moment, and its frame with them.
void DisableWhenOffCamera::TakeAnimationToLevelMoment(float levelAt) {
    auto* c = GetComponent<TestMarvadiAnim>();
    if (c == nullptr || !(c->frameRate > 0.0f) || c->animationCountedTo < 0.0f) return;
    if (c->actionState() != ActionState::Idle || !c->IsOnGround() || c->xI != 0.0f ||
        c->yI != 0.0f || c->health <= 0)
        return;
    const float back = c->animationCountedTo - levelAt;
    const float frameTime = engine::Time::deltaTime();
    if (!std::isfinite(back) || back == 0.0f || back > static_cast<float>(kLongestTakenBack) ||
        back < -frameTime)
        return;
    c->animationCountedTo = std::max(0.0f, c->animationCountedTo - back);
    c->counter -= back;
    const int was = c->frame();
    int frame = was;
    while (c->counter < 0.0f && frame > 0) {
        --frame;
        c->counter += c->frameRate;
    }
    // Before the moment by a part of a frame: the step that came in that part
    // on the others is made here, as the animation clock would make it.
    while (c->counter > c->frameRate) {
        ++frame;
        c->counter -= c->frameRate;
    }
    c->counter = std::max(c->counter, 0.0f);
    if (frame == was) return;
    c->SetFrame(frame);
    c->ChangeFrame();
}

engine::Behaviour* DisableWhenOffCamera::Renderer() {
    // Looked for when needed: a template may add the sprite after this component.
    if (!meshRenderer) meshRenderer = GetComponentInChildren<engine::SpriteSM>(true);
    return meshRenderer.get();
}

void DisableWhenOffCamera::Enable() {
    didDisable_ = false;
    if (unit) unit->SetEnabled(true);
    if (mookAI) mookAI->SetEnabled(true);
    if (vehicleAI) vehicleAI->SetEnabled(true);
    if (heroTransport) heroTransport->SetEnabled(true);
    if (unit && unit->actionState() == ActionState::Dead && mookAI) {
        mookAI->SetEnabled(false);
        return;
    }
    if (doodad) {
        if (engine::Behaviour* r = Renderer()) r->SetEnabled(true);
        doodad->SetEnabled(true);
    }
}

void DisableWhenOffCamera::Disable() {
    didDisable_ = true;
    if (unit && unit->enabled()) {
        unit->SetEnabled(false);
        if (mookAI) mookAI->SetEnabled(false);
        if (vehicleAI) vehicleAI->SetEnabled(false);
        return;
    }
    if (heroTransport && heroTransport->enabled()) {
        heroTransport->SetEnabled(false);  // the renderer stays
    } else if (doodad) {
        if (engine::Behaviour* r = Renderer()) r->SetEnabled(false);
        doodad->SetEnabled(false);
    }
}

KAVOX_REGISTER(DisableWhenOffCamera) {
    // Whether the object sleeps is its owner's word (the host for the
    // level's units and doodads).
    AllowedRPC(t, "SetAwakeRPC", &DisableWhenOffCamera::SetAwakeRPC, RpcRule::OwnerOnly);
}
