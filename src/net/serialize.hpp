#pragma once
// Typed writing and reading of records.
//
//   Serialize(value, writer)  writes one whole record: key byte, then payload.
//   Read<T>(reader)           reads one record and converts it to T.
//
// Static types choose the encoding: registered types take their own key, any
// enumeration the enumeration key, pointers to engine objects the object key
// (the object's NID), std::vector<T> an array record (except byte arrays, which
// have a key of their own), std::optional<T> and null pointers the NullWrapper
// record of their type.

#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/object/object.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/type_info.hpp"
#include "net/byte_io.hpp"
#include "net/ids.hpp"
#include "net/type_serializer.hpp"
#include "net/wire_traits.hpp"

namespace wire {

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<engine::Ref<U>> : std::true_type {};
template <class T>
inline constexpr bool IsObjectPtr = std::is_pointer_v<T>&&
    std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<T>>>;

[[noreturn]] void Fail(const std::string& message);
const WireTypeEntry& EntryOrFail(std::type_index type, const char* what);
const WireTypeEntry& ObjectEntry(const engine::TypeInfo* info);

// The table entry of a static type.
template <class T>
KAVOX_WIRE_INLINE const WireTypeEntry& EntryOf() {
    static const WireTypeEntry* entry = [] {
        if constexpr (IsObjectPtr<T>) {
            using U = std::remove_cv_t<std::remove_pointer_t<T>>;
            return &ObjectEntry(engine::TypeInfo::Find(typeid(U)));
        } else {
            return &EntryOrFail(typeid(T), typeid(T).name());
        }
    }();
    return *entry;
}

// A number with a wire form: its payload is its bytes, little-endian, and a
// writer may put it down itself (`PutNumber`). Not char16_t, which travels as UTF-8.
template <class T>
concept FixedNumber = HasWireTraits<T> && std::is_arithmetic_v<T> && !std::is_same_v<T, char16_t>;

[[noreturn]] void FailNotMissing(const WireTypeEntry& type);
[[noreturn]] void FailNotEnum(const WireTypeEntry& type);

// A missing value of `type`: the NullWrapper record naming it.
inline void WriteNullWrapper(const WireTypeEntry& type, WireWriter& w) {
    if (!type.isReference) FailNotMissing(type);
    if (!IsShortText(type.name)) {
        w.U8(kNullWrapperKey);
        w.U8(kTypeRefKey);
        w.Text(type.name);
        return;
    }
    std::uint8_t* p = w.Take(3 + type.name.size());
    p[0] = kNullWrapperKey;
    p[1] = kTypeRefKey;
    PutShortText(type.name, p + 2);
}
// An enumeration's payload: its name, its module and its value.
inline void WriteEnumPayload(const WireTypeEntry& type, std::int32_t value, WireWriter& w) {
    if (type.kind != WireKind::Enum) FailNotEnum(type);
    if (!IsShortText(type.name) || !IsShortText(type.module)) {
        w.Text(type.name);
        w.Text(type.module);
        w.I32(value);
        return;
    }
    std::uint8_t* p = w.Take(2 + type.name.size() + type.module.size() + 4);
    PutShortText(type.name, p);
    p += 1 + type.name.size();
    PutShortText(type.module, p);
    PutNumber(value, p + 1 + type.module.size());
}
void WriteObjectPayload(const engine::Object* object, WireWriter& w);

template <class T>
KAVOX_WIRE_INLINE void Serialize(const T& v, WireWriter& w);

namespace detail {
// The records whose payload is a few numbers of fixed size, put down with their
// key in one step, as numbers are: the same bytes their field lists write.
template <class T>
struct InlineRecord {
    static constexpr std::size_t Bytes = 0;
};
template <>
struct InlineRecord<engine::Vector2> {
    static constexpr std::size_t Bytes = 8;
    KAVOX_WIRE_INLINE static void Put(const engine::Vector2& v, std::uint8_t* p) {
        PutNumber(v.x, p);
        PutNumber(v.y, p + 4);
    }
};
template <>
struct InlineRecord<engine::Vector3> {
    static constexpr std::size_t Bytes = 12;
    KAVOX_WIRE_INLINE static void Put(const engine::Vector3& v, std::uint8_t* p) {
        PutNumber(v.x, p);
        PutNumber(v.y, p + 4);
        PutNumber(v.z, p + 8);
    }
};
// An id: its session, its owner's byte, its object and its component.
template <>
struct InlineRecord<NID> {
    static constexpr std::size_t Bytes = 8;
    KAVOX_WIRE_INLINE static void Put(const NID& v, std::uint8_t* p) {
        p[0] = v.Sid().AsByte();
        p[1] = v.OwnerID().AsByte();
        PutNumber(v.GameObjectID(), p + 2);
        PutNumber(v.ComponentID(), p + 6);
    }
    // A missing owner cannot be written; nothing is written then.
    KAVOX_WIRE_INLINE static void Check(const NID& v) {
        if (!v.OwnerID().present()) throw WireError("A peer id to be written is missing.");
    }
};
template <class T>
concept HasInlineRecord = (InlineRecord<T>::Bytes > 0);
}  // namespace detail

// The payload alone, as an element of an array record.
template <class T>
void WritePayload(const T& v, WireWriter& w) {
    if constexpr (std::is_enum_v<T>) {
        WriteEnumPayload(EntryOf<T>(), static_cast<std::int32_t>(v), w);
    } else if constexpr (IsObjectPtr<T>) {
        WriteObjectPayload(v, w);
    } else {
        WireTraits<T>::Write(v, w);
    }
}

template <class U>
void WriteArray(const std::vector<U>& v, WireWriter& w) {
    const WireTypeEntry& element = EntryOf<U>();
    if (element.elementKey == 0) Fail("An array of " + element.name + " has no wire form.");
    if (v.size() > 0x7fffffffu) Fail("An array is too long for the wire.");
    w.U8(TypeSerializer::ArrayKey);
    w.U8(element.elementKey);
    w.I32(static_cast<std::int32_t>(v.size()));
    w.U8(kTypeRefKey);
    w.Text(element.name);
    for (const auto& e : v) WritePayload<U>(e, w);
}

template <class T>
KAVOX_WIRE_INLINE void Serialize(const T& v, WireWriter& w) {
    if constexpr (IsOptional<T>::value) {
        if (!v) {
            WriteNullWrapper(EntryOf<typename T::value_type>(), w);
        } else {
            Serialize(*v, w);
        }
    } else if constexpr (IsRef<T>::value) {
        Serialize(v.get(), w);
    } else if constexpr (IsObjectPtr<T>) {
        if (!v) {
            WriteNullWrapper(EntryOf<T>(), w);
        } else {
            w.U8(kObjectKey);
            WriteObjectPayload(v, w);
        }
    } else if constexpr (std::is_enum_v<T>) {
        w.U8(kEnumKey);
        WriteEnumPayload(EntryOf<T>(), static_cast<std::int32_t>(v), w);
    } else if constexpr (IsVector<T>::value && !std::is_same_v<T, std::vector<std::uint8_t>>) {
        WriteArray(v, w);
    } else {
        if constexpr (requires { v.present(); }) {
            if (!v.present()) {
                WriteNullWrapper(EntryOf<T>(), w);
                return;
            }
        }
        if constexpr (FixedNumber<T>) {
            // The key and the number in one go.
            std::uint8_t* p = w.Take(1 + sizeof(T));
            p[0] = WireTraits<T>::Key;
            PutNumber(v, p + 1);
        } else if constexpr (detail::HasInlineRecord<T>) {
            if constexpr (requires { detail::InlineRecord<T>::Check(v); })
                detail::InlineRecord<T>::Check(v);
            std::uint8_t* p = w.Take(1 + detail::InlineRecord<T>::Bytes);
            p[0] = WireTraits<T>::Key;
            detail::InlineRecord<T>::Put(v, p + 1);
        } else {
            w.U8(WireTraits<T>::Key);
            WireTraits<T>::Write(v, w);
        }
    }
}

// An object decoded as T: null stays null; an object of another class is an error.
template <class T>
T CastObject(engine::Object* o) {
    T out = dynamic_cast<T>(o);
    if (o && !out)
        Fail(std::string("The object is not a ") + typeid(std::remove_pointer_t<T>).name() + ".");
    return out;
}

// Converts a decoded value to T, raising WireError when it is of another type.
template <class T>
T Convert(WireValue&& v) {
    if constexpr (IsOptional<T>::value) {
        if (!v.has_value()) return std::nullopt;
        return Convert<typename T::value_type>(std::move(v));
    } else if constexpr (IsObjectPtr<T>) {
        if (!v.has_value()) return nullptr;
        if (v.type() != typeid(engine::Object*)) Fail("Expected an object reference.");
        return CastObject<T>(std::any_cast<engine::Object*>(v));
    } else if constexpr (IsRef<T>::value) {
        return T(Convert<decltype(std::declval<T>().get())>(std::move(v)));
    } else {
        if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, TypeRef>) {
            // A missing text or type is read as empty.
            if (!v.has_value()) return T{};
        }
        if (v.type() != typeid(T)) {
            Fail(std::string("Expected a record of ") + EntryOf<T>().name + ", got " +
                 (v.has_value() ? v.type().name() : "a missing value") + ".");
        }
        return std::any_cast<T&&>(std::move(v));
    }
}

