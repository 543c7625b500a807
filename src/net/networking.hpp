#pragma once
// The entry points game code makes remote calls through. A call names its method
// with an RpcSignature: an object and a method name, or a class and a static
// method name. Arguments follow the signature; the flag `immediate` comes before
// them (a trailing flag would be ambiguous after the arguments).
//
//   Networking::RPC(PID::TargetAll(), RpcSignature(block, "Damage"), false, damage);
//   Networking::AdminRPC(peer, false, RpcSignature::Static<Registry>("SyncedWith"), me);

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/component.hpp"
#include "engine/object/ref.hpp"
#include "net/rpc_controller.hpp"
#include "net/serialize.hpp"
#include "net/type_serializer.hpp"

struct RpcSignature {
    engine::Object* target = nullptr;
    const engine::TypeInfo* cls = nullptr;
    std::string method;

    RpcSignature(engine::Object& target_, std::string method_)
        : target(&target_), method(std::move(method_)) {}
    template <class C>
    static RpcSignature Static(std::string method) {
        RpcSignature s;
        s.cls = &C::StaticType();
        s.method = std::move(method);
        return s;
    }

    MethodDescriptor Descriptor() const { return MethodDescriptor{method, cls, cls != nullptr}; }

  private:
    RpcSignature() = default;
};

namespace Networking {

namespace detail {

struct Boxed {
    std::vector<TypeRef> types;
    std::vector<WireValue> values;
};

template <class A>
void BoxOne(Boxed& b, A&& a) {
    using D = std::remove_cvref_t<A>;
    if constexpr (wire::IsObjectPtr<D>) {
        b.types.emplace_back(&wire::EntryOf<D>());
        b.values.emplace_back(static_cast<engine::Object*>(
            const_cast<std::remove_cv_t<std::remove_pointer_t<D>>*>(a)));
    } else if constexpr (wire::IsRef<D>::value) {
        BoxOne(b, a.get());
    } else if constexpr (std::is_same_v<D, const char*> || std::is_array_v<D>) {
        b.types.emplace_back(TypeSerializer::Instance().FindByType(typeid(std::string)));
        b.values.emplace_back(std::string(a));
    } else {
        b.types.emplace_back(TypeSerializer::Instance().FindByType(typeid(D)));
        b.values.emplace_back(D(std::forward<A>(a)));
    }
}

template <class... A>
Boxed Box(A&&... args) {
    Boxed b;
    (BoxOne(b, std::forward<A>(args)), ...);
    return b;
}

void Call(const PID& target, const RpcSignature& sig, const CallFlags& flags, const Boxed& args);

}  // namespace detail

// Plain form.
template <class... A>
void RPC(const PID& target, const RpcSignature& sig, bool immediate, A&&... args) {
    detail::Call(target, sig, CallFlags{false, immediate, true, false, false},
                 detail::Box(std::forward<A>(args)...));
}
// With the session flag.
template <class... A>
void RPC(const PID& target, bool immediate, bool ignoreSessionID, const RpcSignature& sig,
         A&&... args) {
    detail::Call(target, sig, CallFlags{false, immediate, true, ignoreSessionID, false},
                 detail::Box(std::forward<A>(args)...));
}
// With the execution delay (0.5 s later on every peer).
template <class... A>
void RPC(const PID& target, bool immediate, bool ignoreSessionID, bool addExecutionDelay,
         const RpcSignature& sig, A&&... args) {
    detail::Call(target, sig, CallFlags{addExecutionDelay, immediate, true, ignoreSessionID, false},
                 detail::Box(std::forward<A>(args)...));
}
// Travels the same road as RPC.
template <class... A>
void UnreliableRPC(const PID& target, bool immediate, bool ignoreSessionID, const RpcSignature& sig,
                   A&&... args) {
    detail::Call(target, sig, CallFlags{false, immediate, false, ignoreSessionID, false},
                 detail::Box(std::forward<A>(args)...));
}
// Joins and syncs: always immediate, and passes the join-sync gate.
template <class... A>
void AdminRPC(const PID& target, bool ignoreSessionID, const RpcSignature& sig, A&&... args) {
    detail::Call(target, sig, CallFlags{false, true, true, ignoreSessionID, true},
                 detail::Box(std::forward<A>(args)...));
}
// A method with a result: the result is dropped on every peer.
template <class... A>
void RPC2(const PID& target, const RpcSignature& sig, bool immediate, A&&... args) {
    detail::Call(target, sig, CallFlags{false, immediate, true, false, false},
                 detail::Box(std::forward<A>(args)...));
}

// While set, received calls wait. Setting it first sends every queued call.
bool PauseStream();
void SetPauseStream(bool paused);
// Unscaled time of the last unpause.
double LastSceneLoadTime();

int RandomSeed();
void SetSeed(int seed);

}  // namespace Networking
