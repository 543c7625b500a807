#include "net/network_object.hpp"

#include <algorithm>

#include "engine/math/color.hpp"
#include "engine/math/quaternion.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/parameter_list.hpp"
#include "net/parented_position.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "net/sync_controller.hpp"

KAVOX_REGISTER(NetworkObject) {
    AllowedRPC(t, "SetOwner", &NetworkObject::SetOwner, RpcRule::OwnerOrHost);
    AllowedRPC(t, "NetworkSetup", &NetworkObject::NetworkSetup, RpcRule::OwnerOrHost);
    AllowedRPC(t, "SetSyncingInternal", &NetworkObject::SetSyncingInternal, RpcRule::OwnerOnly);
    AllowedRPC(t, "RequestStateSync", &NetworkObject::RequestStateSync, RpcRule::Self);
    AllowedRPC(t, "SetState", &NetworkObject::SetState, RpcRule::OwnerOnly);
    AllowedRPC(t, "DestroyNetworkedGameObject", &NetworkObject::DestroyNetworkedGameObject,
               RpcRule::OwnerOrHost);
}

namespace {
// One id per byte value for Owner() to hand out: made once, never destroyed, so
// that an owner read while the program ends still stands.
[[gnu::noinline, gnu::cold]] const PID* MakeFixedOwners() {
    auto* a = new PID[256];
    for (int i = 0; i < 256; ++i) a[i] = PID(static_cast<std::uint8_t>(i));
    return a;
}
// Asked by every IsMine: the making stays out of line.
[[gnu::always_inline]] inline const PID& FixedOwner(std::uint8_t id) {
    static const PID* const ids = MakeFixedOwners();
    return ids[id];
}

// A received state waits for its time before it is applied, and the object it
// names may be destroyed meanwhile: it holds its object references as
// references that know when their object is gone, and hands the property the
// object, or nothing, when the state is applied.
void HoldObjects(State& s) {
    for (WireValue& v : s.values)
        if (auto* o = std::any_cast<engine::Object*>(&v)) v = engine::Ref<engine::Object>(*o);
}

WireValue Live(const WireValue& v) {
    if (auto* r = std::any_cast<engine::Ref<engine::Object>>(&v))
        return static_cast<engine::Object*>(r->get());
    return v;
}
}  // namespace

// A copy takes the owner, the destruction and sync switches and the
// instantiation data; states, properties and the id are its own.
NetworkObject::NetworkObject(const NetworkObject& o)
    : Behaviour(o),
      SyncDestroy(o.SyncDestroy),
      syncronize(o.syncronize),
      OnlyDestroyScriptOnSync(o.OnlyDestroyScriptOnSync),
      ownerByte_(o.ownerByte_) {
    if (!o.sync_) return;
    if (o.sync_->owner) Sync().owner = o.sync_->owner;
    if (!o.sync_->instantiationDataBytes.empty())
        Sync().instantiationDataBytes = o.sync_->instantiationDataBytes;
}

const PID& NetworkObject::Owner() const {
    if (sync_ && sync_->owner) return *sync_->owner;
    return FixedOwner(ownerByte_);
}

void NetworkObject::SetOwner(PID newPID) {
    // An id made from a byte is its value; any other (a peer's own id, which
    // changes in place, or a missing one) is kept as it is. Once kept whole the
    // owner stays there, so that a reference to it keeps reading the owner.
    if (newPID.present() && newPID.SameObject(PID(newPID.AsByte())) && !(sync_ && sync_->owner)) {
        ownerByte_ = newPID.AsByte();
        return;
    }
    Sync().owner = std::move(newPID);
}

bool NetworkObject::IsMine() const {
    // An owner made from a byte is told by the byte (the host's group id is
    // byte 0), with no id looked up for it.
    if (!(sync_ && sync_->owner)) [[likely]] {
        if (ownerByte_ == PID::TargetServer().AsByte()) return Connect::IsHost();
        return PID::MyID() == PID(ownerByte_);
    }
    const PID& owner = *sync_->owner;
    if (owner == PID::TargetServer()) return Connect::IsHost();
    return owner == PID::MyID();
}

NetworkObject::SyncData& NetworkObject::Sync() {
    if (!sync_) sync_ = std::make_unique<SyncData>();
    return *sync_;
}

const std::vector<State>& NetworkObject::States() const {
    static const std::vector<State> none;
    return sync_ ? sync_->states : none;
}

const NID& NetworkObject::Nid() {
    NID& nid = Sync().nid;
    if (nid == NID::NoID()) nid = Registry::GetNID(*this);
    return nid;
}

engine::Vector3 NetworkObject::Position() const {
    return transform().position();
}

void NetworkObject::NetworkSetup(PID newOwner) {
    SetOwner(std::move(newOwner));
    if (IsMine()) {
        gameObject().SetName(gameObject().name() + " [local]");
        return;
    }
    Networking::AdminRPC(Owner(), false, RpcSignature(*this, "RequestStateSync"), PID::MyID());
}

