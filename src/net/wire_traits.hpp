#pragma once
// How a type travels. WireTraits<T> gives its stable key and wire name (both
// from wire_keys.hpp), whether a missing value of it can travel, the fewest
// payload bytes it takes, and writes and reads the payload alone (Serialize
// writes the key byte). A type without traits has no wire form: writing one does
// not compile.
//
// Three kinds of traits:
//   KAVOX_WIRE_PRIMITIVE(...)      a number, a bool or a text, inline;
//   KAVOX_WIRE_LEAF(T, NAME, MIN)  another form of the wire itself (arrays of
//                                  numbers, ids, object references, streams, type
//                                  names), written and read by hand;
//   KAVOX_WIRE_RECORD(T, NAME)     a record: WireTraits<T>::Fields lists its fields
//                                  once, and that list writes, reads, sizes and
//                                  describes it (see wire_fields.hpp).
// Each type's traits are declared beside the type: net's own here, a game
// record in its area's header next to the record.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector.hpp"
#include "net/byte_io.hpp"
#include "net/wire_keys.hpp"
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

template <class T>
struct WireTraits;  // no wire form

template <class T>
concept HasWireTraits = requires {
    WireTraits<T>::Key;
};

using ObjectPtr = engine::Object*;

#define KAVOX_WIRE_TRAITS_NAMES(NAME)                                                \
    static constexpr std::uint8_t Key = wire::KeyOf(NAME);                           \
    static_assert(Key != 0, NAME " has no stable wire key (see net/wire_keys.hpp)"); \
    static constexpr const char* Name = NAME;                                        \
    static constexpr bool IsReference = wire::FindStableKey(Key)->isReference

#define KAVOX_WIRE_TRAITS_COMMON(T, NAME)         \
    KAVOX_WIRE_TRAITS_NAMES(NAME);                \
    static void Write(const T& v, WireWriter& w); \
    static T Read(WireReader& r)

// A number, a bool or a text: one call of the writer and of the reader, inline.
#define KAVOX_WIRE_PRIMITIVE(T, NAME, MIN_BYTES, WRITE, READ)                          \
    template <>                                                                        \
    struct WireTraits<T> {                                                             \
        KAVOX_WIRE_TRAITS_NAMES(NAME);                                                 \
        static constexpr std::size_t MinBytes() { return MIN_BYTES; }                  \
        KAVOX_WIRE_INLINE static void Write(const T& v, WireWriter& w) { w.WRITE(v); } \
        KAVOX_WIRE_INLINE static T Read(WireReader& r) { return r.READ(); }            \
    }

#define KAVOX_WIRE_LEAF(T, NAME, MIN_BYTES)                           \
    template <>                                                       \
    struct WireTraits<T> {                                            \
        KAVOX_WIRE_TRAITS_COMMON(T, NAME);                            \
        static constexpr std::size_t MinBytes() { return MIN_BYTES; } \
    }

// A record's ReadInto reads a payload into a value already made: the value is
// made blank, as a freshly read one starts, and its fields are read in place.
#define KAVOX_WIRE_RECORD(T, NAME)                           \
    template <>                                              \
    struct WireTraits<T> {                                   \
        KAVOX_WIRE_TRAITS_COMMON(T, NAME);                   \
        static void ReadInto(WireReader& r, T& v);           \
        template <class Self, class F>                       \
        KAVOX_WIRE_INLINE static void Fields(Self& v, F& f); \
        static std::size_t MinBytes();                       \
        static std::string Describe();                       \
    }

KAVOX_WIRE_RECORD(engine::Color, "engine.Color");
KAVOX_WIRE_RECORD(engine::Vector2, "engine.Vector2");
KAVOX_WIRE_RECORD(engine::Vector3, "engine.Vector3");
KAVOX_WIRE_RECORD(engine::Quaternion, "engine.Quaternion");
KAVOX_WIRE_PRIMITIVE(std::string, "string", 1, Text, Text);
KAVOX_WIRE_RECORD(NullWrapper, "NullWrapper");
KAVOX_WIRE_PRIMITIVE(std::uint8_t, "byte", 1, U8, U8);
KAVOX_WIRE_PRIMITIVE(float, "float", 4, F32, F32);
KAVOX_WIRE_PRIMITIVE(std::int16_t, "short", 2, I16, I16);
KAVOX_WIRE_PRIMITIVE(std::int32_t, "int", 4, I32, I32);
KAVOX_WIRE_PRIMITIVE(bool, "bool", 1, Bool, Bool);
KAVOX_WIRE_PRIMITIVE(std::uint64_t, "ulong", 8, U64, U64);
KAVOX_WIRE_PRIMITIVE(std::int64_t, "long", 8, I64, I64);
KAVOX_WIRE_PRIMITIVE(std::uint32_t, "uint", 4, U32, U32);
KAVOX_WIRE_PRIMITIVE(char16_t, "char", 1, Char, Char);
KAVOX_WIRE_PRIMITIVE(double, "double", 8, F64, F64);
KAVOX_WIRE_RECORD(ParentedPosition, "ParentedPosition");
KAVOX_WIRE_LEAF(std::vector<std::int32_t>, "int[]", 4);
KAVOX_WIRE_LEAF(std::vector<std::uint8_t>, "byte[]", 4);
KAVOX_WIRE_LEAF(std::vector<float>, "float[]", 4);
KAVOX_WIRE_LEAF(std::vector<bool>, "bool[]", 4);
KAVOX_WIRE_LEAF(std::vector<double>, "double[]", 4);
KAVOX_WIRE_RECORD(MessageInfo, "MessageInfo");
// The call a batch carries most is also read whole, from its key on
// (wire::Read asks for ReadRecord where a record has one).
template <>
struct WireTraits<NonStaticRPCObject> {
    KAVOX_WIRE_TRAITS_COMMON(NonStaticRPCObject, "NonStaticRPCObject");
    static void ReadInto(WireReader& r, NonStaticRPCObject& v);
    template <class Self, class F>
    KAVOX_WIRE_INLINE static void Fields(Self& v, F& f);
    static std::size_t MinBytes();
    static std::string Describe();
    static NonStaticRPCObject ReadRecord(WireReader& r);
};
KAVOX_WIRE_RECORD(StaticRPCObject, "StaticRPCObject");
// An object reference: its NID record.
KAVOX_WIRE_LEAF(ObjectPtr, "engine.Object", 2);
// A stream travels as its byte array record.
KAVOX_WIRE_LEAF(VantorStream, "VantorStream", 2);
KAVOX_WIRE_LEAF(TypeRef, "type", 1);
// SID: beside the type, in ids.hpp.
KAVOX_WIRE_LEAF(PID, "PID", 1);
KAVOX_WIRE_RECORD(NID, "NID");
KAVOX_WIRE_RECORD(Ack, "Ack");
KAVOX_WIRE_RECORD(State, "State");
KAVOX_WIRE_RECORD(ReplacementBlock, "Registry.ReplacementBlock");

inline constexpr std::uint8_t kEnumKey = wire::KeyOf("enum");
inline constexpr std::uint8_t kObjectKey = wire::KeyOf("engine.Object");
inline constexpr std::uint8_t kTypeRefKey = wire::KeyOf("type");
inline constexpr std::uint8_t kNullWrapperKey = wire::KeyOf("NullWrapper");
