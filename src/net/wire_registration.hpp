#pragma once
// Filling the wire type table. Net registers the wire's own forms in key order
// (wire_types.cpp); every record registers itself beside its field list
// (KAVOX_WIRE_RECORD_CODE, wire_fields.hpp), and every enumeration that travels
// with one line beside it:
//
//   KAVOX_WIRE_ENUM(DamageType, "DamageType");      // written under key 40
//
// The registrars only note what to add; the table is built once, at first use,
// with the records in key order and the enumerations in name order, so the
// order in which areas are linked changes nothing.

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "net/serialize.hpp"
#include "net/type_serializer.hpp"

namespace wire {

[[noreturn]] void FailNotA(const std::type_info& type);

template <class T>
KAVOX_WIRE_INLINE const T& Cast(const WireValue& v) {
    const T* p = std::any_cast<T>(&v);
    if (!p) FailNotA(typeid(T));
    return *p;
}

template <class T>
WireValue ReadPayloadValue(WireReader& r) {
    return WireValue(WireTraits<T>::Read(r));
}
// Into a value that holds a T already, in place (a record) or by assignment: no
// new allocation. A record that fails midway leaves no value.
template <class T>
void ReadPayloadValueInto(WireReader& r, WireValue& out) {
    if (T* p = std::any_cast<T>(&out)) {
        if constexpr (requires { WireTraits<T>::ReadInto(r, *p); }) {
            try {
                WireTraits<T>::ReadInto(r, *p);
            } catch (...) {
                out.reset();
                throw;
            }
        } else {
            *p = WireTraits<T>::Read(r);
        }
    } else {
        out.emplace<T>(WireTraits<T>::Read(r));
    }
}
// The same into a call's argument. A record that reads in place is read into
// the value where it is, or, when the value held another type, into one made
// in the value: its read makes it blank first either way.
template <class T>
void ReadPayloadArgumentInto(WireReader& r, engine::Value& out) {
    T* p = out.get_if<T>();
    if constexpr (requires { WireTraits<T>::ReadInto(r, *p); }) {
        if (!p) {
            if constexpr (std::is_default_constructible_v<T>) {
                p = &out.emplace<T>();
            } else {
                out.emplace<T>(WireTraits<T>::Read(r));
                return;
            }
        }
        try {
            WireTraits<T>::ReadInto(r, *p);
        } catch (...) {
            out.reset();
            throw;
        }
    } else if (p) {
        *p = WireTraits<T>::Read(r);
    } else {
        out.emplace<T>(WireTraits<T>::Read(r));
    }
}
template <class T>
void WriteRecordValue(const WireValue& v, WireWriter& w) {
    Serialize(Cast<T>(v), w);
}
template <class T>
void WritePayloadValue(const WireValue& v, WireWriter& w) {
    WritePayload<T>(Cast<T>(v), w);
}
template <class T>
WireValue MakeArray(std::vector<WireValue>&& items) {
    std::vector<T> out;
    out.reserve(items.size());
    for (WireValue& item : items) out.push_back(Convert<T>(std::move(item)));
    return WireValue(std::move(out));
}

template <class T>
WireTypeEntry BasicEntry(std::string name, WireKind kind, bool isReference) {
    WireTypeEntry e;
    e.name = std::move(name);
    e.type = typeid(T);
    e.typeInfo = &typeid(T);
    e.kind = kind;
    e.isReference = isReference;
    e.writeRecord = &WriteRecordValue<T>;
    if constexpr (std::is_enum_v<T> || IsObjectPtr<T> || HasWireTraits<T>)
        e.writePayload = &WritePayloadValue<T>;
    e.makeArray = &MakeArray<T>;
    return e;
}

// Adds the array type of `e`'s type.
template <class T>
WireTypeEntry& WithArray(TypeSerializer& t, WireTypeEntry& e) {
    t.AddArrayOf(e, BasicEntry<std::vector<T>>("", WireKind::Array, true));
    return e;
}

// Adds a type with a stable key.
template <class T>
WireTypeEntry& RegisterKeyed(TypeSerializer& t,
                             WireValue (*read)(WireReader&) = &ReadPayloadValue<T>) {
    WireTypeEntry e =
        BasicEntry<T>(WireTraits<T>::Name, WireKind::Registered, WireTraits<T>::IsReference);
    e.key = WireTraits<T>::Key;
    e.elementKey = e.key;
    e.readPayload = read;
    if (read == &ReadPayloadValue<T>) {
        e.readPayloadInto = &ReadPayloadValueInto<T>;
        e.readPayloadIntoArgument = &ReadPayloadArgumentInto<T>;
    }
    e.minPayloadBytes = WireTraits<T>::MinBytes();
    if constexpr (requires { WireTraits<T>::Describe(); }) e.describe = &WireTraits<T>::Describe;
    return t.Add(std::move(e));
}

template <class T>
void RegisterKeyedWithArray(TypeSerializer& t) {
    WithArray<T>(t, RegisterKeyed<T>(t));
}

template <class E>
void RegisterEnum(TypeSerializer& t, const char* name, const char* module = "Kavox") {
    WireTypeEntry e = BasicEntry<E>(name, WireKind::Enum, false);
    e.elementKey = kEnumKey;
    e.module = module;
    e.fromInt = [](std::int32_t v) { return WireValue(static_cast<E>(v)); };
    e.toInt = [](const WireValue& v) { return static_cast<std::int32_t>(Cast<E>(v)); };
    WithArray<E>(t, t.Add(std::move(e)));
}

// What the areas' registrars noted, for the table to add when it is built.
struct PendingRegistration {
    // The record's stable key, or 0 for an enumeration.
    std::uint8_t key = 0;
    const char* name = nullptr;
    void (*add)(TypeSerializer& t) = nullptr;
};
void NoteRegistration(PendingRegistration registration);
// Adds the noted registrations: records in key order, then enumerations by name.
void AddNotedRegistrations(TypeSerializer& t);

template <class T>
struct RecordRegistrar {
    RecordRegistrar() {
        NoteRegistration({WireTraits<T>::Key, WireTraits<T>::Name, &RegisterKeyedWithArray<T>});
    }
};

}  // namespace wire

#define KAVOX_WIRE_CONCAT_INNER(a, b) a##b
#define KAVOX_WIRE_CONCAT(a, b) KAVOX_WIRE_CONCAT_INNER(a, b)

#define KAVOX_WIRE_ENUM(E, NAME)                                                   \
    static const bool KAVOX_WIRE_CONCAT(kavoxWireEnum_, __LINE__) = [] {           \
        wire::NoteRegistration(                                                    \
            {0, NAME, [](TypeSerializer& t) { wire::RegisterEnum<E>(t, NAME); }}); \
        return true;                                                               \
    }()