void NetworkObject::RequestStateSync(PID requestee) {
    std::vector<std::uint8_t> bytes = GetState();
    if (!bytes.empty())
        Networking::AdminRPC(requestee, false, RpcSignature(*this, "SetState"), bytes);
}

std::vector<std::uint8_t> NetworkObject::GetState() {
    if (syncronize && IsMine()) EnableSyncing(true, false);
    VantorStream stream(Registry::Resolver());
    PackState(stream);
    return stream.ByteArray();
}

void NetworkObject::SetState(std::vector<std::uint8_t> bytes) {
    VantorStream stream(std::move(bytes), Registry::Resolver());
    UnpackState(stream);
}

const std::vector<WireValue>& NetworkObject::InstantiationData() {
    SyncData& d = Sync();
    if (!d.instantiationDecoded) {
        d.instantiationDecoded = true;
        if (!d.instantiationDataBytes.empty())
            d.instantiationData =
                DeserializeParameterList(d.instantiationDataBytes, Registry::Resolver());
    }
    return d.instantiationData;
}

const std::vector<std::uint8_t>& NetworkObject::InstantiationDataBytes() const {
    static const std::vector<std::uint8_t> none;
    return sync_ ? sync_->instantiationDataBytes : none;
}

void NetworkObject::SetInstantiationDataBytes(std::vector<std::uint8_t> bytes) {
    if (!sync_ && bytes.empty()) return;
    Sync().instantiationDataBytes = std::move(bytes);
}

void NetworkObject::EnableSyncing(bool enabled, bool executeImmediately) {
    if (!IsMine()) return;
    Networking::RPC(PID::TargetAll(), executeImmediately, false,
                    RpcSignature(*this, "SetSyncingInternal"), enabled);
}

void NetworkObject::SetSyncingInternal(bool enabled) {
    auto& sync = Registry::ComponentsToSync();
    const NID& id = Nid();
    if (enabled)
        sync[Registry::KeyOf(id)] = {id, engine::Ref<NetworkObject>(this)};
    else
        sync.erase(Registry::KeyOf(id));
    syncronize = enabled;
}

void NetworkObject::BuildProps() {
    SyncData& d = Sync();
    if (d.propsBuilt) return;
    d.propsBuilt = true;
    SyncController::GetSyncedPropertyInfos(GetType(), d.props, d.interpolate);
}

const std::vector<const engine::PropertyInfo*>& NetworkObject::Props() {
    BuildProps();
    return sync_->props;
}
const std::vector<bool>& NetworkObject::PropsToTryInterpolate() {
    BuildProps();
    return sync_->interpolate;
}

int NetworkObject::CompareStates(const State& a, const State& b) {
    if (a.timeStamp > b.timeStamp) return 1;
    if (a.timeStamp < b.timeStamp) return -1;
    return 0;
}

void NetworkObject::AddState(State s) {
    WakeCallbacks(engine::callback::kLateUpdate);
    HoldObjects(s);
    // In order of time stamp; a state with the stamp of one already here goes after it.
    std::vector<State>& states = Sync().states;
    auto at = std::upper_bound(states.begin(), states.end(), s, [](const State& a, const State& b) {
        return CompareStates(a, b) < 0;
    });
    states.insert(at, std::move(s));
    // A copy that has not stepped through its states for a while (a level held
    // on this peer, a reading of the owner's clock gone behind after a long
    // frame) holds no more than its last second of them.
    DiscardElapsedSerializedStates(static_cast<double>(states.back().timeStamp) - kMostBehind);
    if (states.size() <= kMaxStates) return;
    states.erase(states.begin());
    if (!sync_->warnedStates)
        engine::Console::LogWarning(gameObject().name() + " holds " + std::to_string(kMaxStates) +
                                    " received states; the oldest are dropped.");
    sync_->warnedStates = true;
}

void NetworkObject::LateUpdate() {
    UpdateHasRunAtleastOnce = true;
    RunSync();
    // With no states to apply the late step has nothing to do until some
    // arrive, unless a subclass does more in it: it rests meanwhile, so that
    // the level's many blocks cost a frame nothing.
    // The object's class is asked once which class's late step it runs, not
    // on every frame.
    if (!lateStepAsked_) [[unlikely]] {
        lateStepAsked_ = true;
        lateStepPlain_ = &CallbackClass(engine::callback::kLateUpdate) == &StaticType();
    }
    if (lateStepPlain_ && !HasStates()) RestCallbacks(engine::callback::kLateUpdate);
}

void NetworkObject::DiscardElapsedSerializedStates(double T) {
    if (!sync_) return;
    std::vector<State>& states = sync_->states;
    std::size_t last = 0;
    bool any = false;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (static_cast<double>(states[i].timeStamp) < T) {
            last = i;
            any = true;
        }
    if (any && last >= 1)
        states.erase(states.begin(), states.begin() + static_cast<std::ptrdiff_t>(last));
}

