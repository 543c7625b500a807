#include "objects/switches.hpp"

#include <algorithm>
#include <any>
#include <array>
#include <cmath>

#include "engine/console/console.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_data.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "net/state_fields.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/level_object_registry.hpp"
#include "objects/level_object_templates.hpp"
#include "terrain/block.hpp"
#include "terrain/block_effects.hpp"
#include "triggers/trigger.hpp"
#include "triggers/trigger_info.hpp"
#include "triggers/trigger_manager.hpp"
#include "units/owners_word.hpp"
#include "units/unit.hpp"

KAVOX_LEVEL_OBJECT("Jungle Switch", level_object_templates::SwitchTemplate);

KAVOX_REGISTER(Switch) {
    // Who asks is checked against the unit it names.
    AllowedRPC(t, "PressRequestRPC", &Switch::PressRequestRPC, RpcRule::Anyone);
    AllowedRPC(t, "PressedRPC", &Switch::PressedRPC, RpcRule::OwnerOnly);
}
KAVOX_REGISTER(SimpleSwitch) {}

namespace {

// What a lever may do to the object it is wired to: open and shut doors,
// bring things down, set things going and free captives. Anything else a
// level names is refused.
constexpr std::array<std::string_view, 11> kSwitchableOperations = {
    "Open",     "Close", "Use",    "Collapse",    "Disturb",  "StartFalling",
    "Activate", "GoUp",  "GoDown", "ArmVillager", "PilotUnit"};

}  // namespace

bool Switch::IsSwitchableOperation(std::string_view name) {
    return std::find(kSwitchableOperations.begin(), kSwitchableOperations.end(), name) !=
           kSwitchableOperations.end();
}

void Switch::Start() {
    Doodad::Start();
    if (gameObject().engine().FindService<MapCollision>()) {
        const int mask =
            engine::LayerMask::GetMask({"Ground", "LargeObjects", "IndestructibleGround"});
        if (auto hit = Map::Collision().Raycast({x, y + 5.0f, 0.0f}, {0, -1, 0}, 16.0f, mask);
            hit && hit->object)
            if (Block* b = hit->object->GetComponent<Block>()) {
                b->replaceOnCollapse = true;
                b->replacementBlockType = GroundType::Steel;
            }
    }
    if (!triggerInfo) triggerInfo = std::make_shared<TriggerInfo>();
    triggerInfo->type = TriggerType::Entity;
    triggerInfo->name = "Switch at " + std::to_string(collumn) + ", " + std::to_string(row);
    triggerInfo->bottomLeft = GridPoint::New(collumn, row);
    triggerInfo->upperRight = GridPoint::New(collumn, row);
    if (MapData* data = Map::GetMapData()) data->AddTriggerToEntityTriggers(triggerInfo);
    ResetTrigger();
    Map::RegisterSwitch(this);
}

void Switch::ResetTrigger() {
    trigger = TriggerManager::RegisterEntityTrigger(triggerInfo);
}

namespace {
// Whether this peer makes the presses of `unit`: its owner, or the host for
// presses without a unit.
bool PressesAreMine(const Unit* unit) {
    return unit ? unit->IsMine() : Connect::IsHost();
}
}  // namespace

void Switch::Press(Unit* activatingUnit) {
    if (Connect::IsOffline() || Registry::IsExiting()) {
        Activate(activatingUnit);
        return;
    }
    if (!PressesAreMine(activatingUnit)) return;
    if (IsMine())
        PressRequestRPC(activatingUnit);
    else
        Networking::RPC(Owner(), RpcSignature(*this, "PressRequestRPC"), true, activatingUnit);
}

bool Switch::SentForOwnUnit(const engine::GameObject& receiver, const Unit* unit,
                            bool anyoneWithoutUnit, const char* what) {
    const PID sender = RPCController::LastSender();
    if (!sender.present() || sender == PID::MyID()) return true;
    if (!unit && anyoneWithoutUnit) return true;
    if (unit ? Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, sender, unit)
             : Networking::RPCSecurity::SenderPasses(RpcRule::HostOnly, sender, nullptr))
        return true;
    engine::Console::LogWarning(receiver.name() + ": " + what + " from peer " +
                                std::to_string(sender.AsByte()) +
                                " for a unit it does not own was refused");
    return false;
}

namespace {
// The press at its moment: a copy that has not re-armed yet re-arms first.
auto PressOf(Unit* activatingUnit) {
    return [unit = engine::Ref<Unit>(activatingUnit)](Switch& s) {
        if (s.hasBeenActivated && !s.IsMine()) s.ReArm();
        s.Activate(unit.get());
    };
}
}  // namespace