// Reading a record of a type known where it is read, straight into its C++ value:
// no std::any, no table look-up and no name look-up when the bytes are the
// type's own form (its own key, its own enumeration name, a missing value named
// by its own type). Anything else goes back to where it started and is read by
// the run-time table, so that every error and every conversion stays the one
// that path gives.
namespace detail {

// The table entry of a static type, or null when the table does not know it.
template <class T>
KAVOX_WIRE_INLINE const WireTypeEntry* MaybeEntryOf() {
    static const WireTypeEntry* entry = [] {
        if constexpr (IsObjectPtr<T>) {
            return &EntryOf<T>();
        } else {
            return TypeSerializer::Instance().FindByType(typeid(T));
        }
    }();
    return entry;
}

// Whether T's key is registered for T itself, so that reading its payload by its
// traits gives what the table would.
template <class T>
KAVOX_WIRE_INLINE bool KeyDecodesTo() {
    static const bool own = [] {
        const WireTypeEntry* e = TypeSerializer::Instance().Registration(WireTraits<T>::Key);
        return e && e->type == typeid(T);
    }();
    return own;
}

// A NullWrapper naming `expected` itself, a type that can be missing.
KAVOX_WIRE_INLINE bool ReadOwnMissing(WireReader& r, const WireTypeEntry* expected) {
    // The wrapper holds a type record: two levels.
    if (r.Peek() != kNullWrapperKey || r.depth() + 2 > WireReader::kMaxDepth || !expected ||
        !expected->isReference)
        return false;
    const std::size_t start = r.position();
    r.U8();
    if (r.Peek() != kTypeRefKey) {
        r.Rewind(start);
        return false;
    }
    r.U8();
    if (r.TextView() != expected->name) {
        r.Rewind(start);
        return false;
    }
    return true;
}

// Whether the next record is under T's own key and may be read one level deeper.
template <class T>
KAVOX_WIRE_INLINE bool AtOwnKey(WireReader& r) {
    return r.Peek() == WireTraits<T>::Key && r.depth() < WireReader::kMaxDepth && KeyDecodesTo<T>();
}

// T's payload into a field that is there already: a text or a byte array in
// place, anything else by its traits.
template <class T>
KAVOX_WIRE_INLINE void ReadPayloadInto(WireReader& r, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        out.assign(r.TextView());
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        std::span<const std::uint8_t> bytes = r.Raw(r.Count(1));
        out.assign(bytes.begin(), bytes.end());
    } else {
        out = WireTraits<T>::Read(r);
    }
}

