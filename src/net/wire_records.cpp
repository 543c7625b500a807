// Payloads of the primitive, engine and network records.

#include "net/ack.hpp"
#include "net/ids.hpp"
#include "net/message_info.hpp"
#include "net/object_resolver.hpp"
#include "net/parameter_list.hpp"
#include "net/parented_position.hpp"
#include "net/replacement_block.hpp"
#include "net/rpc_objects.hpp"
#include "net/serialize.hpp"
#include "net/state.hpp"
#include "net/vantor_stream.hpp"

#include "engine/engine.hpp"

namespace wire {

void Fail(const std::string& message) {
    throw WireError(message);
}

const WireTypeEntry& EntryOrFail(std::type_index type, const char* what) {
    const WireTypeEntry* e = TypeSerializer::Instance().FindByType(type);
    if (!e) Fail(std::string("The type ") + what + " has no wire form.");
    return *e;
}

const WireTypeEntry& ObjectEntry(const engine::TypeInfo* info) {
    const TypeSerializer& ts = TypeSerializer::Instance();
    const WireTypeEntry* e = info ? ts.GetType(info->name()) : nullptr;
    if (!e) e = ts.Registration(kObjectKey);
    return *e;
}

void WriteNullWrapper(const WireTypeEntry& type, WireWriter& w) {
    if (!type.isReference) Fail("A value of " + type.name + " cannot be missing on the wire.");
    w.U8(kNullWrapperKey);
    w.U8(kTypeRefKey);
    w.Text(type.name);
}

void WriteEnumPayload(const WireTypeEntry& type, std::int32_t value, WireWriter& w) {
    if (type.kind != WireKind::Enum) Fail(type.name + " is not a wire enumeration.");
    w.Text(type.name);
    w.Text(type.module);
    w.I32(value);
}

void WriteObjectPayload(const engine::Object* object, WireWriter& w) {
    if (!w.resolver()) Fail("An object reference cannot be written without an object registry.");
    NID id = object ? w.resolver()->GetNID(*object) : NID::NoID();
    Serialize(id, w);
}

}  // namespace wire

using wire::Read;
using wire::Serialize;

namespace {
std::uint8_t ByteOf(const PID& p) {
    if (!p.present()) throw WireError("A peer id to be written is missing.");
    return p.AsByte();
}

template <class T>
void WriteItems(const std::vector<T>& v, WireWriter& w) {
    if (v.size() > 0x7fffffffu) throw WireError("An array is too long for the wire.");
    w.I32(static_cast<std::int32_t>(v.size()));
    for (T x : v) WireTraits<T>::Write(x, w);
}

template <class T>
std::vector<T> ReadItems(WireReader& r) {
    std::size_t n = r.Count(sizeof(T));
    std::vector<T> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back(WireTraits<T>::Read(r));
    return out;
}
}  // namespace

// ---- engine values and primitives -----------------------------------------------