void Switch::PressRequestRPC(Unit* activatingUnit) {
    if (!IsMine() || !SentForOwnUnit(gameObject(), activatingUnit, false, "a press")) return;
    if (hasBeenActivated) return;
    // Made at once and told to all, the owner's press (and the trigger it sets
    // off) came a frame or more before the others'. Held the decision delay,
    // it comes on one frame everywhere; the trigger still fires on the owner
    // alone, its runtime telling the others.
    if (owners_word::DecideOnTelling(*this, &Switch::pressWaits, &Switch::pressTold, "PressedRPC",
                                     PressOf(activatingUnit), activatingUnit))
        pressingUnit = activatingUnit;
}

void Switch::PressedRPC(Unit* activatingUnit, double at) {
    owners_word::TakeOn(*this, &Switch::pressWaits, at, "a switch's press",
                        PressOf(activatingUnit));
}

namespace {
// A switch's join state: whether it is pressed, the time left until it
// re-arms, the presses it counted, and the press its owner holds for its
// moment in a joiner's join sync, if any: the pressing unit (an object
// reference, none for a press without one) and the moment on the owner's
// clock.
struct SwitchJoinState {
    bool pressed = false;
    float reArmIn = 0.0f;
    std::int32_t presses = 0;
    bool pressHeld = false;
    engine::Object* unit = nullptr;
    double at = 0.0;
    template <class F>
    void Fields(F& f) {
        f("pressed", pressed);
        f("reArmIn", reArmIn);
        f("presses", presses);
        f("pressHeld", pressHeld);
        f.Object("unit", unit);
        f("at", at);
    }
};

bool Within(float v, float lo, float hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}
}  // namespace

bool Switch::ChangedSinceBuilt() const {
    return hasBeenActivated || resetDelay > 0.0f || timesTriggered != 0;
}

VantorStream& Switch::PackState(VantorStream& stream) {
    if (!Registry::InJoinSyncStates()) return Doodad::PackState(stream);
    const bool held = pressTold.UntoldTo(pressWaits, Registry::JoinSyncRequestee());
    if (held || ChangedSinceBuilt()) {
        SwitchJoinState j{hasBeenActivated, std::max(resetDelay, 0.0f), timesTriggered, held};
        if (held) {
            j.unit = pressingUnit.get();
            j.at = pressTold.at;
        }
        PackStateFields(stream, j);
        PackOwnJoinState(stream);
    }
    return Doodad::PackState(stream);
}

VantorStream& Switch::UnpackState(VantorStream& stream) {
    if (!Registry::InJoinSyncStates() || stream.Finished()) return Doodad::UnpackState(stream);
    const SwitchJoinState j =
        UnpackStateFields(stream, SwitchJoinState{}, StateRead::Refuse, "a switch's");
    if (!Within(j.reArmIn, 0.0f, kReArmTime))
        throw WireError("a switch's join state re-arms it at no time a press takes");
    if (j.presses < 0 || j.presses > kMostJoinedPresses)
        throw WireError("a switch's join state counts presses past any");
    auto* unit = dynamic_cast<Unit*>(j.unit);
    if (j.pressHeld) {
        if (j.unit != nullptr && unit == nullptr)
            throw WireError("a switch's join state holds a press by something that is no unit");
        if (!owners_word::JoinedMomentStands(j.at))
            throw WireError("a switch's join state holds a press at no moment the owner holds one");
    }
    const std::function<void()> applyOwn = ReadOwnJoinState(stream);
    // A copy that has counted more presses took a word the owner gave after it
    // packed the state, and keeps its own.
    if (timesTriggered <= j.presses) {
        timesTriggered = j.presses;
        hasBeenActivated = j.pressed;
        resetDelay = j.reArmIn;
        // Pulled until it re-arms, as the owner's shows it.
        if (resetDelay > 0.0f) ChangeSpriteFrame();
    }
    applyOwn();
    // A copy that heard the owner's word after all keeps its own wait.
    if (j.pressHeld) owners_word::TakeJoinedOn(*this, &Switch::pressWaits, j.at, PressOf(unit));
    return Doodad::UnpackState(stream);
}

void Switch::Activate(Unit* /*activatingUnit*/) {
    if (hasBeenActivated) return;
    // Without a trigger runtime (a bare level) the record's own flag stands in.
    const bool enabled = trigger ? trigger->enabled : triggerInfo && triggerInfo->startEnabled;
    if (enabled) {
        // The owner's trigger fires; the trigger runtime runs it on every peer.
        if (trigger && (IsMine() || Connect::IsOffline())) trigger->triggerNextFrame = true;
        ++timesTriggered;
        hasBeenActivated = true;
    }
    if (!soundEffect.empty()) BlockEffects::Sound(soundEffect, "hit", x, y, 0.8f);
    ChangeSpriteFrame();
    resetDelay = kReArmTime;
    // A used switch stops drawing scouts.
    if (auto* point = GetComponent<ScoutMookInterestPoint>()) point->Use();
}

