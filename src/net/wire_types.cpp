// The registration pass: the 48 registered wire types in key order, then the
// enumerations the wire knows, then every engine object class (which travel as
// references), and the array type of each.

#include "ai/action_object.hpp"
#include "flow/game_state.hpp"
#include "map/ground_type.hpp"
#include "net/ack.hpp"
#include "net/message_info.hpp"
#include "net/parented_position.hpp"
#include "net/replacement_block.hpp"
#include "net/rpc_objects.hpp"
#include "net/serialize.hpp"
#include "net/state.hpp"
#include "net/vantor_stream.hpp"
#include "session/matchmaking_records.hpp"
#include "units/damage_object.hpp"
#include "worldmap/world_map_progress.hpp"

namespace {

// The C++ stand-in for the enumeration base type: no value ever has it.
struct EnumBase {};

template <class T>
const T& Cast(const WireValue& v) {
    const T* p = std::any_cast<T>(&v);
    if (!p) throw WireError(std::string("A value is not a ") + typeid(T).name() + ".");
    return *p;
}

template <class T>
WireValue ReadPayload(WireReader& r) {
    return WireValue(WireTraits<T>::Read(r));
}
WireValue ReadObjectPayload(WireReader& r) {
    engine::Object* o = WireTraits<engine::Object*>::Read(r);
    return o ? WireValue(o) : WireValue();
}
WireValue ReadTypeRefPayload(WireReader& r) {
    TypeRef t = WireTraits<TypeRef>::Read(r);
    return t.present() ? WireValue(t) : WireValue();
}
WireValue ReadEnumPayload(WireReader& r) {
    std::string name = r.Text();
    r.Text();  // the declaring module: names are unique without it
    std::int32_t value = r.I32();
    const WireTypeEntry* e = TypeSerializer::Instance().GetType(name);
    if (!e || e->kind != WireKind::Enum) throw WireError("Unknown enumeration " + name + ".");
    return e->fromInt(value);
}

template <class T>
void WriteRecord(const WireValue& v, WireWriter& w) {
    wire::Serialize(Cast<T>(v), w);
}
template <class T>
void WritePayload(const WireValue& v, WireWriter& w) {
    wire::WritePayload<T>(Cast<T>(v), w);
}
template <class T>
WireValue MakeArray(std::vector<WireValue>&& items) {
    std::vector<T> out;
    out.reserve(items.size());
    for (WireValue& item : items) out.push_back(wire::Convert<T>(std::move(item)));
    return WireValue(std::move(out));
}

template <class T>
WireTypeEntry Basic(std::string name, WireKind kind, bool isReference) {
    WireTypeEntry e;
    e.name = std::move(name);
    e.type = typeid(T);
    e.kind = kind;
    e.isReference = isReference;
    e.writeRecord = &WriteRecord<T>;
    if constexpr (std::is_enum_v<T> || wire::IsObjectPtr<T> || HasWireTraits<T>)
        e.writePayload = &WritePayload<T>;
    e.makeArray = &MakeArray<T>;
    return e;
}

template <class T>
WireTypeEntry& WithArray(TypeSerializer& t, WireTypeEntry& e) {
    WireTypeEntry a = Basic<std::vector<T>>("", WireKind::Array, true);
    t.AddArrayOf(e, a);
    return e;
}

template <class T>
WireTypeEntry& Register(TypeSerializer& t, WireValue (*read)(WireReader&) = &ReadPayload<T>) {
    WireTypeEntry e =
        Basic<T>(WireTraits<T>::Name, WireKind::Registered, WireTraits<T>::IsReference);
    e.key = WireTraits<T>::Key;
    e.elementKey = e.key;
    e.readPayload = read;
    if (e.key != t.RegistrationCount() + 2)
        throw std::logic_error(e.name + " is registered out of key order.");
    return t.Add(std::move(e));
}

template <class T>
void RegisterWithArray(TypeSerializer& t) {
    WithArray<T>(t, Register<T>(t));
}

template <class E>
void Enum(TypeSerializer& t, const char* name, const char* module = "Kavox") {
    WireTypeEntry e = Basic<E>(name, WireKind::Enum, false);
    e.elementKey = kEnumKey;
    e.module = module;
    e.fromInt = [](std::int32_t v) { return WireValue(static_cast<E>(v)); };
    e.toInt = [](const WireValue& v) { return static_cast<std::int32_t>(Cast<E>(v)); };
    WithArray<E>(t, t.Add(std::move(e)));
}

}  // namespace