// A record under T's own key.
template <class T>
KAVOX_WIRE_INLINE bool ReadOwnKey(WireReader& r, T& out) {
    if (!AtOwnKey<T>(r)) return false;
    WireReader::Nested level(r);
    r.U8();
    ReadPayloadInto(r, out);
    return true;
}

// A type whose records are its own key and payload, with nothing read in its
// place (a missing value of it does not convert to it).
template <class T>
inline constexpr bool IsPlainRecord =
    HasWireTraits<T> && !IsObjectPtr<T> && !std::is_same_v<T, NullWrapper> &&
    !std::is_same_v<T, std::string> && !std::is_same_v<T, TypeRef>;

template <class T>
KAVOX_WIRE_INLINE bool ReadFast(WireReader& r, T& out) {
    if constexpr (IsOptional<T>::value) {
        using U = typename T::value_type;
        if (ReadOwnMissing(r, MaybeEntryOf<U>())) {
            out.reset();
            return true;
        }
        if constexpr (std::is_default_constructible_v<U>) {
            U value{};
            if (!ReadFast(r, value)) return false;
            out = std::move(value);
            return true;
        } else {
            return false;
        }
    } else if constexpr (IsRef<T>::value) {
        decltype(std::declval<T>().get()) p = nullptr;
        if (!ReadFast(r, p)) return false;
        out = T(p);
        return true;
    } else if constexpr (IsObjectPtr<T>) {
        if (ReadOwnMissing(r, MaybeEntryOf<T>())) {
            out = nullptr;
            return true;
        }
        if (r.Peek() != kObjectKey || r.depth() >= WireReader::kMaxDepth) return false;
        WireReader::Nested level(r);
        r.U8();
        out = CastObject<T>(WireTraits<engine::Object*>::Read(r));
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        const WireTypeEntry* e = MaybeEntryOf<T>();
        if (r.Peek() != kEnumKey || r.depth() >= WireReader::kMaxDepth || !e ||
            e->kind != WireKind::Enum)
            return false;
        const std::size_t start = r.position();
        WireReader::Nested level(r);
        r.U8();
        const std::string_view name = r.TextView();
        r.TextView();  // the declaring module: names are unique without it
        const std::int32_t value = r.I32();
        if (name != e->name) {
            r.Rewind(start);
            return false;
        }
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::is_same_v<T, NullWrapper>) {
        return false;
    } else if constexpr (HasWireTraits<T>) {
        if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, TypeRef>) {
            // A missing text or type is read as empty.
            if (ReadOwnMissing(r, MaybeEntryOf<T>())) {
                out = T{};
                return true;
            }
        }
        return ReadOwnKey(r, out);
    } else {
        return false;
    }
}

}  // namespace detail

// Reads one whole record as T.
template <class T>
T Read(WireReader& r) {
    if constexpr (requires { WireTraits<T>::ReadRecord(r); }) {
        return WireTraits<T>::ReadRecord(r);
    } else if constexpr (detail::IsPlainRecord<T>) {
        if (detail::AtOwnKey<T>(r)) {
            WireReader::Nested level(r);
            r.U8();
            return WireTraits<T>::Read(r);
        }
    } else if constexpr (std::is_default_constructible_v<T>) {
        T out{};
        if (detail::ReadFast(r, out)) return out;
    }
    return Convert<T>(TypeSerializer::Instance().Deserialize(r));
}

}  // namespace wire