void Switch::ChangeSpriteFrame() {
    if (auto* s = gameObject().GetComponent<engine::SpriteSM>()) s->SetLowerLeftPixel(16, 16);
}

void Switch::Update() {
    if (!repeatable || resetDelay <= 0.0f) return;
    resetDelay -= engine::Time::deltaTime();
    if (resetDelay <= 0.0f) ReArm();
}

void Switch::ReArm() {
    resetDelay = 0.0f;
    hasBeenActivated = false;
    if (auto* s = gameObject().GetComponent<engine::SpriteSM>()) s->SetLowerLeftPixel(0, 16);
    if (trigger) trigger->Reset();
}

void Switch::OnDestroy() {
    Map::RemoveSwitch(this);
    if (MapData* data = Map::GetMapData(); data && data->entityTriggers && triggerInfo)
        std::erase(*data->entityTriggers, triggerInfo);
    Doodad::OnDestroy();
}

// ---- the lever ----

void SimpleSwitch::Start() {
    Doodad::Start();
    if (!sprite) sprite = gameObject().GetComponent<engine::SpriteSM>();
    if (sprite) {
        deactivatedLowerLeft = sprite->lowerLeftPixel();
        activatedLowerLeft = deactivatedLowerLeft + engine::Vector2{sprite->pixelDimensions().x, 0};
    }
}

void Switch::SendOperation(engine::GameObject& target, const std::string& name, Unit* unit,
                           bool withUnit) {
    if (!IsSwitchableOperation(name)) {
        engine::Console::LogWarning("Switch: \"" + name +
                                    "\" is not an operation a switch may send");
        return;
    }
    const int received =
        withUnit ? target.SendMessage(name, std::any(unit)) : target.SendMessage(name);
    if (received == 0)
        engine::Console::LogError("Switch: " + target.name() + " has no operation \"" + name +
                                  "\"");
}

void SimpleSwitch::Send() {
    engine::GameObject* target = affectedGameObject.get();
    if (!target || methodName.empty()) return;
    SendOperation(*target, methodName, nullptr, false);
}

void SimpleSwitch::Activate(Unit* /*activatingUnit*/) {
    if (Map::State().isEditing) return;
    if (affectedGameObject && !methodName.empty()) {
        if (delay > 0.0f && activationDelay <= 0.0f)
            activationDelay = delay;
        else
            Send();
        if (sprite) sprite->SetLowerLeftPixel(activatedLowerLeft);
        if (!soundEffect.empty()) BlockEffects::Sound(soundEffect, "hit", x, y, 0.6f);
        BlockEffects::Show([this] {
            BlockEffect e(BlockEffect::Kind::PuffRing);
            e.x = x;
            e.y = y;
            return e;
        }());
    }
    activateCounter = activateTime;
}

void SimpleSwitch::Update() {
    if (activateCounter > 0.0f) {
        activateCounter -= engine::Time::deltaTime();
        if (activateCounter <= 0.0f && sprite) sprite->SetLowerLeftPixel(deactivatedLowerLeft);
    }
    if (activationDelay > 0.0f) {
        activationDelay -= engine::Time::deltaTime();
        if (activationDelay <= 0.0f) Send();
    }
}

namespace {
struct LeverJoinState {
    float shownFor = 0.0f, sendIn = 0.0f;
    template <class F>
    void Fields(F& f) {
        f("shownFor", shownFor);
        f("sendIn", sendIn);
    }
};
}  // namespace

bool SimpleSwitch::ChangedSinceBuilt() const {
    return Switch::ChangedSinceBuilt() || activateCounter > 0.0f || activationDelay > 0.0f;
}

void SimpleSwitch::PackOwnJoinState(VantorStream& stream) {
    PackStateFields(
        stream, LeverJoinState{std::max(activateCounter, 0.0f), std::max(activationDelay, 0.0f)});
}

std::function<void()> SimpleSwitch::ReadOwnJoinState(VantorStream& stream) {
    const LeverJoinState j =
        UnpackStateFields(stream, LeverJoinState{}, StateRead::Refuse, "a lever's");
    if (!Within(j.shownFor, 0.0f, std::max(activateTime, 0.0f)) ||
        !Within(j.sendIn, 0.0f, std::max(delay, 0.0f)))
        throw WireError("a lever's join state holds a time past its own settings");
    return [this, j] {
        activateCounter = j.shownFor;
        activationDelay = j.sendIn;
        if (sprite && activateCounter > 0.0f) sprite->SetLowerLeftPixel(activatedLowerLeft);
    };
}
