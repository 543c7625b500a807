#include "units/damage_policy.hpp"

#include <stdexcept>
#include <string_view>

#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/rpc_controller.hpp"
#include "objects/level_object_kinds.hpp"
#include "rules/game_mode_controller.hpp"
#include "terrain/block.hpp"
#include "units/kind_names.hpp"
#include "units/networked_unit.hpp"

namespace {

bool AnyInTree(const engine::GameObject& go, std::initializer_list<std::string_view> names) {
    for (engine::Component* c : go.GetComponentsInChildren<engine::Component>(true))
        if (IsAnyKindNamed(*c, names)) return true;
    return false;
}

using P = PolicyType;

bool IsLocalParty(P p) {
    return p == P::Hero_Local || p == P::Light_Local_Unit || p == P::Heavy_Local_Unit;
}
bool IsRemoteParty(P p) {
    return p == P::Hero_Replicant || p == P::Light_Remote_Unit || p == P::Heavy_ReplicantUnit;
}
bool IsHero(P p) {
    return p == P::Hero_Local || p == P::Hero_Replicant;
}

// Apply a hit here? The peer that owns the sender decides its hits; a hit from
// something every peer runs alike (the scene, blocks, doodads, bosses) is decided
// by the peer that owns the receiver, or by every peer when nobody owns that.
bool Apply(P r, P s, bool deathMatch) {
    if (deathMatch && IsHero(r) && IsHero(s)) return r == P::Hero_Local;  // the victim decides
    if (IsLocalParty(s)) return true;
    if (IsRemoteParty(s)) return false;
    return !IsRemoteParty(r);
}

// Tell the others about a hit applied here? Whenever this peer decided for
// someone else's copy: every hit a local sender made on anything, and every hit a
// shared sender made on a unit owned here.
bool Forward(P r, P s) {
    if (IsHero(r) && IsHero(s)) return true;  // deathmatch: the victim tells the shooter
    if (IsLocalParty(s)) return true;
    if (IsRemoteParty(s)) return false;
    // A tank is a heavy local unit on every peer, so every peer applies a
    // shared sender's hit on it itself, as on a block, and nobody tells.
    return IsLocalParty(r) && r != P::Heavy_Local_Unit;
}

std::vector<BoolArray> Table(bool (*f)(P, P, bool), bool deathMatch) {
    std::vector<BoolArray> m(DamagePolicy::kTypes);
    for (int r = 0; r < DamagePolicy::kTypes; ++r)
        for (int s = 0; s < DamagePolicy::kTypes; ++s)
            m[r].values.push_back(f(static_cast<P>(r), static_cast<P>(s), deathMatch));
    return m;
}

}  // namespace

DamagePolicy DamagePolicy::Authored() {
    DamagePolicy p;
    p.DamageMatrix = Table(Apply, false);
    p.BurnMatrix = Table(Apply, false);
    p.DamageDeathMatchMatrix = Table(Apply, true);
    auto fwd = +[](P r, P s, bool) { return Forward(r, s); };
    p.NetworkedDamageMatrix = Table(fwd, false);
    p.NetworkedBurnMatrix = Table(fwd, false);
    return p;
}

const DamagePolicy* DamagePolicy::Instance() {
    // Read-only and the same for every peer in the process.
    static const DamagePolicy instance = Authored();
    return &instance;
}

namespace {
// Whether `viewer` owns the object (the host owns the host group's objects).
bool OwnedBy(const NetworkObject& n, const PID& viewer) {
    if (viewer == PID::MyID()) return n.IsMine();
    if (n.Owner() == PID::TargetServer()) return viewer == Connect::HostID();
    return n.Owner() == viewer;
}
}  // namespace

PolicyType DamagePolicy::GetPolicyType(const engine::Component* c) {
    return GetPolicyTypeAs(c, PID::MyID());
}

