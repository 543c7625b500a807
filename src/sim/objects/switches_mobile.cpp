// Mobile switches (carried by a unit or an object), the alternating one, and
// the controller that makes them.
#include "enemies/mook.hpp"
#include "engine/console/console.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "net/state_fields.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/switches.hpp"
#include "players/player_queries.hpp"
#include "terrain/block_effects.hpp"
#include "units/unit.hpp"

KAVOX_REGISTER(MobileSwitch) {
    // The sender is checked against the unit it names.
    AllowedRPC(t, "RemoveSwitchRPC", &MobileSwitch::RemoveSwitchRPC, RpcRule::Anyone);
}
KAVOX_REGISTER(MobileSwitchAlternate) {}
KAVOX_REGISTER(SwitchesController) {}

namespace {

engine::EngineLocal<engine::Ref<SwitchesController>> g_controller;

void PuffRing(float x, float y) {
    BlockEffect e(BlockEffect::Kind::PuffRing);
    e.x = x;
    e.y = y;
    BlockEffects::Show(e);
}

}  // namespace

void MobileSwitch::Start() {
    SetXY(transform());
    // A join state taken before it started may have used it up already.
    if (!(useOnce && used)) Map::RegisterSwitch(this);
}

// A sign of 1 adds `shiftLowerLeftAmount` to the sprite's lower left pixel and -1 takes it off
// again, so the two must stay paired or the picture drifts.
void MobileSwitch::ShiftSprite(float sign) {
    if (auto* s = gameObject().GetComponent<engine::SpriteSM>())
        s->SetLowerLeftPixel(s->lowerLeftPixel() + shiftLowerLeftAmount * sign);
}

void MobileSwitch::Activate(Unit* unit) {
    if (Map::State().isEditing || !affectedGameObject || methodName.empty()) return;
    // The peer whose unit pressed it sends the operation.
    if (unit && !unit->IsMine()) return;
    hasBeenActivated = true;
    // Tested before `used` is set, so further presses of a used switch don't shift the sprite
    // again.
    if (!used && shiftLowerLeftOnActivate) ShiftSprite(1.0f);
    used = true;
    activatingUnit = unit;
    // With a delay the send is left to `Update`, which counts `activationDelay` down;
    // `activatingUnit` is stored above because the unit must still be known then. Without one it
    // goes through `CallMethod`, for which the toggle has its own version.
    if (delay > 0.0f && activationDelay <= 0.0f)
        activationDelay = delay;
    else
        CallMethod();
    if (!soundEffect.empty()) BlockEffects::Sound(soundEffect, "hit", x, y, volume);
    PuffRing(x, y);
    if (auto* point = GetComponent<ScoutMookInterestPoint>()) point->Use();
    // A one-time switch is spent as soon as it is pressed, even when its send is still delayed.
    // `RemoveSwitchRPC` does the removal either way: called directly offline, sent to all peers
    // otherwise.
    if (useOnce) {
        if (bubble) EffectFeedback::Get().SendBubbleAway(bubble.get());
        if (Connect::IsOffline())
            RemoveSwitchRPC(unit);
        else
            Networking::RPC(PID::TargetAll(), RpcSignature(*this, "RemoveSwitchRPC"), false, unit);
    }
}

void MobileSwitch::RemoveSwitchRPC(Unit* usedBy) {
    if (!SentForOwnUnit(gameObject(), usedBy, false, "taking it away")) return;
    used = true;
    Map::RemoveSwitch(this);
}

void MobileSwitch::CallMethod() {
    if (engine::GameObject* target = affectedGameObject.get())
        SendOperation(*target, methodName, activatingUnit.get(), true);
}

void MobileSwitch::Update() {
    SetXY(transform());
    if (bubble && (!useOnce || (!used && activationDelay <= 0.0f)) &&
        PlayerQueries::IsPlayerNearby(x, y, switchXRange, switchYRange))
        EffectFeedback::Get().ShowBubble(bubble.get());
    // Sends once per countdown: it happens in the update that takes the count to zero or below,
    // and the outer test fails from then on. A delay of 0.5 with steps of 0.2 goes 0.3, 0.1, -0.1
    // and sends on the third.
    if (activationDelay > 0.0f) {
        activationDelay -= engine::Time::deltaTime();
        if (activationDelay <= 0.0f) {
            if (!activateDelayedSoundEffect.empty())
                BlockEffects::Sound(activateDelayedSoundEffect, "hit", x, y, volume);
            // The delayed send is always the first operation.
            if (engine::GameObject* target = affectedGameObject.get())
                SendOperation(*target, methodName, activatingUnit.get(), true);
        }
    }
}

// Takes an unpressed switch out of use without sending its operation. After a press it returns at
// once, so a running delay still ends in its send.
void MobileSwitch::Collapse() {
    if (hasBeenActivated) return;
    Map::RemoveSwitch(this);
    if (bubble) EffectFeedback::Get().SendBubbleAway(bubble.get());
    hasBeenActivated = used = true;
}

namespace {
template <class T>
struct OneField {
    const char* name;
    T value{};
    template <class F>
    void Fields(F& f) {
        f(name, value);
    }
};
}  // namespace

bool MobileSwitch::ChangedSinceBuilt() const {
    return Switch::ChangedSinceBuilt() || used;
}