void WireTraits<engine::Color>::Write(const engine::Color& v, WireWriter& w) {
    w.F32(v.r), w.F32(v.g), w.F32(v.b), w.F32(v.a);
}
engine::Color WireTraits<engine::Color>::Read(WireReader& r) {
    engine::Color c;
    c.r = r.F32(), c.g = r.F32(), c.b = r.F32(), c.a = r.F32();
    return c;
}
void WireTraits<engine::Vector2>::Write(const engine::Vector2& v, WireWriter& w) {
    w.F32(v.x), w.F32(v.y);
}
engine::Vector2 WireTraits<engine::Vector2>::Read(WireReader& r) {
    float x = r.F32();
    return {x, r.F32()};
}
void WireTraits<engine::Vector3>::Write(const engine::Vector3& v, WireWriter& w) {
    w.F32(v.x), w.F32(v.y), w.F32(v.z);
}
engine::Vector3 WireTraits<engine::Vector3>::Read(WireReader& r) {
    engine::Vector3 v;
    v.x = r.F32(), v.y = r.F32(), v.z = r.F32();
    return v;
}
void WireTraits<engine::Quaternion>::Write(const engine::Quaternion& v, WireWriter& w) {
    w.F32(v.x), w.F32(v.y), w.F32(v.z), w.F32(v.w);
}
engine::Quaternion WireTraits<engine::Quaternion>::Read(WireReader& r) {
    engine::Quaternion q;
    q.x = r.F32(), q.y = r.F32(), q.z = r.F32(), q.w = r.F32();
    return q;
}
void WireTraits<std::string>::Write(const std::string& v, WireWriter& w) {
    w.Text(v);
}
std::string WireTraits<std::string>::Read(WireReader& r) {
    return r.Text();
}
void WireTraits<NullWrapper>::Write(const NullWrapper& v, WireWriter& w) {
    Serialize(v.type, w);
}
NullWrapper WireTraits<NullWrapper>::Read(WireReader& r) {
    return NullWrapper{wire::Read<TypeRef>(r)};
}
void WireTraits<std::uint8_t>::Write(const std::uint8_t& v, WireWriter& w) {
    w.U8(v);
}
std::uint8_t WireTraits<std::uint8_t>::Read(WireReader& r) {
    return r.U8();
}
void WireTraits<float>::Write(const float& v, WireWriter& w) {
    w.F32(v);
}
float WireTraits<float>::Read(WireReader& r) {
    return r.F32();
}
void WireTraits<std::int16_t>::Write(const std::int16_t& v, WireWriter& w) {
    w.I16(v);
}
std::int16_t WireTraits<std::int16_t>::Read(WireReader& r) {
    return r.I16();
}
void WireTraits<std::int32_t>::Write(const std::int32_t& v, WireWriter& w) {
    w.I32(v);
}
std::int32_t WireTraits<std::int32_t>::Read(WireReader& r) {
    return r.I32();
}
void WireTraits<bool>::Write(const bool& v, WireWriter& w) {
    w.Bool(v);
}
bool WireTraits<bool>::Read(WireReader& r) {
    return r.Bool();
}
void WireTraits<std::uint64_t>::Write(const std::uint64_t& v, WireWriter& w) {
    w.U64(v);
}
std::uint64_t WireTraits<std::uint64_t>::Read(WireReader& r) {
    return r.U64();
}
void WireTraits<std::int64_t>::Write(const std::int64_t& v, WireWriter& w) {
    w.I64(v);
}
std::int64_t WireTraits<std::int64_t>::Read(WireReader& r) {
    return r.I64();
}
void WireTraits<std::uint32_t>::Write(const std::uint32_t& v, WireWriter& w) {
    w.U32(v);
}
std::uint32_t WireTraits<std::uint32_t>::Read(WireReader& r) {
    return r.U32();
}
void WireTraits<char16_t>::Write(const char16_t& v, WireWriter& w) {
    w.Char(v);
}
char16_t WireTraits<char16_t>::Read(WireReader& r) {
    return r.Char();
}
void WireTraits<double>::Write(const double& v, WireWriter& w) {
    w.F64(v);
}
double WireTraits<double>::Read(WireReader& r) {
    return r.F64();
}

