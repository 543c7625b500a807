#pragma once
// Which methods a remote peer may run, and on whose word. A received call names
// its method as text; only methods declared in this table run, and each entry
// says which senders it accepts. An entry names one exact method (name and
// parameter types): other overloads of the name stay closed.
//
// Entries are declared beside a class's registration, each with its rule:
//
//   KAVOX_REGISTER(Block) {
//       AllowedRPC(t, "Damage", &Block::Damage, RpcRule::Anyone);
//       AllowedRPC(t, "SetOwner", &Block::SetOwner, RpcRule::OwnerOrHost);
//   }
//
// An entry without a rule takes the strictest one: the target's owner for a
// method of an object, the host for a static method.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/reflect/type_info.hpp"
#include "net/ids.hpp"
#include "net/wire_value.hpp"

enum class RpcRule {
    Anyone,       // any peer of the session
    HostOnly,     // the host the connection layer knows
    OwnerOnly,    // the owner of the target object (the host for host-owned objects)
    OwnerOrHost,  // the owner or the host
    Self,         // the peer the call names: its first peer-id argument is the sender
    SelfOrHost,   // the peer the call names, or the host
    // The join sync: only while the sender's join sync to this peer runs (from the
    // request this peer sent it until its completion call).
    HostDuringJoinSync,    // ... and only from the host
    SelfDuringJoinSync,    // ... and only from the peer the call names
    OwnersDuringJoinSync,  // ... from any peer; each entry counts only for what it owns
};

std::string_view RuleName(RpcRule rule);

struct AllowedEntry {
    std::type_index cls;
    std::string name;
    std::vector<std::type_index> parameters;
    RpcRule rule;
};

namespace Networking {

class RPCSecurity {
  public:
    static void Declare(std::type_index cls, std::string name,
                        std::vector<std::type_index> parameters, RpcRule rule);

    // The entry that admits this method of this class: its own, or that of the
    // declaration it overrides (same name and parameters on a base class).
    static const AllowedEntry* Find(const engine::TypeInfo& cls, const engine::MethodInfo& m);
    // The rule a call of `m` on `cls` runs under, or none when it is closed.
    static std::optional<RpcRule> RuleFor(const engine::TypeInfo& cls, const engine::MethodInfo& m);
    // Whether any method of this name on the class is open. A name the class does
    // not have logs "Method <class>.<name> does not exist." and is refused.
    static bool IsAllowed(const engine::TypeInfo& cls, std::string_view name);

    // The most frequent calls pass on these exact classes without an entry (under
    // the strictest rule, as an entry without a rule would).
    static bool IsFrequentlyCalledMethod(const engine::TypeInfo& cls, std::string_view name);
    // "Destroy" on a scene object or component class: the engine's destruction,
    // accepted only from the object's owner or the host.
    static bool IsGameObjectDestroyMethod(const engine::TypeInfo& cls, std::string_view name);

    // Whether `sender` satisfies `rule` for a call on `target` (null for none)
    // with these decoded arguments.
    static bool SenderPasses(RpcRule rule, const PID& sender, const engine::Object* target,
                             std::span<const engine::Value> args = {});
    // Whether `sender`'s join sync to this peer is running now.
    static bool JoinSyncRunning(const PID& sender);

    // A refused call: logs "Refused <kind> from peer <sender>: <why>" the first
    // time this sender is refused this kind of call on this peer, and nothing
    // the times after (a peer that keeps sending cannot fill the log).
    static void LogRefusal(const PID& sender, const std::string& kind, const std::string& why);
};

}  // namespace Networking

template <class C, class R, class... P>
void AllowedRPC(engine::TypeBuilder<C>& t, std::string name, R (C::*fn)(P...),
                RpcRule rule = RpcRule::OwnerOnly) {
    t.Method(name, fn);
    Networking::RPCSecurity::Declare(typeid(C), std::move(name),
                                     {std::type_index(typeid(std::remove_cvref_t<P>))...}, rule);
}

template <class C, class R, class... P>
void AllowedRPC(engine::TypeBuilder<C>& t, std::string name, R (*fn)(P...),
                RpcRule rule = RpcRule::HostOnly) {
    t.Static(name, fn);
    Networking::RPCSecurity::Declare(typeid(C), std::move(name),
                                     {std::type_index(typeid(std::remove_cvref_t<P>))...}, rule);
}