void RegisterWireTypes(TypeSerializer& t) {
    using namespace engine;
    RegisterWithArray<Color>(t);
    RegisterWithArray<Vector2>(t);
    RegisterWithArray<Vector3>(t);
    RegisterWithArray<Quaternion>(t);
    RegisterWithArray<std::string>(t);
    RegisterWithArray<NullWrapper>(t);
    WireTypeEntry& byteType = Register<std::uint8_t>(t);
    WireTypeEntry& floatType = Register<float>(t);
    RegisterWithArray<std::int16_t>(t);
    WireTypeEntry& intType = Register<std::int32_t>(t);
    WireTypeEntry& boolType = Register<bool>(t);
    RegisterWithArray<std::uint64_t>(t);
    RegisterWithArray<std::int64_t>(t);
    RegisterWithArray<std::uint32_t>(t);
    RegisterWithArray<char16_t>(t);
    WireTypeEntry& doubleType = Register<double>(t);
    RegisterWithArray<ParentedPosition>(t);
    // The arrays of primitives have keys of their own; they are the array types
    // of their items, and arrays of them are arrays of arrays.
    WithArray<std::vector<std::int32_t>>(t, Register<std::vector<std::int32_t>>(t));
    WithArray<std::vector<std::uint8_t>>(t, Register<std::vector<std::uint8_t>>(t));
    WithArray<std::vector<float>>(t, Register<std::vector<float>>(t));
    WithArray<std::vector<bool>>(t, Register<std::vector<bool>>(t));
    WithArray<std::vector<double>>(t, Register<std::vector<double>>(t));
    WithArray<std::int32_t>(t, intType);
    WithArray<std::uint8_t>(t, byteType);
    WithArray<float>(t, floatType);
    WithArray<bool>(t, boolType);
    WithArray<double>(t, doubleType);
    RegisterWithArray<MessageInfo>(t);
    RegisterWithArray<NonStaticRPCObject>(t);
    RegisterWithArray<StaticRPCObject>(t);
    WireTypeEntry& objectType = Register<Object*>(t, &ReadObjectPayload);
    WithArray<Object*>(t, objectType);
    RegisterWithArray<VantorStream>(t);
    WithArray<TypeRef>(t, Register<TypeRef>(t, &ReadTypeRefPayload));
    RegisterWithArray<GridPoint>(t);
    RegisterWithArray<ActionObject>(t);
    RegisterWithArray<DamageObject>(t);
    RegisterWithArray<RevaZedLobby>(t);
    RegisterWithArray<MatchMakingServerRequest>(t);
    RegisterWithArray<RevaZedID>(t);
    RegisterWithArray<IPEndPoint>(t);
    RegisterWithArray<SID>(t);
    RegisterWithArray<PID>(t);
    RegisterWithArray<NID>(t);
    {
        WireTypeEntry e;
        e.name = "enum";
        e.type = typeid(EnumBase);
        e.key = kEnumKey;
        e.readPayload = &ReadEnumPayload;
        if (e.key != t.RegistrationCount() + 2)
            throw std::logic_error("enum is registered out of key order.");
        t.Add(std::move(e));
    }
    RegisterWithArray<Ack>(t);
    RegisterWithArray<WorldMapProgressSaveSlot>(t);
    RegisterWithArray<HeroDeathCounter>(t);
    RegisterWithArray<MookDeathCounter>(t);
    RegisterWithArray<WorldMapProgress>(t);
    RegisterWithArray<TerritoryProgress>(t);
    RegisterWithArray<GameState>(t);
    RegisterWithArray<State>(t);
    RegisterWithArray<ReplacementBlock>(t);

    // Enumerations, by their name in the game's code.
    Enum<DamageType>(t, "DamageType");
    Enum<EnemyActionType>(t, "EnemyActionType");
    Enum<GameMode>(t, "GameMode");
    Enum<GroundType>(t, "GroundType");
    Enum<HeroType>(t, "HeroType");
    Enum<MapLoadMode>(t, "MapLoadMode");
    Enum<MatchMakingServerRequest::RequestType>(t, "MatchMakingServerRequest.RequestType");
    Enum<MookType>(t, "MookType");
    Enum<PickupType>(t, "PickupType");
    Enum<TerritoryState>(t, "TerritoryState");

    // Every registered engine object class travels as a reference (its NID).
    for (const TypeInfo* info : TypeInfo::All()) {
        if (t.GetType(info->name())) continue;
        WireTypeEntry e = Basic<Object*>(info->name(), WireKind::Object, true);
        e.elementKey = kObjectKey;
        WithArray<Object*>(t, t.Add(std::move(e)));
    }
}