void WireTraits<std::vector<std::int32_t>>::Write(const std::vector<std::int32_t>& v,
                                                  WireWriter& w) {
    WriteItems(v, w);
}
std::vector<std::int32_t> WireTraits<std::vector<std::int32_t>>::Read(WireReader& r) {
    return ReadItems<std::int32_t>(r);
}
void WireTraits<std::vector<std::uint8_t>>::Write(const std::vector<std::uint8_t>& v,
                                                  WireWriter& w) {
    if (v.size() > 0x7fffffffu) throw WireError("A byte array is too long for the wire.");
    w.I32(static_cast<std::int32_t>(v.size()));
    w.Raw(v);
}
std::vector<std::uint8_t> WireTraits<std::vector<std::uint8_t>>::Read(WireReader& r) {
    auto bytes = r.Raw(r.Count(1));
    return {bytes.begin(), bytes.end()};
}
void WireTraits<std::vector<float>>::Write(const std::vector<float>& v, WireWriter& w) {
    WriteItems(v, w);
}
std::vector<float> WireTraits<std::vector<float>>::Read(WireReader& r) {
    return ReadItems<float>(r);
}
void WireTraits<std::vector<bool>>::Write(const std::vector<bool>& v, WireWriter& w) {
    if (v.size() > 0x7fffffffu) throw WireError("An array is too long for the wire.");
    w.I32(static_cast<std::int32_t>(v.size()));
    for (bool b : v) w.Bool(b);
}
std::vector<bool> WireTraits<std::vector<bool>>::Read(WireReader& r) {
    std::size_t n = r.Count(1);
    std::vector<bool> out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = r.Bool();
    return out;
}
void WireTraits<std::vector<double>>::Write(const std::vector<double>& v, WireWriter& w) {
    WriteItems(v, w);
}
std::vector<double> WireTraits<std::vector<double>>::Read(WireReader& r) {
    return ReadItems<double>(r);
}

// ---- network records ------------------------------------------------------------

void WireTraits<ParentedPosition>::Write(const ParentedPosition& v, WireWriter& w) {
    w.F32(v.localX), w.F32(v.localY), w.F32(v.worldX), w.F32(v.worldY);
    Serialize(v.parent.get(), w);
}
ParentedPosition WireTraits<ParentedPosition>::Read(WireReader& r) {
    float lx = r.F32(), ly = r.F32(), wx = r.F32(), wy = r.F32();
    return ParentedPosition(lx, ly, wx, wy, wire::Read<engine::Transform*>(r));
}

void WireTraits<MessageInfo>::Write(const MessageInfo& v, WireWriter& w) {
    w.F64(v.timeStamp);
    w.U8(ByteOf(v.sender));
    w.U8(ByteOf(v.destination));
}
MessageInfo WireTraits<MessageInfo>::Read(WireReader& r) {
    double t = r.F64();
    PID sender(r.U8());
    PID destination(r.U8());
    return MessageInfo(sender, destination, t);
}

void WireTraits<NonStaticRPCObject>::Write(const NonStaticRPCObject& v, WireWriter& w) {
    Serialize(v.targetID, w);
    Serialize(v.sessionID, w);
    Serialize(v.methodName, w);
    w.Bool(v.executeImmediately);
    Serialize(v.parametersasBytes, w);
    Serialize(v.messageInfo, w);
}
NonStaticRPCObject WireTraits<NonStaticRPCObject>::Read(WireReader& r) {
    NonStaticRPCObject o;
    o.targetID = wire::Read<NID>(r);
    o.sessionID = wire::Read<SID>(r);
    o.methodName = wire::Read<std::string>(r);
    o.executeImmediately = r.Bool();
    o.parametersasBytes = wire::Read<std::vector<std::uint8_t>>(r);
    o.messageInfo = wire::Read<MessageInfo>(r);
    return o;
}

void WireTraits<StaticRPCObject>::Write(const StaticRPCObject& v, WireWriter& w) {
    Serialize(v.methodName, w);
    w.Bool(v.executeImmediately);
    Serialize(v.classType, w);
    Serialize(v.sessionID, w);
    Serialize(v.parametersasBytes, w);
    Serialize(v.messageInfo, w);
}
StaticRPCObject WireTraits<StaticRPCObject>::Read(WireReader& r) {
    StaticRPCObject o;
    o.methodName = wire::Read<std::string>(r);
    o.executeImmediately = r.Bool();
    o.classType = wire::Read<TypeRef>(r);
    o.sessionID = wire::Read<SID>(r);
    o.parametersasBytes = wire::Read<std::vector<std::uint8_t>>(r);
    o.messageInfo = wire::Read<MessageInfo>(r);
    return o;
}

