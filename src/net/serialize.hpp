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
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/object/object.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/type_info.hpp"
#include "net/byte_io.hpp"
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
const WireTypeEntry& EntryOf() {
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

void WriteNullWrapper(const WireTypeEntry& type, WireWriter& w);
void WriteEnumPayload(const WireTypeEntry& type, std::int32_t value, WireWriter& w);
void WriteObjectPayload(const engine::Object* object, WireWriter& w);

template <class T>
void Serialize(const T& v, WireWriter& w);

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
void Serialize(const T& v, WireWriter& w) {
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
        w.U8(WireTraits<T>::Key);
        WireTraits<T>::Write(v, w);
    }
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
        engine::Object* o = std::any_cast<engine::Object*>(v);
        T out = dynamic_cast<T>(o);
        if (o && !out)
            Fail(std::string("The object is not a ") + typeid(std::remove_pointer_t<T>).name() +
                 ".");
        return out;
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

// Reads one whole record as T.
template <class T>
T Read(WireReader& r) {
    return Convert<T>(TypeSerializer::Instance().Deserialize(r));
}

}  // namespace wire
