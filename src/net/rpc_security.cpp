/*
 * Keeps the table of methods that peers may call and decides whether a given sender satisfies a
 * method's rule. Declare fills the table; Find looks up the exact overload on a class or its bases
 * through a per-thread cache, and RuleFor turns the result into a rule, or none for a closed
 * method. SenderPasses then weighs that rule against the sender, the host, the target's owner, the
 * arguments and the join sync. LogRefusal reports a refusal once per sender and kind.
 */
#include "net/rpc_security.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/engine.hpp"
#include "net/connect.hpp"
#include "net/connection_layer.hpp"
#include "net/network_object.hpp"

namespace {
// The refusals logged on this peer: a sender's byte and the kind of call.
engine::EngineLocal<std::set<std::pair<std::uint8_t, std::string>>> g_refusalsLogged;

// Built on first use, so a Declare that runs during another source file's static initialisation
// still finds a constructed vector.
std::vector<AllowedEntry>& table() {
    static std::vector<AllowedEntry> t;
    return t;
}

constexpr std::array<std::string_view, 7> kFrequentNames = {
    "RecieveStatesRPC", "Sync", "SetCheckPointInternal", "Ping", "Ping", "ReactivateInternal",
    "ActuallyCollapse"};
constexpr std::array<std::string_view, 8> kFrequentClasses = {
    "SyncController",       "HeroController", "PingController", "CheckPoint",
    "StatisticsController", "BarrelBlock",    "BrickBlock",     "DirtBlock"};

// The network object that decides for `o`: itself, or the first on its scene object.
const NetworkObject* DeciderOf(const engine::Object* o) {
    if (!o) return nullptr;
    // Tested before the component case, so a component that is itself a network object answers
    // with its own owner and not that of the first one beside it.
    if (auto* n = dynamic_cast<const NetworkObject*>(o)) return n;
    if (auto* c = dynamic_cast<const engine::Component*>(o))
        return c->gameObject().GetComponent<NetworkObject>();
    if (auto* g = dynamic_cast<const engine::GameObject*>(o))
        return g->GetComponent<NetworkObject>();
    return nullptr;
}
}  // namespace

std::string_view RuleName(RpcRule rule) {
    switch (rule) {
        case RpcRule::Anyone:
            return "any peer";
        case RpcRule::HostOnly:
            return "the host";
        case RpcRule::OwnerOnly:
            return "the owner";
        case RpcRule::OwnerOrHost:
            return "the owner or the host";
        case RpcRule::Self:
            return "the peer it names";
        case RpcRule::SelfOrHost:
            return "the peer it names or the host";
        case RpcRule::HostDuringJoinSync:
            return "the host, during its join sync";
        case RpcRule::SelfDuringJoinSync:
            return "the peer it names, during its join sync";
        case RpcRule::OwnersDuringJoinSync:
            return "each object's owner, during its join sync";
    }
    return "?";
}

