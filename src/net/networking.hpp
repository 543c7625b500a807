#pragma once
// The entry points game code makes remote calls through. A call names its method
// with an RpcSignature: an object and a method name, or a class and a static
// method name. Arguments follow the signature; the flag `immediate` comes before
// them (a trailing flag would be ambiguous after the arguments).
//
//   Networking::RPC(PID::TargetAll(), RpcSignature(block, "Damage"), false, damage);
//   Networking::AdminRPC(peer, false, RpcSignature::Static<Registry>("SyncedWith"), me);

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/component.hpp"
#include "engine/object/ref.hpp"
#include "net/parameter_list.hpp"
#include "net/rpc_controller.hpp"
#include "net/serialize.hpp"
#include "net/type_serializer.hpp"

struct Ack;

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

// A call's arguments written as their records while the call is made, each by
// its static type: the same bytes the run-time table writes for the boxed
// values, without boxing them. A type with no writer of its own is boxed and
// written by the table. The writer is one kept for the purpose (on each thread),
// with the object registry that object references are written by.
class ArgumentBytes {
  public:
    ArgumentBytes();
    // The arguments written at the end of `into` (a call's record begun in
    // place, say), which must outlive this; it keeps the object registry's
    // resolver. Made and dropped inline: nothing of its own is set up.
    KAVOX_WIRE_INLINE explicit ArgumentBytes(WireWriter& into)
        : writer_(&into), from_(into.size()) {
        into.SetResolver(kRegistryResolver);
    }
    // The arguments of a call being made to `target`: when it leaves this peer,
    // its record is begun where it travels (the batch of the first peer it goes
    // to) and the arguments are written straight into it; Send sends the call.
    // The three must outlive this.
    ArgumentBytes(const PID& target, const RpcSignature& sig, const CallFlags& flags);
    KAVOX_WIRE_INLINE ~ArgumentBytes() {
        if (inPlace_ || release_) Release();
    }
    ArgumentBytes(const ArgumentBytes&) = delete;
    ArgumentBytes& operator=(const ArgumentBytes&) = delete;

    WireWriter& writer() { return *writer_; }
    std::span<const std::uint8_t> view() const { return writer_->view().subspan(from_); }
    // The first acknowledgement among the arguments, or none.
    const Ack* ack = nullptr;
    // Sends the call this was made for, with the arguments written.
    void Send();

    // A call whose record is being written in place (the thread's own).
    struct InPlace;

    // The object registry's resolver, which object references among the
    // arguments are written by.
    static const ObjectResolver* const kRegistryResolver;

  private:
    // Takes back a record begun in place and not sent, and frees the thread's
    // kept writer.
    void Release();
    // The writer of its own, made only when the thread's kept one is in use.
    WireWriter& Own();

    std::unique_ptr<WireWriter> own_;
    WireWriter* writer_ = nullptr;
    bool* release_ = nullptr;
    std::size_t from_ = 0;
    const PID* target_ = nullptr;
    const RpcSignature* sig_ = nullptr;
    const CallFlags* flags_ = nullptr;
    InPlace* inPlace_ = nullptr;
};

// Whether the static writer writes a value of D as the table writes it boxed.
template <class D>
constexpr bool HasStaticWriter() {
    if constexpr (wire::IsObjectPtr<D> || wire::IsRef<D>::value || std::is_enum_v<D> ||
                  HasWireTraits<D>) {
        return true;
    } else if constexpr (wire::IsVector<D>::value) {
        // The table has arrays of plain objects only, not of a class's pointers.
        using E = typename D::value_type;
        return std::is_enum_v<E> || std::is_same_v<E, engine::Object*> ||
               (HasWireTraits<E> && !wire::IsObjectPtr<E>);
    } else {
        return false;
    }
}

template <class A>
void WriteArgument(ArgumentBytes& out, const A& a) {
    using D = std::remove_cvref_t<A>;
    WireWriter& w = out.writer();
    if constexpr (wire::IsObjectPtr<D>) {
        // Boxed as a plain object: a missing one names no class of its own.
        wire::Serialize(static_cast<engine::Object*>(
                            const_cast<std::remove_cv_t<std::remove_pointer_t<D>>*>(a)),
                        w);
    } else if constexpr (wire::IsRef<D>::value) {
        WriteArgument(out, a.get());
    } else if constexpr (std::is_same_v<D, const char*> || std::is_array_v<D>) {
        w.U8(WireTraits<std::string>::Key);
        w.Text(std::string_view(a));
    } else if constexpr (std::is_same_v<D, Ack>) {
        if (!out.ack) out.ack = &a;
        wire::Serialize(a, w);
    } else if constexpr (HasStaticWriter<D>()) {
        wire::Serialize(a, w);
    } else {
        const WireValue boxed{D(a)};
        SerializeObjectWithType(boxed, TypeRef(TypeSerializer::Instance().FindByType(typeid(D))),
                                w);
    }
}

template <class... A>
void WriteArguments(ArgumentBytes& out, const A&... args) {
    (WriteArgument(out, args), ...);
}

void Call(const PID& target, const RpcSignature& sig, const CallFlags& flags,
          const ArgumentBytes& args);

template <class... A>
void Make(const PID& target, const RpcSignature& sig, const CallFlags& flags, const A&... args) {
    ArgumentBytes call(target, sig, flags);
    WriteArguments(call, args...);
    call.Send();
}

}  // namespace detail

// Plain form.
template <class... A>
void RPC(const PID& target, const RpcSignature& sig, bool immediate, A&&... args) {
    detail::Make(target, sig, CallFlags{false, immediate, true, false, false}, args...);
}
// With the session flag.
template <class... A>
void RPC(const PID& target, bool immediate, bool ignoreSessionID, const RpcSignature& sig,
         A&&... args) {
    detail::Make(target, sig, CallFlags{false, immediate, true, ignoreSessionID, false}, args...);
}
// With the execution delay (0.5 s later on every peer).
template <class... A>
void RPC(const PID& target, bool immediate, bool ignoreSessionID, bool addExecutionDelay,
         const RpcSignature& sig, A&&... args) {
    detail::Make(target, sig, CallFlags{addExecutionDelay, immediate, true, ignoreSessionID, false},
                 args...);
}
// Travels the same road as RPC.
template <class... A>
void UnreliableRPC(const PID& target, bool immediate, bool ignoreSessionID, const RpcSignature& sig,
                   A&&... args) {
    detail::Make(target, sig, CallFlags{false, immediate, false, ignoreSessionID, false}, args...);
}
// Joins and syncs: always immediate, and passes the join-sync gate.
template <class... A>
void AdminRPC(const PID& target, bool ignoreSessionID, const RpcSignature& sig, A&&... args) {
    detail::Make(target, sig, CallFlags{false, true, true, ignoreSessionID, true}, args...);
}
// A method with a result: the result is dropped on every peer.
template <class... A>
void RPC2(const PID& target, const RpcSignature& sig, bool immediate, A&&... args) {
    detail::Make(target, sig, CallFlags{false, immediate, true, false, false}, args...);
}

// While set, received calls wait. Setting it first sends every queued call.
bool PauseStream();
void SetPauseStream(bool paused);
// Unscaled time of the last unpause.
double LastSceneLoadTime();

int RandomSeed();
void SetSeed(int seed);

}  // namespace Networking
