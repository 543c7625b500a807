// Net's own part of the type table: the wire's own forms (numbers, text, ids,
// object references, streams, type names and the enumeration base), in key
// order; then, once every record is in, each engine object class (which travel
// as references) and the array type of each. Records register themselves beside
// their field lists, enumerations beside their types.

#include "net/ids.hpp"
#include "net/vantor_stream.hpp"
#include "net/wire_registration.hpp"

namespace {

// The C++ stand-in for the enumeration base type: no value ever has it.
struct EnumBase {};

WireValue ReadObjectPayload(WireReader& r) {
    engine::Object* o = WireTraits<engine::Object*>::Read(r);
    return o ? WireValue(o) : WireValue();
}
WireValue ReadTypeRefPayload(WireReader& r) {
    TypeRef t = WireTraits<TypeRef>::Read(r);
    return t.present() ? WireValue(t) : WireValue();
}
WireValue ReadEnumPayload(WireReader& r) {
    std::string_view name = r.TextView();
    r.TextView();  // the declaring module: names are unique without it
    std::int32_t value = r.I32();
    const WireTypeEntry* e = TypeSerializer::Instance().GetType(name);
    if (!e || e->kind != WireKind::Enum)
        throw WireError("Unknown enumeration " + std::string(name) + ".");
    return e->fromInt(value);
}

}  // namespace

void RegisterWireTypes(TypeSerializer& t) {
    using namespace engine;
    using wire::RegisterKeyed;
    using wire::RegisterKeyedWithArray;
    using wire::WithArray;
    RegisterKeyedWithArray<std::string>(t);
    WireTypeEntry& byteType = RegisterKeyed<std::uint8_t>(t);
    WireTypeEntry& floatType = RegisterKeyed<float>(t);
    RegisterKeyedWithArray<std::int16_t>(t);
    WireTypeEntry& intType = RegisterKeyed<std::int32_t>(t);
    WireTypeEntry& boolType = RegisterKeyed<bool>(t);
    RegisterKeyedWithArray<std::uint64_t>(t);
    RegisterKeyedWithArray<std::int64_t>(t);
    RegisterKeyedWithArray<std::uint32_t>(t);
    RegisterKeyedWithArray<char16_t>(t);
    WireTypeEntry& doubleType = RegisterKeyed<double>(t);
    // The arrays of primitives have keys of their own; they are the array types
    // of their items, and arrays of them are arrays of arrays.
    WithArray<std::vector<std::int32_t>>(t, RegisterKeyed<std::vector<std::int32_t>>(t));
    WithArray<std::vector<std::uint8_t>>(t, RegisterKeyed<std::vector<std::uint8_t>>(t));
    WithArray<std::vector<float>>(t, RegisterKeyed<std::vector<float>>(t));
    WithArray<std::vector<bool>>(t, RegisterKeyed<std::vector<bool>>(t));
    WithArray<std::vector<double>>(t, RegisterKeyed<std::vector<double>>(t));
    WithArray<std::int32_t>(t, intType);
    WithArray<std::uint8_t>(t, byteType);
    WithArray<float>(t, floatType);
    WithArray<bool>(t, boolType);
    WithArray<double>(t, doubleType);
    WithArray<Object*>(t, RegisterKeyed<Object*>(t, &ReadObjectPayload));
    RegisterKeyedWithArray<VantorStream>(t);
    WithArray<TypeRef>(t, RegisterKeyed<TypeRef>(t, &ReadTypeRefPayload));
    RegisterKeyedWithArray<SID>(t);
    RegisterKeyedWithArray<PID>(t);
    {
        WireTypeEntry e;
        e.name = "enum";
        e.type = typeid(EnumBase);
        e.typeInfo = &typeid(EnumBase);
        e.key = kEnumKey;
        e.readPayload = &ReadEnumPayload;
        // A name, a module name and the value.
        e.minPayloadBytes = 1 + 1 + 4;
        t.Add(std::move(e));
    }
}

void RegisterObjectClasses(TypeSerializer& t) {
    // Every registered engine object class travels as a reference (its NID).
    for (const engine::TypeInfo* info : engine::TypeInfo::All()) {
        if (t.GetType(info->name())) continue;
        WireTypeEntry e = wire::BasicEntry<engine::Object*>(info->name(), WireKind::Object, true);
        e.elementKey = kObjectKey;
        e.minPayloadBytes = WireTraits<engine::Object*>::MinBytes();
        wire::WithArray<engine::Object*>(t, t.Add(std::move(e)));
    }
}