void WireTraits<engine::Object*>::Write(engine::Object* const& v, WireWriter& w) {
    wire::WriteObjectPayload(v, w);
}
engine::Object* WireTraits<engine::Object*>::Read(WireReader& r) {
    NID id = wire::Read<NID>(r);
    if (!r.resolver())
        throw WireError("An object reference cannot be read without an object registry.");
    return r.resolver()->GetObject(id);
}

void WireTraits<VantorStream>::Write(const VantorStream& v, WireWriter& w) {
    Serialize(v.ByteArray(), w);
}
VantorStream WireTraits<VantorStream>::Read(WireReader& r) {
    return VantorStream(wire::Read<std::vector<std::uint8_t>>(r), r.resolver());
}

void WireTraits<TypeRef>::Write(const TypeRef& v, WireWriter& w) {
    if (!v.present()) throw WireError("A missing type cannot be written as a name.");
    w.Text(v.Name());
}
TypeRef WireTraits<TypeRef>::Read(WireReader& r) {
    // Names resolve only against the compiled-in table; anything else is none.
    return TypeRef(TypeSerializer::Instance().GetType(r.Text()));
}

void WireTraits<SID>::Write(const SID& v, WireWriter& w) {
    w.U8(v.AsByte());
}
SID WireTraits<SID>::Read(WireReader& r) {
    return SID(r.U8());
}

void WireTraits<PID>::Write(const PID& v, WireWriter& w) {
    w.U8(ByteOf(v));
}
PID WireTraits<PID>::Read(WireReader& r) {
    std::uint8_t b = r.U8();
    // A received own id is the own id itself, so that it follows later changes.
    if (engine::Engine::CurrentOrNull()) {
        PID mine = PID::MyID();
        if (mine.AsByte() == b) return mine;
    }
    return PID(b);
}

void WireTraits<NID>::Write(const NID& v, WireWriter& w) {
    w.U8(v.Sid().AsByte());
    w.U8(ByteOf(v.OwnerID()));
    w.U32(v.GameObjectID());
    w.U16(v.ComponentID());
}
NID WireTraits<NID>::Read(WireReader& r) {
    SID sid(r.U8());
    PID owner(r.U8());
    std::uint32_t object = r.U32();
    return NID(sid, owner, object, r.U16());
}

void WireTraits<Ack>::Write(const Ack& v, WireWriter& w) {
    Serialize(v.AckID, w);
    w.Bool(v.IsResponse);
    w.Text(v.methodName);
}
Ack WireTraits<Ack>::Read(WireReader& r) {
    NID id = wire::Read<NID>(r);
    bool response = r.Bool();
    return Ack(id, response, r.Text());
}

void WireTraits<State>::Write(const State& v, WireWriter& w) {
    Serialize(v.key, w);
    w.F32(v.timeStamp);
    Serialize(SerializeParameterList(v.types, v.values, w.resolver()), w);
}
State WireTraits<State>::Read(WireReader& r) {
    NID key = wire::Read<NID>(r);
    float t = r.F32();
    std::vector<std::uint8_t> bytes = wire::Read<std::vector<std::uint8_t>>(r);
    // The nested list counts towards the nesting bound of the outer record.
    WireReader inner(bytes, r.resolver());
    inner.depth() = r.depth();
    std::vector<WireValue> values;
    while (!inner.AtEnd()) values.push_back(TypeSerializer::Instance().Deserialize(inner));
    return State(key, t, std::move(values));
}

void WireTraits<ReplacementBlock>::Write(const ReplacementBlock& v, WireWriter& w) {
    Serialize(v.nid, w);
    Serialize(v.type, w);
}
ReplacementBlock WireTraits<ReplacementBlock>::Read(WireReader& r) {
    NID id = wire::Read<NID>(r);
    return ReplacementBlock(id, wire::Read<GroundType>(r));
}