void NetworkObject::RunSync() {
    if (!syncronize || !HasStates()) return;
    std::vector<State>& states = sync_->states;
    if (IsMine()) {
        states.clear();
        return;
    }
    // The owner's time this copy shows, never more than kMostBehind behind the
    // newest state: with a reading of the owner's clock seconds behind (or
    // none yet) the copy stood at the oldest state it held and went nowhere.
    const double newest = static_cast<double>(states.back().timeStamp);
    double T = std::max(Connect::GetInterpTime(Owner()), newest - kMostBehind);
    DiscardElapsedSerializedStates(T);
    if (states.size() == 1) {
        ApplyState(states[0].values);
        return;
    }
    const State& prev = states[0];
    const State& next = states[1];
    double t0 = prev.timeStamp, t1 = next.timeStamp;
    float f = t1 == t0 ? 1.0f : static_cast<float>(1.0 - (t1 - T) / (t1 - t0));
    ApplyState(GetInterpolatedValues(prev, next, f));
}

std::vector<WireValue> NetworkObject::GetInterpolatedValues(const State& prev, const State& next,
                                                            float f) {
    const std::vector<bool>& flags = PropsToTryInterpolate();
    std::vector<WireValue> out(prev.values.size());
    for (std::size_t k = 0; k < out.size(); ++k) {
        const WireValue& p = prev.values[k];
        WireValue n = k < next.values.size() ? next.values[k] : WireValue{};
        bool interp = k < flags.size() && flags[k];
        out[k] = TryInterpolateValue(p, n, interp, f);
    }
    return out;
}

WireValue NetworkObject::TryInterpolateValue(const WireValue& prev, const WireValue& next,
                                             bool interpolate, float f) {
    auto step = [&] { return f > 0.5f ? next : prev; };
    if (!prev.has_value() || !interpolate || prev.type() != next.type()) return step();
    float c = std::clamp(f, 0.0f, 1.0f);
    if (auto* a = std::any_cast<float>(&prev)) return *a + (std::any_cast<float>(next) - *a) * c;
    if (auto* a = std::any_cast<engine::Vector2>(&prev)) {
        auto b = std::any_cast<engine::Vector2>(next);
        return engine::Vector2{a->x + (b.x - a->x) * c, a->y + (b.y - a->y) * c};
    }
    if (auto* a = std::any_cast<engine::Vector3>(&prev)) {
        auto b = std::any_cast<engine::Vector3>(next);
        return engine::Vector3{a->x + (b.x - a->x) * c, a->y + (b.y - a->y) * c,
                               a->z + (b.z - a->z) * c};
    }
    if (auto* a = std::any_cast<engine::Color>(&prev)) {
        auto b = std::any_cast<engine::Color>(next);
        return engine::Color{a->r + (b.r - a->r) * c, a->g + (b.g - a->g) * c,
                             a->b + (b.b - a->b) * c, a->a + (b.a - a->a) * c};
    }
    if (auto* a = std::any_cast<engine::Quaternion>(&prev))
        return engine::Quaternion::Slerp(*a, std::any_cast<engine::Quaternion>(next), c);
    if (auto* a = std::any_cast<ParentedPosition>(&prev))
        return ParentedPosition::Lerp(*a, std::any_cast<ParentedPosition>(next), f);
    return step();
}

void NetworkObject::ApplyState(const std::vector<WireValue>& values) {
    const auto& props = Props();
    try {
        for (std::size_t k = 0; k < values.size() && k < props.size(); ++k)
            props[k]->set(*this, Live(values[k]));
    } catch (const std::exception&) {
        // The rest waits for the next frame.
    }
}

void NetworkObject::DestroyNetworked() {
    Networking::RPC(PID::TargetAll(), RpcSignature::Static<engine::GameObject>("Destroy"), false,
                    &gameObject());
}

void NetworkObject::DestroyNetworkedGameObject() {
    engine::Destroy(gameObject());
}

void NetworkObject::OnApplicationQuit() {
    Registry::IsExiting() = true;
}

void NetworkObject::OnDestroy() {
    // Objects that go with their scene, or with the program, were not destroyed
    // in play: nothing is recorded or sent.
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e || e->IsSceneLoading() || Registry::IsExiting()) return;
    // Asked of the registry without making the sync data of an object that goes.
    const NID id = sync_ ? Nid() : Registry::GetNID(*this);
    if (id == NID::NoID()) return;
    Registry::DestroyedMapObjects().push_back(id);
    if (SyncDestroy || (syncronize && Owner() == PID::MyID()))
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "DestroyNetworkedGameObject"),
                        false);
}

std::vector<WireValue> GetPropertyValues(const std::vector<const engine::PropertyInfo*>& props,
                                         const engine::Object& obj) {
    std::vector<WireValue> out;
    out.reserve(props.size());
    for (const auto* p : props) out.push_back(p->get(obj));
    return out;
}

State CaptureState(const NID& key, NetworkObject& netObj) {
    State s(key, Connect::Timef(), GetPropertyValues(netObj.Props(), netObj));
    for (const auto* p : netObj.Props())
        s.types.emplace_back(TypeSerializer::Instance().FindByType(p->type));
    return s;
}
