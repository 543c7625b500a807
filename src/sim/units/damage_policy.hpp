#pragma once
// Which peer applies a hit, and whether it tells the others. Every peer runs the
// whole simulation, so one shot is seen hitting on several peers at once: both
// parties are classified by what they are on this peer and the pair is looked up
// in boolean tables (rows: receiver, columns: sender). The tables and their
// reasons are in docs/damage-policy.md.

#include <memory>
#include <vector>

#include "engine/engine.hpp"
#include "net/ids.hpp"

enum class PolicyType : int {
    Hero_Local = 0,
    Hero_Replicant = 1,
    Light_Local_Unit = 2,
    Light_Remote_Unit = 3,
    Heavy_Local_Unit = 4,
    Heavy_ReplicantUnit = 5,
    Scene_Owned = 6,
    Block = 7,
    Doodad = 8,
    Unknown = 9,
    Boss = 10,
};

// One row of a policy table.
struct BoolArray {
    std::vector<bool> values;
};

class DamagePolicy {
  public:
    static constexpr int kTypes = 11;

    std::vector<BoolArray> DamageMatrix;
    std::vector<BoolArray> BurnMatrix;
    std::vector<BoolArray> NetworkedDamageMatrix;
    std::vector<BoolArray> NetworkedBurnMatrix;
    std::vector<BoolArray> DamageDeathMatchMatrix;

    // The game's tables (the same on every peer; read-only).
    static const DamagePolicy* Instance();
    // The tables as the game ships them.
    static DamagePolicy Authored();

    static PolicyType GetPolicyType(const engine::Component* component);
    static PolicyType GetPolicyType(const engine::GameObject* object);
    // The type as peer `viewer` classifies the party (what it owns is local there).
    static PolicyType GetPolicyTypeAs(const engine::Component* component, const PID& viewer);
    static PolicyType GetPolicyTypeAs(const engine::GameObject* object, const PID& viewer);
    // Whether a peer that classifies the pair so decides the hit: it applies it
    // and tells the others (the types are that peer's view of the parties).
    static bool IsDecider(PolicyType reciever, PolicyType sender);
    // Inside a received hit (a unit's Damage, Knock or HeadShot, or the message
    // "Damage"): whether its sender is the peer the policy names as the decider of
    // that hit, judged by what that peer owns. A hit forwarded by any other peer
    // is forged or mistaken and must change nothing. Outside a remote call: true.
    static bool IsForwardedFromDecider(const engine::Component* reciever,
                                       const engine::Component* sender);
    static bool IsForwardedFromDecider(const engine::GameObject* reciever,
                                       const engine::Component* sender);
    static bool AcceptDamage(PolicyType reciever, PolicyType sender);
    static bool AcceptBurn(PolicyType reciever, PolicyType sender);
    static bool NetworkDamage(PolicyType reciever, PolicyType sender);
    static bool NetworkBurn(PolicyType reciever, PolicyType sender);
    // Throws std::out_of_range for a table too small for the types asked.
    static bool CheckMatrix(PolicyType reciever, PolicyType sender,
                            const std::vector<BoolArray>& matrix, bool undefinedValue);
};