PolicyType DamagePolicy::GetPolicyTypeAs(const engine::Component* c, const PID& viewer) {
    if (c != nullptr) {
        if (dynamic_cast<const Block*>(c) != nullptr || IsKindNamed(*c, "BossBlockWeapon"))
            return P::Block;
        if (IsAnyKindNamed(*c, {"Mech", "Boss", "MechWeapon"})) return P::Boss;
        if (auto* u = dynamic_cast<const NetworkedUnit*>(c)) {
            auto* unit = const_cast<NetworkedUnit*>(u);
            // An enemy is decided where it is owned: a brain's unit owned here is
            // a local mook, and so is one owned here that has no brain yet (it
            // would otherwise be remote on every peer and decided by none).
            const bool mine = OwnedBy(*u, viewer);
            if (unit->IsEnemy()) return mine ? P::Light_Local_Unit : P::Light_Remote_Unit;
            if (IsKindNamed(*c, "TestMarvadiAnim")) return mine ? P::Hero_Local : P::Hero_Replicant;
        }
        if (IsKindNamed(*c, "Parachute")) {
            // The parachute hangs in its wearer's hierarchy.
            auto* wearer = c->GetComponentInParent<NetworkedUnit>(true);
            bool localMook = wearer != nullptr &&
                             (wearer->enemyAI || wearer->enemyAIOnChildOrParent) &&
                             OwnedBy(*wearer, viewer);
            return localMook ? P::Light_Local_Unit : P::Light_Remote_Unit;
        }
    }
    if (c == nullptr) return P::Unknown;
    if (dynamic_cast<const MapController*>(c) != nullptr || IsKindNamed(*c, "HiddenExplosives"))
        return P::Scene_Owned;
    if (dynamic_cast<const Doodad*>(c) != nullptr || IsKindNamed(*c, "DoodadPiece"))
        return P::Doodad;
    if (IsAnyKindNamed(*c, {"HeroTransport", "Mine"})) return P::Scene_Owned;
    if (IsKindNamed(*c, "BossPiece")) return P::Boss;
    return P::Unknown;
}

PolicyType DamagePolicy::GetPolicyType(const engine::GameObject* go) {
    return GetPolicyTypeAs(go, PID::MyID());
}

PolicyType DamagePolicy::GetPolicyTypeAs(const engine::GameObject* go, const PID&) {
    // What a scene object is does not depend on who looks at it.
    if (go == nullptr) return P::Unknown;
    if (go->GetComponentInChildren<Block>(true) != nullptr) return P::Block;
    if (go->GetComponentInChildren<Doodad>(true) != nullptr || AnyInTree(*go, {"DoodadPiece"}))
        return P::Doodad;
    // A tank is a heavy local unit on every peer, whoever owns it.
    if (AnyInTree(*go, {"Tank"})) return P::Heavy_Local_Unit;
    if (AnyInTree(*go, {"BossPiece", "Boss"})) return P::Boss;
    return P::Unknown;
}

bool DamagePolicy::IsDecider(PolicyType reciever, PolicyType sender) {
    return AcceptDamage(reciever, sender) && NetworkDamage(reciever, sender);
}

bool DamagePolicy::IsForwardedFromDecider(const engine::Component* reciever,
                                          const engine::Component* sender) {
    PID from = RPCController::LastSender();
    // Not a remote call, or this peer's own call: the policy was asked already.
    if (!from.present() || from == PID::MyID()) return true;
    return IsDecider(GetPolicyTypeAs(reciever, from), GetPolicyTypeAs(sender, from));
}

bool DamagePolicy::IsForwardedFromDecider(const engine::GameObject* reciever,
                                          const engine::Component* sender) {
    PID from = RPCController::LastSender();
    if (!from.present() || from == PID::MyID()) return true;
    return IsDecider(GetPolicyTypeAs(reciever, from), GetPolicyTypeAs(sender, from));
}

bool DamagePolicy::CheckMatrix(PolicyType r, PolicyType s, const std::vector<BoolArray>& m,
                               bool undefinedValue) {
    if (r == P::Unknown || s == P::Unknown) return undefinedValue;
    return m.at(static_cast<std::size_t>(r)).values.at(static_cast<std::size_t>(s));
}

bool DamagePolicy::AcceptDamage(PolicyType r, PolicyType s) {
    const DamagePolicy* p = Instance();
    return CheckMatrix(
        r, s, GameModeController::IsDeathMatchMode() ? p->DamageDeathMatchMatrix : p->DamageMatrix,
        true);
}
bool DamagePolicy::AcceptBurn(PolicyType r, PolicyType s) {
    return CheckMatrix(r, s, Instance()->BurnMatrix, true);
}
bool DamagePolicy::NetworkDamage(PolicyType r, PolicyType s) {
    return CheckMatrix(r, s, Instance()->NetworkedDamageMatrix, false);
}
bool DamagePolicy::NetworkBurn(PolicyType r, PolicyType s) {
    return CheckMatrix(r, s, Instance()->NetworkedBurnMatrix, false);
}