void MobileSwitch::PackOwnJoinState(VantorStream& stream) {
    PackStateFields(stream, OneField<bool>{"used", used});
}

std::function<void()> MobileSwitch::ReadOwnJoinState(VantorStream& stream) {
    const bool wasUsed =
        UnpackStateFields(stream, OneField<bool>{"used"}, StateRead::Refuse, "a mobile switch's")
            .value;
    // Reading and applying are split: the stream is read at once, and the returned function makes
    // the change when the caller runs it. It captures `this`, so the switch must still exist then.
    // The operation is not sent again; only the switch's own state catches up.
    return [this, wasUsed] {
        if (!wasUsed || used) return;
        used = true;
        // Out of the switch list, as the owner's word took it out of the others'.
        if (useOnce) {
            Map::RemoveSwitch(this);
            if (bubble) EffectFeedback::Get().SendBubbleAway(bubble.get());
        }
    };
}

// ---- the toggle ----

bool MobileSwitchAlternate::ChangedSinceBuilt() const {
    return MobileSwitch::ChangedSinceBuilt() || alternate;
}

void MobileSwitchAlternate::PackOwnJoinState(VantorStream& stream) {
    MobileSwitch::PackOwnJoinState(stream);
    PackStateFields(stream, OneField<bool>{"alternate", alternate});
}

std::function<void()> MobileSwitchAlternate::ReadOwnJoinState(VantorStream& stream) {
    // Reads in the order `PackOwnJoinState` wrote: the base's `used` first, then `alternate`.
    // Changing the order on one side alone would mix the two values up.
    std::function<void()> applyUsed = MobileSwitch::ReadOwnJoinState(stream);
    const bool next =
        UnpackStateFields(stream, OneField<bool>{"alternate"}, StateRead::Refuse, "a toggle's")
            .value;
    return [this, next, applyUsed = std::move(applyUsed)] {
        applyUsed();
        alternate = next;
    };
}

void MobileSwitchAlternate::Activate(Unit* unit) {
    // The base call must come before the flip, as the toggle's `CallMethod` reads `alternate` to
    // choose the operation. Without a delay, the first press of a fresh switch shifts the sprite
    // forward, sends `methodName` and leaves `used` and `alternate` true; the second sends
    // `alternateMethodName`, shifts back and leaves both false.
    MobileSwitch::Activate(unit);
    if (alternate && shiftLowerLeftOnActivate) ShiftSprite(-1.0f);
    // The toggle flips even when the press was not this peer's to send.
    used = !alternate;
    alternate = !alternate;
}

void MobileSwitchAlternate::CallMethod() {
    if (!alternate) {
        MobileSwitch::CallMethod();
        return;
    }
    if (engine::GameObject* target = affectedGameObject.get();
        target && !alternateMethodName.empty())
        SendOperation(*target, alternateMethodName, activatingUnit.get(), true);
}

// Flips the toggle's look and state without sending either operation. Both flags end equal, as
// after a press: from false they become true with a forward shift, and the next call shifts back
// and clears them.
void MobileSwitchAlternate::Switch() {
    if (alternate && shiftLowerLeftOnActivate)
        ShiftSprite(-1.0f);
    else if (!used && shiftLowerLeftOnActivate)
        ShiftSprite(1.0f);
    const bool flipped = !alternate;
    alternate = used = flipped;
}

// ---- the controller ----

SwitchesController* SwitchesController::Instance() {
    return g_controller.get().get();
}

void SwitchesController::Awake() {
    g_controller.get() = this;
}

void SwitchesController::OnDestroy() {
    // Only the current holder clears the slot; a controller replaced by a later `Awake` must not
    // wipe out its successor.
    if (g_controller.get().get() == this) g_controller.get() = nullptr;
}

// Makes a switch from a named template as a child of the target, so it goes where the target goes.
// Returns null for an empty or unknown name, or when the new object has no `MobileSwitch`.
MobileSwitch* SwitchesController::Create(const std::string& prefab, engine::GameObject& target,
                                         engine::Vector3 offset) {
    engine::Engine& e = target.engine();
    if (prefab.empty() || !e.HasTemplate(prefab)) {
        engine::Console::LogWarning("SwitchesController: no switch template \"" + prefab + "\"");
        return nullptr;
    }
    engine::GameObject& go =
        e.Instantiate(e.Template(prefab), target.transform().position() + offset,
                      engine::Quaternion::identity(), &target.transform());
    auto* sw = go.GetComponent<MobileSwitch>();
    if (sw) sw->affectedGameObject = &target;
    return sw;
}

MobileSwitch* SwitchesController::CreatePilotMookSwitch(Mook& mook, engine::Vector3 offset) {
    SwitchesController* c = Instance();
    // Null without a controller, since the template names are kept on it.
    return c ? Create(c->pilotMookSwitchPrefab, mook.gameObject(), offset) : nullptr;
}

MobileSwitch* SwitchesController::CreateGoUpSwitch(engine::GameObject& object,
                                                   engine::Vector3 offset) {
    SwitchesController* c = Instance();
    return c ? Create(c->goUpSwitchPrefab, object, offset) : nullptr;
}

MobileSwitch* SwitchesController::CreateGoDownSwitch(engine::GameObject& object,
                                                     engine::Vector3 offset) {
    SwitchesController* c = Instance();
    return c ? Create(c->goDownSwitchPrefab, object, offset) : nullptr;
}