namespace Networking {

// Appends without looking for duplicates. For the same class, name and parameters the search stops
// at the earliest entry, so a later one with another rule has no effect.
void RPCSecurity::Declare(std::type_index cls, std::string name,
                          std::vector<std::type_index> parameters, RpcRule rule) {
    table().push_back(AllowedEntry{cls, std::move(name), std::move(parameters), rule});
}

namespace {
// The search through the whole table, up the class's bases.
const AllowedEntry* Search(const engine::TypeInfo& cls, const engine::MethodInfo& m) {
    // The name first: comparing two classes may compare their mangled names.
    for (const engine::TypeInfo* t = &cls; t; t = t->base())
        for (const AllowedEntry& e : table())
            if (e.name == m.name && e.cls == t->type() && e.parameters == m.parameters) return &e;
    return nullptr;
}

// What the search found for a class and a method, kept on each thread: every
// received call asks, and the search reads the whole table for each class up the
// chain. An answer is used only while the table has the size it had and the
// method the name and parameters it had (the answer depends on nothing else).
struct FoundEntry {
    const AllowedEntry* entry = nullptr;
    // Growing the table may move its entries and leave the kept pointer dangling; a changed size
    // forces a new search before that pointer is used.
    std::size_t tableSize = 0;
    std::string name;
    std::vector<std::type_index> parameters;
};
struct ClassAndMethod {
    const engine::TypeInfo* cls;
    const engine::MethodInfo* method;
    bool operator==(const ClassAndMethod&) const = default;
};
struct ClassAndMethodHash {
    std::size_t operator()(const ClassAndMethod& k) const {
        return std::hash<const void*>()(k.cls) * 31 + std::hash<const void*>()(k.method);
    }
};
}  // namespace

const AllowedEntry* RPCSecurity::Find(const engine::TypeInfo& cls, const engine::MethodInfo& m) {
    thread_local std::unordered_map<ClassAndMethod, FoundEntry, ClassAndMethodHash> found;
    FoundEntry& f = found[ClassAndMethod{&cls, &m}];
    // Size 0 marks a slot just made by the lookup above. A null answer is kept too, so repeated
    // calls to a closed method also skip the search until the table grows.
    if (f.tableSize != table().size() || f.tableSize == 0 || f.name != m.name ||
        f.parameters != m.parameters) {
        f.entry = Search(cls, m);
        f.tableSize = table().size();
        f.name = m.name;
        f.parameters = m.parameters;
    }
    return f.entry;
}

// A declared entry wins over the frequent-call default: "Ping" on PingController runs under its
// entry's rule if it has one, otherwise under OwnerOnly. "Destroy" gets no default here, though
// IsAllowed passes it.
std::optional<RpcRule> RPCSecurity::RuleFor(const engine::TypeInfo& cls,
                                            const engine::MethodInfo& m) {
    if (const AllowedEntry* e = Find(cls, m)) return e->rule;
    if (IsFrequentlyCalledMethod(cls, m.name)) return RpcRule::OwnerOnly;
    return std::nullopt;
}

bool RPCSecurity::IsAllowed(const engine::TypeInfo& cls, std::string_view name) {
    // Comes before the method lookup, so these names pass without a warning even where the class
    // registers no such method.
    if (IsFrequentlyCalledMethod(cls, name) || IsGameObjectDestroyMethod(cls, name)) return true;
    std::vector<const engine::MethodInfo*> found = cls.FindMethods(name);
    if (found.empty()) {
        engine::Console::LogWarning("Method " + cls.name() + "." + std::string(name) +
                                    " does not exist.");
        return false;
    }
    // One open overload is enough here; which overload may run, and for whom, is settled by
    // RuleFor.
    return std::any_of(found.begin(), found.end(),
                       [&](const engine::MethodInfo* m) { return Find(cls, *m) != nullptr; });
}

// Any listed name passes on any listed class, not in fixed pairs. The class name must match
// exactly, so a derived class does not inherit this.
bool RPCSecurity::IsFrequentlyCalledMethod(const engine::TypeInfo& cls, std::string_view name) {
    return std::find(kFrequentNames.begin(), kFrequentNames.end(), name) != kFrequentNames.end() &&
           std::find(kFrequentClasses.begin(), kFrequentClasses.end(), cls.name()) !=
               kFrequentClasses.end();
}

bool RPCSecurity::IsGameObjectDestroyMethod(const engine::TypeInfo& cls, std::string_view name) {
    return name == "Destroy" &&
           (cls.IsA(engine::GameObject::StaticType()) || cls.IsA(engine::Component::StaticType()));
}

bool RPCSecurity::JoinSyncRunning(const PID& sender) {
    ConnectionLayer* layer = Connect::Layer();
    // Without a connection layer or a record of the sender no sync counts as running, so the
    // join-sync rules refuse.
    const IDWrapper* rec = layer ? layer->FindPeer(sender) : nullptr;
    return rec && rec->ReceivingSyncStateFromPlayer();
}

void RPCSecurity::LogRefusal(const PID& sender, const std::string& kind, const std::string& why) {
    const std::uint8_t byte = sender.present() ? sender.AsByte() : PID::NoID().AsByte();
    // The reason is not part of the key: a second refusal of the same kind for another reason
    // stays silent. Absent senders share the NoID byte.
    if (!g_refusalsLogged.get().emplace(byte, kind).second) return;
    engine::Console::LogWarning("Refused " + kind + " from peer " +
                                (sender.present() ? sender.ToString() : std::string("?")) + ": " +
                                why);
}

bool RPCSecurity::SenderPasses(RpcRule rule, const PID& sender, const engine::Object* target,
                               std::span<const engine::Value> args) {
    // Precedes the switch, so even Anyone needs a known sender.
    if (!sender.present()) return false;
    PID host = Connect::HostID();
    bool isHost = host.present() && sender == host;
    auto named = [&] {
        for (const engine::Value& a : args)
            if (const PID* p = a.get_if<PID>()) return p->present() && *p == sender;
        return false;
    };
    switch (rule) {
        case RpcRule::Anyone:
            return true;
        case RpcRule::HostOnly:
            return isHost;
        case RpcRule::Self:
            return named();
        case RpcRule::SelfOrHost:
            return isHost || named();
        case RpcRule::HostDuringJoinSync:
            return isHost && JoinSyncRunning(sender);
        case RpcRule::SelfDuringJoinSync:
            return named() && JoinSyncRunning(sender);
        case RpcRule::OwnersDuringJoinSync:
            // Tests only that the sync runs; ownership is not looked at here.
            return JoinSyncRunning(sender);
        case RpcRule::OwnerOnly:
        case RpcRule::OwnerOrHost:
            break;
    }
    const NetworkObject* decider = DeciderOf(target);
    // A target that is null or has no network object counts as owned by the host.
    PID owner = decider ? decider->Owner() : PID::TargetServer();
    // TargetServer stands for the host, so it is matched through isHost and not against the
    // sender's id. With owner 3 and host 1, sender 1 fails OwnerOnly but passes OwnerOrHost.
    bool isOwner = owner == PID::TargetServer() ? isHost : sender == owner;
    if (rule == RpcRule::OwnerOnly) return isOwner;
    return isOwner || isHost;
}

}  // namespace Networking
