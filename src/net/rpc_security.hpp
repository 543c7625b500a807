#pragma once
// Which methods a remote peer may run, and on whose word. A received call names
// its method as text; only methods declared in this table run, and each entry
// says which senders it accepts. An entry names one exact method (name and
// parameter types): other overloads of the name stay closed.
//
// Entries are declared beside a class's registration:
//
//   KAVOX_REGISTER(Block) {
//       AllowedRPC(t, "Damage", &Block::Damage);
//       AllowedRPC(t, "SetOwner", &Block::SetOwner, RpcRule::OwnerOnly);
//   }

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/reflect/type_info.hpp"
#include "net/ids.hpp"

enum class RpcRule {
    Anyone,       // any peer of the session
    HostOnly,     // the host the connection layer knows
    OwnerOnly,    // the owner of the target object (the host for host-owned objects)
    OwnerOrHost,  // the owner or the host
};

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

    // The most frequent calls pass on these exact classes without an entry.
    static bool IsFrequentlyCalledMethod(const engine::TypeInfo& cls, std::string_view name);
    // "Destroy" on a scene object or component class: the engine's destruction,
    // accepted only from the object's owner or the host.
    static bool IsGameObjectDestroyMethod(const engine::TypeInfo& cls, std::string_view name);

    // Whether `sender` satisfies `rule` for a call on `target` (null for none).
    static bool SenderPasses(RpcRule rule, const PID& sender, const engine::Object* target);
};

}  // namespace Networking

template <class C, class R, class... P>
void AllowedRPC(engine::TypeBuilder<C>& t, std::string name, R (C::*fn)(P...),
                RpcRule rule = RpcRule::Anyone) {
    t.Method(name, fn);
    Networking::RPCSecurity::Declare(typeid(C), std::move(name),
                                     {std::type_index(typeid(std::remove_cvref_t<P>))...}, rule);
}

template <class C, class R, class... P>
void AllowedRPC(engine::TypeBuilder<C>& t, std::string name, R (*fn)(P...),
                RpcRule rule = RpcRule::Anyone) {
    t.Static(name, fn);
    Networking::RPCSecurity::Declare(typeid(C), std::move(name),
                                     {std::type_index(typeid(std::remove_cvref_t<P>))...}, rule);
}
