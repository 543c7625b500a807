#pragma once
// The stable keys of the wire: every registered type's key byte, wire name and
// whether a missing value of it can travel. The keys are the wire format itself
// and never change; the areas that own the types register their encodings
// under these names (see wire_registration.hpp), and the table refuses to build
// when a key has no registration.

#include <cstdint>
#include <string_view>

namespace wire {

struct StableKey {
    std::uint8_t key;
    std::string_view name;
    // Whether a missing value of the type can travel (as a NullWrapper).
    bool isReference;
};

inline constexpr std::uint8_t kFirstKey = 2;
inline constexpr std::uint8_t kLastKey = 49;

inline constexpr StableKey kStableKeys[] = {
    {2, "engine.Color", false},
    {3, "engine.Vector2", false},
    {4, "engine.Vector3", false},
    {5, "engine.Quaternion", false},
    {6, "string", true},
    {7, "NullWrapper", false},
    {8, "byte", false},
    {9, "float", false},
    {10, "short", false},
    {11, "int", false},
    {12, "bool", false},
    {13, "ulong", false},
    {14, "long", false},
    {15, "uint", false},
    {16, "char", false},
    {17, "double", false},
    {18, "ParentedPosition", false},
    {19, "int[]", true},
    {20, "byte[]", true},
    {21, "float[]", true},
    {22, "bool[]", true},
    {23, "double[]", true},
    {24, "MessageInfo", true},
    {25, "NonStaticRPCObject", true},
    {26, "StaticRPCObject", true},
    {27, "engine.Object", true},
    {28, "VantorStream", true},
    {29, "type", true},
    {30, "GridPoint", true},
    {31, "ActionObject", true},
    {32, "DamageObject", true},
    {33, "RevaZedLobby", true},
    {34, "MatchMakingServerRequest", true},
    {35, "RevaZedID", true},
    {36, "IPEndPoint", true},
    {37, "SID", true},
    {38, "PID", true},
    {39, "NID", false},
    // The enumeration base type: every registered enumeration is written under it.
    {40, "enum", false},
    {41, "Ack", true},
    {42, "WorldMapProgressSaveSlot", true},
    {43, "HeroDeathCounter", true},
    {44, "MookDeathCounter", true},
    {45, "WorldMapProgress", true},
    {46, "TerritoryProgress", true},
    {47, "GameState", true},
    {48, "State", true},
    {49, "Registry.ReplacementBlock", false},
};

// The stable key of a wire name, or 0 when the name has none.
constexpr std::uint8_t KeyOf(std::string_view name) {
    for (const StableKey& k : kStableKeys)
        if (k.name == name) return k.key;
    return 0;
}

constexpr const StableKey* FindStableKey(std::uint8_t key) {
    for (const StableKey& k : kStableKeys)
        if (k.key == key) return &k;
    return nullptr;
}

}  // namespace wire
