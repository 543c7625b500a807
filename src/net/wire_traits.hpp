#pragma once
// The payload of every registered wire type: WireTraits<T> names its key, its
// wire name and whether a missing value of it can travel, and writes and reads
// the payload alone (the key byte is written by Serialize). A type without
// traits has no wire form: writing one does not compile.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector.hpp"
#include "net/byte_io.hpp"
#include "net/wire_value.hpp"

namespace engine {
class Object;
}
class PID;
class SID;
class NID;
class VantorStream;
struct ParentedPosition;
struct MessageInfo;
struct NonStaticRPCObject;
struct StaticRPCObject;
struct Ack;
struct State;
struct ReplacementBlock;
class GridPoint;
struct ActionObject;
struct DamageObject;
struct RevaZedLobby;
struct MatchMakingServerRequest;
struct RevaZedID;
struct IPEndPoint;
struct WorldMapProgressSaveSlot;
struct HeroDeathCounter;
struct MookDeathCounter;
struct WorldMapProgress;
struct TerritoryProgress;
struct GameState;

template <class T>
struct WireTraits;  // no wire form

template <class T>
concept HasWireTraits = requires {
    WireTraits<T>::Key;
};

using ObjectPtr = engine::Object*;

#define KAVOX_WIRE_TRAITS(T, KEY, NAME, REF)          \
    template <>                                       \
    struct WireTraits<T> {                            \
        static constexpr std::uint8_t Key = KEY;      \
        static constexpr const char* Name = NAME;     \
        static constexpr bool IsReference = REF;      \
        static void Write(const T& v, WireWriter& w); \
        static T Read(WireReader& r);                 \
    }

// In key order: the key of a type is its place in this list plus one.
KAVOX_WIRE_TRAITS(engine::Color, 2, "engine.Color", false);
KAVOX_WIRE_TRAITS(engine::Vector2, 3, "engine.Vector2", false);
KAVOX_WIRE_TRAITS(engine::Vector3, 4, "engine.Vector3", false);
KAVOX_WIRE_TRAITS(engine::Quaternion, 5, "engine.Quaternion", false);
KAVOX_WIRE_TRAITS(std::string, 6, "string", true);
KAVOX_WIRE_TRAITS(NullWrapper, 7, "NullWrapper", false);
KAVOX_WIRE_TRAITS(std::uint8_t, 8, "byte", false);
KAVOX_WIRE_TRAITS(float, 9, "float", false);
KAVOX_WIRE_TRAITS(std::int16_t, 10, "short", false);
KAVOX_WIRE_TRAITS(std::int32_t, 11, "int", false);
KAVOX_WIRE_TRAITS(bool, 12, "bool", false);
KAVOX_WIRE_TRAITS(std::uint64_t, 13, "ulong", false);
KAVOX_WIRE_TRAITS(std::int64_t, 14, "long", false);
KAVOX_WIRE_TRAITS(std::uint32_t, 15, "uint", false);
KAVOX_WIRE_TRAITS(char16_t, 16, "char", false);
KAVOX_WIRE_TRAITS(double, 17, "double", false);
KAVOX_WIRE_TRAITS(ParentedPosition, 18, "ParentedPosition", false);
KAVOX_WIRE_TRAITS(std::vector<std::int32_t>, 19, "int[]", true);
KAVOX_WIRE_TRAITS(std::vector<std::uint8_t>, 20, "byte[]", true);
KAVOX_WIRE_TRAITS(std::vector<float>, 21, "float[]", true);
KAVOX_WIRE_TRAITS(std::vector<bool>, 22, "bool[]", true);
KAVOX_WIRE_TRAITS(std::vector<double>, 23, "double[]", true);
KAVOX_WIRE_TRAITS(MessageInfo, 24, "MessageInfo", true);
KAVOX_WIRE_TRAITS(NonStaticRPCObject, 25, "NonStaticRPCObject", true);
KAVOX_WIRE_TRAITS(StaticRPCObject, 26, "StaticRPCObject", true);
KAVOX_WIRE_TRAITS(ObjectPtr, 27, "engine.Object", true);
KAVOX_WIRE_TRAITS(VantorStream, 28, "VantorStream", true);
KAVOX_WIRE_TRAITS(TypeRef, 29, "type", true);
KAVOX_WIRE_TRAITS(GridPoint, 30, "GridPoint", true);
KAVOX_WIRE_TRAITS(ActionObject, 31, "ActionObject", true);
KAVOX_WIRE_TRAITS(DamageObject, 32, "DamageObject", true);
KAVOX_WIRE_TRAITS(RevaZedLobby, 33, "RevaZedLobby", true);
KAVOX_WIRE_TRAITS(MatchMakingServerRequest, 34, "MatchMakingServerRequest", true);
KAVOX_WIRE_TRAITS(RevaZedID, 35, "RevaZedID", true);
KAVOX_WIRE_TRAITS(IPEndPoint, 36, "IPEndPoint", true);
KAVOX_WIRE_TRAITS(SID, 37, "SID", true);
KAVOX_WIRE_TRAITS(PID, 38, "PID", true);
KAVOX_WIRE_TRAITS(NID, 39, "NID", false);
// Key 40, the enumeration base type, is written for every registered
// enumeration (see wire_enums.cpp); it has no C++ type of its own.
KAVOX_WIRE_TRAITS(Ack, 41, "Ack", true);
KAVOX_WIRE_TRAITS(WorldMapProgressSaveSlot, 42, "WorldMapProgressSaveSlot", true);
KAVOX_WIRE_TRAITS(HeroDeathCounter, 43, "HeroDeathCounter", true);
KAVOX_WIRE_TRAITS(MookDeathCounter, 44, "MookDeathCounter", true);
KAVOX_WIRE_TRAITS(WorldMapProgress, 45, "WorldMapProgress", true);
KAVOX_WIRE_TRAITS(TerritoryProgress, 46, "TerritoryProgress", true);
KAVOX_WIRE_TRAITS(GameState, 47, "GameState", true);
KAVOX_WIRE_TRAITS(State, 48, "State", true);
KAVOX_WIRE_TRAITS(ReplacementBlock, 49, "Registry.ReplacementBlock", false);

#undef KAVOX_WIRE_TRAITS

inline constexpr std::uint8_t kEnumKey = 40;
inline constexpr std::uint8_t kObjectKey = 27;
inline constexpr std::uint8_t kTypeRefKey = 29;
inline constexpr std::uint8_t kNullWrapperKey = 7;
